/*
 * Stands in for the serial library in tests: one process-wide instance from state() holds both the
 * script and the record, and api() builds a ZtSerialApi whose callbacks all act on that instance
 * under its mutex, so the code under test may call them from a worker thread. A test calls
 * reset(), sets fields such as replies or openSucceeds (through locked() when a worker may be
 * running), runs the code, then checks written, openedPorts, timeouts and clears.
 */
#pragma once

#include "serial/SerialTransport.h"

#include <QByteArrayList>
#include <QList>
#include <QMutex>
#include <QVector>
#include <cstring>

// A scripted ZtSerial.dll: records what is written and the calls made, and
// answers reads from a list of replies (an empty reply is silence).
struct FakeSerialApi
{
    QMutex lock;
    bool open = false;
    // What the next openPort returns, and whether the port then counts as open.
    bool openSucceeds = true;
    // What getUsbPort returns whatever its arguments.
    int cablePort = -1;
    bool windowsXp = false;
    int writeShortfall = 0; // bytes a write leaves out
    QList<int> openedPorts;
    QByteArrayList written;
    // Consumed from the front, one per readData call.
    QByteArrayList replies;
    // The five arguments of each setTimeout call, in call order.
    QVector<QVector<int>> timeouts;
    int clears = 0;

    static FakeSerialApi& state()
    {
        // A function-local static, made on first use and shared by every test in the process,
        // which is why reset() is needed.
        static FakeSerialApi fake;
        return fake;
    }

    // Runs fn on the state under its lock: the worker thread calls the
    // library while a test sets up its next answers.
    template <typename Fn> static auto locked(Fn fn)
    {
        FakeSerialApi& f = state();
        QMutexLocker guard(&f.lock);
        return fn(f);
    }

    // Puts every field back to its initial value; state otherwise carries over from one test to
    // the next.
    static void reset()
    {
        FakeSerialApi& f = state();
        QMutexLocker guard(&f.lock);
        f.open = false;
        f.openSucceeds = true;
        f.cablePort = -1;
        f.windowsXp = false;
        f.writeShortfall = 0;
        f.openedPorts.clear();
        f.written.clear();
        f.replies.clear();
        f.timeouts.clear();
        f.clears = 0;
    }

    static ZtSerialApi api()
    {
        ZtSerialApi a;
        a.openPort = [](int port) {
            FakeSerialApi& f = state();
            QMutexLocker guard(&f.lock);
            f.openedPorts.append(port);
            f.open = f.openSucceeds;
            return f.open ? 1 : 0;
        };
        a.checkPort = [] { return locked([](FakeSerialApi& f) { return f.open ? 1 : 0; }); };
        a.cancelIo = [] {};
        a.closePort = [] { locked([](FakeSerialApi& f) { f.open = false; }); };
        a.writeData = [](const unsigned char* data, int count) {
            FakeSerialApi& f = state();
            QMutexLocker guard(&f.lock);
            f.written.append(QByteArray(reinterpret_cast<const char*>(data), count));
            // Each call records all bytes yet reports fewer: with count 10 and writeShortfall 3 it
            // returns 7.
            return count - f.writeShortfall;
        };
        a.readData = [](unsigned char* buffer, int count) {
            FakeSerialApi& f = state();
            QMutexLocker guard(&f.lock);
            if (f.replies.isEmpty())
                return 0;
            // A reply longer than count is cut to count and the remainder is lost, not kept for
            // the next read: count 4 and reply "ABCDEF" give "ABCD".
            const QByteArray reply = f.replies.takeFirst().left(count);
            std::memcpy(buffer, reply.constData(), size_t(reply.size()));
            return int(reply.size());
        };
        a.setTimeout = [](int a1, int a2, int a3, int a4, int a5) {
            FakeSerialApi& f = state();
            QMutexLocker guard(&f.lock);
            f.timeouts.append({a1, a2, a3, a4, a5});
        };
        a.setDefaultTimeout = [] {};
        a.clearAllBuffer = [] { locked([](FakeSerialApi& f) { ++f.clears; }); };
        a.clearReadBuffer = [] {};
        a.clearWriteBuffer = [] {};
        a.getUsbPort = [](int, int) {
            return locked([](FakeSerialApi& f) { return f.cablePort; });
        };
        a.checkWinXP = [] { return locked([](FakeSerialApi& f) { return f.windowsXp ? 1 : 0; }); };
        return a;
    }
};
