/*
 * Runs downloads end to end. A QSerialThread worker talks through the serial library to a separate
 * emulator process that plays a panel, while a WorkerProbe records the worker's replies, log
 * lines, titles, progress and states. init gives each test a fresh temporary folder, a port folder
 * named in ZTSERIAL_PORT_DIR, an emulator not yet started, and a running worker. A test starts the
 * emulator with fault options, queues a job, waits for the reply, then compares what the probe
 * recorded with what the emulator logged and saved. cleanup restores the time-out scale and stops
 * the worker before the probe, worker and emulator are destroyed.
 */
#include "EmulatorProcess.h"
#include "WorkerProbe.h"
#include "serial/PanelFrame.h"
#include "serial/PanelProtocol.h"
#include "serial/SerialResult.h"
#include "serial/SerialSleep.h"
#include "serial/SerialTransport.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The colours the worker gives log lines; logsIn picks out the blue success line and the red
// failure line.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
// Upper bound for every wait on the worker or emulator; passing tests end long before it.
constexpr int kReplyTimeoutMs = 60000;

// The panel the emulator plays by default.
constexpr quint16 kFlag = 0x5A4B;
constexpr quint16 kModel = 10901;
// The file versions below are built around this one: kVersion + 1 is newer and so starts an
// update.
constexpr quint16 kVersion = 0x0100;

// Fills a project image with (i * 7 + 3) & 0xFF, giving 3, 10, 17 for the first bytes. Since 7 is
// odd the pattern repeats only every 256 bytes, so a lost, repeated or shifted 20-byte block
// changes the saved image.
QByteArray image(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + 3) & 0xFF);
    return bytes;
}

// Builds a firmware file: a six-byte head of flag, model and version, each big-endian, then filler
// up to size. firmware(kFlag, kModel, 0x0101) starts 5A 4B 2A 95 01 01, and the filler at index 6
// is char(6 * 13) = 78.
QByteArray firmware(quint16 flag, quint16 model, quint16 version, int size = 100)
{
    QByteArray bytes;
    for (quint16 value : {flag, model, version}) {
        bytes.append(char(value >> 8));
        bytes.append(char(value & 0xFF));
    }
    while (bytes.size() < size)
        bytes.append(char(bytes.size() * 13));
    return bytes;
}

} // namespace

class TestDownloadEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void imageArrivesExactly_data();
    void imageArrivesExactly();
    void firmwarePaths_data();
    void firmwarePaths();
    void faults_data();
    void faults();
    void noPanelAttached();
    void cancelBetweenBlocks();
    void cancelTransferClosesThePort();
    void cancelHoldsTheStateToTheEnd();
    void repeatedBlock_data();
    void emulatorUsesSegmosPortFolder();
    void portClaimSpansTheJob_data();
    void portClaimSpansTheJob();
    void cancelIsReportedAsCancelled_data();
    void cancelIsReportedAsCancelled();
    void pauseAfterUpdateModeIsPartOfTheUpdate();
    void cancelAfterTheEndChangesNothing();
    void repeatedBlock();

private:
    // Queues one download and waits for its reply.
    bool download(const QByteArray& bytes, const FirmwareForce& force = {});
    QString firmwareDir() const { return m_dir->filePath(QStringLiteral("Firm")); }

    // One transport for the whole class, bound once in initTestCase; the worker and the
    // PanelProtocol in repeatedBlock both use it.
    SerialTransport m_transport;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<EmulatorProcess> m_emulator;
    std::unique_ptr<QSerialThread> m_worker;
    std::unique_ptr<WorkerProbe> m_probe;
};

void TestDownloadEndToEnd::initTestCase()
{
    QVERIFY(m_transport.bind(QStringLiteral(SEGMO_PROGRAM_DIR "/ZtSerial.dll")));
    SerialSleep::setScalePercent(0); // the emulated panel needs no time to restart
}

void TestDownloadEndToEnd::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(firmwareDir()));
    const QString ports = m_dir->filePath(QStringLiteral("ports"));
    // Set before the emulator is made, so that the emulator and the serial library agree on the
    // port folder.
    qputenv("ZTSERIAL_PORT_DIR", ports.toUtf8());
    m_emulator = std::make_unique<EmulatorProcess>(ports, m_dir->path());
    m_worker = std::make_unique<QSerialThread>(m_transport);
    // The worker's port is the one the emulator links: COM followed by kComNumber.
    m_worker->setPortName(QStringLiteral("COM%1").arg(EmulatorProcess::kComNumber));
    m_worker->setFirmwareDir(firmwareDir());
    // The probe connects before the worker starts, so no signal of the job is missed.
    m_probe = std::make_unique<WorkerProbe>(*m_worker);
    m_worker->start();
}

