#pragma once

#include "online/OnlineSimulation.h"

#include <optional>

class QCommandLineParser;
class PanelSimulation;

// The simulator's online simulation without a window:
//   --plc TARGET --print   one complete poll, then --page, --keys and
//                          --set-value as the panel takes them, then the rows
//   --plc TARGET --watch   the time and the rows (of --page N) each time they change, until
//                          Ctrl+C or --count N changes
namespace OnlineCli {

// --plc, --plc-link, --station, --plc-write, --timeout, --interval and
// --count; false, with the reason, for a bad value.
bool readOptions(const QCommandLineParser& parser, OnlineOptions& options, int& intervalMs,
                 int& count, QString* why);

int run(const QCommandLineParser& parser, PanelSimulation& panel,
        const std::optional<CLedProject>& source);

} // namespace OnlineCli
