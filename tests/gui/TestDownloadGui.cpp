#include "EmulatorProcess.h"
#include "ProgramDir.h"
#include "app/MainWindow.h"
#include "project/CLedProject.h"
#include "serial/DlgDownProgress.h"
#include "serial/QSerialThread.h"
#include "serial/SerialSleep.h"
#include "serial/SerialTransport.h"
#include "settings/ProcessValues.h"
#include "ui/ReadableColour.h"
#include "ui/UserPrompt.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

const QColor kBlue(0, 0, 255);

struct LogRow
{
    QString time;
    QString text;
    QColor colour;
};

QVector<LogRow> logRows(QDialog& dialog)
{
    QVector<LogRow> rows;
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    for (int row = 0; row < table->rowCount(); ++row)
        rows.append({table->item(row, 0)->text(), table->item(row, 1)->text(),
                     table->item(row, 1)->foreground().color()});
    return rows;
}

} // namespace

class TestDownloadGui : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void downloadThroughTheProgressDialog();
    void closingDuringTheTransfer_data();
    void closingDuringTheTransfer();
    void closingOutsideTheTransferEndsTheJob_data();
    void closingOutsideTheTransferEndsTheJob();
    void progressDialogBuildsWithoutWarnings();
    void progressDialogTakesTheDesktopFont();
    void closeQuestionDefaultsToNoAndEndsWithTheJob_data();
    void closeQuestionDefaultsToNoAndEndsWithTheJob();
    void failureIsLoggedInRed();
    void otherModelsFirmwareIsFlashedOnlyAfterYes_data();
    void otherModelsFirmwareIsFlashedOnlyAfterYes();

private:
    QAction* download() const
    {
        return m_window->findChild<QAction*>(QStringLiteral("action_compile_build"));
    }

    std::unique_ptr<ProgramDir> m_dir;
    std::unique_ptr<EmulatorProcess> m_emulator;
    std::unique_ptr<MainWindow> m_window;
};

void TestDownloadGui::initTestCase()
{
    SerialSleep::setScalePercent(1);
}

void TestDownloadGui::init()
{
    UserPrompt::clear();
    UserPrompt::setUnattended(true);
    m_dir = std::make_unique<ProgramDir>();
    const QString ports = m_dir->path(QStringLiteral("ports"));
    qputenv("ZTSERIAL_PORT_DIR", ports.toUtf8());
    m_emulator = std::make_unique<EmulatorProcess>(ports, m_dir->path(), 1);
    m_window = std::make_unique<MainWindow>();
    // The demo project is downloaded through COM1.
    QVERIFY(m_window->openProject(m_dir->demoProject(), false));
}

void TestDownloadGui::cleanup()
{
    m_window.reset();
    m_emulator.reset();
    m_dir.reset();
    qunsetenv("ZTSERIAL_PORT_DIR");
}

void TestDownloadGui::downloadThroughTheProgressDialog()
{
    QVERIFY(m_emulator->start({}));
    QVector<LogRow> rows;
    QVector<LogRow> atOpening;
    bool downloadCameBack = false;
    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        atOpening = logRows(dialog);
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("mBtnDown"));
        button->click();
        downloadCameBack = QTest::qWaitFor([button] { return button->isEnabled(); }, 30000);
        rows = logRows(dialog);
        return int(QDialog::Accepted);
    });
    download()->trigger();
    QVERIFY(downloadCameBack);
    QByteArray expected = m_window->currentProject()->buildImage();
    QCOMPARE(m_emulator->savedImage(), expected);
    QVERIFY(rows.size() >= 4);
    for (const LogRow& row : rows)
        QVERIFY2(
            QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(row.time).hasMatch(),
            qPrintable(row.time));
    // The register map's warnings come first, before Download is pressed too:
    // the demo's buzzer is the T10 lamp's bit.
    const QString conflict =
        QString::fromUtf8("警告：寄存器 M30：一个位有多个用途：T10 指示灯位、蜂鸣器位");
    QCOMPARE(atOpening.size(), 1);
    QCOMPARE(atOpening.first().text, conflict);
    QCOMPARE(rows.first().text, conflict);
    QCOMPARE(rows.at(1).text, QStringLiteral("DX-PANEL-9A"));
    QCOMPARE(rows.last().text, QString::fromUtf8("下载完成..."));
    QCOMPARE(rows.last().colour, kBlue);
    QCOMPARE(rows.at(1).colour, QColor(0, 0, 0));
    QVERIFY(download()->isEnabled());
    QVERIFY(UserPrompt::messages().isEmpty()); // a download reports no box on success
}

