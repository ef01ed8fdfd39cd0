#pragma once

#include <QMessageBox>
#include <QStringList>
#include <QUrl>
#include <functional>

class QDialog;

// Every message box and file dialog of Segmo goes through here, so that a
// test can answer them: queued answers are taken instead of showing the box,
// and the texts that would have been shown are recorded.
namespace UserPrompt {

// `defaultButton` is what Enter chooses (Qt's choice when none is given).
QMessageBox::StandardButton
question(QWidget* parent, const QString& title, const QString& text,
         QMessageBox::StandardButtons buttons,
         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
void information(QWidget* parent, const QString& title, const QString& text);
void warning(QWidget* parent, const QString& title, const QString& text);
// A warning whose one button carries its own text.
void warning(QWidget* parent, const QString& title, const QString& text, const QString& buttonText);

QString openFileName(QWidget* parent, const QString& title, const QString& dir,
                     const QString& filter);
// The framework's own save dialog (not the native one).
QString saveFileName(QWidget* parent, const QString& title, const QString& dir,
                     const QString& filter);

// Runs a modal dialog; returns its result (QDialog::Accepted or Rejected).
int exec(QDialog& dialog);

// Hands a file or web address to the desktop's program for it through
// xdg-open, whose exit status is watched: `failed` runs (later, on the GUI
// thread) when the desktop has no program for it. Without xdg-open, Qt's
// desktop services decide at once. Unattended or with a queued result,
// nothing is opened: the address is recorded and `failed` runs at once when
// the queued result is false.
void openUrl(const QUrl& url, QObject* context, const std::function<void()>& failed);

// For tests: answers given in order to the next boxes and file dialogs; a
// box without a queued answer is shown as usual, unless unattended is set:
// then it answers Ok, No or Cancel at once (writing title and text to the
// log) and a file dialog answers "".
void queueAnswer(QMessageBox::StandardButton answer);
void setUnattended(bool unattended);
// A run without a user (scripts, tests: $SEGMO_UNATTENDED set) is unattended.
void takeUnattendedFromEnvironment();
// The next dialog is handed to this function instead of being run; its
// return value is the dialog's result. Unattended, a dialog without one is
// rejected at once.
void queueDialogAction(std::function<int(QDialog&)> action);
void queueFileName(const QString& path);
void queueOpenResult(bool opened);
// The addresses openUrl was asked to open, oldest first.
QList<QUrl> openedUrls();
// What the last file dialog was asked with.
struct FileRequest
{
    QString title;
    QString dir;
    QString filter;
};
FileRequest lastFileRequest();
// The texts of the boxes answered from the queue or shown, oldest first.
QStringList messages();
void clear();

} // namespace UserPrompt
