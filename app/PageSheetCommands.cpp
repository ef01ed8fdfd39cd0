/*
 * Exports the open project's pages to a CSV file and imports them back, changing the project only
 * when every row of the file reads without a problem. Export passes PageSheet::write to
 * ExportFile::run together with a proposed path. Import needs the project's PLC model, reads the
 * file up to a size cap, checks the rows against that PLC and applies them with the editor in
 * filling mode, so the field handlers write nothing. The whole import then becomes a single undo
 * step, and the editor selects its cell again.
 */
#include "app/PageSheetCommands.h"

#include "app/ExportFile.h"
#include "app/PageEditor.h"
#include "app/ProjectDocument.h"
#include "plc/CPlcManager.h"
#include "project/CLedProject.h"
#include "project/InputFile.h"
#include "project/PageSheet.h"
#include "settings/SettingsFiles.h"
#include "ui/UserPrompt.h"

#include <QFileInfo>

namespace {

// A page sheet of a hundred pages is some tens of kilobytes.
constexpr qint64 kMaxSheetSize = 16 * 1024 * 1024;
// A box lists this many faulty cells and counts the rest.
constexpr int kListedProblems = 20;

} // namespace

PageSheetCommands::PageSheetCommands(QWidget* window, const CPlcManager& catalogue,
                                     ProjectDocument& document, PageEditor& editor)
    : QObject(window), m_window(window), m_catalogue(catalogue), m_document(document),
      m_editor(editor)
{}

// The folder is the stored last project folder when there is one, else the project file's own
// folder; the name is the project's base name plus "-pages.csv", so "/work/a.kavio" with no stored
// folder gives "/work/a-pages.csv".
QString PageSheetCommands::proposedPath() const
{
    const QFileInfo project(m_document.project()->filePath);
    const QString folder =
        lastProjectFolder().isEmpty() ? project.absolutePath() : lastProjectFolder();
    return QStringLiteral("%1/%2-pages.csv").arg(folder, project.completeBaseName());
}

void PageSheetCommands::exportPages()
{
    const CLedProject* project = m_document.openedProject();
    if (!project)
        return;
    ExportFile::run(m_window,
                    {tr("导出画面"), tr("CSV 文件 (*.csv)"), QStringLiteral("csv"), proposedPath(),
                     project->filePath},
                    [project] { return PageSheet::write(*project); });
}

void PageSheetCommands::importPages()
{
    CLedProject* project = m_document.openedProject();
    if (!project)
        return;
    // PageSheet::read checks each row against this PLC's register types, so without a known model
    // nothing is read.
    const CPlcModel* plc = m_catalogue.findModel(project->plcVendorIndex, project->plcModelIndex);
    if (!plc) {
        UserPrompt::warning(m_window, tr("提示"), tr("PLC 型号不在 PLC 列表中，请先选择机型！"));
        return;
    }
    const QString path =
        UserPrompt::openFileName(m_window, tr("导入画面"), proposedPath(), tr("CSV 文件 (*.csv)"));
    if (path.isEmpty())
        return;
    QByteArray bytes;
    QString reason;
    // Any result other than Read, a file over kMaxSheetSize included, stops the import and shows
    // the reason that InputFile gave.
    if (InputFile::read(path, kMaxSheetSize, bytes, &reason) != InputFile::Read) {
        UserPrompt::warning(m_window, tr("提示"), reason);
        return;
    }
    QVector<PageSheet::Row> rows;
    const QVector<PageSheet::Problem> problems = PageSheet::read(bytes, *plc, rows);
    if (!problems.isEmpty()) {
        QStringList lines;
        // At most kListedProblems lines are listed: 25 problems show 20 lines and one line that
        // counts the other 5.
        for (int i = 0; i < problems.size() && i < kListedProblems; ++i)
            lines << problems.at(i).text();
        if (problems.size() > kListedProblems)
            lines << tr("另有 %1 处错误").arg(problems.size() - kListedProblems);
        UserPrompt::warning(m_window, tr("提示"),
                            tr("%1 有错误，工程没有改变：\n%2")
                                .arg(QFileInfo(path).fileName(), lines.join(QLatin1Char('\n'))));
        return;
    }
    // Filling stays on through apply and the table rebuild, so refilled widgets neither write into
    // the project nor record steps of their own.
    m_editor.setFilling(true);
    PageSheet::apply(rows, *project);
    // The page is clamped to at least 0, so a current page of -1 still shows the first page.
    m_editor.setCurrent(qMax(project->currentPage, 0), m_editor.currentColumn());
    m_document.showPages(project->currentPage);
    m_editor.setFilling(false);
    // The step is recorded only after filling ends, and the cell is selected last so that its
    // handlers run with edits allowed again.
    m_document.recordChange(tr("导入画面"));
    m_editor.selectCell(m_editor.currentPage(), m_editor.currentColumn());
}
