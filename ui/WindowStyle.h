#pragma once

#include <QProxyStyle>

// The platform's own style, with the dock's and the tool bar's own buttons
// (close, float, more) drawn from the style's built-in pictures. The icons
// that the style gives them otherwise are PNG files, and reading the first
// picture file makes Qt load every image format plugin: at start that cost
// more than drawing the window.
class WindowStyle : public QProxyStyle
{
    Q_OBJECT

public:
    QIcon standardIcon(StandardPixmap picture, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