void TestDownloadEndToEnd::cleanup()
{
    // faults and cancelIsReportedAsCancelled change the scale; it returns to 100 here even when a
    // test fails midway.
    SerialTransport::setTimeoutScalePercent(100);
    // The worker is stopped before the probe it signals is destroyed.
    m_worker->stop();
    m_probe.reset();
    m_worker.reset();
    m_emulator.reset();
    qunsetenv("ZTSERIAL_PORT_DIR");
}

// Passes board 0 and the device name that appears as the first log line, then waits only for the
// first reply. This relies on the probe's replies being empty at the start, which holds because
// each test gets a fresh probe. Returns false when no reply arrives within kReplyTimeoutMs.
bool TestDownloadEndToEnd::download(const QByteArray& bytes, const FirmwareForce& force)
{
    m_worker->queueDownload(0, bytes.constData(), bytes.size(), QStringLiteral("DX-PANEL-9A"),
                            force);
    return QTest::qWaitFor([this] { return !m_probe->replies.isEmpty(); }, kReplyTimeoutMs);
}

void TestDownloadEndToEnd::imageArrivesExactly_data()
{
    QTest::addColumn<int>("size");
    // The sizes straddle the 20-byte block: one partial block, exactly two, two plus one byte, and
    // a long run of 200 blocks.
    QTest::newRow("one byte") << 1;
    QTest::newRow("two full blocks") << 40;
    QTest::newRow("41 bytes") << 41;
    QTest::newRow("3999 bytes") << 3999;
}

void TestDownloadEndToEnd::imageArrivesExactly()
{
    QFETCH(int, size);
    // The firmware folder is empty here, so no update runs.
    QVERIFY(m_emulator->start({}));
    const QByteArray bytes = image(size);
    QVERIFY(download(bytes));
    QCOMPARE(m_probe->replies.size(), 1);
    QCOMPARE(m_probe->replies.at(0).code, uint(Ok));
    QCOMPARE(m_emulator->savedImage(), bytes);

    // Blocks hold 20 bytes, rounded up. 41 bytes give 3 blocks and a last write of "PRB 40 1";
    // 3999 bytes give 200 blocks ending in "PRB 3980 19".
    const int blocks = (size + 19) / 20;
    const QStringList writes = m_emulator->logLinesStartingWith(QStringLiteral("PRB"));
    QCOMPARE(writes.size(), blocks);
    QCOMPARE(writes.last(),
             QStringLiteral("PRB %1 %2").arg((blocks - 1) * 20).arg(size - (blocks - 1) * 20));
    // One init carries the total, then one progress pair follows per block, ending at total of
    // total.
    QCOMPARE(m_probe->inits, QVector<uint>{uint(size)});
    QCOMPARE(m_probe->progress.size(), blocks);
    QCOMPARE(m_probe->progress.last(), qMakePair(uint(size), uint(size)));
    if (size == 41)
        QCOMPARE(m_probe->progress, (QVector<QPair<uint, uint>>{{41, 20}, {41, 40}, {41, 41}}));

    // The hardware line shows model and version in both hex and decimal: 0x2A95 is 10901 and
    // 0x0100 is 256.
    const QStringList expectedLog{
        QStringLiteral("DX-PANEL-9A"),
        QString::fromUtf8("正在初始化[下载工程]任务..."),
        QString::fromUtf8("硬件 | 标志:5A4B | 型号:2A95-10901 | 版本:0100-00256"),
        QString::fromUtf8("正在下载工程..."),
        QString::fromUtf8("数据保存完毕..."),
        QString::fromUtf8("下载完成...")};
    QCOMPARE(m_probe->logs, expectedLog);
    // Only the final line is blue.
    QCOMPARE(m_probe->logsIn(kBlue), QStringList{expectedLog.last()});
    // The firmware title comes first even when no firmware file exists.
    QCOMPARE(m_probe->titles,
             (QStringList{QString::fromUtf8("更新固件"), QString::fromUtf8("下载工程")}));
    QVERIFY(!m_worker->isTransferring());
    using S = DownloadState;
    // Opening comes twice: once for the firmware check and once for the project transfer.
    QCOMPARE(m_probe->states, (QVector<S>{S::Opening, S::CheckingFirmware, S::Opening,
                                          S::Transferring, S::Saving, S::Done}));
    QCOMPARE(m_worker->state(), S::Done);
    m_worker->requestCancel(); // after the end: changes nothing
    QCOMPARE(m_worker->state(), S::Done);
    // The emulator's log runs from the enquiry to the save of the full size.
    QCOMPARE(m_emulator->log().first(), QStringLiteral("ENQ"));
    QCOMPARE(m_emulator->log().last(), QStringLiteral("SAV %1").arg(size));
}

