/*
 * Builds every text a transfer shows, each in the language that the shared chinese flag names at
 * the moment of the call. pick converts both variants from UTF-8 literals and returns one of them.
 * Texts with placeholders fill them with QString::arg after picking, so both languages use the
 * same numbering.
 */
#include "update/TransferTexts.h"

#include "update/UpdateState.h"

namespace TransferTexts {

namespace {
QString pick(const char* chinese, const char* english)
{
    // The flag is read on every call, so a change of language applies to the very next text.
    return updateState().chinese.load() != 0 ? QString::fromUtf8(chinese)
                                             : QString::fromUtf8(english);
}
} // namespace

QString connecting()
{
    return pick("正在连接服务器...", "Connecting...");
}

QString fileSize(qint64 kilobytes)
{
    // The kilobytes are filled in as a whole number: 2048 gives "Size: 2048 KB".
    return pick("文件大小: %1 KB", "Size: %1 KB").arg(kilobytes);
}

QString downloading()
{
    return pick("开始下载...", "Downloading...");
}

QString cancelled()
{
    return pick("已取消", "Cancelled");
}

QString completed()
{
    return pick("下载完成", "Downloaded");
}

QString checksumFailed()
{
    return pick("校验失败", "Check failed");
}

QString progress(int percent, double kilobytesPerSecond)
{
    // Truncated for both the figure and the threshold: 1023.9 shows "1023KB/s", while 1024.0
    // switches to MB.
    const int whole = int(kilobytesPerSecond);
    if (whole < 1024)
        return QStringLiteral("%1% %2KB/s").arg(percent).arg(whole);
    // The panel software has always shown this figure divided by 800.
    return QStringLiteral("%1% %2MB/s").arg(percent).arg(kilobytesPerSecond / 800.0, 0, 'f', 1);
}

QString messageCaption()
{
    return pick("提示", "Tips");
}

QString cannotDelete(const QString& path)
{
    return pick("无法删除旧文件，请关闭正在使用它的程序: %1",
                "Cannot delete the old file, please close the program that uses it: %1")
        .arg(path);
}

QString cannotCreate(const QString& path)
{
    return pick("无法创建文件: %1", "Cannot create the file: %1").arg(path);
}

QString installerRejected(const QString& path)
{
    return pick("下载的安装程序校验失败，已删除，未运行: %1",
                "The downloaded installer failed its check; it was deleted and not started: %1")
        .arg(path);
}

QString hostStaysOpen()
{
    return pick("程序还有未完成的工作（传输正在进行，或保存的提问被取消），安装程序没有启动；"
                "完成后请再点“更新”",
                "The program has unfinished work (a transfer runs, or the save question was "
                "cancelled): the installer was not started; press Update again when it is done");
}

QString signatureUncheckable()
{
    return pick("签名无法检查", "Signature could not be checked");
}

QString uncheckedInstaller(const QString& path, const QString& why)
{
    // Both placeholders are filled in one arg call, %1 with the path and %2 with the reason, so a
    // "%" inside the path is not read as a placeholder.
    return pick("无法检查下载的安装程序的签名（%2），已删除，未运行: %1",
                "The downloaded installer's signature could not be checked (%2); it was "
                "deleted and not started: %1")
        .arg(path, why);
}

QString unverifiableBuild()
{
    return pick("此版本无法验证更新（没有厂商的公钥）", "updates cannot be verified in this build");
}

QString signatureInvalid()
{
    return pick("签名无效", "Signature invalid");
}

QString unsignedInstaller(const QString& path)
{
    return pick("下载的安装程序没有有效的签名，已删除，未运行: %1",
                "The downloaded installer has no valid signature; it was deleted and not "
                "started: %1")
        .arg(path);
}

QString cannotStart(const QString& reason)
{
    return pick("无法启动安装程序: %1", "Cannot start the installer: %1").arg(reason);
}

QString noReleaseNotes()
{
    return pick("没有更新说明", "No release notes");
}

QString serverAnswered(long status)
{
    struct Meaning
    {
        long status;
        const char* chinese;
        const char* english;
    };
    // Only these statuses have their own meaning in both languages.
    static const Meaning kMeanings[] = {
        {401, "需要登录", "login required"},         {403, "拒绝访问", "access denied"},
        {404, "文件不存在", "file not found"},       {410, "文件已删除", "file removed"},
        {500, "服务器内部错误", "server error"},     {502, "网关错误", "bad gateway"},
        {503, "服务暂不可用", "service unavailable"}};
    // Any status not in the table keeps the general meaning: 418 gives "The server answered 418:
    // request failed".
    QString meaning = pick("请求失败", "request failed");
    for (const Meaning& m : kMeanings) {
        if (m.status == status)
            meaning = pick(m.chinese, m.english);
    }
    return pick("服务器回答 %1：%2", "The server answered %1: %2").arg(status).arg(meaning);
}

} // namespace TransferTexts
