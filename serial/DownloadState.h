#pragma once

#include <QMetaType>

// Where a project download stands: Opening the port, CheckingFirmware (the
// panel's version, asking it to enter its update mode), UpdatingFirmware
// (from the panel's acceptance, through its restart into update mode and
// the firmware blocks, to their verification), Opening again, Transferring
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
