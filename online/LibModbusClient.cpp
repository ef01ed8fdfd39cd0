/*
 * Speaks Modbus RTU or TCP to one PLC target through libmodbus, making the context on the first
 * request and keeping it for later ones. connectIfNeeded builds a TCP or RTU context, claiming a
 * serial device first, then sets the response time-out and connects. readBlock and writeCells each
 * make one libmodbus call and pass any error to requestFailed. A Modbus exception answer leaves
 * the link open, but every other error closes it, so the next request connects afresh. close frees
 * the context and releases the port claim, and the destructor calls it.
 */
#include "online/LibModbusClient.h"

#include <cerrno>
#include <modbus/modbus.h>

LibModbusClient::LibModbusClient(const PlcTarget& target, int timeoutMs)
    : m_target(target), m_timeoutMs(timeoutMs)
{}

LibModbusClient::~LibModbusClient()
{
    close();
}

void LibModbusClient::close()
{
    if (m_ctx) {
        modbus_close(m_ctx);
        modbus_free(m_ctx);
        m_ctx = nullptr;
    }
    // The claim is released whether or not a context was made, so the close after a failed connect
    // also gives the port back.
    m_claim.release();
}

bool LibModbusClient::connectIfNeeded(int unit)
{
    if (!m_ctx) {
        if (m_target.isTcp()) {
            m_ctx = modbus_new_tcp_pi(m_target.host.toUtf8().constData(),
                                      QByteArray::number(m_target.port).constData());
        } else {
            // A nonzero result names the process that holds the device, and no RTU context is made
            // then.
            const long holder = m_claim.take(m_target.device.toStdString());
            if (holder != 0)
                return failed(
                    Failure::NoLink,
                    QStringLiteral("%1 is in use by process %2").arg(m_target.device).arg(holder));
            const SerialLink::Line& line = m_target.line;
            m_ctx = modbus_new_rtu(m_target.device.toLocal8Bit().constData(), int(line.baud),
                                   line.parity, line.dataBits, line.stopBits);
        }
        if (!m_ctx)
            return failed(Failure::NoLink,
                          QStringLiteral("%1: %2").arg(
                              m_target.text, QString::fromLocal8Bit(modbus_strerror(errno))));
        // The time-out is at least 1 ms and is split into whole seconds and microseconds: 2500 ms
        // gives 2 s and 500000 µs.
        const int ms = qMax(1, m_timeoutMs);
        modbus_set_response_timeout(m_ctx, uint32_t(ms / 1000), uint32_t(ms % 1000) * 1000);
        if (modbus_connect(m_ctx) != 0) {
            // errno is saved before close(), because the libmodbus calls in close could change it.
            const int error = errno;
            close();
            return failed(Failure::NoLink,
                          QStringLiteral("%1: %2").arg(
                              m_target.text, QString::fromLocal8Bit(modbus_strerror(error))));
        }
    }
    // The station is set before every request, so one open link can serve registers of several
    // units.
    modbus_set_slave(m_ctx, unit);
    return true;
}

bool LibModbusClient::requestFailed(int error)
{
    const QString why = QString::fromLocal8Bit(modbus_strerror(error));
    // Codes above MODBUS_ENOBASE, up to the gateway-target exception, are the PLC's own exception
    // answers; MODBUS_ENOBASE + 2 gives exception 2, "illegal data address".
    if (error > MODBUS_ENOBASE && error <= MODBUS_ENOBASE + MODBUS_EXCEPTION_GATEWAY_TARGET) {
        const int code = error - MODBUS_ENOBASE;
        return failed(Failure::Exception, exceptionName(code), code);
    }
    // A late answer must not be taken for the next request's: start afresh.
    close();
    if (error == ETIMEDOUT || error == EMBBADCRC || error == EMBBADDATA || error == EMBBADSLAVE)
        return failed(Failure::NoAnswer, QStringLiteral("no answer from the PLC (%1)").arg(why));
    return failed(Failure::NoLink, QStringLiteral("%1: %2").arg(m_target.text, why));
}

bool LibModbusClient::readBlock(int unit, Modbus::Table table, quint16 address, int count,
                                QVector<quint16>& values)
{
    if (!connectIfNeeded(unit))
        return false;
    values.resize(count);
    int got = -1;
    if (Modbus::isBitTable(table)) {
        QVector<uint8_t> bits(count);
        got = table == Modbus::Table::Coils
                  ? modbus_read_bits(m_ctx, address, count, bits.data())
                  : modbus_read_input_bits(m_ctx, address, count, bits.data());
        // The bits are copied only when the whole count came back; a short read leaves values
        // unfilled and goes on to requestFailed.
        for (int i = 0; i < count && got == count; ++i)
            values[i] = bits[i] ? 1 : 0;
    } else {
        got = table == Modbus::Table::HoldingRegisters
                  ? modbus_read_registers(m_ctx, address, count, values.data())
                  : modbus_read_input_registers(m_ctx, address, count, values.data());
    }
    if (got == count)
        return true;
    // A short but non-negative count has no errno of its own, so it is reported as EMBBADDATA,
    // which requestFailed treats as no answer.
    return requestFailed(got < 0 ? errno : EMBBADDATA);
}

bool LibModbusClient::writeCells(int unit, const Modbus::Cell& cell, const QVector<quint16>& values)
{
    if (values.isEmpty() || !connectIfNeeded(unit))
        return false;
    int done = -1;
    if (cell.table == Modbus::Table::Coils)
        done = modbus_write_bit(m_ctx, cell.address, values.first() ? 1 : 0);
    else if (values.size() == 1)
        done = modbus_write_register(m_ctx, cell.address, values.first());
    else
        done = modbus_write_registers(m_ctx, cell.address, values.size(), values.data());
    // Every write function here reports at least 1 on success, whether it wrote one cell or
    // several registers.
    if (done >= 1)
        return true;
    return requestFailed(done < 0 ? errno : EMBBADDATA);
}
