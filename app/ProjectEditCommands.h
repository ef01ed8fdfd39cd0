#pragma once

#include "app/MainWindowActions.h"

#include <QObject>

class DataFiles;
class PageEditor;
class ProjectDocument;
class QWidget;

// The commands that change the open project as a whole, each one undo
// step: the page commands (add, copy, delete, move) and the model, parameter
// and dynamic-text dialogs.
class ProjectEditCommands : public QObject
{
    Q_OBJECT

public:
    // The dialogs' lists come from `data`.
    ProjectEditCommands(QWidget* window, const DataFiles& data, ProjectDocument& document,
                        PageEditor& editor, const MainWindowActions::Actions& actions);

    void addPage();
    void copyPage();
    void deletePage();
    void movePageUp();
    void movePageDown();
    void movePageToTop();
    void movePageToBottom();

    void chooseModel();
    void editParameters();
    void editDynamicText();

private:
    // True, with the reason shown, when no page may be added.
    bool pageLimitReached();
    // Shows `newPage` after a page command and records it as an undo step
    // named after the command's action.
    void afterPageCommand(int newPage, const QAction* action);

    QWidget* m_window;
    const DataFiles& m_data;
    ProjectDocument& m_document;
    PageEditor& m_editor;
    const MainWindowActions::Actions& m_actions;
};
