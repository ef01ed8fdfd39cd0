/*
 * Tests the serial port dialog against a fake port folder whose COM entries are symbolic links to
 * pseudo-terminals. Environment variables point the serial library at that folder and at a sysfs
 * root. init builds COM41 and COM42 and a fresh worker, and each test sets the worker's port name
 * before constructing the dialog. UserPrompt runs unattended, so messages are collected instead of
 * shown.
 */
#include "FakeSysfs.h"
#include "PtyPair.h"
#include "WorkingFolder.h"
#include "serial/DlgSetSerialPort.h"
#include "serial/QSerialThread.h"
#include "serial/SerialTransport.h"
#include "settings/SettingsFiles.h"
#include "ui/UserPrompt.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class TestDlgSetSerialPort : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void selectsTheWorkersPort();
    void unlistedPortSelectsTheFirst();
    void cableWins();
    void buttons_data();
    void buttons();
    void unusablePortShowsWhy();

private:
    // Finds the port list by object name; returns null if the dialog has none.
    QComboBox* ports(QDialog& dialog)
    {
        return dialog.findChild<QComboBox*>(QStringLiteral("mPort"));
    }
    // Dereferences the lookup directly, so the named button must exist.
    void click(QDialog& dialog, const char* name)
    {
        dialog.findChild<QPushButton*>(QLatin1String(name))->click();
    }
    void addPort(int number);

    std::unique_ptr<WorkingFolder> m_dir;
    std::unique_ptr<QSerialThread> m_worker;
    // Owns the pseudo-terminal pairs that the port links lead to.
    std::vector<std::unique_ptr<PtyPair>> m_ttys;
};

void TestDlgSetSerialPort::initTestCase()
{
    // The transport singleton is bound once, for every test, to the serial library built in the
    // program folder.
    QVERIFY(SerialTransport::instance().bind(QStringLiteral(SEGMO_PROGRAM_DIR "/ZtSerial.dll")));
}

void TestDlgSetSerialPort::init()
{
    // Drops messages from an earlier test so the count in unusablePortShowsWhy starts at zero.
    UserPrompt::clear();
    UserPrompt::setUnattended(true);
    m_dir = std::make_unique<WorkingFolder>();
    QVERIFY(m_dir->isValid());
    QDir().mkpath(m_dir->path(QStringLiteral("ports")));
    qputenv("ZTSERIAL_PORT_DIR", m_dir->path(QStringLiteral("ports")).toUtf8());
    // Points the sysfs root at a folder that is never created; cableWins replaces it with a fake
    // tree that holds a cable.
    qputenv("ZTSERIAL_SYSFS_ROOT", m_dir->path(QStringLiteral("nosysfs")).toUtf8());
    addPort(41);
    addPort(42);
    // The worker is made only after both ports exist.
    m_worker = std::make_unique<QSerialThread>(SerialTransport::instance());
}

void TestDlgSetSerialPort::cleanup()
{
    // The worker goes before the folder its ports live in.
    m_worker.reset();
    m_dir.reset();
    qunsetenv("ZTSERIAL_PORT_DIR");
    qunsetenv("ZTSERIAL_SYSFS_ROOT");
}

void TestDlgSetSerialPort::addPort(int number)
{
    // A port that can be opened is a terminal.
    m_ttys.push_back(std::make_unique<PtyPair>());
    QVERIFY(m_ttys.back()->isValid());
    // Links ports/COMn to the slave side, so addPort(41) creates ports/COM41.
    QVERIFY(QFile::link(m_ttys.back()->slavePath(),
                        m_dir->path(QStringLiteral("ports/COM%1").arg(number))));
}

void TestDlgSetSerialPort::selectsTheWorkersPort()
{
    m_worker->setPortName(QStringLiteral("COM42"));
    DlgSetSerialPort dialog(nullptr, m_worker.get());
    // COM41 is listed as well, so the selection follows the worker's name rather than a list with
    // one port.
    QVERIFY(ports(dialog)->findText(QStringLiteral("COM41")) >= 0);
    QCOMPARE(ports(dialog)->currentText(), QStringLiteral("COM42"));
}

