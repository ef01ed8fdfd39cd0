#include "app/ApplicationIdentity.h"

#include <QGuiApplication>

namespace ApplicationIdentity {

void set()
{
    // The window matches the installed desktop entry (icon, task bar): the
    // entry's name, and WM_CLASS "Segmo" however the program was started.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.segmo.Segmo"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kavio"));
    QCoreApplication::setApplicationName(QStringLiteral("Segmo"));
}

} // namespace ApplicationIdentity
