#pragma once

#include <QList>
#include <QObject>

class QGridLayout;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The page's property groups in two columns, or in three where the window
// is wide enough for them: on a 1024x600 screen every field is in sight
// without scrolling (two columns left the lamps and keys below the fold).
// The groups keep their order, column after column; the Tab order is the
// editor's own and does not change with the columns.
class PropertyColumns : public QObject
{
    Q_OBJECT

public:
    // Each column's groups, in order.
    using Arrangement = QList<QList<QWidget*>>;

    // `columns`: the grid's three column layouts, which hold the groups;
    // `scroll`: the area the grid is shown in, whose width decides (and
    // which owns this object).
    PropertyColumns(QScrollArea* scroll, QGridLayout* grid, QList<QVBoxLayout*> columns,
                    Arrangement two, Arrangement three);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange(int width);
    void apply(const Arrangement& arrangement);
    int widthOf(const Arrangement& arrangement) const;

    QWidget* m_viewport;
    QGridLayout* m_grid;
    QList<QVBoxLayout*> m_columns;
    Arrangement m_two;
    Arrangement m_three;
    int m_count = 0;
};
