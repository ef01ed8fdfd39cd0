#include "AccessibleNames.h"
#include "LibraryWorkers.h"
#include "SegmoBuild.h"
#include "TestHttpServer.h"
#include "UpdateDescriptor.h"
#include "ZtVersionLibrary.h"
#include "ui/ReadableColour.h"
#include "update/VersionTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kDescriptor = QStringLiteral("/Kavio/config.txt");
const QString kNotesPath = QStringLiteral("/pkg/notes_cn.txt");
const QString kInstallerPath = QStringLiteral("/pkg/setup.exe");

QString hostFolder()
{
    return QCoreApplication::applicationDirPath();
}

// What a dialog looked like when the test saw it.
struct SeenDialog
{
    int shown = 0;
    QString title;
    QStringList notes;
    int selectedRow = -1;
    QMap<QString, QString> texts; // object name -> text
};

} // namespace

class TestZtVersion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { settle(); } // no check thread may outlive the test
    void firstCheckReportsTwoThenNetworkError();
    void textCopies_data();
    void textCopies();
    void dpi_data();
    void dpi();
    void preferenceFile();
    void statusOfDescriptors_data();
    void statusOfDescriptors();
    void noSecondCheckWhileOneRuns();
    void dialogTexts_data();
    void dialogTexts();
    void dialogColoursReadOnADarkTheme();
    void dialogNamesItsFields();
    void showAlwaysWithoutAutoCheck();
    void dialogOpensOverTheHostWindow_data();
    void dialogOpensOverTheHostWindow();
    void cancelDuringInstallerDownload();
    void cancelWhileTheSignatureIsFetched();
    void networkFailureKeepsTheHost();
    void documentResults();
    void documentCancelled();
    void documentVersionFromTheHead_data();
    void documentVersionFromTheHead();
    void documentPathsAreNeverFollowed_data();
    void documentPathsAreNeverFollowed();

private:
    // Calls fn with the named dialog once it is on screen (inside its event loop).
    void whenDialogShows(const QString& name, std::function<void(QDialog*)> fn);
    // Starts a check of our own: a check still running from an earlier step
    // makes ZtUpdateInit start none, so this calls again until the server
    // sees a new descriptor request.
    void startCheck(int showAlways, int chinese);
    // Watches for the update dialog, starts a check and waits for the dialog.
    SeenDialog watchUpdateDialog(bool close, int showAlways, int chinese);
    // Polls the status with the preference off, so that no poll opens a dialog.
    void waitForStatus(int status);
    // Waits until a check that a poll started has ended: no thread of the
    // library's check workers is left in this process.
    static void settle();

    TestHttpServer m_server;
    ZtVersionLibrary m_lib;
    QTemporaryDir m_home;
    QString m_base;
};

void TestZtVersion::settle()
{
    QVERIFY2(QTest::qWaitFor([] { return !updateLibraryWorkerRuns(); }, 20000),
             "a check of the library is still running");
}

void TestZtVersion::initTestCase()
{
    QVERIFY(m_lib.load(QStringLiteral(SEGMO_PROGRAM_DIR "/ZtVersion.dll")));
    m_base = m_server.startServing();
    qputenv("ZTVERSION_SERVER", m_base.toUtf8());
    qputenv("HOME", m_home.path().toUtf8());
    qunsetenv("XDG_DOCUMENTS_DIR");
}

void TestZtVersion::init()
{
    m_server.clearRoutes();
    settle();
    m_server.clearRoutes();
    QFile::remove(hostFolder() + QStringLiteral("/ZtVersion.ini"));
    QDir(hostFolder() + QStringLiteral("/update")).removeRecursively();
    qputenv("ZTVERSION_SERVER", m_base.toUtf8());
}

void TestZtVersion::cleanup()
{
    // A watch that never fired must not act in a later test.
    qDeleteAll(findChildren<QTimer*>(QStringLiteral("dialogWatch")));
}

void TestZtVersion::whenDialogShows(const QString& name, std::function<void(QDialog*)> fn)
{
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("dialogWatch"));
    connect(timer, &QTimer::timeout, this, [timer, name, fn] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (dialog && dialog->objectName() == name && dialog->isVisible()) {
                timer->stop();
                timer->deleteLater();
                fn(dialog);
                return;
            }
        }
    });
    timer->start(20);
}

