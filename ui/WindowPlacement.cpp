#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowPlacement {

namespace {

// What the window manager adds around the window's contents.
QSize frameExtent(const QWidget* window)
{
    const QSize measured = window->frameGeometry().size() - window->geometry().size();
    if (window->isVisible() && !measured.isEmpty())
        return measured;
    return {8, 40};
}

// The first coordinate that keeps a span of `length` within [low, low + room).
int within(int start, int length, int low, int room)
{
    return length >= room ? low : qBound(low, start, low + room - length);
}

} // namespace

void fit(QWidget* window, bool centre)
{
    QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = frameExtent(window);
    const QSize size =
        window->size().boundedTo(area.size() - frame).expandedTo(window->minimumSize());
    window->resize(size);
    QRect outer(window->pos(), size + frame);
    if (centre)
        outer.moveCenter(area.center());
    window->move(within(outer.left(), outer.width(), area.left(), area.width()),
                 within(outer.top(), outer.height(), area.top(), area.height()));
}

} // namespace WindowPlacement
