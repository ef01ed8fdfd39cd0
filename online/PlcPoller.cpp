/*
 * Runs the poll plan against a ModbusClient, turns the replies into one 16-bit value per register,
 * and writes the panel's coils and words back. The constructor plans the blocks once from the
 * registers. poll, write and close each take the link mutex, so a worker thread's poll and a key's
 * write never interleave requests. cancel only sets a flag that poll checks between blocks. After
 * a block's Modbus exception, exceptionAt spends extra single-cell reads to name the register at
 * fault.
 */
#include "online/PlcPoller.h"

#include <QElapsedTimer>

QString PlcPoller::Result::failureLine() const
{
    // An exception means the PLC answered and refused; any other failure is reported as a missing
    // link.
    return (failure == ModbusClient::Failure::Exception ? QStringLiteral("Modbus exception: %1")
                                                        : QStringLiteral("no PLC link: %1"))
        .arg(error);
}

PlcPoller::PlcPoller(std::unique_ptr<ModbusClient> client, QVector<OnlineRegister> registers)
    : m_client(std::move(client)), m_registers(std::move(registers)),
      m_blocks(PollPlan::blocks(m_registers))
{}

PlcPoller::Result PlcPoller::poll()
{
    const std::lock_guard<std::mutex> lock(m_link);
    QElapsedTimer clock;
    clock.start();
    Result result;
    // The client's request count is cumulative; the difference counts this poll's requests,
    // including those exceptionAt adds.
    const int before = m_client->requests();
    QVector<QVector<quint16>> read;
    for (const PollBlock& block : m_blocks) {
        // Checked before each block, so a cancel waits at most for the request already on the
        // link; a cancelled result reports zero requests and time.
        if (m_cancelled) {
            result.failure = ModbusClient::Failure::NoLink;
            result.error = QStringLiteral("cancelled");
            return result;
        }
        QVector<quint16> values;
        // The first failed block ends the poll with no values at all.
        if (!m_client->read(block.unit, block.table, block.start, block.count, values)) {
            result.failure = m_client->failure();
            result.error = result.failure == ModbusClient::Failure::Exception
                               ? exceptionAt(block)
                               : m_client->failureText();
            result.requests = m_client->requests() - before;
            result.milliseconds = clock.elapsed();
            return result;
        }
        read.append(values);
    }
    // Each register takes its cell from the first block that holds it: with a block starting at
    // 100 of 5 cells, a register at 103 takes read[i][3].
    for (const OnlineRegister& reg : m_registers) {
        for (int i = 0; i < m_blocks.size(); ++i) {
            const PollBlock& block = m_blocks[i];
            if (block.holds(reg.unit, reg.cell)) {
                result.values.insert(reg.ref, read[i][reg.cell.address - block.start]);
                break;
            }
        }
    }
    result.ok = true;
    result.requests = m_client->requests() - before;
    result.milliseconds = clock.elapsed();
    return result;
}

// A block's exception names the register that caused it: a block of one
// is that register; otherwise each of the block's registers is asked alone
// until one fails the same way.
QString PlcPoller::exceptionAt(const PollBlock& block)
{
    // The block's text and code are kept first, because each single read below replaces the
    // client's last failure.
    const QString blockText = m_client->failureText();
    const int code = m_client->exceptionCode();
    auto named = [](const OnlineRegister& reg, const QString& text) {
        return QStringLiteral("%1 at station %2: %3").arg(reg.describe()).arg(reg.unit).arg(text);
    };
    QStringList names;
    for (const OnlineRegister& reg : m_registers) {
        if (!block.holds(reg.unit, reg.cell))
            continue;
        if (block.count == 1)
            return named(reg, blockText);
        names << reg.name;
        QVector<quint16> ignored;
        // A register is blamed only when it fails alone with the block's exception code; one that
        // reads, or fails another way, is passed over.
        if (!m_client->read(reg.unit, reg.cell.table, reg.cell.address, 1, ignored) &&
            m_client->failure() == ModbusClient::Failure::Exception &&
            m_client->exceptionCode() == code)
            return named(reg, m_client->failureText());
    }
    // No single register repeated the exception, so the message lists all the block's registers
    // and its range.
    return QStringLiteral("%1 (%2 cells from %3, station %4): %5")
        .arg(names.join(QStringLiteral(", ")), QString::number(block.count),
             Modbus::cellName({block.table, block.start}), QString::number(block.unit), blockText);
}

const OnlineRegister* PlcPoller::find(const RegisterRef& ref) const
{
    for (const OnlineRegister& reg : m_registers) {
        if (reg.ref == ref)
            return &reg;
    }
    return nullptr;
}

void PlcPoller::close()
{
    const std::lock_guard<std::mutex> lock(m_link);
    m_client->close();
}

bool PlcPoller::write(const RegisterRef& ref, qint64 value, int words, QString* why)
{
    // Held for the whole write, both requests of a split pair included.
    const std::lock_guard<std::mutex> lock(m_link);
    const OnlineRegister* reg = find(ref);
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    // Only registers marked written are sent, so an unknown ref never reaches the PLC.
    if (!reg || !reg->written)
        return fail(QStringLiteral("%1 is not a register the panel writes").arg(ref.name(true)));
    const Modbus::Table table = reg->cell.table;
    if (table != Modbus::Table::Coils && table != Modbus::Table::HoldingRegisters)
        return fail(QStringLiteral("%1 is read-only in the PLC").arg(reg->describe()));
    // A coil takes 1 for any nonzero value; a word takes the low 16 bits, and with words 2 the
    // high 16 follow: 0x12345 sends 0x2345 then 0x0001.
    QVector<quint16> cells{quint16(value & 0xFFFF)};
    if (table == Modbus::Table::Coils)
        cells = {quint16(value != 0 ? 1 : 0)};
    else if (words == 2)
        cells.append(quint16((value >> 16) & 0xFFFF));
    // Two words go in one request where they are neighbours in the PLC
    // (Delta's D4095 and D4096 are not).
    RegisterRef highRef = ref;
    ++highRef.address;
    const OnlineRegister* high = cells.size() == 2 ? find(highRef) : nullptr;
    // A high word in another station or table, or not in the next cell, goes as a second write
    // after the low one; a failure of either names the low register.
    if (high && !(high->unit == reg->unit && high->cell.table == table &&
                  high->cell.address == reg->cell.address + 1)) {
        if (!m_client->write(reg->unit, reg->cell, {cells[0]}) ||
            !m_client->write(high->unit, high->cell, {cells[1]}))
            return fail(QStringLiteral("%1: %2").arg(reg->describe(), m_client->failureText()));
        return true;
    }
    if (!m_client->write(reg->unit, reg->cell, cells))
        return fail(QStringLiteral("%1: %2").arg(reg->describe(), m_client->failureText()));
    return true;
}
