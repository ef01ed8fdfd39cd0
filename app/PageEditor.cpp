/*
 * Binds the main window's page table and property panel to the open CLedProject. rebuildPageTable
 * fills the table and shows one page, currentItemChanged shows the chosen page in the fields, and
 * each field's slot writes its value back into the project. modified then refreshes the conflict
 * note and emits changed with a name for the undo step. While the code sets widgets itself,
 * m_filling is raised with QScopedValueRollback, so editable() turns the slots into no-ops and
 * nothing it displays is written back or recorded. Taking a lamp or key that another page holds
 * asks first, and stepping through a closed list by key or wheel defers that question until focus
 * leaves the list.
 */
#include "app/PageEditor.h"

#include "editor/CustomItemDelegrate.h"
#include "editor/ParamText.h"
#include "plc/CPlcManager.h"
#include "plc/PlcRegisterTypes.h"
#include "project/CLedProject.h"
#include "project/PageRules.h"
#include "project/StatusBits.h"
#include "report/RegisterMap.h"
#include "settings/ProcessValues.h"
#include "ui/FocusFrame.h"
#include "ui/NoteLabel.h"
#include "ui/ReadableColour.h"
#include "ui/UserPrompt.h"
#include "ui_MainWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <algorithm>
#include <set>
#include <utility>

