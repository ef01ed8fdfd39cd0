#pragma once

#include <QIODevice>

// Passes writes on to another device until `room` bytes have gone, then
// fails as a full disk does: a short write, then errors.
class FailingDevice : public QIODevice
{
public:
    FailingDevice(QIODevice& target, qint64 room) : m_target(target), m_room(room)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 written = m_target.write(data, qMin(size, m_room));
        if (written > 0)
            m_room -= written;
        return written;
    }

private:
    QIODevice& m_target;
    qint64 m_room;
};
