/*
 * Answers what a simulated panel shows and does for one decoded image. The constructor reads the
 * panel options once and records in m_readings, for each word register, the widest and any signed
 * way the image reads it. registerValue, setRegister, wordsOf and the high-word entries of uses()
 * follow that record, while the display paths read each register through its own block's count and
 * sign. The rows are rebuilt on every call from the PLC memory and m_page: the alarm takes
 * precedence over a page, and a page over the home display.
 */
#include "simulator/PanelSimulation.h"

#include "project/StatusBits.h"
#include "simulator/PanelDisplay.h"

#include <QMap>

namespace {

constexpr int kLeftDigits = 2;
constexpr int kRightDigits = 4;
constexpr int kAlarmDigits = 4;
// T lamps occupy consecutive bits of the T lamp register except this offset, which carries the
// clock point; tLampBit steps over it.
constexpr int kClockPointBit = StatusBits::kClockPoint;

} // namespace

PanelSimulation::PanelSimulation(CLedDecodedImage image, int rows)
    : m_image(std::move(image)), m_rows(rows == 2 ? 2 : 1)
{
    m_options = readOptions(m_image.project);
    const CLedProject& p = project();
    for (const CLedPage& page : p.pages())
        noteReading(page.reg, page.isSigned);
    // The image holds each custom area's register where its area is used,
    // six-digit mode or not; the map and the readings follow the image.
    if (p.useCustomLeft)
        noteReading(p.leftRegister, p.leftSigned);
    if (p.useCustomRight)
        noteReading(p.rightRegister, p.rightSigned);
    // The dynamic text register is recorded only when the options define text rows, and always as
    // unsigned.
    if (!m_options.dynamicRows.isEmpty())
        noteReading(p.extraRegisters[0], false);
    // The alarm and a buzzer on a word are read over their count of words
    // too: 32 bits with a high word of their own.
    if (p.useAlarm)
        noteReading(p.alarmRegister, false);
    if (p.useBuzzer)
        noteReading(p.buzzerRegister, false);
    // Without a home display the panel starts on the first page; with no pages at all it stays at
    // kHome.
    if (!hasHome() && p.pageCount() > 0)
        m_page = 0;
}

void PanelSimulation::noteReading(const CLedRegister& reg, bool isSigned)
{
    const RegisterRef ref = RegisterRef::of(reg);
    if (ref.bit)
        return;
    // A register named by several blocks keeps the widest and any signed reading: a one-word
    // signed page and a two-word unsigned alarm on the same word give two words, signed.
    Reading& reading = m_readings[ref];
    reading.words = qMax(reading.words, reg.count >= 2 ? 2 : 1);
    reading.isSigned = reading.isSigned || isSigned;
}

// A register the constructor never recorded, including every bit, reads as the default of one
// word.
int PanelSimulation::wordsOf(const RegisterRef& reg) const
{
    return m_readings.value(reg).words;
}

qint64 PanelSimulation::registerValue(const RegisterRef& reg) const
{
    const Reading reading = m_readings.value(reg);
    return PanelDisplay::registerReading(m_memory.read(reg, reading.words), reading.words,
                                         reading.isSigned);
}

void PanelSimulation::setRegister(const RegisterRef& reg, qint64 value)
{
    m_memory.write(reg, value, wordsOf(reg));
}

qint64 PanelSimulation::read(const CLedRegister& reg, bool isSigned) const
{
    // Uses only this caller's count and sign, not the merged reading, so each area shows the
    // register as its own block defines it.
    const RegisterRef ref = RegisterRef::of(reg);
    const int words = reg.count >= 2 ? 2 : 1;
    if (ref.bit)
        return m_memory.read(ref);
    return PanelDisplay::registerReading(m_memory.read(ref, words), words, isSigned);
}

