/*
 * Shows up to kCount recent projects from the settings in a menu, using a fixed set of actions
 * that are hidden when unused. add and remove change the stored list first and then rebuild, so
 * the menu follows the settings. Each action's data holds its path, and that path is what the open
 * callback receives.
 */
#include "app/RecentFilesMenu.h"

#include "project/CLedProjectFile.h"
#include "settings/SettingsFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

RecentFilesMenu::RecentFilesMenu(QMenu* menu, std::function<void(const QString&)> open)
    : QObject(menu)
{
    for (int i = 0; i < kCount; ++i) {
        auto* action = new QAction(menu);
        action->setVisible(false);
        connect(action, &QAction::triggered, this,
                [action, open] { open(action->data().toString()); });
        menu->addAction(action);
        m_actions.append(action);
    }
    rebuild();
}

void RecentFilesMenu::add(const QString& path)
{
    addRecentFile(path);
    rebuild();
}

void RecentFilesMenu::remove(const QString& path)
{
    removeRecentFile(path);
    rebuild();
}

void RecentFilesMenu::rebuild()
{
    QStringList shown;
    for (const QString& path : recentFiles()) {
        // Entries whose file no longer exists or lacks the project extension are skipped, and the
        // entries below move up to fill the numbers.
        if (QFileInfo::exists(path) && path.endsWith(CLedProjectFile::kExtension))
            shown.append(path);
    }
    for (int i = 0; i < kCount; ++i) {
        QAction* action = m_actions.at(i);
        if (i < shown.size()) {
            action->setText(
                QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(shown.at(i))));
            action->setData(shown.at(i));
        }
        action->setVisible(i < shown.size());
    }
}
