#pragma once

#include <QStringList>

class QCommandLineParser;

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
    OutputFailed = 4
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

} // namespace SimulatorCli