void TestDownloadEndToEnd::firmwarePaths_data()
{
    QTest::addColumn<QByteArray>("file"); // empty with fileExists: an empty file
    QTest::addColumn<bool>("fileExists");
    // "", "version", "other model", or the user's answer to the question
    // about another panel's firmware: "asked yes", "asked no"
    QTest::addColumn<QString>("forced");
    QTest::addColumn<QStringList>("emulatorOptions");
    QTest::addColumn<uint>("result");
    QTest::addColumn<bool>("updated");

    const QStringList none;
    const QString no;
    const QString version = QStringLiteral("version");
    const QString otherModel = QStringLiteral("other model");
    // A file with the panel's own flag and model is flashed when its version differs in either
    // direction; an equal version needs the version forced.
    QTest::newRow("versions differ")
        << firmware(kFlag, kModel, 0x0101) << true << no << none << uint(Ok) << true;
    QTest::newRow("older file version")
        << firmware(kFlag, kModel, 0x00FF) << true << no << none << uint(Ok) << true;
    QTest::newRow("versions equal")
        << firmware(kFlag, kModel, kVersion) << true << no << none << uint(Ok) << false;
    QTest::newRow("versions equal, forced")
        << firmware(kFlag, kModel, kVersion) << true << version << none << uint(Ok) << true;
    // A file whose flag or model differs is skipped unless "other model" is forced or the user
    // agrees.
    QTest::newRow("other flag") << firmware(0x1111, kModel, 0x0101) << true << no << none
                                << uint(Ok) << false;
    QTest::newRow("other model") << firmware(kFlag, 12345, 0x0101) << true << no << none << uint(Ok)
                                 << false;
    // Forcing the version never flashes another panel's firmware.
    QTest::newRow("other model, version forced")
        << firmware(kFlag, 12345, 0x0101) << true << version << none << uint(Ok) << false;
    QTest::newRow("other flag, version forced")
        << firmware(0x1111, kModel, kVersion) << true << version << none << uint(Ok) << false;
    QTest::newRow("other model, chosen as such")
        << firmware(kFlag, 12345, 0x0101) << true << otherModel << none << uint(Ok) << true;
    QTest::newRow("other flag, chosen as such")
        << firmware(0x1111, kModel, kVersion) << true << otherModel << none << uint(Ok) << true;
    const QString yes = QStringLiteral("asked yes");
    const QString noAnswer = QStringLiteral("asked no");
    QTest::newRow("other model, user says yes")
        << firmware(kFlag, 12345, 0x0101) << true << yes << none << uint(Ok) << true;
    QTest::newRow("other flag, user says no")
        << firmware(0x1111, kModel, 0x0101) << true << noAnswer << none << uint(Ok) << false;
    // The confirmation callback is set, but the file's head matches the panel, so it is never
    // called and the update runs.
    QTest::newRow("own model, nobody asked")
        << firmware(kFlag, kModel, 0x0101) << true << yes << none << uint(Ok) << true;
    // A missing or empty file skips the update even with the version forced.
    QTest::newRow("no file") << QByteArray() << false << version << none << uint(Ok) << false;
    QTest::newRow("empty file") << QByteArray() << true << version << none << uint(Ok) << false;
    // 41 bytes give 3 firmware blocks, the last holding one byte.
    QTest::newRow("firmware of 41 bytes")
        << firmware(kFlag, kModel, 0x0200, 41) << true << no << none << uint(Ok) << true;
    // The panel rejects the verification: update mode was entered, and the whole download fails.
    QTest::newRow("verify rejected")
        << firmware(kFlag, kModel, 0x0101) << true << no
        << QStringList{QStringLiteral("--reject-firmware")} << uint(NoResponse) << false;
}

