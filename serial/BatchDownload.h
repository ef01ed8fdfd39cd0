#pragma once

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <memory>

// Downloads one project or image to several panels at once, one port each.
// ZtSerial.dll serves one port per process, so every port gets its own
// `segmo-cli download` process; its progress lines and exit code are read
// back here.
class BatchDownload : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString cliPath; // segmo-cli
        QString input;   // a .kavio project or a compiled image
        QString firmwareDir;
        bool force = false;
        bool forceOtherModel = false;
    };

    explicit BatchDownload(Options options, QObject* parent = nullptr);
    ~BatchDownload() override;

    // Starts the download on `port` ("COM3"); a port still running is left alone.
    void start(const QString& port);
    // Asks every running download to stop (each ends with 7, cancelled).
    void cancel();
    bool isRunning() const;
    bool isRunning(const QString& port) const;

signals:
    void progress(const QString& port, int written, int total);
    // `code` is segmo-cli's exit code; `message` says what it means for the port.
    void finished(const QString& port, int code, const QString& message, qint64 ms);
    void allFinished();

private:
    struct Run
    {
        std::unique_ptr<QProcess> process;
        QElapsedTimer clock;
        QString lastError;
        QByteArray pending;
    };

    void readOutput(Run& run, const QString& port);
    void ended(const QString& port);

    Options m_options;
    QMap<QString, std::shared_ptr<Run>> m_runs;
};
