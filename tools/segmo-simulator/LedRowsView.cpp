#include "tools/segmo-simulator/LedRowsView.h"

#include <QFontDatabase>
#include <QPainter>

namespace {
constexpr int kCells = 10; // room for a label, a sign, six digits and a point
}

LedRowsView::LedRowsView(int rows, QWidget* parent) : QWidget(parent), m_rowCount(rows)
{
    setObjectName(QStringLiteral("ledRows"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(sizeHint() / 2);
}

void LedRowsView::setRows(const QStringList& rows)
{
    if (rows == m_rows)
        return;
    m_rows = rows;
    setAccessibleName(rows.join(QLatin1Char('\n')));
    update();
}

void LedRowsView::setBrightness(int level)
{
    m_brightness = qBound(1, level, 8);
    update();
}

void LedRowsView::setDark(bool dark)
{
    m_dark = dark;
    update();
}

QFont LedRowsView::digitFont() const
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    font.setPixelSize(48);
    return font;
}

QSize LedRowsView::sizeHint() const
{
    const QFontMetrics metrics(digitFont());
    return {metrics.horizontalAdvance(QLatin1Char('8')) * kCells + 32,
            metrics.height() * m_rowCount + 24};
}

void LedRowsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(12, 12, 12));
    if (m_dark)
        return;
    QFont font = digitFont();
    // The rows fill the view whatever its size.
    const int rowHeight = (height() - 24) / qMax(1, m_rowCount);
    font.setPixelSize(qMax(8, rowHeight * 4 / 5));
    painter.setFont(font);
    QColor lit(255, 40, 20);
    lit.setAlpha(60 + 195 * m_brightness / 8);
    painter.setPen(lit);
    for (int i = 0; i < m_rows.size() && i < m_rowCount; ++i) {
        const QRect line(16, 12 + i * rowHeight, width() - 32, rowHeight);
        painter.drawText(line, Qt::AlignVCenter | Qt::AlignRight, m_rows.at(i));
    }
}
