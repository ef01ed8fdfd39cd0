/*
 * Checks the available height of the window's screen and, when it is below kShortHeight, puts both
 * tool bars on one row of icon-only buttons and gives the picture and preview fixed, smaller
 * sizes.
 */
#include "app/ShortScreenLayout.h"

#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>

namespace ShortScreenLayout {

bool apply(QMainWindow* window, QToolBar* first, QToolBar* second, QLabel* picture,
           QWidget* preview)
{
    const QScreen* screen = window->screen();
    // A window with no screen is left as it is and counts as not short.
    if (!screen || screen->availableGeometry().height() >= kShortHeight)
        return false;
    window->removeToolBarBreak(second);
    for (QToolBar* bar : {first, second}) {
        bar->setIconSize(QSize(24, 24));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    // Half height, and half width so that it keeps its shape.
    picture->setFixedSize(320, 60);
    if (QLayout* layout = picture->parentWidget()->layout())
        layout->setAlignment(picture, Qt::AlignHCenter);
    preview->setFixedHeight(52);
    return true;
}

} // namespace ShortScreenLayout
