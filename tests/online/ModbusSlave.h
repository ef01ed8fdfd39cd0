#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

// A Modbus slave of another make than ours (pymodbus, tests/online/
// modbus_plc.py) as a process: over TCP on 127.0.0.1 or on a serial device.
// Debian's pymodbus serves /usr/bin/python3, whatever python3 the PATH has.
class ModbusSlave
{
public:
    ~ModbusSlave() { stop(); }

    // Starts the slave with `arguments` (--tcp PORT or --serial DEVICE, --set,
    // --unit, ...) and waits until it listens; false, with its output in
    // `failure`, when it does not come up.
    bool start(const QStringList& arguments, const QString& log)
    {
        stop();
        m_log = log;
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        QStringList{QStringLiteral(SEGMO_SOURCE_DIR "/tests/online/modbus_plc.py"),
                                    QStringLiteral("--log"), log} +
                            arguments);
        const QDeadlineTimer deadline(30000);
        while (!m_output.contains("ready") && !deadline.hasExpired()) {
            if (m_process.state() == QProcess::NotRunning)
                break;
            m_process.waitForReadyRead(200);
            m_output += m_process.readAll();
        }
        const int at = m_output.indexOf("ready");
        if (at < 0) {
            failure = QString::fromLocal8Bit(m_output);
            return false;
        }
        m_port = m_output.mid(at + 5, m_output.indexOf('\n', at) - at - 5).trimmed().toInt();
        return true;
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
        m_output.clear();
    }

    int port() const { return m_port; }
    QString address() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(m_port); }
    // Every request the slave has served, oldest first ("read 3 100 2").
    QStringList requests() const
    {
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList writes() const { return requests().filter(QRegExp(QStringLiteral("^write "))); }

    QString failure;

private:
    QProcess m_process;
    QByteArray m_output;
    QString m_log;
    int m_port = 0;
};

// Two pseudo-terminals joined by socat, each behind a link in `folder`:
// "plc" for the slave and "panel" for the simulator.
class SerialCable
{
public:
    explicit SerialCable(const QString& folder)
        : m_plc(folder + QStringLiteral("/plc")), m_panel(folder + QStringLiteral("/panel"))
    {
        m_socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + m_plc,
                                                QStringLiteral("pty,raw,echo=0,link=") + m_panel});
        const QDeadlineTimer deadline(10000);
        while (!(QFile::exists(m_plc) && QFile::exists(m_panel)) && !deadline.hasExpired() &&
               m_socat.state() != QProcess::NotRunning)
            QThread::msleep(20);
    }
    ~SerialCable()
    {
        m_socat.kill();
        m_socat.waitForFinished(10000);
    }
    SerialCable(const SerialCable&) = delete;
    SerialCable& operator=(const SerialCable&) = delete;

    bool isReady() const { return QFile::exists(m_plc) && QFile::exists(m_panel); }
    QString plcEnd() const { return m_plc; }
    QString panelEnd() const { return m_panel; }

private:
    QString m_plc;
    QString m_panel;
    QProcess m_socat;
};