void TestDownloadEndToEnd::firmwarePaths()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, fileExists);
    QFETCH(QString, forced);
    QFETCH(QStringList, emulatorOptions);
    QFETCH(uint, result);
    QFETCH(bool, updated);

    if (fileExists) {
        // The file is named after the emulated panel's model number.
        QFile out(firmwareDir() + QStringLiteral("/10901.xbin"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    QVERIFY(m_emulator->start(emulatorOptions));
    const QByteArray bytes = image(45);
    FirmwareForce force;
    force.anyVersion = forced == QLatin1String("version");
    force.otherModel = forced == QLatin1String("other model");
    force.reason = QStringLiteral("forced by the test");
    QVector<QPair<FirmwareHead, FirmwareHead>> asked;
    if (forced.startsWith(QLatin1String("asked"))) {
        // When the user is asked, only the callback decides and the version is not forced. The
        // callback records both heads and answers yes only for "asked yes".
        force.anyVersion = false;
        force.confirmOtherModel = [&asked, forced](const FirmwareHead& panel,
                                                   const FirmwareHead& file) {
            asked.append({panel, file});
            return forced == QLatin1String("asked yes");
        };
    }
    QVERIFY(download(bytes, force));
    QCOMPARE(m_probe->replies.size(), 1);
    QCOMPARE(m_probe->replies.at(0).code, result);

    // Whether the panel was told to enter update mode. A failed job entered it too, as in "verify
    // rejected", hence the "|| result != Ok".
    const bool entered = !m_emulator->logLinesStartingWith(QStringLiteral("UPD")).isEmpty();
    QCOMPARE(entered, updated || result != Ok);
    if (updated) {
        QCOMPARE(m_emulator->receivedFirmware(), file);
        // One FWB line per 20-byte firmware block: 100 bytes give 5 and 41 bytes give 3.
        QCOMPARE(m_emulator->logLinesStartingWith(QStringLiteral("FWB")).size(),
                 (file.size() + 19) / 20);
        QCOMPARE(m_emulator->logLinesStartingWith(QStringLiteral("VFY")).size(), 1);
    }
    // The first four bytes are flag and model. A missing or empty file is shorter than four bytes
    // and never counts as another panel's.
    const bool otherPanel = file.size() >= 4 && file.left(4) != firmware(kFlag, kModel, 0).left(4);
    if (updated && (forced == QLatin1String("version") || forced == QLatin1String("other model")))
        QVERIFY(m_probe->logs.contains(QStringLiteral("forced by the test")));
    // The question names both heads and comes only for another panel's file.
    QCOMPARE(asked.size(), int(otherPanel && forced.startsWith(QLatin1String("asked"))));
    if (!asked.isEmpty()) {
        QCOMPARE(asked.at(0).first.flag, quint16(kFlag));
        QCOMPARE(asked.at(0).first.model, quint16(kModel));
        // The file's head in the question must match the flag and model read big-endian from the
        // file's first bytes.
        QCOMPARE(asked.at(0).second.flag, quint16(PanelFrame::bigEndian16(file, 0)));
        QCOMPARE(asked.at(0).second.model, quint16(PanelFrame::bigEndian16(file, 2)));
    }
    // The confirmed-write line appears once only for a confirmed other panel's file. The refusal
    // line below appears once for each other panel's file that was not written.
    QCOMPARE(m_probe->logs.filter(QString::fromUtf8("用户确认写入其他型号的固件")).size(),
             int(otherPanel && updated && forced == QLatin1String("asked yes")));
    QCOMPARE(m_probe->logs.filter(QString::fromUtf8("固件文件属于其他型号")).size(),
             int(otherPanel && !updated));
    // UpdatingFirmware appears among the states exactly when update mode was entered.
    QCOMPARE(m_probe->states.contains(DownloadState::UpdatingFirmware), entered);
    QCOMPARE(m_probe->states.last(), result == Ok ? DownloadState::Done : DownloadState::Failed);
    if (result == Ok) {
        QCOMPARE(m_emulator->savedImage(), bytes);
    } else {
        // A failure after entering update mode fails the download: no project is sent.
        QVERIFY(m_emulator->logLinesStartingWith(QStringLiteral("PRB")).isEmpty());
        QCOMPARE(m_probe->logsIn(kRed).value(0), QString::fromUtf8("下载失败..."));
    }
}

void TestDownloadEndToEnd::faults_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QVector<uint>>("accepted"); // the results the fault may give
    // A panel that stays silent is given up on after the read time-outs,
    // taken here at a tenth, or at a fiftieth when no answer is awaited in time.
    QTest::addColumn<int>("timeoutPercent");
    QTest::newRow("NAK on block 2")
        << QStringList{"--nak-block", "2"} << QVector<uint>{NoResponse} << 100;
    QTest::newRow("wrong sum on block 2")
        << QStringList{"--bad-sum-block", "2"} << QVector<uint>{CheckFailed} << 100;
    QTest::newRow("garbage on block 3")
        << QStringList{"--garbage-block", "3"} << QVector<uint>{CheckFailed} << 100;
    QTest::newRow("no answer to block 2")
        << QStringList{"--silent-block", "2"} << QVector<uint>{NoResponse} << 10;
    // Whether block 3 is written before or after the line drops decides
    // between "no answer" and "cannot send".
    QTest::newRow("hang-up after 2 blocks")
        << QStringList{"--hangup-after", "2"} << QVector<uint>{NoResponse, OpenFailed} << 100;
    QTest::newRow("no answer at all") << QStringList{"--silent"} << QVector<uint>{NoResponse} << 2;
    QTest::newRow("garbage enquiry reply")
        << QStringList{"--garbage-enquiry"} << QVector<uint>{CheckFailed} << 100;
    // A delayed panel still succeeds within the normal time-outs.
    QTest::newRow("slow panel") << QStringList{"--delay", "30"} << QVector<uint>{Ok} << 100;
}

void TestDownloadEndToEnd::faults()
{
    QFETCH(QStringList, options);
    QFETCH(QVector<uint>, accepted);
    QFETCH(int, timeoutPercent);
    // Scales the read time-outs: 10 is a tenth and 2 a fiftieth.
    SerialTransport::setTimeoutScalePercent(timeoutPercent);
    QVERIFY(m_emulator->start(options));
    const QByteArray bytes = image(100);
    m_worker->queueDownload(0, bytes.constData(), bytes.size(), QString(), {});
    m_worker->queueReadType(); // discarded when the download fails
    QVERIFY(QTest::qWaitFor([this] { return !m_probe->replies.isEmpty(); }, kReplyTimeoutMs));
    // The first accepted result tells whether the row expects success.
    const bool succeeds = accepted.first() == Ok;
    if (!succeeds) {
        // A command queued after the failure answers; the discarded one never
        // does, so exactly two replies come.
        m_worker->queueReadType();
        QVERIFY(QTest::qWaitFor([this] { return m_probe->replies.size() >= 2; }, kReplyTimeoutMs));
        // Delivers any signals still queued, so the following QTRY_COMPARE would see a third reply
        // if one came.
        QCoreApplication::processEvents();
    }
    // On success the ReadType queued with the download answers second; on failure the one queued
    // after the failure does.
    QTRY_COMPARE(m_probe->replies.size(), 2);
    QCOMPARE(m_probe->replies.at(1).kind, int(CSerialCommandBase::ReadType));
    const uint code = m_probe->replies.at(0).code;
    QVERIFY2(accepted.contains(code), qPrintable(QString::number(code)));
    if (succeeds)
        QCOMPARE(m_probe->logsIn(kBlue), QStringList{QString::fromUtf8("下载完成...")});
    else
        QCOMPARE(m_probe->logsIn(kRed).value(0), QString::fromUtf8("下载失败..."));
    // Whatever the outcome, the worker has left the transferring state.
    QVERIFY(!m_worker->isTransferring());
}

void TestDownloadEndToEnd::portClaimSpansTheJob_data()
{
    QTest::addColumn<bool>("panel");
    QTest::newRow("a download with a firmware update") << true;
    QTest::newRow("no panel: the open fails") << false;
}

// The job's lock file lies from its first open to its reply: it is there
// while the job has closed the port to re-open it, and gone when the reply
// is sent, so whoever acts on the reply finds the port free.
void TestDownloadEndToEnd::portClaimSpansTheJob()
{
    QFETCH(bool, panel);
    const QString locks = m_dir->filePath(QStringLiteral("locks"));
    QVERIFY(QDir().mkpath(locks));
    // The lock folder lies in the test's temporary folder, so the count sees only this job's
    // claim. The scope guard unsets the variable even when a check fails.
    qputenv("ZTSERIAL_LOCK_DIR", locks.toUtf8());
    auto restore = qScopeGuard([] { qunsetenv("ZTSERIAL_LOCK_DIR"); });
    const auto lockFiles = [locks] { return QDir(locks).entryList(QDir::Files).size(); };
    QFile newer(firmwareDir() + QStringLiteral("/10901.xbin"));
    QVERIFY(newer.open(QIODevice::WriteOnly));
    // A newer version starts the update, which closes the port and opens it again.
    newer.write(firmware(kFlag, kModel, kVersion + 1));
    newer.close();
    if (panel)
        QVERIFY(m_emulator->start({}));
    QVector<int> whileReopening;
    int atReply = -1;
    // Direct connections run in the worker's thread at the moment of emission, so lock files are
    // counted before the worker goes on.
    connect(
        m_worker.get(), &QSerialThread::stateChanged, this,
        [&](DownloadState state) {
            if (state == DownloadState::Opening && !m_worker->isPortOpen())
                whileReopening.append(lockFiles());
        },
        Qt::DirectConnection);
    connect(
        m_worker.get(), &QSerialThread::sendCmdReply, this,
        [&](uint, CSerialCommandBase*) { atReply = lockFiles(); }, Qt::DirectConnection);
    QVERIFY(download(image(100)));
    QCOMPARE(m_probe->replies.at(0).code, panel ? uint(Ok) : uint(OpenFailed));
    // With a panel, exactly one Opening happens while the port is closed, and one lock file is
    // there at that moment; without a panel there is none.
    QCOMPARE(whileReopening, panel ? QVector<int>{1} : QVector<int>{});
    // The claim is already gone when the reply signal is emitted.
    QCOMPARE(atReply, 0);
    if (panel)
        QVERIFY(!m_emulator->receivedFirmware().isEmpty());
}

void TestDownloadEndToEnd::noPanelAttached()
{
    // The emulator is never started here, so the port cannot open.
    QVERIFY(download(image(10)));
    QCOMPARE(m_probe->replies.size(), 1);
    QCOMPARE(m_probe->replies.at(0).code, uint(OpenFailed));
    QCOMPARE(m_worker->state(), DownloadState::Failed); // not the state before the job
}

void TestDownloadEndToEnd::cancelIsReportedAsCancelled_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("firmwareUpdate");
    QTest::addColumn<QString>("cancelAt"); // the emulator's log line
    QTest::newRow("in the enquiry") << QStringList{"--silent"} << false << "ENQ";
    QTest::newRow("entering update mode") << QStringList{"--silent-update"} << true << "UPD";
    QTest::newRow("in the firmware verification")
        << QStringList{"--silent-verify"} << true << "VFY";
    QTest::newRow("while the panel saves") << QStringList{"--silent-save"} << false << "SAV";
}

