/*
 * Draws a highlight frame over a target widget while it has focus. The frame is the target's
 * sibling, so both share one coordinate system. It watches the target's events through an event
 * filter to show, hide and follow it, and it deletes itself when the target is destroyed.
 */
#include "ui/FocusFrame.h"

#include <QEvent>
#include <QPainter>

FocusFrame* FocusFrame::follow(QWidget* target)
{
    // The target's parent owns the new frame, so the caller need not keep the pointer.
    return new FocusFrame(target);
}

// Beside the target rather than inside it: a scroll area raises its own
// scroll bars above its other children.
FocusFrame::FocusFrame(QWidget* target) : QWidget(target->parentWidget()), m_target(target)
{
    setObjectName(target->objectName() + QStringLiteral("FocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(target->geometry());
    // A target that already has focus gets no FocusIn, so the frame starts visible in that case.
    setVisible(target->hasFocus());
    target->installEventFilter(this);
    connect(target, &QObject::destroyed, this, &QObject::deleteLater);
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::FocusIn:
            setGeometry(m_target->geometry());
            // Raising on each FocusIn puts the frame above siblings added or raised since, such as
            // scroll bars.
            raise();
            show();
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
            hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            setGeometry(m_target->geometry());
            break;
        default:
            break;
        }
    }
    // The filter never consumes an event, so the target still gets its focus, move and resize
    // events.
    return QWidget::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // The 2-pixel pen is centred on the path, so insetting by one pixel keeps the whole stroke
    // inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
