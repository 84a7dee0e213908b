/*
 * Serves scripted HTTP answers to tests on a loopback port. Each accepted socket becomes an
 * Exchange appended to m_exchanges, and exchanges are never removed, so the list index captured by
 * that socket's slots stays valid for the server's life. onReadyRead gathers bytes until the head
 * and its Content-Length body are in, then marks the exchange complete and answers it at once from
 * the queue or the default, unless that answer is held. requests, answer and isDisconnected count
 * only complete exchanges, so their indices follow the order in which requests finished, not the
 * order in which connections came in.
 */
#include "tests/support/kxtesthttpserver.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

QByteArray KxTestHttpServer::Request::header(const QByteArray& name) const
{
    // Only the head is searched; if no blank line has arrived yet, left(-1) gives the whole
    // buffer. Lines are split on '\n' and trimmed, which drops each '\r'; the request line is
    // skipped, and the first line whose name matches regardless of case wins.
    const int end = raw.indexOf("\r\n\r\n");
    const QList<QByteArray> lines = raw.left(end).split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return QByteArray();
}

KxTestHttpServer::KxTestHttpServer(QObject* parent) : QObject(parent)
{
    m_server = new QTcpServer(this);
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qFatal("the test HTTP server cannot listen on 127.0.0.1");
    connect(m_server, &QTcpServer::newConnection, this, &KxTestHttpServer::onNewConnection);
}

KxTestHttpServer::~KxTestHttpServer()
{
    for (Exchange& exchange : m_exchanges) {
        if (exchange.socket)
            exchange.socket->abort();
    }
}

QString KxTestHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path);
}

void KxTestHttpServer::enqueue(const Answer& answer)
{
    m_queue << answer;
}

QList<KxTestHttpServer::Request> KxTestHttpServer::requests() const
{
    QList<Request> complete;
    for (const Exchange& exchange : m_exchanges) {
        if (exchange.complete)
            complete << exchange.request;
    }
    return complete;
}

void KxTestHttpServer::onNewConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        ++m_connections;
        socket->setParent(this);
        const int index = m_exchanges.size();
        Exchange exchange;
        exchange.socket = socket;
        m_exchanges << exchange;
        connect(socket, &QTcpSocket::readyRead, this, [this, index]() { onReadyRead(index); });
        connect(socket, &QTcpSocket::disconnected, this,
                [this, index]() { m_exchanges[index].disconnected = true; });
    }
}

void KxTestHttpServer::onReadyRead(int index)
{
    Exchange& exchange = m_exchanges[index];
    if (!exchange.socket || exchange.complete)
        return;
    exchange.request.raw += exchange.socket->readAll();
    const QByteArray& raw = exchange.request.raw;
    const int end = raw.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // A missing Content-Length reads as 0, so such a request is complete at its blank line. With
    // the head ending at offset 100 and a length of 5, the exchange waits for 109 bytes.
    const int length = exchange.request.header("Content-Length").toInt();
    if (raw.size() < end + 4 + length)
        return;
    exchange.request.requestLine = raw.left(raw.indexOf("\r\n"));
    exchange.request.body = raw.mid(end + 4, length);
    exchange.complete = true;

    // The answer is chosen when the request completes, so queued answers go to requests in
    // completion order; a held answer is still taken from the queue.
    const Answer answer = m_queue.isEmpty() ? m_default : m_queue.takeFirst();
    if (!answer.hold)
        write(exchange.socket, answer.status, answer.body);
}

void KxTestHttpServer::answer(int index, int status, const QByteArray& body)
{
    int seen = -1;
    for (Exchange& exchange : m_exchanges) {
        if (exchange.complete && ++seen == index) {
            if (exchange.socket)
                write(exchange.socket, status, body);
            return;
        }
    }
}

bool KxTestHttpServer::isDisconnected(int index) const
{
    int seen = -1;
    for (const Exchange& exchange : m_exchanges) {
        if (exchange.complete && ++seen == index)
            return exchange.disconnected || !exchange.socket ||
                   exchange.socket->state() != QAbstractSocket::ConnectedState;
    }
    return false;
}

void KxTestHttpServer::write(QTcpSocket* socket, int status, const QByteArray& body)
{
    // Every status below 400 gets the reason phrase OK and every other gets Error; the connection
    // is closed after the answer is written.
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(status) + (status < 400 ? " OK" : " Error") +
        "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\nConnection: close\r\n\r\n";
    socket->write(head + body);
    socket->disconnectFromHost();
}
