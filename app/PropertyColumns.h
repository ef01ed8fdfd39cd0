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
    // `columns`: the layouts that hold the groups, in `grid` row `row`; the
    // arrangements list each column's groups, for two columns and for three.
    struct Arrangement
    {
        QList<QList<QWidget*>> columns;
    };

    PropertyColumns(QScrollArea* scroll, QGridLayout* grid, QList<QVBoxLayout*> columns,
                    Arrangement two, Arrangement three);

    int columnCount() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange(int width);
    void apply(const Arrangement& arrangement);
    int widthOf(const Arrangement& arrangement) const;

    QScrollArea* m_scroll;
    QGridLayout* m_grid;
    QList<QVBoxLayout*> m_columns;
    Arrangement m_two;
    Arrangement m_three;
    int m_count = 0;
};
