#include "project/OutputFile.h"
#include "tests/TestFiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

struct stat statOf(const QString& path)
{
    struct stat info
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

} // namespace

class TestOutputFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void replacesRegularFiles_data();
    void replacesRegularFiles();
    void keepsHardLinks();
    void writesIntoFifoAndDevices();
    void refusesFolders();
    void failureKeepsTheOldFile_data();
    void failureKeepsTheOldFile();
    void sameFile();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOutputFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestOutputFile::replacesRegularFiles_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("mode");
    QTest::newRow("new file") << false << 0;
    QTest::newRow("mode 0640 kept") << true << 0640;
    QTest::newRow("mode 0755 kept") << true << 0755;
}

void TestOutputFile::replacesRegularFiles()
{
    QFETCH(bool, exists);
    QFETCH(int, mode);
    const QString file = path(QStringLiteral("out.bin"));
    if (exists) {
        writeAll(file, "old contents that are longer than the new ones");
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
    }
    QString error;
    QVERIFY2(OutputFile::write(file, "new", &error), qPrintable(error));
    QCOMPARE(readAll(file), QByteArray("new"));
    if (exists)
        QCOMPARE(int(statOf(file).st_mode & 07777), mode);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("out.bin")});
}

// A replaced file would lose its second name; such a file is written in place.
void TestOutputFile::keepsHardLinks()
{
    const QString file = path(QStringLiteral("a.kavio"));
    const QString link = path(QStringLiteral("b.kavio"));
    writeAll(file, "a much longer old text than the new one");
    QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
    QVERIFY(OutputFile::write(file, "new"));
    QCOMPARE(readAll(link), QByteArray("new"));
    QCOMPARE(statOf(file).st_ino, statOf(link).st_ino);
}

// A FIFO or a device is written, never replaced by a regular file.
void TestOutputFile::writesIntoFifoAndDevices()
{
    const QString fifo = path(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    std::thread reader([&] {
        QFile in(fifo);
        if (in.open(QIODevice::ReadOnly))
            received = in.readAll();
    });
    QVERIFY(OutputFile::write(fifo, "through the pipe"));
    reader.join();
    QCOMPARE(received, QByteArray("through the pipe"));
    QVERIFY(S_ISFIFO(statOf(fifo).st_mode));

    QVERIFY(OutputFile::write(QStringLiteral("/dev/null"), "nothing"));
    QVERIFY(S_ISCHR(statOf(QStringLiteral("/dev/null")).st_mode));
    QString error;
    QVERIFY(!OutputFile::write(QStringLiteral("/dev/full"), "no room", &error));
    QVERIFY2(error.contains(QLatin1String("/dev/full")), qPrintable(error));
    QVERIFY(S_ISCHR(statOf(QStringLiteral("/dev/full")).st_mode));
}

void TestOutputFile::refusesFolders()
{
    QString error;
    QVERIFY(!OutputFile::write(m_dir->path(), "x", &error));
    QVERIFY(error.contains(QLatin1String("folder")));
}

void TestOutputFile::failureKeepsTheOldFile_data()
{
    QTest::addColumn<int>("size");
    // Below QSaveFile's 16 KB buffer the only failing write was the final
    // flush, and the empty temporary file still replaced the old one.
    QTest::newRow("3 KB") << 3000;
    QTest::newRow("100 KB") << 100000;
}

void TestOutputFile::failureKeepsTheOldFile()
{
    QFETCH(int, size);
    if (::geteuid() != 0)
        QSKIP("mounting a tiny tmpfs needs root");
    const QString where = path(QStringLiteral("tiny"));
    QVERIFY(QDir().mkpath(where));
    TinyFileSystem disk(where);
    if (!disk.isMounted())
        QSKIP("this machine does not let us mount a tmpfs");
    const QString file = where + QStringLiteral("/project.kavio");
    const QByteArray old(2700, 'o');
    writeAll(file, old);
    disk.fill();

    QString error;
    QVERIFY(!OutputFile::write(file, QByteArray(size, 'n'), &error));
    QVERIFY2(!error.isEmpty(), "a failed write names its reason");
    QCOMPARE(readAll(file), old);
    QCOMPARE(QDir(where).entryList(QDir::Files).size(), 2); // no temporary file left
}

void TestOutputFile::sameFile()
{
    const QString file = path(QStringLiteral("p.kavio"));
    const QString link = path(QStringLiteral("link.kavio"));
    writeAll(file, "x");
    QVERIFY(QFile::link(file, link));
    QVERIFY(OutputFile::isSameFile(file, link));
    QVERIFY(OutputFile::isSameFile(file, m_dir->path() + QStringLiteral("/./p.kavio")));
    QVERIFY(!OutputFile::isSameFile(file, path(QStringLiteral("other"))));
}

QTEST_GUILESS_MAIN(TestOutputFile)
#include "TestOutputFile.moc"
