/*
 * Drives a QSerialThread worker against FakeSerialApi and checks what the worker reports through a
 * WorkerProbe. The fake is bound once into the shared SerialTransport, and each test resets it in
 * init and then changes its state under its lock. A test then builds a worker and a probe, queues
 * commands before or after start, and waits for replies with QTRY_ macros or qWaitFor.
 * SerialSleep's scale is 0, so the worker's pauses take no time; only the cancel test stretches
 * them. Assertions compare the fake's recorded opens, writes and timeouts with the probe's
 * replies, log lines and reported ports.
 */
#include "FakeSerialApi.h"
#include "WorkerProbe.h"
#include "serial/SerialResult.h"
#include "serial/SerialSleep.h"

#include <QtTest>

class TestQSerialThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void everyCommandAnsweredWhenPortFails();
    void failedCommandDiscardsTheQueue();
    void cableWinsOverPortName();
    void portNameWithoutDigitsOpensPortZero();
    void cancelFlagClearedByNextDownload();
    void cancelReachesTheRunningJob();
    void emptyDownloadIsRefused();
    void stopEndsAnIdleWorker();

private:
    // Shared by every test's worker; it is bound to the fake in initTestCase, before any worker is
    // built.
    SerialTransport m_transport;
};

void TestQSerialThread::initTestCase()
{
    // Every later test depends on this bind, so a failure here stops the whole run.
    QVERIFY(m_transport.bind(FakeSerialApi::api()));
    // A scale of 0 percent makes SerialSleep pauses instant, so tests wait only for the worker's
    // own steps.
    SerialSleep::setScalePercent(0);
}

void TestQSerialThread::init()
{
    // Returns the fake to its starting state before each test, so flags or scripted replies set by
    // one test do not carry into the next.
    FakeSerialApi::reset();
}

void TestQSerialThread::everyCommandAnsweredWhenPortFails()
{
    // With every open failing, both enquiries queued before start must still get a reply each,
    // OpenFailed, rather than being dropped.
    FakeSerialApi::locked([](FakeSerialApi& f) { f.openSucceeds = false; });
    QSerialThread worker(m_transport);
    WorkerProbe probe(worker);
    worker.queueReadType();
    worker.queueReadType();
    worker.start();
    QTRY_COMPARE(probe.replies.size(), 2);
    // A command queued now answers third: nothing else came in between.
    worker.queueReadType();
    // qWaitFor stops as soon as there are three replies, so the exact count that follows catches
    // any extra reply.
    QVERIFY(QTest::qWaitFor([&probe] { return probe.replies.size() >= 3; }, 5000));
    QCOMPARE(probe.replies.size(), 3);
    QCOMPARE(probe.replies.at(0).code, uint(OpenFailed));
    QCOMPARE(probe.replies.at(1).code, uint(OpenFailed));
    // Nothing is written when the port never opened.
    QVERIFY(FakeSerialApi::state().written.isEmpty());
}

void TestQSerialThread::failedCommandDiscardsTheQueue()
{
    QSerialThread worker(m_transport);
    WorkerProbe probe(worker);
    // A 41-byte image; the fake has no scripted reply yet, so the download's enquiry goes
    // unanswered.
    const QByteArray image(41, 'x');
    worker.queueDownload(0, image.constData(), image.size(), QStringLiteral("DX"), {});
    worker.queueReadType();
    worker.start();
    // Only one reply arrives: the ReadType queued behind the failed download never gets one.
    QTRY_COMPARE(probe.replies.size(), 1);
    QCOMPARE(probe.replies.at(0).code, uint(NoResponse)); // the enquiry got no answer
    QCOMPARE(probe.replies.at(0).kind, int(CSerialCommandBase::Download));
    // A failed download logs nothing in blue, and its first red line is the failure text.
    QCOMPARE(probe.logsIn(QColor(0, 0, 255)), QStringList());
    QCOMPARE(probe.logsIn(QColor(255, 0, 0)).value(0), QString::fromUtf8("下载失败..."));
    // The connection test queued behind it is deleted without a reply; the
    // next one, answered, succeeds.
    {
        // The worker thread reads the fake's replies, so the test changes them only under the
        // fake's lock.
        QMutexLocker lock(&FakeSerialApi::state().lock);
        FakeSerialApi::state().replies = {QByteArray(1, 0x06)};
    }
    // Queued after the failure, this command runs on the emptied queue and is the one that reads
    // the scripted answer.
    worker.queueReadType();
    QTRY_COMPARE(probe.replies.size(), 2);
    QCOMPARE(probe.replies.at(1).code, uint(Ok));
    QCOMPARE(probe.replies.at(1).kind, int(CSerialCommandBase::ReadType));
}

void TestQSerialThread::cableWinsOverPortName()
{
    FakeSerialApi::locked([](FakeSerialApi& f) {
        // Cable detection reports port 5 while the name set below says COM3, so the worker must
        // open 5 and rename itself.
        f.cablePort = 5;
        f.replies = {QByteArray(1, 0x06)};
    });
    QSerialThread worker(m_transport);
    WorkerProbe probe(worker);
    worker.setPortName(QStringLiteral("COM3"));
    worker.start();
    worker.queueReadType();
    QTRY_COMPARE(probe.replies.size(), 1);
    QCOMPARE(probe.replies.at(0).code, uint(Ok));
    // The worker's name now follows the detected cable port.
    QCOMPARE(worker.portName(), QStringLiteral("COM5"));
    QVERIFY(!probe.ports.isEmpty());
    QCOMPARE(probe.ports.first(), 5);
    // Port 3, the one in the given name, is never opened.
    QVERIFY(!FakeSerialApi::state().openedPorts.contains(3));
    // The first timeout set the fake records holds five values of 500.
    QCOMPARE(FakeSerialApi::state().timeouts.first(), (QVector<int>{500, 500, 500, 500, 500}));
}

