/*
 * Builds the main window and hands its menu actions to helper objects: ProjectDocument holds the
 * open project, ProjectEditCommands the page edits, DownloadController the serial worker, and the
 * tool, report and page sheet commands the rest. The constructor's order matters: the UI and menus
 * exist before the editor and document are made, the data files load before the editor is set up,
 * and the status bar is built before the download controller that receives its progress bar.
 * updateUiState() enables actions and shows the property panel, and runs after page and document
 * changes. Geometry is restored during construction and saved on close.
 */
#include "app/MainWindow.h"

#include "app/DownloadController.h"
#include "app/MainWindowActions.h"
#include "app/PageSheetCommands.h"
#include "app/PortSelection.h"
#include "app/ProjectDocument.h"
#include "app/ProjectEditCommands.h"
#include "app/PropertyColumns.h"
#include "app/ReportCommands.h"
#include "app/ShortScreenLayout.h"
#include "app/ToolCommands.h"
#include "app/UpdateCommand.h"
#include "app/WebSite.h"
#include "plc/CPlcManager.h"
#include "project/CLedProject.h"
#include "project/DataFiles.h"
#include "project/FileLock.h"
#include "report/RegisterMap.h"
#include "serial/QSerialThread.h"
#include "serial/SerialSleep.h"
#include "serial/SerialTransport.h"
#include "settings/ProcessValues.h"
#include "settings/SettingsFiles.h"
#include "settings/WindowGeometry.h"
#include "ui/ElidedLabel.h"
#include "ui/ResourcePicture.h"
#include "ui/UserPrompt.h"
#include "ui/WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <future>

namespace {

// Key under which the position, size and page table column widths are stored and read back.
const QString kGeometryName = QStringLiteral("MainWindow");

// The page list's first width: its three columns' (the remarks up to its
// edge) in a window wide enough for three columns of fields beside it; in a
// narrower one (the first size is 849) the fields keep their room.
constexpr int kPageListWidth = 240;
constexpr int kNarrowPageListWidth = 170;
// Window width at or above which the wider page list is used: a 1200 wide window gets 240, the
// first-start 849 gets 170.
constexpr int kWidePageListWindow = 1000;
// Delay before the startup update check, passed through SerialSleep::scaledMs.
constexpr int kStartCheckDelayMs = 1500;

} // namespace

// The window's pictures live in this library; Q_INIT_RESOURCE must stand
// outside any namespace.
static void initWindowResources()
{
    Q_INIT_RESOURCE(segmo);
}

