#pragma once

#include "online/OnlineSimulation.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

// What the window shows of its link to a live PLC: the link's state with
// the last poll's time and the count of failed polls, the "Write to PLC"
// switch (off unless the user confirms), and the log of what was written.
class OnlineLinkBar : public QWidget
{
    Q_OBJECT

public:
    OnlineLinkBar(OnlineSimulation& online, QWidget* parent);

    void showPoll(const PlcPoller::Result& result);
    void log(const QString& line);
    int errorCount() const { return m_errors; }

private:
    void writesToggled(bool on);

    OnlineSimulation& m_online;
    QLabel* m_state = nullptr;
    QCheckBox* m_writes = nullptr;
    QPlainTextEdit* m_log = nullptr;
    int m_errors = 0;
};
