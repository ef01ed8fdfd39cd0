/*
 * Gives every Modbus client the same front. read and write clear the last failure, count the
 * request and hand it to the subclass's readBlock or writeCells, which report any failure through
 * failed. forTarget picks the ASCII client for ASCII framing and the libmodbus client for the
 * others. exceptionName turns an exception code into text for a message.
 */
#include "online/ModbusClient.h"

#include "online/LibModbusClient.h"
#include "online/ModbusAsciiClient.h"

bool ModbusClient::read(int unit, Modbus::Table table, quint16 address, int count,
                        QVector<quint16>& values)
{
    // These are cleared before each request, so failure(), exceptionCode() and failureText()
    // describe only the last one.
    m_failure = Failure::None;
    m_exception = 0;
    m_text.clear();
    // The count goes up even when the request then fails, for example on a failed connect.
    ++m_requests;
    return readBlock(unit, table, address, count, values);
}

bool ModbusClient::write(int unit, const Modbus::Cell& cell, const QVector<quint16>& values)
{
    m_failure = Failure::None;
    m_exception = 0;
    m_text.clear();
    ++m_requests;
    return writeCells(unit, cell, values);
}

bool ModbusClient::failed(Failure failure, const QString& text, int exception)
{
    m_failure = failure;
    m_text = text;
    m_exception = exception;
    return false;
}

std::unique_ptr<ModbusClient> ModbusClient::forTarget(const PlcTarget& target, int timeoutMs)
{
    if (target.framing == PlcTarget::Framing::Ascii)
        return std::make_unique<ModbusAsciiClient>(target, timeoutMs);
    return std::make_unique<LibModbusClient>(target, timeoutMs);
}

QString ModbusClient::exceptionName(int code)
{
    // The list is indexed by exception code. Codes 0 and 9 are null and, like codes past the end,
    // give only the bare number: 12 gives "exception 12".
    static const char* const names[] = {nullptr,
                                        "illegal function",
                                        "illegal data address",
                                        "illegal data value",
                                        "slave device failure",
                                        "acknowledge",
                                        "slave device busy",
                                        "negative acknowledge",
                                        "memory parity error",
                                        nullptr,
                                        "gateway path unavailable",
                                        "gateway target device failed to respond"};
    if (code > 0 && code < int(sizeof names / sizeof *names) && names[code])
        return QStringLiteral("exception %1, %2").arg(code).arg(QLatin1String(names[code]));
    return QStringLiteral("exception %1").arg(code);
}
