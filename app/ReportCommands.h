#pragma once

#include <QObject>
#include <functional>
#include <memory>

class CPlcManager;
class CLedProject;
class ProjectReport;
class QWidget;

// File > Print..., Export report... and Export register map... of the main
// window: the open project's report (ProjectReport) previewed and printed,
// written as PDF, or its register map written as CSV. Every dialog and box
// goes through UserPrompt.
class ReportCommands : public QObject
{
    Q_OBJECT

public:
    // The open project, or null; and the window's compile step, which shows
    // why an image cannot be made.
    using OpenProject = std::function<const CLedProject*()>;
    using Compile = std::function<bool(QByteArray&)>;

    // The PLC's name comes from `catalogue`.
    ReportCommands(QWidget* window, const CPlcManager& catalogue, OpenProject project,
                   Compile compile);
    ~ReportCommands() override;

    void print();
    void exportReport();
    void exportRegisterMap();

private:
    // The report of the open project; null (a box said why) when there is none.
    std::unique_ptr<ProjectReport> makeReport() const;
    // Asks for a file with `suffix` and writes `bytes` of `report` there.
    void exportFile(const QString& title, const QString& filter, const QString& suffix,
                    const std::function<QByteArray(const ProjectReport&)>& bytes);

    QWidget* m_window;
    const CPlcManager& m_catalogue;
    OpenProject m_project;
    Compile m_compile;
};
