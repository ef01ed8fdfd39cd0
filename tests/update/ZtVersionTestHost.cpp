#include "LibraryWorkers.h"
// A host program for the installer download tests: loads ZtVersion.dll,
// starts a check, presses Start in the update dialog and reports what
// happens on stdout. With "--exit-after US" it starts a check and returns
// from main after US microseconds instead (the exit tests); with
// "--exit-announcing US" the same with automatic checks on, so that the
// check announces the server's newer version as the host ends. The library ends this program when
// it starts an installer; otherwise the host ends itself and says why.
// $ZT_HOST_BUSY_MS: a modal dialog of the host's own is open for that long
// from the start (a download), and "BUSY ENDED" is said when it closes.
// $ZT_HOST_WINDOW: a window of the host's own whose close event says "CLOSE
// ASKED" and then closes ("accept") or stays open ("refuse", as a cancelled
// save question).
#include "ZtVersionLibrary.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Watches the dialogs: presses Start once, reports the progress and the
// status text, answers message boxes, and ends the host when a download has
// ended without ending it.
class Driver : public QObject
{
public:
    Driver()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(10);
    }

private:
    void poll()
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            say(QStringLiteral("MESSAGE ") + box->text());
            box->accept();
            return;
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("CDlgUpdate") && widget->isVisible())
                drive(widget);
        }
    }

    void drive(QWidget* dialog)
    {
        auto* start = dialog->findChild<QPushButton*>(QStringLiteral("id3004"));
        auto* progress = dialog->findChild<QProgressBar*>(QStringLiteral("id3003"));
        auto* status = dialog->findChild<QLabel*>(QStringLiteral("id3008"));
        if (!m_pressed) {
            m_pressed = true;
            // Every step as it happens: the last one may come just before
            // the library ends the host.
            connect(progress, &QProgressBar::valueChanged, this,
                    [](int value) { say(QStringLiteral("PROGRESS %1").arg(value)); });
            say(QStringLiteral("START"));
            start->click();
            return;
        }
        if (status->text() != m_status) {
            m_status = status->text();
            say(QStringLiteral("STATUS ") + m_status);
        }
        // A download that ran (the status text moved), whose thread has ended
        // and that left Start enabled did not end the host. A few polls in a
        // row, so that an exit the library posted is handled first.
        if (!start->isEnabled() || m_status == QLatin1String(" -") || updateLibraryDownloadRuns())
            m_idlePolls = 0;
        else if (++m_idlePolls > 3) {
            say(QStringLiteral("START ENABLED"));
            QCoreApplication::exit(7);
        }
    }

    QTimer m_timer;
    bool m_pressed = false;
    int m_idlePolls = 0;
    QString m_status;
};

class HostWindow : public QWidget
{
public:
    explicit HostWindow(bool accept) : m_accept(accept) { setObjectName(QStringLiteral("host")); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        say(QStringLiteral("CLOSE ASKED"));
        event->setAccepted(m_accept);
        if (m_accept)
            say(QStringLiteral("HOST WINDOW CLOSED"));
    }

private:
    bool m_accept;
};

void showBusyDialog(int milliseconds)
{
    QDialog busy;
    busy.setObjectName(QStringLiteral("busy"));
    QTimer::singleShot(milliseconds, &busy, &QDialog::accept);
    busy.exec();
    say(QStringLiteral("BUSY ENDED"));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ZtVersionLibrary library;
    if (argc < 2 || !library.load(QString::fromLocal8Bit(argv[1]))) {
        say(QStringLiteral("CANNOT LOAD"));
        return 2;
    }
    const bool announcing = argc > 3 && qstrcmp(argv[2], "--exit-announcing") == 0;
    if (announcing || (argc > 3 && qstrcmp(argv[2], "--exit-after") == 0)) {
        // Returns from main while the check runs, as a closed program does;
        // announcing, the check then finds a newer version and wants its
        // dialog while the host's application is going or gone.
        library.updateAuto(announcing ? 1 : 0);
        library.updateInit(0, 1);
        QThread::usleep(QByteArray(argv[3]).toULong());
        return 0;
    }
    const QByteArray window = qgetenv("ZT_HOST_WINDOW");
    std::unique_ptr<HostWindow> host;
    if (!window.isEmpty()) {
        host = std::make_unique<HostWindow>(window == "accept");
        host->show();
    }
    if (const int busy = qEnvironmentVariableIntValue("ZT_HOST_BUSY_MS")) {
        // The host lives on when its dialog closes, as a program with a main window does.
        QApplication::setQuitOnLastWindowClosed(false);
        QTimer::singleShot(0, [busy] { showBusyDialog(busy); });
    }
    library.updateAuto(1);
    library.updateInit(0, 1);
    Driver driver;
    QTimer::singleShot(20000, [] {
        say(QStringLiteral("TIMED OUT"));
        QCoreApplication::exit(3);
    });
    const int code = app.exec();
    say(QStringLiteral("HOST ENDED %1").arg(code));
    // The library's threads end on their own right after the event loop;
    // the leak checker must see them finished.
    QDeadlineTimer deadline(5000);
    while (updateLibraryWorkerRuns() && !deadline.hasExpired())
        QThread::msleep(10);
    return code;
}
