/*
 * Edits a project's panel settings: password, screen saver, the key, lamp, alarm and buzzer
 * registers, the two custom number fields and the boot text. The constructor fills the number
 * lists from the option field ranges and the type lists from the project's PLC model, and load
 * then copies the project into the widgets. After that, every spin box, list or button change
 * reruns updateConflicts. storeInto is the one path from widgets to a project: OK writes into the
 * project itself, while updateConflicts writes into a clone to show the register map's conflicts.
 */
#include "plc/DlgTextmonitor.h"

#include "plc/CPlcManager.h"
#include "project/CLedProject.h"
#include "project/PanelOptionFields.h"
#include "project/StatusBits.h"
#include "report/RegisterMap.h"
#include "settings/WindowGeometry.h"
#include "ui/DialogSnapshot.h"
#include "ui/NoteLabel.h"
#include "ui/ReadableColour.h"
#include "ui/ScrollingPages.h"
#include "ui/UserPrompt.h"
#include "ui/WindowPlacement.h"
#include "ui_DlgTextmonitor.h"

#include <QCloseEvent>
#include <QRegularExpressionValidator>

namespace {

// The key under which the dialog's placement is restored and stored.
const QString kGeometryName = QStringLiteral("DlgTextMonitor");

// Selects the entry whose text is the number; none when no entry is.
void selectNumber(QComboBox* list, quint32 value)
{
    // findText gives -1 for a value that no entry shows, so an out-of-range stored value leaves
    // the list without a selection.
    list->setCurrentIndex(list->findText(QString::number(value)));
}

quint32 selectedNumber(const QComboBox* list)
{
    // No selection reads as 0, and so does text that is not a number.
    return list->currentIndex() < 0 ? 0 : list->currentText().toUInt();
}

// Selects the type, adding it when the list lacks it (a model missing from
// the catalogue leaves the lists with just the project's own types).
void selectType(QComboBox* list, const QString& type)
{
    int index = list->findText(type, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A missing type is added only to an empty list. When a filled list lacks it, the first entry
    // is selected, and storing later writes that entry's name.
    if (index < 0 && list->count() == 0 && !type.isEmpty()) {
        list->addItem(type);
        index = 0;
    }
    list->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

QString DlgTextmonitor::panelTextPattern()
{
    // Lower case is accepted here, and toUpper turns it into capitals after each change.
    return QStringLiteral("^[ 0-9a-fA-FhHlLpPuU-]+$");
}

DlgTextmonitor::DlgTextmonitor(QWidget* parent, const CPlcManager& catalogue, CLedProject* project)
    : QDialog(parent), ui(new Ui::DlgTextmonitor), m_catalogue(catalogue), m_project(project)
{
    ui->setupUi(this);
    ScrollingPages::wrap(ui->tabWidget);
    // The warning labels take a red picked through ReadableColour for the window's background
    // colour.
    for (QLabel* label : {ui->label_3, ui->label_7, ui->label_9, ui->labelSaverNote})
        label->setStyleSheet(
            QStringLiteral("QLabel{color:%1;}")
                .arg(ReadableColour::on(Qt::red, palette().color(QPalette::Window)).name()));
    using O = CLedPanelOptions;
    const std::pair<QComboBox*, O::Option> numbers[] = {{ui->mSpeed, O::ScreenSaverSpeed},
                                                        {ui->mScreenLight, O::DisplayBrightness},
                                                        {ui->mBootSpeed, O::BootTextSpeed},
                                                        {ui->mBootTime, O::BootTextTime}};
    for (const auto& [list, option] : numbers) {
        const PanelOptionFields::Field& field = PanelOptionFields::of(option);
        // Each list runs from the field's first choice up to its max, so an entry's position need
        // not equal its number; that is why selectNumber and selectedNumber go by text.
        for (quint32 n = PanelOptionFields::firstChoice(field); n <= field.max; ++n)
            list->addItem(QString::number(n));
    }
    ui->mBootTime->setCurrentIndex(8);
    // Here the position equals the minutes, so load and storeInto use the index directly.
    for (int minutes = 0; minutes <= 59; ++minutes)
        ui->comboBox_screensavertimer->addItem(QString::number(minutes));
    // Digits only; storeInto then keeps the value below 10000.
    ui->lineEdit_password->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), this));
    // What the panel's digits can show is said beside the texts, and a
    // refused key is said, not dropped in silence.
    m_refused = NoteLabel::create(this, QStringLiteral("refusedNote"));
    for (QLineEdit* text : {ui->mShowText, ui->mBootText}) {
        text->setValidator(
            new QRegularExpressionValidator(QRegularExpression(panelTextPattern()), this));
        text->setToolTip(tr("面板只能显示 0-9、A B C D E F H L P U、- 和空格"));
        // Every change is upper-cased, and toUpper puts the cursor back where it was.
        connect(text, &QLineEdit::textChanged, this, &DlgTextmonitor::toUpper);
        connect(text, &QLineEdit::inputRejected, this, [this] {
            NoteLabel::say(m_refused,
                           tr("面板无法显示该字符：只能显示 0-9、A B C D E F H L P U、- 和空格"));
        });
    }
    // The range labels follow both the start address and the chosen type of the three key and lamp
    // rows.
    for (QSpinBox* address : {ui->mValPress, ui->mValLight, ui->mValTLight})
        connect(address, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &DlgTextmonitor::updateRangeLabels);
    for (QComboBox* type : {ui->mNamePress, ui->mNameLight, ui->mNameTLight})
        connect(type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &DlgTextmonitor::updateRangeLabels);
    m_conflicts = NoteLabel::create(this, QStringLiteral("registerConflicts"));
    m_conflicts->setAccessibleName(tr("寄存器冲突"));
    // The conflict note goes right under the tabs, with the refused-key note under it.
    ui->dialogLayout->insertWidget(ui->dialogLayout->indexOf(ui->tabWidget) + 1, m_conflicts);
    ui->dialogLayout->insertWidget(ui->dialogLayout->indexOf(m_conflicts) + 1, m_refused);
    // Without a project the type lists stay empty and the fields keep their defaults, and OK then
    // does nothing.
    if (m_project) {
        fillTypeLists();
        load();
        updateConflicts();
    }
    // Connected after load, so filling the widgets does not rerun the check once per field;
    // updateConflicts ran once above instead.
    connectConflictCheck();
    WindowPlacement::restoreDialog(this, kGeometryName);
    // Taken last, after placement and loading, so only the user's own edits count as changes.
    m_opened = DialogSnapshot::of(*this);
}

