#include "app/PropertyColumns.h"

#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

PropertyColumns::PropertyColumns(QScrollArea* scroll, QGridLayout* grid,
                                 QList<QVBoxLayout*> columns, Arrangement two, Arrangement three)
    : QObject(scroll), m_viewport(scroll->viewport()), m_grid(grid), m_columns(std::move(columns)),
      m_two(std::move(two)), m_three(std::move(three))
{
    // The groups' row takes the height to spare, not the preview.
    m_grid->setRowStretch(m_grid->rowCount() - 1, 1);
    apply(m_two);
    m_viewport->installEventFilter(this);
}

bool PropertyColumns::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport, not the scroll area, which may be on its way out.
    if (watched == m_viewport && event->type() == QEvent::Resize)
        arrange(m_viewport->width());
    return QObject::eventFilter(watched, event);
}

void PropertyColumns::arrange(int width)
{
    const Arrangement& wanted = width >= widthOf(m_three) ? m_three : m_two;
    if (wanted.size() != m_count)
        apply(wanted);
}

// The narrowest the grid's area can be with this arrangement: each column
// as wide as its widest group, with the grid's margins and spacing.
int PropertyColumns::widthOf(const Arrangement& arrangement) const
{
    int width = 0;
    for (const QList<QWidget*>& column : arrangement) {
        int widest = 0;
        for (QWidget* group : column)
            widest = qMax(widest, group->minimumSizeHint().width());
        width += widest;
    }
    const QMargins margins = m_grid->contentsMargins();
    return width + margins.left() + margins.right() +
           (arrangement.size() - 1) * m_grid->horizontalSpacing();
}

void PropertyColumns::apply(const Arrangement& arrangement)
{
    for (QVBoxLayout* column : m_columns) {
        while (QLayoutItem* item = column->takeAt(0))
            delete item; // the group stays; only its place in the column goes
    }
    for (int index = 0; index < m_columns.size(); ++index) {
        QVBoxLayout* column = m_columns.at(index);
        const bool used = index < arrangement.size();
        if (used) {
            for (QWidget* group : arrangement.at(index))
                column->addWidget(group);
            column->addStretch(1);
        }
        m_grid->setColumnStretch(index, used ? 1 : 0);
    }
    m_count = arrangement.size();
}
