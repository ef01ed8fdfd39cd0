#include "project/CompileCheck.h"

#include "project/CLedProject.h"

#include <QCoreApplication>

ImageCheck checkImage(const QByteArray& image)
{
    return image.isEmpty() ? ImageCheck::Empty : imageCapacityCheck(image.size(), 0);
}

QString undescribable(const CLedProject& project)
{
    const CLedPanelOptions& o = project.options();
    const std::pair<const char*, quint32> bytes[] = {{"dynTextRows", o.dynTextRows()},
                                                     {"dynTextSpeed", o.dynTextSpeed()},
                                                     {"screenSaverSpeed", o.screenSaverSpeed()},
                                                     {"bootTextSpeed", o.bootTextSpeed()},
                                                     {"bootTextTime", o.bootTextTime()},
                                                     {"displayBrightness", o.displayBrightness()},
                                                     {"screenSaverTime", project.screenSaverTime}};
    for (const auto& [name, value] : bytes) {
        if (value > 255)
            return QStringLiteral("%1 is %2; the image holds it in one byte (0-255)")
                .arg(QLatin1String(name))
                .arg(value);
    }
    const QChar nul(0);
    const CLedPanelOptions::Rows rows(o);
    for (int j = 0; j < int(o.dynTextRows()); ++j) {
        if (rows.text(j).contains(nul))
            return QStringLiteral("dynamic text row %1 holds a NUL character").arg(j);
    }
    if (o.bootTextEnabled() != 0 && o.bootText().contains(nul))
        return QStringLiteral("the boot text holds a NUL character");
    for (int i = 0; i < project.pageCount(); ++i) {
        if (project.page(i)->paramText.left(2).contains(nul))
            return QStringLiteral("the label of page %1 holds a NUL character").arg(i);
    }
    return QString();
}

QString imageCheckMessage(ImageCheck check, const QString& detail)
{
    switch (check) {
    case ImageCheck::Ok:
        return QString();
    case ImageCheck::Empty:
        return QCoreApplication::translate("CompileCheck", "编译工程失败！");
    case ImageCheck::TooLarge:
        return QCoreApplication::translate("CompileCheck", "工程数据超过最大容量: %1 字节！")
            .arg(kImageCapacity);
    case ImageCheck::TooManyPages:
        return QCoreApplication::translate("CompileCheck", "页面数量不能超过 %1 个！")
            .arg(CLedProject::kMaxPages);
    case ImageCheck::NotDescribable:
        return QCoreApplication::translate("CompileCheck", "工程参数超出面板数据的范围: %1")
            .arg(detail);
    }
    return QString();
}

ImageCheck compileImage(const CLedProject& project, QByteArray& out, QString* detail)
{
    out.clear();
    if (project.pageCount() > CLedProject::kMaxPages)
        return ImageCheck::TooManyPages;
    if (const QString reason = undescribable(project); !reason.isEmpty()) {
        if (detail)
            *detail = reason;
        return ImageCheck::NotDescribable;
    }
    out = project.buildImage();
    return checkImage(out);
}

// The one statement of what a panel holds; the checks above and below ask it.
ImageCheck imageCapacityCheck(int imageBytes, int pages)
{
    if (imageBytes >= kImageCapacity)
        return ImageCheck::TooLarge;
    return pages > CLedProject::kMaxPages ? ImageCheck::TooManyPages : ImageCheck::Ok;
}

QString capacityBreach(int imageBytes, int pages)
{
    switch (imageCapacityCheck(imageBytes, pages)) {
    case ImageCheck::TooLarge:
        return QStringLiteral("the image has %1 bytes; a panel holds fewer than %2")
            .arg(imageBytes)
            .arg(kImageCapacity);
    case ImageCheck::TooManyPages:
        return QStringLiteral("the image has %1 pages; a panel holds at most %2")
            .arg(pages)
            .arg(CLedProject::kMaxPages);
    default:
        return QString();
    }
}
