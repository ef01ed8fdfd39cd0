#pragma once

#include "serial/SystemPorts.h"

#include <QStringList>

// The download cable (USB SerialTransport::kCableVendorId:kCableProductId)
// as this machine sees it: whether it is
// plugged in and on which COM port, whether that port can be opened now
// (and why not), and whether the cable's udev rule is installed.
struct CableStatus
{
    static constexpr const char* kRuleName = "60-segmo-cable.rules";

    bool pluggedIn = false;
    SystemPort port;  // when plugged in
    QString ruleFile; // the installed rule; empty when there is none

    // `cableComNumber`: the transport's answer for the cable, -1 for none.
    // The rule is looked for in the system's udev rule folders, or in the
    // folders of $SEGMO_UDEV_RULES_PATH (':'-separated) when it is set.
    static CableStatus check(int cableComNumber);
    static QStringList ruleFolders();
    // The ports ("COM3") of every download cable that is plugged in.
    static QStringList pluggedInPorts();
};