void TestZtVersion::waitForStatus(int status)
{
    m_lib.updateAuto(0);
    // A call while a check runs starts none (it returns 4), so this polls
    // without piling up checks; each call is made once (a started check
    // would make a second call return 4).
    int last = -1;
    const bool reached = QTest::qWaitFor(
        [&] {
            last = m_lib.updateInit(0, 1);
            return last == status;
        },
        20000);
    QVERIFY2(reached, qPrintable(QStringLiteral("last status %1").arg(last)));
    settle();
}

void TestZtVersion::firstCheckReportsTwoThenNetworkError()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close(); // nothing listens there now
    qputenv("ZTVERSION_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());
    QCOMPARE(m_lib.updateInit(0, 1), 2);
    waitForStatus(1);
}

void TestZtVersion::textCopies_data()
{
    QTest::addColumn<int>("which"); // 0 full, 1 short
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("full, 256") << 0 << 256 << QByteArray("3.0.1000.178");
    QTest::newRow("full, exactly 13") << 0 << 13 << QByteArray("3.0.1000.178");
    QTest::newRow("short, 256") << 1 << 256 << QByteArray("3.0.178");
    QTest::newRow("short, 4 keeps the zero") << 1 << 4 << QByteArray("3.0");
    QTest::newRow("short, 1") << 1 << 1 << QByteArray();
}

void TestZtVersion::textCopies()
{
    QFETCH(int, which);
    QFETCH(int, size);
    QFETCH(QByteArray, expected);
    QByteArray buffer(size + 8, 'x');
    (which == 0 ? m_lib.getVersion : m_lib.getVersionEx)(buffer.data(), size);
    QCOMPARE(QByteArray(buffer.constData()), expected);
    QCOMPARE(buffer.mid(expected.size(), size - expected.size()),
             QByteArray(size - expected.size(), '\0'));
    QCOMPARE(buffer.mid(size), QByteArray(8, 'x')); // nothing past the buffer

    QByteArray untouched(16, 'x');
    m_lib.getVersionEx(untouched.data(), 0);
    m_lib.getVersionEx(nullptr, 16);
    QCOMPARE(untouched, QByteArray(16, 'x'));
}

void TestZtVersion::dpi_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("percent");
    QTest::newRow("96") << 96 << 100;
    QTest::newRow("120") << 120 << 125;
    QTest::newRow("144") << 144 << 150;
    QTest::newRow("192") << 192 << 200;
}

void TestZtVersion::dpi()
{
    QFETCH(int, dpi);
    QFETCH(int, percent);
    QCOMPARE(VersionTexts::dpiPercent(dpi), percent);
    // The library reads the screen's logical dots per inch: as a percentage
    // of 96, rounded.
    const qreal screen = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    QCOMPARE(m_lib.getDpi(), qRound(screen * 100 / 96));
}

void TestZtVersion::preferenceFile()
{
    m_lib.updateInit(0, 1); // no descriptor served: the check fails quickly
    QSettings ini(hostFolder() + QStringLiteral("/ZtVersion.ini"), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("update/auto")).toString(), QStringLiteral("0"));
    QVERIFY(m_lib.updateAuto(5) != 0);
    ini.sync();
    QCOMPARE(ini.value(QStringLiteral("update/auto")).toString(), QStringLiteral("1"));
    QVERIFY(m_lib.updateAuto(0) != 0);
    ini.sync();
    QCOMPARE(ini.value(QStringLiteral("update/auto")).toString(), QStringLiteral("0"));
    waitForStatus(1);
}

