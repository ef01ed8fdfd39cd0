#pragma once

#include "app/MainWindowActions.h"
#include "app/PageEditor.h"
#include "serial/SystemPorts.h"

#include <QMainWindow>
#include <future>
#include <memory>

class CLedProject;
class CSerialCommandBase;
class DataFiles;
class PageSheetCommands;
class ReportCommands;
class ElidedLabel;
class QScrollArea;
class QLabel;
class QMimeData;
class QProgressBar;
class QSerialThread;
class SerialTransport;
class DownloadController;
class ProjectDocument;
class ProjectEditCommands;
class ToolCommands;
namespace Ui {
class MainWindow;
}

// Segmo's only top-level window: holds the open project (ProjectDocument)
// and the panel link (DownloadController), shows the pages in the dock and the selected page's
// properties in the centre, and carries every command as a menu and tool bar action.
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
    // Ends Segmo for SIGINT, SIGTERM or SIGHUP: a running download is
    // cancelled (the port released) and every window closes as a user closes
    // it, so a modified project still gets its save question.
    void endOnSignal();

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
    void on_action_file_export_pages_triggered();
    void on_action_file_import_pages_triggered();
    void on_action_compile_moniter_triggered();
    void on_action_compile_moniter2_triggered();
    void on_action_compile_online_triggered();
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
    void arrangePropertyColumns(QScrollArea* scroll);
    void retranslateSiteLink();
    void updateTitle();
    void restoreGeometryFromSettings();
    void saveGeometryToSettings();

    std::unique_ptr<Ui::MainWindow> ui;
    // The program's data files and serial library, which the window loads and binds.
    DataFiles& m_data;
    SerialTransport& m_transport;
    DownloadController* m_download = nullptr;
    std::unique_ptr<PageEditor> m_editor;
    ProjectDocument* m_document = nullptr;
    ProjectEditCommands* m_edits = nullptr;
    QProgressBar* m_progress = nullptr;
    QString m_progressProject; // whose download the progress bar shows
    QLabel* m_portLabel = nullptr;
    QLabel* m_positionLabel = nullptr;
    ElidedLabel* m_fileLabel = nullptr;
    bool m_shortScreen = false;
    QLabel* m_siteLink = nullptr;
    ToolCommands* m_tools = nullptr;
    MainWindowActions::Actions m_actions;
    ReportCommands* m_reports = nullptr;
    PageSheetCommands* m_pageSheets = nullptr;
    std::future<QList<SystemPort>> m_startPorts;
    QString m_startupProjectPath;
    int m_startupExitCode = 0;
    bool m_shownOnce = false;
    bool m_ctrlHeld = false;
};
