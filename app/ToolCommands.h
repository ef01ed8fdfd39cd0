#pragma once

#include "app/MainWindowActions.h"

#include <QCoreApplication>
#include <QObject>
#include <QProcess>
#include <functional>

class CLedProject;
struct CableStatus;
class QAction;
class QMainWindow;
class SerialTransport;

// The tools and help commands of the main window: the update check and the
// about box (through ZtVersion.dll), the manuals and the web site, the
// programs beside Segmo (software centre, USB driver installer, the two
// simulators and the batch tool), the two help dialogs and the language
// switch. The window keeps the slots and hands the work to this object.
class ToolCommands : public QObject
{
    Q_OBJECT

public:
    // Builds the open project's panel image; false when it may not be used
    // (the compile message was shown).
    using Compile = std::function<bool(QByteArray&)>;
    // The open project, or null.
    using OpenProject = std::function<const CLedProject*()>;

    enum class ImageTool
    {
        SingleRowSimulator,
        DoubleRowSimulator,
        BatchTool
    };

    // Also makes the two language actions checkable, the current one checked.
    // The cable is looked for through `transport`.
    ToolCommands(QMainWindow* window, SerialTransport& transport,
                 const MainWindowActions::Actions& actions, Compile compile, OpenProject project);

    void checkForUpdate();
    void showAboutBox();
    void openHelpManual();
    void openProductManual();
    void openWebSite();
    void startSoftwareCentre();
    void installUsbDriver();
    void startImageTool(ImageTool tool);
    // Asks for the PLC's port or address and starts the simulator with the
    // open project against that PLC (reading only until the user says).
    void startOnlineSimulation();
    void showPlcErrorHelp();
    void showIoCheckHelp();
    void switchLanguage(int index);
    // After a simulator or the batch tool ended: Batch enabled again and the
    // image files (and the online simulation's project copy) removed.
    void imageToolFinished();

    // The simulators and the batch tool; its finished signal marks their end.
    QProcess& imageToolProcess() { return m_imageTool; }

    // The panel image handed to the simulators and the batch tool.
    static QString imageFilePath();
    // The copy of the open project that the online simulation reads (the
    // image alone no longer knows the register types the PLC needs).
    static QString onlineProjectPath();

private:
    // Exactly one of the two language actions is checked: the current one.
    void checkLanguageAction();
    bool writeImageFile(const QByteArray& image) const;
    // Opens a file beside the program with the desktop's program for it;
    // a missing file or a desktop without such a program is reported.
    void openLocalFile(const char* name);
    void openWebPage(const char* address);
    void showCableStatus(const CableStatus& status);
    void imageToolFailed(QProcess::ProcessError error);

    QMainWindow* m_window;
    SerialTransport& m_transport;
    MainWindowActions::Actions m_actions;
    Compile m_compile;
    OpenProject m_project;
    QProcess m_imageTool;
    QProcess m_softwareCentre;
};
