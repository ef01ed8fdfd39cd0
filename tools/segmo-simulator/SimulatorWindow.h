#pragma once

#include "simulator/PanelSimulation.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>
#include <memory>

class LedRowsView;
class OnlineLinkBar;
class OnlinePolling;
class OnlineSimulation;
class QLabel;
class QTableWidget;
class QTableWidgetItem;

// The panel simulator's window: the LED rows, the T lamps, the F keys with
// their lamps, the navigation keys, and the PLC memory as an editable table.
// The boot text, the screen saver and flickering follow the panel's clock,
// which advance() moves on (a timer does while the window is open). Online,
// the memory comes from a live PLC and the table only shows it.
class SimulatorWindow : public QMainWindow
{
    Q_OBJECT

public:
    SimulatorWindow(PanelSimulation panel, const QString& imageName);
    ~SimulatorWindow() override;

    // Plays the panel against a live PLC from now on, polling it every
    // `intervalMs`; `online` was made for panel().
    void goOnline(std::unique_ptr<OnlineSimulation> online, int intervalMs);
    OnlineLinkBar* linkBar() const { return m_linkBar; }

    PanelSimulation& panel() { return m_panel; }
    LedRowsView* rowsView() const { return m_view; }
    // Moves the panel's clock on by `ms` and shows what the panel shows then.
    void advance(int ms);
    void pressKey(int key);
    void holdKey(int key, bool held);
    void pressUp();
    void pressDown();
    void pressHome();
    void setPageValue();
    bool inScreenSaver() const;
    bool inBoot() const { return m_bootLeftMs > 0; }

private:
    QWidget* buildPanelFace();
    QWidget* buildKeys();
    void buildMemoryTable();
    void memoryEdited(QTableWidgetItem* item);
    void fillMemoryValues();
    // A key or an edit: the screen saver ends and its time starts again.
    void userActed();
    void refresh();
    void polled(bool ok);
    void showLamp(QLabel* lamp, PanelSimulation::Lamp state);
    // The text in the first row as the panel shows it now when it slides.
    QStringList slid(QStringList rows, PanelSimulation::Sliding sliding) const;

    PanelSimulation m_panel;
    // The image's registers, a row of the memory table each.
    const QVector<PanelSimulation::Use> m_uses;
    LedRowsView* m_view = nullptr;
    QList<QLabel*> m_tLamps;
    QList<QLabel*> m_fLamps;
    QLabel* m_buzzer = nullptr;
    QTableWidget* m_memory = nullptr;
    QTimer m_clock;
    QElapsedTimer m_sinceTick;
    int m_bootLeftMs = 0;
    qint64 m_idleMs = 0;
    qint64 m_runMs = 0;
    bool m_filling = false;
    OnlinePolling* m_polling = nullptr;
    OnlineLinkBar* m_linkBar = nullptr;
    bool m_linkDown = false;
};
