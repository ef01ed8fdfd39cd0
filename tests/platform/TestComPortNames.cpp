/*
 * Checks how COM port numbers map to device paths: a fixed table, a folder of COMn symbolic links
 * that overrides it, the parsing of COMn names, and how the folder's location is chosen. init
 * points ZTSERIAL_PORT_DIR at a fresh temporary folder and cleanup unsets it and deletes the
 * folder, so every case starts with an empty port folder and no links carry over to the next case.
 */
#include "platform/ComPortNames.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>

class TestComPortNames : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fixedTable_data();
    void fixedTable();
    void parseComName_data();
    void parseComName();
    void portDirectoryFollowsEnvironment();
    void folderEntriesWin();

private:
    // Created in init and deleted in cleanup; each case gets its own folder.
    QTemporaryDir* m_dir = nullptr;
};

void TestComPortNames::init()
{
    m_dir = new QTemporaryDir;
    qputenv("ZTSERIAL_PORT_DIR", m_dir->path().toUtf8());
}

void TestComPortNames::cleanup()
{
    qunsetenv("ZTSERIAL_PORT_DIR");
    delete m_dir;
}

void TestComPortNames::fixedTable_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("device");
    // The table runs in blocks of 32: COM1..32 are ttyS0..31, COM33..64 are ttyUSB0..31 and
    // COM65..96 are ttyACM0..31, so COM33 gives ttyUSB(33-33) = ttyUSB0. Numbers outside 1..96
    // give an empty path.
    QTest::newRow("COM1") << 1 << "/dev/ttyS0";
    QTest::newRow("COM32") << 32 << "/dev/ttyS31";
    QTest::newRow("COM33") << 33 << "/dev/ttyUSB0";
    QTest::newRow("COM64") << 64 << "/dev/ttyUSB31";
    QTest::newRow("COM65") << 65 << "/dev/ttyACM0";
    QTest::newRow("COM96") << 96 << "/dev/ttyACM31";
    QTest::newRow("COM97") << 97 << "";
    QTest::newRow("COM0") << 0 << "";
}

void TestComPortNames::fixedTable()
{
    QFETCH(int, number);
    QFETCH(QString, device);
    QCOMPARE(QString::fromStdString(ComPortNames::fixedDevice(number)), device);
    // The port folder is empty here, so devicePath falls back to the fixed table and must agree
    // with fixedDevice.
    QCOMPARE(QString::fromStdString(ComPortNames::devicePath(number)), device);
    // The reverse lookup is checked only for rows that name a device.
    if (!device.isEmpty())
        QCOMPARE(ComPortNames::fixedNumber(device.toStdString()), number);
}

void TestComPortNames::parseComName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    // Only upper-case COM followed by a positive decimal number with nothing after it parses.
    // Anything else gives -1, and numbers past the fixed table (COM120) still parse.
    QTest::newRow("COM3") << "COM3" << 3;
    QTest::newRow("COM120") << "COM120" << 120;
    QTest::newRow("lower case") << "com3" << -1;
    QTest::newRow("COM0") << "COM0" << -1;
    QTest::newRow("COM") << "COM" << -1;
    QTest::newRow("COM3x") << "COM3x" << -1;
    QTest::newRow("COM-3") << "COM-3" << -1;
}

void TestComPortNames::parseComName()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QCOMPARE(ComPortNames::parseComName(name.toStdString()), number);
}

void TestComPortNames::portDirectoryFollowsEnvironment()
{
    // The variable set by init takes precedence over everything else.
    QCOMPARE(QString::fromStdString(ComPortNames::portDirectory()), m_dir->path());
    qunsetenv("ZTSERIAL_PORT_DIR");
    // Without ZTSERIAL_PORT_DIR the folder lies under XDG_CONFIG_HOME, and without that too it
    // lies under HOME/.config.
    qputenv("XDG_CONFIG_HOME", "/cfg");
    QCOMPARE(QString::fromStdString(ComPortNames::portDirectory()),
             QStringLiteral("/cfg/Segmo/ports"));
    qunsetenv("XDG_CONFIG_HOME");
    // HOME is left as the environment has it, so the expected path is built from its current
    // value.
    const QByteArray home = qgetenv("HOME");
    QCOMPARE(QString::fromStdString(ComPortNames::portDirectory()),
             QString::fromLocal8Bit(home) + QStringLiteral("/.config/Segmo/ports"));
}

void TestComPortNames::folderEntriesWin()
{
    // COM3 links to a device file, COM40 is a dangling link, COM5x is no port name.
    const QString target = m_dir->filePath(QStringLiteral("pty-device"));
    // The target file must exist so that COM3 is a live link and COM40 the only dangling one.
    QFile(target).open(QIODevice::WriteOnly);
    QVERIFY(QFile::link(target, m_dir->filePath(QStringLiteral("COM3"))));
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("gone")),
                        m_dir->filePath(QStringLiteral("COM40"))));
    QVERIFY(QFile::link(target, m_dir->filePath(QStringLiteral("COM5x"))));

    QCOMPARE(QString::fromStdString(ComPortNames::devicePath(3)),
             m_dir->filePath(QStringLiteral("COM3")));
    // A broken link (adapter unplugged) still decides COM40: the open fails
    // instead of going to the fixed table's /dev/ttyUSB7.
    QCOMPARE(QString::fromStdString(ComPortNames::devicePath(40)),
             m_dir->filePath(QStringLiteral("COM40")));
    // ttyUSB7 is COM40's fixed device, but the COM40 link now owns that number, so the fixed
    // device loses it. ttyUSB1 keeps COM34 because no link claims 34.
    QCOMPARE(ComPortNames::comNumber("/dev/ttyUSB7"), -1);
    QCOMPARE(ComPortNames::comNumber(target.toStdString()), 3);
    QCOMPARE(ComPortNames::comNumber("/dev/ttyUSB1"), 34);
    QCOMPARE(ComPortNames::comNumber("/dev/ttyS2"), -1); // COM3 belongs to the link
    QCOMPARE(ComPortNames::comNumber("/dev/pts/9"), -1);

    // A link to a device node is recognised as that device.
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), m_dir->filePath(QStringLiteral("COM7"))));
    QCOMPARE(ComPortNames::comNumber("/dev/null"), 7);

    // COM5x is skipped and the dangling COM40 is kept. The entries come back ordered by number, 3,
    // 7, 40, not by name, which would put COM40 before COM7.
    const std::vector<ComPortNames::PortEntry> ports = ComPortNames::folderPorts();
    QCOMPARE(ports.size(), std::size_t(3));
    QCOMPARE(ports.at(0).number, 3);
    QCOMPARE(ports.at(1).number, 7);
    QCOMPARE(ports.at(2).number, 40);
}

QTEST_GUILESS_MAIN(TestComPortNames)
#include "TestComPortNames.moc"