// The user's cancel (the dialog closed) breaks off the exchange under way:
// whatever the exchange, the job reports the cancel, never the panel's
// silence that the closed port caused.
void TestDownloadEndToEnd::cancelIsReportedAsCancelled()
{
    QFETCH(QStringList, options);
    QFETCH(bool, firmwareUpdate);
    QFETCH(QString, cancelAt);
    if (firmwareUpdate) {
        QFile newer(firmwareDir() + QStringLiteral("/10901.xbin"));
        QVERIFY(newer.open(QIODevice::WriteOnly));
        newer.write(firmware(kFlag, kModel, kVersion + 1));
    }
    // The silent panel is waited for long, so that the cancel, not a time-out
    // on a busy machine, ends the exchange.
    SerialTransport::setTimeoutScalePercent(2000);
    QVERIFY(m_emulator->start(options));
    const QByteArray bytes = image(100);
    m_worker->queueDownload(0, bytes.constData(), bytes.size(), QString(), {});
    // Waits until the emulator has logged the exchange named by cancelAt, so the cancel falls
    // inside that exchange.
    QVERIFY(QTest::qWaitFor([&] { return !m_emulator->logLinesStartingWith(cancelAt).isEmpty(); },
                            kReplyTimeoutMs));
    m_worker->cancelTransfer();
    QVERIFY(QTest::qWaitFor([this] { return !m_probe->replies.isEmpty(); }, kReplyTimeoutMs));
    QCOMPARE(m_probe->replies.at(0).code, uint(Cancelled));
    QCOMPARE(m_probe->logs.last(), QString::fromUtf8("下载已取消..."));
    // A cancel writes no red failure line, yet the state ends as Failed.
    QCOMPARE(m_probe->logsIn(kRed), QStringList());
    QCOMPARE(m_worker->state(), DownloadState::Failed);
}

