#pragma once

#include "app/MainWindowActions.h"
#include "app/PageEditor.h"
#include "serial/SystemPorts.h"

#include <QMainWindow>
#include <QMessageBox>
#include <future>
#include <memory>

class CLedProject;
class CSerialCommandBase;
class ProjectHistory;
class ReportCommands;
class QLabel;
class QMimeData;
class QProgressBar;
class QSerialThread;
class QTableWidgetItem;
class DownloadController;
class RecentFilesMenu;
class ToolCommands;
namespace Ui {
class MainWindow;
}

// Segmo's only top-level window: owns the current project and the serial
// worker, shows the pages in the dock and the selected page's properties in
// the centre, and carries every command as a menu and tool bar action.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The system's port list may come from a reading started earlier (the
    // start reads it while Qt starts up): the worker gets its port when the
    // window is first shown. Without one the list is read here.
    explicit MainWindow(QWidget* parent = nullptr, std::future<QList<SystemPort>> ports = {});
    ~MainWindow() override;

    CLedProject* currentProject() const;
    void setModified(bool modified);
    void updateUiState();
    void updateStatusBar();
    bool openProject(const QString& path, bool fixExtension);
    // Builds the image into out; false (with the message shown) when it may not be used.
    bool compileProject(QWidget* parent, QByteArray& out);
    // Opens the first local file of dropped data; false when there is none
    // or it does not open.
    bool openDropped(const QMimeData* data);
    // A project to open once the window has been shown for the first time.
    void setStartupProject(const QString& path) { m_startupProjectPath = path; }
    QSerialThread* serialWorker() const;
    ToolCommands* toolCommands() const { return m_tools; }
    // Nonzero when the start-up update check found ZtVersion.dll missing or
    // broken: Segmo ends with this code instead of showing the window.
    int startupExitCode() const { return m_startupExitCode; }
    bool isCtrlHeld() const { return m_ctrlHeld; }

public slots:
    void on_action_file_new_triggered();
    void on_action_file_open_triggered();
    void on_action_file_save_triggered();
    void on_action_file_saveas_triggered();
    bool on_action_file_close_triggered();
    void on_action_set_project_triggered();
    void on_action_set_serialport_triggered();
    void on_action_set_dynamic_text_triggered();
    void on_actionDlgTextmonitor_triggered();
    void on_action_frame_add_triggered();
    void on_action_frame_copy_triggered();
    void on_action_frame_del_triggered();
    void on_action_frame_move_up_triggered();
    void on_action_frame_move_down_triggered();
    void on_action_frame_move_topall_triggered();
    void on_action_frame_move_downall_triggered();
    void on_action_compile_build_triggered();
    void on_action_compile_firm_triggered();
    void on_action_file_exit_triggered();
    void serial_recv(uint nRet, CSerialCommandBase* pCmd);
    void serial_down(uint nTotal, uint nWritten, CSerialCommandBase* pCmd);
    void serial_progress(uint nTotal);
    void serial_port(int nPort);

    void on_action_about_help_triggered();
    void on_action_about_update_triggered();
    void on_action_about_web_triggered();
    void on_action_about_us_triggered();
    void on_action_about_product_triggered();
    void on_action_Hubrix_triggered();
    void on_action_set_usb_driver_triggered();
    void on_action_io_check_triggered();
    void on_action_compile_zip_triggered();
    void on_action_file_print_triggered();
    void on_action_file_export_report_triggered();
    void on_action_file_export_map_triggered();
    void on_action_compile_moniter_triggered();
    void on_action_compile_moniter2_triggered();
    void on_action_err_plce0_triggered();
    void on_action_err_plcee_triggered();
    void on_action_chinese_triggered();
    void on_action_english_triggered();
    void slotMonitorFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindDataFiles();
    void buildStatusBar();
    void retranslateSiteLink();
    void updateTitle();
    // Asks to save unsaved changes; false when the user cancelled.
    bool savePrompt();
    // Asks whether to save the open, modified project and saves it on Yes;
    // the answer (No when there is nothing to save).
    QMessageBox::StandardButton offerToSave();
    // Why a project file could not be opened (load result 1 or 2).
    static QString openFailure(int result, const QString& path);
    void saveTo(bool askForPath);
    bool pageLimitReached();
    void rebuildPageTable(int page);
    // Shows `newPage` after a page command and records it as an undo step
    // named after the command's action.
    void afterPageCommand(int newPage, const QAction* action);
    void setUpHistory();
    // Records the open project's change as an undo step named `step`.
    void recordChange(const QString& step, bool mergeable = false);
    // The modified flag follows the undo stack.
    void syncModified();
    void showRestored(int page);
    void updateUndoActions();
    void restoreGeometryFromSettings();
    void saveGeometryToSettings();

    std::unique_ptr<Ui::MainWindow> ui;
    std::unique_ptr<CLedProject> m_project;
    DownloadController* m_download = nullptr;
    std::unique_ptr<PageEditor> m_editor;
    RecentFilesMenu* m_recent = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_portLabel = nullptr;
    QLabel* m_positionLabel = nullptr;
    QLabel* m_fileLabel = nullptr;
    QLabel* m_siteLink = nullptr;
    ToolCommands* m_tools = nullptr;
    MainWindowActions::Actions m_actions;
    ReportCommands* m_reports = nullptr;
    ProjectHistory* m_history = nullptr;
    std::future<QList<SystemPort>> m_startPorts;
    QString m_startupProjectPath;
    int m_startupExitCode = 0;
    bool m_shownOnce = false;
    bool m_ctrlHeld = false;
};
