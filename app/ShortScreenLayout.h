#pragma once

class QLabel;
class QMainWindow;
class QToolBar;
class QWidget;

// On a short screen (less than 720 pixels of height to offer, as a netbook
// or panel PC at 1024x600 has) the main window gives the page's fields the
// room: its two tool bars share one row of small icons (their texts stay in
// the tips and for screen readers), the panel picture above the preview is
// drawn at half its size and the preview's digits a little lower. Decided
// once, for the screen the window opens on.
namespace ShortScreenLayout {

constexpr int kShortHeight = 720;

// Whether the window's screen is short; if so, lays the window out for it.
bool apply(QMainWindow* window, QToolBar* first, QToolBar* second, QLabel* picture,
           QWidget* preview);

} // namespace ShortScreenLayout
