/*
 * Builds the register map from the panel simulation's list of uses: rows() merges the uses of one
 * register into a Row with its names as chosen, its width, its access and a description of each
 * use, and then judges whether those uses conflict. rowsOf() and warnings() first compile or
 * decode the image and then call rows(); warnings() also adds a line for each chosen type that the
 * panel reads under another name. chosenName(), access() and csv() render rows for the report and
 * for export.
 */
#include "report/RegisterMap.h"

#include "plc/CPlcModel.h"
#include "project/CLedImageDecoder.h"
#include "project/CLedProject.h"
#include "project/CompileCheck.h"
#include "project/CsvText.h"
#include "simulator/ChosenRegister.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>

namespace RegisterMap {

namespace {

// Gives these free functions tr() under the "RegisterMap" translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(RegisterMap)
};

QString pageUse(const PanelSimulation::Use& use, const CLedProject& described)
{
    // A page number the project does not hold is shown by its number alone.
    const CLedPage* page = described.page(use.number);
    if (!page)
        return Texts::tr("画面 %1").arg(use.number);
    QStringList parts{Texts::tr("画面 %1 \"%2\"").arg(use.number).arg(page->paramText.trimmed()),
                      Texts::tr("%1 位").arg(page->totalDigits)};
    // Decimals and leading zero are named only when present, whereas the sign is always named.
    if (page->decimals > 0)
        parts << Texts::tr("%1 位小数").arg(page->decimals);
    parts << (page->isSigned ? Texts::tr("有符号") : Texts::tr("无符号"));
    if (page->leadingZero)
        parts << Texts::tr("前导零");
    if (page->settable) {
        QString settable = page->limited
                               ? Texts::tr("可设定 %1–%2").arg(page->minValue).arg(page->maxValue)
                               : Texts::tr("可设定");
        if (page->encrypted)
            settable += Texts::tr("（密码）");
        parts << settable;
    }
    return parts.join(Texts::tr("，"));
}

// Why the uses of one register disagree; empty when they do not.
QString conflictOf(const QVector<PanelSimulation::Use>& uses, const QStringList& named)
{
    // A single use cannot conflict with itself.
    if (uses.size() < 2)
        return QString();
    // Several pages may share one bit; any key, lamp, buzzer or clock use among two or more uses
    // of that bit is a conflict.
    if (uses.first().reg.bit) {
        for (const PanelSimulation::Use& use : uses) {
            if (use.kind != PanelSimulation::Use::Page)
                return Texts::tr("一个位有多个用途：%1").arg(named.join(Texts::tr("、")));
        }
        return QString();
    }
    QSet<int> widths;
    for (const PanelSimulation::Use& use : uses) {
        if (use.kind == PanelSimulation::Use::HighWord)
            return Texts::tr("32 位寄存器的高字另有用途：%1").arg(named.join(Texts::tr("、")));
        // A key, lamp or buzzer bit that lies on a word register.
        if (use.words == 0)
            return Texts::tr("一个字有多个用途：%1").arg(named.join(Texts::tr("、")));
        widths.insert(use.words);
    }
    // Pages that read the same word with different widths, e.g. one with 1 word and one with 2,
    // conflict.
    return widths.size() > 1 ? Texts::tr("既按 16 位又按 32 位读取") : QString();
}

// One use as the report names it, e.g. page 1 "P1" 5 digits, 1 decimal,
// signed, settable 0-500 (password); a high word by its low word as chosen.
QString describe(const PanelSimulation::Use& use, const CLedProject& described,
                 const QString& chosenType)
{
    switch (use.kind) {
    case PanelSimulation::Use::Page:
        return pageUse(use, described);
    case PanelSimulation::Use::Key:
        return Texts::tr("F%1 按键位").arg(use.number);
    case PanelSimulation::Use::FLamp:
        return Texts::tr("F%1 指示灯位").arg(use.number);
    case PanelSimulation::Use::TLamp:
        return Texts::tr("T%1 指示灯位").arg(use.number);
    case PanelSimulation::Use::ClockPoint:
        return Texts::tr("时钟点位");
    case PanelSimulation::Use::Alarm:
        return Texts::tr("报警");
    case PanelSimulation::Use::CustomLeft:
        return Texts::tr("左自定义区");
    case PanelSimulation::Use::CustomRight:
        return Texts::tr("右自定义区");
    case PanelSimulation::Use::Buzzer:
        return Texts::tr("蜂鸣器位");
    case PanelSimulation::Use::DynamicText:
        return Texts::tr("动态文本");
    case PanelSimulation::Use::HighWord:
        break;
    }
    // A high word lies one address above its low word, so a high word at 101 is named as the high
    // word of 100.
    RegisterRef low = use.reg;
    --low.address;
    return Texts::tr("%1 的高字").arg(ChosenRegister::name(chosenType, low));
}

// Once per chosen type that the panel reads as another, its registers in
// the map's order: the image carries only M and D, which the panel reads as
// the PLC's own bit and word types.
QStringList typeWarnings(const QVector<PanelSimulation::Use>& uses, const CLedProject& described,
                         const CPlcModel& plc)
{
    // One entry for each pair of chosen type and bit flag, which gathers the names of its
    // registers.
    struct Sent
    {
        QString type;
        bool bit = false;
        QStringList names;
    };
    // Types are parallel to uses: types.at(i) is the type chosen for uses.at(i).
    const QStringList types = ChosenRegister::types(uses, &described);
    QVector<Sent> sent;
    for (int i = 0; i < uses.size(); ++i) {
        const RegisterRef& reg = uses.at(i).reg;
        // The type under which the panel reads this register: the PLC's default bit or word type.
        const QString& read = reg.bit ? plc.defBit() : plc.defWord();
        // A register without a type (a new page) is read as the panel reads
        // it: nothing was chosen that the panel could read otherwise.
        const CLedRegister* source = ChosenRegister::sourceOf(described, uses.at(i));
        // "M" is the image's only bit, read as the PLC's own bit type: the
        // one way to name a bit on a PLC whose bit type has another name.
        const bool imageBit = reg.bit && types.at(i) == ChosenRegister::imageType(true);
        // No warning when nothing was chosen, when the chosen type is the one the panel reads,
        // when the PLC names no default type, or for an image bit.
        if (!source || source->type.isEmpty() || types.at(i) == read || read.isEmpty() || imageBit)
            continue;
        auto found = std::find_if(sent.begin(), sent.end(), [&](const Sent& s) {
            return s.type == types.at(i) && s.bit == reg.bit;
        });
        if (found == sent.end())
            found = sent.insert(sent.end(), {types.at(i), reg.bit, {}});
        const QString name = ChosenRegister::name(types.at(i), reg);
        // A register used several times, e.g. by a page and by a lamp, is listed once.
        if (!found->names.contains(name))
            found->names << name;
    }
    QStringList lines;
    for (const Sent& s : sent) {
        lines << Texts::tr("%1 类型的寄存器以 %2 写入面板，面板按 PLC 的 %3 读取：%4")
                     .arg(s.type, ChosenRegister::imageType(s.bit),
                          s.bit ? plc.defBit() : plc.defWord(), s.names.join(Texts::tr("、")));
    }
    return lines;
}

} // namespace

