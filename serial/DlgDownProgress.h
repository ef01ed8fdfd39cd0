#pragma once

#include <QColor>
#include <QDialog>
#include <QStringList>
#include <memory>

class QSerialThread;
struct FirmwareHead;
class CSerialCommandBase;
namespace Ui {
class DlgDownProgress;
}

// The download dialog: starts a project download on the serial worker and
// shows its progress and log. It may start any number of downloads of its
// image while it is open.
class DlgDownProgress : public QDialog
{
    Q_OBJECT

public:
    DlgDownProgress(QWidget* parent, QSerialThread* worker, QByteArray image, QString text,
                    bool force);
    ~DlgDownProgress() override;

    // Lines logged before each download (and at once): what the image's
    // register map warns of.
    void setWarnings(const QStringList& warnings);

    // The main window gives Download back after each reply.
    void enableDownload();

    // The worker's signals, connected by pointer: as slots their "on_" names
    // would send connectSlotsByName looking for widgets that do not exist.
    void on_serial_down(uint nTotal, uint nWritten, CSerialCommandBase* pCmd);
    void on_serial_progress(uint nTotal);
    void on_serial_title(const QString& strTitle);
    void on_serial_text1(const QString& strText);
    void on_serial_log(const QString& strText, const QColor& clr);

private slots:
    void on_mBtnDown_clicked();
    void on_mBtnClose_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Escape runs the close handling as well

private:
    // Asks before another panel's firmware is flashed, naming both.
    bool confirmOtherModel(const FirmwareHead& panel, const FirmwareHead& file);
    // "NAME (model N, flag XXXX)", the name where the model list has it.
    static QString panelText(const FirmwareHead& head);
    void logWarnings();

    std::unique_ptr<Ui::DlgDownProgress> ui;
    QSerialThread* m_worker;
    QByteArray m_image;
    QString m_text;
    bool m_force;
    QStringList m_warnings;
};