namespace {

// Only marked for extraction by QT_TRANSLATE_NOOP, so each use passes it through tr() to get the
// current translation; the same holds for the field names below.
const char* const kParamTip = QT_TRANSLATE_NOOP(
    "PageEditor", "[参数]最大长度2个字符,仅允许数字0-9或字母(A,B,C,D,E,F,H,L,P,U)");

// The fields of a page, as undo steps name them.
const char* const kParameter = QT_TRANSLATE_NOOP("PageEditor", "参数");
const char* const kDescription = QT_TRANSLATE_NOOP("PageEditor", "画面描述");
const char* const kTotalDigits = QT_TRANSLATE_NOOP("PageEditor", "总位数");
const char* const kDecimals = QT_TRANSLATE_NOOP("PageEditor", "小数位");
const char* const kSigned = QT_TRANSLATE_NOOP("PageEditor", "是否有符号");
const char* const kLeadingZeros = QT_TRANSLATE_NOOP("PageEditor", "是否先导0");
const char* const kStation = QT_TRANSLATE_NOOP("PageEditor", "站号");
const char* const kType = QT_TRANSLATE_NOOP("PageEditor", "类型");
const char* const kAddress = QT_TRANSLATE_NOOP("PageEditor", "地址");
const char* const kCount = QT_TRANSLATE_NOOP("PageEditor", "个数");
const char* const kSettable = QT_TRANSLATE_NOOP("PageEditor", "设定");
const char* const kEncrypted = QT_TRANSLATE_NOOP("PageEditor", "加密");
const char* const kLimits = QT_TRANSLATE_NOOP("PageEditor", "上下限");
const char* const kMinimum = QT_TRANSLATE_NOOP("PageEditor", "输入下限");
const char* const kMaximum = QT_TRANSLATE_NOOP("PageEditor", "输入上限");
const char* const kTLamp = QT_TRANSLATE_NOOP("PageEditor", "T 灯");
const char* const kFLamp = QT_TRANSLATE_NOOP("PageEditor", "F 灯");
const char* const kKey = QT_TRANSLATE_NOOP("PageEditor", "按键");
const char* const kTFlicker = QT_TRANSLATE_NOOP("PageEditor", "T 灯闪烁");
const char* const kFFlicker = QT_TRANSLATE_NOOP("PageEditor", "F 灯闪烁");

// The returned item has no owner until QTableWidget::setItem takes it.
QTableWidgetItem* centred(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

// The form, prompt parent and PLC catalogue are held by reference, so they must outlive the
// editor.
PageEditor::PageEditor(Ui::MainWindow& mainUi, QWidget* window, const CPlcManager& catalogue)
    : ui(mainUi), m_window(window), m_catalogue(catalogue)
{}

// Only records the position; nothing is shown or selected until showPage or selectCell runs.
void PageEditor::setCurrent(int page, int column)
{
    m_curPage = page;
    m_curColumn = column;
}

// The guard every field slot checks: false with no project, a closed project, or while the code
// itself fills widgets, so values it sets are not written back as edits.
bool PageEditor::editable() const
{
    return m_project && m_project->isOpen && !m_filling;
}

// Conflicts are refreshed before the signal goes out. The label reads like "页面 3: 参数", where the
// page number is the table row, counted from 0 as column 0 shows it.
void PageEditor::modified(const char* field)
{
    showConflicts();
    emit changed(tr("页面 %1: %2").arg(m_curPage).arg(tr(field)));
}

// Returns whether `change` ran, so callers can redraw the preview only after a real edit.
bool PageEditor::editPage(const char* field, const std::function<void()>& change)
{
    if (!editable())
        return false;
    change();
    modified(field);
    return true;
}

void PageEditor::retranslate()
{
    // Setting all three labels again is what makes the header follow a language change.
    ui.tableWidget->setHorizontalHeaderLabels({tr("序号"), tr("参数"), tr("备注")});
    // What a screen reader announces: the list by its name, the preview by
    // what the panel shows (its description), the picture behind it by name.
    ui.tableWidget->setAccessibleName(tr("画面列表"));
    ui.lcdNum->setAccessibleName(tr("面板预览"));
    ui.mBkImg->setAccessibleName(tr("面板图片"));
    // Redraws the preview, since ParamText::preview output may depend on the translation.
    updatePreview();
}

void PageEditor::setUp()
{
    QTableWidget* table = ui.tableWidget;
    // Three columns: row number, parameter text and description (remarks).
    table->setColumnCount(3);
    retranslate();
    table->setColumnWidth(0, 50);
    table->setColumnWidth(1, 80);
    table->setColumnWidth(2, 80);
    // The remarks reach the list's edge; in a narrow list they keep their
    // width and the list scrolls sideways to them.
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The cell delegate uses the same pattern and length as m_Param, so the table and the field
    // accept the same parameter texts.
    table->setItemDelegateForColumn(
        1, new CustomItemDelegrate(PageRules::labelPattern(), PageRules::kMaxLabelLength, table));
    // The table starts disabled; it is enabled outside this code once a project is open.
    table->setEnabled(false);
    FocusFrame::follow(table);
    setTabOrder();
    // These lists get the event filter that defers the take-over question while the user steps
    // through them.
    for (QComboBox* list : {ui.m_TLight, ui.m_KLight, ui.m_KeyTouch})
        list->installEventFilter(this);
    ui.m_Param->setValidator(
        new QRegularExpressionValidator(PageRules::labelPattern(), ui.m_Param));
    ui.m_Param->setMaxLength(PageRules::kMaxLabelLength);
    // The ranges are set before connectFields, so any valueChanged that clamping emits reaches no
    // slot.
    setFieldRanges();
    ui.lcdNum->setStyleSheet(QStringLiteral("background-color: black"));
    setLimitWidgetsVisible(false);
    m_conflicts = NoteLabel::create(ui.groupLight, QStringLiteral("pageConflicts"));
    // Using rowCount() as the row places the note in a new row below the grid's last one, and a
    // column span of -1 stretches it to the right edge.
    ui.gridLight->addWidget(m_conflicts, ui.gridLight->rowCount(), 0, 1, -1);
    connectFields();
}

// The fields take what the importers take.
void PageEditor::setFieldRanges()
{
    // Only the decimals range starts fixed here; showPage and totalDigitsChanged later lower its
    // maximum to one below the page's total digits.
    const std::pair<QSpinBox*, PageRules::Range> ranges[] = {
        {ui.m_SpinTotal, PageRules::kDigits},   {ui.m_SpinPoint, PageRules::decimals(6)},
        {ui.m_RegStation, PageRules::kStation}, {ui.m_RegAddress, PageRules::kAddress},
        {ui.m_RegCnt, PageRules::kWords},       {ui.m_RegMin, PageRules::kMinimum},
        {ui.m_RegMax, PageRules::kMaximum}};
    for (const auto& [box, range] : ranges)
        box->setRange(int(range.min), int(range.max));
    ui.m_Describe->setMaxLength(PageRules::kMaxDescription);
}

void PageEditor::connectFields()
{
    // Only the new current item is used; the previous one is dropped.
    connect(ui.tableWidget, &QTableWidget::currentItemChanged, this,
            [this](QTableWidgetItem* current) { currentItemChanged(current); });
    // Only the top-left cell of a change is handled, which matches the single-cell selection set
    // in setUp.
    connect(
        ui.tableWidget->model(), &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& topLeft) { tableDataChanged(topLeft.row(), topLeft.column()); });
    connect(ui.m_Describe, &QLineEdit::textChanged, this, &PageEditor::describeChanged);
    // textEdited fires only for typing and leads to upper-casing; textChanged also fires for
    // setText, which editable() then filters while the code is filling.
    connect(ui.m_Param, &QLineEdit::textEdited, this, &PageEditor::paramEdited);
    connect(ui.m_Param, &QLineEdit::textChanged, this, &PageEditor::paramChanged);
    const auto spinChanged = QOverload<int>::of(&QSpinBox::valueChanged);
    connect(ui.m_SpinTotal, spinChanged, this, &PageEditor::totalDigitsChanged);
    connect(ui.m_SpinPoint, spinChanged, this, &PageEditor::decimalsChanged);
    connect(ui.m_RegStation, spinChanged, this, &PageEditor::stationChanged);
    connect(ui.m_RegAddress, spinChanged, this, &PageEditor::addressChanged);
    connect(ui.m_RegCnt, spinChanged, this, &PageEditor::countChanged);
    connect(ui.m_RegMin, spinChanged, this, &PageEditor::minChanged);
    connect(ui.m_RegMax, spinChanged, this, &PageEditor::maxChanged);
    // clicked fires only for user clicks, not for setChecked, so showPage's setChecked calls never
    // reach these slots.
    connect(ui.m_CheckUnsigned, &QAbstractButton::clicked, this, &PageEditor::signedClicked);
    connect(ui.m_CheckZero, &QAbstractButton::clicked, this, &PageEditor::leadingZeroClicked);
    connect(ui.m_CheckSet, &QAbstractButton::clicked, this, &PageEditor::settableClicked);
    connect(ui.m_CheckEncrypt, &QAbstractButton::clicked, this, &PageEditor::encryptedClicked);
    connect(ui.m_CheckLimit, &QAbstractButton::clicked, this, &PageEditor::limitClicked);
    connect(ui.m_TFlicker, &QAbstractButton::clicked, this, &PageEditor::tFlickerClicked);
    connect(ui.m_KFlicker, &QAbstractButton::clicked, this, &PageEditor::fFlickerClicked);
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    // The slot gets the type's text, not its index, because the project stores the type by name.
    connect(ui.m_RegType, indexChanged, this,
            [this](int index) { regTypeChanged(ui.m_RegType->itemText(index)); });
    connect(ui.m_TLight, indexChanged, this, &PageEditor::tLampChanged);
    connect(ui.m_KLight, indexChanged, this, &PageEditor::fLampChanged);
    connect(ui.m_KeyTouch, indexChanged, this, &PageEditor::keyChanged);
}

// Tab leaves the table (the arrows move between its cells) and walks the
// property panel in reading order: group by group, left before right.
void PageEditor::setTabOrder()
{
    // Without this, Tab would move between cells and never leave the table.
    ui.tableWidget->setTabKeyNavigation(false);
    const QList<QWidget*> order{
        ui.tableWidget,     ui.m_Param,     ui.m_Describe,     ui.m_SpinTotal,  ui.m_SpinPoint,
        ui.m_CheckUnsigned, ui.m_CheckZero, ui.m_RegStation,   ui.m_RegType,    ui.m_RegAddress,
        ui.m_RegCnt,        ui.m_CheckSet,  ui.m_CheckEncrypt, ui.m_CheckLimit, ui.m_RegMin,
        ui.m_RegMax,        ui.m_TLight,    ui.m_TFlicker,     ui.m_KLight,     ui.m_KFlicker,
        ui.m_KeyTouch};
    // Chains each widget to the next, so the first Tab goes from the table to m_Param.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void PageEditor::setLimitWidgetsVisible(bool visible)
{
    ui.m_RegMin->setVisible(visible);
    ui.m_RegMax->setVisible(visible);
    ui.labelLimitUp->setVisible(visible);
    ui.labelLimitDown->setVisible(visible);
}

// Blocks the table's signals while its rows are removed, so the loss of the current item does not
// reach currentItemChanged.
void PageEditor::clearTable()
{
    const QSignalBlocker block(ui.tableWidget);
    ui.tableWidget->setRowCount(0);
}

void PageEditor::rebuildPageTable(int page)
{
    if (!m_project || !m_project->isOpen)
        return;
    // Held for the whole rebuild: setItem's dataChanged and the current-item changes then arrive
    // while editable() is false, and nothing is written back.
    const QScopedValueRollback<bool> filling(m_filling, true);
    QTableWidget* table = ui.tableWidget;
    // Setting the row count before the loop lets setItem fill rows that already exist.
    table->setRowCount(m_project->pageCount());
    for (int row = 0; row < m_project->pageCount(); ++row) {
        QTableWidgetItem* index = centred(QString::number(row));
        ReadableColour::setIndexColours(*index, *table);
        // The row number is for display only; columns 1 and 2 stay editable.
        index->setFlags(index->flags() & ~Qt::ItemIsEditable);
        table->setItem(row, 0, index);
        QTableWidgetItem* param = centred(m_project->pageParamText(row).toUpper());
        param->setToolTip(tr(kParamTip));
        table->setItem(row, 1, param);
        table->setItem(row, 2, centred(m_project->pageDescription(row)));
    }
    // Stored before showPage, which selects the cell at m_curPage.
    m_curPage = page;
    // The list is filled first, so that the page's own type stays selected.
    fillRegTypes();
    showPage(page);
    showPageLamps();
}

// Null without a project, or when the catalogue has no model for the project's vendor and model
// indices.
const CPlcModel* PageEditor::plcModel() const
{
    return m_project ? m_catalogue.findModel(m_project->plcVendorIndex, m_project->plcModelIndex)
                     : nullptr;
}

// Empty when no PLC model is found.
QString PageEditor::newPageType() const
{
    const CPlcModel* model = plcModel();
    return model ? PlcRegisterTypes::newPageType(*model) : QString();
}

// With no model the list keeps its previous items.
void PageEditor::fillRegTypes()
{
    const CPlcModel* model = plcModel();
    if (!model)
        return;
    // Blocked so that clearing and refilling do not send regTypeChanged an empty or first type as
    // an edit.
    const QSignalBlocker block(ui.m_RegType);
    ui.m_RegType->clear();
    for (const CPlcAddrType* type : model->wordTypes())
        ui.m_RegType->addItem(type->name());
}

// -1 means no page. Both callers here raise m_filling first, so the setValue and setText calls
// below are not taken as edits.
void PageEditor::showPage(int page)
{
    if (page == -1 || !m_project || !m_project->isOpen)
        return;
    const CLedProject& p = *m_project;
    // The match is exact and case sensitive, so a type differing only in case counts as not
    // listed.
    int typeIndex =
        ui.m_RegType->findText(p.pageRegType(page), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A type the PLC does not list (the PLC was changed since) is shown as
    // the page holds it, not as the list's first.
    if (typeIndex < 0 && !p.pageRegType(page).isEmpty()) {
        ui.m_RegType->addItem(p.pageRegType(page));
        typeIndex = ui.m_RegType->count() - 1;
    }
    ui.m_Describe->setText(p.pageDescription(page));
    // The range first: a value above the last page's maximum would be clamped.
    ui.m_SpinTotal->setValue(int(p.pageTotalDigits(page)));
    // Example: a previous page with 3 digits left the maximum at 2; for a page with 6 digits and 4
    // decimals the maximum becomes 5 before setValue(4), which would otherwise clamp to 2. A total
    // of 0 gives a maximum of 0, not -1.
    ui.m_SpinPoint->setMaximum(qMax(0, int(p.pageTotalDigits(page)) - 1));
    ui.m_SpinPoint->setValue(int(p.pageDecimals(page)));
    ui.m_CheckUnsigned->setChecked(p.pageSigned(page));
    ui.m_CheckZero->setChecked(p.pageLeadingZero(page));
    ui.m_Param->setText(p.pageParamText(page).toUpper());
    ui.m_RegStation->setValue(int(p.pageStation(page)));
    // A page with no type, and no match in the list, shows the first entry.
    ui.m_RegType->setCurrentIndex(typeIndex >= 0 ? typeIndex : 0);
    ui.m_RegAddress->setValue(int(p.pageAddress(page)));
    ui.m_RegCnt->setValue(int(p.pageCountOfRegisters(page)));
    ui.m_CheckSet->setChecked(p.pageSettable(page));
    ui.m_CheckEncrypt->setChecked(p.pageEncrypted(page));
    ui.m_CheckLimit->setChecked(p.pageLimited(page));
    ui.m_RegMin->setValue(p.pageMinValue(page));
    ui.m_RegMax->setValue(p.pageMaxValue(page));
    setLimitWidgetsVisible(p.pageLimited(page));
    m_project->setCurrentPage(page);
    // With no column yet chosen, the parameter number column is selected so that a cell is
    // highlighted.
    if (m_curColumn == -1)
        m_curColumn = 0;
    showPageLamps();
    showConflicts();
    selectCell(m_curPage, m_curColumn);
}

// Builds the note of register conflicts that touch the current page, from the register map of the
// whole project.
void PageEditor::showConflicts()
{
    QStringList lines;
    if (m_project && m_project->isOpen) {
        using Use = PanelSimulation::Use;
        // Maps each kind of use to the number the current page has for it: its page number and its
        // T lamp, F lamp and key. Kinds not in the map, such as HighWord, look up -1.
        const QMap<Use::Kind, int> ofPage{{Use::Page, m_curPage},
                                          {Use::TLamp, m_project->tLampOfPage(m_curPage)},
                                          {Use::FLamp, m_project->fLampOfPage(m_curPage)},
                                          {Use::Key, m_project->fKeyOfPage(m_curPage)}};
        const QVector<RegisterMap::Row> rows = RegisterMap::rowsOf(*m_project);
        std::set<RegisterRef> ofThisPage;
        // First pass: collects each register with a source that belongs to this page.
        for (const RegisterMap::Row& row : rows) {
            for (const Use& use : row.sources) {
                if (ofPage.value(use.kind, -1) == use.number)
                    ofThisPage.insert(row.reg);
            }
        }
        // The high word of the page's 32-bit register is the page's too.
        const auto concerns = [&](const Use& use) {
            RegisterRef low = use.reg;
            --low.address;
            return ofThisPage.count(use.reg) > 0 ||
                   (use.kind == Use::HighWord && ofThisPage.count(low) > 0);
        };
        // Second pass: a row is listed only when it has conflict text and at least one of its
        // sources concerns this page's registers.
        for (const RegisterMap::Row& row : rows) {
            if (!row.conflict.isEmpty() &&
                std::any_of(row.sources.begin(), row.sources.end(), concerns))
                lines << RegisterMap::conflictLine(row);
        }
    }
    NoteLabel::say(m_conflicts, lines.join(QLatin1Char('\n')));
    // The accessible name carries the same lines joined by spaces, on one line.
    m_conflicts->setAccessibleName(lines.join(QLatin1Char(' ')));
}

// m_project is not checked here; both callers reach this only with a project. The list index is
// the lamp number, and index 0 is the "no lamp" entry.
void PageEditor::showLamp(Kind kind)
{
    QComboBox* list = kind == Kind::TLamp ? ui.m_TLight : ui.m_KLight;
    QCheckBox* flicker = kind == Kind::TLamp ? ui.m_TFlicker : ui.m_KFlicker;
    const int n =
        kind == Kind::TLamp ? m_project->tLampOfPage(m_curPage) : m_project->fLampOfPage(m_curPage);
    // A page with no lamp has no flicker setting to show.
    if (n < 1) {
        list->setCurrentIndex(0);
        flicker->setChecked(false);
        flicker->hide();
        return;
    }
    list->setCurrentIndex(n);
    // Flicker is stored per lamp number, not per page.
    flicker->setChecked(
        (kind == Kind::TLamp ? m_project->tLampFlicker(n) : m_project->fLampFlicker(n)) != 0);
    flicker->show();
}

void PageEditor::showPageLamps()
{
    if (!m_project)
        return;
    const QScopedValueRollback<bool> filling(m_filling, true);
    showLamp(Kind::TLamp);
    showLamp(Kind::FLamp);
    // A negative key number (no key) shows as entry 0.
    ui.m_KeyTouch->setCurrentIndex(qMax(0, m_project->fKeyOfPage(m_curPage)));
}

void PageEditor::selectCell(int row, int column)
{
    QTableWidget* table = ui.tableWidget;
    // Clearing first leaves at most one selected cell, as the single-selection mode expects.
    table->clearSelection();
    if (QTableWidgetItem* item = table->item(row, column)) {
        item->setSelected(true);
        table->scrollToItem(item);
        // Blocked only around setCurrentItem, so currentItemChanged does not run showPage again
        // for the page being shown.
        const QSignalBlocker block(table);
        table->setCurrentItem(item);
    }
    // Runs even when no item exists at (row, column).
    updatePreview();
}

void PageEditor::updatePreview()
{
    if (!m_project || !m_project->isOpen)
        return;
    // Reads from the widgets, not the project, so the preview shows what the fields show.
    const QString shown = ParamText::preview(ui.m_Param->text(), ui.m_CheckUnsigned->isChecked(),
                                             ui.m_SpinTotal->value(), ui.m_SpinPoint->value());
    ui.lcdNum->display(shown);
    ui.lcdNum->setAccessibleDescription(shown);
}

// Writes tooltips that give the bit-address range each lamp and key list maps to, or tell the user
// where to enable it when it is off.
void PageEditor::updateRangeTips()
{
    if (!m_project)
        return;
    const CLedProject& p = *m_project;
    // Builds a first and last address as text. For type D at address 100 and a span of 15 this
    // gives D100 and D115.
    auto range = [](const CLedRegister& reg, quint32 span) {
        return std::make_pair(reg.type + QString::number(reg.address),
                              reg.type + QString::number(reg.address + span));
    };
    QString tTip = tr("T灯地址未启用,请在菜单[设置/参数设置/状态控制]栏中勾选[使用T灯地址]");
    if (p.useTLampAddress) {
        // The span is the bit count minus one, so the range names the last bit, not the one after
        // it.
        const auto [from, to] = range(p.tLampRegister, StatusBits::kTLampBits - 1);
        tTip = tr("当前[参数设置/状态控制]中[使用T灯地址]范围: %1 - %2, 其中%3为时钟点")
                   .arg(from, to,
                        p.tLampRegister.type +
                            QString::number(p.tLampRegister.address + StatusBits::kClockPoint));
    }
    QString fTip = tr("F灯地址未启用,请在菜单[设置/参数设置/状态控制]栏中勾选[使用按键灯地址]");
    if (p.useKeyLampAddress) {
        const auto [from, to] = range(p.keyLampRegister, StatusBits::kKeyBits - 1);
        fTip = tr("当前[参数设置/状态控制]中[使用按键灯地址]范围: %1 - %2").arg(from, to);
    }
    QString keyTip = tr("按键地址未启用,请在菜单[设置/参数设置/状态控制]栏中勾选[使用按键地址]");
    if (p.useKeyAddress) {
        const auto [from, to] = range(p.keyRegister, StatusBits::kKeyBits - 1);
        keyTip = tr("当前[参数设置/状态控制]中[使用按键地址]范围: %1 - %2").arg(from, to);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{ui.labelTLight, ui.m_TLight})
        w->setToolTip(tTip);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.labelKLight, ui.m_KLight})
        w->setToolTip(fTip);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.labelKeyTouch, ui.m_KeyTouch, ui.label_5})
        w->setToolTip(keyTip);
}

