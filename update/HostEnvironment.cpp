#include "update/HostEnvironment.h"

#include "update/IniText.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <cstdlib>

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

QString settingsPath()
{
    return hostFolder() + QStringLiteral("/ZtVersion.ini");
}

int readAutoPreference()
{
    QSettings settings(settingsPath(), QSettings::IniFormat);
    return leadingNumber(settings.value(kAutoKey).toString());
}

bool writeAutoPreference(int value)
{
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
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || !QGuiApplication::primaryScreen())
        return 96;
    return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
}

bool runOnGuiThread(const std::function<void()>& fn)
{
    if (!haveGui())
        return false;
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        fn();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), fn, Qt::BlockingQueuedConnection);
    return true;
}

void postToGuiThread(const std::function<void()>& fn)
{
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), fn, Qt::QueuedConnection);
}

void endHost(int exitCode)
{
    if (!QCoreApplication::instance())
        std::_Exit(exitCode);
    postToGuiThread([exitCode] { QCoreApplication::exit(exitCode); });
}

} // namespace HostEnvironment
