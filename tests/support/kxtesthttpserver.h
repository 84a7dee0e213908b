#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for the web-service tests. It records every request
// whole and answers each in turn from a queue of programmed answers (the default answer when
// the queue is empty). A held answer keeps the request waiting until the test answers it, so a
// test can have several requests in flight or make a server that never answers.
class KxTestHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        bool hold = false;
    };
    struct Request
    {
        QByteArray raw;
        QByteArray requestLine;
        QByteArray body;
        QByteArray header(const QByteArray& name) const;
    };

    explicit KxTestHttpServer(QObject* parent = nullptr);
    ~KxTestHttpServer() override;

    // "http://127.0.0.1:<port>" followed by the path.
    QString url(const QString& path = QString()) const;
    void enqueue(const Answer& answer);
    void enqueue(int status, const QByteArray& body) { enqueue(Answer{status, body, false}); }
    void hold() { enqueue(Answer{200, QByteArray(), true}); }
    void setDefaultAnswer(const Answer& answer) { m_default = answer; }

    int connectionCount() const { return m_connections; }
    QList<Request> requests() const;
    // Answers the held request with that index (in the order requests arrived).
    void answer(int index, int status, const QByteArray& body);
    // Whether the client has closed the connection of that request.
    bool isDisconnected(int index) const;

private:
    struct Exchange
    {
        QPointer<QTcpSocket> socket;
        Request request;
        bool complete = false;
        bool disconnected = false;
    };
    void onNewConnection();
    void onReadyRead(int index);
    static void write(QTcpSocket* socket, int status, const QByteArray& body);

    QTcpServer* m_server = nullptr;
    QList<Exchange> m_exchanges;
    QList<Answer> m_queue;
    Answer m_default;
    int m_connections = 0;
};
