#pragma once

#include "../simulator/SimulatorFixture.h"
#include "plc/LinkParameterTables.h"
#include "project/CLedProject.h"

inline quint32 linkIndexOf(LinkParameterTables::Table table, const char* text)
{
    return LinkParameterTables::indexOf(table, QLatin1String(text), 99);
}

// The line panel of the simulator's tests as a Modbus project: `kind` is
// "rtu" or "ascii" (Generic Modbus) or "delta". Generic Modbus pages are
// 4X (holding), but H1 is 3X5 (an input register) and C1 a settable 32-bit 4X102;
// keys, lamps and the buzzer are coils from 10 on. Delta keeps the line panel's D and M, with C1
// as a 32-bit D4096 in Delta's second D stretch. The link is 19200,8,N,1
// (a pseudo-terminal takes no parity: setting one fails once nothing else
// changes).
inline void makeModbus(CLedProject& p, const QString& kind)
{
    fillLinePanel(p);
    p.options().setBootTextEnabled(false);
    p.plcVendorIndex = kind == QLatin1String("delta") ? 2 : 4;
    p.plcModelIndex = kind == QLatin1String("ascii") ? 1 : 0;
    p.link.station = 1;
    p.link.baudIndex = linkIndexOf(LinkParameterTables::BaudRates, "19200");
    p.link.dataBitsIndex = linkIndexOf(LinkParameterTables::DataBits, "8");
    p.link.parityIndex = linkIndexOf(LinkParameterTables::Parity, "NO");
    p.link.stopBitsIndex = linkIndexOf(LinkParameterTables::StopBits, "1");
    p.setPageCount(1, 2);
    p.setPageSettable(1, true);
    if (kind == QLatin1String("delta")) {
        p.setPageAddress(1, 4096);
        return;
    }
    for (int i = 0; i < p.pageCount(); ++i)
        p.setPageRegType(i, QStringLiteral("4X"));
    p.setPageRegType(2, QStringLiteral("3X"));
    p.setPageAddress(2, 5);
    // The image keeps a word for each of these bits (it knows M and D only):
    // away from the words the pages and areas use.
    p.keyRegister = CLedRegister::of(QStringLiteral("0X"), 10);
    p.keyLampRegister = CLedRegister::of(QStringLiteral("0X"), 20);
    p.tLampRegister = CLedRegister::of(QStringLiteral("0X"), 30);
    p.buzzerRegister = CLedRegister::of(QStringLiteral("0X"), 50);
    for (CLedRegister* reg :
         {&p.alarmRegister, &p.leftRegister, &p.rightRegister, &p.extraRegisters[0]})
        reg->type = QStringLiteral("4X");
}
