#pragma once

#include <QObject>

class CPlcManager;
class PageEditor;
class ProjectDocument;
class QWidget;

// File > Export pages... and Import pages... of the main window: the open
// project's pages written as a spreadsheet's CSV file, or replaced by the
// rows of one in a single undo step. Every dialog and box goes through
// UserPrompt.
class PageSheetCommands : public QObject
{
    Q_OBJECT

public:
    // The register types of the project's PLC come from `catalogue`.
    PageSheetCommands(QWidget* window, const CPlcManager& catalogue, ProjectDocument& document,
                      PageEditor& editor);

    void exportPages();
    void importPages();

private:
    // The folder and name a file dialog proposes for the open project's sheet.
    QString proposedPath() const;

    QWidget* m_window;
    const CPlcManager& m_catalogue;
    ProjectDocument& m_document;
    PageEditor& m_editor;
};
