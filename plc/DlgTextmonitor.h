#pragma once

#include <QDialog>
#include <memory>

class CLedProject;
class QLabel;
class CPlcManager;
class QCheckBox;
class QComboBox;
struct CLedRegister;
namespace Ui {
class DlgTextmonitor;
}

// The panel parameter dialog: password, screen saver, brightness, the
// registers of keys, key lamps, T-lamps, alarm and buzzer, the two free
// display fields and the boot text. It writes into the project only on OK.
class DlgTextmonitor : public QDialog
{
    Q_OBJECT

public:
    // The register type lists come from the project's PLC in `catalogue`.
    DlgTextmonitor(QWidget* parent, const CPlcManager& catalogue, CLedProject* project);
    ~DlgTextmonitor() override;

    // The characters the panel's digits can show, for the two text fields.
    static QString panelTextPattern();

public slots:
    // Asks before changes are thrown away.
    void reject() override;
    void toUpper(const QString& text);

private slots:
    void on_mCheckPress_clicked(bool checked);
    void on_mCheckLight_clicked(bool checked);
    void on_mCheckTLight_clicked(bool checked);
    void on_radioBkClose_clicked();
    void on_radioBkLight_clicked();
    void on_radioBkText_clicked();
    void on_mCheckAlarm_clicked(bool checked);
    void on_mCheckCustomLeft_clicked(bool checked);
    void on_mCheckCustomRight_clicked(bool checked);
    void on_mCheckBuzzer_clicked(bool checked);
    void on_mCheckUseSix_clicked(bool checked);
    void on_mCheckBootText_clicked(bool checked);
    void on_mBtnOK_clicked();
    void on_mBtnCancel_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Stores the normal (not maximised) geometry in LedPos.ini.
    void storeGeometry();
    void fillTypeLists();
    void load();
    void updateRangeLabels();
    void showSaverWidgets(int mode);
    void showRow(const char* suffix, bool visible);
    void showField(const char* side, bool visible);
    void setSixDigitMode(bool on);
    void storeRegister(CLedRegister& reg, QComboBox* type, int address) const;
    // 0-2 as the radio buttons stand; -1 when none is chosen.
    int screenSaverMode() const;
    // Writes every field into `p`: the project on OK, a copy for the check.
    void storeInto(CLedProject& p) const;
    void connectConflictCheck();
    void updateConflicts();

    std::unique_ptr<Ui::DlgTextmonitor> ui;
    const CPlcManager& m_catalogue;
    CLedProject* m_project;
    QLabel* m_conflicts = nullptr;
    QLabel* m_refused = nullptr;
    QString m_opened; // the fields as the dialog opened
};
