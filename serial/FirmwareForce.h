#pragma once

#include <QString>

// What a download may flash beyond a firmware file of the panel's own flag
// and model at another version: any version of it (the same too), and a file
// made for another panel, which can leave the panel unusable and so is a
// choice of its own. `reason` names the choice in the job's log.
struct FirmwareForce
{
    bool anyVersion = false;
    bool otherModel = false;
    QString reason;
};
