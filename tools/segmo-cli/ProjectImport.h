#pragma once

#include <QByteArray>
#include <QString>

class CLedProject;
class DataFiles;

// A project from JSON in the form 'segmo-cli info' prints: a new project as
// 'segmo-cli new' makes it, with the keys the JSON gives, checked against the
// editors' ranges, the model list and the PLC catalogue.
namespace ProjectImport {

// False with one message, naming `source` (the file) or the key at fault.
bool fromJson(const QByteArray& bytes, const QString& source, const DataFiles& data,
              CLedProject& project, QString* error);

} // namespace ProjectImport