// mayDiscard compares the widgets with m_opened, and when it declines, the dialog stays open.
void DlgTextmonitor::reject()
{
    // Escape, Cancel and the title bar's box: changed settings are not
    // thrown away unasked.
    if (DialogSnapshot::mayDiscard(*this, m_opened))
        QDialog::reject();
}

DlgTextmonitor::~DlgTextmonitor() = default;

void DlgTextmonitor::connectConflictCheck()
{
    // Covers every spin box, list and button among the children, so a new field on the form is
    // watched without being listed here.
    for (QSpinBox* number : findChildren<QSpinBox*>())
        connect(number, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &DlgTextmonitor::updateConflicts);
    for (QComboBox* list : findChildren<QComboBox*>())
        connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &DlgTextmonitor::updateConflicts);
    for (QAbstractButton* box : findChildren<QAbstractButton*>())
        connect(box, &QAbstractButton::toggled, this, &DlgTextmonitor::updateConflicts);
}

void DlgTextmonitor::fillTypeLists()
{
    // The project's stored vendor and model indexes are looked up as ids; an unknown pair leaves
    // all seven type lists empty.
    const CPlcModel* model =
        m_catalogue.findModel(m_project->plcVendorIndex, m_project->plcModelIndex);
    if (!model)
        return;
    // The number fields, the alarm included, take word types, and keys, lamps and buzzer take bit
    // types, so a bit-and-word type appears in both.
    for (QComboBox* list : {ui->mNameAlarm, ui->mNameCustomLeft, ui->mNameCustomRight}) {
        for (const CPlcAddrType* type : model->wordTypes())
            list->addItem(type->name());
    }
    for (QComboBox* list : {ui->mNamePress, ui->mNameLight, ui->mNameTLight, ui->mNameBuzzer}) {
        for (const CPlcAddrType* type : model->bitTypes())
            list->addItem(type->name());
    }
}

