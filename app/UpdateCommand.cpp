/*
 * Binds the update library through UpdateLibrary::bindCheck and turns each failed binding into a
 * warning box and its own nonzero exit code. checkLibrary only binds. run binds again, then calls
 * updateInit with the manual flag and whether the interface is Chinese. For a manual check, run
 * also maps the returned status to a message. Callers may use the function pointers only after
 * bind has returned 0.
 */
#include "app/UpdateCommand.h"

#include "app/UpdateLibrary.h"
#include "settings/ProcessValues.h"
#include "ui/UserPrompt.h"

namespace {

// Shown in Chinese whatever the language: the catalogue may be what is missing.
QString missingFileText(int code)
{
    // The code goes into the bracketed prefix: 10001 gives a text starting "[10001] ".
    return QStringLiteral("[%1] 文件丢失，请去Morvane官网重新下载安装软件！").arg(code);
}

// 0 with the library's functions, or the exit code after its message was shown.
int bind(QWidget* parent, UpdateLibrary::CheckFunctions& functions)
{
    const UpdateLibrary::CheckBinding library = UpdateLibrary::bindCheck();
    // The functions are copied out even when binding failed; run calls them only when bind returns
    // 0.
    functions = library.functions;
    switch (library.binding) {
    case UpdateLibrary::Binding::Missing:
        UserPrompt::warning(parent, QStringLiteral("警告"), missingFileText(10001));
        return UpdateCommand::kLibraryMissing;
    case UpdateLibrary::Binding::NotLoadable:
        UserPrompt::warning(parent, QStringLiteral("警告"), missingFileText(10002));
        return UpdateCommand::kLibraryNotLoadable;
    // Unlike the two cases above, this text goes through tr() and has the code 10003 written into
    // its source text.
    case UpdateLibrary::Binding::ExportMissing:
        UserPrompt::warning(
            parent, UpdateCommand::tr("提示"),
            UpdateCommand::tr("[10003] 文件丢失，请去Morvane官网重新下载安装软件！"));
        return UpdateCommand::kExportMissing;
    case UpdateLibrary::Binding::Ok:
        break;
    }
    // Success is 0, and the exit codes are 100 to 102, so callers can test the result as a
    // boolean.
    return 0;
}

} // namespace

int UpdateCommand::checkLibrary(QWidget* parent)
{
    UpdateLibrary::CheckFunctions functions;
    return bind(parent, functions);
}

int UpdateCommand::run(QWidget* parent, bool manual)
{
    UpdateLibrary::CheckFunctions functions;
    if (const int code = bind(parent, functions))
        return code;
    // 1 only when the current language index equals ProcessValues::Chinese; every other language
    // sends 0.
    const int chinese = languageIndex() == ProcessValues::Chinese ? 1 : 0;
    const int status = functions.updateInit(manual ? 1 : 0, chinese);
    // An automatic check ignores the returned status, so it never shows a box from here.
    if (manual)
        reportStatus(parent, status, functions.updateAuto);
    return 0;
}

void UpdateCommand::reportStatus(QWidget* parent, int status, int (*updateAuto)(int))
{
    // Status 3, negative values and anything above 4 fall to the default case and show nothing.
    switch (status) {
    case 0:
        if (UserPrompt::question(parent, tr("提示"), tr("你已经关闭自动更新，是否立即打开？"),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            updateAuto(1);
        break;
    case 1:
        UserPrompt::information(parent, tr("提示"), tr("网络错误连接失败，请检查本机是否联网！"));
        break;
    case 2:
        UserPrompt::information(parent, tr("提示"), tr("当前已经是最新版本了！"));
        break;
    case 4: // the check started earlier still waits for the server
        UserPrompt::information(parent, tr("提示"), tr("上一次检查更新还没有结束，请稍后再试！"));
        break;
    default:
        break;
    }
}