MainWindow::MainWindow(QWidget* parent, std::future<QList<SystemPort>> ports)
    : QMainWindow(parent), ui(new Ui::MainWindow), m_data(DataFiles::program()),
      m_transport(SerialTransport::instance())
{
    // The resources are registered before setupUi and before the pixmap loads below that read from
    // them.
    initWindowResources();
    // The actions exist before setupUi runs; buildMenus then places them into the menus and the
    // base tool bar.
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
    // No Tab stop of its own, which would show no focus: it scrolls to the
    // field that has the keyboard.
    scroll->setFocusPolicy(Qt::NoFocus);
    // takeCentralWidget hands the form's central widget, which holds the property groups, to the
    // scroll area; the scroll area becomes the new central widget.
    scroll->setWidget(takeCentralWidget());
    setCentralWidget(scroll);
    arrangePropertyColumns(scroll);
    m_shortScreen = ShortScreenLayout::apply(this, ui->baseToolbar,
                                             findChild<QToolBar*>(QStringLiteral("setupToolbar")),
                                             ui->mBkImg, ui->lcdNum);
    // The editor works on the form's widgets, so it comes after setupUi. The document and the edit
    // commands take references to it.
    m_editor = std::make_unique<PageEditor>(*ui, this, m_data.catalogue);
    m_document = new ProjectDocument(this, m_data, *m_editor, m_actions,
                                     findChild<QMenu*>(QStringLiteral("menu_file")));
    m_edits = new ProjectEditCommands(this, m_data, *m_document, *m_editor, m_actions);
    // Each editor change becomes a recorded step in the document, named by the step text the
    // editor sends.
    connect(m_editor.get(), &PageEditor::changed, m_document,
            [this](const QString& step) { m_document->recordChange(step, true); });
    connect(m_editor.get(), &PageEditor::pageShown, this, &MainWindow::updateUiState);
    connect(m_document, &ProjectDocument::stateChanged, this, &MainWindow::updateUiState);
    setWindowTitle(QStringLiteral("Segmo"));
    // Through a pixmap: QIcon would look the suffix-less name up in the MIME
    // database and load an icon engine for it, which costs the start more.
    setWindowIcon(QIcon(ResourcePicture::pixmap(QStringLiteral(":/bitmap/ico_led"))));
    ui->mBkImg->setPixmap(ResourcePicture::pixmap(QStringLiteral(":/bitmap/png_background")));
    bindDataFiles();
    m_editor->setUp();
    buildStatusBar();
    m_download =
        new DownloadController(this, m_transport, m_actions.download, m_progress, statusBar());
    connect(m_document, &ProjectDocument::portNameUsed, m_download, &DownloadController::usePort);
    QSerialThread* worker = m_download->worker();
    // A port list still being read is taken when the window is first shown.
    m_startPorts = std::move(ports);
    if (!m_startPorts.valid())
        worker->setPortName(currentPortName(m_transport));
    connect(worker, &QSerialThread::sendCmdReply, this, &MainWindow::serial_recv);
    connect(worker, &QSerialThread::sendCmdProgress, this, &MainWindow::serial_down);
    connect(worker, &QSerialThread::sendCmdInit, this, &MainWindow::serial_progress);
    connect(worker, &QSerialThread::sendCmdUpdate, this, &MainWindow::serial_port);
    worker->start();
    updateUiState();
    // The window filters its own events to follow the Ctrl key (see eventFilter).
    installEventFilter(this);
    SettingsFiles::setWriteFailureHandler([](const QString& file) {
        UserPrompt::warning(nullptr, tr("提示"),
                            tr("无法保存设置，请检查文件的权限: %1").arg(file));
    });
    // A project file that another program holds locked is waited for: the
    // status bar says so before the window stands still.
    FileLock::setWaitNotice([this](const QString& path) {
        statusBar()->showMessage(tr("正在等待另一个程序释放 %1 ……").arg(path));
        statusBar()->repaint();
    });
    // Delete removes a page only from the page table: in an editor field
    // (a check box, a list) the key must never take the page with it. The
    // menu still shows the key.
    m_actions.pageDelete->setShortcutContext(Qt::WidgetShortcut);
    ui->tableWidget->addAction(m_actions.pageDelete);
    setAcceptDrops(true);
    restoreGeometryFromSettings();
    // One compile step, through the document, serves both the tool and the report commands.
    const auto compile = [this](QByteArray& image) { return m_document->compile(image); };
    m_tools = new ToolCommands(this, m_transport, m_actions, compile,
                               [this] { return m_document->openedProject(); });
    m_reports = new ReportCommands(
        this, m_data.catalogue,
        [this]() -> const CLedProject* { return m_document->openedProject(); }, compile);
    m_pageSheets = new PageSheetCommands(this, m_data.catalogue, *m_document, *m_editor);
    connect(&m_tools->imageToolProcess(),
            QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &MainWindow::slotMonitorFinished);
    m_startupExitCode = UpdateCommand::checkLibrary(this);
}

MainWindow::~MainWindow()
{
    // The wait notice captures this window, so both global hooks are cleared first; then the
    // serial worker is stopped and CPlcManager released.
    SettingsFiles::setWriteFailureHandler(nullptr);
    FileLock::setWaitNotice(nullptr);
    m_download->stop();
    CPlcManager::release();
}

