#pragma once

#include <QString>

// The product sheet as Markdown: the panel models of Model.ini and, from
// the PLC catalogue, every vendor with its models and register types.
namespace ProductSheet {

// Empty (with the reason in `error`) when a file cannot be read.
QString markdown(const QString& modelList, const QString& catalogue, QString* error);

} // namespace ProductSheet
