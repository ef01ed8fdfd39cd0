#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class CLedProject;
class CPlcManager;
class QLabel;
namespace Ui {
class DlgSetDynamicText;
}

// The dynamic text dialog: up to ten rows of a number and the text the panel
// shows for it, the scrolling options and the register that selects the row.
class DlgSetDynamicText : public QDialog
{
    Q_OBJECT

public:
    // markModified is called when a table cell changes (the main window's
    // setModified(true)); the project is written only on OK.
    // The register type list comes from the project's PLC in `catalogue`.
    DlgSetDynamicText(QWidget* parent, const CPlcManager& catalogue, CLedProject* project,
                      std::function<void()> markModified);
    ~DlgSetDynamicText() override;

    // The patterns of the value and content cells.
    static QString valuePattern();
    static QString contentPattern();

public slots:
    // Asks before changes are thrown away.
    void reject() override;
    void tableDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                          const QVector<int>& roles);

private slots:
    void on_m_TextCnt_valueChanged(int count);
    void on_m_CheckSet_clicked(bool checked);
    void on_mBtnOk_clicked();
    void on_mBtnClose_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Says under the settings why a typed key was refused.
    void showRefused(const QString& why);
    void rebuildRows();
    void restoreGeometryAndColumns();
    // Shows the message and puts the empty cell into editing.
    void refuseEmptyCell(int row, int column, const QString& message);

    std::unique_ptr<Ui::DlgSetDynamicText> ui;
    CLedProject* m_project;
    QLabel* m_refused = nullptr;
    std::function<void()> m_markModified;
    bool m_bReady = false;
    int m_nCurRow = -1;
    int m_nCurColumn = -1;
    QString m_opened; // the fields as the dialog opened
};