void MainWindow::bindDataFiles()
{
    const QString library = programDir() + QStringLiteral("/ZtSerial.dll");
    // Binding happens once: a transport that is already bound is left as it is. A failed bind only
    // informs the user, and construction carries on.
    if (!m_transport.isBound() && !m_transport.bind(library))
        UserPrompt::information(
            this, tr("提示"),
            tr("加载通讯库失败，请检查文件是否存在: %1").arg(QStringLiteral("ZtSerial.dll")));
    // Each missing data file gets its own box; the window is built either way.
    const DataFiles::Loaded loaded = m_data.load();
    if (!loaded.catalogue)
        UserPrompt::information(
            this, tr("提示"),
            tr("加载厂家列表失败，请检查文件是否存在: %1").arg(QStringLiteral("ZtFactory.dll")));
    if (!loaded.models)
        UserPrompt::information(
            this, tr("提示"),
            tr("加载型号列表失败，请检查文件是否存在: %1").arg(QStringLiteral("Model.ini")));
}

void MainWindow::arrangePropertyColumns(QScrollArea* scroll)
{
    auto* third = new QVBoxLayout;
    third->setObjectName(QStringLiteral("columnThird"));
    // A third column layout is added at grid cell (2, 2) for the three-column arrangement; the
    // form itself provides the left and right ones.
    ui->gridCentral->addLayout(third, 2, 2);
    // Two columns as narrow as the form's own; three as low as they can be.
    const PropertyColumns::Arrangement two{
        {ui->groupBox_6, ui->groupBox_4, ui->groupBox_7, ui->groupLight},
        {ui->groupBox_2, ui->groupBox_5, ui->groupBox_8}};
    const PropertyColumns::Arrangement three{{ui->groupBox_6, ui->groupBox_4, ui->groupBox_5},
                                             {ui->groupBox_2, ui->groupBox_7},
                                             {ui->groupBox_8, ui->groupLight}};
    new PropertyColumns(scroll, ui->gridCentral, {ui->columnLeft, ui->columnRight, third}, two,
                        three);
}

void MainWindow::buildStatusBar()
{
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(true);
    // In the desktop's font and text colour, which its theme keeps readable
    // (a fixed blue was hardly legible on a dark one); the port and the
    // project stand out in bold.
    auto bold = [](QLabel* label) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    };
    // COM1 is only the first text; updateStatusBar replaces it with the worker's port name.
    m_portLabel = new QLabel(QStringLiteral("COM1"), this);
    bold(m_portLabel);
    m_portLabel->setObjectName(QStringLiteral("portLabel"));
    m_positionLabel = new QLabel(tr("行:%1  列:%2").arg(0).arg(0), this);
    m_positionLabel->setObjectName(QStringLiteral("positionLabel"));
    m_progress->setObjectName(QStringLiteral("downloadProgress"));
    // A long path is shortened in its middle rather than cut at its end.
    m_fileLabel = new ElidedLabel(this);
    bold(m_fileLabel);
    m_fileLabel->setObjectName(QStringLiteral("fileLabel"));
    m_siteLink = new QLabel(this);
    m_siteLink->setOpenExternalLinks(true);
    retranslateSiteLink();
    // The permanent widgets sit at the bar's right in this order, and showMessage texts do not
    // cover them.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_progress, m_portLabel, m_positionLabel,
                                                           m_fileLabel, m_siteLink})
        ui->statusbar->addPermanentWidget(widget);
}

void MainWindow::retranslateSiteLink()
{
    // Rebuilt on a language change, so the translated link text keeps the site address.
    m_siteLink->setText(tr("<a href=\"%1\">Segmo 主页</a>").arg(QLatin1String(kWebSite)));
}

QSerialThread* MainWindow::serialWorker() const
{
    return m_download->worker();
}

CLedProject* MainWindow::currentProject() const
{
    return m_document->project();
}

void MainWindow::setModified(bool modified)
{
    m_document->setModified(modified);
}

