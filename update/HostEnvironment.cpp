#include "update/HostEnvironment.h"

#include "platform/ProgramFolder.h"
#include "update/IniText.h"
#include "update/OwnApplication.h"
#include "update/SafePaths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmapCache>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace HostEnvironment {

namespace {
const QString kAutoKey = QStringLiteral("update/auto");
constexpr int kOpened = 42;
constexpr int kFileNotFound = 2;
constexpr int kNotOpened = 31;

bool haveGui()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The host's QApplication, or the library's own when the host has no
// application object at all.
QCoreApplication* guiApplication()
{
    if (haveGui())
        return QCoreApplication::instance();
    return OwnApplication::instance();
}

bool openWithXdg(const QUrl& url)
{
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString()});
}

// The desktop's services, or xdg-open where the platform has none (offscreen).
bool openWithDesktop(const QUrl& url)
{
    return QDesktopServices::openUrl(url) || openWithXdg(url);
}
} // namespace

QString hostFolder()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

namespace {

bool hostFolderWritable()
{
    return ProgramFolder::keepsFiles(QFile::encodeName(hostFolder()).toStdString());
}

// Empty when the folder is not one of the user's own (a link, or another
// user's folder): nothing is written or emptied there.
QString userFolder(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location) + QStringLiteral("/Segmo");
    return SafePaths::makeOwnFolder(folder) ? folder : QString();
}

} // namespace

QString settingsPath()
{
    const QString folder =
        hostFolderWritable() ? hostFolder() : userFolder(QStandardPaths::GenericConfigLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/ZtVersion.ini");
}

QString workingFolder()
{
    return hostFolderWritable() ? hostFolder() : userFolder(QStandardPaths::GenericCacheLocation);
}

int readAutoPreference()
{
    if (settingsPath().isEmpty())
        return 0;
    QSettings settings(settingsPath(), QSettings::IniFormat);
    return leadingNumber(settings.value(kAutoKey).toString());
}

bool writeAutoPreference(int value)
{
    if (settingsPath().isEmpty())
        return false;
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.setValue(kAutoKey, QString::number(value));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

int shellOpen(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return kFileNotFound;
    // Pages and documents go to the desktop's opener, never started as
    // programs whatever their mode bits say.
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (!haveGui())
        return openWithXdg(url) ? kOpened : kNotOpened;
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        return openWithDesktop(url) ? kOpened : kNotOpened;
    // A worker never waits for the GUI thread, which may be waiting for it.
    postToGuiThread([url] { openWithDesktop(url); });
    return kOpened;
}

int screenDotsPerInch()
{
    int dotsPerInch = 96;
    runOnGuiThread([&dotsPerInch] {
        // The library's own offscreen application has no real screen.
        if (OwnApplication::isOwn() &&
            QGuiApplication::platformName() == QLatin1String("offscreen"))
            return;
        if (QScreen* screen = QGuiApplication::primaryScreen())
            dotsPerInch = qRound(screen->logicalDotsPerInchX());
    });
    return dotsPerInch;
}

bool runOnGuiThread(const std::function<void()>& fn)
{
    // A host that has quit runs no more dialogs: its event loop is over.
    if (OwnApplication::hostEnded() && !OwnApplication::isOwn())
        return false;
    QCoreApplication* application = guiApplication();
    if (!application)
        return false;
    const auto job = [&fn] {
        fn();
        // Qt's pixmap cache is a global object whose timer the dialog started
        // on our own application's thread; the exit destroys it on the main
        // thread, so its timer is stopped here, on the thread that owns it.
        if (OwnApplication::isOwn())
            QPixmapCache::clear();
    };
    if (QThread::currentThread() == application->thread())
        job();
    else
        QMetaObject::invokeMethod(application, job, Qt::BlockingQueuedConnection);
    return true;
}

void postToGuiThread(const std::function<void()>& fn)
{
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), fn, Qt::QueuedConnection);
}

bool hostShowsModalWindow()
{
    return !OwnApplication::isOwn() && QApplication::activeModalWidget() != nullptr;
}

bool closeHostWindows(const QWidget* keep)
{
    if (OwnApplication::isOwn() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    bool closed = true;
    runOnGuiThread([keep, &closed] {
        QList<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window != keep)
                windows.append(window);
        }
        std::stable_partition(windows.begin(), windows.end(),
                              [](const QPointer<QWidget>& window) { return window->isModal(); });
        for (const QPointer<QWidget>& window : qAsConst(windows)) {
            // A window that an earlier close took with it is gone or hidden.
            if (window && window->isVisible() && !window->close()) {
                closed = false;
                return;
            }
        }
    });
    return closed;
}

void endHost(int exitCode)
{
    // A host without an event loop of its own is ended directly.
    if (!QCoreApplication::instance() || OwnApplication::isOwn())
        std::_Exit(exitCode);
    postToGuiThread([exitCode] { QCoreApplication::exit(exitCode); });
}

} // namespace HostEnvironment
