// One complete poll of a 100-page project from a Modbus TCP slave on the
// loopback (pymodbus, as the tests use): the requests a poll sends against
// the distinct blocks of neighbouring registers (and against one request per
// register), and the median time of a poll against the 200 ms between polls.
#include "online/OnlineSimulation.h"
#include "project/CLedImageDecoder.h"
#include "project/CLedProject.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr qint64 kIntervalMs = 200;
constexpr int kPolls = 51;

// 100 pages on Generic Modbus RTU as PLC programs group them: runs of
// neighbouring registers, a gap every 25 pages, every fourth page 32 bits,
// every fifth an input register; every lamp and key in use (coils 1000 on).
void fillProject(CLedProject& project)
{
    project.isOpen = true;
    project.modelName = QStringLiteral("DX-PANEL-9A");
    project.plcVendorIndex = 4;
    project.plcModelIndex = 0;
    project.link.station = 1;
    while (project.pageCount() < CLedProject::kMaxPages)
        project.addPage();
    quint32 next[2] = {100, 100}; // holding, input
    for (int i = 0; i < project.pageCount(); ++i) {
        const bool input = i % 5 == 4;
        const quint32 words = i % 4 == 0 ? 2 : 1;
        if (i % 25 == 0)
            next[0] += 50;
        project.setPageRegType(i, input ? QStringLiteral("3X") : QStringLiteral("4X"));
        project.setPageAddress(i, next[input]);
        next[input] += words;
        project.setPageCount(i, words);
        project.setPageTotalDigits(i, i % 4 == 0 ? 6 : 4);
    }
    for (int n = 1; n <= 10; ++n) {
        project.assignTLamp(n * 9, n);
        project.assignFLamp(n * 9 + 1, n);
        project.assignFKey(n * 9 + 2, n);
    }
    project.keyRegister = CLedRegister::of(QStringLiteral("0X"), 1000);
    project.keyLampRegister = CLedRegister::of(QStringLiteral("0X"), 1010);
    project.tLampRegister = CLedRegister::of(QStringLiteral("0X"), 1020);
    project.buzzerRegister = CLedRegister::of(QStringLiteral("0X"), 1040);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QProcess slave;
    slave.setProcessChannelMode(QProcess::MergedChannels);
    slave.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(SEGMO_SOURCE_DIR "/tests/online/modbus_plc.py"),
                 QStringLiteral("--tcp"), QStringLiteral("0")});
    QByteArray said;
    const QDeadlineTimer deadline(30000);
    while (!said.contains('\n') && !deadline.hasExpired() &&
           slave.state() != QProcess::NotRunning) {
        slave.waitForReadyRead(200);
        said += slave.readAll();
    }
    if (!said.startsWith("ready ")) {
        std::fprintf(stderr, "the Modbus slave did not start (python3-pymodbus): %s\n",
                     said.constData());
        return 2;
    }
    CLedProject project;
    fillProject(project);
    CLedDecodedImage image;
    if (CLedImageDecoder::decode(project.buildImage(), image) != CLedImageDecoder::Decoded) {
        std::fprintf(stderr, "the project does not compile\n");
        return 2;
    }
    PanelSimulation panel(std::move(image), 1);
    OnlineOptions options;
    options.target =
        QStringLiteral("tcp://127.0.0.1:") + QString::fromLatin1(said.mid(6).trimmed());
    QString why;
    std::unique_ptr<OnlineSimulation> online = OnlineSimulation::make(
        panel, std::optional<CLedProject>(std::move(project)), options, &why);
    if (!online) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 2;
    }
    std::vector<qint64> times;
    int requests = 0;
    for (int poll = 0; poll < kPolls; ++poll) {
        QElapsedTimer clock;
        clock.start();
        const PlcPoller::Result result = online->poll();
        const qint64 us = clock.nsecsElapsed() / 1000;
        if (!result.ok) {
            std::fprintf(stderr, "poll failed: %s\n", qPrintable(result.error));
            return 1;
        }
        requests = result.requests;
        times.push_back(us);
    }
    online->close();
    slave.kill();
    slave.waitForFinished();
    std::sort(times.begin(), times.end());
    const int registers = online->poller().registers().size();
    const int blocks = online->poller().blocks().size();
    const double median = double(times[times.size() / 2]) / 1000;
    std::printf("online poll of 100 pages: %d registers in %d blocks, %d requests a poll "
                "(one a register: %d)\n",
                registers, blocks, requests, registers);
    std::printf("online poll time: median %.1f ms of %d polls, slowest %.1f ms (bound %lld ms, "
                "the time between polls)\n",
                median, kPolls, double(times.back()) / 1000, static_cast<long long>(kIntervalMs));
    return requests == blocks && median <= kIntervalMs ? 0 : 1;
}
