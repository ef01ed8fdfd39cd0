/*
 * Runs the simulator online with a live PLC and no window. run() checks the options, builds an
 * OnlineSimulation over the caller's panel, and then takes one of two paths. With --print, it
 * polls once, applies the panel steps, and prints the display. With --watch, it hands the
 * simulation to OnlinePolling and prints a timestamped record each time the printed state changes,
 * until Ctrl+C, an output failure or --count changes. Polls land in the panel, and the text that
 * is printed is read back from it.
 */
#include "tools/segmo-simulator/OnlineCli.h"

#include "serial/InterruptWatcher.h"
#include "tools/segmo-simulator/OnlinePolling.h"
#include "tools/segmo-simulator/SimulatorCli.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTime>

namespace OnlineCli {

namespace {

using SimulatorCli::error;

// An option that is not set leaves value as the caller set it and succeeds. Text that is not a
// number, or is out of range, fails: "--timeout 5" with a range of 10..60000 gives "--timeout 5: a
// number from 10 to 60000".
bool readNumber(const QCommandLineParser& parser, const char* name, int min, int max, int& value,
                QString* why)
{
    if (!parser.isSet(QLatin1String(name)))
        return true;
    bool ok = false;
    const QString text = parser.value(QLatin1String(name));
    value = text.toInt(&ok);
    if (ok && value >= min && value <= max)
        return true;
    *why = QStringLiteral("--%1 %2: a number from %3 to %4")
               .arg(QLatin1String(name), text)
               .arg(min)
               .arg(max);
    return false;
}

// A Modbus exception reply maps to PlcException; every other failure maps to NoPlcAnswer.
int exitFor(const PlcPoller::Result& result)
{
    error(result.failureLine());
    return result.failure == ModbusClient::Failure::Exception ? SimulatorCli::PlcException
                                                              : SimulatorCli::NoPlcAnswer;
}

QString now()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}

// What --watch compares from poll to poll: the rows and lamps (one JSON
// object with --json), or why the link is down.
QJsonObject jsonState(const PanelSimulation& panel, const PlcPoller::Result& result)
{
    // While the link is down, the state is only the error text, so a repeated identical error
    // prints once.
    if (!result.ok)
        return {{QStringLiteral("noPlcLink"), result.error}};
    // The --json print of the display is parsed back into an object so that record() can add the
    // time to it.
    return QJsonDocument::fromJson(SimulatorCli::printed(panel, panel.display(), true)).object();
}

QByteArray textState(const PanelSimulation& panel, const PlcPoller::Result& result)
{
    if (!result.ok)
        return QStringLiteral(" no PLC link: %1\n").arg(result.error).toLocal8Bit();
    // The newline puts the rows below the time that record() puts in front.
    return '\n' + SimulatorCli::printed(panel, panel.display(), false);
}

// The state as --watch prints it, the time first.
QByteArray record(const QByteArray& state, bool json)
{
    if (!json)
        return now().toLatin1() + state;
    // The compact JSON state is parsed again, the time is added, and the result is written as one
    // line per record.
    QJsonObject object = QJsonDocument::fromJson(state).object();
    object.insert(QStringLiteral("time"), now());
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// The polls run on a worker thread, so that Ctrl+C is taken at once: the poll
// on its way ends after its request on the link.
int watch(std::unique_ptr<OnlineSimulation> online, bool json, int intervalMs, int count)
{
    // This counts printed changes, not polls.
    int printedCount = 0;
    int exit = SimulatorCli::Done;
    QByteArray last;
    // Ctrl+C only ends the event loop; the destructor of polling then waits for the poll that is
    // still running.
    InterruptWatcher interrupt([] { QCoreApplication::quit(); });
    // The reference is taken before online is moved away. It stays valid while polling, which then
    // owns the simulation, is alive.
    const PanelSimulation& panel = online->panel();
    OnlinePolling polling(std::move(online), intervalMs, nullptr);
    // This runs on the main thread, because finished() is queued there. Since last starts empty,
    // the first poll is always printed.
    QObject::connect(&polling, &OnlinePolling::polled, [&](const PlcPoller::Result& result) {
        const QByteArray state =
            json ? QJsonDocument(jsonState(panel, result)).toJson(QJsonDocument::Compact)
                 : textState(panel, result);
        if (state == last)
            return;
        last = state;
        if (!SimulatorCli::printOut(record(state, json))) {
            exit = SimulatorCli::OutputFailed;
            QCoreApplication::quit();
        } else if (count > 0 && ++printedCount >= count) {
            QCoreApplication::quit();
        }
    });
    polling.start();
    QCoreApplication::exec();
    // exit is still Done unless a print failed.
    return exit;
}

} // namespace

bool readOptions(const QCommandLineParser& parser, OnlineOptions& options, int& intervalMs,
                 int& count, QString* why)
{
    options.target = parser.value(QStringLiteral("plc"));
    options.line = parser.value(QStringLiteral("plc-link"));
    options.writes = parser.isSet(QStringLiteral("plc-write"));
    // A throwaway PlcTarget checks the target and the optional link line, and tells TCP from
    // serial for the station range.
    PlcTarget check;
    if (!check.setTarget(options.target, why) ||
        (!options.line.isEmpty() && !PlcTarget::parseLine(options.line, why)))
        return false;
    // These defaults are set before readNumber(), which leaves them alone when their option is not
    // set. Station and timeout keep the values already in options.
    intervalMs = 200;
    count = 0;
    // Station 0 is the serial line's broadcast, which no PLC answers.
    return readNumber(parser, "station", check.isTcp() ? 0 : 1, check.isTcp() ? 255 : 247,
                      options.station, why) &&
           readNumber(parser, "timeout", 10, 60000, options.timeoutMs, why) &&
           readNumber(parser, "interval", 10, 3600000, intervalMs, why) &&
           readNumber(parser, "count", 1, 1000000000, count, why);
}

int run(const QCommandLineParser& parser, PanelSimulation& panel,
        const std::optional<CLedProject>& source)
{
    OnlineOptions options;
    int intervalMs = 0;
    int count = 0;
    QString why;
    if (!readOptions(parser, options, intervalMs, count, &why)) {
        error(why);
        return SimulatorCli::BadArguments;
    }
    // Values come from the PLC, so a local --set would contradict them.
    if (parser.isSet(QStringLiteral("set"))) {
        error(QStringLiteral("--set cannot be used with --plc: the values come from the PLC"));
        return SimulatorCli::BadArguments;
    }
    const bool watching = parser.isSet(QStringLiteral("watch"));
    if (watching &&
        (parser.isSet(QStringLiteral("keys")) || parser.isSet(QStringLiteral("set-value")))) {
        error(QStringLiteral("--watch only watches: --keys and --set-value go with --print"));
        return SimulatorCli::BadArguments;
    }
    // A simulation that cannot be built ends with the BrokenImage code and make's reason.
    std::unique_ptr<OnlineSimulation> online = OnlineSimulation::make(panel, source, options, &why);
    if (!online) {
        error(why);
        return SimulatorCli::BrokenImage;
    }
    error(QStringLiteral("online with %1 (%2, station %3), %4")
              .arg(options.target, online->target().linkText())
              .arg(online->target().station)
              .arg(options.writes ? QStringLiteral("writes on") : QStringLiteral("reading only")));
    if (!online->notice().isEmpty())
        error(online->notice());
    // Each write to the PLC is reported as a line through error().
    online->onWrite([](const QString& line) { error(line); });
    const bool json = parser.isSet(QStringLiteral("json"));
    if (watching) {
        // Only --page is left for a watch to take: the page it shows.
        if (const int exit = SimulatorCli::applySteps(parser, panel, online.get());
            exit != SimulatorCli::Done)
            return exit;
        return watch(std::move(online), json, intervalMs, count);
    }
    // One complete poll runs before the steps, so that --page, --keys and --set-value act on the
    // PLC's values. A failed poll exits at once.
    const PlcPoller::Result result = online->poll();
    if (!result.ok)
        return exitFor(result);
    if (const int exit = SimulatorCli::applySteps(parser, panel, online.get());
        exit != SimulatorCli::Done)
        return exit;
    // --boot prints the boot display instead of the current one.
    const QStringList shown =
        parser.isSet(QStringLiteral("boot")) ? panel.bootDisplay() : panel.display();
    if (!SimulatorCli::printOut(SimulatorCli::printed(panel, shown, json))) {
        error(QStringLiteral("cannot write the output"));
        return SimulatorCli::OutputFailed;
    }
    return SimulatorCli::Done;
}

} // namespace OnlineCli
