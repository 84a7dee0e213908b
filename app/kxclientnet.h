#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// A one-shot worker that posts one form body to one address from a thread of its own and hands
// back the reply text. It owns its network access manager, which it makes inside that thread.
class kxClientNet : public QObject
{
    Q_OBJECT
public:
    // The text finished() carries when the request failed.
    static const char* const failureText;

    kxClientNet(const QString& url, const QString& body);

signals:
    void finished(QString text);

public slots:
    void onPostData();

private slots:
    void onReplyFinished();

private:
    QNetworkAccessManager* m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QString m_url;
    QString m_body;
};