void DlgTextmonitor::load()
{
    CLedProject& p = *m_project;
    CLedPanelOptions& o = p.options();
    ui->lineEdit_password->setText(QString::number(p.password));
    // The position equals the minutes; a value above 59 selects nothing, and storeInto then writes
    // back 0.
    ui->comboBox_screensavertimer->setCurrentIndex(int(p.screenSaverTime));
    QRadioButton* modes[] = {ui->radioBkClose, ui->radioBkLight, ui->radioBkText};
    // A mode outside 0 to 2 ticks no radio button, and storeInto then keeps the project's mode.
    if (p.screenSaverMode < 3)
        modes[p.screenSaverMode]->setChecked(true);
    showSaverWidgets(int(p.screenSaverMode));
    selectNumber(ui->comboBox_luminance, quint32(p.screenSaverBrightness));
    ui->mShowText->setText(o.screenSaverText());
    ui->mCheckSlider->setChecked(o.screenSaverSlide() != 0);
    selectNumber(ui->mSpeed, o.screenSaverSpeed());
    selectNumber(ui->mScreenLight, o.displayBrightness());
    // The box shows the opposite of the stored flag: ticked means the navigation lamps are on.
    ui->mCheckGuide->setChecked(o.navLampsOff() == 0);

    // One station number is shown for every register, and storeRegister writes it into each of
    // them.
    ui->mStation->setValue(int(p.keyRegister.station));
    struct Row
    {
        QCheckBox* use;
        QComboBox* type;
        QSpinBox* address;
        bool used;
        const CLedRegister& reg;
        const char* suffix;
    };
    // The five rows share one layout and are loaded the same way; showRow hides a row's widgets by
    // name when the row is unused.
    const Row rows[] = {
        {ui->mCheckPress, ui->mNamePress, ui->mValPress, p.useKeyAddress, p.keyRegister, "Press"},
        {ui->mCheckLight, ui->mNameLight, ui->mValLight, p.useKeyLampAddress, p.keyLampRegister,
         "Light"},
        {ui->mCheckTLight, ui->mNameTLight, ui->mValTLight, p.useTLampAddress, p.tLampRegister,
         "TLight"},
        {ui->mCheckAlarm, ui->mNameAlarm, ui->mValAlarm, p.useAlarm, p.alarmRegister, "Alarm"},
        {ui->mCheckBuzzer, ui->mNameBuzzer, ui->mValBuzzer, p.useBuzzer, p.buzzerRegister,
         "Buzzer"},
    };
    for (const Row& row : rows) {
        row.use->setChecked(row.used);
        selectType(row.type, row.reg.type);
        row.address->setValue(int(row.reg.address));
        showRow(row.suffix, row.used);
    }
    ui->mCheckCustomLeft->setChecked(p.useCustomLeft);
    selectType(ui->mNameCustomLeft, p.leftRegister.type);
    ui->mValCustomLeft->setValue(int(p.leftRegister.address));
    ui->mPointCustomLeft->setValue(int(p.leftDecimals));
    ui->mCheckUnsignLeft->setChecked(p.leftSigned);
    ui->mCheckZeroLeft->setChecked(p.leftLeadingZero);
    showField("Left", p.useCustomLeft);
    ui->mCheckCustomRight->setChecked(p.useCustomRight);
    selectType(ui->mNameCustomRight, p.rightRegister.type);
    ui->mValCustomRight->setValue(int(p.rightRegister.address));
    ui->mPointCustomRight->setValue(int(p.rightDecimals));
    ui->mCheckUnsignRight->setChecked(p.rightSigned);
    ui->mCheckZeroRight->setChecked(p.rightLeadingZero);
    showField("Right", p.useCustomRight);
    ui->mKeyVoice->setChecked(p.keyVoiceOff);

    ui->mCheckBootText->setChecked(o.bootTextEnabled() != 0);
    ui->mBootText->setText(o.bootText());
    ui->mBootSlider->setChecked(o.bootTextSlide() != 0);
    selectNumber(ui->mBootSpeed, o.bootTextSpeed());
    selectNumber(ui->mBootTime, o.bootTextTime());
    // Applied after the left field is loaded, because it unticks and hides that field.
    if (o.sixDigitMode() != 0)
        setSixDigitMode(true);
    ui->mGroupBoot->setVisible(ui->mCheckBootText->isChecked());
    // Called once here because a spin box or list whose value did not change during load emits no
    // signal.
    updateRangeLabels();
}

