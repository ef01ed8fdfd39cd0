#pragma once

#include "serial/BatchDownload.h"

#include <QMainWindow>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The batch download tool: one image to several panels at once, a row per
// port with its progress, result, code and time. With "repeat on next
// panel" a port starts again after each panel, for a production line.
class BatchWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum Column
    {
        Port,
        Progress,
        Result,
        Code,
        Time,
        Done,
        kColumns
    };

    // `cliPath`: the segmo-cli that serves each port.
    BatchWindow(const QString& image, const QString& cliPath);

    void start();
    void cancel();
    // The port rows in table order: which are ticked.
    void selectPorts(const QStringList& ports);
    bool isRunning() const;
    QString summary() const;
    // The time given to put the next panel on the cable before a port starts
    // again (two seconds; tests take less).
    void setRepeatPause(int ms) { m_repeatPauseMs = ms; }

private:
    QWidget* buildImageRow();
    QWidget* buildButtons();
    void fillPorts();
    int rowOf(const QString& port) const;
    void showProgress(const QString& port, int written, int total);
    void showResult(const QString& port, int code, const QString& message, qint64 ms);
    void allEnded();
    void chooseImage();
    void updateButtons();

    QString m_cliPath;
    QLineEdit* m_image = nullptr;
    QTableWidget* m_ports = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_cancel = nullptr;
    QCheckBox* m_repeat = nullptr;
    QLabel* m_summary = nullptr;
    std::unique_ptr<BatchDownload> m_batch;
    int m_repeatPauseMs = 2000;
    bool m_cancelled = false;
    int m_succeeded = 0;
    int m_failed = 0;
};