void TestZtVersion::statusOfDescriptors_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("notesFetched");
    QTest::newRow("type 0") << updateDescriptor("3.0.1000.179", "0") << 0 << false;
    QTest::newRow("no url") << QByteArray("[update]\nver=3.0.1000.179\ntype=1\n") << 1 << false;
    QTest::newRow("no ver") << QByteArray("[update]\nurl=h\ntype=1\n") << 1 << false;
    QTest::newRow("no type") << QByteArray("[update]\nurl=h\nver=3.0.1000.179\n") << 1 << false;
    QTest::newRow("empty") << QByteArray() << 1 << false;
    // Keys count only in their own section, whose name matches in any case.
    QTest::newRow("type in the section before")
        << QByteArray("[other]\ntype=1\n[update]\nurl=h\nver=3.0.1000.179\n") << 1 << false;
    QTest::newRow("type in the section after")
        << QByteArray("[update]\nurl=h\nver=3.0.1000.179\n[other]\ntype=1\n") << 1 << false;
    QTest::newRow("section name in capitals")
        << updateDescriptor("3.0.1000.179", "0").replace("[update]", "[ UPDATE ]") << 0 << false;
    QTest::newRow("same version") << updateDescriptor("3.0.1000.178") << 2 << true;
    QTest::newRow("older version 3.1") << updateDescriptor("3.1") << 2 << true;
    QTest::newRow("newer version") << updateDescriptor("3.0.1000.179") << 3 << true;
    QTest::newRow("letters") << updateDescriptor("beta") << 3 << true;
}

void TestZtVersion::statusOfDescriptors()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, notesFetched);
    m_lib.updateAuto(0); // no dialog: only the status is looked at here
    // Start from another status so that the row's own check is what is seen.
    if (status == 1)
        m_server.setBody(kDescriptor, updateDescriptor("3.0.1000.179", "0"));
    waitForStatus(status == 1 ? 0 : 1);
    m_server.clearRoutes();
    m_server.setBody(kDescriptor, body);
    m_server.setBody(kNotesPath, "line one\nline two\n");
    waitForStatus(status);
    QCOMPARE(m_server.countRequests(kNotesPath) > 0, notesFetched);
    QVERIFY(m_server.lastHeaders().contains("Cache-Control: no-cache"));
}

void TestZtVersion::noSecondCheckWhileOneRuns()
{
    m_lib.updateAuto(0);
    TestHttpServer::Route slow;
    slow.body = updateDescriptor("3.0.1000.178");
    slow.headerDelayMs = 300;
    m_server.setRoute(kDescriptor, slow);
    startCheck(0, 1);
    QCOMPARE(m_server.countRequests(kDescriptor), 1);
    // A manual check meanwhile hears that the previous one has not finished.
    QCOMPARE(m_lib.updateInit(0, 1), 4);
    QCOMPARE(m_lib.updateInit(0, 1), 4);
    settle(); // the first check ends: no second one asked meanwhile
    QCOMPARE(m_server.countRequests(kDescriptor), 1);
    waitForStatus(2);
}

void TestZtVersion::startCheck(int showAlways, int chinese)
{
    const int before = m_server.countRequests(kDescriptor);
    for (int attempt = 0; attempt < 60; ++attempt) {
        m_lib.updateInit(showAlways, chinese);
        if (QTest::qWaitFor([&] { return m_server.countRequests(kDescriptor) > before; }, 500))
            return;
    }
    // A step that needs a check of its own cannot go on without one.
    QFAIL("no check of our own started");
}

SeenDialog TestZtVersion::watchUpdateDialog(bool close, int showAlways, int chinese)
{
    auto seen = std::make_shared<SeenDialog>();
    whenDialogShows(QStringLiteral("CDlgUpdate"), [seen, close](QDialog* dialog) {
        ++seen->shown;
        seen->title = dialog->windowTitle();
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("id3007"));
        for (int i = 0; i < list->count(); ++i)
            seen->notes.append(list->item(i)->text());
        seen->selectedRow = list->currentRow();
        for (QLabel* label : dialog->findChildren<QLabel*>())
            seen->texts.insert(label->objectName(), label->text());
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            seen->texts.insert(button->objectName(), button->text());
        if (close)
            dialog->reject();
    });
    startCheck(showAlways, chinese);
    if (!QTest::qWaitFor([seen] { return seen->shown > 0; }, 20000))
        QTest::qFail("the update dialog did not show", __FILE__, __LINE__);
    return *seen;
}

