#pragma once

#include <QtGlobal>

class CSerialCommandBase;
class QSerialThread;
class QWidget;

// The box that answers a finished serial command: a failure with its code,
// its reason and why the port did not open; "[name] 命令成功" for a named
// command that succeeded; nothing for an unnamed one.
void showCommandReply(QWidget* parent, uint result, const CSerialCommandBase& command,
                      const QSerialThread& worker);
