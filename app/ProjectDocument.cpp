/*
 * Holds the main window's single open project and runs its file commands. New and Open first ask
 * through mayLeave, then build or load the new project, and only after that discard the old one,
 * so a cancelled dialog or a failed load keeps it. Opening and saving take a lock beside the file
 * and a disk stamp of it, which later warn about another Segmo or another program using the same
 * file. The undo stack's signals drive the modified flag. A restored undo state is redisplayed
 * through the editor with filling on, so the redisplay records nothing.
 */
#include "app/ProjectDocument.h"

#include "app/PageEditor.h"
#include "app/RecentFilesMenu.h"
#include "editor/ProjectHistory.h"
#include "plc/DlgSetPlc.h"
#include "plc/PlcRegisterTypes.h"
#include "project/CLedProject.h"
#include "project/CLedProjectFile.h"
#include "project/CompileCheck.h"
#include "project/DataFiles.h"
#include "settings/SettingsFiles.h"
#include "ui/UserPrompt.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

namespace {

// The file dialogs' filter, in the interface's language.
QString projectFilter()
{
    return ProjectDocument::tr("Kavio 工程 (*.kavio);;所有文件 (*)");
}

// Where the file dialogs start: the folder used last, else the desktop when
// there is one, else the documents folder or home. Always a folder: a
// missing one would be taken as a file name.
QString projectFolder()
{
    const QString last = lastProjectFolder();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    // writableLocation may name a folder that does not exist, hence the isDir check on each of
    // desktop, documents and home before QDir::homePath is used.
    for (const auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation,
                                QStandardPaths::HomeLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

// Where Save As starts: the open project's own folder, so that a copy lands
// beside it; an unsaved project starts where Open does.
QString saveFolderOf(const QString& projectPath)
{
    const QFileInfo file(projectPath);
    // A project path whose folder is gone falls back to projectFolder.
    return !projectPath.isEmpty() && file.absoluteDir().exists() ? file.absolutePath()
                                                                 : projectFolder();
}

// Keeps the busy cursor for the length of a command.
class BusyCursor
{
public:
    // Each object sets exactly one override cursor and restores exactly one; copying is deleted so
    // that a scope never restores twice.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

ProjectDocument::ProjectDocument(QWidget* window, const DataFiles& data, PageEditor& editor,
                                 const MainWindowActions::Actions& actions, QMenu* fileMenu)
    : QObject(window), m_window(window), m_data(data), m_editor(editor), m_actions(actions),
      m_history(new ProjectHistory(data.models, this)),
      m_recent(new RecentFilesMenu(fileMenu, [this](const QString& path) { open(path, false); }))
{
    // Parented to the document, so the menu object is deleted along with it.
    m_recent->setParent(this);
    QUndoStack& stack = m_history->stack();
    // Both the index and the clean state resync, so undoing back to the saved index clears the
    // modified flag.
    connect(&stack, &QUndoStack::indexChanged, this, [this] { syncModified(); });
    connect(&stack, &QUndoStack::cleanChanged, this, [this] { syncModified(); });
    connect(m_history, &ProjectHistory::restored, this, &ProjectDocument::showRestored);
    connect(m_actions.undo, &QAction::triggered, &stack, &QUndoStack::undo);
    connect(m_actions.redo, &QAction::triggered, &stack, &QUndoStack::redo);
}

ProjectDocument::~ProjectDocument()
{
    // The stack clears itself when it goes, after the project is gone.
    disconnect(&m_history->stack(), nullptr, this, nullptr);
}

bool ProjectDocument::isOpen() const
{
    return m_project && m_project->isOpen;
}

void ProjectDocument::setModified(bool modified)
{
    // Without an open project no flag is stored, but stateChanged is still emitted.
    if (isOpen())
        m_project->isModified = modified;
    emit stateChanged();
}

void ProjectDocument::syncModified()
{
    setModified(m_history->isModified());
}

void ProjectDocument::recordChange(const QString& step, bool mergeable)
{
    if (!isOpen())
        return;
    // A step pushed or merged moves the stack, whose signals bring the
    // modified flag along.
    m_history->record(step, m_editor.currentPage(), mergeable);
}

void ProjectDocument::showPages(int page)
{
    emit portNameUsed(m_project->portName);
    m_editor.rebuildPageTable(page);
}

// Runs when undo or redo restores a state: the column is clamped to at least 0, and the cell is
// selected only after filling ends.
void ProjectDocument::showRestored(int page)
{
    m_editor.setFilling(true);
    m_editor.setCurrent(page, qMax(0, m_editor.currentColumn()));
    showPages(page);
    m_editor.updateRangeTips();
    m_editor.setFilling(false);
    m_editor.selectCell(page, m_editor.currentColumn());
}

void ProjectDocument::updateUndoActions()
{
    const QUndoStack& stack = m_history->stack();
    m_actions.undo->setEnabled(isOpen() && stack.canUndo());
    m_actions.redo->setEnabled(isOpen() && stack.canRedo());
    // When there is a step to undo or redo, its name is appended to the action's text.
    m_actions.undo->setText(stack.canUndo() ? tr("撤销 %1").arg(stack.undoText()) : tr("撤销"));
    m_actions.redo->setText(stack.canRedo() ? tr("重做 %1").arg(stack.redoText()) : tr("重做"));
}

void ProjectDocument::retranslate()
{
    updateUndoActions();
    m_recent->rebuild();
}

QMessageBox::StandardButton ProjectDocument::offerToSave()
{
    // Returns No without asking when there is nothing to save, which callers take as leave
    // allowed.
    if (!isOpen() || !m_project->isModified)
        return QMessageBox::No;
    const QMessageBox::StandardButton answer =
        UserPrompt::question(m_window, tr("提示"), tr("是否保存当前工程？"),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        save(false);
    return answer;
}

bool ProjectDocument::mayLeave()
{
    const QMessageBox::StandardButton answer = offerToSave();
    // Yes whose save failed or was not given a file keeps the changes.
    return answer == QMessageBox::No || (answer == QMessageBox::Yes && !m_project->isModified);
}

bool ProjectDocument::close()
{
    // With no project, closing always succeeds.
    if (!m_project)
        return true;
    if (!mayLeave())
        return false;
    discard();
    return true;
}

void ProjectDocument::discard()
{
    // The lock, the stamp and the history's hold on the project are all dropped before the project
    // object is destroyed.
    m_lock.release();
    m_diskStamp = DiskStamp();
    m_history->reset(nullptr, true);
    m_project.reset();
    m_editor.setProject(nullptr);
    m_editor.clearTable();
    emit stateChanged();
}

void ProjectDocument::createNew(const QString& portName)
{
    // The open project is offered for saving first, but closed only once
    // the new one is chosen: Cancel in the dialog keeps it.
    if (!mayLeave())
        return;
    CLedLinkSettings link;
    // DlgSetPlc fills `link`, which is copied into the project once it exists.
    DlgSetPlc dialog(m_window, m_data, true, &link, QStringLiteral("DX-PANEL-9A"), 0, 0);
    if (UserPrompt::exec(dialog) != QDialog::Accepted)
        return;
    const BusyCursor busy;
    // The old project is discarded only now that the dialog has been accepted.
    if (m_project)
        discard();
    m_project = std::make_unique<CLedProject>(dialog.hardType(), quint32(dialog.hardTypeIndex()),
                                              quint32(dialog.plcType()), quint32(dialog.plcModel()),
                                              portName);
    m_project->link = link;
    m_editor.setProject(m_project.get());
    m_editor.setFilling(true);
    // The registers, the new page's too, in the PLC's own types.
    m_project->addPage();
    // Without a matching PLC in the catalogue, the new registers keep the types that addPage gave
    // them.
    if (const CPlcModel* plc =
            m_data.catalogue.findModel(m_project->plcVendorIndex, m_project->plcModelIndex))
        PlcRegisterTypes::applyToNewProject(*m_project, *plc);
    m_editor.setCurrent(0, 0);
    showPages(0);
    m_editor.updateRangeTips();
    m_editor.setFilling(false);
    // The history starts from the finished project, so the first page and its register types are
    // not an undo step.
    m_history->reset(m_project.get(), false);
    syncModified();
}

void ProjectDocument::chooseAndOpen()
{
    const QString path =
        UserPrompt::openFileName(m_window, tr("打开工程"), projectFolder(), projectFilter());
    if (path.isEmpty())
        return;
    saveLastProjectFolder(QFileInfo(path).absolutePath());
    open(path, true);
}

bool ProjectDocument::open(const QString& chosenPath, bool fixExtension)
{
    // Filling goes on first, and each early return below turns it off again.
    m_editor.setFilling(true);
    // The open project is offered for saving first, but closed only once
    // the new one has loaded.
    if (!mayLeave()) {
        m_editor.setFilling(false);
        return false;
    }
    // Linux file systems tell case apart: the path keeps its case.
    const QString path = fixExtension ? CLedProjectFile::withExtension(chosenPath) : chosenPath;
    if (!mayOpenLocked(path)) {
        m_editor.setFilling(false);
        return false;
    }
    const BusyCursor busy;
    // The loaded file supplies the port.
    auto loaded = std::make_unique<CLedProject>();
    // load returns 0 on success; a failure leaves the open project untouched, drops the path from
    // the recent menu and shows openFailure's message.
    const int result = loaded->load(path, m_data.models);
    if (result != 0) {
        m_editor.setFilling(false);
        m_recent->remove(path);
        emit stateChanged();
        UserPrompt::warning(m_window, tr("提示"), openFailure(result, path));
        return false;
    }
    // The history is cleared before the old project is replaced, so it stops referring to it.
    m_history->reset(nullptr, true);
    m_project = std::move(loaded);
    m_project->filePath = path;
    holdFile(path);
    m_editor.setProject(m_project.get());
    m_editor.setCurrent(m_project->currentPage, 1);
    showPages(m_project->currentPage);
    m_editor.updateRangeTips();
    m_editor.setFilling(false);
    m_history->reset(m_project.get(), true);
    m_recent->add(path);
    emit stateChanged();
    return true;
}

QString ProjectDocument::openFailure(int result, const QString& path)
{
    // Result 1 is split by whether the file exists (missing versus possibly busy); any other
    // nonzero result is reported as a bad format.
    if (result != 1)
        return tr("[101] 打开工程失败：无效的文件格式！");
    if (!QFileInfo::exists(path))
        return tr("[100] 打开工程失败：文件不存在！");
    return tr("[100] 打开工程失败：请检查文件是否被占用！");
}

void ProjectDocument::save(bool askForPath)
{
    if (!isOpen())
        return;
    // Only a file already on disk is checked against the stamp; mayWrite can turn askForPath true,
    // and then the branch below asks for a new name.
    if (!askForPath && !m_project->filePath.isEmpty() && !mayWrite(askForPath))
        return;
    if (askForPath || m_project->filePath.isEmpty()) {
        const QString chosen = UserPrompt::saveFileName(
            m_window, tr("另存工程"), saveFolderOf(m_project->filePath), projectFilter());
        if (chosen.isEmpty())
            return;
        m_project->filePath = CLedProjectFile::withExtension(chosen);
        saveLastProjectFolder(QFileInfo(m_project->filePath).absolutePath());
    }
    // The lock, the stamp, the recent entry and the saved mark are taken only after the write
    // succeeds.
    if (!m_project->save(m_project->filePath)) {
        UserPrompt::warning(m_window, tr("提示"), tr("保存工程失败，请检查文件是否被占用！"));
        return;
    }
    holdFile(m_project->filePath);
    m_recent->add(m_project->filePath);
    // markSaved moves the history's clean point, and syncModified then clears the flag.
    m_history->markSaved();
    syncModified();
}

bool ProjectDocument::mayOpenLocked(const QString& path)
{
    // When nobody else holds the file it opens without a question; otherwise the default answer is
    // No.
    const std::optional<ProjectLock::Holder> other = ProjectLock::holder(path);
    if (!other)
        return true;
    // No by default: two windows on one file lose one's work.
    return UserPrompt::question(m_window, tr("提示"),
                                tr("工程 %1 已在另一个 Segmo 中打开（%2）。\n"
                                   "两个窗口保存同一个工程时，先保存的修改会丢失。仍然打开吗？")
                                    .arg(path, ProjectLock::describe(*other)),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

bool ProjectDocument::mayWrite(bool& askForPath)
{
    // An unchanged stamp writes without asking; otherwise Yes overwrites, No switches to Save As,
    // and Cancel (the default) writes nothing.
    if (DiskStamp::of(m_project->filePath) == m_diskStamp)
        return true;
    const QMessageBox::StandardButton answer = UserPrompt::question(
        m_window, tr("提示"),
        tr("工程文件 %1 在打开或上次保存之后被其他程序修改过。\n"
           "是：覆盖它；否：另存为其他文件；取消：不保存。")
            .arg(m_project->filePath),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    askForPath = answer == QMessageBox::No;
    return answer != QMessageBox::Cancel;
}

void ProjectDocument::holdFile(const QString& path)
{
    m_lock.take(path);
    m_diskStamp = DiskStamp::of(path);
}

bool ProjectDocument::compile(QByteArray& out) const
{
    if (!isOpen())
        return false;
    QString detail;
    const ImageCheck check = compileImage(*m_project, out, &detail);
    if (check == ImageCheck::Ok)
        return true;
    // One override cursor level is dropped before the box appears, so it is not shown under a wait
    // cursor.
    QGuiApplication::restoreOverrideCursor();
    UserPrompt::warning(m_window, tr("提示"), imageCheckMessage(check, detail));
    return false;
}
