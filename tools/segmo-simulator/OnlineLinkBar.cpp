/*
 * Shows the window's link to a live PLC. A label shows the result of the last poll and counts the
 * failed polls. A checkbox switches writes to the PLC on, but only after the user confirms, and a
 * log of at most 200 timestamped lines records notices and write switches.
 */
#include "tools/segmo-simulator/OnlineLinkBar.h"

#include "ui/UserPrompt.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTime>
#include <QVBoxLayout>

namespace {

// setMaximumBlockCount drops the oldest lines beyond this count.
constexpr int kLogLines = 200;

} // namespace

OnlineLinkBar::OnlineLinkBar(OnlineSimulation& online, QWidget* parent)
    : QWidget(parent), m_online(online)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    // The label keeps this text until the first call to showPoll().
    m_state = new QLabel(tr("Linking to the PLC %1 ...").arg(online.target().text), this);
    m_state->setObjectName(QStringLiteral("linkState"));
    m_state->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_state, 1);
    m_writes = new QCheckBox(tr("&Write to PLC"), this);
    m_writes->setObjectName(QStringLiteral("plcWrite"));
    // Set before the toggled connection, so writes that are already on are not questioned again.
    m_writes->setChecked(online.writes());
    m_writes->setToolTip(tr("F keys set their key bits and Set value writes the page's "
                            "register in the PLC, as the panel would."));
    connect(m_writes, &QCheckBox::toggled, this, &OnlineLinkBar::writesToggled);
    row->addWidget(m_writes);
    layout->addLayout(row);
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("plcLog"));
    m_log->setAccessibleName(tr("PLC link log"));
    m_log->setReadOnly(true);
    m_log->setMaximumBlockCount(kLogLines);
    // About four lines of text tall, plus 8 pixels.
    m_log->setMaximumHeight(m_log->fontMetrics().lineSpacing() * 4 + 8);
    layout->addWidget(m_log);
    if (!online.notice().isEmpty())
        log(online.notice());
}

void OnlineLinkBar::showPoll(const PlcPoller::Result& result)
{
    // A success shows the failure count without changing it; a failure raises the count before
    // showing it.
    if (result.ok) {
        m_state->setText(tr("PLC %1 (%2): linked, poll %3 ms, %n error(s)", nullptr, m_errors)
                             .arg(m_online.target().text, m_online.target().linkText())
                             .arg(result.milliseconds));
        return;
    }
    ++m_errors;
    m_state->setText(tr("%1 (%n error(s))", nullptr, m_errors).arg(result.failureLine()));
}

void OnlineLinkBar::log(const QString& line)
{
    m_log->appendPlainText(QStringLiteral("%1 %2").arg(
        QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), line));
}

void OnlineLinkBar::writesToggled(bool on)
{
    // Only turning writes on is questioned. "No", which is the default button, or closing the
    // question unchecks the box with its signals blocked, so this handler does not run again and
    // writes stay off.
    if (on && UserPrompt::question(
                  this, tr("Write to PLC"),
                  tr("A live PLC drives machines. With writes on, F keys set their key bits "
                     "and Set value writes to the PLC %1 as the panel would.\n\n"
                     "Write to the PLC?")
                      .arg(m_online.target().text),
                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        const QSignalBlocker block(m_writes);
        m_writes->setChecked(false);
        return;
    }
    m_online.setWrites(on);
    log(on ? tr("writes on") : tr("reading only"));
}
