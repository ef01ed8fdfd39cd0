/*
 * Turns a SerialResult code into the text the user sees. kTexts holds one untranslated source text
 * per code and is indexed by the code itself. serialResultText translates that entry and puts the
 * port name into its %1, and serialFailureMessage wraps the result with the code and an optional
 * detail.
 */
#include "serial/SerialResult.h"

#include <QCoreApplication>

namespace {

// The entries follow the enum's values: entry 0 is Ok's empty text and entry 7 is Cancelled's.
// QT_TRANSLATE_NOOP only marks them for the translation tools; the translation happens at lookup.
constexpr const char* kTexts[] = {
    "",
    QT_TRANSLATE_NOOP("SerialResult", "无法打开串口 %1"),
    QT_TRANSLATE_NOOP("SerialResult", "%1 发送失败"),
    QT_TRANSLATE_NOOP("SerialResult", "%1 校验失败"),
    QT_TRANSLATE_NOOP("SerialResult", "%1 请求超时"),
    QT_TRANSLATE_NOOP("SerialResult", "%1 参数无效"),
    QT_TRANSLATE_NOOP("SerialResult", "%1 未响应请求"),
    QT_TRANSLATE_NOOP("SerialResult", "%1 手动取消"),
};

constexpr uint kTextCount = sizeof kTexts / sizeof kTexts[0];

} // namespace

QString serialResultText(uint code, const QString& portName)
{
    // A code of 8 or more gives an empty text instead of indexing past the table.
    if (code == Ok || code >= kTextCount)
        return QString();
    return QCoreApplication::translate("SerialResult", kTexts[code]).arg(portName);
}

QString serialFailureMessage(uint code, const QString& portName, const QString& detail)
{
    // The code is appended after "0x800" as a decimal number, so Timeout (4) shows as "0x8004".
    const QString message =
        QCoreApplication::translate("SerialResult", "通讯失败，错误代码: 0x800%1\n\n%2")
            .arg(code)
            .arg(serialResultText(code, portName));
    return detail.isEmpty() ? message : message + QStringLiteral("\n\n") + detail;
}
