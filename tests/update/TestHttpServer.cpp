/*
 * Serves canned HTTP or HTTPS answers from a thread of its own, so a test can block inside the
 * library while requests are still answered. startServing stores the TLS configuration, starts the
 * thread and waits on a semaphore until run() is listening and has its port; run() then stays in
 * exec(). Each accepted socket gets an HttpConnection, owned by the socket, which reads up to the
 * blank line after the headers, records the request, takes a copy of the path's Route and answers
 * after that route's delays. Routes and the request log are written and read from both threads, so
 * every access to them holds m_lock.
 */
#include "TestHttpServer.h"

#include <QEventLoop>
#include <QPointer>
#include <QSemaphore>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
// Points at startServing's semaphore only while it waits; run() takes no arguments, so it reaches
// the semaphore through this pointer and releases it once the port is known.
QSemaphore* g_ready = nullptr;

// Hands out connections that have started TLS with the configuration.
class TlsServer : public QTcpServer
{
public:
    explicit TlsServer(const QSslConfiguration& tls) : m_tls(tls) {}

protected:
    // The handshake starts before the socket is queued, so nextPendingConnection hands out sockets
    // already encrypting; being a QTcpSocket, each one is handled like a plain connection from
    // then on.
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setSslConfiguration(m_tls);
        socket->startServerEncryption();
        addPendingConnection(socket);
    }

private:
    QSslConfiguration m_tls;
};

} // namespace

