#include "app/MainWindow.h"

#include "app/DownloadController.h"
#include "app/MainWindowActions.h"
#include "app/PortSelection.h"
#include "app/RecentFilesMenu.h"
#include "app/ReportCommands.h"
#include "app/ToolCommands.h"
#include "app/UpdateCommand.h"
#include "app/WebSite.h"
#include "editor/DlgSetDynamicText.h"
#include "editor/ProjectHistory.h"
#include "plc/CPlcManager.h"
#include "plc/DlgSetPlc.h"
#include "plc/DlgTextmonitor.h"
#include "project/CLedManager.h"
#include "project/CLedProject.h"
#include "project/CLedProjectFile.h"
#include "project/CompileCheck.h"
#include "serial/QSerialThread.h"
#include "serial/SerialTransport.h"
#include "settings/ProcessValues.h"
#include "settings/SettingsFiles.h"
#include "settings/WindowGeometry.h"
#include "ui/UserPrompt.h"
#include "ui/WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStandardPaths>
#include <QToolBar>
#include <future>

namespace {

const QString kGeometryName = QStringLiteral("MainWindow");

const QString kProjectFilter = QStringLiteral("Kavio Project (*.kavio);;All files (*)");

// Where the file dialogs start: the folder used last, else the desktop when
// there is one, else the documents folder or home. Always a folder: a
// missing one would be taken as a file name.
QString projectFolder()
{
    const QString last = lastProjectFolder();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    for (const auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation,
                                QStandardPaths::HomeLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

constexpr int kPageListWidth = 170;

// Keeps the busy cursor for the length of a command.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

// The window's pictures live in this library; Q_INIT_RESOURCE must stand
// outside any namespace.
static void initWindowResources()
{
    Q_INIT_RESOURCE(segmo);
}

MainWindow::MainWindow(QWidget* parent, std::future<QList<SystemPort>> ports)
    : QMainWindow(parent), ui(new Ui::MainWindow)
{
    initWindowResources();
    m_actions = MainWindowActions::createActions(this);
    ui->setupUi(this);
    MainWindowActions::buildMenus(this, ui->baseToolbar);
    // A closed page dock or tool bar comes back from here.
    auto* view = findChild<QMenu*>(QStringLiteral("menu_view"));
    view->addAction(ui->dockWidget->toggleViewAction());
    view->addAction(ui->baseToolbar->toggleViewAction());
    view->addAction(findChild<QToolBar*>(QStringLiteral("setupToolbar"))->toggleViewAction());
    // The property groups scroll when the window is smaller than they are.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("propertyScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(takeCentralWidget());
    setCentralWidget(scroll);
    // The page list gives way to the properties; the table scrolls sideways.
    resizeDocks({ui->dockWidget}, {kPageListWidth}, Qt::Horizontal);
    m_editor = std::make_unique<PageEditor>(*ui, this);
    connect(m_editor.get(), &PageEditor::changed, this,
            [this](const QString& step) { recordChange(step, true); });
    connect(m_editor.get(), &PageEditor::pageShown, this, &MainWindow::updateUiState);
    setUpHistory();
    setWindowTitle(QStringLiteral("Segmo"));
    // Through a pixmap: QIcon would look the suffix-less name up in the MIME
    // database and load an icon engine for it, which costs the start more.
    setWindowIcon(QIcon(QPixmap(QStringLiteral(":/bitmap/ico_led"))));
    bindDataFiles();
    m_editor->setUp();
    m_recent = new RecentFilesMenu(findChild<QMenu*>(QStringLiteral("menu_file")),
                                   [this](const QString& path) { openProject(path, false); });
    buildStatusBar();
    m_download = new DownloadController(this, m_actions.download, m_progress, statusBar());
    QSerialThread* worker = m_download->worker();
    // A port list still being read is taken when the window is first shown.
    m_startPorts = std::move(ports);
    if (!m_startPorts.valid())
        worker->setPortName(currentPortName());
    connect(worker, &QSerialThread::sendCmdReply, this, &MainWindow::serial_recv);
    connect(worker, &QSerialThread::sendCmdProgress, this, &MainWindow::serial_down);
    connect(worker, &QSerialThread::sendCmdInit, this, &MainWindow::serial_progress);
    connect(worker, &QSerialThread::sendCmdUpdate, this, &MainWindow::serial_port);
    worker->start();
    updateUiState();
    installEventFilter(this);
    SettingsFiles::setWriteFailureHandler([](const QString& file) {
        UserPrompt::warning(nullptr, tr("提示"),
                            tr("无法保存设置，请检查文件的权限: %1").arg(file));
    });
    setAcceptDrops(true);
    restoreGeometryFromSettings();
    m_tools = new ToolCommands(this, m_actions,
                               [this](QByteArray& image) { return compileProject(this, image); });
    m_reports = new ReportCommands(
        this,
        [this]() -> const CLedProject* {
            return m_project && m_project->isOpen ? m_project.get() : nullptr;
        },
        [this](QByteArray& image) { return compileProject(this, image); });
    connect(&m_tools->imageToolProcess(),
            QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &MainWindow::slotMonitorFinished);
    m_startupExitCode = UpdateCommand::run(this, false);
}

MainWindow::~MainWindow()
{
    // The stack clears itself when it goes, after this window's part is gone.
    disconnect(&m_history->stack(), nullptr, this, nullptr);
    SettingsFiles::setWriteFailureHandler(nullptr);
    m_download->stop();
    m_project.reset();
    CPlcManager::release();
}

void MainWindow::setUpHistory()
{
    m_history = new ProjectHistory(this);
    QUndoStack& stack = m_history->stack();
    connect(&stack, &QUndoStack::indexChanged, this, [this] { syncModified(); });
    connect(&stack, &QUndoStack::cleanChanged, this, [this] { syncModified(); });
    connect(m_history, &ProjectHistory::restored, this, &MainWindow::showRestored);
    connect(m_actions.undo, &QAction::triggered, &stack, &QUndoStack::undo);
    connect(m_actions.redo, &QAction::triggered, &stack, &QUndoStack::redo);
}

void MainWindow::recordChange(const QString& step, bool mergeable)
{
    if (!m_project || !m_project->isOpen)
        return;
    // A step pushed or merged moves the stack, whose signals bring the
    // modified flag along.
    m_history->record(step, m_editor->currentPage(), mergeable);
}

void MainWindow::syncModified()
{
    setModified(m_history->isModified());
}

void MainWindow::showRestored(int page)
{
    m_editor->setFilling(true);
    m_editor->setCurrent(page, qMax(0, m_editor->currentColumn()));
    rebuildPageTable(page);
    m_editor->updateRangeTips();
    m_editor->setFilling(false);
    m_editor->selectCell(page, m_editor->currentColumn());
}

void MainWindow::updateUndoActions()
{
    const QUndoStack& stack = m_history->stack();
    const bool open = m_project && m_project->isOpen;
    auto* undo = m_actions.undo;
    auto* redo = m_actions.redo;
    undo->setEnabled(open && stack.canUndo());
    redo->setEnabled(open && stack.canRedo());
    undo->setText(stack.canUndo() ? tr("撤销 %1").arg(stack.undoText()) : tr("撤销"));
    redo->setText(stack.canRedo() ? tr("重做 %1").arg(stack.redoText()) : tr("重做"));
}

void MainWindow::bindDataFiles()
{
    const QString library = programDir() + QStringLiteral("/ZtSerial.dll");
    if (!SerialTransport::instance().isBound() && !SerialTransport::instance().bind(library))
        UserPrompt::information(
            this, tr("提示"),
            tr("加载通讯库失败，请检查文件是否存在: %1").arg(QStringLiteral("ZtSerial.dll")));
    if (!CPlcManager::instance().load())
        UserPrompt::information(
            this, tr("提示"),
            tr("加载厂家列表失败，请检查文件是否存在: %1").arg(QStringLiteral("ZtFactory.dll")));
    if (!CLedManager::instance().load())
        UserPrompt::information(
            this, tr("提示"),
            tr("加载型号列表失败，请检查文件是否存在: %1").arg(QStringLiteral("Model.ini")));
}

void MainWindow::buildStatusBar()
{
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(true);
    // A label in `colour`, or in the normal text colour for none.
    auto label = [this](const QString& text, const char* colour) {
        auto* l = new QLabel(text, this);
        if (colour)
            l->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
        l->setFont(QFont(QStringLiteral("Arial"), 10));
        return l;
    };
    m_portLabel = label(QStringLiteral("COM1"), "blue");
    m_positionLabel = label(tr("行:%1  列:%2").arg(0).arg(0), nullptr);
    m_positionLabel->setObjectName(QStringLiteral("positionLabel"));
    m_progress->setObjectName(QStringLiteral("downloadProgress"));
    m_fileLabel = label(QString(), "blue");
    m_siteLink = new QLabel(this);
    m_siteLink->setOpenExternalLinks(true);
    retranslateSiteLink();
    for (QWidget* widget : std::initializer_list<QWidget*>{m_progress, m_portLabel, m_positionLabel,
                                                           m_fileLabel, m_siteLink})
        ui->statusbar->addPermanentWidget(widget);
}

void MainWindow::retranslateSiteLink()
{
    m_siteLink->setText(tr("<a href=\"%1\">Segmo 主页</a>").arg(QLatin1String(kWebSite)));
}

QSerialThread* MainWindow::serialWorker() const
{
    return m_download->worker();
}

CLedProject* MainWindow::currentProject() const
{
    return m_project.get();
}

void MainWindow::setModified(bool modified)
{
    if (m_project && m_project->isOpen)
        m_project->isModified = modified;
    updateUiState();
}

void MainWindow::updateUiState()
{
    const bool open = m_project && m_project->isOpen;
    const QList<QWidget*> panel{ui->groupBox_2, ui->groupBox_4, ui->groupBox_5,
                                ui->groupBox_6, ui->groupBox_7, ui->groupBox_8,
                                ui->groupLight, ui->mBkImg,     ui->lcdNum};
    for (QWidget* widget : panel)
        widget->setVisible(open);
    ui->tableWidget->setEnabled(open);
    const MainWindowActions::Actions& a = m_actions;
    for (QAction* action :
         {a.fileSaveAs, a.fileClose, a.pageAdd, a.pageCopy, a.pageDelete, a.pageUp, a.pageToTop,
          a.pageDown, a.pageToBottom, a.batchTool, a.download, a.simulator, a.twoRowSimulator,
          a.model, a.systemSetting, a.dynamicText, a.filePrint, a.exportReport, a.exportMap})
        action->setEnabled(open);
    // The panel cannot send its project back: the link has no command for it.
    m_actions.upload->setEnabled(false);
    m_actions.download->setEnabled(open && !m_download->worker()->isBusy());
    m_actions.fileSave->setEnabled(open && m_project->isModified);
    if (open) {
        const int page = m_editor->currentPage();
        const bool first = page == 0;
        const bool last = page == m_project->pageCount() - 1;
        m_actions.pageUp->setEnabled(!first);
        m_actions.pageToTop->setEnabled(!first);
        m_actions.pageDown->setEnabled(!last);
        m_actions.pageToBottom->setEnabled(!last);
    } else {
        ui->m_RegMin->hide();
        ui->m_RegMax->hide();
        ui->labelLimitUp->hide();
        ui->labelLimitDown->hide();
    }
    updateUndoActions();
    updateStatusBar();
}

void MainWindow::updateStatusBar()
{
    const bool open = m_project && m_project->isOpen;
    m_portLabel->setText(m_download->worker()->portName());
    if (!open)
        m_editor->setCurrent(-1, -1);
    // Without a project there is no position and nothing to download.
    m_positionLabel->setVisible(open);
    m_progress->setVisible(open);
    m_positionLabel->setText(
        tr("行:%1  列:%2").arg(m_editor->currentPage()).arg(m_editor->currentColumn()));
    m_fileLabel->setText(open ? m_project->filePath : tr("未打开工程"));
    updateTitle();
}

void MainWindow::updateTitle()
{
    if (!m_project || !m_project->isOpen) {
        setWindowTitle(QStringLiteral("Segmo"));
        return;
    }
    const QString path = m_project->filePath.isEmpty() ? tr("未保存") : m_project->filePath;
    setWindowTitle(m_project->isModified ? QStringLiteral("Segmo  * [%1]").arg(path)
                                         : QStringLiteral("Segmo  [%1]").arg(path));
}

QMessageBox::StandardButton MainWindow::offerToSave()
{
    if (!m_project || !m_project->isOpen || !m_project->isModified)
        return QMessageBox::No;
    const QMessageBox::StandardButton answer =
        UserPrompt::question(this, tr("提示"), tr("是否保存当前工程？"),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        on_action_file_save_triggered();
    return answer;
}

bool MainWindow::savePrompt()
{
    if (!m_project || !m_project->isOpen || !m_project->isModified)
        return true;
    const QMessageBox::StandardButton answer = offerToSave();
    if (answer == QMessageBox::No)
        setModified(false);
    return answer != QMessageBox::Cancel && on_action_file_close_triggered();
}

bool MainWindow::on_action_file_close_triggered()
{
    if (!m_project)
        return true;
    if (!savePrompt())
        return false;
    m_history->reset(nullptr, true);
    m_project.reset();
    m_editor->setProject(nullptr);
    m_editor->clearTable();
    updateUiState();
    return true;
}

void MainWindow::on_action_file_new_triggered()
{
    if (!savePrompt())
        return;
    CLedLinkSettings link;
    DlgSetPlc dialog(this, true, &link, QStringLiteral("DX-PANEL-9A"), 0, 0);
    if (UserPrompt::exec(dialog) != QDialog::Accepted)
        return;
    const BusyCursor busy;
    m_project = std::make_unique<CLedProject>(dialog.hardType(), quint32(dialog.hardTypeIndex()),
                                              quint32(dialog.plcType()), quint32(dialog.plcModel()),
                                              currentPortName());
    m_project->link = link;
    m_editor->setProject(m_project.get());
    m_editor->setFilling(true);
    // A new page stores the register type that its list shows first.
    m_project->setPageRegType(m_project->addPage(), m_editor->firstRegType());
    m_editor->setCurrent(0, 0);
    rebuildPageTable(0);
    m_editor->updateRangeTips();
    m_editor->setFilling(false);
    m_history->reset(m_project.get(), false);
    syncModified();
}

void MainWindow::on_action_set_project_triggered()
{
    if (!m_project || !m_project->isOpen)
        return;
    DlgSetPlc dialog(this, false, &m_project->link, m_project->modelName,
                     int(m_project->plcVendorIndex), int(m_project->plcModelIndex));
    if (UserPrompt::exec(dialog) != QDialog::Accepted)
        return;
    m_project->modelName = dialog.hardType();
    m_project->modelIndex = quint32(dialog.hardTypeIndex());
    m_project->plcVendorIndex = quint32(dialog.plcType());
    m_project->plcModelIndex = quint32(dialog.plcModel());
    // The type list is the new PLC's from now on; a page keeps its type.
    m_editor->setFilling(true);
    m_editor->fillRegTypes();
    m_editor->showPage(m_editor->currentPage());
    m_editor->setFilling(false);
    recordChange(tr("选择机型"));
}

void MainWindow::on_action_file_open_triggered()
{
    const QString path =
        UserPrompt::openFileName(this, tr("打开工程"), projectFolder(), kProjectFilter);
    if (path.isEmpty())
        return;
    saveLastProjectFolder(QFileInfo(path).absolutePath());
    openProject(path, true);
}

bool MainWindow::openProject(const QString& chosenPath, bool fixExtension)
{
    m_editor->setFilling(true);
    // The open project is offered for saving first, but closed only once
    // the new one has loaded.
    if (offerToSave() == QMessageBox::Cancel) {
        m_editor->setFilling(false);
        return false;
    }
    // Linux file systems tell case apart: the path keeps its case.
    const QString path = fixExtension ? CLedProjectFile::withExtension(chosenPath) : chosenPath;
    const BusyCursor busy;
    // The loaded file supplies the port. The open project stays until the
    // file has loaded: a file that cannot be opened loses nothing.
    auto loaded = std::make_unique<CLedProject>();
    loaded->filePath = path;
    const int result = loaded->load(path);
    if (result != 0) {
        m_editor->setFilling(false);
        m_recent->remove(path);
        updateUiState();
        UserPrompt::warning(this, tr("提示"), openFailure(result, path));
        return false;
    }
    m_history->reset(nullptr, true);
    m_project = std::move(loaded);
    m_project->filePath = path;
    m_editor->setProject(m_project.get());
    m_editor->setCurrent(m_project->currentPage, 1);
    rebuildPageTable(m_project->currentPage);
    m_editor->updateRangeTips();
    m_editor->setFilling(false);
    m_history->reset(m_project.get(), true);
    m_recent->add(path);
    updateUiState();
    return true;
}

QString MainWindow::openFailure(int result, const QString& path)
{
    if (result != 1)
        return tr("[101] 打开工程失败：无效的文件格式！");
    if (!QFileInfo::exists(path))
        return tr("[100] 打开工程失败：文件不存在！");
    return tr("[100] 打开工程失败：请检查文件是否被占用！");
}

void MainWindow::saveTo(bool askForPath)
{
    if (!m_project || !m_project->isOpen)
        return;
    if (askForPath || m_project->filePath.isEmpty()) {
        const QString chosen =
            UserPrompt::saveFileName(this, tr("另存工程"), projectFolder(), kProjectFilter);
        if (chosen.isEmpty())
            return;
        m_project->filePath = CLedProjectFile::withExtension(chosen);
        saveLastProjectFolder(QFileInfo(m_project->filePath).absolutePath());
    }
    if (!m_project->save(m_project->filePath)) {
        UserPrompt::warning(this, tr("提示"), tr("保存工程失败，请检查文件是否被占用！"));
        return;
    }
    m_recent->add(m_project->filePath);
    m_history->markSaved();
    syncModified();
}

void MainWindow::on_action_file_save_triggered()
{
    saveTo(false);
}

void MainWindow::on_action_file_saveas_triggered()
{
    saveTo(true);
}

bool MainWindow::pageLimitReached()
{
    if (m_project->pageCount() < CLedProject::kMaxPages)
        return false;
    // The compile check's message, in the interface language.
    UserPrompt::warning(this, tr("提示"),
                        QCoreApplication::translate("CompileCheck", "页面数量不能超过 %1 个！")
                            .arg(CLedProject::kMaxPages));
    return true;
}

void MainWindow::rebuildPageTable(int page)
{
    // The panel is reached through the project's port from now on.
    m_download->worker()->closePort();
    m_download->worker()->setPortName(m_project->portName);
    m_editor->rebuildPageTable(page);
}

void MainWindow::afterPageCommand(int newPage, const QAction* action)
{
    m_editor->setCurrent(newPage, m_editor->currentColumn());
    rebuildPageTable(newPage);
    m_editor->setFilling(false);
    recordChange(MainWindowActions::plainText(action));
    m_editor->selectCell(m_editor->currentPage(), m_editor->currentColumn());
}

void MainWindow::on_action_frame_add_triggered()
{
    if (!m_project || !m_project->isOpen || pageLimitReached())
        return;
    m_editor->setFilling(true);
    const int page = m_project->addPage();
    m_project->setPageRegType(page, m_editor->firstRegType());
    afterPageCommand(page, m_actions.pageAdd);
}

void MainWindow::on_action_frame_copy_triggered()
{
    if (!m_project || !m_project->isOpen || pageLimitReached())
        return;
    const int copy = m_project->copyPage(m_editor->currentPage());
    if (copy < 0)
        return;
    m_editor->setFilling(true);
    afterPageCommand(copy, m_actions.pageCopy);
}

void MainWindow::on_action_frame_del_triggered()
{
    if (!m_project || !m_project->isOpen || m_editor->currentPage() == -1)
        return;
    if (m_project->pageCount() <= 1) {
        UserPrompt::warning(this, tr("提示"), tr("最后一个画面不允许删除！"));
        return;
    }
    m_editor->setFilling(true);
    afterPageCommand(m_project->removePage(m_editor->currentPage()), m_actions.pageDelete);
}

void MainWindow::on_action_frame_move_up_triggered()
{
    const int row = m_editor->currentPage();
    if (!m_project || !m_project->isOpen || row < 1)
        return;
    m_editor->setFilling(true);
    m_project->movePageUp(row);
    afterPageCommand(row - 1, m_actions.pageUp);
}

void MainWindow::on_action_frame_move_down_triggered()
{
    const int row = m_editor->currentPage();
    if (!m_project || !m_project->isOpen || row < 0 || row >= m_project->pageCount() - 1)
        return;
    m_editor->setFilling(true);
    m_project->movePageDown(row);
    afterPageCommand(row + 1, m_actions.pageDown);
}

void MainWindow::on_action_frame_move_topall_triggered()
{
    const int row = m_editor->currentPage();
    if (!m_project || !m_project->isOpen || row < 1)
        return;
    m_editor->setFilling(true);
    m_project->movePageToTop(row);
    afterPageCommand(0, m_actions.pageToTop);
}

void MainWindow::on_action_frame_move_downall_triggered()
{
    const int row = m_editor->currentPage();
    if (!m_project || !m_project->isOpen || row < 0 || row >= m_project->pageCount() - 1)
        return;
    m_editor->setFilling(true);
    m_project->movePageToBottom(row);
    afterPageCommand(m_project->pageCount() - 1, m_actions.pageToBottom);
}

void MainWindow::serial_port(int)
{
    updateStatusBar();
}

void MainWindow::on_action_compile_build_triggered()
{
    // Until the worker has answered the previous job, the port is its own.
    if (!m_project || !m_project->isOpen || m_download->worker()->isBusy())
        return;
    const QString text = m_project->modelName;
    QByteArray image;
    if (!compileProject(this, image))
        return;
    m_download->download(image, text, m_ctrlHeld);
    m_ctrlHeld = false;
}

void MainWindow::on_action_file_exit_triggered()
{
    close(); // through the save prompt
}

void MainWindow::on_action_compile_firm_triggered()
{
    // Firmware is only updated from inside a project download.
}

void MainWindow::on_action_set_serialport_triggered()
{
    m_download->choosePort();
    if (m_project && m_project->isOpen && m_project->portName != m_download->worker()->portName()) {
        m_project->portName = m_download->worker()->portName();
        recordChange(tr("串口设置"));
    }
    updateStatusBar();
}

void MainWindow::on_action_set_dynamic_text_triggered()
{
    const QString step = tr("动态数字");
    DlgSetDynamicText dialog(this, m_project.get(), [this, step] { recordChange(step); });
    if (UserPrompt::exec(dialog) == QDialog::Accepted)
        recordChange(step);
}

void MainWindow::on_actionDlgTextmonitor_triggered()
{
    if (!m_project || !m_project->isOpen)
        return;
    DlgTextmonitor dialog(this, m_project.get());
    if (UserPrompt::exec(dialog) != QDialog::Accepted)
        return;
    m_editor->updateRangeTips();
    recordChange(tr("参数设置"));
}

// The worker's signals arrive here; the download controller handles them.
void MainWindow::serial_recv(uint nRet, CSerialCommandBase* pCmd)
{
    m_download->replied(nRet, pCmd);
}

void MainWindow::serial_down(uint nTotal, uint nWritten, CSerialCommandBase*)
{
    m_download->progressed(nTotal, nWritten);
}

void MainWindow::serial_progress(uint nTotal)
{
    m_download->transferStarted(nTotal);
}

bool MainWindow::compileProject(QWidget* parent, QByteArray& out)
{
    if (!m_project || !m_project->isOpen)
        return false;
    QString detail;
    const ImageCheck check = compileImage(*m_project, out, &detail);
    if (check == ImageCheck::Ok)
        return true;
    QGuiApplication::restoreOverrideCursor();
    UserPrompt::warning(parent, tr("提示"), imageCheckMessage(check, detail));
    return false;
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (m_startPorts.valid()) {
        m_download->worker()->setPortName(currentPortName(m_startPorts.get()));
        updateStatusBar();
    }
    if (!m_startupProjectPath.isEmpty())
        openProject(m_startupProjectPath, false);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    saveGeometryToSettings();
    if (on_action_file_close_triggered())
        event->accept();
    else
        event->ignore();
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        MainWindowActions::retranslate(this);
        m_editor->retranslate();
        m_editor->updateRangeTips();
        retranslateSiteLink();
        updateUndoActions();
        m_recent->rebuild();
        updateUiState();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    openDropped(event->mimeData());
}

bool MainWindow::openDropped(const QMimeData* data)
{
    const QList<QUrl> urls = data->urls();
    const QString path = urls.isEmpty() ? QString() : urls.first().toLocalFile();
    return !path.isEmpty() && openProject(path, false);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control)
            m_ctrlHeld = event->type() == QEvent::KeyPress;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::restoreGeometryFromSettings()
{
    const QPoint pos = storedWindowPos(kGeometryName);
    applyWindowGeometry(this, pos, storedWindowSize(kGeometryName));
    // Centred at the first start and when the stored place is on no screen;
    // always within the screen, whatever size it was stored at.
    const QList<QScreen*> screens = QGuiApplication::screens();
    const bool onAScreen = std::any_of(screens.begin(), screens.end(), [&pos](QScreen* screen) {
        return screen->geometry().contains(pos);
    });
    WindowPlacement::fit(this, pos.isNull() || !onAScreen);
    restoreColumnWidths(ui->tableWidget, kGeometryName, {50, 80, 120});
    QSettings ini(SettingsFiles::path(SettingsFiles::kPositionFile), QSettings::IniFormat);
    const QSize dock = ini.value(QStringLiteral("/MainWindow/baseDockSize")).toSize();
    if (dock.width() > 0)
        resizeDocks({ui->dockWidget}, {dock.width()}, Qt::Horizontal);
}

void MainWindow::saveGeometryToSettings()
{
    saveWindowGeometry(this, kGeometryName);
    saveColumnWidths(ui->tableWidget, kGeometryName, 3);
    QSettings ini(SettingsFiles::path(SettingsFiles::kPositionFile), QSettings::IniFormat);
    ini.setValue(QStringLiteral("/MainWindow/baseDockSize"), ui->dockWidget->size());
    ini.sync();
    SettingsFiles::checkWritten(ini.fileName(), ini.status() == QSettings::NoError);
}

void MainWindow::on_action_about_help_triggered()
{
    m_tools->openHelpManual();
}

void MainWindow::on_action_about_update_triggered()
{
    m_tools->checkForUpdate();
}

void MainWindow::on_action_about_web_triggered()
{
    m_tools->openWebSite();
}

void MainWindow::on_action_about_us_triggered()
{
    m_tools->showAboutBox();
}

void MainWindow::on_action_about_product_triggered()
{
    m_tools->openProductManual();
}

void MainWindow::on_action_Hubrix_triggered()
{
    m_tools->startSoftwareCentre();
}

void MainWindow::on_action_set_usb_driver_triggered()
{
    m_tools->installUsbDriver();
}

void MainWindow::on_action_io_check_triggered()
{
    m_tools->showIoCheckHelp();
}

void MainWindow::on_action_file_print_triggered()
{
    m_reports->print();
}

void MainWindow::on_action_file_export_report_triggered()
{
    m_reports->exportReport();
}

void MainWindow::on_action_file_export_map_triggered()
{
    m_reports->exportRegisterMap();
}

void MainWindow::on_action_compile_zip_triggered()
{
    m_tools->startImageTool(ToolCommands::ImageTool::BatchTool);
}

void MainWindow::on_action_compile_moniter_triggered()
{
    m_tools->startImageTool(ToolCommands::ImageTool::SingleRowSimulator);
}

void MainWindow::on_action_compile_moniter2_triggered()
{
    m_tools->startImageTool(ToolCommands::ImageTool::DoubleRowSimulator);
}

void MainWindow::on_action_err_plce0_triggered()
{
    m_tools->showPlcErrorHelp();
}

void MainWindow::on_action_err_plcee_triggered()
{
    m_tools->showPlcErrorHelp();
}

void MainWindow::on_action_chinese_triggered()
{
    m_tools->switchLanguage(ProcessValues::Chinese);
}

void MainWindow::on_action_english_triggered()
{
    m_tools->switchLanguage(ProcessValues::English);
}

void MainWindow::slotMonitorFinished()
{
    m_tools->imageToolFinished();
}
