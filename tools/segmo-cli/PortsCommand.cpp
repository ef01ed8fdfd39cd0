/*
 * Implements the "ports" command: it prints one tab-separated line for each system serial port,
 * giving its name, its device, whether it is free, busy or unavailable, any problem text, and a
 * marker on the port that the serial transport reports as its download cable. The lines go
 * straight to standard output through printf, and the exit code reflects whether that output could
 * be written.
 */
#include "serial/SerialTransport.h"
#include "serial/SystemPorts.h"
#include "tools/segmo-cli/CliSupport.h"
#include "tools/segmo-cli/Commands.h"

#include <cstdio>

int runPortsCommand(const QStringList& arguments)
{
    const QString command = QStringLiteral("ports");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lists the serial ports by COM name with their device, whether they can be opened\n"
        "now (free, busy or unavailable, with the reason) and marks the download cable.\n"
        "Exit codes: 0 done, 1 bad arguments, 4 the list cannot be written."));
    if (const int exit = Cli::parse(parser, command, arguments); exit != Cli::kContinue)
        return exit;
    if (!Cli::requirePositional(parser, 0, command))
        return Cli::BadArguments;

    SerialTransport& transport = SerialTransport::instance();
    // When the transport library cannot be bound, cable is -1, so the ports are still listed but
    // none is marked.
    const int cable = transport.bind(Cli::besideProgram(QStringLiteral("ZtSerial.dll")))
                          ? transport.cablePort()
                          : -1;
    const QList<SystemPort> ports = systemPorts();
    if (ports.isEmpty())
        Cli::note(QStringLiteral("no serial ports"));
    for (const SystemPort& port : ports) {
        // isFree is tested first; a port that is not free shows as busy only when its busy flag is
        // set, and as unavailable otherwise.
        const QString state = port.isFree() ? QStringLiteral("free")
                              : port.busy   ? QStringLiteral("busy")
                                            : QStringLiteral("unavailable");
        QString line = QStringLiteral("%1\t%2\t%3").arg(port.name, port.device, state);
        if (!port.problem.isEmpty())
            line += QLatin1Char('\t') + port.problem;
        // The port's number, not its name, is compared with the cable port.
        if (port.number == cable)
            line += QStringLiteral("\tdownload cable");
        std::printf("%s\n", qPrintable(line));
    }
    // Both the flush result and the stream's error flag are checked, so a write failure at any
    // point in the listing ends as WriteFailed.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return Cli::Success;
    Cli::error(QStringLiteral("cannot write to standard output"));
    return Cli::WriteFailed;
}
