#pragma once

#include <QObject>
#include <QString>

// The child of a window or dialog with this object name, as the tests reach
// widgets and actions by the names their forms give them.
template <typename T> T* child(const QObject& parent, const char* name)
{
    return parent.findChild<T*>(QLatin1String(name));
}
