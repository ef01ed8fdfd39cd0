#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QRadioButton;

// Download > Online simulation: where the simulator finds the PLC (a serial
// port or tcp://HOST[:PORT]) and whether it shows one row or two. The
// target is checked before the dialog closes.
class DlgOnlineSimulation : public QDialog
{
    Q_OBJECT

public:
    // `ports` are the machine's serial ports ("COM3"), `last` the target
    // used the time before (first in the list).
    DlgOnlineSimulation(QWidget* parent, const QStringList& ports, const QString& last,
                        const QString& plcName);

    QString target() const;
    void setTarget(const QString& target);
    int rows() const;
    void setRows(int rows);

    void accept() override;

private:
    QComboBox* m_target = nullptr;
    QRadioButton* m_twoRows = nullptr;
    QLabel* m_problem = nullptr;
};