PanelSimulation::Options PanelSimulation::readOptions(const CLedProject& project)
{
    const CLedPanelOptions& o = project.options();
    Options options;
    options.sixDigits = o.sixDigitMode() != 0;
    const CLedPanelOptions::Rows rows(o);
    // At most 1000 dynamic rows are taken, whatever count the options give.
    for (int j = 0; j < int(o.dynTextRows()) && j < 1000; ++j)
        options.dynamicRows.append({rows.value(j), rows.text(j)});
    if (o.bootTextEnabled() != 0)
        options.bootText = o.bootText();
    options.bootSeconds = int(o.bootTextTime());
    options.saverText = o.screenSaverText();
    options.brightness = qBound(1, int(o.displayBrightness()), 8);
    options.bootSliding = {o.bootTextSlide() != 0, int(o.bootTextSpeed())};
    options.saverSliding = {o.screenSaverSlide() != 0, int(o.screenSaverSpeed())};
    options.dynamicSliding = {o.dynTextSlide() != 0, int(o.dynTextSpeed())};
    return options;
}

QVector<PanelSimulation::Use> PanelSimulation::uses() const
{
    const CLedProject& p = project();
    // The map is keyed by RegisterRef, so the list comes out in the map's order of registers.
    // Within one register the uses keep the order they are added below: pages, keys, lamps, clock
    // point, word roles, then any high word.
    QMap<RegisterRef, QVector<Use>> found;
    auto add = [&found](Use use) { found[use.reg].append(std::move(use)); };
    for (int i = 0; i < p.pageCount(); ++i) {
        const CLedPage& page = *p.page(i);
        const RegisterRef ref = RegisterRef::of(page.reg);
        add({ref, QStringLiteral("page %1 (%2)").arg(i).arg(page.paramText.trimmed()), Use::Page, i,
             ref.bit ? 0 : (page.reg.count >= 2 ? 2 : 1), page.settable});
    }
    auto fBits = [&](bool used, const CLedRegister& base, Use::Kind kind, const char* what) {
        // Ten consecutive bits from the block's base register; only key bits count as written by
        // the panel.
        for (int n = 1; used && n <= kKeys; ++n) {
            RegisterRef ref = RegisterRef::of(base);
            ref.address += quint32(n - 1);
            add({ref, QStringLiteral("F%1 %2").arg(n).arg(QLatin1String(what)), kind, n, 0,
                 kind == Use::Key});
        }
    };
    fBits(p.useKeyAddress, p.keyRegister, Use::Key, "key");
    fBits(p.useKeyLampAddress, p.keyLampRegister, Use::FLamp, "lamp");
    if (p.useTLampAddress) {
        for (int n = 1; n <= kKeys; ++n)
            add({tLampBit(n), QStringLiteral("T%1 lamp").arg(n), Use::TLamp, n, 0, false});
        RegisterRef clock = RegisterRef::of(p.tLampRegister);
        clock.address += kClockPointBit;
        add({clock, QStringLiteral("clock point"), Use::ClockPoint, 0, 0, false});
    }
    auto word = [&](const CLedRegister& reg, const char* role, Use::Kind kind) {
        const RegisterRef ref = RegisterRef::of(reg);
        add({ref, QLatin1String(role), kind, 0, ref.bit ? 0 : (reg.count >= 2 ? 2 : 1), false});
    };
    if (p.useAlarm)
        word(p.alarmRegister, "alarm", Use::Alarm);
    if (p.useCustomLeft)
        word(p.leftRegister, "custom left", Use::CustomLeft);
    if (p.useCustomRight)
        word(p.rightRegister, "custom right", Use::CustomRight);
    if (p.useBuzzer)
        word(p.buzzerRegister, "buzzer", Use::Buzzer);
    if (!m_options.dynamicRows.isEmpty())
        word(p.extraRegisters[0], "dynamic text", Use::DynamicText);
    // Each register read over two words also lists the word after it as a one-word HighWord use.
    for (auto it = m_readings.cbegin(); it != m_readings.cend(); ++it) {
        if (it.value().words < 2)
            continue;
        RegisterRef high = it.key();
        ++high.address;
        add({high, QStringLiteral("high word of %1").arg(it.key().name()), Use::HighWord, 0, 1,
             false});
    }
    QVector<Use> list;
    for (const QVector<Use>& ofOne : found)
        list += ofOne;
    return list;
}