// Once the panel has entered update mode it has no firmware to run until the
// update ends: the pause while it restarts already counts as updating, so
// closing the dialog then asks first.
void TestDownloadEndToEnd::pauseAfterUpdateModeIsPartOfTheUpdate()
{
    QFile newer(firmwareDir() + QStringLiteral("/10901.xbin"));
    QVERIFY(newer.open(QIODevice::WriteOnly));
    newer.write(firmware(kFlag, kModel, kVersion + 1));
    newer.close();
    // Real pause lengths make the panel's restart pause long enough to observe; the guard restores
    // 0 for later tests.
    SerialSleep::setScalePercent(100);
    auto restore = qScopeGuard([] { SerialSleep::setScalePercent(0); });
    QVERIFY(m_emulator->start({}));
    const QByteArray bytes = image(100);
    m_worker->queueDownload(0, bytes.constData(), bytes.size(), QString(), {});
    // Update mode entered and the port closed means the worker is inside the restart pause.
    const bool paused = QTest::qWaitFor(
        [this] {
            return !m_emulator->logLinesStartingWith(QStringLiteral("UPD")).isEmpty() &&
                   !m_worker->isPortOpen();
        },
        kReplyTimeoutMs);
    // Sampled before the cancel. The checks wait until after the reply, so the job has ended
    // before a failed check returns.
    const bool updating = m_worker->isTransferring();
    m_worker->cancelTransfer(); // the pause ends at once
    QVERIFY(QTest::qWaitFor([this] { return !m_probe->replies.isEmpty(); }, kReplyTimeoutMs));
    QVERIFY(paused);
    QVERIFY(updating);
    QCOMPARE(m_probe->replies.at(0).code, uint(Cancelled));
}

