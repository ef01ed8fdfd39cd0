/*
 * Routes every message box, file dialog, modal dialog and address opening through one shared
 * Script, so that tests can answer them. Each call first looks at its own queue; a queued answer
 * is dequeued and used instead of showing anything. Failing that, unattended mode answers at once
 * without a user. Only when neither applies is the real Qt dialog shown or the desktop asked.
 * Message texts and opened addresses are recorded for tests to read back, and clear() resets all
 * of it.
 */
#include "ui/UserPrompt.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QProcess>
#include <QQueue>
#include <QStandardPaths>
#include <optional>

namespace UserPrompt {

namespace {

struct Script
{
    // Answers for message boxes, used oldest first, one for each box.
    QQueue<QMessageBox::StandardButton> answers;
    QQueue<QString> fileNames;
    // Each action stands in for one dialog's exec(), and its return value becomes the dialog's
    // result.
    QQueue<std::function<int(QDialog&)>> dialogActions;
    // One entry for each openUrl call; false makes that call run its `failed` callback.
    QQueue<bool> openResults;
    QList<QUrl> openedUrls;
    QStringList messages;
    // Overwritten by every file request, including those answered from the queue or left
    // unanswered while unattended.
    FileRequest lastFileRequest;
    bool unattended = false;
};

Script& script()
{
    // One script for the whole process; clear() replaces it as a whole.
    static Script instance; // GUI thread only
    return instance;
}

// Runs the box, or answers it from the script; nullopt when the box must be shown.
std::optional<QMessageBox::StandardButton> scripted(const QString& title, const QString& text,
                                                    QMessageBox::StandardButtons buttons)
{
    Script& s = script();
    // The text is recorded before any answer is chosen, so messages() lists queued, unattended and
    // shown boxes alike.
    s.messages.append(text);
    if (!s.answers.isEmpty())
        return s.answers.dequeue();
    if (s.unattended) {
        // A run without a user still tells what it would have asked.
        qWarning().noquote() << title + QLatin1String(": ") + text;
        // The first of Ok, No and Cancel among the offered buttons wins: Yes|No answers No,
        // Yes|Cancel answers Cancel, and Yes alone gets NoButton.
        for (QMessageBox::StandardButton safe :
             {QMessageBox::Ok, QMessageBox::No, QMessageBox::Cancel}) {
            if (buttons & safe)
                return safe;
        }
        return QMessageBox::NoButton;
    }
    return std::nullopt;
}

QMessageBox::StandardButton show(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                 const QString& text, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    // scripted() also records the text, so every box passes through it first.
    if (auto answer = scripted(title, text, buttons))
        return *answer;
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // exec() returns the pressed standard button as an int.
    return QMessageBox::StandardButton(box.exec());
}

QString fileName(const FileRequest& request, const std::function<QString()>& ask)
{
    Script& s = script();
    s.lastFileRequest = request;
    if (!s.fileNames.isEmpty())
        return s.fileNames.dequeue();
    // Unattended with no queued name, the result is an empty path, the same as a cancelled Qt file
    // dialog returns.
    return s.unattended ? QString() : ask();
}

} // namespace

QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    return show(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

void information(QWidget* parent, const QString& title, const QString& text)
{
    show(QMessageBox::Information, parent, title, text, QMessageBox::Ok);
}

void warning(QWidget* parent, const QString& title, const QString& text)
{
    show(QMessageBox::Warning, parent, title, text, QMessageBox::Ok);
}

void warning(QWidget* parent, const QString& title, const QString& text, const QString& buttonText)
{
    // The custom button is not a standard button, so the script is consulted as if the box offered
    // only Ok, and any scripted answer ends the call.
    if (scripted(title, text, QMessageBox::Ok))
        return;
    // The box is built with NoButton, so its only button is the one added with `buttonText`.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    box.addButton(buttonText, QMessageBox::AcceptRole);
    box.exec();
}

QString openFileName(QWidget* parent, const QString& title, const QString& dir,
                     const QString& filter)
{
    // The lambda captures by reference, which holds because fileName() calls it before this
    // function returns.
    return fileName({title, dir, filter},
                    [&] { return QFileDialog::getOpenFileName(parent, title, dir, filter); });
}

QString saveFileName(QWidget* parent, const QString& title, const QString& dir,
                     const QString& filter)
{
    return fileName({title, dir, filter}, [&] {
        return QFileDialog::getSaveFileName(parent, title, dir, filter, nullptr,
                                            QFileDialog::DontUseNativeDialog);
    });
}

int exec(QDialog& dialog)
{
    Script& s = script();
    if (!s.dialogActions.isEmpty())
        return s.dialogActions.dequeue()(dialog);
    // Unattended and with no queued action, the dialog is rejected without being shown.
    return s.unattended ? int(QDialog::Rejected) : dialog.exec();
}

void openUrl(const QUrl& url, QObject* context, const std::function<void()>& failed)
{
    Script& s = script();
    // With a queued result, or when unattended, nothing is launched and the address is only
    // recorded.
    if (!s.openResults.isEmpty() || s.unattended) {
        s.openedUrls.append(url);
        // When the queue is empty (unattended only), `failed` never runs.
        if (!s.openResults.isEmpty() && !s.openResults.dequeue())
            failed();
        return;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        // QDesktopServices answers before returning, so here `failed` runs at once rather than
        // later.
        if (!QDesktopServices::openUrl(url))
            failed();
        return;
    }
    // xdg-open ends with a non-zero status when no program takes the
    // address; a viewer it starts may keep it running, which is success.
    auto* process = new QProcess(context);
    // The process is a child of `context`, and both connections use `context`, so neither handler
    // runs once `context` is gone.
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
                     context, [process, failed](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || code != 0)
                             failed();
                     });
    QObject::connect(process, &QProcess::errorOccurred, context,
                     [process, failed](QProcess::ProcessError error) {
                         // Only a failure to start is handled here, because finished is not
                         // emitted in that case; a crash reaches the finished handler as
                         // CrashExit.
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         failed();
                     });
    // The address is passed as a single argument with no shell, so spaces in it are not split.
    process->start(opener, {url.toString()});
}

void queueOpenResult(bool opened)
{
    script().openResults.enqueue(opened);
}

QList<QUrl> openedUrls()
{
    return script().openedUrls;
}

FileRequest lastFileRequest()
{
    return script().lastFileRequest;
}

void queueDialogAction(std::function<int(QDialog&)> action)
{
    script().dialogActions.enqueue(std::move(action));
}

void queueAnswer(QMessageBox::StandardButton answer)
{
    script().answers.enqueue(answer);
}

void setUnattended(bool unattended)
{
    script().unattended = unattended;
}

void takeUnattendedFromEnvironment()
{
    // Only whether the variable is set counts, not its value, and this never turns unattended mode
    // off.
    if (qEnvironmentVariableIsSet("SEGMO_UNATTENDED"))
        setUnattended(true);
}

void queueFileName(const QString& path)
{
    script().fileNames.enqueue(path);
}

QStringList messages()
{
    return script().messages;
}

void clear()
{
    // Assigning a fresh Script empties every queue and record and turns unattended mode off.
    script() = Script();
}

} // namespace UserPrompt
