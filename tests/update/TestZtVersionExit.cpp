#include "TestHttpServer.h"
#include "UpdateDescriptor.h"

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <memory>

namespace {

const QString kLibrary = QStringLiteral(SEGMO_PROGRAM_DIR "/ZtVersion.dll");
// A check against the local server lasts about 40 ms; each row's exits are
// spread evenly over 64 ms, each at a random point of its step, so every
// moment of the check is hit in every run (random delays left gaps). An exit
// that races the check crashes now and then in the plain build; the
// sanitized build reports nearly every such race, so it runs 64 exits a row
// and the plain build 16 (SEGMO_EXITS_PER_ROW, set by the test's ctest entry).
constexpr int kSpreadUs = 64000;
constexpr int kAtOnce = 8;

int exitsPerRow()
{
    const int count = qEnvironmentVariableIntValue("SEGMO_EXITS_PER_ROW");
    return count > 0 ? count : 64;
}

// The race of the announcing row crashed a few times in a hundred before it
// was mended: the ctest label "stress" runs it 200 times (SEGMO_STRESS_EXITS
// sets the count).
int announcingExits()
{
    const int count = qEnvironmentVariableIntValue("SEGMO_STRESS_EXITS");
    return count > 0 ? count : exitsPerRow();
}

// A descriptor and notes that keep the check reading for a while.
QByteArray largeDescriptor()
{
    QByteArray body = updateDescriptor();
    while (body.size() < 60 * 1024)
        body += "; padding line of the descriptor\n";
    return body;
}

QByteArray manyNotes()
{
    QByteArray notes;
    for (int line = 0; line < 1999; ++line)
        notes += "note " + QByteArray::number(line) + "\n";
    return notes;
}

} // namespace

// A host that returns from main (or unloads the library) at any moment of a
// check must end normally: no crash in the check thread while the exit
// destroys what it uses.
class TestZtVersionExit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hostExitsDuringACheck_data();
    void hostExitsDuringACheck();

private:
    // The host program copied into the folder of slot i: each running host
    // has a host folder (preference file, "update") of its own.
    QString hostIn(int slot, const QString& host) const
    {
        return m_slots.path() + QStringLiteral("/%1/").arg(slot) + QFileInfo(host).fileName();
    }

    TestHttpServer m_server;
    QString m_base;
    QTemporaryDir m_slots;
};

void TestZtVersionExit::initTestCase()
{
    m_base = m_server.startServing();
    m_server.setBody(QStringLiteral("/Kavio/config.txt"), largeDescriptor());
    m_server.setBody(QStringLiteral("/pkg/notes_cn.txt"), manyNotes());
    for (int slot = 0; slot < kAtOnce; ++slot) {
        QVERIFY(QDir().mkpath(m_slots.path() + QStringLiteral("/%1").arg(slot)));
        for (const QString& host : {QStringLiteral(SEGMO_ZT_PLAIN_DIR "/ZtPlainHost"),
                                    QStringLiteral(SEGMO_ZT_EXIT_DIR "/ZtVersionExitHost")})
            QVERIFY(QFile::copy(host, hostIn(slot, host)));
    }
}

void TestZtVersionExit::hostExitsDuringACheck_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("exits");
    QTest::newRow("plain C host returns from main")
        << QStringLiteral(SEGMO_ZT_PLAIN_DIR "/ZtPlainHost") << QStringList{"exit"}
        << exitsPerRow();
    QTest::newRow("plain C host unloads the library first")
        << QStringLiteral(SEGMO_ZT_PLAIN_DIR "/ZtPlainHost") << QStringList{"exit", "unload"}
        << exitsPerRow();
    QTest::newRow("Qt host returns from main")
        << QStringLiteral(SEGMO_ZT_EXIT_DIR "/ZtVersionExitHost") << QStringList{"--exit-after"}
        << exitsPerRow();
    // The check finds a newer version and wants its dialog while the host's
    // application is being destroyed: the library must not start one of
    // its own then.
    QTest::newRow("Qt host returns while a newer version is announced")
        << QStringLiteral(SEGMO_ZT_EXIT_DIR "/ZtVersionExitHost")
        << QStringList{"--exit-announcing"} << announcingExits();
}

void TestZtVersionExit::hostExitsDuringACheck()
{
    QFETCH(QString, host);
    QFETCH(QStringList, extra);
    QFETCH(int, exits);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZTVERSION_SERVER"), m_base);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QStringList failures;
    // Up to kAtOnce hosts run; each new one takes the folder of the oldest,
    // which has ended first.
    std::deque<std::unique_ptr<QProcess>> running;
    const auto endOldest = [&running, &failures] {
        QProcess& process = *running.front();
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            failures << QStringLiteral("%1 %2: %3")
                            .arg(process.arguments().join(QLatin1Char(' ')))
                            .arg(process.exitCode())
                            .arg(QString::fromLocal8Bit(process.readAllStandardError().right(800)));
        running.pop_front();
    };
    for (int nth = 0; nth < exits; ++nth) {
        if (running.size() == kAtOnce)
            endOldest();
        const int step = qMax(1, kSpreadUs / exits);
        const QString delay =
            QString::number((nth * step) % kSpreadUs + QRandomGenerator::global()->bounded(step));
        QStringList arguments{kLibrary};
        arguments << extra.value(0) << delay << extra.mid(1);
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->start(hostIn(nth % kAtOnce, host), arguments);
        running.push_back(std::move(process));
    }
    while (!running.empty())
        endOldest();
    QVERIFY2(failures.isEmpty(),
             qPrintable(QStringLiteral("%1 of %2 exits failed:\n").arg(failures.size()).arg(exits) +
                        failures.mid(0, 3).join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestZtVersionExit)
#include "TestZtVersionExit.moc"
