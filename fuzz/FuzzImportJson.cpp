// segmo-cli import: a project from JSON, starting from the one `new` makes.
#include "FuzzInput.h"
#include "project/CLedProject.h"
#include "project/DataFiles.h"
#include "tools/segmo-cli/NewProject.h"
#include "tools/segmo-cli/ProjectJson.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Program data is loaded once in LLVMFuzzerInitialize and shared by every input.
DataFiles g_data;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_data.load(QStringLiteral(SEGMO_PROGRAM_DIR));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(fuzzBytes(data, size));
    if (!document.isObject())
        return 0;
    CLedProject project;
    QString error;
    // Each input starts from the project NewProject makes for a default request; the image is
    // built only when both the new project and the import succeed.
    if (NewProject::make(g_data, NewProject::Request(), project, &error) &&
        ProjectJson::fromJson(document.object(), project, &error))
        project.buildImage();
    return 0;
}
