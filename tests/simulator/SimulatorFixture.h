#pragma once

#include "project/CLedImageDecoder.h"
#include "project/CLedProject.h"

#include <functional>

// A small line panel project: P1 (D100, 4 digits, settable 0..1200), C1
// (D102, 5 digits, 1 decimal, leading zeros), H1 (D110, signed, 4 digits,
// 2 decimals) and P2 (D130, settable with the password, 1..20); F1..F4 call
// them up; F1 and F2 have lamps (F2 flickers), T1 belongs to P1 and T2 to
// H1 (flickering); custom areas D0 and D1; dynamic text STOP/RUN/ERR on
// D140; boot text "HELLO" for 3 s; the alarm on D2.
inline void fillLinePanel(CLedProject& p)
{
    p.isOpen = true;
    p.modelName = QStringLiteral("DX-PANEL-9A");
    auto page = [&](const char* label, quint32 address, quint32 digits, quint32 decimals) {
        const int i = p.addPage();
        p.setPageParamText(i, QLatin1String(label));
        p.setPageRegType(i, QStringLiteral("D"));
        p.setPageAddress(i, address);
        p.setPageTotalDigits(i, digits);
        p.setPageDecimals(i, decimals);
        return i;
    };
    const int p1 = page("P1", 100, 4, 0);
    p.setPageSettable(p1, true);
    p.setPageLimited(p1, true);
    p.setPageMinValue(p1, 0);
    p.setPageMaxValue(p1, 1200);
    const int c1 = page("C1", 102, 5, 1);
    p.setPageLeadingZero(c1, true);
    const int h1 = page("H1", 110, 4, 2);
    p.setPageSigned(h1, true);
    const int p2 = page("P2", 130, 2, 0);
    p.setPageSettable(p2, true);
    p.setPageEncrypted(p2, true);
    p.setPageLimited(p2, true);
    p.setPageMinValue(p2, 1);
    p.setPageMaxValue(p2, 20);
    for (int key = 1; key <= 4; ++key)
        p.assignFKey(key - 1, key);
    p.assignFLamp(p1, 1);
    p.assignFLamp(c1, 2);
    p.setFLampFlicker(1, false);
    p.setFLampFlicker(2, true);
    p.assignTLamp(p1, 1);
    p.assignTLamp(h1, 2);
    p.setTLampFlicker(1, false);
    p.setTLampFlicker(2, true);
    p.password = 2468;
    CLedPanelOptions& o = p.options();
    o.setDynTextRows(3);
    o.setDynTextValues(QStringLiteral("0|1|2|"));
    o.setDynTextContents(QStringLiteral("STOP|RUN|ERR|"));
    p.extraRegisters[0] = CLedRegister::of(QStringLiteral("D"), 140);
    o.setBootTextEnabled(true);
    o.setBootText(QStringLiteral("HELLO"));
    o.setBootTextTime(3);
}

// The fixture, changed by `tweak`, compiled and read back as a panel reads it.
inline CLedDecodedImage linePanelImage(const std::function<void(CLedProject&)>& tweak = {})
{
    CLedProject project;
    fillLinePanel(project);
    if (tweak)
        tweak(project);
    CLedDecodedImage image;
    CLedImageDecoder::decode(project.buildImage(), image);
    return image;
}
