#pragma once

#include <QStringList>

// The simulator without a window, for scripts and tests:
//   segmo-simulator --print [--rows 1|2] [--page N] [--set REG=VALUE]...
//                   [--keys F3,F1,UP,...] [--boot] IMAGE
// prints the rows shown after those steps, one line each. Exit codes: 0
// done, 1 bad arguments, 2 an image that cannot be read or is broken.
namespace SimulatorCli {

enum Exit
{
    Done = 0,
    BadArguments = 1,
    BrokenImage = 2
};

// The number of rows a program name stands for: "KavioMoniter2" two, else one.
int rowsForProgram(const QString& programPath);

int run(const QStringList& arguments);

} // namespace SimulatorCli