QVector<PanelSimulation::Use> PanelSimulation::registers() const
{
    QVector<Use> joined;
    // Relies on uses() placing every use of one register together. The joined entry keeps the
    // first use's kind, number, words and written flag, and only its role grows, e.g. "page 0
    // (C1), F1 lamp".
    for (const Use& use : uses()) {
        if (!joined.isEmpty() && joined.last().reg == use.reg)
            joined.last().role += QStringLiteral(", ") + use.role;
        else
            joined.append(use);
    }
    return joined;
}

QStringList PanelSimulation::shaped(const QString& label, const QString& number) const
{
    // On two rows the label starts the upper row and the number ends in the last cell of the lower
    // one.
    if (m_rows == 2)
        return {PanelDisplay::row(label), PanelDisplay::row(QString(), number)};
    return {PanelDisplay::row(label, number)};
}

QString PanelSimulation::areaText(const CLedRegister& reg, int digits, int decimals, bool isSigned,
                                  bool leadingZero) const
{
    return PanelDisplay::number(read(reg, isSigned), digits, decimals, isSigned, leadingZero);
}

QString PanelSimulation::textRow(const QString& text, Sliding sliding) const
{
    // A sliding text longer than the row comes back whole for the caller to slide; every other
    // text is cut to eight cells and laid out with trailing blanks dropped.
    if (sliding.on && PanelDisplay::cells(text) > kRowWidth)
        return text;
    return PanelDisplay::row(PanelDisplay::cut(text, kRowWidth));
}

// A row whose value is 0 never shows: the dialog promises that a value of 0
// shows no text, and the register starts at 0.
QString PanelSimulation::dynamicText() const
{
    if (m_options.dynamicRows.isEmpty())
        return QString();
    const qint64 value = read(project().extraRegisters[0], false);
    for (const auto& row : m_options.dynamicRows) {
        if (row.first != 0 && row.first == value)
            return textRow(row.second, m_options.dynamicSliding);
    }
    return QString();
}

bool PanelSimulation::alarmShown() const
{
    const CLedProject& p = project();
    return p.useAlarm && read(p.alarmRegister, false) != 0;
}

int PanelSimulation::shownPage() const
{
    return !alarmShown() && project().isValidPage(m_page) ? m_page : kHome;
}

bool PanelSimulation::showsDynamicText() const
{
    // Mirrors display(): a dynamic text can only show on the home display, which needs no alarm
    // and no valid page.
    return !alarmShown() && !project().isValidPage(m_page) && !dynamicText().isEmpty();
}

bool PanelSimulation::hasHome() const
{
    const CLedProject& p = project();
    return p.useCustomLeft || p.useCustomRight || m_options.sixDigits ||
           !m_options.dynamicRows.isEmpty();
}

// Six-digit mode: the right register on six cells at the end of the (lower)
// row. Else the left area (sign cell and two digits) and the right area
// (sign cell and four digits) side by side, or the left one above the right
// one; an area not in use leaves its cells blank. A dynamic text replaces
// the (upper) row.
QStringList PanelSimulation::homeDisplay() const
{
    const CLedProject& p = project();
    QString left;
    QString right;
    // Six-digit mode reads the right register whether or not useCustomRight is set, and the left
    // area is not shown.
    if (m_options.sixDigits) {
        right = areaText(p.rightRegister, PanelDisplay::kMaxDigits, int(p.rightDecimals),
                         p.rightSigned, p.rightLeadingZero);
    } else {
        if (p.useCustomLeft)
            left = areaText(p.leftRegister, kLeftDigits, int(p.leftDecimals), p.leftSigned,
                            p.leftLeadingZero);
        if (p.useCustomRight)
            right = areaText(p.rightRegister, kRightDigits, int(p.rightDecimals), p.rightSigned,
                             p.rightLeadingZero);
    }
    // On one row the areas sit side by side: a left " 12" (three cells) and a right " 1234" (five
    // cells) fill the row exactly as " 12 1234". On two rows each area ends in the last cell of
    // its own row.
    QStringList rows = m_rows == 2 ? QStringList{PanelDisplay::row(QString(), left),
                                                 PanelDisplay::row(QString(), right)}
                                   : QStringList{PanelDisplay::row(left, right)};
    // On a one-row panel this replaces the whole display, custom areas included.
    if (const QString text = dynamicText(); !text.isEmpty())
        rows[0] = text;
    return rows;
}

