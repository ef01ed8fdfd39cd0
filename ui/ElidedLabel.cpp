/*
 * Shows a text that may be long, shortened in the middle to fit the label's width. The whole text
 * stays in m_fullText; setFullText and every resize run elide(), which writes the shortened copy
 * into QLabel's own text.
 */
#include "ui/ElidedLabel.h"

#include <QFontMetrics>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    // Plain text, so a path is shown and shortened character for character, with no markup read
    // from it.
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setFullText(const QString& text)
{
    m_fullText = text;
    setToolTip(text);
    setAccessibleName(text);
    // The size hint depends on the full text, so the layout is told that it changed.
    updateGeometry();
    elide();
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    return {metrics.horizontalAdvance(m_fullText) + margins.left() + margins.right() + 2 * margin(),
            QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for the ellipsis and a few characters either side.
    const QFontMetrics metrics(font());
    // qMin keeps a short text from asking for more than its whole width.
    return {qMin(sizeHint().width(), metrics.horizontalAdvance(QStringLiteral("/ab…cd.kavio"))),
            QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide()
{
    const QString shown =
        fontMetrics().elidedText(m_fullText, Qt::ElideMiddle, contentsRect().width());
    // An unchanged text is not set again, which spares a repaint on every resize.
    if (shown != text())
        setText(shown);
}
