#pragma once

#include "online/ModbusClient.h"
#include "serial/PortClaim.h"

struct _modbus;

// Modbus RTU on a serial port and Modbus TCP, through libmodbus. A serial
// port is claimed with our lock file first, as the panel download does, so
// that Segmo and the simulator never share it.
class LibModbusClient : public ModbusClient
{
public:
    LibModbusClient(const PlcTarget& target, int timeoutMs);
    ~LibModbusClient() override;
    void close() override;

protected:
    bool readBlock(int unit, Modbus::Table table, quint16 address, int count,
                   QVector<quint16>& values) override;
    bool writeCells(int unit, const Modbus::Cell& cell, const QVector<quint16>& values) override;

private:
    bool connectIfNeeded(int unit);
    // Turns libmodbus's errno into a failure; the link is dropped unless the
    // PLC answered with an exception.
    bool requestFailed(int error);

    PlcTarget m_target;
    int m_timeoutMs;
    _modbus* m_ctx = nullptr;
    PortClaim m_claim;
};