bool MainWindow::openProject(const QString& path, bool fixExtension)
{
    return m_document->open(path, fixExtension);
}

void MainWindow::updateUiState()
{
    const bool open = m_document->isOpen();
    const QList<QWidget*> panel{ui->groupBox_2, ui->groupBox_4, ui->groupBox_5,
                                ui->groupBox_6, ui->groupBox_7, ui->groupBox_8,
                                ui->groupLight, ui->mBkImg,     ui->lcdNum};
    for (QWidget* widget : panel)
        widget->setVisible(open);
    ui->tableWidget->setEnabled(open);
    const MainWindowActions::Actions& a = m_actions;
    for (QAction* action :
         {a.fileSaveAs,  a.fileClose,       a.pageAdd,         a.pageCopy,     a.pageDelete,
          a.pageUp,      a.pageToTop,       a.pageDown,        a.pageToBottom, a.batchTool,
          a.download,    a.simulator,       a.twoRowSimulator, a.model,        a.systemSetting,
          a.dynamicText, a.filePrint,       a.exportReport,    a.exportMap,    a.exportPages,
          a.importPages, a.onlineSimulation})
        action->setEnabled(open);
    // The panel cannot send its project back: the link has no command for it.
    m_actions.upload->setEnabled(false);
    // Download stays off while the worker is busy, even with a project open; DownloadController
    // turns it back on when the reply arrives.
    m_actions.download->setEnabled(open && !m_download->worker()->isBusy());
    m_actions.fileSave->setEnabled(open && m_document->project()->isModified);
    if (open) {
        const int page = m_editor->currentPage();
        const bool first = page == 0;
        // With one page, first and last are both true and all four move actions are off; on page 2
        // of 5, all four are on.
        const bool last = page == m_document->project()->pageCount() - 1;
        m_actions.pageUp->setEnabled(!first);
        m_actions.pageToTop->setEnabled(!first);
        m_actions.pageDown->setEnabled(!last);
        m_actions.pageToBottom->setEnabled(!last);
    } else {
        // Without a project, the register limit fields and their labels are hidden too.
        ui->m_RegMin->hide();
        ui->m_RegMax->hide();
        ui->labelLimitUp->hide();
        ui->labelLimitDown->hide();
    }
    // The undo actions and the status bar follow every state change through this method.
    m_document->updateUndoActions();
    updateStatusBar();
}

void MainWindow::updateStatusBar()
{
    const bool open = m_document->isOpen();
    m_portLabel->setText(m_download->worker()->portName());
    if (!open)
        m_editor->setCurrent(-1, -1);
    // Without a project there is no position and nothing to download.
    m_positionLabel->setVisible(open);
    m_progress->setVisible(open);
    // The last download's 100 % belongs to the project it was made for: a
    // closed project or another file starts from 0.
    const QString shown =
        open ? QStringLiteral("open:") + m_document->project()->filePath : QString();
    // While a job runs, the value is left alone even if the project changed.
    if (shown != m_progressProject && !m_download->worker()->isBusy())
        m_progress->setValue(0);
    m_progressProject = shown;
    m_positionLabel->setText(
        tr("行:%1  列:%2").arg(m_editor->currentPage()).arg(m_editor->currentColumn()));
    m_fileLabel->setFullText(open ? m_document->project()->filePath : tr("未打开工程"));
    updateTitle();
}

void MainWindow::updateTitle()
{
    const CLedProject* project = m_document->openedProject();
    if (!project) {
        setWindowTitle(QStringLiteral("Segmo"));
        return;
    }
    // A modified project at /p/x shows "Segmo  * [/p/x]", and an unmodified one the same without
    // the asterisk. A project with no path shows the translated unsaved text in the brackets.
    const QString path = project->filePath.isEmpty() ? tr("未保存") : project->filePath;
    setWindowTitle(project->isModified ? QStringLiteral("Segmo  * [%1]").arg(path)
                                       : QStringLiteral("Segmo  [%1]").arg(path));
}

