#pragma once

#include "WorkingFolder.h"
#include "settings/ProcessValues.h"

#include <QFile>

// A program directory of its own for each test, made the current directory:
// the data files beside the program, the settings files the window writes,
// and a stand-in for ZtVersion.dll that answers the update check at once.
class ProgramDir
{
public:
    ProgramDir()
    {
        for (const char* file : {"Model.ini", "ZtFactory.dll", "ZtSerial.dll"})
            QFile::copy(QStringLiteral(SEGMO_PROGRAM_DIR "/") + QLatin1String(file),
                        m_folder.path(QLatin1String(file)));
        QFile::copy(QStringLiteral(SEGMO_FAKE_ZT_DIR "/ZtVersion.dll"),
                    m_folder.path(QStringLiteral("ZtVersion.dll")));
        setProgramDir(m_folder.path());
    }

    QString path() const { return m_folder.path(); }
    QString path(const QString& name) const { return m_folder.path(name); }

    // The demo project, copied here: an opened project gets its lock file
    // beside it, which tests running at once must not share.
    QString demoProject() const
    {
        const QString copy = path(QStringLiteral("demo.kavio"));
        if (!QFile::exists(copy))
            QFile::copy(QStringLiteral(SEGMO_SOURCE_DIR "/examples/demo.kavio"), copy);
        return copy;
    }

private:
    WorkingFolder m_folder;
};
