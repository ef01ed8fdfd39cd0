#pragma once

#include "plc/CPlcManager.h"
#include "project/CLedManager.h"

// The two lists a program reads once at its start and hands to whatever
// needs them: the panel models of Model.ini and the PLC catalogue of
// ZtFactory.dll. Loading, compiling, editing and the dialogs take them as
// an argument; a test or fuzzer makes its own. Each program fills the one
// object of program(); the kept instance() accessors of the model list and
// the catalogue reach it.
class DataFiles
{
public:
    struct Loaded
    {
        bool models = false;
        bool catalogue = false;
    };

    // Reads both from `folder` (the current directory when empty).
    Loaded load(const QString& folder = QString());

    // The program's own data files.
    static DataFiles& program();

    CLedManager models;
    CPlcManager catalogue;
};
