#pragma once

#include "app/MainWindowActions.h"
#include "project/DiskStamp.h"
#include "project/ProjectLock.h"

#include <QMessageBox>
#include <QObject>
#include <memory>

class CLedProject;
class DataFiles;
class PageEditor;
class ProjectHistory;
class QMenu;
class QWidget;
class RecentFilesMenu;

// The main window's open project: creating, opening, saving and closing its
// file, its modified state and undo history, and the recent-projects menu.
// The project stays until another one has loaded, so that a file that
// cannot be opened loses nothing.
class ProjectDocument : public QObject
{
    Q_OBJECT

public:
    // Projects are read with the model list of `data`, new ones made from its lists.
    ProjectDocument(QWidget* window, const DataFiles& data, PageEditor& editor,
                    const MainWindowActions::Actions& actions, QMenu* fileMenu);
    ~ProjectDocument() override;

    CLedProject* project() const { return m_project.get(); }
    bool isOpen() const;
    // The project while one is open, else null.
    CLedProject* openedProject() const { return isOpen() ? m_project.get() : nullptr; }
    void setModified(bool modified);

    // Asks for the model and PLC and starts a project of one page.
    void createNew(const QString& portName);
    // Asks for a file and opens it.
    void chooseAndOpen();
    // fixExtension: a name without the project extension gets it.
    bool open(const QString& path, bool fixExtension);
    // askForPath: always asks (Save As); else only when the project has no file yet.
    void save(bool askForPath);
    // Asks to save unsaved changes first; false when the user cancelled.
    bool close();

    // Records the open project's change as an undo step named `step`.
    void recordChange(const QString& step, bool mergeable = false);
    // Shows `page` of a project whose pages changed; the link takes the
    // project's port.
    void showPages(int page);
    // Builds the image into out; false (with the message shown) when it may not be used.
    bool compile(QByteArray& out) const;

    void updateUndoActions();
    void retranslate();

signals:
    // Opened, closed, modified or saved: the window updates its actions and title.
    void stateChanged();
    // The open project reaches the panel through this port.
    void portNameUsed(const QString& port);

private:
    // Asks whether to save the open, modified project and saves it on Yes;
    // the answer (No when there is nothing to save).
    QMessageBox::StandardButton offerToSave();
    // Whether the open project may be put aside: nothing unsaved, saved on
    // Yes, or not wanted (No). The question only asks and saves; the caller
    // closes or replaces the project once its own step has succeeded.
    bool mayLeave();
    // Closes the project without a question.
    void discard();
    // Whether to open a project that another Segmo has open (asks).
    bool mayOpenLocked(const QString& path);
    // Whether to write the project's file (asks when another program has
    // changed it since it was loaded or saved); askForPath turns true when
    // the user wants another name.
    bool mayWrite(bool& askForPath);
    // The project's file is ours now: locked, its stamp taken.
    void holdFile(const QString& path);
    // Why a project file could not be opened (load result 1 or 2).
    static QString openFailure(int result, const QString& path);
    void syncModified();
    void showRestored(int page);

    QWidget* m_window;
    const DataFiles& m_data;
    PageEditor& m_editor;
    const MainWindowActions::Actions& m_actions;
    std::unique_ptr<CLedProject> m_project;
    ProjectHistory* m_history;
    RecentFilesMenu* m_recent;
    ProjectLock m_lock;    // beside the open project's file
    DiskStamp m_diskStamp; // the file as it was loaded or last saved
};
