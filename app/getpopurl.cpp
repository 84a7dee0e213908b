#include "app/getpopurl.h"

#include "app/kxframework.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxwebrequest.h"

#include <QNetworkReply>
#include <QXmlStreamReader>

namespace {
const char* const kCacheKey = "Urls/PreviewUrl";

// Reads the text of the first "PreviewUrl" child of the first "urls" element below the document
// element (the document element itself never counts), exactly as written: a text of blanks only
// stays blanks, which a DOM parse would drop. Empty when there is no such element. False when the
// body is not well-formed XML.
bool readPreviewUrl(const QByteArray& body, QString* text)
{
    text->clear();
    QXmlStreamReader reader(body);
    reader.setNamespaceProcessing(false); // names are matched as written, prefix and all
    int depth = 0;
    int urlsDepth = 0; // depth of the first "urls" element while the reader is inside it
    bool urlsFound = false;
    bool previewFound = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            const QStringView name = reader.qualifiedName();
            if (!urlsFound && depth >= 2 && name == u"urls") {
                urlsFound = true;
                urlsDepth = depth;
            } else if (urlsDepth && !previewFound && depth == urlsDepth + 1 &&
                       name == u"PreviewUrl") {
                previewFound = true;
                *text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth; // the reader stands on the element's end now
            }
        } else if (reader.isEndElement()) {
            if (depth == urlsDepth)
                urlsDepth = 0;
            --depth;
        }
    }
    return !reader.hasError();
}

QString configuredUrl()
{
    return kxProductInfo::instance()->extendParam(QStringLiteral("PreviewUrl"));
}

// The cached page as it was received. Whoever opens it checks that it is a web address.
QString cachedUrl(const QString& fallback)
{
    return kxSettings::instance()->value(QString::fromLatin1(kCacheKey), fallback).toString();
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
        QString received;
        if (ok && readPreviewUrl(body, &received))
            readUrls(received);
        else
            loadCachedUrls();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    emit ReplyFinished();
}

void GetPopUrl::readUrls(const QString& received)
{
    // Kept exactly as the service wrote it; whoever opens it checks that it is a web address.
    if (!received.isEmpty()) {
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