QString conflictLine(const Row& row)
{
    return Texts::tr("寄存器 %1：%2").arg(chosenName(row), row.conflict);
}

QVector<Row> rowsOf(const CLedProject& project)
{
    QByteArray image;
    CLedDecodedImage decoded;
    // A project that does not compile cleanly, or an image that does not decode, gives an empty
    // map rather than a partial one.
    if (compileImage(project, image) != ImageCheck::Ok ||
        CLedImageDecoder::decode(image, decoded) != CLedImageDecoder::Decoded)
        return {};
    return rows(PanelSimulation(std::move(decoded), 1), project);
}

QStringList warnings(const QByteArray& image, const CLedProject& described, const CPlcModel* plc)
{
    CLedDecodedImage decoded;
    if (CLedImageDecoder::decode(image, decoded) != CLedImageDecoder::Decoded)
        return {};
    const PanelSimulation panel(std::move(decoded), 1);
    QStringList lines;
    for (const Row& row : rows(panel, described)) {
        if (!row.conflict.isEmpty())
            lines << conflictLine(row);
    }
    if (plc)
        lines << typeWarnings(panel.uses(), described, *plc);
    return lines;
}

QVector<Row> rows(const PanelSimulation& panel, const CLedProject& described)
{
    const QVector<PanelSimulation::Use> uses = panel.uses();
    const QStringList types = ChosenRegister::types(uses, &described);
    QVector<Row> list;
    // Only adjacent uses of the same register are merged, so this relies on panel.uses() keeping
    // each register's uses together.
    for (int first = 0; first < uses.size();) {
        int end = first;
        while (end < uses.size() && uses.at(end).reg == uses.at(first).reg)
            ++end;
        const QVector<PanelSimulation::Use> ofOne = uses.mid(first, end - first);
        Row row;
        row.reg = ofOne.first().reg;
        RegisterRef plain = row.reg;
        // Names are formed without the station; chosenName() adds it back when asked.
        plain.station = 0;
        for (int i = first; i < end; ++i) {
            // Several types chosen for one address give several names, each listed once.
            const QString name = ChosenRegister::name(types.at(i), plain);
            if (!row.names.contains(name))
                row.names << name;
        }
        int words = 0;
        for (int i = first; i < end; ++i) {
            const PanelSimulation::Use& use = uses.at(i);
            row.uses << describe(use, described, types.at(i));
            row.sources << use;
            words = qMax(words, use.words);
            row.written = row.written || use.written;
            // Every use except a key is read by the panel; a register counts as written if any of
            // its uses writes it.
            row.read = row.read || use.kind != PanelSimulation::Use::Key;
        }
        // Bits give 1; a word gives 16 for each word of its widest use and at least 16, e.g. words
        // 2 gives 32, and words 0 (key bits on a word) gives 16.
        row.bits = row.reg.bit ? 1 : 16 * qMax(1, words);
        row.conflict = conflictOf(ofOne, row.uses);
        list.append(row);
        first = end;
    }
    return list;
}