void PageEditor::currentItemChanged(QTableWidgetItem* current)
{
    if (!current)
        return;
    // The position is recorded before the project check, so it holds even while no project is
    // open.
    m_curPage = current->row();
    m_curColumn = current->column();
    if (!m_project || !m_project->isOpen)
        return;
    {
        // The table also changes its current item while it is being rebuilt:
        // the filling goes on after this page is shown.
        const QScopedValueRollback<bool> filling(m_filling, true);
        showPage(m_curPage);
    }
    // Emitted after the scope ends, so receivers see m_filling restored.
    emit pageShown();
}

void PageEditor::tableDataChanged(int row, int column)
{
    // The item check skips change notices for cells that have no item yet. Column 0 is read-only,
    // so only columns 1 and 2 reach the branches below.
    if (!editable() || row == -1 || !ui.tableWidget->item(row, column))
        return;
    m_curPage = row;
    m_curColumn = column;
    const QString text = ui.tableWidget->item(row, column)->text();
    // Setting m_Param and m_Describe below would otherwise run paramChanged or describeChanged and
    // record the edit twice.
    const QScopedValueRollback<bool> filling(m_filling, true);
    if (column == 1) {
        // The parameter is stored and mirrored in upper case; the cell keeps the text as entered.
        m_project->setPageParamText(row, text.toUpper());
        ui.m_Param->setText(text.toUpper());
        modified(kParameter);
    } else if (column == 2) {
        m_project->setPageDescription(row, text);
        ui.m_Describe->setText(text);
        modified(kDescription);
    }
    updatePreview();
}

