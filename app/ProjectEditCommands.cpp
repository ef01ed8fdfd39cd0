/*
 * Runs the commands that change the open project's pages or settings, each one ending in a
 * recorded undo step. Each page command turns the editor's filling mode on, changes the project,
 * then goes through afterPageCommand. That method makes the new page current, rebuilds the table,
 * turns filling off, records the step under the action's plain text and selects the cell again.
 * The model and parameter dialogs change the project themselves and record a step only when they
 * are accepted.
 */
#include "app/ProjectEditCommands.h"

#include "app/PageEditor.h"
#include "app/ProjectDocument.h"
#include "editor/DlgSetDynamicText.h"
#include "plc/DlgSetPlc.h"
#include "plc/DlgTextmonitor.h"
#include "project/CLedProject.h"
#include "project/DataFiles.h"
#include "ui/UserPrompt.h"

#include <QCoreApplication>

ProjectEditCommands::ProjectEditCommands(QWidget* window, const DataFiles& data,
                                         ProjectDocument& document, PageEditor& editor,
                                         const MainWindowActions::Actions& actions)
    : QObject(window), m_window(window), m_data(data), m_document(document), m_editor(editor),
      m_actions(actions)
{}

bool ProjectEditCommands::pageLimitReached()
{
    // Adding is refused once the count reaches kMaxPages; the message is looked up in the
    // CompileCheck context so that it matches the compile check's wording.
    if (m_document.project()->pageCount() < CLedProject::kMaxPages)
        return false;
    // The compile check's message, in the interface language.
    UserPrompt::warning(m_window, tr("提示"),
                        QCoreApplication::translate("CompileCheck", "页面数量不能超过 %1 个！")
                            .arg(CLedProject::kMaxPages));
    return true;
}

void ProjectEditCommands::afterPageCommand(int newPage, const QAction* action)
{
    // The order matters: the current page is set before the rebuild, and filling ends before the
    // step is recorded and the cell selected.
    m_editor.setCurrent(newPage, m_editor.currentColumn());
    m_document.showPages(newPage);
    m_editor.setFilling(false);
    m_document.recordChange(MainWindowActions::plainText(action));
    m_editor.selectCell(m_editor.currentPage(), m_editor.currentColumn());
}

void ProjectEditCommands::addPage()
{
    if (!m_document.isOpen() || pageLimitReached())
        return;
    CLedProject& project = *m_document.project();
    m_editor.setFilling(true);
    const int page = project.addPage();
    // A new page gets its PLC's own word type through newPageType.
    project.setPageRegType(page, m_editor.newPageType());
    afterPageCommand(page, m_actions.pageAdd);
}

void ProjectEditCommands::copyPage()
{
    if (!m_document.isOpen() || pageLimitReached())
        return;
    const int copy = m_document.project()->copyPage(m_editor.currentPage());
    // A negative result means nothing was copied, so no step is recorded; filling has not been
    // turned on yet.
    if (copy < 0)
        return;
    m_editor.setFilling(true);
    afterPageCommand(copy, m_actions.pageCopy);
}

void ProjectEditCommands::deletePage()
{
    if (!m_document.isOpen() || m_editor.currentPage() == -1)
        return;
    CLedProject& project = *m_document.project();
    // A project always keeps at least one page; removePage returns the page shown next.
    if (project.pageCount() <= 1) {
        UserPrompt::warning(m_window, tr("提示"), tr("最后一个画面不允许删除！"));
        return;
    }
    m_editor.setFilling(true);
    afterPageCommand(project.removePage(m_editor.currentPage()), m_actions.pageDelete);
}

void ProjectEditCommands::movePageUp()
{
    const int row = m_editor.currentPage();
    // Page 0 and the no-page case (-1) cannot move up.
    if (!m_document.isOpen() || row < 1)
        return;
    m_editor.setFilling(true);
    m_document.project()->movePageUp(row);
    afterPageCommand(row - 1, m_actions.pageUp);
}

void ProjectEditCommands::movePageDown()
{
    const int row = m_editor.currentPage();
    // The last page and the no-page case cannot move down.
    if (!m_document.isOpen() || row < 0 || row >= m_document.project()->pageCount() - 1)
        return;
    m_editor.setFilling(true);
    m_document.project()->movePageDown(row);
    afterPageCommand(row + 1, m_actions.pageDown);
}

void ProjectEditCommands::movePageToTop()
{
    const int row = m_editor.currentPage();
    if (!m_document.isOpen() || row < 1)
        return;
    m_editor.setFilling(true);
    m_document.project()->movePageToTop(row);
    afterPageCommand(0, m_actions.pageToTop);
}

void ProjectEditCommands::movePageToBottom()
{
    const int row = m_editor.currentPage();
    if (!m_document.isOpen() || row < 0 || row >= m_document.project()->pageCount() - 1)
        return;
    m_editor.setFilling(true);
    m_document.project()->movePageToBottom(row);
    afterPageCommand(m_document.project()->pageCount() - 1, m_actions.pageToBottom);
}

void ProjectEditCommands::chooseModel()
{
    if (!m_document.isOpen())
        return;
    CLedProject& project = *m_document.project();
    // The dialog writes the link settings straight into the project.
    DlgSetPlc dialog(m_window, m_data, false, &project.link, project.modelName,
                     int(project.plcVendorIndex), int(project.plcModelIndex));
    if (UserPrompt::exec(dialog) != QDialog::Accepted)
        return;
    project.modelName = dialog.hardType();
    project.modelIndex = quint32(dialog.hardTypeIndex());
    project.plcVendorIndex = quint32(dialog.plcType());
    project.plcModelIndex = quint32(dialog.plcModel());
    // The type list is the new PLC's from now on; a page keeps its type.
    m_editor.setFilling(true);
    m_editor.fillRegTypes();
    m_editor.showPage(m_editor.currentPage());
    m_editor.setFilling(false);
    m_document.recordChange(tr("选择机型"));
}

void ProjectEditCommands::editParameters()
{
    if (!m_document.isOpen())
        return;
    DlgTextmonitor dialog(m_window, m_data.catalogue, m_document.project());
    if (UserPrompt::exec(dialog) != QDialog::Accepted)
        return;
    m_editor.updateRangeTips();
    // Both updates run before the step is recorded.
    m_editor.showConflicts(); // the special registers may have moved onto the page's
    m_document.recordChange(tr("参数设置"));
}

void ProjectEditCommands::editDynamicText()
{
    const QString step = tr("动态数字");
    // The callback records a step whenever the dialog reports a change, and acceptance records one
    // more under the same name.
    DlgSetDynamicText dialog(m_window, m_data.catalogue, m_document.project(),
                             [this, step] { m_document.recordChange(step); });
    if (UserPrompt::exec(dialog) == QDialog::Accepted)
        m_document.recordChange(step);
}