void TestQSerialThread::portNameWithoutDigitsOpensPortZero()
{
    FakeSerialApi::locked([](FakeSerialApi& f) { f.openSucceeds = false; });
    QSerialThread worker(m_transport);
    WorkerProbe probe(worker);
    // A name with no digits gives port number 0; the open still fails, but the fake records which
    // port was tried.
    worker.setPortName(QStringLiteral("SERIAL"));
    worker.start();
    worker.queueReadType();
    QTRY_COMPARE(probe.replies.size(), 1);
    QCOMPARE(FakeSerialApi::state().openedPorts, QList<int>{0});
    QCOMPARE(probe.ports, QVector<int>{0});
}

void TestQSerialThread::cancelFlagClearedByNextDownload()
{
    FakeSerialApi::locked([](FakeSerialApi& f) { f.openSucceeds = false; });
    QSerialThread worker(m_transport);
    WorkerProbe probe(worker);
    // Cancelling with no transfer running still sets the flag. A ReadType leaves it set, and only
    // queuing a download clears it.
    worker.cancelTransfer();
    QVERIFY(worker.cancelRequested());
    QVERIFY(!worker.isTransferring());
    worker.queueReadType();
    QVERIFY(worker.cancelRequested());
    const QByteArray image(3, 'x');
    // The flag clears when the download is queued, without the worker ever having been started.
    worker.queueDownload(0, image.constData(), image.size(), QString(), {});
    QVERIFY(!worker.cancelRequested());
}

// A download queued right after a cancel must not take the cancel away from
// the job that is still running: that job ends with 7, the new one is
// discarded behind it, and the worker is idle with the flag cleared.
void TestQSerialThread::cancelReachesTheRunningJob()
{
    QSerialThread worker(m_transport);
    WorkerProbe probe(worker);
    // Opened here so that the job skips the open's pause and its first long pause falls inside the
    // job.
    QVERIFY(worker.openPort()); // the job starts on an open port, without the open's pause
    // The job's first pause lasts 20 s: only a cancel that reaches it ends the
    // job within the wait for its reply.
    SerialSleep::setScalePercent(20000);
    // Restores instant pauses even if a check fails, so later tests are not slowed.
    auto restore = qScopeGuard([] { SerialSleep::setScalePercent(0); });
    const QByteArray image(41, 'x');
    worker.queueDownload(0, image.constData(), image.size(), QStringLiteral("DX"), {});
    worker.start();
    QTRY_VERIFY(probe.logs.size() >= 2); // in the pause after its first lines
    QVERIFY(worker.isBusy());
    // The cancel comes first and a second download is queued right behind it. The next check shows
    // that this download did not clear the flag the running job still has to see.
    worker.cancelTransfer();
    worker.queueDownload(0, image.constData(), image.size(), QStringLiteral("DX"), {});
    QVERIFY(worker.cancelRequested());
    // One reply only: the cancelled job answers, and the second download is discarded behind it
    // without a reply.
    QTRY_COMPARE(probe.replies.size(), 1);
    QCOMPARE(probe.replies.at(0).code, uint(Cancelled));
    QVERIFY(!worker.isBusy());
    QVERIFY(!worker.cancelRequested());
    QVERIFY(FakeSerialApi::state().written.isEmpty());
}

void TestQSerialThread::emptyDownloadIsRefused()
{
    QSerialThread worker(m_transport);
    WorkerProbe probe(worker);
    worker.start();
    // A null pointer with length 0 is refused with BadParameter before anything is written.
    worker.queueDownload(0, nullptr, 0, QStringLiteral("DX"), {});
    QTRY_COMPARE(probe.replies.size(), 1);
    QCOMPARE(probe.replies.at(0).code, uint(BadParameter));
    QVERIFY(FakeSerialApi::state().written.isEmpty());
    QCOMPARE(FakeSerialApi::state().openedPorts.size(), 1); // the worker's own open only
    // The title passed with the download is logged before the refusal.
    QCOMPARE(probe.logs.value(0), QStringLiteral("DX"));
    QCOMPARE(probe.logsIn(QColor(0, 0, 255)), QStringList());
    QCOMPARE(probe.logsIn(QColor(255, 0, 0)).value(0), QString::fromUtf8("下载失败..."));
}

void TestQSerialThread::stopEndsAnIdleWorker()
{
    // Allocated on the heap so the object is deleted only after stop has returned.
    auto* worker = new QSerialThread(m_transport);
    worker->start();
    QTRY_VERIFY(worker->isRunning());
    worker->stop();
    // stop must leave the thread finished by the time it returns; no wait comes between them.
    QVERIFY(worker->isFinished());
    delete worker;
}

// A guiless main still runs an event loop, which delivers the worker's queued signals to the probe
// while QTRY_ waits.
QTEST_GUILESS_MAIN(TestQSerialThread)
#include "TestQSerialThread.moc"
