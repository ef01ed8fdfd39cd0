/*
 * Streams a URL into a local file and reports status and progress along the way. run gives
 * HttpClient::stream four callbacks. onLength creates the file once the size is known, onChunk
 * writes and reports each piece, and the stop flag is polled. A file problem met in a callback is
 * kept in m_fileProblem and ends the stream by returning false, and run checks it before the
 * network outcome. run makes the file itself when onLength never ran.
 */
#include "update/TransferLoop.h"

#include "update/HttpClient.h"
#include "update/SafePaths.h"
#include "update/TransferTexts.h"

#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace {
// The status text is refreshed at most every 800 ms, while progress is reported for every chunk.
constexpr qint64 kStatusIntervalMs = 800;
}

// Size and done counts are compared in whole kilobytes for both the percent and the size text.
struct TransferLoop::State
{
    QFile file;
    qint64 totalKilobytes = 0;
    qint64 bytesDone = 0;
    QElapsedTimer sinceStart;
    QElapsedTimer sinceStatus;
};

TransferLoop::TransferLoop(QString url, QString localPath, const std::atomic<bool>& stopFlag,
                           Reports reports)
    : m_url(std::move(url)), m_localPath(std::move(localPath)), m_stopFlag(stopFlag),
      m_reports(std::move(reports)), m_state(std::make_unique<State>())
{}

TransferLoop::~TransferLoop() = default;

TransferLoop::End TransferLoop::run()
{
    m_reports.status(TransferTexts::connecting());
    const HttpClient::Outcome outcome = HttpClient::stream(
        m_url, HttpClient::fileLimits(), [this](qint64 bytes) { onLength(bytes); },
        [this](const char* data, int size) { return onChunk(data, size); },
        [this] { return m_stopFlag.load(); }, &m_error);
    // A file problem wins over the network outcome, because that problem is what ended the stream.
    if (m_fileProblem != End::Completed)
        return m_fileProblem;
    if (outcome == HttpClient::Outcome::Stopped) {
        // A stopped transfer only closes its partial file and leaves it in place.
        m_state->file.close();
        return End::Stopped;
    }
    if (outcome == HttpClient::Outcome::Failed) {
        // What came of a refused or broken transfer is no file to keep.
        if (m_state->file.isOpen()) {
            m_state->file.close();
            QFile::remove(m_localPath);
        }
        return End::NetworkError;
    }
    if (!m_fileReady && !prepareFile()) // an empty body still makes an empty file
        return m_fileProblem;
    // The last buffered bytes reach the disk only now; a full disk shows here.
    if (!m_state->file.flush()) {
        m_state->file.close();
        return End::CannotCreate;
    }
    m_state->file.close();
    m_reports.progress(100);
    return End::Completed;
}

void TransferLoop::onLength(qint64 bytes)
{
    // Integer division: 1536 bytes gives 1 KB, and under 1024 bytes gives 0, which keeps every
    // percent at 0.
    m_state->totalKilobytes = bytes / 1024;
    m_reports.status(TransferTexts::fileSize(m_state->totalKilobytes));
    prepareFile();
}

bool TransferLoop::prepareFile()
{
    // Set before the attempt, so run does not try again after a failed one.
    m_fileReady = true;
    // Whatever is at the path goes, a link too (never its target), and the
    // file is made new there: a link placed meanwhile is not followed.
    const int fd = SafePaths::createNewFile(m_localPath);
    // A folder in the way is reported as CannotDelete and not as CannotCreate.
    if (fd < 0 && errno == EISDIR) {
        m_fileProblem = End::CannotDelete;
        return false;
    }
    if (fd < 0 || !m_state->file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        // If QFile does not take the descriptor it is closed here; once taken, AutoCloseHandle
        // lets close() release it.
        if (fd >= 0)
            ::close(fd);
        m_fileProblem = End::CannotCreate;
        return false;
    }
    m_reports.status(TransferTexts::downloading());
    m_reports.progress(0);
    m_state->sinceStart.start();
    m_state->sinceStatus.start();
    return true;
}

bool TransferLoop::onChunk(const char* data, int size)
{
    // Returning false asks the stream to end; the stop flag is read here too, so a stop takes
    // effect between chunks.
    if (m_fileProblem != End::Completed || m_stopFlag.load())
        return false;
    State& s = *m_state;
    if (s.file.write(data, size) != size) {
        m_fileProblem = End::CannotCreate;
        return false;
    }
    s.bytesDone += size;
    const qint64 kilobytesDone = s.bytesDone / 1024;
    // Seconds are rounded, so for the first half second the speed is 0 and there is no division by
    // zero. For example, 2048 KB after 1.6 s gives 2 s and 1024 KB/s.
    const qint64 seconds = qRound64(double(s.sinceStart.elapsed()) / 1000.0);
    const double speed = seconds != 0 ? double(kilobytesDone) / double(seconds) : 0.0;
    // 512 KB done of 2048 KB gives 25.
    const int percent = s.totalKilobytes != 0 ? int(kilobytesDone * 100 / s.totalKilobytes) : 0;
    m_reports.progress(percent);
    if (s.sinceStatus.elapsed() >= kStatusIntervalMs) {
        s.sinceStatus.restart();
        m_reports.status(TransferTexts::progress(percent, speed));
    }
    return true;
}
