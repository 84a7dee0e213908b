/*
 * Posts one form body to one address and reports the reply as text through finished(). onPostData
 * creates the access manager as a child and starts the post. onReplyFinished reads the body,
 * releases the reply and the manager, then emits. A post that cannot start, or a body that cannot
 * be read, yields failureText.
 */
#include "app/kxclientnet.h"

#include "app/kxwebrequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

const char* const kxClientNet::failureText = "870404";

kxClientNet::kxClientNet(const QString& url, const QString& body) : m_url(url), m_body(body) {}

void kxClientNet::onPostData()
{
    if (m_manager)
        return;
    // A child of the worker, so it lives and dies in the worker's thread with it.
    m_manager = new QNetworkAccessManager(this);
    m_reply = kxPostForm(m_manager, QUrl(m_url, QUrl::TolerantMode), m_body);
    if (!m_reply) {
        emit finished(QString::fromLatin1(failureText));
        return;
    }
    connect(m_reply, &QNetworkReply::finished, this, &kxClientNet::onReplyFinished);
}

void kxClientNet::onReplyFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    // Ignores finish signals from any reply other than the current one, such as a late one after
    // release.
    if (!m_reply || reply != m_reply)
        return;
    bool ok = false;
    QByteArray body = kxReadReplyBody(m_reply, &ok);
    QString text;
    if (!ok) {
        text = QString::fromLatin1(failureText);
    } else {
        // The text stops at the first NUL byte, so "ok\0junk" becomes "ok".
        const int zero = body.indexOf('\0');
        if (zero >= 0)
            body.truncate(zero);
        text = QString::fromLatin1(body);
    }
    m_reply->deleteLater();
    m_reply = nullptr;
    m_manager->deleteLater();
    m_manager = nullptr;
    emit finished(text);
}