void DlgTextmonitor::toUpper(const QString& text)
{
    // sender() is the line edit whose textChanged ran this slot; a direct call has no sender and
    // does nothing.
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (edit && text != text.toUpper()) {
        const int cursor = edit->cursorPosition();
        // setText emits textChanged again, but the text is then already upper case, so the second
        // call changes nothing.
        edit->setText(text.toUpper());
        edit->setCursorPosition(cursor);
    }
}

void DlgTextmonitor::updateRangeLabels()
{
    // A register is shown as type name plus address and offset: type M at 100 with offset 7 reads
    // M107.
    auto span = [](const QComboBox* type, const QSpinBox* address, int offset) {
        return type->currentText() + QString::number(address->value() + offset);
    };
    // The bits the keys and lamps take, as the panel reads and writes them.
    const int lastKey = StatusBits::kKeyBits - 1;
    const int clock = StatusBits::kClockPoint;
    // The key and key-lamp ranges span kKeyBits bits from the start address.
    ui->label_3->setText(tr("范围:%1-%2")
                             .arg(span(ui->mNamePress, ui->mValPress, 0),
                                  span(ui->mNamePress, ui->mValPress, lastKey)));
    ui->label_7->setText(tr("范围:%1-%2")
                             .arg(span(ui->mNameLight, ui->mValLight, 0),
                                  span(ui->mNameLight, ui->mValLight, lastKey)));
    // The T-lamp label also names the clock point and the two addresses after it, counted from the
    // same start.
    ui->label_9->setText(tr("范围:%1-%2  %3为时钟点,%4为T9灯,%5为T10灯")
                             .arg(span(ui->mNameTLight, ui->mValTLight, 0),
                                  span(ui->mNameTLight, ui->mValTLight, StatusBits::kTLampBits - 1),
                                  span(ui->mNameTLight, ui->mValTLight, clock),
                                  span(ui->mNameTLight, ui->mValTLight, clock + 1),
                                  span(ui->mNameTLight, ui->mValTLight, clock + 2)));
}

void DlgTextmonitor::showRow(const char* suffix, bool visible)
{
    const QString name = QString::fromLatin1(suffix);
    // Widgets are found by object name built from prefix and suffix; a name the form lacks is
    // passed over.
    for (const QString& widget :
         {QStringLiteral("labelName") + name, QStringLiteral("mName") + name,
          QStringLiteral("labelVal") + name, QStringLiteral("mVal") + name}) {
        if (QWidget* w = findChild<QWidget*>(widget))
            w->setVisible(visible);
    }
    // Only the three key and lamp rows have a range label that hides with them.
    const QString range = name == QLatin1String("Press")    ? QStringLiteral("label_3")
                          : name == QLatin1String("Light")  ? QStringLiteral("label_7")
                          : name == QLatin1String("TLight") ? QStringLiteral("label_9")
                                                            : QString();
    if (QWidget* w = range.isEmpty() ? nullptr : findChild<QWidget*>(range))
        w->setVisible(visible);
}

void DlgTextmonitor::showField(const char* side, bool visible)
{
    const QString s = QString::fromLatin1(side);
    // The decimals, sign and leading-zero widgets hide together with the rest of the custom field.
    for (const QString& widget :
         {QStringLiteral("labelNameCustom") + s, QStringLiteral("mNameCustom") + s,
          QStringLiteral("labelValCustom") + s, QStringLiteral("mValCustom") + s,
          QStringLiteral("labelPoint") + s, QStringLiteral("mPointCustom") + s,
          QStringLiteral("mCheckUnsign") + s, QStringLiteral("mCheckZero") + s}) {
        if (QWidget* w = findChild<QWidget*>(widget))
            w->setVisible(visible);
    }
}

void DlgTextmonitor::showSaverWidgets(int mode)
{
    // Brightness applies to modes 1 and 2, while the text, slide and speed widgets apply only to
    // mode 2.
    ui->comboBox_luminance->setVisible(mode >= 1);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->mShowText, ui->labelShowText,
                                                      ui->mCheckSlider, ui->mSpeed, ui->labelSpeed})
        w->setVisible(mode == 2);
}