void TestDlgSetSerialPort::unlistedPortSelectsTheFirst()
{
    m_worker->setPortName(QStringLiteral("COM99"));
    DlgSetSerialPort dialog(nullptr, m_worker.get());
    // COM99 has no entry in the port folder, so the dialog falls back to index 0.
    QCOMPARE(ports(dialog)->currentIndex(), 0);
}

void TestDlgSetSerialPort::cableWins()
{
    // A fake sysfs whose download cable is the tty "null": its node /dev/null
    // exists, so a port-folder entry COM34 can lead to it.
    const QString root = m_dir->path(QStringLiteral("sysfs"));
    QVERIFY(makeUsbTty(root, QStringLiteral("null"), "05ac", "6666"));
    qputenv("ZTSERIAL_SYSFS_ROOT", root.toUtf8());
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), m_dir->path(QStringLiteral("ports/COM34"))));

    m_worker->setPortName(QStringLiteral("COM41"));
    DlgSetSerialPort dialog(nullptr, m_worker.get());
    // Building the dialog alone moves the worker from COM41 to the cable's port and selects that
    // port in the list.
    QCOMPARE(m_worker->portName(), QStringLiteral("COM34"));
    QCOMPARE(ports(dialog)->currentText(), QStringLiteral("COM34"));
}

void TestDlgSetSerialPort::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("workerPort");
    // Both store the chosen name; only OK hands it to the worker.
    QTest::newRow("OK applies the choice") << "mBtnOk" << int(QDialog::Accepted) << "COM42";
    QTest::newRow("Close stores the name only") << "mBtnClose" << int(QDialog::Rejected) << "COM41";
}

void TestDlgSetSerialPort::buttons()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    QFETCH(QString, workerPort);
    m_worker->setPortName(QStringLiteral("COM41"));
    DlgSetSerialPort dialog(nullptr, m_worker.get());
    ports(dialog)->setCurrentText(QStringLiteral("COM42"));
    click(dialog, qPrintable(button));
    QCOMPARE(dialog.result(), result);
    QCOMPARE(m_worker->portName(), workerPort);
    // Both buttons save COM42 as the setting, whatever the worker keeps.
    QCOMPARE(portSetting(), QStringLiteral("COM42"));
}

// An adapter that was unplugged leaves a broken link: the list marks it and
// says why, and the connection test's failure names the device too.
void TestDlgSetSerialPort::unusablePortShowsWhy()
{
    QVERIFY(QFile::link(QStringLiteral("/dev/ttyUSB-unplugged"),
                        m_dir->path(QStringLiteral("ports/COM43"))));
    // Unlike the other tests the worker runs here, because the connect button's test has to
    // answer.
    m_worker->start();
    DlgSetSerialPort dialog(nullptr, m_worker.get());
    QComboBox* list = ports(dialog);
    const int gone = list->findText(QStringLiteral("COM43"));
    QVERIFY(gone >= 0);
    const QString tip = list->itemData(gone, Qt::ToolTipRole).toString();
    QVERIFY2(tip.contains(QStringLiteral("COM43 -> /dev/ttyUSB-unplugged")), qPrintable(tip));
    // A port whose link resolves has no tooltip.
    QVERIFY(list->itemData(list->findText(QStringLiteral("COM41")), Qt::ToolTipRole)
                .toString()
                .isEmpty());

    list->setCurrentIndex(gone);
    click(dialog, "mBtnConnect");
    // The failure arrives asynchronously, so the test polls up to 20 s for exactly one message.
    QTRY_COMPARE_WITH_TIMEOUT(UserPrompt::messages().size(), 1, 20000);
    const QString message = UserPrompt::messages().first();
    // The message must hold both 0x8001 and the broken link's text.
    QVERIFY2(message.contains(QStringLiteral("0x8001")) &&
                 message.contains(QStringLiteral("COM43 -> /dev/ttyUSB-unplugged")),
             qPrintable(message));
}

QTEST_MAIN(TestDlgSetSerialPort)
#include "TestDlgSetSerialPort.moc"
