#include "app/getpopurl.h"

#include "app/kxframework.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxwebrequest.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QNetworkReply>

namespace {
const char* const kCacheKey = "Urls/PreviewUrl";

QString configuredUrl()
{
    return kxProductInfo::instance()->extendParam(QStringLiteral("PreviewUrl"));
}

// The cached page, or empty when there is none or it is not a web address.
QString cachedUrl(const QString& fallback)
{
    const QString cached =
        kxSettings::instance()->value(QString::fromLatin1(kCacheKey), fallback).toString();
    return kxWebUrl(cached).isEmpty() ? QString() : cached;
}
} // namespace

GetPopUrl::GetPopUrl(QObject* parent) : QObject(parent) {}

GetPopUrl::~GetPopUrl()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void GetPopUrl::query()
{
    QNetworkAccessManager* manager = sharedNetworkManager();
    if (!manager) {
        loadCachedUrls();
        return;
    }
    kxProductInfo* product = kxProductInfo::instance();
    const QString prefix = product->extendParam(QStringLiteral("QueryUrlPrefix"));
    // Only a configured web address is asked; otherwise the query ends at once with the cached
    // or configured page, after the owner has connected.
    m_reply =
        prefix.isEmpty() ? nullptr : kxGetUrl(manager, kxWebUrl(prefix + product->productId()));
    if (!m_reply) {
        QMetaObject::invokeMethod(this, &GetPopUrl::onReplyFinished, Qt::QueuedConnection);
        return;
    }
    connect(m_reply, &QNetworkReply::finished, this, &GetPopUrl::onReplyFinished);
}

QString GetPopUrl::previewUrl()
{
    if (m_previewUrl.isEmpty())
        loadCachedUrls();
    return m_previewUrl;
}

void GetPopUrl::onReplyFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply && reply != m_reply) {
        reply->deleteLater();
        loadCachedUrls();
    } else if (!m_reply) {
        loadCachedUrls();
    } else {
        bool ok = false;
        const QByteArray body = kxReadReplyBody(m_reply, &ok);
        QDomDocument doc;
        if (!ok || !doc.setContent(body)) {
            loadCachedUrls();
        } else {
            // The first "urls" below the document element; the document element never counts.
            const QDomNodeList found =
                doc.documentElement().elementsByTagName(QStringLiteral("urls"));
            readUrls(found.isEmpty() ? QDomElement() : found.at(0).toElement());
        }
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    emit ReplyFinished();
}

void GetPopUrl::readUrls(const QDomElement& urls)
{
    const QString received = urls.firstChildElement(QStringLiteral("PreviewUrl")).text();
    if (!kxWebUrl(received).isEmpty()) {
        m_previewUrl = received;
        kxSettings::instance()->setValue(QString::fromLatin1(kCacheKey), received);
        return;
    }
    m_previewUrl = cachedUrl(QString());
    if (m_previewUrl.isEmpty())
        m_previewUrl = configuredUrl();
}

void GetPopUrl::loadCachedUrls()
{
    m_previewUrl = cachedUrl(m_previewUrl);
    if (m_previewUrl.isEmpty())
        m_previewUrl = configuredUrl();
}
