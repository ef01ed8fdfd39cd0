#pragma once

class QString;
class QWidget;

// Keeps a top-level window within the available area of its screen (the
// screen under its centre, else the primary one): a size stored on a larger
// screen or at another scale shrinks, never below the window's minimum, and
// the window moves fully onto the screen with its title bar below the top
// edge. The window manager's frame counts: measured once the window is
// shown, a usual title bar and border before.
namespace WindowPlacement {

void fit(QWidget* window, bool centre);

// A dialog's stored place and (when `withSize`) size from LedPos.ini, kept
// within the screen; without a stored place only its size is fitted, and Qt
// centres it on its parent when it shows.
void restoreDialog(QWidget* dialog, const QString& name, bool withSize = true);

// A dialog at least as large as its size hint, as far as its screen allows
// (Qt centres it on its parent when it shows).
void fitDialogSize(QWidget* dialog);

} // namespace WindowPlacement
