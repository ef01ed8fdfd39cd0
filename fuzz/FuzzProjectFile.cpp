// The project file loader, and compiling what it loads.
#include "FuzzInput.h"
#include "project/CLedManager.h"
#include "project/CLedProject.h"
#include "project/CLedProjectFile.h"

namespace {
// Loaded once at start-up and shared by every input, so each project is read against the same
// model list.
CLedManager g_models;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_models.load(QStringLiteral(SEGMO_PROGRAM_DIR "/Model.ini"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLedProject project;
    // Only a project that the loader reports as Loaded is compiled; any other result ends the
    // input.
    if (CLedProjectFile::fromBytes(project, fuzzBytes(data, size), g_models) ==
        CLedProjectFile::Loaded)
        project.buildImage();
    return 0;
}
