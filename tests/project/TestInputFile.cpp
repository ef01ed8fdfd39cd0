#include "TestFiles.h"
#include "project/InputFile.h"

#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Whole files up to a bound, from regular files and from pipes, which have
// no size to trust: a file of exactly the bound is read, one byte more is
// too large. The bound here spans two of the reader's 64 KB pieces.
class TestInputFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsUpToTheBound_data();
    void readsUpToTheBound();
    void missingFileCannotBeOpened();
};

namespace {

constexpr qint64 kBound = 100000;

QByteArray contentsOf(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

} // namespace

void TestInputFile::initTestCase()
{
    // A pipe's writer whose reader stopped early gets EPIPE, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
}

void TestInputFile::readsUpToTheBound_data()
{
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("result");
    for (const bool pipe : {false, true}) {
        const char* kind = pipe ? "pipe" : "file";
        QTest::addRow("%s: empty", kind) << pipe << qint64(0) << int(InputFile::Read);
        QTest::addRow("%s: one piece and a byte", kind)
            << pipe << qint64(64 * 1024 + 1) << int(InputFile::Read);
        QTest::addRow("%s: the bound", kind) << pipe << kBound << int(InputFile::Read);
        QTest::addRow("%s: a byte over", kind) << pipe << kBound + 1 << int(InputFile::TooLarge);
        QTest::addRow("%s: far over", kind) << pipe << 3 * kBound << int(InputFile::TooLarge);
    }
}

void TestInputFile::readsUpToTheBound()
{
    QFETCH(bool, pipe);
    QFETCH(qint64, size);
    QFETCH(int, result);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input"));
    const QByteArray contents = contentsOf(size);
    std::thread writer;
    if (pipe) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // The writer ends when the reader has closed its end, read or not.
        writer = std::thread([&] {
            QFile fifo(path);
            if (fifo.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                fifo.write(contents);
        });
    } else {
        writeAll(path, contents);
    }
    QByteArray bytes("left over");
    QString error;
    const InputFile::Result read = InputFile::read(path, kBound, bytes, &error);
    if (writer.joinable())
        writer.join();
    QCOMPARE(int(read), result);
    if (result == InputFile::Read) {
        QCOMPARE(bytes, contents);
    } else {
        QVERIFY(bytes.isEmpty());
        QVERIFY2(error.contains(QStringLiteral("larger than 100000 bytes")), qPrintable(error));
    }
}

void TestInputFile::missingFileCannotBeOpened()
{
    QByteArray bytes;
    QString error;
    QCOMPARE(InputFile::read(QStringLiteral("/nonexistent/input"), kBound, bytes, &error),
             InputFile::CannotOpen);
    QVERIFY(error.startsWith(QStringLiteral("cannot read /nonexistent/input")));
}

QTEST_GUILESS_MAIN(TestInputFile)
#include "TestInputFile.moc"