void TestDownloadGui::closingDuringTheTransfer_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps it running") << false;
    QTest::newRow("Yes ends it") << true;
}

void TestDownloadGui::closingDuringTheTransfer()
{
    QFETCH(bool, yes);
    QVERIFY(m_emulator->start({QStringLiteral("--delay"), QStringLiteral("20")}));
    bool keptOpen = false;
    QVector<LogRow> rows;
    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("mBtnDown"));
        button->click();
        QSerialThread* worker = m_window->serialWorker();
        if (!QTest::qWaitFor([worker] { return worker->isTransferring(); }, 30000))
            return int(QDialog::Rejected);
        UserPrompt::queueAnswer(yes ? QMessageBox::Yes : QMessageBox::No);
        keptOpen = !dialog.close();
        if (!QTest::qWaitFor([button] { return button->isEnabled(); }, 60000))
            return -1; // no reply: the checks below fail
        rows = logRows(dialog);
        return dialog.result();
    });
    download()->trigger();
    QCOMPARE(UserPrompt::messages().value(0),
             QString::fromUtf8("中断传输会造成数据错误，是否关闭？"));
    QCOMPARE(keptOpen, !yes);
    QVERIFY(!rows.isEmpty());
    if (yes) {
        // The user's own cancel is told as such, in the log; no error box.
        QCOMPARE(rows.last().text, QString::fromUtf8("下载已取消..."));
        QCOMPARE(UserPrompt::messages().size(), 1);
        QCOMPARE(m_window->findChild<QProgressBar*>()->value(), 0);
    } else {
        QVERIFY(keptOpen);
        QCOMPARE(rows.last().text, QString::fromUtf8("下载完成..."));
        QCOMPARE(m_emulator->savedImage(), m_window->currentProject()->buildImage());
    }
}

void TestDownloadGui::closeQuestionDefaultsToNoAndEndsWithTheJob_data()
{
    QTest::addColumn<bool>("firmware"); // closed in the pause after entering update mode
    QTest::newRow("in the block transfer") << false;
    // The panel has no firmware to run until the update ends.
    QTest::newRow("in the pause after entering update mode") << true;
}

// The "close anyway?" question, a real box here, defaults to No; when the
// download ends while it is up, it goes and the dialog closes as asked.
void TestDownloadGui::closeQuestionDefaultsToNoAndEndsWithTheJob()
{
    QFETCH(bool, firmware);
    if (firmware) {
        QVERIFY(QDir().mkpath(m_dir->path(QStringLiteral("Firm"))));
        QFile file(m_dir->path(QStringLiteral("Firm/10901.xbin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromHex("5a4b2a950101") + QByteArray(94, '\x5a'));
        // The whole pause (5 s): a busy machine must not let it pass unseen.
        SerialSleep::setScalePercent(100);
    }
    auto restoreScale = qScopeGuard([] { SerialSleep::setScalePercent(1); });
    QVERIFY(m_emulator->start({QStringLiteral("--delay"), QStringLiteral("20")}));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    UserPrompt::setUnattended(false);
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool closed = false;
    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("mBtnDown"))->click();
        QSerialThread* worker = m_window->serialWorker();
        const auto closeNow = [&] {
            if (!firmware)
                return worker->isTransferring();
            return !m_emulator->logLinesStartingWith(QStringLiteral("UPD")).isEmpty() &&
                   !worker->isPortOpen();
        };
        if (!QTest::qWaitFor(closeNow, 30000))
            return int(QDialog::Rejected);
        // Looks at the box once it is up; ends it after a minute at the most,
        // so that a box that stays never holds the test.
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                if (box->defaultButton())
                    defaultButton = box->standardButton(box->defaultButton());
        });
        look.start(10);
        QTimer::singleShot(60000, &dialog, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->done(QMessageBox::Yes);
        });
        closed = dialog.close();
        return dialog.result();
    });
    QApplication::setActiveWindow(nullptr);
    download()->trigger();
    UserPrompt::setUnattended(true);
    QCOMPARE(defaultButton, QMessageBox::No);
    QVERIFY(closed);
    // Both boxes have gone: the keyboard is back in the main window.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), m_window.get(), 5000);
    QCOMPARE(m_emulator->savedImage(), m_window->currentProject()->buildImage());
}