void TestZtVersion::dialogTexts_data()
{
    QTest::addColumn<int>("chinese");
    QTest::addColumn<QString>("notesPath");
    QTest::addColumn<QByteArray>("notesBody");
    QTest::addColumn<QStringList>("notes"); // the list, with its closing blank row
    QTest::addColumn<QStringList>("texts"); // "object name=text" of labels and buttons
    QTest::addColumn<QString>("title");
    QTest::newRow("Chinese")
        << 1 << kNotesPath << QByteArray("Faster downloads\nNew panel models\n")
        << QStringList{"Faster downloads", "New panel models", " "}
        << QStringList{"id3001=3.0.178", "id3002=3.0.179", QString::fromUtf8("id3009=当前版本:"),
                       QString::fromUtf8("unverifiableBuild=此版本无法验证更新（没有厂商的公钥）")}
        << QStringLiteral("Segmo update");
    QTest::newRow("English")
        << 0 << QStringLiteral("/pkg/notes_en.txt") << QByteArray("Faster downloads\n")
        << QStringList{"Faster downloads", " "}
        << QStringList{"id3009=Current:", "id3010=New:", "id3012=Message:", "id3005=Cancle",
                       "unverifiableBuild=updates cannot be verified in this build"}
        << QStringLiteral("Software Update");
}

// The update dialog in either language: the notes of that language, the
// last row selected, the versions and the captions.
void TestZtVersion::dialogTexts()
{
    QFETCH(int, chinese);
    QFETCH(QString, notesPath);
    QFETCH(QByteArray, notesBody);
    QFETCH(QStringList, notes);
    QFETCH(QStringList, texts);
    QFETCH(QString, title);
    m_lib.updateAuto(1);
    m_server.setBody(kDescriptor, updateDescriptor("3.0.1000.179"));
    m_server.setBody(notesPath, notesBody);
    const SeenDialog seen = watchUpdateDialog(true, 0, chinese);
    QCOMPARE(seen.shown, 1);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.notes, notes);
    QCOMPARE(seen.selectedRow, notes.size() - 1);
    for (const QString& text : texts) {
        // A build with the maker's key has no such note.
        if (SEGMO_MAKERS_UPDATE_KEY && text.startsWith(QLatin1String("unverifiableBuild=")))
            continue;
        QCOMPARE(seen.texts.value(text.section(QLatin1Char('='), 0, 0)),
                 text.section(QLatin1Char('='), 1));
    }
    QCOMPARE(seen.texts.contains(QStringLiteral("unverifiableBuild")), !SEGMO_MAKERS_UPDATE_KEY);
    QCOMPARE(m_server.countRequests(notesPath), 1);
    settle();
    m_server.clearRoutes(); // the next poll must not find a newer version
    waitForStatus(1);
}

// The versions' blue and red and the grey status read at 4.5:1 on a dark
// theme too (a fixed blue on dark grey was 1.8:1).
void TestZtVersion::dialogColoursReadOnADarkTheme()
{
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    m_lib.updateAuto(1);
    m_server.setBody(kDescriptor, updateDescriptor("3.0.1000.179"));
    auto poor = std::make_shared<QStringList>();
    auto shown = std::make_shared<bool>(false);
    whenDialogShows(QStringLiteral("CDlgUpdate"), [poor, shown](QDialog* dialog) {
        *shown = true;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            const QColor text = label->palette().color(QPalette::WindowText);
            const QColor background = dialog->palette().color(QPalette::Window);
            if (ReadableColour::contrast(text, background) < ReadableColour::kMinContrast)
                *poor << QStringLiteral("%1: %2 on %3")
                             .arg(label->objectName(), text.name(), background.name());
        }
        dialog->reject();
    });
    startCheck(0, 0);
    QVERIFY(QTest::qWaitFor([shown] { return *shown; }, 20000));
    QVERIFY2(poor->isEmpty(), qPrintable(poor->join(QLatin1Char('\n'))));
    settle();
    m_server.clearRoutes();
    waitForStatus(1);
}

