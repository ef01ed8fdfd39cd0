#include "ui/WindowPlacement.h"

#include "settings/WindowGeometry.h"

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

// The screen under the window's centre (or its parent's), else the primary one.
QScreen* screenOf(const QWidget* window, const QPoint& centre)
{
    QScreen* screen = QGuiApplication::screenAt(centre);
    if (!screen && window->parentWidget())
        screen = window->parentWidget()->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Shrinks the window to the area with its frame; the area, or null.
QRect fitSize(QWidget* window, const QPoint& centre)
{
    QScreen* screen = screenOf(window, centre);
    if (!screen)
        return QRect();
    const QRect area = screen->availableGeometry();
    window->resize(window->size()
                       .boundedTo(area.size() - frameExtent(window))
                       .expandedTo(window->minimumSize()));
    return area;
}

// A larger font or a size stored before asks for more room than the form's.
void growToHint(QWidget* dialog)
{
    dialog->resize(dialog->size().expandedTo(dialog->sizeHint()));
}

} // namespace

void restoreDialog(QWidget* dialog, const QString& name, bool withSize)
{
    const QPoint pos = storedWindowPos(name);
    applyWindowGeometry(dialog, pos, withSize ? storedWindowSize(name) : QSize());
    // Stored places with a zero coordinate are none (as applyWindowGeometry reads them).
    if (pos.x() == 0 || pos.y() == 0) {
        fitDialogSize(dialog);
        return;
    }
    growToHint(dialog);
    fit(dialog, false);
}

void fitDialogSize(QWidget* dialog)
{
    growToHint(dialog);
    const QWidget* parent = dialog->parentWidget();
    fitSize(dialog, parent ? parent->geometry().center() : QPoint());
}

void fit(QWidget* window, bool centre)
{
    const QRect area = fitSize(window, window->geometry().center());
    if (area.isNull())
        return;
    const QSize size = window->size();
    const QSize frame = frameExtent(window);
    QRect outer(window->pos(), size + frame);
    if (centre)
        outer.moveCenter(area.center());
    window->move(within(outer.left(), outer.width(), area.left(), area.width()),
                 within(outer.top(), outer.height(), area.top(), area.height()));
}

} // namespace WindowPlacement
