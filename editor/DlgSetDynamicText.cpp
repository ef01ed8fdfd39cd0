/*
 * Edits the project's dynamic text rows, scroll settings and first extra register through a table
 * and a form. The constructor copies the project into the widgets, rebuildRows refills the table
 * from the project, and only on_mBtnOk_clicked writes back, after checking that no cell is empty.
 * m_bReady guards the slots: while it is false, changes the dialog makes itself neither rebuild
 * rows nor call markModified. The snapshot taken as the dialog opens lets reject ask before typed
 * changes are lost.
 */
#include "editor/DlgSetDynamicText.h"

#include "editor/CustomItemDelegrate.h"
#include "plc/CPlcManager.h"
#include "project/CLedProject.h"
#include "project/PanelOptionFields.h"
#include "settings/WindowGeometry.h"
#include "ui/DialogSnapshot.h"
#include "ui/FocusFrame.h"
#include "ui/NoteLabel.h"
#include "ui/ReadableColour.h"
#include "ui/UserPrompt.h"
#include "ui/WindowPlacement.h"
#include "ui_DlgSetDynamicText.h"

#include <QCloseEvent>

namespace {
// The key under which window placement and column widths are saved and restored.
const QString kGeometryName = QStringLiteral("DlgSetDynamicText");
} // namespace

QString DlgSetDynamicText::valuePattern()
{
    // 0 to 65535 without leading zeros.
    return QStringLiteral("^(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|"
                          "655[0-2][0-9]|6553[0-5])$");
}

// One or more spaces, digits, hex letters, H, L, P, U and hyphens in either case; tableDataChanged
// then turns letters to upper case.
QString DlgSetDynamicText::contentPattern()
{
    return QStringLiteral("^[ 0-9a-fA-FhHlLpPuU-]+$");
}

DlgSetDynamicText::DlgSetDynamicText(QWidget* parent, const CPlcManager& catalogue,
                                     CLedProject* project, std::function<void()> markModified)
    : QDialog(parent), ui(new Ui::DlgSetDynamicText), m_project(project),
      m_markModified(std::move(markModified))
{
    ui->setupUi(this);
    FocusFrame::follow(ui->tableWidget);
    // Without a project, the table and settings stay as the form made them, and OK does nothing.
    if (m_project) {
        if (const CPlcModel* model =
                catalogue.findModel(m_project->plcVendorIndex, m_project->plcModelIndex)) {
            ui->m_RegType->clear();
            for (const CPlcAddrType* type : model->wordTypes())
                ui->m_RegType->addItem(type->name());
        }
        QTableWidget* table = ui->tableWidget;
        table->setColumnCount(3);
        table->setHorizontalHeaderLabels({tr("序号"), tr("数值"), tr("内容")});
        table->setAccessibleName(tr("动态文本行"));
        table->verticalHeader()->hide();
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectItems);
        // Five characters are enough for 65535; content cells take up to 24.
        auto* values = new CustomItemDelegrate(valuePattern(), 5, table);
        auto* contents = new CustomItemDelegrate(contentPattern(), 24, table);
        table->setItemDelegateForColumn(1, values);
        table->setItemDelegateForColumn(2, contents);
        // A refused key is said, not dropped in silence.
        m_refused = NoteLabel::create(this, QStringLiteral("refusedNote"));
        ui->sideLayout->addWidget(m_refused);
        connect(values, &CustomItemDelegrate::inputRefused, this,
                [this] { showRefused(tr("[数值]只允许输入数字0-9,范围为0-65535")); });
        connect(contents, &CustomItemDelegrate::inputRefused, this, [this] {
            showRefused(tr("面板无法显示该字符：只能显示 0-9、A B C D E F H L P U、- 和空格"));
        });
        CLedPanelOptions& options = m_project->options();
        // The ranges of the options' rules.
        const PanelOptionFields::Field& rows = PanelOptionFields::of(CLedPanelOptions::DynTextRows);
        const PanelOptionFields::Field& speed =
            PanelOptionFields::of(CLedPanelOptions::DynTextSpeed);
        // The ranges are set before the values, so a stored count or speed outside them is
        // clamped. While m_bReady is still false, the valueChanged this causes does not rebuild,
        // and the rows are built once just below.
        ui->m_TextCnt->setRange(int(rows.min), int(rows.max));
        ui->m_Speed->setRange(int(PanelOptionFields::firstChoice(speed)), int(speed.max));
        ui->m_TextCnt->setValue(int(qMin<quint32>(options.dynTextRows(), rows.max)));
        // Rows are built before dataChanged is connected, so filling the table does not call
        // markModified.
        rebuildRows();
        ui->m_CheckSet->setChecked(options.dynTextSlide() != 0);
        ui->m_Speed->setValue(int(options.dynTextSpeed()));
        const CLedRegister& reg = m_project->extraRegisters[0];
        const int typeIndex =
            ui->m_RegType->findText(reg.type, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ui->m_RegStation->setValue(int(reg.station));
        // A stored type that is not in the list falls back to the first entry.
        ui->m_RegType->setCurrentIndex(typeIndex >= 0 ? typeIndex : 0);
        ui->m_RegAddress->setValue(int(reg.address));
        ui->m_RegCnt->setValue(int(reg.count));
        m_bReady = true;
        connect(table->model(), &QAbstractItemModel::dataChanged, this,
                &DlgSetDynamicText::tableDataChanged);
    }
    restoreGeometryAndColumns();
    // Taken after every field is filled, so the loaded values are the baseline and do not count as
    // changes.
    m_opened = DialogSnapshot::of(*this);
}