// A screen reader names each field of the update dialog (the list of
// what is new was unnamed).
void TestZtVersion::dialogNamesItsFields()
{
    m_lib.updateAuto(1);
    m_server.setBody(kDescriptor, updateDescriptor("3.0.1000.179"));
    auto faults = std::make_shared<QStringList>();
    auto shown = std::make_shared<bool>(false);
    whenDialogShows(QStringLiteral("CDlgUpdate"), [faults, shown](QDialog* dialog) {
        *shown = true;
        *faults = namingFaults(dialog);
        dialog->reject();
    });
    startCheck(0, 0);
    QVERIFY(QTest::qWaitFor([shown] { return *shown; }, 20000));
    QVERIFY2(faults->isEmpty(), qPrintable(faults->join(QLatin1String(" | "))));
    settle();
    m_server.clearRoutes();
    waitForStatus(1);
}

void TestZtVersion::showAlwaysWithoutAutoCheck()
{
    m_lib.updateAuto(0);
    m_server.setBody(kDescriptor, updateDescriptor("3.0.1000.179"));
    QCOMPARE(watchUpdateDialog(true, 1, 1).shown, 1);
    settle();
    // Neither the preference nor showAlways: no dialog.
    bool shown = false;
    whenDialogShows(QStringLiteral("CDlgUpdate"), [&shown](QDialog* dialog) {
        shown = true;
        dialog->reject();
    });
    startCheck(0, 1);
    settle();
    QVERIFY(!shown);
}

void TestZtVersion::dialogOpensOverTheHostWindow_data()
{
    QTest::addColumn<QRect>("hostGeometry");
    QTest::newRow("room around the host") << QRect(290, 220, 500, 370);
    QTest::newRow("host in the corner") << QRect(0, 0, 200, 150);
}

// The library's dialogs have no parent: they open centred on the host's
// active window, as far as its screen lets them, instead of on the screen.
void TestZtVersion::dialogOpensOverTheHostWindow()
{
    QFETCH(QRect, hostGeometry);
    QWidget host;
    host.setGeometry(hostGeometry);
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    QRect placed;
    whenDialogShows(QStringLiteral("CDlgUpdate"), [&placed](QDialog* dialog) {
        placed = dialog->frameGeometry();
        dialog->reject();
    });
    m_lib.updateStart();
    const QRect area = host.screen()->availableGeometry();
    QVERIFY2(area.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                   .arg(placed.x())
                                                   .arg(placed.y())
                                                   .arg(placed.width())
                                                   .arg(placed.height())));
    QRect centred(QPoint(), placed.size());
    centred.moveCenter(host.frameGeometry().center());
    if (area.contains(centred))
        QVERIFY((placed.center() - centred.center()).manhattanLength() <= 2);
    else
        QCOMPARE(placed.topLeft(), area.topLeft());
}

void TestZtVersion::cancelDuringInstallerDownload()
{
    m_lib.updateAuto(1);
    m_server.setBody(kDescriptor, updateDescriptor("3.0.1000.179"));
    TestHttpServer::Route slow;
    slow.body = QByteArray(64 * 1024, 'i');
    slow.chunkDelayMs = 50;
    m_server.setRoute(kInstallerPath, slow);
    bool closed = false;
    int progressSeen = -1;
    whenDialogShows(QStringLiteral("CDlgUpdate"), [&](QDialog* dialog) {
        auto* start = dialog->findChild<QPushButton*>(QStringLiteral("id3004"));
        auto* progress = dialog->findChild<QProgressBar*>(QStringLiteral("id3003"));
        start->click();
        if (!QTest::qWaitFor([progress] { return progress->value() > 0; }, 10000))
            return; // the download never moved: the test fails on `closed`
        progressSeen = progress->value();
        QVERIFY(!start->isEnabled());
        dialog->findChild<QPushButton*>(QStringLiteral("id3005"))->click();
        closed = !dialog->isVisible();
    });
    startCheck(0, 1);
    QTRY_VERIFY_WITH_TIMEOUT(closed, 20000);
    QVERIFY(progressSeen > 0 && progressSeen < 100);
    settle();
}

