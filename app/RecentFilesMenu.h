#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QMenu;

// The last projects at the end of the File menu: up to ten existing project
// files from the settings' list, numbered for Alt, each opening its file.
class RecentFilesMenu : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCount = 10;

    RecentFilesMenu(QMenu* menu, std::function<void(const QString&)> open);

    // A project that was opened or saved goes to the top of the list.
    void add(const QString& path);
    // A project that cannot be opened leaves the list.
    void remove(const QString& path);
    // Shows the list as the settings hold it now.
    void rebuild();

private:
    QList<QAction*> m_actions;
};