// A download that fails ends its log in red, with the code and the reason.
void TestDownloadGui::failureIsLoggedInRed()
{
    QVERIFY(m_emulator->start({QStringLiteral("--nak-block"), QStringLiteral("1")}));
    QVector<LogRow> rows;
    bool ended = false;
    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("mBtnDown"));
        button->click();
        ended = QTest::qWaitFor([button] { return button->isEnabled(); }, 60000);
        rows = logRows(dialog);
        return int(QDialog::Accepted);
    });
    download()->trigger();
    QVERIFY(ended);
    QVERIFY(rows.size() >= 2);
    // The job's red, as it reads on the log's white.
    const QColor red = ReadableColour::on(QColor(255, 0, 0), Qt::white);
    QCOMPARE(rows.at(rows.size() - 2).text, QString::fromUtf8("下载失败..."));
    QCOMPARE(rows.at(rows.size() - 2).colour, red);
    QVERIFY2(rows.last().text.startsWith(QLatin1String("0x800")), qPrintable(rows.last().text));
    QCOMPARE(rows.last().colour, red);
}

void TestDownloadGui::closingOutsideTheTransferEndsTheJob_data()
{
    QTest::addColumn<bool>("firmware");     // an update is due
    QTest::addColumn<QString>("closeAt");   // emulator log line or dialog log text
    QTest::addColumn<int>("pauseScale");    // percent: the pause the close meets lasts 1 s, 0.6 s
    QTest::addColumn<QString>("neverSeen"); // frames that must not follow the close
    QTest::newRow("pauses before the project re-open")
        << false << QString::fromUtf8("正在下载工程...") << 100 << "PRB";
}

// A close between blocks asks nothing and ends the job for good: nothing more
// reaches the panel, the reply is 7, and Download stays unavailable (also to
// its slot) until that reply has come.
void TestDownloadGui::closingOutsideTheTransferEndsTheJob()
{
    QFETCH(bool, firmware);
    QFETCH(QString, closeAt);
    QFETCH(int, pauseScale);
    QFETCH(QString, neverSeen);
    if (firmware) {
        QVERIFY(QDir().mkpath(m_dir->path(QStringLiteral("Firm"))));
        QFile file(m_dir->path(QStringLiteral("Firm/10901.xbin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Flag and model of the emulated panel, a newer version, 100 bytes.
        file.write(QByteArray::fromHex("5a4b2a950101") + QByteArray(94, '\x5a'));
    }
    QVERIFY(m_emulator->start({}));
    SerialSleep::setScalePercent(pauseScale);
    QSerialThread* worker = m_window->serialWorker();
    bool reached = false;
    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("mBtnDown"))->click();
        reached = QTest::qWaitFor(
            [&] {
                bool seen = !m_emulator->logLinesStartingWith(closeAt).isEmpty();
                for (const LogRow& row : logRows(dialog))
                    seen = seen || row.text == closeAt;
                return seen && !worker->isTransferring();
            },
            30000);
        dialog.close();
        return dialog.result();
    });
    download()->trigger();
    QVERIFY(reached);
    // Until the cancelled job's reply has come (on a busy machine it may
    // have come already), Download is unavailable, also to its slot.
    const auto replied = [this] {
        return m_window->statusBar()->currentMessage() == QString::fromUtf8("下载已取消");
    };
    if (!replied()) {
        QVERIFY(!download()->isEnabled());
        bool secondDialog = false;
        UserPrompt::queueDialogAction([&](QDialog&) {
            secondDialog = true;
            return int(QDialog::Rejected);
        });
        m_window->on_action_compile_build_triggered();
        if (!replied())
            QVERIFY(!secondDialog);
        else
            UserPrompt::clear(); // the reply came in between: a new download may start
    }

    // The reply of the user's own cancel brings no box, only a line.
    QTRY_VERIFY_WITH_TIMEOUT(download()->isEnabled(), 30000);
    SerialSleep::setScalePercent(1);
    QCOMPARE(UserPrompt::messages(), QStringList());
    QCOMPARE(m_window->statusBar()->currentMessage(), QString::fromUtf8("下载已取消"));
    QVERIFY2(m_emulator->logLinesStartingWith(neverSeen).isEmpty(),
             qPrintable(m_emulator->log().join(QLatin1Char('|'))));
    QVERIFY(m_emulator->savedImage().isEmpty());
}