// The signature comes from a server that stalls for a minute: Cancel still
// returns at once instead of freezing the host until the fetch times out.
void TestZtVersion::cancelWhileTheSignatureIsFetched()
{
    m_lib.updateAuto(1);
    m_server.setBody(kDescriptor, updateDescriptor("3.0.1000.179"));
    m_server.setBody(kInstallerPath, QByteArray(4096, 'i'));
    TestHttpServer::Route stalled;
    stalled.body = QByteArray(256, 's');
    stalled.headerDelayMs = 60000;
    m_server.setRoute(kInstallerPath + QStringLiteral(".sig"), stalled);
    qint64 cancelMs = -1;
    whenDialogShows(QStringLiteral("CDlgUpdate"), [&](QDialog* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("id3004"))->click();
        const QString sig = QStringLiteral("GET ") + kInstallerPath + QStringLiteral(".sig");
        if (!QTest::qWaitFor([&] { return m_server.requests().contains(sig); }, 10000))
            return; // the signature was never asked for: the test fails on cancelMs
        QElapsedTimer clock;
        clock.start();
        dialog->findChild<QPushButton*>(QStringLiteral("id3005"))->click();
        cancelMs = clock.elapsed();
    });
    startCheck(0, 1);
    QTRY_VERIFY_WITH_TIMEOUT(cancelMs >= 0, 20000);
    // Far below the stall: the fetch saw the cancel instead of its time-out.
    QVERIFY2(cancelMs < 10000, qPrintable(QString::number(cancelMs)));
    settle();
}

void TestZtVersion::networkFailureKeepsTheHost()
{
    m_lib.updateAuto(1);
    m_server.setBody(kDescriptor, updateDescriptor("3.0.1000.179"));
    TestHttpServer::Route dropped;
    dropped.body = QByteArray(8192, 'i');
    dropped.dropAfter = 3000;
    m_server.setRoute(kInstallerPath, dropped);
    QString status;
    bool startEnabledAgain = false;
    whenDialogShows(QStringLiteral("CDlgUpdate"), [&](QDialog* dialog) {
        auto* start = dialog->findChild<QPushButton*>(QStringLiteral("id3004"));
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("id3008"));
        start->click();
        // Our own texts carry no colon-free libcurl message; wait for the error text.
        const QStringList ours{QStringLiteral(" -"), QString::fromUtf8("正在连接服务器..."),
                               QString::fromUtf8("开始下载...")};
        const bool ended = QTest::qWaitFor(
            [&] {
                return !ours.contains(label->text()) &&
                       !label->text().startsWith(QString::fromUtf8("文件大小")) &&
                       start->isEnabled();
            },
            20000);
        status = ended ? label->text() : QStringLiteral("timed out: ") + label->text();
        startEnabledAgain = start->isEnabled();
        dialog->reject();
    });
    startCheck(0, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty(), 30000);
    QVERIFY(startEnabledAgain);
    QVERIFY2(!status.startsWith(QLatin1String("timed out")), qPrintable(status));
    qInfo("status after the dropped connection: %s", qPrintable(status)); // libcurl's error text
    settle();
}

void TestZtVersion::documentResults()
{
    const QString local = m_home.path() + QStringLiteral("/Documents/Tavro/Tavro_News.pdf");
    const QString remote = QStringLiteral("/Pelmo/Tavro_New.pdf");
    // Server without the document: 1, nothing shown.
    QCOMPARE(m_lib.updatePdfInit(0, 1, 1), 1);
    QVERIFY(QFileInfo::exists(m_home.path() + QStringLiteral("/Documents/Tavro")));

    // A new document: the dialog downloads it and closes by itself.
    const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(5000, 'p');
    m_server.setBody(remote, pdf);
    QFile::remove(local);
    QCOMPARE(m_lib.updatePdfInit(0, 1, 1), 3);
    QFile saved(local);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), pdf);

    // The same size again: current, no dialog.
    QCOMPARE(m_lib.updatePdfInit(0, 1, 1), 2);

    // A local copy of size 0 never counts as current.
    QFile empty(local);
    QVERIFY(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    empty.close();
    QCOMPARE(m_lib.updatePdfInit(0, 1, 1), 3);
    QCOMPARE(QFileInfo(local).size(), qint64(pdf.size()));

    // The general document lies on the download server under its own name.
    m_server.setBody(QStringLiteral("/Kavio/Tavro.pdf"), "%PDF general");
    QCOMPARE(m_lib.updatePdfInit(0, 1, 0), 3);
    QVERIFY(QFileInfo::exists(m_home.path() + QStringLiteral("/Documents/Tavro/Tavro.pdf")));
}