// The cell is updated through setCellText, whose blocked model keeps tableDataChanged from
// recording the change a second time.
void PageEditor::describeChanged(const QString& text)
{
    if (!editable())
        return;
    m_project->setPageDescription(m_curPage, text);
    setCellText(m_curPage, 2, text);
    modified(kDescription);
}

void PageEditor::setCellText(int row, int column, const QString& text)
{
    // No item exists for a row outside the table; the text is then only stored in the project.
    QTableWidgetItem* item = ui.tableWidget->item(row, column);
    if (!item)
        return;
    {
        // The table's own edit handling must not see this change...
        const QSignalBlocker block(ui.tableWidget->model());
        item->setText(text);
    }
    // ...but the view must: the blocked model told it nothing.
    ui.tableWidget->viewport()->update(ui.tableWidget->visualItemRect(item));
}

void PageEditor::paramEdited(const QString& text)
{
    // Blocked so that setText does not run paramChanged; it is called once, explicitly, below.
    const QSignalBlocker block(ui.m_Param);
    const int cursor = ui.m_Param->cursorPosition();
    // setText moves the cursor to the end, so the typing position is put back.
    ui.m_Param->setText(text.toUpper());
    ui.m_Param->setCursorPosition(cursor);
    // Passes the text as typed; paramChanged upper-cases it anyway.
    paramChanged(text);
}

