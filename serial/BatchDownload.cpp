/*
 * Runs one segmo-cli download process per port and turns its output into signals. Each port's Run
 * (process, clock, unfinished stderr bytes, last error line) lives in m_runs from start until
 * ended takes it out, so the map alone decides what isRunning reports and whether start ignores a
 * port. readOutput turns stderr into progress and the last error; ended turns the exit into a code
 * and a message, emits finished, then emits allFinished once the map is empty.
 */
#include "serial/BatchDownload.h"

#include "serial/SerialResult.h"

#include <QRegularExpression>

namespace {

// segmo-cli's exit codes past the serial results.
QString exitText(int code, const QString& port, const QString& lastError)
{
    // Codes 0 to 7 go to serialResultText as serial results. Any other code, such as -1 for a
    // process that did not exit normally, uses the last "segmo-cli: " line, or a text naming the
    // code when there was none.
    if (code >= 0 && code <= 7)
        return serialResultText(uint(code), port);
    return lastError.isEmpty() ? QStringLiteral("segmo-cli ended with %1").arg(code) : lastError;
}

} // namespace

BatchDownload::BatchDownload(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options))
{}

// Every process is told to stop before any is waited for, so they end side by side. Each gets 3 s
// before it is killed.
BatchDownload::~BatchDownload()
{
    for (const auto& run : qAsConst(m_runs)) {
        run->process->disconnect(this);
        run->process->terminate();
    }
    for (const auto& run : qAsConst(m_runs)) {
        if (!run->process->waitForFinished(3000))
            run->process->kill();
        run->process->waitForFinished(1000);
    }
}

void BatchDownload::start(const QString& port)
{
    if (isRunning(port))
        return;
    auto run = std::make_shared<Run>();
    run->process = std::make_unique<QProcess>();
    QStringList arguments{QStringLiteral("download"), m_options.input, QStringLiteral("--port"),
                          port};
    if (!m_options.firmwareDir.isEmpty())
        arguments << QStringLiteral("--firm-dir") << m_options.firmwareDir;
    if (m_options.force)
        arguments << QStringLiteral("--force");
    if (m_options.forceOtherModel)
        arguments << QStringLiteral("--force-other-model");
    connect(run->process.get(), &QProcess::readyReadStandardError, this, [this, port] {
        if (const std::shared_ptr<Run> run = m_runs.value(port))
            readOutput(*run, port);
    });
    connect(run->process.get(), QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, port] { ended(port); });
    // A process that never starts emits no finished signal, so this is its only way to reach
    // ended.
    connect(run->process.get(), &QProcess::errorOccurred, this,
            [this, port](QProcess::ProcessError error) {
                if (error == QProcess::FailedToStart)
                    ended(port);
            });
    m_runs.insert(port, run);
    run->clock.start();
    run->process->start(m_options.cliPath, arguments);
}

void BatchDownload::readOutput(Run& run, const QString& port)
{
    // Only whole lines up to '\n' are parsed; a partial line stays in pending for the next chunk.
    // "progress 512/2048 bytes" emits progress(port, 512, 2048). 11 is the length of "segmo-cli:
    // ".
    static const QRegularExpression progressLine(QStringLiteral("progress (\\d+)/(\\d+) bytes"));
    run.pending += run.process->readAllStandardError();
    int end;
    while ((end = run.pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromLocal8Bit(run.pending.left(end));
        run.pending.remove(0, end + 1);
        const QRegularExpressionMatch match = progressLine.match(line);
        if (match.hasMatch())
            emit progress(port, match.captured(1).toInt(), match.captured(2).toInt());
        else if (line.startsWith(QLatin1String("segmo-cli: ")))
            run.lastError = line.mid(11);
    }
}

void BatchDownload::ended(const QString& port)
{
    const std::shared_ptr<Run> run = m_runs.take(port);
    if (!run)
        return;
    readOutput(*run, port);
    const bool started = run->process->error() != QProcess::FailedToStart;
    const int code = started && run->process->exitStatus() == QProcess::NormalExit
                         ? run->process->exitCode()
                         : -1;
    const QString message = started ? exitText(code, port, run->lastError)
                                    : QStringLiteral("cannot start %1").arg(m_options.cliPath);
    // The process object goes once its signal has returned.
    run->process->disconnect(this);
    // release stops the Run's unique_ptr from deleting the process when the last shared_ptr to the
    // Run goes at the end of this call.
    run->process.release()->deleteLater();
    emit finished(port, code, message, run->clock.elapsed());
    if (m_runs.isEmpty())
        emit allFinished();
}

void BatchDownload::cancel()
{
    for (const auto& run : qAsConst(m_runs))
        run->process->terminate();
}

bool BatchDownload::isRunning() const
{
    return !m_runs.isEmpty();
}

bool BatchDownload::isRunning(const QString& port) const
{
    return m_runs.contains(port);
}
