/*
 * Builds a report of the open project from a freshly compiled and decoded image, then previews and
 * prints it, or writes it to a file. makeReport is the shared first step of print and both
 * exports. It returns null when there is no project, when the compile step fails, or when the
 * image cannot be decoded; only the last case raises a box here. The two exports differ only in
 * title, filter, suffix and the function that turns the report into bytes.
 */
#include "app/ReportCommands.h"

#include "app/ExportFile.h"
#include "app/ReportPreviewDialog.h"
#include "plc/CPlcManager.h"
#include "project/CLedImageDecoder.h"
#include "project/CLedProject.h"
#include "report/ProjectReport.h"
#include "settings/ProcessValues.h"
#include "settings/SettingsFiles.h"
#include "ui/UserPrompt.h"

#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QTextDocument>

namespace {

// Letter where the locale measures in inches (the United States), else A4.
QPageSize localPaper()
{
    // Every other measurement system, metric or imperial UK, gets A4.
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                         ? QPageSize::Letter
                         : QPageSize::A4);
}

} // namespace

ReportCommands::ReportCommands(QWidget* window, const CPlcManager& catalogue, OpenProject project,
                               Compile compile)
    : QObject(window), m_window(window), m_catalogue(catalogue), m_project(std::move(project)),
      m_compile(std::move(compile))
{}

ReportCommands::~ReportCommands() = default;

std::unique_ptr<ProjectReport> ReportCommands::makeReport() const
{
    const CLedProject* project = m_project();
    QByteArray image;
    // A missing project or a failed compile ends here without a box of its own.
    if (!project || !m_compile(image))
        return nullptr;
    CLedDecodedImage decoded;
    if (CLedImageDecoder::decode(image, decoded) != CLedImageDecoder::Decoded) {
        UserPrompt::warning(m_window, tr("提示"), tr("无法读取编译后的画面数据。"));
        return nullptr;
    }
    // The simulators' single row, as the main window's preview shows it.
    return std::make_unique<ProjectReport>(
        *project, std::move(decoded), 1,
        ProjectReport::Names{
            project->filePath,
            m_catalogue.plcName(project->plcVendorIndex, project->plcModelIndex, languageIndex())});
}

void ReportCommands::print()
{
    const std::unique_ptr<ProjectReport> report = makeReport();
    if (!report)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(localPaper());
    printer.setDocName(QFileInfo(m_project()->filePath).fileName());
    ReportPreviewDialog dialog(&printer, m_window);
    // The report is captured by reference; the dialog runs and is destroyed inside this function,
    // so the report outlives every paint request. Each request lays the report out into a new
    // document.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report](QPrinter* target) {
        QTextDocument document;
        report->fill(document);
        document.print(target);
    });
    UserPrompt::exec(dialog);
}

void ReportCommands::exportReport()
{
    exportFile(tr("导出报告"), tr("PDF 文件 (*.pdf)"), QStringLiteral("pdf"),
               [](const ProjectReport& report) { return report.pdf(); });
}

void ReportCommands::exportRegisterMap()
{
    exportFile(tr("导出寄存器表"), tr("CSV 文件 (*.csv)"), QStringLiteral("csv"),
               [](const ProjectReport& report) { return RegisterMap::csv(report.registerMap()); });
}

void ReportCommands::exportFile(const QString& title, const QString& filter, const QString& suffix,
                                const std::function<QByteArray(const ProjectReport&)>& bytes)
{
    const std::unique_ptr<ProjectReport> report = makeReport();
    if (!report)
        return;
    const QFileInfo project(m_project()->filePath);
    // The proposed file keeps the project's base name and takes the new suffix, in the last
    // project folder, or in the project's own folder when none is stored. For example,
    // /work/panel.v2.prj with suffix pdf and no stored folder gives /work/panel.v2.pdf.
    const QString proposed =
        QStringLiteral("%1/%2.%3")
            .arg(lastProjectFolder().isEmpty() ? project.absolutePath() : lastProjectFolder(),
                 project.completeBaseName(), suffix);
    // The bytes are passed as a closure over report, which stays alive until this function
    // returns.
    ExportFile::run(m_window, {title, filter, suffix, proposed, m_project()->filePath},
                    [&] { return bytes(*report); });
}
