/*
 * Collects each QSerialThread signal into public lists that the tests read directly. Every
 * connection has the probe as its context object, so the lambdas run on the probe's thread through
 * its event loop. That is why the tests wait with QTRY_ or qWaitFor before reading the lists. A
 * command is deleted as soon as its code, kind and reply bytes have been copied.
 */
#pragma once

#include "serial/QSerialThread.h"

#include <QColor>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QVector>

// Receives everything a serial worker reports, on the test's thread, and
// deletes each command when its reply arrives as the main window does.
class WorkerProbe : public QObject
{
public:
    // Holds what a test checks about a reply, copied out because the command itself is deleted
    // once it is recorded.
    struct Reply
    {
        uint code;
        int kind;
    };

    explicit WorkerProbe(QSerialThread& worker)
    {
        connect(&worker, &QSerialThread::sendCmdReply, this,
                [this](uint code, CSerialCommandBase* command) {
                    // Code and kind are copied out first; of the reply bytes, only the latest
                    // command's are kept.
                    replies.append({code, command->kind});
                    lastReply = command->reply;
                    // From here the probe owns the command and frees it, so nothing may hold the
                    // pointer after the reply.
                    delete command;
                });
        connect(&worker, &QSerialThread::sendCmdProgress, this,
                [this](uint total, uint written, CSerialCommandBase*) {
                    progress.append({total, written});
                });
        connect(&worker, &QSerialThread::sendCmdInit, this,
                [this](uint total) { inits.append(total); });
        connect(&worker, &QSerialThread::sendCmdUpdate, this,
                [this](int port) { ports.append(port); });
        connect(&worker, &QSerialThread::sendCmdSetTitle, this,
                [this](const QString& title) { titles.append(title); });
        connect(&worker, &QSerialThread::stateChanged, this,
                [this](DownloadState state) { states.append(state); });
        connect(&worker, &QSerialThread::sendCmdSetLog, this,
                [this](const QString& line, const QColor& colour) {
                    // A line and its colour are appended together, so index i in both lists refers
                    // to the same line; logsIn relies on this.
                    logs.append(line);
                    colours.append(colour);
                });
    }

    // The log lines in a colour.
    QStringList logsIn(const QColor& colour) const
    {
        QStringList lines;
        // Walks both lists by the same index and keeps lines in their arrival order.
        for (int i = 0; i < logs.size(); ++i) {
            if (colours.at(i) == colour)
                lines.append(logs.at(i));
        }
        return lines;
    }

    QVector<Reply> replies;
    // Overwritten by each reply, so it holds only the most recent command's bytes.
    QByteArray lastReply;
    // One (total, written) pair per progress signal, in arrival order.
    QVector<QPair<uint, uint>> progress;
    QVector<uint> inits;
    // The port numbers the worker reports, in order; the first is the one opened at start.
    QVector<int> ports;
    QStringList titles;
    QStringList logs;
    QVector<QColor> colours;
    QVector<DownloadState> states;
};
