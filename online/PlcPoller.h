#pragma once

#include "online/ModbusClient.h"
#include "online/OnlineRegisters.h"
#include "online/PollPlan.h"

#include <QMap>
#include <atomic>
#include <memory>
#include <mutex>

// Reads every register of a simulation from the PLC in as few requests as
// the plan allows, and writes what the panel writes. A window polls on a
// worker thread while its keys write: one request is on the link at a time.
class PlcPoller
{
public:
    struct Result
    {
        bool ok = false;
        ModbusClient::Failure failure = ModbusClient::Failure::None;
        QString error; // names the register of an exception
        int requests = 0;
        qint64 milliseconds = 0;
        QMap<RegisterRef, quint16> values; // every register's cell, when ok

        // What went wrong, for the user: "Modbus exception: ..." or
        // "no PLC link: ...".
        QString failureLine() const;
    };

    PlcPoller(std::unique_ptr<ModbusClient> client, QVector<OnlineRegister> registers);

    // One complete poll: every block, stopping at the first failure.
    Result poll();
    // Writes `value` to the PLC the way the panel does: one coil, or one
    // word, or two words low first (`words` 2). Only a register the panel
    // writes, in a table a master may write, is written.
    bool write(const RegisterRef& ref, qint64 value, int words, QString* why);
    void close();
    // Ends a poll on its way after the request on the link (from any
    // thread): the user quit; no poll runs after it.
    void cancel() { m_cancelled = true; }

    const QVector<OnlineRegister>& registers() const { return m_registers; }
    const QVector<PollBlock>& blocks() const { return m_blocks; }

private:
    QString exceptionAt(const PollBlock& block);
    const OnlineRegister* find(const RegisterRef& ref) const;

    std::atomic<bool> m_cancelled{false};
    std::mutex m_link; // guards m_client
    std::unique_ptr<ModbusClient> m_client;
    QVector<OnlineRegister> m_registers;
    QVector<PollBlock> m_blocks;
};