// The dialog speaks in the desktop's font (it fixed 12 pt), and its time
// column fits the time in it.
void TestDownloadGui::progressDialogTakesTheDesktopFont()
{
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSizeF(14);
    QApplication::setFont(large);
    auto restore = qScopeGuard([&before] { QApplication::setFont(before); });
    DlgDownProgress dialog(m_window.get(), m_window->serialWorker(), QByteArray("x"),
                           QStringLiteral("model"), false);
    QCOMPARE(dialog.font().pointSizeF(), 14.0);
    auto* log = dialog.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    QVERIFY(log->columnWidth(0) >=
            log->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")));
}

void TestDownloadGui::progressDialogBuildsWithoutWarnings()
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg)
                warnings.append(text);
        });
    QString title;
    {
        DlgDownProgress dialog(m_window.get(), m_window->serialWorker(), QByteArray(1, 'x'),
                               QStringLiteral("model"), false);
        title = dialog.windowTitle();
    }
    qInstallMessageHandler(previous);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    // Before Download is pressed nothing is being sent: the title names the job.
    QCOMPARE(title, QString::fromUtf8("下载工程"));
}

QTEST_MAIN(TestDownloadGui)
#include "TestDownloadGui.moc"

void TestDownloadGui::otherModelsFirmwareIsFlashedOnlyAfterYes_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the panel's firmware") << false;
    QTest::newRow("Yes flashes it") << true;
}

// A firmware file of another model is flashed only when the user says so,
// in a real box that names both and defaults to No.
void TestDownloadGui::otherModelsFirmwareIsFlashedOnlyAfterYes()
{
    QFETCH(bool, yes);
    const QMessageBox::StandardButton answer = yes ? QMessageBox::Yes : QMessageBox::No;
    QVERIFY(QDir().mkpath(m_dir->path(QStringLiteral("Firm"))));
    QFile file(m_dir->path(QStringLiteral("Firm/10901.xbin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Flag 5A4B as the emulated panel's, model 12345 (the panel is 10901).
    const QByteArray firmware = QByteArray::fromHex("5a4b30390101") + QByteArray(34, '\x5a');
    file.write(firmware);
    file.close();
    QVERIFY(m_emulator->start({}));
    UserPrompt::setUnattended(false);
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QString question;
    bool ended = false;
    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("mBtnDown"));
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            question = box->text();
            if (box->defaultButton())
                defaultButton = box->standardButton(box->defaultButton());
            box->done(answer);
        });
        look.start(10);
        button->click();
        ended = QTest::qWaitFor([button] { return button->isEnabled(); }, 60000);
        return int(QDialog::Accepted);
    });
    download()->trigger();
    UserPrompt::setUnattended(true);
    QVERIFY(ended);
    QCOMPARE(defaultButton, QMessageBox::No);
    QVERIFY2(question.contains(QString::fromUtf8("面板：DX-PANEL-9A (型号 10901，标志 5A4B)")),
             qPrintable(question));
    QVERIFY2(question.contains(QString::fromUtf8("固件文件：型号 12345，标志 5A4B")),
             qPrintable(question));
    QCOMPARE(m_emulator->receivedFirmware(), yes ? firmware : QByteArray());
    QCOMPARE(m_emulator->savedImage(), m_window->currentProject()->buildImage());
}