// One connection: reads the request, answers by the route.
class HttpConnection : public QObject
{
public:
    // Parented to the socket, the connection is deleted together with it when the socket's
    // deleteLater runs after a disconnect.
    HttpConnection(QTcpSocket* socket, TestHttpServer& server)
        : QObject(socket), m_socket(socket), m_server(server)
    {
        connect(socket, &QTcpSocket::readyRead, this, [this] { onData(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    // Data piles up across readyRead signals until "\r\n\r\n" arrives; after that, m_answered
    // makes any further data be ignored. A first line "GET /pkg/setup.exe HTTP/1.1" is recorded as
    // "GET /pkg/setup.exe", and that path is looked up exactly as sent.
    void onData()
    {
        m_request += m_socket->readAll();
        const int end = m_request.indexOf("\r\n\r\n");
        if (end < 0 || m_answered)
            return;
        m_answered = true;
        const QList<QByteArray> words = m_request.left(m_request.indexOf("\r\n")).split(' ');
        const QString method = QString::fromLatin1(words.value(0));
        const QString path = QString::fromLatin1(words.value(1));
        m_server.record(method + QLatin1Char(' ') + path, m_request.left(end));
        // A copy, so a setRoute during a slow answer does not change it.
        m_route = m_server.routeFor(path);
        m_head = method == QLatin1String("HEAD");
        // Even with a zero delay the answer goes through the event loop rather than being written
        // here.
        QTimer::singleShot(m_route.headerDelayMs, this, [this] { answer(); });
    }

    void answer()
    {
        if (m_head && m_route.refuseHead) {
            m_socket->write("HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n"
                            "Connection: close\r\n\r\n");
            m_socket->disconnectFromHost();
            return;
        }
        // Any status below 300 is sent as " OK", every other one as " Not Found", a redirect
        // included; only found answers carry a body.
        const bool found = m_route.status < 300;
        QByteArray header = "HTTP/1.1 " + QByteArray::number(m_route.status) +
                            (found ? " OK" : " Not Found") + "\r\n";
        // A claimedLength of 1 GiB over a 2048-byte body announces 1073741824 bytes and still
        // sends at most 2048.
        if (!m_route.noLength)
            header += "Content-Length: " +
                      QByteArray::number(m_route.claimedLength >= 0 ? m_route.claimedLength
                                                                    : m_route.body.size()) +
                      "\r\n";
        if (!m_route.location.isEmpty())
            header += "Location: " + m_route.location + "\r\n";
        m_socket->write(header + "Connection: close\r\n\r\n");
        if (m_head || !found) {
            m_socket->disconnectFromHost();
            return;
        }
        // A body of 2048 bytes with dropAfter 1000 sends 1000 bytes while Content-Length still
        // says 2048, so the client sees a short body.
        m_remaining = m_route.dropAfter >= 0 ? m_route.body.left(m_route.dropAfter) : m_route.body;
        sendMore();
    }

    void sendMore()
    {
        // The QPointer is null once the socket is deleted, so a timer still pending after a
        // disconnect ends here.
        if (!m_socket)
            return;
        if (m_remaining.isEmpty()) {
            if (m_route.dropAfter >= 0) {
                m_socket->flush(); // what was promised so far goes out, then the line drops
                m_socket->abort();
            } else
                m_socket->disconnectFromHost();
            return;
        }
        // With a pause, a 2048-byte body goes out in eight 256-byte writes; without one, the whole
        // rest is written at once, and the next call finds nothing left and closes.
        const int piece = m_route.chunkDelayMs > 0 ? 256 : m_remaining.size();
        m_socket->write(m_remaining.left(piece));
        m_remaining.remove(0, piece);
        QTimer::singleShot(m_route.chunkDelayMs, this, [this] { sendMore(); });
    }

    QPointer<QTcpSocket> m_socket;
    TestHttpServer& m_server;
    QByteArray m_request;
    QByteArray m_remaining;
    TestHttpServer::Route m_route;
    bool m_answered = false;
    bool m_head = false;
};

TestHttpServer::TestHttpServer() = default;

// Stops the thread's event loop and waits until run() returns, so the servers and connections on
// that thread are gone before the members they use.
TestHttpServer::~TestHttpServer()
{
    quit();
    wait();
}

QString TestHttpServer::startServing(const QSslConfiguration& tls)
{
    m_tls = tls;
    QSemaphore ready;
    g_ready = &ready;
    start();
    ready.acquire();
    g_ready = nullptr;
    // The scheme follows the configuration: a null one gives http, any other https.
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(m_tls.isNull() ? QStringLiteral("http") : QStringLiteral("https"))
        .arg(m_port);
}

void TestHttpServer::run()
{
    TlsServer tls(m_tls);
    QTcpServer plain;
    // Both servers are built on the stack, but only the chosen one listens; port 0 lets the system
    // pick a free port, read back after listen.
    QTcpServer& server = m_tls.isNull() ? plain : tls;
    server.listen(QHostAddress::LocalHost, 0);
    m_port = server.serverPort();
    // The server lives in this thread, so the lambda runs here, and each signal drains every
    // connection waiting at that moment.
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            new HttpConnection(socket, *this);
    });
    // Released only after m_port is set, so startServing reads the port after its acquire.
    g_ready->release();
    exec();
}

void TestHttpServer::setRoute(const QString& path, const Route& route)
{
    QMutexLocker lock(&m_lock);
    m_routes.insert(path, route);
}

void TestHttpServer::setBody(const QString& path, const QByteArray& body)
{
    Route route;
    route.body = body;
    setRoute(path, route);
}

// m_lastHeaders is kept; only the routes and the request lines go.
void TestHttpServer::clearRoutes()
{
    QMutexLocker lock(&m_lock);
    m_routes.clear();
    m_requests.clear();
}

// A path without a route gets a default Route with status 404 and an empty body.
TestHttpServer::Route TestHttpServer::routeFor(const QString& path) const
{
    QMutexLocker lock(&m_lock);
    Route missing;
    missing.status = 404;
    return m_routes.value(path, missing);
}

void TestHttpServer::record(const QString& line, const QByteArray& headers)
{
    QMutexLocker lock(&m_lock);
    m_requests.append(line);
    m_lastHeaders = headers;
}

QStringList TestHttpServer::requests() const
{
    QMutexLocker lock(&m_lock);
    return m_requests;
}

// Matching " " plus the path at the end counts "GET /a" and "HEAD /a" for "/a", but not "GET
// /b/a".
int TestHttpServer::countRequests(const QString& path) const
{
    QMutexLocker lock(&m_lock);
    int count = 0;
    for (const QString& line : m_requests) {
        if (line.endsWith(QLatin1Char(' ') + path))
            ++count;
    }
    return count;
}

QByteArray TestHttpServer::lastHeaders() const
{
    QMutexLocker lock(&m_lock);
    return m_lastHeaders;
}