// A cancel that comes after the job's end (the dialog closed as the reply
// arrives) changes nothing: the job stays done.
void TestDownloadEndToEnd::cancelAfterTheEndChangesNothing()
{
    QVERIFY(m_emulator->start({}));
    QVERIFY(download(image(100)));
    QCOMPARE(m_probe->replies.at(0).code, uint(Ok));
    QCOMPARE(m_worker->state(), DownloadState::Done);
    // The count of reported states before the late cancel. processEvents delivers any queued state
    // change, so a new state would show.
    const int reported = m_probe->states.size();
    m_worker->requestCancel();
    QCOMPARE(m_worker->state(), DownloadState::Done);
    QCoreApplication::processEvents();
    QCOMPARE(m_probe->states.size(), reported);
}

void TestDownloadEndToEnd::cancelBetweenBlocks()
{
    // The delayed panel keeps the 400-byte job of 20 blocks running long enough for the cancel to
    // land between blocks.
    QVERIFY(m_emulator->start({QStringLiteral("--delay"), QStringLiteral("20")}));
    const QByteArray bytes = image(400);
    m_worker->queueDownload(0, bytes.constData(), bytes.size(), QString(), {});
    QVERIFY(QTest::qWaitFor([this] { return !m_probe->progress.isEmpty(); }, kReplyTimeoutMs));
    m_worker->requestCancel(); // polled before the next block
    QVERIFY(QTest::qWaitFor([this] { return !m_probe->replies.isEmpty(); }, kReplyTimeoutMs));
    QCOMPARE(m_probe->replies.at(0).code, uint(Cancelled));
    // Progress is reset to 0 of 0 on a cancel.
    QCOMPARE(m_probe->progress.last(), qMakePair(0u, 0u));
    QCOMPARE(m_probe->logs.last(), QString::fromUtf8("下载已取消..."));
    QCOMPARE(m_probe->logsIn(kRed), QStringList());
    // No save command reaches the panel.
    QVERIFY(m_emulator->logLinesStartingWith(QStringLiteral("SAV")).isEmpty());
    // From the cancel to the job's end the state says so, then Failed.
    QCOMPARE(m_probe->states.mid(m_probe->states.indexOf(DownloadState::Transferring)),
             (QVector<DownloadState>{DownloadState::Transferring, DownloadState::Cancelling,
                                     DownloadState::Failed}));
}

// A cancel as the last block is acknowledged: the job goes on to the save
// before it looks at the cancel again, but the state stays Cancelling until
// the job has ended.
void TestDownloadEndToEnd::cancelHoldsTheStateToTheEnd()
{
    QVERIFY(m_emulator->start({}));
    // The cancel is requested inside the worker's thread just as the last block is reported, for
    // example 100 of 100 on the fifth block.
    connect(
        m_worker.get(), &QSerialThread::sendCmdProgress, m_worker.get(),
        [this](uint total, uint written, CSerialCommandBase*) {
            if (written == total)
                m_worker->requestCancel();
        },
        Qt::DirectConnection);
    QVERIFY(download(image(100)));
    const QVector<DownloadState> states = m_probe->states;
    QVERIFY(states.contains(DownloadState::Cancelling));
    const QVector<DownloadState> last = states.mid(states.indexOf(DownloadState::Cancelling) + 1);
    // Exactly one state follows Cancelling: the end state.
    QCOMPARE(last.size(), 1);
    QVERIFY(last.first() == DownloadState::Done || last.first() == DownloadState::Failed);
}

