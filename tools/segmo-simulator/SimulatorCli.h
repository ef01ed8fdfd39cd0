#pragma once

#include <QByteArray>
#include <QStringList>

class QCommandLineParser;
class PanelSimulation;
class OnlineSimulation;

// The simulator without a window, for scripts and tests:
//   segmo-simulator --print [--json] [--rows 1|2] [--page N]
//                   [--set REG=VALUE]... [--keys F3,F1,UP,...] [--boot] IMAGE
// prints the rows shown after those steps, one line each, and a line of the
// lamps and the buzzer (or all of it as one JSON object with --json); also
// --help and --version. Exit codes: 0 done, 1 bad arguments, 2 an image
// that cannot be read, is broken or is one the panel would refuse, 4 the
// output cannot be written.
namespace SimulatorCli {

enum Exit
{
    Done = 0,
    BadArguments = 1,
    BrokenImage = 2,
    OutputFailed = 4,
    NoPlcAnswer = 5,  // online: the PLC did not answer (or the link failed)
    PlcException = 6, // online: the PLC answered a read with a Modbus exception
};

// The number of rows a program name stands for: "KavioMoniter2" two, else one.
int rowsForProgram(const QString& programPath);

// Model.ini beside the program: the panel models a project may name.
QString modelListFile();

// Every option of the program, the window's and the printing ones.
void describe(QCommandLineParser& parser);

// Whether these arguments are answered without a window: --print, --json,
// --help, --version, or arguments that cannot be parsed.
bool runsWithoutWindow(const QStringList& arguments);

int run(const QStringList& arguments);

// What --print writes: the rows and the lamp line, or one JSON object.
QByteArray printed(const PanelSimulation& panel, const QStringList& rows, bool json);
// Writes to standard output; false when it cannot be written.
bool printOut(const QByteArray& text);
// --set, --page, --keys and --set-value in that order; `online` (or null)
// takes what the panel writes to the PLC.
int applySteps(const QCommandLineParser& parser, PanelSimulation& panel, OnlineSimulation* online);
// "segmo-simulator: TEXT" on standard error.
void error(const QString& text);

} // namespace SimulatorCli
