#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <functional>

class QWidget;

// Writing a file made from the open project (the report, the register map,
// the page sheet): the user chooses where, the suffix is added when the name
// lacks it, the project file itself is never written over, a failure is
// shown, and the status bar says where the file went.
class ExportFile
{
    Q_DECLARE_TR_FUNCTIONS(ExportFile)

public:
    struct Choice
    {
        QString title;
        QString filter;
        QString suffix;      // "csv", without the dot
        QString proposed;    // where the file dialog starts
        QString projectPath; // never written over
    };

    // Asks for the file and writes bytes() there; false when nothing was
    // written (cancelled, refused or failed: the user has been told).
    static bool run(QWidget* window, const Choice& choice,
                    const std::function<QByteArray()>& bytes);
};