void MainWindow::on_action_file_new_triggered()
{
    // A new project starts with the transport's current port name.
    m_document->createNew(currentPortName(m_transport));
}

void MainWindow::on_action_file_open_triggered()
{
    m_document->chooseAndOpen();
}

void MainWindow::on_action_file_save_triggered()
{
    m_document->save(false);
}

void MainWindow::on_action_file_saveas_triggered()
{
    m_document->save(true);
}

bool MainWindow::on_action_file_close_triggered()
{
    return m_document->close();
}

void MainWindow::on_action_frame_add_triggered()
{
    m_edits->addPage();
}

void MainWindow::on_action_frame_copy_triggered()
{
    m_edits->copyPage();
}

void MainWindow::on_action_frame_del_triggered()
{
    m_edits->deletePage();
}

void MainWindow::on_action_frame_move_up_triggered()
{
    m_edits->movePageUp();
}

void MainWindow::on_action_frame_move_down_triggered()
{
    m_edits->movePageDown();
}

void MainWindow::on_action_frame_move_topall_triggered()
{
    m_edits->movePageToTop();
}

void MainWindow::on_action_frame_move_downall_triggered()
{
    m_edits->movePageToBottom();
}

void MainWindow::on_action_set_project_triggered()
{
    m_edits->chooseModel();
}

void MainWindow::on_actionDlgTextmonitor_triggered()
{
    m_edits->editParameters();
}

void MainWindow::on_action_set_dynamic_text_triggered()
{
    m_edits->editDynamicText();
}

// The worker's port update refreshes the port label; the int argument is not used.
void MainWindow::serial_port(int)
{
    updateStatusBar();
}

void MainWindow::on_action_compile_build_triggered()
{
    // Until the worker has answered the previous job, the port is its own.
    if (!m_document->isOpen() || !m_download->canStart())
        return;
    const QString text = m_document->project()->modelName;
    QByteArray image;
    if (!m_document->compile(image))
        return;
    const CLedProject& project = *m_document->project();
    // Holding Ctrl when the action fires forces the firmware flash. The flag is cleared after each
    // download, so the next one is forced only if Ctrl is pressed again. RegisterMap::warnings
    // checks the image against the project's model, found in the catalogue by vendor and model
    // index.
    m_download->download(image, text, m_ctrlHeld,
                         RegisterMap::warnings(image, project,
                                               m_data.catalogue.findModel(project.plcVendorIndex,
                                                                          project.plcModelIndex)));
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
    // choosePort runs a modal dialog. After it closes, a changed port name is written into the
    // open project and recorded as a step under the translated serial-port label.
    m_download->choosePort();
    CLedProject* project = m_document->openedProject();
    if (project && project->portName != m_download->worker()->portName()) {
        project->portName = m_download->worker()->portName();
        m_document->recordChange(tr("串口设置"));
    }
    updateStatusBar();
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

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show does this work; later shows, such as after restoring from minimised,
    // stop here.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (m_startPorts.valid()) {
        // get() waits if the port list is still being read, and may be called only once, which
        // m_shownOnce ensures.
        m_download->worker()->setPortName(currentPortName(m_transport, m_startPorts.get()));
        updateStatusBar();
    }
    // The startup project is opened only now, after the port name is settled.
    if (!m_startupProjectPath.isEmpty())
        openProject(m_startupProjectPath, false);
    // The check loads a network and TLS stack that the window does not need:
    // it starts once the window is up, not while it is being built.
    QTimer::singleShot(SerialSleep::scaledMs(kStartCheckDelayMs), this,
                       [this] { UpdateCommand::run(this, false); });
}

