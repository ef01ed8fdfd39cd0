// Time from process start to Segmo's main window shown and idle with the
// demo project open, against a minimal Qt Widgets program that shows one
// empty main window the same way and, as Segmo does, draws with the raster
// engine only (no OpenGL integration). Wall time, CPU time (user and system)
// and peak memory of each start are taken; both run in a copy of the
// program directory on a real X server when there is one (an Xvfb the
// bench starts itself, or $DISPLAY), which is what a user's start costs; the
// offscreen platform is measured as well. The medians of several
// alternating runs count.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kRuns = 15;
constexpr double kWallTarget = 1.3;
constexpr double kCpuTarget = 1.5;
constexpr double kMemoryTarget = 1.5;

struct Cost
{
    double wallMs = -1;
    double cpuMs = 0;
    double peakMb = 0;
};

double milliseconds(const timeval& time)
{
    return double(time.tv_sec) * 1000 + double(time.tv_usec) / 1000;
}

// One start of a program until it ends by itself; wallMs -1 when it fails.
// Spawned and reaped here (not through QProcess) so that the kernel's
// account of its CPU time and peak memory can be read.
Cost start(const QString& program, const QStringList& arguments, const QString& workDir,
           const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (display.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), display);
    }
    environment.insert(QStringLiteral("SEGMO_QUIT_WHEN_IDLE"), QStringLiteral("1"));
    // No box may wait for a user; the update check is refused at once
    // by a closed local port instead of waiting for a name server.
    environment.insert(QStringLiteral("SEGMO_UNATTENDED"), QStringLiteral("1"));
    environment.insert(QStringLiteral("ZTVERSION_SERVER"), QStringLiteral("http://127.0.0.1:9"));

    QList<QByteArray> argumentBytes{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        argumentBytes.append(argument.toLocal8Bit());
    QList<QByteArray> environmentBytes;
    for (const QString& entry : environment.toStringList())
        environmentBytes.append(entry.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& bytes : argumentBytes)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (QByteArray& bytes : environmentBytes)
        envp.push_back(bytes.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(workDir).constData());
    // Their warnings are Qt's usual chatter, not results.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Cost cost;
    if (spawned != 0) {
        std::fprintf(stderr, "%s did not start\n", qPrintable(program));
        return cost;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end cleanly\n", qPrintable(program));
        return cost;
    }
    cost.wallMs = double(timer.nsecsElapsed()) / 1e6;
    cost.cpuMs = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    cost.peakMb = double(usage.ru_maxrss) / 1024; // kilobytes on Linux
    return cost;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The medians of each part of the cost.
struct Costs
{
    QVector<double> wall, cpu, peak;
    void add(const Cost& cost)
    {
        wall.append(cost.wallMs);
        cpu.append(cost.cpuMs);
        peak.append(cost.peakMb);
    }
    Cost medians() const { return {median(wall), median(cpu), median(peak)}; }
};

struct Result
{
    Cost minimal;
    Cost segmo;
};

// Both programs on one platform: "" for offscreen, else an X display.
bool measure(const QString& bin, const QString& programDir, const QString& display, Result& out)
{
    const QString demo = bin + QStringLiteral("/../../examples/demo.kavio");
    const QString minimal = bin + QStringLiteral("/minimal-window");
    const QString segmo = programDir + QStringLiteral("/Segmo");
    // The programs alternate, so that a machine busy for a while burdens
    // both alike; one unmeasured start of each first fills the file cache.
    Costs minimalCosts;
    Costs segmoCosts;
    for (int run = -1; run < kRuns; ++run) {
        const Cost m = start(minimal, {QStringLiteral("--raster-only")}, programDir, display);
        const Cost s = start(segmo, {demo}, programDir, display);
        if (m.wallMs < 0 || s.wallMs < 0)
            return false;
        if (run >= 0) {
            minimalCosts.add(m);
            segmoCosts.add(s);
        }
    }
    out.minimal = minimalCosts.medians();
    out.segmo = segmoCosts.medians();
    const QString name = display.isEmpty() ? QStringLiteral("offscreen")
                                           : QStringLiteral("X server %1").arg(display);
    std::printf("%s (medians of %d): minimal raster-only main window %.1f ms wall, %.1f ms CPU, "
                "%.1f MB peak; Segmo with the demo %.1f ms wall, %.1f ms CPU, %.1f MB peak; "
                "ratios %.2f wall, %.2f CPU, %.2f memory\n",
                qPrintable(name), kRuns, out.minimal.wallMs, out.minimal.cpuMs, out.minimal.peakMb,
                out.segmo.wallMs, out.segmo.cpuMs, out.segmo.peakMb,
                out.segmo.wallMs / out.minimal.wallMs, out.segmo.cpuMs / out.minimal.cpuMs,
                out.segmo.peakMb / out.minimal.peakMb);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString bin = QCoreApplication::applicationDirPath();
    QTemporaryDir programDir;
    for (const char* file :
         {"Segmo", "Model.ini", "ZtFactory.dll", "ZtSerial.dll", "ZtVersion.dll"})
        QFile::copy(bin + QLatin1Char('/') + QLatin1String(file),
                    programDir.filePath(QLatin1String(file)));

    // A private X server when Xvfb is installed, else the caller's display.
    QProcess xvfb;
    QString display = qEnvironmentVariable("DISPLAY");
    if (!QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        // The server picks a free display and writes its number when it is ready.
        xvfb.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1280x1024x24")});
        if (!xvfb.waitForReadyRead(10000)) {
            std::fprintf(stderr, "Xvfb did not start\n");
            return 1;
        }
        display = QLatin1Char(':') + QString::fromLatin1(xvfb.readLine().trimmed());
    }
    Result offscreen{};
    if (!measure(bin, programDir.path(), QString(), offscreen))
        return 1;
    Result onX = offscreen;
    if (!display.isEmpty() && !measure(bin, programDir.path(), display, onX))
        return 1;
    xvfb.terminate();
    xvfb.waitForFinished(3000);
    // What a user waits for is the start on a real display.
    const double wall = onX.segmo.wallMs / onX.minimal.wallMs;
    const double cpu = onX.segmo.cpuMs / onX.minimal.cpuMs;
    const double memory = onX.segmo.peakMb / onX.minimal.peakMb;
    std::printf("ratios that count (%s): %.2f wall (target at most %.1f), %.2f CPU (at most %.1f), "
                "%.2f memory (at most %.1f)\n",
                display.isEmpty() ? "offscreen" : "X server", wall, kWallTarget, cpu, kCpuTarget,
                memory, kMemoryTarget);
    return wall <= kWallTarget && cpu <= kCpuTarget && memory <= kMemoryTarget ? 0 : 2;
}
