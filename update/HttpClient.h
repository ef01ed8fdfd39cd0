#pragma once

#include <QString>
#include <functional>

// HTTP through libcurl: bypasses caches, follows at most five redirects to
// http or https only (https only from an https address), treats error
// statuses as failures, checks certificates on https, gives up on a dead
// connection within seconds (connect and stall time-outs) and on a slow one
// after the transfer's overall limit, refuses a body above its size limit,
// and stops at once when the host exits.
namespace HttpClient {

constexpr int kChunkSize = 1024;

// What one transfer may take.
struct Limits
{
    long totalMs = 0;    // the whole transfer; 0 for none
    qint64 maxBytes = 0; // the body; 0 for none
};

// The descriptor: 30 s, 64 KB.
Limits descriptorLimits();
// The release notes: 30 s, 1 MB.
Limits notesLimits();
// The installer and the document: an hour, 512 MB (a real installer is a few
// tens of MB; the stall limit still ends a dead transfer). A larger announced
// length is refused before a byte is written, a longer body where it passes
// the limit.
constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;
Limits fileLimits();

enum class Outcome
{
    Completed,
    Stopped,
    Failed
};

enum class Fetch
{
    Done,
    Failed,
    TooLarge // the body exceeded the limit's size
};

// Downloads a whole file; the reason in error when it fails.
Fetch downloadToFile(const QString& url, const QString& path, const Limits& limits, QString* error);

// Downloads a small body into memory.
Fetch download(const QString& url, const Limits& limits, QByteArray& body, QString* error);

// The size the server announces for the URL; 0 on any failure. A server
// that refuses HEAD is asked with a GET whose body is not read.
qint64 remoteSize(const QString& url, QString* error);

// Streams the body: onLength once with the announced length (0 unknown)
// before the first chunk, then chunks of at most 1024 bytes. A chunk
// handler returning false stops the transfer (Stopped); so does shouldStop,
// which is also asked while no data comes.
Outcome stream(const QString& url, const Limits& limits,
               const std::function<void(qint64)>& onLength,
               const std::function<bool(const char*, int)>& onChunk,
               const std::function<bool()>& shouldStop, QString* error);

} // namespace HttpClient
