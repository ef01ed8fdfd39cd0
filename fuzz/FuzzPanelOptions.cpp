// The panel option texts and the lamp and key assignment texts among them,
// as a project file or an import brings them: 21 texts split at NUL bytes.
#include "FuzzInput.h"
#include "project/CLedProject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList texts = QString::fromUtf8(fuzzBytes(data, size)).split(QLatin1Char('\0'));
    CLedProject project;
    project.addPage();
    project.replaceOptions(texts);
    CLedPanelOptions& options = project.options();
    const CLedPanelOptions::Rows rows(options);
    for (quint32 j = 0; j < options.dynTextRows() && j < 300; ++j) {
        rows.value(int(j));
        rows.text(int(j));
    }
    for (int n = 1; n <= 10; ++n) {
        project.pageOfTLamp(n);
        project.pageOfFKey(n);
        project.fLampFlicker(n);
    }
    project.buildImage();
    return 0;
}