void DlgTextmonitor::setSixDigitMode(bool on)
{
    ui->mCheckUseSix->setChecked(on);
    // Six digits take the left field's place: it is unticked and its group hidden, and the right
    // field allows four decimals instead of three.
    if (on) {
        ui->mCheckCustomLeft->setChecked(false);
        showField("Left", false); // the box is unticked: its row goes with it
        ui->groupLeft->hide();
        ui->mPointCustomRight->setMaximum(4);
    } else {
        ui->groupLeft->show();
        // Leaving the mode shows the left field's widgets again only if its box is ticked.
        showField("Left", ui->mCheckCustomLeft->isChecked());
        ui->mPointCustomRight->setMaximum(3);
    }
}

void DlgTextmonitor::on_mCheckPress_clicked(bool checked)
{
    showRow("Press", checked);
}
void DlgTextmonitor::on_mCheckLight_clicked(bool checked)
{
    showRow("Light", checked);
}
void DlgTextmonitor::on_mCheckTLight_clicked(bool checked)
{
    showRow("TLight", checked);
}
void DlgTextmonitor::on_mCheckAlarm_clicked(bool checked)
{
    showRow("Alarm", checked);
}
void DlgTextmonitor::on_mCheckBuzzer_clicked(bool checked)
{
    showRow("Buzzer", checked);
}
void DlgTextmonitor::on_radioBkClose_clicked()
{
    showSaverWidgets(0);
}
void DlgTextmonitor::on_radioBkLight_clicked()
{
    showSaverWidgets(1);
}
void DlgTextmonitor::on_radioBkText_clicked()
{
    showSaverWidgets(2);
}
void DlgTextmonitor::on_mCheckBootText_clicked(bool checked)
{
    ui->mGroupBoot->setVisible(checked);
}
void DlgTextmonitor::on_mCheckUseSix_clicked(bool checked)
{
    setSixDigitMode(checked);
}

void DlgTextmonitor::on_mCheckCustomLeft_clicked(bool checked)
{
    showField("Left", checked);
    // Using the left field ends six-digit mode, and the right field goes back to at most three
    // decimals.
    if (checked) {
        ui->mCheckUseSix->setChecked(false);
        ui->mPointCustomRight->setMaximum(3);
    }
}

void DlgTextmonitor::on_mCheckCustomRight_clicked(bool checked)
{
    showField("Right", checked);
}

void DlgTextmonitor::storeRegister(CLedRegister& reg, QComboBox* type, int address) const
{
    reg.type = type->currentText();
    reg.address = quint32(address);
    // The one shared station spin box, cut to its low 8 bits, so 300 is stored as 44.
    reg.station = quint32(ui->mStation->value()) & 0xFF;
}

void DlgTextmonitor::on_mBtnOK_clicked()
{
    if (!m_project)
        return;
    // Text mode with no text is refused before anything is stored, and the dialog stays open.
    if (screenSaverMode() == 2 && ui->mShowText->text().isEmpty()) {
        UserPrompt::information(this, tr("提示"), tr("屏保显示文本串不能为空！"));
        return;
    }
    storeInto(*m_project);
    // Stored before accept, so placement is kept on OK as well.
    storeGeometry();
    accept();
}

int DlgTextmonitor::screenSaverMode() const
{
    // Gives -1 when no radio button is checked, which storeInto takes as leaving the project's
    // mode unchanged.
    return ui->radioBkClose->isChecked()   ? 0
           : ui->radioBkLight->isChecked() ? 1
           : ui->radioBkText->isChecked()  ? 2
                                           : -1;
}