void PageEditor::paramChanged(const QString& text)
{
    if (!editable())
        return;
    m_project->setPageParamText(m_curPage, text.toUpper());
    setCellText(m_curPage, 1, text.toUpper());
    modified(kParameter);
    updatePreview();
}

// Not through editPage, because lowering the total may also change the decimals, and both belong
// to one undo step named for total digits.
void PageEditor::totalDigitsChanged(int total)
{
    if (!editable())
        return;
    m_project->setPageTotalDigits(m_curPage, quint32(total));
    // Example: with 3 decimals and the total lowered to 3, the decimals become 2, in both the
    // field and the project. The blocker keeps decimalsChanged from recording a second step.
    if (ui.m_SpinPoint->value() >= total) {
        const QSignalBlocker block(ui.m_SpinPoint);
        ui.m_SpinPoint->setValue(total - 1);
        m_project->setPageDecimals(m_curPage, quint32(total - 1));
    }
    ui.m_SpinPoint->setRange(0, total - 1);
    modified(kTotalDigits);
    updatePreview();
}

void PageEditor::decimalsChanged(int decimals)
{
    if (editPage(kDecimals, [&] { m_project->setPageDecimals(m_curPage, quint32(decimals)); }))
        updatePreview();
}

void PageEditor::signedClicked(bool on)
{
    if (editPage(kSigned, [&] { m_project->setPageSigned(m_curPage, on); }))
        updatePreview();
}

