/*
 * Runs an availability check for the product. A timer ticks at the configured interval, and each
 * tick sends a request only when the stored interval has passed since the last stored answer.
 * start() either sends the first request or, when no request is needed or none can be sent,
 * reports the stored code through a queued call. onReplyFinished writes a well-formed XML answer
 * into the settings and then emits the stored code. Request and answer bodies are also written to
 * the diagnostics folder when that folder exists.
 */
#include "app/kxappavailablecheck.h"

#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "app/kxwebrequest.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

#include <limits>

namespace {
// One hour, used when no usable interval is configured.
constexpr int kDefaultIntervalSeconds = 3600;

// QSaveFile replaces the target only on commit, so a half-written file is never left behind. The
// name is expected to carry its own leading slash.
void writeDiagnosticsFile(const QString& name, const QByteArray& bytes)
{
    const QString dir = kxSrcMgr::diagnosticsDir();
    if (!QDir(dir).exists())
        return;
    QSaveFile file(dir + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    file.write(bytes);
    file.commit();
}

// Empty or unreadable text gives 0. For example, " 7 " gives 7, while "7d" gives 0.
int wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}
} // namespace

kxAppAvailableCheck::kxAppAvailableCheck(QObject* parent) : QObject(parent)
{
    m_timer = new QTimer(this);
    const QString configured =
        kxProductInfo::instance()->extendParam(QStringLiteral("timerAppAvailableCheckInterval"));
    bool ok = false;
    qint64 seconds = configured.toLongLong(&ok, 10);
    // A zero, negative or unreadable interval would make the timer spin; the default applies.
    if (!ok || seconds <= 0)
        seconds = kDefaultIntervalSeconds;
    // For example, 3600 s becomes 3,600,000 ms. Very large intervals are clamped to the int
    // maximum, about 24.8 days in milliseconds.
    m_timer->setInterval(int(qMin<qint64>(seconds * 1000, std::numeric_limits<int>::max())));
    connect(m_timer, &QTimer::timeout, this, &kxAppAvailableCheck::processTimingCheck);
}

kxAppAvailableCheck::~kxAppAvailableCheck()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void kxAppAvailableCheck::setNetworkManager(QNetworkAccessManager* manager)
{
    m_networkManager = manager;
}

int kxAppAvailableCheck::lastCode() const
{
    return kxSettings::instance()->availabilityCode();
}

int kxAppAvailableCheck::timerInterval() const
{
    return m_timer->interval();
}

// An interval of 30 means one calendar month, and any other value means that many days. With an
// interval of 0, any moment from the last check onward counts as due.
bool kxAppAvailableCheck::isCheckDue(const QDateTime& lastCheck, int intervalDays,
                                     const QDateTime& now)
{
    const QDateTime next =
        intervalDays == 30 ? lastCheck.addMonths(1) : lastCheck.addDays(intervalDays);
    return now >= next;
}

bool kxAppAvailableCheck::isCheckDue() const
{
    kxSettings* settings = kxSettings::instance();
    const QDateTime last = QDateTime::fromSecsSinceEpoch(settings->availabilityLastCheck());
    return isCheckDue(last, settings->availabilityInterval(), kxNow());
}

bool kxAppAvailableCheck::start()
{
    if (!m_timer || m_started)
        return false;
    m_timer->start();
    m_started = true;
    // A request is sent when no answer has ever been recorded or when the interval has passed. If
    // the request cannot be sent, the stored code is reported instead.
    if (kxSettings::instance()->isAvailabilityConnected() && !isCheckDue())
        emitStoredCodeLater();
    else if (!sendRequest())
        emitStoredCodeLater();
    return true;
}

void kxAppAvailableCheck::emitStoredCodeLater()
{
    // Start-up runs before the main window exists; a queued call reaches it once it has
    // connected.
    QMetaObject::invokeMethod(
        this, [this]() { emit appAvailableCheck(lastCode()); }, Qt::QueuedConnection);
}

void kxAppAvailableCheck::processTimingCheck()
{
    if (m_started && isCheckDue())
        sendRequest();
}

bool kxAppAvailableCheck::sendRequest()
{
    if (!m_networkManager)
        return false;
    kxProductInfo* product = kxProductInfo::instance();
    const QUrl url = kxWebUrl(product->oemUrl());
    if (url.isEmpty())
        return false;
    const QString body = kxFormBody({{QStringLiteral("product_id"), product->productId()},
                                     {QStringLiteral("product_name"), product->productTitle()}});
    QNetworkReply* reply = kxPostForm(m_networkManager, url, body);
    if (!reply)
        return false;
    // A reply still pending is no longer current; it is dropped when it finishes.
    m_reply = reply;
    writeDiagnosticsFile(QStringLiteral("/appAvailable_req"), body.toLatin1());
    connect(reply, &QNetworkReply::finished, this, &kxAppAvailableCheck::onReplyFinished);
    return true;
}

void kxAppAvailableCheck::onReplyFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply && reply != m_reply) {
        reply->deleteLater();
        return;
    }
    if (!m_reply)
        return;

    bool ok = false;
    const QByteArray body = kxReadReplyBody(m_reply, &ok);
    if (ok) {
        writeDiagnosticsFile(QStringLiteral("/appAvailableCheck"), body);
        QDomDocument doc;
        // Only well-formed XML counts as an answer. A missing "disabled" or "interval" element
        // reads as 0 through wholeNumber, and a stored interval of 0 makes every later timer tick
        // send a request.
        if (doc.setContent(body)) {
            kxSettings* settings = kxSettings::instance();
            settings->setAvailabilityConnected(true);
            settings->setAvailabilityLastCheck(uint(kxNow().toSecsSinceEpoch()));
            const QDomElement root = doc.documentElement();
            const QDomElement disabled = root.firstChildElement(QStringLiteral("disabled"));
            const QDomElement interval = root.firstChildElement(QStringLiteral("interval"));
            settings->setAvailabilityCode(wholeNumber(disabled.attribute(QStringLiteral("code"))));
            settings->setAvailabilityInterval(wholeNumber(interval.text()));
        }
    }
    m_reply->deleteLater();
    m_reply = nullptr;
    // This is emitted after every current reply, including failed ones, and always reports the
    // code held in the settings.
    emit appAvailableCheck(lastCode());
}
