// The panel's replies on the serial link.
#include "FuzzInput.h"
#include "serial/PanelFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    QByteArray payload;
    // The payload must hold at least two bytes before one big-endian 16-bit value is read from it.
    if (PanelFrame::parseReply(bytes.constData(), bytes.size(), payload) && payload.size() >= 2)
        PanelFrame::bigEndian16(payload, 0);
    return 0;
}
