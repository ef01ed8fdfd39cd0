#pragma once

#include <QImage>
#include <QPalette>
#include <QWidget>

// Whether the window shows a frame in the highlight colour, two pixels
// wide, along each edge of `target` (as a table with the keyboard shows).
inline bool showsFocusFrame(QWidget* target)
{
    QWidget* window = target->window();
    const QColor highlight = target->palette().color(QPalette::Highlight);
    const QImage image =
        window->grab(QRect(target->mapTo(window, QPoint()), target->size())).toImage();
    const int w = image.width();
    const int h = image.height();
    const QPoint edges[] = {{0, h / 2}, {1, h / 2}, {w - 1, h / 2}, {w - 2, h / 2},
                            {w / 2, 0}, {w / 2, 1}, {w / 2, h - 1}, {w / 2, h - 2}};
    for (const QPoint& at : edges) {
        if (image.pixelColor(at) != highlight)
            return false;
    }
    return true;
}
