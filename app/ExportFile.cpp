/*
 * Saves an export to a file the user chooses. run() asks for a path, completes the suffix, refuses
 * the project file and writes the bytes. It then reports the path in the status bar. Every earlier
 * exit returns false.
 */
#include "app/ExportFile.h"

#include "project/OutputFile.h"
#include "ui/UserPrompt.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QStatusBar>

namespace {

constexpr int kStatusMs = 10000;

} // namespace

bool ExportFile::run(QWidget* window, const Choice& choice,
                     const std::function<QByteArray()>& bytes)
{
    QString path = UserPrompt::saveFileName(window, choice.title, choice.proposed, choice.filter);
    if (path.isEmpty())
        return false;
    // The suffix check ignores case: report.CSV stays as it is, and report.txt becomes
    // report.txt.csv.
    if (QFileInfo(path).suffix().compare(choice.suffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + choice.suffix;
    if (OutputFile::writesOver(choice.projectPath, path)) {
        UserPrompt::warning(window, tr("提示"),
                            tr("%1 是工程文件本身，请选择其他文件！").arg(path));
        return false;
    }
    QString reason;
    if (!OutputFile::write(path, bytes(), &reason)) {
        UserPrompt::warning(window, tr("提示"), tr("无法写入 %1：%2").arg(path, reason));
        return false;
    }
    // Never silent: the status bar says where the file went.
    if (auto* main = qobject_cast<QMainWindow*>(window))
        main->statusBar()->showMessage(tr("已导出到 %1").arg(path), kStatusMs);
    return true;
}
