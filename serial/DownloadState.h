#pragma once

#include <QMetaType>

// Where a project download stands: Opening the port, CheckingFirmware (the
// panel's version, entering its update mode), UpdatingFirmware (from the
// first firmware block to its verification), Opening again, Transferring
// the project's blocks, Saving; it ends Done or Failed (also when
// cancelled), and Cancelling lasts from the user's cancel to that end.
enum class DownloadState
{
    Idle,
    Opening,
    CheckingFirmware,
    UpdatingFirmware,
    Transferring,
    Saving,
    Cancelling,
    Done,
    Failed
};
Q_DECLARE_METATYPE(DownloadState)
