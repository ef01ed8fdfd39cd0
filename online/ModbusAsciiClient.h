#pragma once

#include "online/ModbusClient.h"
#include "platform/SerialLink.h"

// Modbus ASCII on our own serial link (libmodbus has no ASCII): one
// request, then its answer line, within the time-out.
class ModbusAsciiClient : public ModbusClient
{
public:
    ModbusAsciiClient(const PlcTarget& target, int timeoutMs);
    void close() override;

protected:
    bool readBlock(int unit, Modbus::Table table, quint16 address, int count,
                   QVector<quint16>& values) override;
    bool writeCells(int unit, const Modbus::Cell& cell, const QVector<quint16>& values) override;

private:
    // Sends `pdu` to `unit` and takes its answer's PDU; an exception answer
    // is a failure.
    bool transact(int unit, const QByteArray& pdu, QByteArray& answer);
    bool readLine(QByteArray& line);

    PlcTarget m_target;
    int m_timeoutMs;
    SerialLink m_link;
};
