/*
 * Holds the panel model list and the PLC catalogue. load() reads both from one folder and reports
 * each success. program() returns one static instance, made on first use.
 */
#include "project/DataFiles.h"

#include <QDir>

DataFiles::Loaded DataFiles::load(const QString& folder)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    Loaded loaded;
    loaded.models = models.load(dir.filePath(QStringLiteral("Model.ini")));
    loaded.catalogue = catalogue.load(dir.filePath(QString::fromLatin1(CPlcManager::kDefaultFile)));
    return loaded;
}

DataFiles& DataFiles::program()
{
    static DataFiles files;
    return files;
}