void PageEditor::leadingZeroClicked(bool on)
{
    // No preview update is needed, since ParamText::preview takes no leading-zero argument.
    editPage(kLeadingZeros, [&] { m_project->setPageLeadingZero(m_curPage, on); });
}

void PageEditor::stationChanged(int value)
{
    editPage(kStation, [&] { m_project->setPageStation(m_curPage, quint32(value)); });
}

void PageEditor::regTypeChanged(const QString& type)
{
    editPage(kType, [&] { m_project->setPageRegType(m_curPage, type); });
}

void PageEditor::addressChanged(int value)
{
    editPage(kAddress, [&] { m_project->setPageAddress(m_curPage, quint32(value)); });
}

void PageEditor::countChanged(int value)
{
    editPage(kCount, [&] { m_project->setPageCount(m_curPage, quint32(value)); });
}

void PageEditor::settableClicked(bool on)
{
    editPage(kSettable, [&] { m_project->setPageSettable(m_curPage, on); });
}

void PageEditor::encryptedClicked(bool on)
{
    editPage(kEncrypted, [&] { m_project->setPageEncrypted(m_curPage, on); });
}

// The limit fields follow the check box even when the edit is not stored.
void PageEditor::limitClicked(bool on)
{
    setLimitWidgetsVisible(on);
    if (!editable())
        return;
    m_project->setPageLimited(m_curPage, on);
    modified(kLimits);
}

