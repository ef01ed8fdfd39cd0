#include "report/RegisterMap.h"

#include "project/CLedImageDecoder.h"
#include "project/CLedProject.h"
#include "project/CsvText.h"

#include <QCoreApplication>
#include <QSet>

namespace RegisterMap {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(RegisterMap)
};

QString pageUse(const PanelSimulation::Use& use, const CLedProject& described)
{
    const CLedPage* page = described.page(use.number);
    if (!page)
        return Texts::tr("画面 %1").arg(use.number);
    QStringList parts{Texts::tr("画面 %1 \"%2\"").arg(use.number).arg(page->paramText.trimmed()),
                      Texts::tr("%1 位").arg(page->totalDigits)};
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
    if (uses.size() < 2)
        return QString();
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
    return widths.size() > 1 ? Texts::tr("既按 16 位又按 32 位读取") : QString();
}

} // namespace

QString describe(const PanelSimulation::Use& use, const CLedProject& described)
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
    RegisterRef low = use.reg;
    --low.address;
    return Texts::tr("%1 的高字").arg(low.name());
}

QStringList conflicts(const QByteArray& image, const CLedProject& described)
{
    CLedDecodedImage decoded;
    if (CLedImageDecoder::decode(image, decoded) != CLedImageDecoder::Decoded)
        return {};
    const PanelSimulation panel(std::move(decoded), 1);
    QStringList lines;
    for (const Row& row : rows(panel, described)) {
        if (!row.conflict.isEmpty())
            lines << QStringLiteral("%1: %2").arg(row.reg.name(), row.conflict);
    }
    return lines;
}

QVector<Row> rows(const PanelSimulation& panel, const CLedProject& described)
{
    const QVector<PanelSimulation::Use> uses = panel.uses();
    QVector<Row> list;
    for (int first = 0; first < uses.size();) {
        int end = first;
        while (end < uses.size() && uses.at(end).reg == uses.at(first).reg)
            ++end;
        const QVector<PanelSimulation::Use> ofOne = uses.mid(first, end - first);
        Row row;
        row.reg = ofOne.first().reg;
        int words = 0;
        for (const PanelSimulation::Use& use : ofOne) {
            row.uses << describe(use, described);
            words = qMax(words, use.words);
            row.written = row.written || use.written;
            row.read = row.read || use.kind != PanelSimulation::Use::Key;
        }
        row.bits = row.reg.bit ? 1 : 16 * qMax(1, words);
        row.conflict = conflictOf(ofOne, row.uses);
        list.append(row);
        first = end;
    }
    return list;
}

QString access(const Row& row)
{
    if (row.read && row.written)
        return Texts::tr("读写");
    return row.written ? Texts::tr("写") : Texts::tr("读");
}

QByteArray csv(const QVector<Row>& rows)
{
    QString text = QStringLiteral("register,station,bits,access,uses,conflict\r\n");
    for (const Row& row : rows) {
        RegisterRef plain = row.reg;
        plain.station = 0;
        const QStringList fields{
            plain.name(), QString::number(row.reg.station),    QString::number(row.bits),
            access(row),  row.uses.join(QStringLiteral("; ")), row.conflict};
        QStringList quoted;
        for (const QString& field : fields)
            quoted << CsvText::field(field);
        text += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

} // namespace RegisterMap
