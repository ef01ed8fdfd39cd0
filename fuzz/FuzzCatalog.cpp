// The PLC catalogue (ZtFactory.dll, an XML file) and the lists read from it.
#include "FuzzInput.h"
#include "plc/CPlcManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzFile file(fuzzBytes(data, size), ".xml");
    CPlcManager catalog;
    if (catalog.load(file.path())) {
        for (int v = 0; v < catalog.vendorCount(); ++v) {
            const CPlcVendor* vendor = catalog.vendorAt(v);
            for (int m = 0; m < vendor->modelCount(); ++m)
                catalog.findModel(vendor->id(), vendor->modelAt(m)->id());
        }
    }
    return 0;
}