void PageEditor::minChanged(int value)
{
    editPage(kMinimum, [&] { m_project->setPageMinValue(m_curPage, value); });
}

void PageEditor::maxChanged(int value)
{
    editPage(kMaximum, [&] { m_project->setPageMaxValue(m_curPage, value); });
}

// True only while eventFilter delivers a list step. It remembers the list so that the question is
// asked when focus leaves, and the caller then returns without assigning, leaving the list on its
// new index.
bool PageEditor::deferTakeOver(QComboBox* list)
{
    if (!m_stepping)
        return false;
    m_pendingList = list;
    return true;
}

void PageEditor::commitPendingChoice()
{
    // Cleared before the call, so the choice cannot be committed twice; both slots also clear it
    // themselves.
    QComboBox* list = std::exchange(m_pendingList, nullptr);
    // m_stepping is false here, so the slot asks its question now, for the entry the list ended
    // on.
    if (list == ui.m_KeyTouch)
        keyChanged(list->currentIndex());
    else if (list)
        lampChanged(list == ui.m_TLight ? Kind::TLamp : Kind::FLamp, list->currentIndex());
}

namespace {

// A step through a closed list: the arrow and paging keys, or the wheel.
bool isListStep(const QEvent* event)
{
    if (event->type() == QEvent::Wheel)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<const QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

// A lamp or key list stepped through with the keys or the wheel asks its
// question once, when the user leaves the list, not at every number it
// passes (a typed-ahead key would answer a box that appeared on the way).
bool PageEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The event is sent on to the list with m_stepping raised, so a slot it triggers defers its
    // question. Returning true stops a second delivery, and the !m_stepping test keeps the resent
    // event from being caught again.
    if (isListStep(event) && !m_stepping) {
        const QScopedValueRollback<bool> stepping(m_stepping, true);
        QCoreApplication::sendEvent(watched, event);
        return true;
    }
    // Only the list that holds a deferred choice commits when it loses focus.
    if (event->type() == QEvent::FocusOut && watched == m_pendingList)
        commitPendingChoice();
    return QObject::eventFilter(watched, event);
}

bool PageEditor::confirmTakeOver(const QString& question)
{
    // Only Yes confirms; No, or closing the box, refuses.
    return UserPrompt::question(m_window, tr("提示"), question,
                                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void PageEditor::lampChanged(Kind kind, int n)
{
    // Clearing m_pendingList below means a choice made now settles any deferred one.
    if (!editable() || !m_project->isValidPage(m_curPage))
        return;
    m_pendingList = nullptr;
    const bool tLamp = kind == Kind::TLamp;
    QCheckBox* flicker = tLamp ? ui.m_TFlicker : ui.m_KFlicker;
    // The page that already holds lamp n, or -1 when no page does.
    const int holder = tLamp ? m_project->pageOfTLamp(n) : m_project->pageOfFLamp(n);
    auto assign = [&](int number) {
        if (tLamp)
            m_project->assignTLamp(m_curPage, number);
        else
            m_project->assignFLamp(m_curPage, number);
    };
    // Lamp 0 clears the page's lamp and needs no question.
    if (n == 0) {
        flicker->hide();
        assign(0);
        modified(tLamp ? kTLamp : kFLamp);
        return;
    }
    flicker->show();
    // Asks only when a different page holds the lamp; reselecting this page's own lamp assigns it
    // again without asking.
    if (holder != -1 && holder != m_curPage) {
        if (deferTakeOver(tLamp ? ui.m_TLight : ui.m_KLight))
            return;
        // Named as the list names it ("F3 lamp").
        const QComboBox* list = tLamp ? ui.m_TLight : ui.m_KLight;
        const QString question =
            tr("%1 已经被 %2 使用,是否继续操作？")
                .arg(list->itemText(n), m_project->pageParamText(holder).toUpper());
        if (!confirmTakeOver(question)) {
            // A refused choice changes nothing: the list shows the page's lamp again.
            const QScopedValueRollback<bool> filling(m_filling, true);
            showLamp(kind);
            return;
        }
    }
    assign(n);
    modified(tLamp ? kTLamp : kFLamp);
    // The check box takes the flicker setting stored for lamp n.
    flicker->setChecked((tLamp ? m_project->tLampFlicker(n) : m_project->fLampFlicker(n)) != 0);
}

void PageEditor::tLampChanged(int n)
{
    lampChanged(Kind::TLamp, n);
}

void PageEditor::fLampChanged(int n)
{
    lampChanged(Kind::FLamp, n);
}

void PageEditor::keyChanged(int n)
{
    if (!editable() || !m_project->isValidPage(m_curPage))
        return;
    m_pendingList = nullptr;
    const int holder = m_project->pageOfFKey(n);
    // Key 0 (no key) and a key free or already this page's are assigned without asking.
    if (n != 0 && holder != -1 && holder != m_curPage) {
        if (deferTakeOver(ui.m_KeyTouch))
            return;
        const QString question =
            tr("%1 已经被 %2 使用,是否继续操作？")
                .arg(ui.m_KeyTouch->itemText(n), m_project->pageParamText(holder).toUpper());
        if (!confirmTakeOver(question)) {
            const QScopedValueRollback<bool> filling(m_filling, true);
            // A refused choice puts back the page's own key, under m_filling so the change is not
            // taken as an edit.
            ui.m_KeyTouch->setCurrentIndex(qMax(0, m_project->fKeyOfPage(m_curPage)));
            return;
        }
    }
    m_project->assignFKey(m_curPage, n);
    modified(kKey);
}

void PageEditor::tFlickerClicked(bool on)
{
    // The list index is the lamp number; 0 means the page has no T lamp, so there is nothing to
    // store.
    const int n = ui.m_TLight->currentIndex();
    if (!editable() || n == 0)
        return;
    // Stored against the lamp number, not against the page.
    m_project->setTLampFlicker(n, on);
    modified(kTFlicker);
}

void PageEditor::fFlickerClicked(bool on)
{
    const int n = ui.m_KLight->currentIndex();
    if (!editable() || n == 0)
        return;
    m_project->setFLampFlicker(n, on);
    modified(kFFlicker);
}
