#pragma once

#include "update/LibraryLifetime.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

// Whether one of the update library's check workers (named threads) still
// runs in this process.
inline bool updateLibraryWorkerRuns()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task) + QStringLiteral("/comm"));
        if (name.open(QIODevice::ReadOnly) &&
            name.readAll().trimmed() == QByteArray(LibraryLifetime::kWorkerThreadName))
            return true;
    }
    return false;
}
