#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// The head of a firmware: the panel's answer to the hardware query or the
// first six bytes of a firmware file.
struct FirmwareHead
{
    quint16 flag = 0;
    quint16 model = 0;
    quint16 version = 0;
};

// What a download may flash beyond a firmware file of the panel's own flag
// and model at another version: any version of it (the same too), and a file
// made for another panel, which can leave the panel unusable and so is a
// choice of its own. `reason` names the choice in the job's log.
struct FirmwareForce
{
    bool anyVersion = false;
    bool otherModel = false;
    QString reason;
    // Asked, on the job's thread, when the file is another panel's and
    // otherModel is not set: true flashes it. Unset, such a file is refused.
    std::function<bool(const FirmwareHead& panel, const FirmwareHead& file)> confirmOtherModel;
};