DlgSetDynamicText::~DlgSetDynamicText() = default;

void DlgSetDynamicText::reject()
{
    // Escape, Close and the title bar's box: typed rows are not thrown away
    // unasked.
    if (DialogSnapshot::mayDiscard(*this, m_opened))
        QDialog::reject();
}

void DlgSetDynamicText::restoreGeometryAndColumns()
{
    restoreColumnWidths(ui->tableWidget, kGeometryName, {50, 70, 250});
    WindowPlacement::restoreDialog(this, kGeometryName);
}

void DlgSetDynamicText::showRefused(const QString& why)
{
    NoteLabel::say(m_refused, why);
}

void DlgSetDynamicText::rebuildRows()
{
    QTableWidget* table = ui->tableWidget;
    const int rows = ui->m_TextCnt->value();
    // setRowCount drops rows beyond the count; every kept row gets new items, so row n always
    // shows the project's row n.
    table->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        auto* index = new QTableWidgetItem(QString::number(row));
        index->setTextAlignment(Qt::AlignCenter);
        ReadableColour::setIndexColours(*index, *table);
        // The index column only numbers the rows and cannot be edited.
        index->setFlags(index->flags() & ~Qt::ItemIsEditable);
        auto* value = new QTableWidgetItem(QString::number(m_project->rowValue(row)));
        value->setTextAlignment(Qt::AlignCenter);
        value->setToolTip(tr("[数值]只允许输入数字0-9,范围为0-65535"));
        auto* content = new QTableWidgetItem(m_project->rowText(row));
        content->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        content->setToolTip(
            tr("[内容]最大长度24个字符,仅允许数字0-9或字母(A,B,C,D,E,F,H,L,P,U,-)"));
        table->setItem(row, 0, index);
        table->setItem(row, 1, value);
        table->setItem(row, 2, content);
    }
}

void DlgSetDynamicText::on_m_TextCnt_valueChanged(int)
{
    if (!m_bReady)
        return;
    // Rows come from the project again: edits not confirmed with OK are dropped.
    m_bReady = false;
    rebuildRows();
    m_bReady = true;
}

void DlgSetDynamicText::on_m_CheckSet_clicked(bool)
{
    // Read at OK.
}

void DlgSetDynamicText::tableDataChanged(const QModelIndex& topLeft, const QModelIndex&,
                                         const QVector<int>&)
{
    // Ignored while the dialog fills cells itself, and when there is no project.
    if (!m_bReady || !m_project || !parent())
        return;
    m_nCurRow = topLeft.row();
    m_nCurColumn = topLeft.column();
    if (m_nCurRow == -1)
        return;
    if (m_nCurColumn == 1 || m_nCurColumn == 2) {
        QTableWidgetItem* item = ui->tableWidget->item(m_nCurRow, m_nCurColumn);
        // Letters are kept in upper case: "ab" typed in a content cell becomes "AB"; digits are
        // unchanged.
        const QString upper = item->text().toUpper();
        if (upper != item->text()) {
            // setText sends dataChanged again; clearing m_bReady keeps this slot from handling its
            // own change.
            m_bReady = false;
            item->setText(upper);
            m_bReady = true;
        }
    }
    m_markModified();
}

void DlgSetDynamicText::refuseEmptyCell(int row, int column, const QString& message)
{
    UserPrompt::information(this, tr("提示"), message);
    QTableWidgetItem* item = ui->tableWidget->item(row, column);
    // Selecting the cell first makes editItem open the editor on the cell the user must fill.
    ui->tableWidget->setCurrentItem(item);
    ui->tableWidget->editItem(item);
}

void DlgSetDynamicText::on_mBtnOk_clicked()
{
    if (!m_project)
        return;
    QString values;
    QString contents;
    // The first empty cell, scanning row by row with the value before the content, stops OK with
    // nothing written to the project.
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        const QString value = ui->tableWidget->item(row, 1)->text();
        if (value.isEmpty()) {
            refuseEmptyCell(row, 1, tr("数值项不允许为空！"));
            return;
        }
        // Each cell ends with a bar: the values 1 and 20 become "1|20|".
        values += value + QLatin1Char('|');
        const QString content = ui->tableWidget->item(row, 2)->text();
        if (content.isEmpty()) {
            refuseEmptyCell(row, 2, tr("内容项不允许为空！"));
            return;
        }
        contents += content + QLatin1Char('|');
    }
    CLedPanelOptions& options = m_project->options();
    options.setDynTextRows(quint32(ui->m_TextCnt->value()));
    options.setDynTextValues(values);
    options.setDynTextContents(contents);
    options.setDynTextSlide(ui->m_CheckSet->isChecked());
    options.setDynTextSpeed(quint32(ui->m_Speed->value()));
    CLedRegister& reg = m_project->extraRegisters[0];
    reg.type = ui->m_RegType->currentText();
    // Only the low eight bits are kept: a station of 300 is stored as 44.
    reg.station = quint32(ui->m_RegStation->value()) & 0xFF;
    reg.address = quint32(ui->m_RegAddress->value());
    reg.count = quint32(ui->m_RegCnt->value());
    accept();
}

void DlgSetDynamicText::on_mBtnClose_clicked()
{
    reject();
}

void DlgSetDynamicText::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(this, kGeometryName);
    // Three column widths are written, matching the three defaults read back in
    // restoreGeometryAndColumns.
    saveColumnWidths(ui->tableWidget, kGeometryName, 3);
    QDialog::closeEvent(event);
}
