/*
 * Builds and sends the framework's web requests and reads their replies. Form values are
 * percent-encoded, and each address must be http or https with a host before anything is sent.
 * Both senders take their request from makeRequest, so each carries the transfer timeout, and
 * capped watches the reply so that one past the size cap is aborted. A file-level clock that tests
 * can pin stands in for the real one.
 */
#include "app/kxwebrequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
// A default, invalid time means nothing is pinned, so kxNow falls back to the real clock.
QDateTime g_pinnedNow;

QNetworkRequest makeRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(kxWebTransferTimeoutMs);
    return request;
}

QNetworkReply* capped(QNetworkReply* reply)
{
    // The total is known from the headers when the server sends it, so an announced oversize
    // reply ends before its body arrives; otherwise it ends as soon as it passes the cap.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply](qint64 received, qint64 total) {
                         // Qt reports total as -1 when the length is unknown, so only the received
                         // count can trip the cap then.
                         if (received > kxWebReplySizeCap || total > kxWebReplySizeCap)
                             reply->abort();
                     });
    return reply;
}
} // namespace

QByteArray kxPercentEncode(const QString& value)
{
    return value.toUtf8().toPercentEncoding();
}

QString kxFormBody(const QList<QPair<QString, QString>>& fields)
{
    QStringList parts;
    for (const auto& field : fields)
        parts << field.first + QLatin1Char('=') +
                     QString::fromLatin1(kxPercentEncode(field.second));
    return parts.join(QLatin1Char('&'));
}

bool kxIsWebUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QUrl kxWebUrl(const QString& text)
{
    const QUrl url(text, QUrl::TolerantMode);
    return kxIsWebUrl(url) ? url : QUrl();
}

QNetworkReply* kxPostForm(QNetworkAccessManager* manager, const QUrl& url, const QString& body)
{
    if (!manager || !kxIsWebUrl(url))
        return nullptr;
    QNetworkRequest request = makeRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    return capped(manager->post(request, body.toLatin1()));
}

QNetworkReply* kxGetUrl(QNetworkAccessManager* manager, const QUrl& url)
{
    if (!manager || !kxIsWebUrl(url))
        return nullptr;
    return capped(manager->get(makeRequest(url)));
}

QByteArray kxReadReplyBody(QNetworkReply* reply, bool* ok)
{
    *ok = false;
    if (!reply || reply->error() != QNetworkReply::NoError)
        return QByteArray();
    // Reading one byte past the cap separates a full body from an oversize one: with a 65536 cap,
    // 65536 bytes pass, while 65537 fail.
    QByteArray body = reply->read(kxWebReplySizeCap + 1);
    if (body.size() > kxWebReplySizeCap)
        return QByteArray();
    *ok = true;
    return body;
}

QDateTime kxNow()
{
    return g_pinnedNow.isValid() ? g_pinnedNow : QDateTime::currentDateTime();
}

void kxSetNowForTest(const QDateTime& now)
{
    g_pinnedNow = now;
}
