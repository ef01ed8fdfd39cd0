/*
 * Shows the box that answers a finished serial command, from its result code and the worker's
 * port.
 */
#include "serial/CommandReplyBox.h"

#include "serial/CSerialCommandBase.h"
#include "serial/QSerialThread.h"
#include "serial/SerialResult.h"
#include "ui/UserPrompt.h"

#include <QCoreApplication>

void showCommandReply(QWidget* parent, uint result, const CSerialCommandBase& command,
                      const QSerialThread& worker)
{
    const QString title = QCoreApplication::translate("CommandReplyBox", "提示");
    // The port's open failure is passed only with OpenFailed; other failures get an empty reason.
    // A successful command without a display name shows no box.
    if (result != Ok)
        UserPrompt::information(
            parent, title,
            serialFailureMessage(result, worker.portName(),
                                 result == OpenFailed ? worker.openFailure() : QString()));
    else if (!command.displayName().isEmpty())
        UserPrompt::information(parent, title,
                                QCoreApplication::translate("CommandReplyBox", "[%1] 命令成功")
                                    .arg(command.displayName()));
}
