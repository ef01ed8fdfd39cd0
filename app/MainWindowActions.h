#pragma once

#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

// The menus, actions and tool bar of the main window, built from tables:
// object names, texts, icon texts, status tips and icons.
namespace MainWindowActions {

// The actions that the window's code works with, by member instead of by
// object name (a misspelt member does not compile).
struct Actions
{
    QAction* fileSave = nullptr;
    QAction* fileSaveAs = nullptr;
    QAction* fileClose = nullptr;
    QAction* filePrint = nullptr;
    QAction* exportReport = nullptr;
    QAction* exportMap = nullptr;
    QAction* exportPages = nullptr;
    QAction* importPages = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* pageAdd = nullptr;
    QAction* pageCopy = nullptr;
    QAction* pageDelete = nullptr;
    QAction* pageUp = nullptr;
    QAction* pageDown = nullptr;
    QAction* pageToTop = nullptr;
    QAction* pageToBottom = nullptr;
    QAction* download = nullptr;
    QAction* upload = nullptr;
    QAction* batchTool = nullptr;
    QAction* simulator = nullptr;
    QAction* twoRowSimulator = nullptr;
    QAction* onlineSimulation = nullptr;
    QAction* model = nullptr;
    QAction* systemSetting = nullptr;
    QAction* dynamicText = nullptr;
    QAction* chinese = nullptr;
    QAction* english = nullptr;
};

// Creates every action as a child of the window, named so that the form's
// setupUi, which connects slots by name, finds them: call it before setupUi.
Actions createActions(QMainWindow* window);
// Builds the menus, fills the tool bar with the file and page actions and
// adds a second row below it for the settings, download and simulators.
void buildMenus(QMainWindow* window, QToolBar* toolBar);
// Sets every text again from the current translation.
void retranslate(QMainWindow* window);
// Gives each item of `menu` an Alt letter of its own within the menu: a
// letter of its text, or for a text without a free Latin letter (Chinese)
// one in parentheses, as in "新建(&N)".
void giveItemsMnemonics(QMenu* menu);
// An action's text without its Alt letter (undo steps are named by it).
QString plainText(const QAction* action);

} // namespace MainWindowActions
