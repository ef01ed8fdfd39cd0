// The panel model list Model.ini.
#include "FuzzInput.h"
#include "project/CLedManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzFile file(fuzzBytes(data, size), ".ini");
    CLedManager models;
    // The list is walked only if it loads, and each model's name is looked up again in the index.
    if (models.load(file.path())) {
        for (int i = 0; i < models.count(); ++i)
            models.indexOf(models.model(i)->name);
    }
    return 0;
}
