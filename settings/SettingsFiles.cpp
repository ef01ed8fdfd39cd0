/*
 * Resolves the settings folder, then reads and writes single values in three INI files through
 * QSettings. Every read opens its file anew. Every write goes through writeValue, which syncs at
 * once and passes the outcome to checkWritten. Only the first failed write of the process reaches
 * the handler the GUI installs. The recent-file list is kept newest first and capped at
 * kMaxRecentFiles.
 */
#include "settings/SettingsFiles.h"

#include "platform/ProgramFolder.h"
#include "settings/ProcessValues.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace SettingsFiles {

namespace {
std::function<void(const QString&)> g_failureHandler;
// Set by the first failed write and never cleared, so later failures stay silent even after a new
// handler is set.
bool g_failureReported = false;
} // namespace

QString folderFor(const QString& programFolder)
{
    // The folder is converted with QFile::encodeName to the local 8-bit form before ProgramFolder
    // examines it.
    if (ProgramFolder::keepsFiles(QFile::encodeName(programFolder).toStdString()))
        return programFolder;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/Segmo");
    // Called on every lookup; mkpath also succeeds when the folder already exists.
    QDir().mkpath(folder);
    return folder;
}

QString path(const char* name)
{
    // Without a program folder (a tool or test that set none): the current one.
    const QString program = programDir().isEmpty() ? QDir::currentPath() : programDir();
    // For a program folder that does not keep files, "Segmo.ini" resolves to the generic config
    // location plus "/Segmo/Segmo.ini".
    return folderFor(program) + QLatin1Char('/') + QLatin1String(name);
}

void setWriteFailureHandler(std::function<void(const QString&)> handler)
{
    g_failureHandler = std::move(handler);
}

void checkWritten(const QString& file, bool written)
{
    // A success, or any failure after the first, returns at once. The flag is set before the
    // handler runs, so a handler whose own settings write fails does not re-enter it.
    if (written || g_failureReported)
        return;
    g_failureReported = true;
    if (g_failureHandler)
        g_failureHandler(file);
}

} // namespace SettingsFiles

namespace {

QString fileName(const char* name)
{
    return SettingsFiles::path(name);
}

// Writes one value and reports a file that could not be written.
void writeValue(const char* file, const QString& key, const QVariant& value)
{
    // Opens a new QSettings for each write. sync() writes at once, so status() reflects this write
    // and not one made later when the object is destroyed.
    QSettings settings(fileName(file), QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
    // fileName() gives the full path, so the handler learns which file failed.
    SettingsFiles::checkWritten(settings.fileName(), settings.status() == QSettings::NoError);
}

QString positionKey(const QString& window)
{
    // Window "MainWindow" gives "/MainWindow/pos".
    return QLatin1Char('/') + window + QStringLiteral("/pos");
}

QString sizeKey(const QString& window)
{
    return QLatin1Char('/') + window + QStringLiteral("/size");
}

// Columns count from 0 in the code and from 1 in the file.
QString columnKey(const QString& window, int column)
{
    // Column 2 of window "List" gives "/List/col3".
    return QStringLiteral("/%1/col%2").arg(window).arg(column + 1);
}

const QString kRecentKey = QStringLiteral("recentFileList");
const QString kPortKey = QStringLiteral("/MainWindow/port");
const QString kLanguageKey = QStringLiteral("/language/country");

void writeRecentFiles(const QStringList& list)
{
    writeValue(SettingsFiles::kRecentFile, kRecentKey, list);
}

QString appSetting(const QString& key)
{
    QSettings settings(fileName(SettingsFiles::kAppFile), QSettings::IniFormat);
    // A missing key gives an empty string.
    return settings.value(key).toString();
}

void saveAppSetting(const QString& key, const QString& value)
{
    writeValue(SettingsFiles::kAppFile, key, value);
}

} // namespace

QString portSetting()
{
    return appSetting(kPortKey);
}

void savePortSetting(const QString& name)
{
    saveAppSetting(kPortKey, name);
}

QString onlinePlcSetting()
{
    return appSetting(QStringLiteral("/MainWindow/onlinePlc"));
}

void saveOnlinePlcSetting(const QString& target)
{
    saveAppSetting(QStringLiteral("/MainWindow/onlinePlc"), target);
}

QString lastProjectFolder()
{
    return appSetting(QStringLiteral("/MainWindow/lastFolder"));
}

void saveLastProjectFolder(const QString& folder)
{
    saveAppSetting(QStringLiteral("/MainWindow/lastFolder"), folder);
}

QString languageSetting()
{
    return appSetting(kLanguageKey);
}

void saveLanguageSetting(const QString& country)
{
    saveAppSetting(kLanguageKey, country);
}

QPoint storedWindowPos(const QString& name)
{
    QSettings settings(fileName(SettingsFiles::kPositionFile), QSettings::IniFormat);
    return settings.value(positionKey(name)).toPoint();
}

QSize storedWindowSize(const QString& name)
{
    QSettings settings(fileName(SettingsFiles::kPositionFile), QSettings::IniFormat);
    return settings.value(sizeKey(name)).toSize();
}

void storeWindowGeometry(const QString& name, const QPoint& pos, const QSize& size)
{
    writeValue(SettingsFiles::kPositionFile, positionKey(name), pos);
    // Two separate writes; each one opens, syncs and checks the file on its own.
    writeValue(SettingsFiles::kPositionFile, sizeKey(name), size);
}

int storedColumnWidth(const QString& name, int column)
{
    QSettings settings(fileName(SettingsFiles::kPositionFile), QSettings::IniFormat);
    return settings.value(columnKey(name, column)).toInt();
}

void storeColumnWidth(const QString& name, int column, int width)
{
    writeValue(SettingsFiles::kPositionFile, columnKey(name, column), width);
}

QStringList recentFiles()
{
    QSettings settings(fileName(SettingsFiles::kRecentFile), QSettings::IniFormat);
    return settings.value(kRecentKey).toStringList();
}

bool addRecentFile(const QString& path)
{
    QStringList list = recentFiles();
    // A path that is already listed keeps its place instead of moving to the front, and nothing is
    // written.
    if (list.contains(path))
        return false;
    list.prepend(path);
    // Eleven entries after prepending lose the oldest, leaving ten.
    while (list.size() > SettingsFiles::kMaxRecentFiles)
        list.removeLast();
    writeRecentFiles(list);
    return true;
}

bool removeRecentFile(const QString& path)
{
    QStringList list = recentFiles();
    const bool removed = list.removeAll(path) > 0;
    // The list is written back even when nothing was removed; an overlong stored list is cut to
    // ten at the same time.
    while (list.size() > SettingsFiles::kMaxRecentFiles)
        list.removeLast();
    writeRecentFiles(list);
    return removed;
}
