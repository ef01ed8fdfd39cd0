/*
 * Chooses the register type letter and display name for the uses that the panel simulation
 * records. sourceOf maps a use's kind to the project register that configures it. types takes that
 * register's type when one is set, otherwise "M" for a bit or "D" for a word. A HighWord use takes
 * the type of the word one address below it.
 */
#include "simulator/ChosenRegister.h"

#include "project/CLedProject.h"

#include <QMap>

namespace ChosenRegister {

using Use = PanelSimulation::Use;

const CLedRegister* sourceOf(const CLedProject& p, const Use& use)
{
    switch (use.kind) {
    case Use::Page:
        // A page number with no page gives nullptr, so that use falls back to the image type.
        return p.page(use.number) ? &p.page(use.number)->reg : nullptr;
    case Use::Key:
        return &p.keyRegister;
    case Use::FLamp:
        return &p.keyLampRegister;
    case Use::TLamp:
    // ClockPoint shares tLampRegister with TLamp.
    case Use::ClockPoint:
        return &p.tLampRegister;
    case Use::Alarm:
        return &p.alarmRegister;
    case Use::CustomLeft:
        return &p.leftRegister;
    case Use::CustomRight:
        return &p.rightRegister;
    case Use::Buzzer:
        return &p.buzzerRegister;
    case Use::DynamicText:
        // DynamicText always reads the first extra register.
        return &p.extraRegisters[0];
    case Use::HighWord:
        // HighWord has no register of its own; types fills in its type from the low word.
        break;
    }
    return nullptr;
}

QStringList types(const QVector<Use>& uses, const CLedProject* project)
{
    QStringList list;
    // The first non-HighWord use of each register fixes its type; later uses of the same register
    // do not overwrite it.
    QMap<RegisterRef, QString> ofLowWord;
    for (const Use& use : uses) {
        QString type = imageType(use.reg.bit);
        if (const CLedRegister* source = project ? sourceOf(*project, use) : nullptr;
            source && !source->type.isEmpty())
            type = source->type;
        list << type;
        if (use.kind != Use::HighWord && !ofLowWord.contains(use.reg))
            ofLowWord.insert(use.reg, type);
    }
    for (int i = 0; i < uses.size(); ++i) {
        if (uses.at(i).kind != Use::HighWord)
            continue;
        RegisterRef low = uses.at(i).reg;
        // A HighWord at D101 takes the type of the use at D100; if no use is listed there, it
        // keeps its own type.
        --low.address;
        list[i] = ofLowWord.value(low, list.at(i));
    }
    return list;
}

QString imageType(bool bit)
{
    return bit ? QStringLiteral("M") : QStringLiteral("D");
}

QString onStation(const QString& plain, quint32 station, bool withStation)
{
    // Station 0 is left out unless withStation is set; station 2 with "D100" gives "2:D100".
    return withStation || station != 0 ? QStringLiteral("%1:%2").arg(station).arg(plain) : plain;
}

QString name(const QString& type, const RegisterRef& ref, bool withStation)
{
    return onStation(type + QString::number(ref.address), ref.station, withStation);
}

QString name(const CLedRegister& reg, bool withStation)
{
    const RegisterRef ref = RegisterRef::of(reg);
    // A register with no type set falls back to M or D by its bit flag.
    return name(!reg.type.isEmpty() ? reg.type : imageType(ref.bit), ref, withStation);
}

} // namespace ChosenRegister
