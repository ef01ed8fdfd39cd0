/*
 * Builds and runs a panel simulation fed by a Modbus PLC. make() checks the project's PLC against
 * the known Modbus kinds and resolves the target and serial line, with the user's options over the
 * project's link settings. It then places every register in the PLC's tables and hands them to a
 * PlcPoller that owns the client. poll() reads through the poller and copies the values into the
 * panel's memory. holdKey and setPageValue act on the panel first, then go through writeThrough to
 * send the same bit or value to the PLC when writes are on.
 */
#include "online/OnlineSimulation.h"

#include "online/OnlinePlc.h"

namespace {

// Stores the reason only when the caller asked for one, and always returns false so a check can
// end with return fail(...).
bool fail(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

// The link's line and station: the options over the project's settings.
// `link` is the project's, or what the image's header keeps of it (no station).
bool linkOf(PlcTarget& target, const CLedLinkSettings& link, bool hasStation,
            const OnlineOptions& options, QString* why)
{
    // TCP needs no line; a serial target takes the --plc-link text first, else the project's link
    // settings.
    if (!target.isTcp()) {
        std::optional<SerialLink::Line> line;
        if (!options.line.isEmpty())
            line = PlcTarget::parseLine(options.line, why);
        else
            line = PlcTarget::lineOf(link, why);
        if (!line)
            return false;
        target.line = *line;
    }
    // An option of 0 or more wins, then the low byte of the project's station, then 1 for an
    // image, which keeps no station; options.station -1 with link.station 0x0103 gives 3.
    target.station = options.station >= 0 ? options.station
                     : hasStation         ? int(link.station & 0xFF)
                                          : 1;
    // Every link refuses more than 255; a serial link also refuses 0 and 248-255, so unit 0 passes
    // over TCP but station 0 on COM3 fails.
    if (target.station > 255 || (!target.isTcp() && (target.station < 1 || target.station > 247)))
        return fail(why, QStringLiteral("station %1: a Modbus station is 1-247 (a TCP unit "
                                        "0-255)")
                             .arg(target.station));
    return true;
}

} // namespace

OnlineSimulation::OnlineSimulation(PanelSimulation& panel, PlcTarget target,
                                   std::unique_ptr<PlcPoller> poller)
    : m_panel(panel), m_target(std::move(target)), m_poller(std::move(poller))
{}

std::unique_ptr<OnlineSimulation> OnlineSimulation::make(PanelSimulation& panel,
                                                         const std::optional<CLedProject>& source,
                                                         const OnlineOptions& options, QString* why)
{
    // The PLC kind decides both the framing and the address scheme the registers are placed with.
    const CLedProject& p = panel.project();
    const std::optional<OnlinePlc::Kind> kind = OnlinePlc::of(p.plcVendorIndex, p.plcModelIndex);
    if (!kind) {
        fail(why, QStringLiteral("the project's PLC (catalogue vendor %1, model %2) does not "
                                 "speak Modbus: online simulation reaches %3")
                      .arg(p.plcVendorIndex)
                      .arg(p.plcModelIndex)
                      .arg(OnlinePlc::supportedNames()));
        return nullptr;
    }
    PlcTarget target;
    target.framing = kind->framing;
    // setTarget must run first: it may switch the framing to Tcp, and linkOf reads isTcp() to skip
    // the serial line.
    if (!target.setTarget(options.target, why) ||
        !linkOf(target, source ? source->link : p.link, source.has_value(), options, why))
        return nullptr;
    QVector<OnlineRegister> registers;
    // The resolved station is passed on, so registers of station 0 are asked at the link's
    // station.
    if (!OnlineRegisters::build(panel, source ? &*source : nullptr, kind->scheme, target.station,
                                registers, why))
        return nullptr;
    auto poller =
        std::make_unique<PlcPoller>(ModbusClient::forTarget(target, options.timeoutMs), registers);
    std::unique_ptr<OnlineSimulation> online(
        new OnlineSimulation(panel, std::move(target), std::move(poller)));
    online->m_writes = options.writes;
    // Without a source project the registers were placed from the image's M and D alone, so the
    // user is told how they are read.
    if (!source)
        online->m_notice = QStringLiteral(
            "an image holds only bits (M) and words (D): M is read as a coil and D as a holding "
            "register; open the project to read each register as it was chosen");
    return online;
}

PlcPoller::Result OnlineSimulation::poll()
{
    const PlcPoller::Result result = fetch();
    show(result);
    return result;
}

void OnlineSimulation::show(const PlcPoller::Result& result)
{
    // A failed poll carries no values; the panel keeps what it showed last.
    if (!result.ok)
        return;
    for (auto it = result.values.cbegin(); it != result.values.cend(); ++it)
        m_panel.memory().write(it.key(), it.value(), 1);
}

bool OnlineSimulation::writeThrough(const RegisterRef& ref, qint64 value, int words, QString* why)
{
    // With writes off nothing is sent and the call still succeeds, so the panel's change stands
    // and the log says it was not written.
    if (m_writes && !m_poller->write(ref, value, words, why))
        return false;
    if (m_log) {
        // The log names the register as the PLC knows it; a ref that none of the poller's
        // registers has writes no line.
        for (const OnlineRegister& reg : m_poller->registers()) {
            if (!(reg.ref == ref))
                continue;
            m_log(m_writes ? QStringLiteral("wrote %1 to %2").arg(value).arg(reg.describe())
                           : QStringLiteral("reading only: %1 not written to %2")
                                 .arg(value)
                                 .arg(reg.describe()));
        }
    }
    return true;
}

bool OnlineSimulation::holdKey(int key, bool held, QString* why)
{
    // The panel takes the key first, whatever the PLC link does.
    m_panel.holdKey(key, held);
    const CLedProject& p = m_panel.project();
    // Only keys 1 to kKeys have a key bit, and only when the project uses a key address; other
    // keys stay in the panel and succeed.
    if (!p.useKeyAddress || key < 1 || key > PanelSimulation::kKeys)
        return true;
    RegisterRef bit = RegisterRef::of(p.keyRegister);
    // Key bits follow the key register in order: key 1 is its own address, key 3 the address two
    // past it.
    bit.address += quint32(key - 1);
    return writeThrough(bit, held ? 1 : 0, 1, why);
}

PanelSimulation::SetResult OnlineSimulation::setPageValue(qint64 raw, quint32 password,
                                                          QString* why)
{
    // The PLC is written only after the panel accepted value and password; any other result
    // returns untouched.
    const PanelSimulation::SetResult result = m_panel.setPageValue(raw, password);
    if (result != PanelSimulation::SetResult::Done)
        return result;
    const CLedPage& page = *m_panel.project().page(m_panel.currentPage());
    const RegisterRef ref = RegisterRef::of(page.reg);
    // wordsOf picks one or two words. A PLC failure only rewrites the reason, and the result stays
    // Done because the panel already holds the value.
    if (!writeThrough(ref, raw, m_panel.wordsOf(ref), why) && why)
        *why = QStringLiteral("the PLC did not take the value: %1").arg(*why);
    return result;
}
