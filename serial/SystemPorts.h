#pragma once

#include <QList>
#include <QString>

// A serial port of this machine under its COM name (platform/ComPortNames.h).
struct SystemPort
{
    QString name; // "COM3"
    int number = -1;
    QString device;    // what the transport opens for it
    bool busy = false; // another program uses it
    QString problem;   // why it cannot be opened now; empty when it can

    bool isFree() const { return !busy && problem.isEmpty(); }
};

// The machine's serial ports that have a COM number, in number order: the
// ports the system lists and the entries of the port folder (broken links
// too), each tried for whether it can be opened now.
QList<SystemPort> systemPorts();
// COM `number` alone, tried the same way.
SystemPort systemPort(int number);
