/*
 * Builds, in code, a dialog that asks for the PLC target and for a one- or two-row display, and
 * checks the target before it closes. The constructor lays out the intro text, an editable target
 * combo, two radio buttons, a hidden problem label and OK/Cancel. accept() checks the trimmed
 * target with a scratch PlcTarget; on failure it shows the reason in the problem label and keeps
 * the dialog open. After exec, target() and rows() read the widgets back; setTarget and setRows
 * preset them before it.
 */
#include "app/DlgOnlineSimulation.h"

#include "online/PlcTarget.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

DlgOnlineSimulation::DlgOnlineSimulation(QWidget* parent, const QStringList& ports,
                                         const QString& last, const QString& plcName)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgOnlineSimulation"));
    setWindowTitle(tr("在线仿真"));
    auto* form = new QFormLayout(this);
    auto* intro = new QLabel(tr("仿真器从运行中的 PLC（%1）读取寄存器。默认只读：写入 PLC "
                                "需在仿真窗口中打开“Write to PLC”。")
                                 .arg(plcName),
                             this);
    intro->setWordWrap(true);
    form->addRow(intro);
    m_target = new QComboBox(this);
    m_target->setObjectName(QStringLiteral("plcTarget"));
    m_target->setEditable(true);
    // The last target goes to the front exactly once: ports COM1, COM3 with last COM3 become COM3,
    // COM1, and a last target not in the list, such as a tcp address, is simply prepended. The
    // combo then shows the first item.
    QStringList choices = ports;
    if (!last.isEmpty()) {
        choices.removeAll(last);
        choices.prepend(last);
    }
    m_target->addItems(choices);
    m_target->lineEdit()->setPlaceholderText(
        QStringLiteral("COM3, /dev/ttyUSB0, tcp://192.168.1.5"));
    m_target->setAccessibleName(tr("PLC 的串口或地址"));
    auto* targetLabel = new QLabel(tr("PLC 的串口或地址(&P):"), this);
    targetLabel->setBuddy(m_target);
    form->addRow(targetLabel, m_target);
    auto* rows = new QHBoxLayout;
    auto* oneRow = new QRadioButton(tr("单排(&1)"), this);
    oneRow->setObjectName(QStringLiteral("oneRow"));
    oneRow->setChecked(true);
    m_twoRows = new QRadioButton(tr("双排(&2)"), this);
    m_twoRows->setObjectName(QStringLiteral("twoRows"));
    rows->addWidget(oneRow);
    rows->addWidget(m_twoRows);
    form->addRow(tr("显示:"), rows);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("targetProblem"));
    m_problem->setWordWrap(true);
    m_problem->hide();
    form->addRow(m_problem);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgOnlineSimulation::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgOnlineSimulation::reject);
    form->addRow(buttons);
}

QString DlgOnlineSimulation::target() const
{
    return m_target->currentText().trimmed();
}

void DlgOnlineSimulation::setTarget(const QString& target)
{
    m_target->setCurrentText(target);
}

int DlgOnlineSimulation::rows() const
{
    return m_twoRows->isChecked() ? 2 : 1;
}

void DlgOnlineSimulation::setRows(int rows)
{
    m_twoRows->setChecked(rows == 2);
    // The one-row button has no member and is found by its object name; any value other than 2
    // selects one row.
    findChild<QRadioButton*>(QStringLiteral("oneRow"))->setChecked(rows != 2);
}

void DlgOnlineSimulation::accept()
{
    PlcTarget check;
    QString why;
    if (!check.setTarget(target(), &why)) {
        // The reason is the link's own text: it names the forms a target takes.
        m_problem->setText(why);
        m_problem->show();
        m_target->setFocus();
        return;
    }
    QDialog::accept();
}
