#pragma once

#include "update/LibraryLifetime.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <initializer_list>

// Whether a thread with one of these names runs in this process.
inline bool namedThreadRuns(std::initializer_list<const char*> names)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task) + QStringLiteral("/comm"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray name = file.readAll().trimmed();
        for (const char* wanted : names) {
            if (name == wanted)
                return true;
        }
    }
    return false;
}

// Whether one of the update library's checks or downloads still runs.
inline bool updateLibraryWorkerRuns()
{
    return namedThreadRuns(
        {LibraryLifetime::kWorkerThreadName, LibraryLifetime::kDownloadThreadName});
}

// Whether one of its downloads still runs (a check's worker lives as long as
// the dialog it shows).
inline bool updateLibraryDownloadRuns()
{
    return namedThreadRuns({LibraryLifetime::kDownloadThreadName});
}
