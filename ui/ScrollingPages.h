#pragma once

class QTabWidget;

// The pages of a tab widget scroll when the screen is too small for them
// (a large desktop font at 1024x600), instead of squeezing their labels
// until the text is cut. Only the page scrolls: the tabs and the dialog's
// buttons stay in sight, and the scroll area itself takes no Tab stop.
namespace ScrollingPages {

void wrap(QTabWidget* tabs);

} // namespace ScrollingPages