QStringList PanelSimulation::pageDisplay(int page) const
{
    const CLedPage& shown = *project().page(page);
    // The label is exactly two characters: "C" becomes "C ", and a longer text is truncated to its
    // first two.
    const QString label = shown.paramText.leftJustified(2, QLatin1Char(' '), true);
    const QString value = areaText(shown.reg, int(shown.totalDigits), int(shown.decimals),
                                   shown.isSigned, shown.leadingZero);
    return shaped(label, value);
}

// "EE" and the alarm register's word on four cells with leading zeros and
// no sign.
QStringList PanelSimulation::alarmDisplay() const
{
    // Trace: a value of 7 gives " 0007" and the row "EE  0007"; a value above 9999 shows " ----".
    const qint64 value = read(project().alarmRegister, false);
    return shaped(QStringLiteral("EE"), PanelDisplay::number(value, kAlarmDigits, 0, false, true));
}

QStringList PanelSimulation::display() const
{
    if (alarmShown())
        return alarmDisplay();
    if (project().isValidPage(m_page))
        return pageDisplay(m_page);
    return homeDisplay();
}

QStringList PanelSimulation::bootDisplay() const
{
    if (m_options.bootText.isEmpty())
        return {};
    const QString text = textRow(m_options.bootText, m_options.bootSliding);
    // A two-row panel shows the text on the upper row and leaves the lower one blank.
    return m_rows == 2 ? QStringList{text, QString()} : QStringList{text};
}

QStringList PanelSimulation::saverDisplay() const
{
    // Only mode 2 replaces the display; any other mode returns the normal rows for the caller to
    // dim or blank.
    if (saverMode() != 2)
        return display();
    const QString text = textRow(m_options.saverText, m_options.saverSliding);
    return m_rows == 2 ? QStringList{text, QString()} : QStringList{text};
}

bool PanelSimulation::pressKey(int key)
{
    if (key < 1 || key > kKeys)
        return false;
    // An F key with no assigned page leaves m_page as it is, since showPage rejects the invalid
    // page.
    return showPage(project().pageOfFKey(key));
}

void PanelSimulation::holdKey(int key, bool held)
{
    if (!project().useKeyAddress || key < 1 || key > kKeys)
        return;
    RegisterRef bit = RegisterRef::of(project().keyRegister);
    bit.address += quint32(key - 1);
    m_memory.write(bit, held);
}

bool PanelSimulation::pressKeyNamed(const QString& key)
{
    const QString name = key.trimmed().toUpper();
    if (name == QLatin1String("UP")) {
        previousPage();
    } else if (name == QLatin1String("DOWN")) {
        nextPage();
    } else if (name == QLatin1String("HOME")) {
        showHome();
    } else {
        // The result says whether the name was recognised: an F key without a page still returns
        // true.
        const int n = fKeyNumber(name);
        if (n == 0)
            return false;
        pressKey(n);
    }
    return true;
}

int PanelSimulation::fKeyNumber(const QString& name)
{
    const QString upper = name.trimmed().toUpper();
    bool ok = false;
    // " f3 " and "F03" both give 3; "F" alone fails toInt and gives 0.
    const int n = upper.startsWith(QLatin1Char('F')) ? upper.mid(1).toInt(&ok) : 0;
    return ok && n >= 1 && n <= kKeys ? n : 0;
}

