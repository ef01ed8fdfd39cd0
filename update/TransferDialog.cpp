/*
 * Holds the progress bar, status label and two buttons that the transfer dialogs share, and places
 * a dialog over the host's window when it is first shown. Worker threads never touch the widgets
 * themselves. post wraps each change in a QPointer check and sends it to the GUI thread. reportsTo
 * turns TransferLoop's status and progress callbacks into such posts, and afterStop clears the
 * shared download flags before it posts the reset. createTransferControls must run before any
 * setter, since the setters dereference the control pointers.
 */
#include "update/TransferDialog.h"

#include "update/HostEnvironment.h"
#include "update/TransferTexts.h"
#include "update/UpdateState.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

void TransferDialog::setVisible(bool visible)
{
    QWidget* host = QApplication::activeWindow();
    // Placed only on the first show, and only when no explicit move has placed it before.
    if (visible && !isVisible() && !testAttribute(Qt::WA_Moved) && host && host != this &&
        host->screen()) {
        // The window manager frames it as it frames the host; move() places
        // the frame.
        const QSize frame = host->frameGeometry().size() - host->geometry().size();
        const QRect area = host->screen()->availableGeometry();
        QRect placed(QPoint(), size() + frame);
        placed.moveCenter(host->frameGeometry().center());
        // Right and bottom are clamped first and left and top last, so a dialog larger than the
        // screen area keeps its top-left corner on screen.
        placed.moveRight(qMin(placed.right(), area.right()));
        placed.moveBottom(qMin(placed.bottom(), area.bottom()));
        placed.moveLeft(qMax(placed.left(), area.left()));
        placed.moveTop(qMax(placed.top(), area.top()));
        move(placed.topLeft());
    }
    QDialog::setVisible(visible);
}

void TransferDialog::createTransferControls(const QRect& progress, const QRect& status,
                                            const QRect& start, const QRect& cancel,
                                            const QRect& longStatus)
{
    m_statusArea = status;
    m_longStatusArea = longStatus;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("id3003"));
    m_progress->setGeometry(progress);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_status = new QLabel(QStringLiteral(" -"), this);
    m_status->setObjectName(QStringLiteral("id3008"));
    // The template's eight units are less than a line of this font.
    m_statusArea.setHeight(qMax(status.height(), m_status->sizeHint().height()));
    m_status->setGeometry(m_statusArea);
    m_start = new QPushButton(QString::fromUtf8("开始更新"), this);
    m_start->setObjectName(QStringLiteral("id3004"));
    m_start->setGeometry(start);
    m_cancel = new QPushButton(QString::fromUtf8("取消更新"), this);
    m_cancel->setObjectName(QStringLiteral("id3005"));
    m_cancel->setGeometry(cancel);
}

void TransferDialog::setStatusText(const QString& text)
{
    m_status->setText(text);
    // Cleared each time, so a text that fits does not keep the tip of an earlier long one.
    m_status->setToolTip(QString());
    // With a 300-pixel text and a 200-pixel status area, the label moves to the wrapped long area
    // and hides the progress bar whose row it covers.
    const bool fits = m_status->fontMetrics().horizontalAdvance(text) <= m_statusArea.width();
    m_status->setWordWrap(!fits);
    m_status->setGeometry(fits ? m_statusArea : m_longStatusArea);
    m_progress->setVisible(fits);
    if (!fits && m_status->heightForWidth(m_longStatusArea.width()) > m_longStatusArea.height()) {
        // Longer than even the wide place: the whole text stays in the tool tip.
        m_status->setToolTip(text);
        // Elided to twice the wide place's width, which is about two wrapped lines.
        m_status->setText(
            m_status->fontMetrics().elidedText(text, Qt::ElideRight, m_longStatusArea.width() * 2));
    }
}

void TransferDialog::fitToText(QLabel* label)
{
    const QSize needed = label->sizeHint();
    // Only ever grows the label, never shrinks it.
    label->resize(qMax(label->width(), needed.width()), qMax(label->height(), needed.height()));
}

void TransferDialog::setProgress(int percent)
{
    m_progress->setValue(percent);
}

void TransferDialog::setStartEnabled(bool enabled)
{
    m_start->setEnabled(enabled);
}

void TransferDialog::setCancelEnabled(bool enabled)
{
    m_cancel->setEnabled(enabled);
}

void TransferDialog::post(const QPointer<TransferDialog>& dialog,
                          std::function<void(TransferDialog&)> change)
{
    // The QPointer is tested on the GUI thread when the change runs, because the dialog may be
    // deleted after the post.
    HostEnvironment::postToGuiThread([dialog, change] {
        if (dialog)
            change(*dialog);
    });
}

void TransferDialog::afterStop(const QPointer<TransferDialog>& dialog)
{
    // The flags are cleared at once on the caller's thread, not when the queued change runs.
    updateState().cancelDownload.store(false);
    updateState().downloading.store(false);
    post(dialog, [](TransferDialog& d) {
        d.setStartEnabled(true);
        d.setCancelEnabled(false);
        d.setStatusText(TransferTexts::cancelled());
    });
}

TransferLoop::Reports TransferDialog::reportsTo(const QPointer<TransferDialog>& dialog)
{
    // Each report copies its text or percent into the queued call, since the caller's value may be
    // gone before the GUI thread runs it.
    return {[dialog](const QString& text) {
                post(dialog, [text](TransferDialog& d) { d.setStatusText(text); });
            },
            [dialog](int percent) {
                post(dialog, [percent](TransferDialog& d) { d.setProgress(percent); });
            }};
}