void MainWindow::endOnSignal()
{
    // The running job is cancelled first so its port is released. Then every window gets a close
    // event, which still goes through the unsaved-changes question.
    m_download->cancelJob();
    QApplication::closeAllWindows();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Geometry is saved even when the close is refused, so a cancelled exit still records the
    // window's place.
    saveGeometryToSettings();
    // The document's close decides: false, as when the user cancels the save question, keeps the
    // window open.
    if (on_action_file_close_triggered())
        event->accept();
    else
        event->ignore();
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // LanguageChange arrives when new translators are installed. Every helper that builds text
        // in code then retranslates, and updateUiState refreshes the status texts.
        ui->retranslateUi(this);
        MainWindowActions::retranslate(this);
        m_editor->retranslate();
        m_editor->updateRangeTips();
        retranslateSiteLink();
        m_document->retranslate();
        updateUiState();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Every drag is accepted; only the drop decides whether it holds a project file.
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
    // Only the first URL counts; a non-local URL gives an empty path, and nothing is opened.
    return !path.isEmpty() && openProject(path, false);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // Tracks Ctrl for the forced download: a press sets the flag, a release clears it, and
        // other keys leave it alone.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control)
            m_ctrlHeld = event->type() == QEvent::KeyPress;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::restoreGeometryFromSettings()
{
    const QPoint pos = storedWindowPos(kGeometryName);
    const QSize size = storedWindowSize(kGeometryName);
    applyWindowGeometry(this, pos, size);
    // A short screen is taken whole at the first start (fitted with the frame).
    if (m_shortScreen && !size.isValid())
        resize(screen()->availableGeometry().size());
    // Centred at the first start and when the stored place is on no screen;
    // always within the screen, whatever size it was stored at.
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Only the stored top-left point is tested. A place stored on a monitor that is now unplugged
    // lies on no screen, so the window is centred.
    const bool onAScreen = std::any_of(screens.begin(), screens.end(), [&pos](QScreen* screen) {
        return screen->geometry().contains(pos);
    });
    WindowPlacement::fit(this, pos.isNull() || !onAScreen);
    // Default widths of 50, 80 and 80 for the page table's three columns when none are stored.
    restoreColumnWidths(ui->tableWidget, kGeometryName, {50, 80, 80});
    QSettings ini(SettingsFiles::path(SettingsFiles::kPositionFile), QSettings::IniFormat);
    const QSize dock = ini.value(QStringLiteral("/MainWindow/baseDockSize")).toSize();
    const int first = width() >= kWidePageListWindow ? kPageListWidth : kNarrowPageListWidth;
    // A stored dock width wins. Otherwise the width is 240 for windows 1000 or more wide and 170
    // below that, so the first 849 wide window gives 170.
    resizeDocks({ui->dockWidget}, {dock.width() > 0 ? dock.width() : first}, Qt::Horizontal);
}

void MainWindow::saveGeometryToSettings()
{
    saveWindowGeometry(this, kGeometryName);
    saveColumnWidths(ui->tableWidget, kGeometryName, 3);
    QSettings ini(SettingsFiles::path(SettingsFiles::kPositionFile), QSettings::IniFormat);
    // The dock's whole size is stored, but restoreGeometryFromSettings reads back only its width.
    ini.setValue(QStringLiteral("/MainWindow/baseDockSize"), ui->dockWidget->size());
    ini.sync();
    // sync() forces the write now, so status() reflects this save before checkWritten is told the
    // result.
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

void MainWindow::on_action_file_export_pages_triggered()
{
    m_pageSheets->exportPages();
}

void MainWindow::on_action_file_import_pages_triggered()
{
    m_pageSheets->importPages();
}

void MainWindow::on_action_compile_zip_triggered()
{
    // The batch tool and the single-row and double-row simulators all run through the one image
    // tool process whose finished signal the constructor connects.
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

void MainWindow::on_action_compile_online_triggered()
{
    m_tools->startOnlineSimulation();
}

void MainWindow::on_action_err_plce0_triggered()
{
    m_tools->showPlcErrorHelp();
}

// The E0 and EE entries both open the same help, which covers both codes.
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
    // The image tool process's finished signal lands here and is passed on to the tool commands.
    m_tools->imageToolFinished();
}
