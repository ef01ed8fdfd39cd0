/*
 * Gives the listed title bar, dock and tool bar buttons icons made from standardPixmap. Every
 * other picture is left to the proxied style unchanged.
 */
#include "ui/WindowStyle.h"

QIcon WindowStyle::standardIcon(StandardPixmap picture, const QStyleOption* option,
                                const QWidget* widget) const
{
    switch (picture) {
    case SP_TitleBarCloseButton:
    case SP_TitleBarNormalButton:
    case SP_DockWidgetCloseButton:
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton:
        return QIcon(standardPixmap(picture, option, widget));
    default:
        return QProxyStyle::standardIcon(picture, option, widget);
    }
}
