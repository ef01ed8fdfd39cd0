/*
 * Runs the batch download window against three emulated panels on COM21 to COM23; the COM23 panel
 * is started with --hangup-after 1. initTestCase builds the image with segmo-cli and starts the
 * emulators; environment variables point the serial layer at a temporary port directory. Each test
 * gets a fresh window over the same panels. The tests read results from the ports table by port
 * name and compare the images the panels saved against the image file.
 */
#include "EmulatorProcess.h"
#include "tools/batch-download/BatchWindow.h"
#include "ui/UserPrompt.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// The batch download tool against three emulated panels at once, one of
// which hangs up during the transfer.
class TestBatchWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void downloadsToEveryTickedPort();
    void repeatsOnTheNextPanelUntilCancelled();
    void refusesToStartWithoutImageOrPort_data();
    void refusesToStartWithoutImageOrPort();

private:
    // Finds the row by the text of its port cell. If no row has that port it returns a telling
    // string instead of failing, so the QCOMPARE that uses it shows what went wrong.
    QString cell(const QString& port, int column) const
    {
        auto* table = m_window->findChild<QTableWidget*>(QStringLiteral("ports"));
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, BatchWindow::Port)->text() == port)
                return table->item(row, column)->text();
        }
        return QStringLiteral("no row for ") + port;
    }

    QTemporaryDir m_dir;
    QString m_image;
    // Live for the whole test case; clearing the vector stops the emulators.
    std::vector<std::unique_ptr<EmulatorProcess>> m_panels;
    std::unique_ptr<BatchWindow> m_window;
};

void TestBatchWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString ports = m_dir.filePath(QStringLiteral("ports"));
    // Set before any emulator or segmo-cli starts, so each of them inherits these values.
    qputenv("ZTSERIAL_PORT_DIR", ports.toUtf8());
    qputenv("ZTSERIAL_SYSFS_ROOT", m_dir.filePath(QStringLiteral("no-sysfs")).toUtf8());
    qputenv("SEGMO_PAUSE_PERCENT", "5"); // for the segmo-cli of each port
    m_image = m_dir.filePath(QStringLiteral("ledprj.hex"));
    // The demo project is compiled to the hex image that every download uses; a non-zero exit
    // stops the test case.
    QCOMPARE(QProcess::execute(QStringLiteral(SEGMO_PROGRAM_DIR "/segmo-cli"),
                               {QStringLiteral("compile"),
                                QStringLiteral(SEGMO_SOURCE_DIR "/examples/demo.kavio"),
                                QStringLiteral("-o"), m_image}),
             0);
    // Each panel gets its own work folder, where it keeps the image it receives.
    for (int com : {21, 22, 23}) {
        const QString work = m_dir.filePath(QStringLiteral("panel%1").arg(com));
        QVERIFY(QDir().mkpath(work));
        m_panels.push_back(std::make_unique<EmulatorProcess>(ports, work, com));
        QVERIFY(
            m_panels.back()->start(com == 23 ? QStringList{"--hangup-after", "1"} : QStringList{}));
    }
}

void TestBatchWindow::cleanupTestCase()
{
    // The emulators are stopped before the variables they were started with are removed.
    m_panels.clear();
    qunsetenv("ZTSERIAL_PORT_DIR");
    qunsetenv("ZTSERIAL_SYSFS_ROOT");
    qunsetenv("SEGMO_PAUSE_PERCENT");
}

void TestBatchWindow::init()
{
    UserPrompt::clear();
    UserPrompt::setUnattended(true);
    m_window =
        std::make_unique<BatchWindow>(m_image, QStringLiteral(SEGMO_PROGRAM_DIR "/segmo-cli"));
}

void TestBatchWindow::cleanup()
{
    m_window.reset();
}

void TestBatchWindow::downloadsToEveryTickedPort()
{
    m_window->selectPorts({"COM21", "COM22", "COM23"});
    m_window->findChild<QPushButton*>(QStringLiteral("start"))->click();
    // Starting disables the start button until the run ends.
    QVERIFY(m_window->isRunning());
    QVERIFY(!m_window->findChild<QPushButton*>(QStringLiteral("start"))->isEnabled());
    // Three downloads may take a while, so the wait is allowed up to 60 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isRunning(), 60000);
    QCOMPARE(cell("COM21", BatchWindow::Code), QStringLiteral("0"));
    QCOMPARE(cell("COM22", BatchWindow::Code), QStringLiteral("0"));
    // The hung-up panel ends with no response, or with the port it closed.
    QVERIFY(cell("COM23", BatchWindow::Code) != QLatin1String("0"));
    QCOMPARE(cell("COM21", BatchWindow::Done), QStringLiteral("1"));
    QCOMPARE(cell("COM23", BatchWindow::Done), QStringLiteral("0"));
    QVERIFY(cell("COM21", BatchWindow::Time).endsWith(QLatin1String(" s")));
    // The hung-up panel is counted as failed.
    QCOMPARE(m_window->summary(), QStringLiteral("3 panel(s): 2 done, 1 failed"));
    QFile image(m_image);
    QVERIFY(image.open(QIODevice::ReadOnly));
    const QByteArray bytes = image.readAll();
    // Only the two panels that finished are compared byte for byte with the image file.
    QCOMPARE(m_panels.at(0)->savedImage(), bytes);
    QCOMPARE(m_panels.at(1)->savedImage(), bytes);
}

void TestBatchWindow::repeatsOnTheNextPanelUntilCancelled()
{
    m_window->selectPorts({"COM21"});
    // A short pause keeps the repeat test quick.
    m_window->setRepeatPause(100);
    m_window->findChild<QCheckBox*>(QStringLiteral("repeat"))->setChecked(true);
    m_window->start();
    // A Done count of 2 shows the window started a second round without being told to.
    QTRY_COMPARE_WITH_TIMEOUT(cell("COM21", BatchWindow::Done), QStringLiteral("2"), 60000);
    m_window->cancel();
    // Cancelling may let the download in progress finish first, so the wait here is long too.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isRunning(), 30000);
    QVERIFY(m_window->findChild<QPushButton*>(QStringLiteral("start"))->isEnabled());
}

void TestBatchWindow::refusesToStartWithoutImageOrPort_data()
{
    QTest::addColumn<bool>("image");
    QTest::addColumn<QStringList>("ports");
    QTest::newRow("no image") << false << QStringList{"COM21"};
    QTest::newRow("no port ticked") << true << QStringList{};
}

void TestBatchWindow::refusesToStartWithoutImageOrPort()
{
    QFETCH(bool, image);
    QFETCH(QStringList, ports);
    // Without an image, the window is replaced by one that points at a file that was never made.
    if (!image)
        m_window = std::make_unique<BatchWindow>(m_dir.filePath(QStringLiteral("none.hex")),
                                                 QStringLiteral(SEGMO_PROGRAM_DIR "/segmo-cli"));
    m_window->selectPorts(ports);
    m_window->start();
    QVERIFY(!m_window->isRunning());
    // Each refusal is reported to the user through exactly one message.
    QCOMPARE(UserPrompt::messages().size(), 1);
}

QTEST_MAIN(TestBatchWindow)
#include "TestBatchWindow.moc"
