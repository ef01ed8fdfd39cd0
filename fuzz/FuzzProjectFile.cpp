// The project file loader, and compiling what it loads.
#include "FuzzInput.h"
#include "project/CLedProject.h"
#include "project/CLedProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLedProject project;
    if (CLedProjectFile::fromBytes(project, fuzzBytes(data, size)) == CLedProjectFile::Loaded)
        project.buildImage();
    return 0;
}
