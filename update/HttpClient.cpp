/*
 * Performs HTTP and HTTPS requests through the run-time loaded libcurl. It can read whole bodies
 * into memory, write files through QSaveFile, stream chunks to a caller, or probe a size. Each
 * call builds a Request, one easy handle with shared options, and performs it on the calling
 * thread. The write and progress callbacks share a Context with that request. Through it, byte
 * limits, the caller's stop test and LibraryLifetime's stopping state abort a transfer and record
 * why. Sockets pass through openSocket and closeSocket so that LibraryLifetime knows every open
 * one.
 */
#include "update/HttpClient.h"

#include "update/CurlLibrary.h"
#include "update/LibraryLifetime.h"
#include "update/TransferTexts.h"

#include <QFile>
#include <QSaveFile>
#include <sys/socket.h>
#include <unistd.h>

namespace HttpClient {

namespace {

constexpr long kConnectTimeoutMs = 5000;
// libcurl applies this as one byte a second held for 15 seconds.
constexpr long kStallSeconds = 15; // below one byte a second for this long ends a transfer
constexpr long kMaxRedirects = 5;
// A server that refuses HEAD with 405 or 501 is asked again with a GET whose body is not read.
constexpr long kHttpMethodNotAllowed = 405;
constexpr long kHttpNotImplemented = 501;

// Tests shorten the overall limits with ZTVERSION_TIME_LIMIT_PERCENT (1-100);
// nothing lengthens them.
long scaled(long milliseconds)
{
    bool ok = false;
    const int percent = qEnvironmentVariableIntValue("ZTVERSION_TIME_LIMIT_PERCENT", &ok);
    // For example, 10 percent turns 30000 ms into 3000 ms, and 5 ms into 1 ms rather than 0; a
    // value of 0, 100, 150 or none leaves the limit unchanged.
    return ok && percent > 0 && percent < 100 ? qMax(1L, milliseconds * percent / 100)
                                              : milliseconds;
}

// What the callbacks of one request share.
struct Context
{
    // 0 means no byte limit, as Limits{} gives.
    qint64 maxBytes = 0;
    qint64 received = 0;
    // tooLarge and stopped let perform and stream tell why libcurl aborted, since libcurl reports
    // a write error either way.
    bool tooLarge = false;
    bool stopped = false;
    std::function<bool()> shouldStop;
    std::function<bool(const char*, size_t)> onData;
};

// libcurl asks this about once a second even while nothing arrives.
int checkStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* context = static_cast<Context*>(user);
    // A non-zero return makes libcurl abort the transfer with CURLE_ABORTED_BY_CALLBACK.
    if (LibraryLifetime::stopping() || (context->shouldStop && context->shouldStop())) {
        context->stopped = true;
        return 1;
    }
    return 0;
}

size_t receive(char* data, size_t size, size_t count, void* user)
{
    auto* context = static_cast<Context*>(user);
    const size_t total = size * count;
    context->received += qint64(total);
    // With maxBytes 65536, a 16384-byte write after 60000 bytes brings received to 76384, so the
    // transfer stops even when the server announced no length.
    if (context->maxBytes > 0 && context->received > context->maxBytes) {
        context->tooLarge = true;
        return 0; // makes libcurl abort the transfer
    }
    // Every request that has a body must set onData, which is called here without a check.
    if (LibraryLifetime::stopping() || !context->onData(data, total)) {
        context->stopped = true;
        return 0;
    }
    return total;
}

// Sockets are made here so that the host's exit can shut them down.
curl_socket_t openSocket(void*, curlsocktype, curl_sockaddr* address)
{
    const curl_socket_t fd =
        socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (fd != CURL_SOCKET_BAD)
        LibraryLifetime::addSocket(fd);
    return fd;
}

int closeSocket(void*, curl_socket_t fd)
{
    // The socket is unregistered before close, because afterwards its number may be reused by an
    // unrelated descriptor.
    LibraryLifetime::removeSocket(fd);
    return close(fd);
}

// One easy handle with the options every request shares.
class Request
{
public:
    Request(const CurlLibrary& curl, const QString& url, const Limits& limits)
        : m_lib(curl), m_url(url.toUtf8())
    {
        m_curl = m_lib.easyInit();
        m_headers = m_lib.slistAppend(m_headers, "Cache-Control: no-cache");
        m_headers = m_lib.slistAppend(m_headers, "Pragma: no-cache");
        m_error[0] = '\0';
        m_context.maxBytes = limits.maxBytes;
        setOption(CURLOPT_URL, m_url.constData());
        setOption(CURLOPT_HTTPHEADER, m_headers);
        // Only http and https are allowed; an https address may redirect only to https, while an
        // http one may redirect to either.
        setOption(CURLOPT_PROTOCOLS_STR, "http,https");
        setOption(CURLOPT_FOLLOWLOCATION, 1L);
        setOption(CURLOPT_MAXREDIRS, kMaxRedirects);
        setOption(CURLOPT_REDIR_PROTOCOLS_STR, m_url.startsWith("https:") ? "https" : "http,https");
        // Tests trust their own throw-away certificate authority instead of
        // the system's (as they name their own server).
        const QByteArray authorities = qgetenv("ZTVERSION_CA_FILE");
        if (!authorities.isEmpty())
            setOption(CURLOPT_CAINFO, authorities.constData());
        // Statuses of 400 and above fail with CURLE_HTTP_RETURNED_ERROR, which perform turns into
        // the server's answer text.
        setOption(CURLOPT_FAILONERROR, 1L);
        // Without this, libcurl may use signals for resolver timeouts, which does not suit worker
        // threads.
        setOption(CURLOPT_NOSIGNAL, 1L);
        setOption(CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
        setOption(CURLOPT_LOW_SPEED_LIMIT, 1L);
        setOption(CURLOPT_LOW_SPEED_TIME, kStallSeconds);
        // A totalMs of 0 sets no overall limit, so only the stall limit ends a slow transfer.
        if (limits.totalMs > 0)
            setOption(CURLOPT_TIMEOUT_MS, scaled(limits.totalMs));
        if (limits.maxBytes > 0)
            setOption(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
        setOption(CURLOPT_ERRORBUFFER, static_cast<char*>(m_error));
        setOption(CURLOPT_BUFFERSIZE, long(kChunkSize));
        setOption(CURLOPT_WRITEFUNCTION, receive);
        setOption(CURLOPT_WRITEDATA, static_cast<void*>(&m_context));
        setOption(CURLOPT_XFERINFOFUNCTION, checkStop);
        setOption(CURLOPT_XFERINFODATA, static_cast<void*>(&m_context));
        // The progress callback, and with it checkStop, runs only while NOPROGRESS is 0.
        setOption(CURLOPT_NOPROGRESS, 0L);
        setOption(CURLOPT_OPENSOCKETFUNCTION, openSocket);
        setOption(CURLOPT_CLOSESOCKETFUNCTION, closeSocket);
    }
    ~Request()
    {
        // The handle is cleaned up before the header list it refers to is freed.
        m_lib.easyCleanup(m_curl);
        m_lib.slistFreeAll(m_headers);
    }
    // Copying is deleted because libcurl holds the addresses of m_error and m_context, which must
    // not move while the handle lives.
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // Values must have the type libcurl reads for the option (long, pointer).
    template <typename Value> void setOption(CURLoption option, Value value)
    {
        m_lib.easySetopt(m_curl, option, value);
    }

    Context& context() { return m_context; }

    bool perform(QString* error)
    {
        // When tooLarge is already set, the byte-limit message takes precedence over the other
        // texts; libcurl's own buffer is preferred over the generic code text.
        const CURLcode code = m_lib.easyPerform(m_curl);
        if (code == CURLE_OK)
            return true;
        if (code == CURLE_FILESIZE_EXCEEDED)
            m_context.tooLarge = true;
        if (error) {
            if (m_context.tooLarge)
                *error = QStringLiteral("The file is larger than %1 bytes").arg(m_context.maxBytes);
            else if (code == CURLE_HTTP_RETURNED_ERROR)
                *error = TransferTexts::serverAnswered(responseCode());
            else
                *error = QString::fromLocal8Bit(m_error[0] ? m_error : m_lib.easyStrerror(code));
        }
        return false;
    }

    long responseCode() const
    {
        long code = 0;
        m_lib.easyGetinfo(m_curl, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }

    qint64 announcedLength() const
    {
        curl_off_t length = -1;
        m_lib.easyGetinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // libcurl reports -1 for an unknown length, which becomes 0 here, as does an announced 0.
        return length > 0 ? qint64(length) : 0;
    }

private:
    const CurlLibrary& m_lib;
    QByteArray m_url;
    CURL* m_curl = nullptr;
    curl_slist* m_headers = nullptr;
    char m_error[CURL_ERROR_SIZE];
    Context m_context;
};

// The length from the headers of a GET, whose body is not read.
qint64 lengthFromGet(const CurlLibrary& curl, const QString& url, QString* error)
{
    Request request(curl, url, Limits{});
    // Refusing the first bytes aborts the body at once; the headers are already in, so the status
    // and length can still be read.
    request.context().onData = [](const char*, size_t) { return false; };
    request.perform(error);
    // Only a 2xx status gives a length; for example, 200 gives the announced size and 404 gives 0.
    return request.responseCode() / 100 == 2 ? request.announcedLength() : 0;
}

} // namespace

Limits descriptorLimits()
{
    // The limits are 30 seconds and 64 KiB.
    return {30000, 64 * 1024};
}

Limits notesLimits()
{
    // The limits are 30 seconds and 1 MiB.
    return {30000, 1024 * 1024};
}

Limits fileLimits()
{
    // The limits are one hour and kMaxFileBytes.
    return {60L * 60 * 1000, kMaxFileBytes};
}

Fetch downloadToFile(const QString& url, const QString& path, const Limits& limits, QString* error)
{
    // The file is opened before libcurl is loaded, so an unwritable path fails without loading the
    // library.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return Fetch::Failed;
    }
    const CurlLibrary* curl = CurlLibrary::instance(error);
    if (!curl)
        return Fetch::Failed;
    Request request(*curl, url, limits);
    request.context().onData = [&file](const char* data, size_t size) {
        return file.write(data, qint64(size)) == qint64(size);
    };
    if (!request.perform(error)) {
        // cancelWriting discards the temporary file and leaves any existing file at path
        // untouched.
        file.cancelWriting();
        return request.context().tooLarge ? Fetch::TooLarge : Fetch::Failed;
    }
    // QSaveFile renames its file even when the last buffered bytes could not
    // be written (a full disk): every byte is checked before the commit.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return Fetch::Failed;
    }
    return file.commit() ? Fetch::Done : Fetch::Failed;
}

Fetch download(const QString& url, const Limits& limits, QByteArray& body, QString* error)
{
    body.clear();
    const CurlLibrary* curl = CurlLibrary::instance(error);
    if (!curl)
        return Fetch::Failed;
    Request request(*curl, url, limits);
    request.context().onData = [&body](const char* data, size_t size) {
        // The int cast relies on each write being at most CURLOPT_BUFFERSIZE, which is set to
        // kChunkSize.
        body.append(data, int(size));
        return true;
    };
    if (request.perform(error))
        return Fetch::Done;
    // The body is cleared on every failure, so a caller never sees partial data.
    body.clear();
    return request.context().tooLarge ? Fetch::TooLarge : Fetch::Failed;
}

qint64 remoteSize(const QString& url, QString* error)
{
    const CurlLibrary* curl = CurlLibrary::instance(error);
    if (!curl)
        return 0;
    Request request(*curl, url, Limits{});
    // This turns the request into a HEAD, so only headers are fetched.
    request.setOption(CURLOPT_NOBODY, 1L);
    if (request.perform(error))
        return request.announcedLength();
    const long status = request.responseCode();
    if (status == kHttpMethodNotAllowed || status == kHttpNotImplemented)
        return lengthFromGet(*curl, url, error);
    return 0;
}

Outcome stream(const QString& url, const Limits& limits,
               const std::function<void(qint64)>& onLength,
               const std::function<bool(const char*, int)>& onChunk,
               const std::function<bool()>& shouldStop, QString* error)
{
    const CurlLibrary* curl = CurlLibrary::instance(error);
    if (!curl)
        return Outcome::Failed;
    Request request(*curl, url, limits);
    bool lengthReported = false;
    Context& context = request.context();
    context.shouldStop = shouldStop;
    // The lambda captures request by reference so that the length can be read once the headers are
    // in, at the first data.
    context.onData = [&](const char* data, size_t total) {
        if (!lengthReported) {
            lengthReported = true;
            onLength(request.announcedLength());
        }
        // A write is split into pieces of at most kChunkSize; for example, a write of 2.5 chunk
        // sizes gives two full pieces and one half piece.
        for (size_t done = 0; done < total;) {
            const int piece = int(qMin<size_t>(kChunkSize, total - done));
            if (!onChunk(data + done, piece))
                return false;
            done += size_t(piece);
        }
        return true;
    };
    const bool ok = request.perform(error);
    // stopped is tested before ok, so a caller's stop, a refused chunk or the library's shutdown
    // reads as Stopped, not Failed.
    if (context.stopped)
        return Outcome::Stopped;
    if (!ok)
        return Outcome::Failed;
    // An empty body never reaches onData, so its length is reported here once the transfer has
    // completed.
    if (!lengthReported)
        onLength(request.announcedLength());
    return Outcome::Completed;
}

} // namespace HttpClient