bool PanelSimulation::showPage(int page)
{
    if (!project().isValidPage(page))
        return false;
    m_page = page;
    return true;
}

void PanelSimulation::nextPage()
{
    const int count = project().pageCount();
    // From home the next page is the first, and after the last it wraps to page 0, so nextPage
    // never returns to home.
    if (count > 0)
        m_page = m_page == kHome ? 0 : (m_page + 1) % count;
}

void PanelSimulation::previousPage()
{
    const int count = project().pageCount();
    // From home or the first page it wraps to the last; with three pages, 0 goes to 2.
    if (count > 0)
        m_page = m_page <= 0 ? count - 1 : m_page - 1;
}

void PanelSimulation::showHome()
{
    // Without a home display, HOME shows page 0 instead; with no pages it falls back to kHome.
    if (hasHome() || project().pageCount() == 0)
        m_page = kHome;
    else
        m_page = 0;
}

RegisterRef PanelSimulation::tLampBit(int n) const
{
    RegisterRef ref = RegisterRef::of(project().tLampRegister);
    // Lamps 1 up to kClockPointBit use bit n - 1 and later lamps use bit n, so the clock point's
    // bit is never a lamp's.
    ref.address += quint32(n <= kClockPointBit ? n - 1 : n);
    return ref;
}

PanelSimulation::Lamp PanelSimulation::lamp(CLedProject::AssignmentKind pages,
                                            CLedProject::AssignmentKind flicker, int n,
                                            bool registerLit) const
{
    const CLedProject& p = project();
    // The page assignment defaults to -1, so a lamp with none never matches. It follows m_page,
    // not shownPage, so a page lamp stays lit while the alarm covers the page.
    const bool pageLit = m_page != kHome && p.assignments(pages).at(n, -1) == m_page;
    if (!pageLit && !registerLit)
        return Lamp::Off;
    return p.assignments(flicker).at(n, 0) != 0 ? Lamp::Flickering : Lamp::On;
}

PanelSimulation::Lamp PanelSimulation::fLamp(int n) const
{
    const CLedProject& p = project();
    RegisterRef bit = RegisterRef::of(p.keyLampRegister);
    bit.address += quint32(n - 1);
    return lamp(CLedProject::FLampPage, CLedProject::FLampFlicker, n,
                p.useKeyLampAddress && m_memory.bitSet(bit));
}

PanelSimulation::Lamp PanelSimulation::tLamp(int n) const
{
    return lamp(CLedProject::TLampPage, CLedProject::TLampFlicker, n,
                project().useTLampAddress && m_memory.bitSet(tLampBit(n)));
}

bool PanelSimulation::buzzerOn() const
{
    return project().useBuzzer && m_memory.bitSet(RegisterRef::of(project().buzzerRegister));
}

bool PanelSimulation::needsPassword() const
{
    return project().isValidPage(m_page) && project().page(m_page)->settable &&
           project().page(m_page)->encrypted;
}

PanelSimulation::SetResult PanelSimulation::setPageValue(qint64 raw, quint32 password)
{
    if (!project().isValidPage(m_page) || !project().page(m_page)->settable)
        return SetResult::NotSettable;
    const CLedPage& page = *project().page(m_page);
    // Only the last four decimal digits of the project password count: a stored 123456 accepts
    // 3456.
    if (page.encrypted && password != project().password % 10000)
        return SetResult::WrongPassword;
    // Limits are compared on the raw register value, before decimals. The checks run in this
    // order, so a wrong password is reported before any limit.
    if (page.limited && raw < page.minValue)
        return SetResult::BelowMinimum;
    if (page.limited && raw > page.maxValue)
        return SetResult::AboveMaximum;
    // Written over the page's own word count, not the merged reading of wordsOf.
    m_memory.write(RegisterRef::of(page.reg), raw, page.reg.count >= 2 ? 2 : 1);
    return SetResult::Done;
}