void TestZtVersion::documentCancelled()
{
    const QString remote = QStringLiteral("/Pelmo/Tavro_New.pdf");
    TestHttpServer::Route slow;
    slow.body = QByteArray(64 * 1024, 'p');
    slow.chunkDelayMs = 50;
    m_server.setRoute(remote, slow);
    QFile::remove(m_home.path() + QStringLiteral("/Documents/Tavro/Tavro_News.pdf"));
    bool cancelled = false;
    whenDialogShows(QStringLiteral("CDlgDownPdf"), [&](QDialog* dialog) {
        auto* progress = dialog->findChild<QProgressBar*>(QStringLiteral("id3003"));
        if (!QTest::qWaitFor([progress] { return progress->value() > 0; }, 10000))
            return;
        dialog->findChild<QPushButton*>(QStringLiteral("id3005"))->click();
        cancelled = true;
    });
    QCOMPARE(m_lib.updatePdfInit(0, 1, 1), 3);
    QVERIFY(cancelled);
    QVERIFY(QFileInfo(m_home.path() + QStringLiteral("/Documents/Tavro/Tavro_News.pdf")).size() <
            64 * 1024);
}

void TestZtVersion::documentVersionFromTheHead_data()
{
    QTest::addColumn<QByteArray>("local");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray entry = "[document]\nversion=7.1\n";
    QTest::newRow("at the start") << QByteArray(entry + "%PDF" + QByteArray(5000, 'p'))
                                  << QByteArray("7.1");
    QTest::newRow("past the first 64 KB")
        << QByteArray("%PDF\n" + QByteArray(70 * 1024, 'p') + "\n" + entry) << QByteArray();
}

// The version of a local document is read from a bounded head of the file:
// a large PDF never enters the host's memory.
void TestZtVersion::documentVersionFromTheHead()
{
    QFETCH(QByteArray, local);
    QFETCH(QByteArray, expected);
    const QString folder = m_home.path() + QStringLiteral("/Documents/Tavro");
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/Tavro_News.pdf"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(local);
    file.close();
    m_server.setBody(QStringLiteral("/Pelmo/Tavro_New.pdf"), local); // same size: no dialog
    QCOMPARE(m_lib.updatePdfInit(0, 1, 1), 2);
    QByteArray version(64, 'x');
    m_lib.getPdfVersion(version.data(), version.size());
    QCOMPARE(QByteArray(version.constData()), expected);
}

void TestZtVersion::documentPathsAreNeverFollowed_data()
{
    QTest::addColumn<bool>("folderIsLink");
    QTest::newRow("dangling link at the document") << false;
    QTest::newRow("documents folder is a link") << true;
}

// A link placed where the library writes is replaced, never followed: the
// network's bytes land in no file the link points to.
void TestZtVersion::documentPathsAreNeverFollowed()
{
    QFETCH(bool, folderIsLink);
    const QString folder = m_home.path() + QStringLiteral("/Documents/Tavro");
    const QString elsewhere = m_home.path() + QStringLiteral("/elsewhere");
    QDir(folder).removeRecursively();
    QFile::remove(folder);
    QDir(elsewhere).removeRecursively();
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QDir().mkpath(m_home.path() + QStringLiteral("/Documents")));
    const QString local = folder + QStringLiteral("/Tavro_News.pdf");
    if (folderIsLink) {
        QVERIFY(QFile::link(elsewhere, folder));
    } else {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::link(elsewhere + QStringLiteral("/target.pdf"), local));
    }
    const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(3000, 'q');
    m_server.setBody(QStringLiteral("/Pelmo/Tavro_New.pdf"), pdf);
    QCOMPARE(m_lib.updatePdfInit(0, 1, 1), 3);
    QCOMPARE(QDir(elsewhere).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    const QString written =
        folderIsLink ? hostFolder() + QStringLiteral("/Tavro.pdf") : local; // the fallback
    const QFileInfo info(written);
    QVERIFY(!info.isSymLink());
    QFile saved(written);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), pdf);
    QFile::remove(folder);
    QFile::remove(hostFolder() + QStringLiteral("/Tavro.pdf"));
}

QTEST_MAIN(TestZtVersion)
#include "TestZtVersion.moc"