QString chosenName(const Row& row, bool withStation)
{
    QStringList names;
    // Several names are joined with " / ", each carrying the station when `withStation` is set.
    for (const QString& name : row.names)
        names << ChosenRegister::onStation(name, row.reg.station, withStation);
    return names.join(QStringLiteral(" / "));
}

QString access(const Row& row)
{
    // A row that is only written is "写"; every other row, including one with neither flag, is "读".
    if (row.read && row.written)
        return Texts::tr("读写");
    return row.written ? Texts::tr("写") : Texts::tr("读");
}

QByteArray csv(const QVector<Row>& rows)
{
    // One header line followed by one line for each row, with CRLF line ends; the station has a
    // column of its own, and the register and image names are given without it.
    QString text = QStringLiteral("register,station,image,bits,access,uses,conflict\r\n");
    for (const Row& row : rows) {
        RegisterRef plain = row.reg;
        plain.station = 0;
        const QStringList fields{row.names.join(QStringLiteral(" / ")),
                                 QString::number(row.reg.station),
                                 plain.name(),
                                 QString::number(row.bits),
                                 access(row),
                                 row.uses.join(QStringLiteral("; ")),
                                 row.conflict};
        QStringList quoted;
        for (const QString& field : fields)
            quoted << CsvText::field(field);
        text += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

} // namespace RegisterMap
