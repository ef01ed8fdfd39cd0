#pragma once

#include <QPoint>
#include <QSize>
#include <QStringList>
#include <functional>

// The small INI files of Segmo. They lie beside the program when its folder
// keeps files (a writable portable or build-folder copy, see ProgramFolder),
// else in the user's $XDG_CONFIG_HOME/Segmo (an installed program). Each access opens the file;
// nothing is cached, so every window sees what another one wrote.
namespace SettingsFiles {
inline const char* const kAppFile = "Segmo.ini";
inline const char* const kPositionFile = "LedPos.ini";
inline const char* const kRecentFile = "MruFile.ini";
constexpr int kMaxRecentFiles = 10;

// The folder of the settings files for a program folder: itself when it
// keeps files, else the per-user folder (created).
QString folderFor(const QString& programFolder);
// The full path of one settings file, by the rule above for programDir().
QString path(const char* name);
// Called once, with the file's path, the first time a settings file cannot be
// written (the GUI shows it; nothing is dropped silently).
void setWriteFailureHandler(std::function<void(const QString&)> handler);
// Reports a write that did not reach its file (after QSettings::sync()).
void checkWritten(const QString& file, bool written);
} // namespace SettingsFiles

// "/MainWindow/port" of Segmo.ini: the serial port the user chose.
QString portSetting();
void savePortSetting(const QString& name);

// "/MainWindow/onlinePlc" of Segmo.ini: the port or address of the PLC the
// last online simulation read ("COM3", "tcp://192.168.1.5").
QString onlinePlcSetting();
void saveOnlinePlcSetting(const QString& target);

// "/MainWindow/lastFolder" of Segmo.ini: the folder of the last project
// opened or saved through a file dialog.
QString lastProjectFolder();
void saveLastProjectFolder(const QString& folder);

// "/language/country" of Segmo.ini: "chinese", "english" or empty.
QString languageSetting();
void saveLanguageSetting(const QString& country);

// The stored geometry of window N in LedPos.ini; a missing key gives a null
// point or an invalid size.
QPoint storedWindowPos(const QString& name);
QSize storedWindowSize(const QString& name);
void storeWindowGeometry(const QString& name, const QPoint& pos, const QSize& size);
// "/N/col<k>" of LedPos.ini for column k - 1; 0 when missing.
int storedColumnWidth(const QString& name, int column);
void storeColumnWidth(const QString& name, int column, int width);

// The recent projects of MruFile.ini, newest first, at most ten.
QStringList recentFiles();
// Puts a path in front unless it is listed already; true when the list changed.
bool addRecentFile(const QString& path);
// Removes every entry equal to the path (after a failed open); true when the list changed.
bool removeRecentFile(const QString& path);