void TestDownloadEndToEnd::cancelTransferClosesThePort()
{
    QVERIFY(m_emulator->start({QStringLiteral("--delay"), QStringLiteral("20")}));
    const QByteArray bytes = image(400);
    m_worker->queueDownload(0, bytes.constData(), bytes.size(), QString(), {});
    // Waits until blocks are moving before cancelling.
    QVERIFY(QTest::qWaitFor([this] { return m_worker->isTransferring(); }, kReplyTimeoutMs));
    m_worker->cancelTransfer();
    QVERIFY(QTest::qWaitFor([this] { return !m_probe->replies.isEmpty(); }, kReplyTimeoutMs));
    // A command queued after the cancel answers next: nothing of the
    // cancelled job comes in between.
    m_worker->queueReadType();
    QVERIFY(QTest::qWaitFor([this] { return m_probe->replies.size() >= 2; }, kReplyTimeoutMs));
    QCOMPARE(m_probe->replies.size(), 2);
    QCOMPARE(m_probe->replies.at(1).kind, int(CSerialCommandBase::ReadType));
    // The user's cancel, not the exchange it broke off, is the result.
    QCOMPARE(m_probe->replies.at(0).code, uint(Cancelled));
    QCOMPARE(m_probe->progress.last(), qMakePair(0u, 0u));
    QCOMPARE(m_probe->logs.last(), QString::fromUtf8("下载已取消..."));
    QCOMPARE(m_probe->logsIn(kRed), QStringList());
}

void TestDownloadEndToEnd::repeatedBlock_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<uint>("repeatResult");
    QTest::newRow("acknowledged like a panel") << QStringList() << uint(Ok);
    QTest::newRow("refused as a fault")
        << QStringList{QStringLiteral("--refuse-repeats")} << uint(NoResponse);
}

// A block sent again after a late ACK: the panel acknowledges it and keeps
// one copy of its bytes.
void TestDownloadEndToEnd::repeatedBlock()
{
    QFETCH(QStringList, options);
    QFETCH(uint, repeatResult);
    QVERIFY(m_emulator->start(options));
    // The idle worker opens the port for the test, which then drives the protocol directly through
    // a log sink that discards lines.
    QVERIFY(m_worker->openPort()); // the worker is idle
    PanelProtocol protocol(m_transport, [](const QString&) {});
    const QByteArray bytes = image(40);
    QCOMPARE(protocol.writeProjectBlock(0, bytes.constData(), 20), uint(Ok));
    QCOMPARE(protocol.writeProjectBlock(20, bytes.constData() + 20, 20), uint(Ok));
    // The block at offset 20 is sent again, as after a late ACK.
    QCOMPARE(protocol.writeProjectBlock(20, bytes.constData() + 20, 20), repeatResult);
    // The save still succeeds after a refused repeat.
    QCOMPARE(protocol.saveProject(), uint(Ok));
    m_worker->closePort();
    // The saved image holds a single copy of the repeated block.
    QCOMPARE(m_emulator->savedImage(), bytes);
}

// Without --port-dir the emulator links its port where Segmo looks for it,
// $XDG_CONFIG_HOME included.
void TestDownloadEndToEnd::emulatorUsesSegmosPortFolder()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no ZTSERIAL_PORT_DIR and with config and home inside the temporary folder, the emulator
    // must pick the default port folder itself.
    environment.remove(QStringLiteral("ZTSERIAL_PORT_DIR"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       m_dir->filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("HOME"), m_dir->filePath(QStringLiteral("home")));
    QProcess emulator;
    emulator.setProcessEnvironment(environment);
    emulator.start(QStringLiteral(SEGMO_PROGRAM_DIR "/panel-emulator"),
                   {QStringLiteral("--com"), QStringLiteral("9")});
    // The emulator's first output marks it as ready.
    const bool ready = emulator.waitForReadyRead(10000);
    const QFileInfo link(m_dir->filePath(QStringLiteral("config/Segmo/ports/COM9")));
    const bool linked = link.isSymLink();
    // The emulator is stopped before the checks, so a failing check does not leave it running.
    emulator.terminate();
    emulator.waitForFinished(5000);
    QVERIFY(ready);
    QVERIFY2(linked, qPrintable(link.filePath()));
}

QTEST_GUILESS_MAIN(TestDownloadEndToEnd)
#include "TestDownloadEndToEnd.moc"
