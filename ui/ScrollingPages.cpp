/*
 * Wraps each page of a tab widget, in place, in its own frameless scroll area that resizes with
 * it. Each tab keeps its text, tool tip and enabled state, and the current tab stays selected.
 */
#include "ui/ScrollingPages.h"

#include <QScrollArea>
#include <QTabWidget>

namespace ScrollingPages {

void wrap(QTabWidget* tabs)
{
    // Removing and inserting tabs can change the current tab, so the index is saved here and
    // restored after the loop.
    const int current = tabs->currentIndex();
    for (int index = 0; index < tabs->count(); ++index) {
        QWidget* page = tabs->widget(index);
        const QString text = tabs->tabText(index);
        const QString tip = tabs->tabToolTip(index);
        const bool enabled = tabs->isTabEnabled(index);
        auto* scroll = new QScrollArea(tabs);
        scroll->setObjectName(page->objectName() + QStringLiteral("Scroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFocusPolicy(Qt::NoFocus);
        // The tab is removed before its page is moved into the scroll area, and the scroll area
        // goes back at the same index. The count never changes, so each original page is wrapped
        // once.
        tabs->removeTab(index);
        scroll->setWidget(page);
        tabs->insertTab(index, scroll, text);
        tabs->setTabToolTip(index, tip);
        tabs->setTabEnabled(index, enabled);
    }
    tabs->setCurrentIndex(current);
}

} // namespace ScrollingPages
