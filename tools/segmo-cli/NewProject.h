#pragma once

#include <QString>

class CLedProject;
class DataFiles;

// The project that File New makes, from the panel model list and the PLC
// catalogue: `new` saves it, `import` starts from it.
namespace NewProject {

constexpr const char* kDefaultModel = "DX-PANEL-9A";

struct Request
{
    QString model = QString::fromLatin1(kDefaultModel);
    quint32 vendor = 0;
    quint32 plc = 0;
    quint32 pages = 1;
};

// False with a message that lists the valid choices when `data` does not
// hold the model or the PLC.
bool make(const DataFiles& data, const Request& request, CLedProject& project, QString* error);

// The same check alone, for a project whose model and PLC came from elsewhere.
bool checkModelAndPlc(const DataFiles& data, const QString& model, quint32 vendor, quint32 plc,
                      QString* error);

} // namespace NewProject
