#pragma once

#include "online/ModbusCell.h"
#include "online/PlcTarget.h"

#include <QString>
#include <QVector>
#include <memory>

// A Modbus master's link to one PLC: reads blocks of a table and writes
// cells, one request at a time, and says why a request failed.
class ModbusClient
{
public:
    enum class Failure
    {
        None,
        NoAnswer,  // the time-out passed without a (valid) answer
        Exception, // the PLC answered with a Modbus exception
        NoLink,    // the port or the connection could not be opened, or broke
    };

    virtual ~ModbusClient() = default;

    // Reads `count` values of `table` from `address` on: 0 or 1 for bits.
    bool read(int unit, Modbus::Table table, quint16 address, int count, QVector<quint16>& values);
    // Writes one coil (function 5), one register (function 6) or several
    // registers (function 16).
    bool write(int unit, const Modbus::Cell& cell, const QVector<quint16>& values);
    // Ends the link; the next request opens it again.
    virtual void close() = 0;

    Failure failure() const { return m_failure; }
    int exceptionCode() const { return m_exception; }
    // What went wrong with the last request, for a message.
    QString failureText() const { return m_text; }
    // How many requests have been sent.
    int requests() const { return m_requests; }

    // The client for a target's framing; `timeoutMs` bounds each answer.
    static std::unique_ptr<ModbusClient> forTarget(const PlcTarget& target, int timeoutMs);
    // "illegal data address" for exception code 2.
    static QString exceptionName(int code);

protected:
    virtual bool readBlock(int unit, Modbus::Table table, quint16 address, int count,
                           QVector<quint16>& values) = 0;
    virtual bool writeCells(int unit, const Modbus::Cell& cell, const QVector<quint16>& values) = 0;
    // Records a failure and returns false.
    bool failed(Failure failure, const QString& text, int exception = 0);

private:
    Failure m_failure = Failure::None;
    int m_exception = 0;
    QString m_text;
    int m_requests = 0;
};