void DlgTextmonitor::storeInto(CLedProject& p) const
{
    CLedPanelOptions& o = p.options();
    const int mode = screenSaverMode();
    // At most four digits are kept, so 123456 becomes 3456; text that is no number or exceeds the
    // unsigned range gives 0.
    p.password = ui->lineEdit_password->text().toUInt() % 10000;
    // qMax turns no selection (-1) into 0 minutes.
    p.screenSaverTime = quint32(qMax(0, ui->comboBox_screensavertimer->currentIndex()));
    if (mode >= 0)
        p.screenSaverMode = quint32(mode);
    o.setScreenSaverText(ui->mShowText->text());
    // Stored as the numbers shown, not list positions; nothing selected stores 0.
    p.screenSaverBrightness = qint32(selectedNumber(ui->comboBox_luminance));
    o.setDisplayBrightness(selectedNumber(ui->mScreenLight));
    o.setNavLampsEnabled(ui->mCheckGuide->isChecked());
    o.setScreenSaverSlide(ui->mCheckSlider->isChecked());
    o.setScreenSaverSpeed(selectedNumber(ui->mSpeed));

    // Each register is stored whether or not its box is ticked, so an unticked row keeps the type
    // and address shown.
    p.useKeyAddress = ui->mCheckPress->isChecked();
    storeRegister(p.keyRegister, ui->mNamePress, ui->mValPress->value());
    p.useKeyLampAddress = ui->mCheckLight->isChecked();
    storeRegister(p.keyLampRegister, ui->mNameLight, ui->mValLight->value());
    p.useTLampAddress = ui->mCheckTLight->isChecked();
    storeRegister(p.tLampRegister, ui->mNameTLight, ui->mValTLight->value());
    p.useBuzzer = ui->mCheckBuzzer->isChecked();
    storeRegister(p.buzzerRegister, ui->mNameBuzzer, ui->mValBuzzer->value());
    p.useAlarm = ui->mCheckAlarm->isChecked();
    storeRegister(p.alarmRegister, ui->mNameAlarm, ui->mValAlarm->value());

    p.useCustomLeft = ui->mCheckCustomLeft->isChecked();
    p.leftDecimals = quint32(ui->mPointCustomLeft->value());
    p.leftSigned = ui->mCheckUnsignLeft->isChecked();
    p.leftLeadingZero = ui->mCheckZeroLeft->isChecked();
    storeRegister(p.leftRegister, ui->mNameCustomLeft, ui->mValCustomLeft->value());
    p.useCustomRight = ui->mCheckCustomRight->isChecked();
    p.rightDecimals = quint32(ui->mPointCustomRight->value());
    p.rightSigned = ui->mCheckUnsignRight->isChecked();
    p.rightLeadingZero = ui->mCheckZeroRight->isChecked();
    storeRegister(p.rightRegister, ui->mNameCustomRight, ui->mValCustomRight->value());

    p.keyVoiceOff = ui->mKeyVoice->isChecked();
    o.setSixDigitMode(ui->mCheckUseSix->isChecked());
    o.setBootTextEnabled(ui->mCheckBootText->isChecked());
    o.setBootText(ui->mBootText->text());
    o.setBootTextSlide(ui->mBootSlider->isChecked());
    o.setBootTextSpeed(selectedNumber(ui->mBootSpeed));
    o.setBootTextTime(selectedNumber(ui->mBootTime));
}

// The register map's conflicts and the types the panel reads as another,
// as the fields stand now: shown under the tabs while there are any.
void DlgTextmonitor::updateConflicts()
{
    if (!m_project)
        return;
    // A clone keeps the check from changing the project before OK, and storeInto runs in full on
    // every signal.
    CLedProject edited = m_project->clone();
    storeInto(edited);
    QStringList lines;
    for (const RegisterMap::Row& row : RegisterMap::rowsOf(edited)) {
        // One line per row that has conflict text.
        if (!row.conflict.isEmpty())
            lines << RegisterMap::conflictLine(row);
    }
    NoteLabel::say(m_conflicts, lines.join(QLatin1Char('\n')));
}

void DlgTextmonitor::on_mBtnCancel_clicked()
{
    // Stored before reject, even when reject then keeps the dialog open.
    storeGeometry();
    reject();
}

void DlgTextmonitor::closeEvent(QCloseEvent* event)
{
    storeGeometry(); // the title bar's close box as well as the buttons
    QDialog::closeEvent(event);
}

void DlgTextmonitor::storeGeometry()
{
    // A maximised dialog keeps the size it had before: that is what comes back.
    const QRect normal = isMaximized() ? normalGeometry() : QRect(pos(), size());
    storeWindowGeometry(kGeometryName, normal.topLeft(), normal.size());
}
