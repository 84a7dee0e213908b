/*
 * Keeps one process-wide set of affiliate customisation values. parseAffiliateXml fills the fields
 * from the XML, and the header's accessors gate them by the control value that was read from the
 * settings at construction. requestAffiliateControl posts at most one question a day to the
 * control service, and onReplyFinished stores the answer and its time for the next start.
 * requestCounting posts install or uninstall counting requests and can block briefly for them. The
 * steps of both requests are logged through writeAffiliateLog.
 */
#include "app/kxaffiliateinfo.h"

#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "app/kxwebrequest.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QTimer>

namespace {
// Created lazily by instance(). Because it sits in an unnamed namespace, it is deleted only by
// resetInstanceForTest.
kxAffiliateInfo* g_affiliateInfo = nullptr;

// An installer waits no longer than this for a counting answer.
constexpr int kCountingWaitMs = 3000;

// Settings key for the stored control value.
const char* const kControlKey = "custom_affiliate_control";
// Settings key for the time of the last non-empty control answer, in seconds since the epoch.
const char* const kControlDateKey = "request_affiliate_control_date";

QDomElement firstChild(const QDomElement& root, const char* name)
{
    return root.firstChildElement(QString::fromLatin1(name));
}
} // namespace

kxAffiliateInfo* kxAffiliateInfo::instance()
{
    if (!g_affiliateInfo)
        g_affiliateInfo = new kxAffiliateInfo;
    return g_affiliateInfo;
}

void kxAffiliateInfo::resetInstanceForTest()
{
    delete g_affiliateInfo;
    g_affiliateInfo = nullptr;
}

// When no value is stored the control defaults to 1, so the customisation stays on until the
// service answers 0.
kxAffiliateInfo::kxAffiliateInfo()
{
    m_affiliateControl =
        kxSettings::instance()->clsidValue(QString::fromLatin1(kControlKey), 1).toInt();
}

// Note that "true" maps to 0 and "false" maps to 1. For example, " true " trims to "true" and
// gives 0, while "yes" gives 2.
int kxAffiliateInfo::parseTriState(const QString& text)
{
    const QString value = text.trimmed();
    if (value == QLatin1String("true") || value == QLatin1String("0"))
        return 0;
    if (value == QLatin1String("false") || value == QLatin1String("1"))
        return 1;
    return 2;
}

void kxAffiliateInfo::setNetworkManager(QNetworkAccessManager* manager)
{
    m_networkManager = manager;
}

// Returns false only when the text is not well-formed XML. Each value is taken from the first
// matching direct child of the document element. A missing element leaves its field unchanged, so
// a second parse overlays the first.
bool kxAffiliateInfo::parseAffiliateXml(const QString& text)
{
    QDomDocument doc;
    if (!doc.setContent(text))
        return false;
    const QDomElement root = doc.documentElement();

    // Fields filled by this lambda take their value from the element's "value" attribute, not from
    // its text.
    auto attribute = [&](const char* name, QString& field) {
        const QDomElement e = firstChild(root, name);
        if (!e.isNull())
            field = e.attribute(QStringLiteral("value")).trimmed();
    };
    auto textOf = [&](const char* name, QString& field) {
        const QDomElement e = firstChild(root, name);
        if (!e.isNull())
            field = e.text().trimmed();
    };
    auto triState = [&](const char* name, int& field) {
        const QDomElement e = firstChild(root, name);
        if (!e.isNull())
            field = parseTriState(e.text());
    };
    // The link comes from the element's text and the state from its "enable" attribute. A missing
    // attribute reads as empty, which gives state 2.
    auto counting = [&](const char* name, QString& link, int& enable) {
        const QDomElement e = firstChild(root, name);
        if (e.isNull())
            return;
        link = e.text().trimmed();
        enable = parseTriState(e.attribute(QStringLiteral("enable")));
    };
    // Any text other than exactly "false" after trimming, including empty text, gives true.
    auto notFalse = [&](const char* name, bool& field) {
        const QDomElement e = firstChild(root, name);
        if (!e.isNull())
            field = e.text().trimmed() != QLatin1String("false");
    };

    attribute("affiliate_type", m_affiliateType);
    attribute("purchase_code", m_affiliateCode);
    attribute("custom_version", m_customVersion);
    textOf("custom_homepage", m_customHomepage);
    textOf("custom_product_url", m_customProductUrl);
    textOf("custom_support_url", m_customSupportUrl);
    textOf("custom_supportEmail_url", m_customSupportEmailUrl);
    textOf("custom_after_uninstall_url", m_customAfterUninstallUrl);
    textOf("custom_after_install_url", m_customAfterInstallUrl);
    textOf("custom_after_install_force_url", m_customAfterInstallForceUrl);
    textOf("custom_facebook_url", m_customFacebookUrl);
    counting("custom_after_install_counting_url", m_installCountingUrl, m_installCountingEnable);
    counting("custom_after_uninstall_counting_url", m_uninstallCountingUrl,
             m_uninstallCountingEnable);
    triState("custom_hide_facebook", m_hideFacebook);
    triState("custom_hide_homepage_link", m_hideHomepageLink);
    triState("custom_hide_product_link", m_hideProductLink);
    triState("custom_hide_support_link", m_hideSupportLink);
    triState("custom_hide_supportEmail_link", m_hideSupportEmailLink);
    triState("custom_hide_help_local", m_hideHelpLocal);
    triState("custom_hide_help_online", m_hideHelpOnline);
    triState("custom_hide_update", m_hideUpdate);
    notFalse("custom_homepage_showlink_onAboutDlg", m_showHomePageLinkOnAbout);
    notFalse("custom_pop_feedback_whenSupportHide", m_popFeedbackWhenSupportHidden);
    return true;
}

// For example, "regnow_2" gives "1", "avangate" gives "2", an empty type gives "3", and any other
// type is sent unchanged.
QString kxAffiliateInfo::controlType(const QString& affiliateType)
{
    static const QStringList regnow = {QStringLiteral("regnow"), QStringLiteral("regnow_2"),
                                       QStringLiteral("regnow_3"), QStringLiteral("regnow_4")};
    if (regnow.contains(affiliateType))
        return QStringLiteral("1");
    if (affiliateType == QLatin1String("avangate"))
        return QStringLiteral("2");
    if (affiliateType.isEmpty())
        return QStringLiteral("3");
    return affiliateType;
}

bool kxAffiliateInfo::requestAffiliateControl()
{
    // Only one control request is in flight at a time, and nothing is asked without a network
    // manager.
    if (!m_networkManager || m_reply)
        return false;

    kxSettings* settings = kxSettings::instance();
    // A stored 0 means no answer has been recorded yet.
    const uint lastAnswer = settings->clsidValue(QString::fromLatin1(kControlDateKey), 0u).toUInt();
    if (lastAnswer != 0) {
        const QDateTime answered = QDateTime::fromSecsSinceEpoch(lastAnswer);
        // Within one day of the last answer nothing is asked. For example, an answer stored at
        // 10:00 blocks requests until 10:00 the next day.
        if (answered.isValid() && kxNow() < answered.addDays(1))
            return false;
    }

    kxProductInfo* product = kxProductInfo::instance();
    const QUrl url = kxWebUrl(product->customAffiliateControlUrl());
    if (url.isEmpty())
        return false;
    const QString affiliateId = product->affiliateId();
    if (affiliateId.isEmpty())
        return false;

    const QString body =
        kxFormBody({{QStringLiteral("type"), controlType(m_affiliateType)},
                    {QStringLiteral("aff_id"), affiliateId},
                    {QStringLiteral("product_id"), product->productId()},
                    {QStringLiteral("product_version"), product->productVersion()}});
    m_reply = kxPostForm(m_networkManager, url, body);
    if (!m_reply)
        return false;
    // The body is logged only once the request has actually gone out.
    writeAffiliateLog(body);
    connect(m_reply, &QNetworkReply::finished, this, &kxAffiliateInfo::onReplyFinished);
    return true;
}

void kxAffiliateInfo::onReplyFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    // A reply that is not the current one is deleted and otherwise ignored.
    if (!m_reply || reply != m_reply) {
        if (reply)
            reply->deleteLater();
        return;
    }

    // The value starts at the current control, so a failed request or an unrecognised body stores
    // that value again. For example, the body "0ok" gives 0, while "x" keeps the current value.
    int value = m_affiliateControl;
    kxSettings* settings = kxSettings::instance();
    bool ok = false;
    const QByteArray body = kxReadReplyBody(m_reply, &ok);
    if (!ok) {
        writeAffiliateLog(QStringLiteral("NetworkRequest error::") +
                          QString::number(int(m_reply->error())));
    } else {
        // The answer time is stored only for a non-empty successful body. After a failed or empty
        // answer, the next start asks again.
        if (!body.isEmpty()) {
            settings->setClsidValue(QString::fromLatin1(kControlDateKey),
                                    uint(kxNow().toSecsSinceEpoch()));
            if (body.startsWith('1'))
                value = 1;
            else if (body.startsWith('0'))
                value = 0;
        }
        writeAffiliateLog(QString::fromUtf8(body));
    }
    // The running process keeps its control value; the stored one applies from the next start.
    settings->setClsidValue(QString::fromLatin1(kControlKey), value);
    m_reply->deleteLater();
    m_reply = nullptr;
}

// The counting link is taken from the product information, not from this object's fields. An empty
// link is only logged.
void kxAffiliateInfo::requestCounting(bool install, bool wait)
{
    writeAffiliateLog(install ? QStringLiteral("access install counting url:")
                              : QStringLiteral("access uninstall counting url:"));
    kxProductInfo* product = kxProductInfo::instance();
    const QString link = install ? product->installCountingUrl() : product->uninstallCountingUrl();
    writeAffiliateLog(link);
    if (link.isEmpty())
        return;

    const QString body =
        kxFormBody({{QStringLiteral("aff_id"), product->affiliateId()},
                    {QStringLiteral("product_id"), product->productId()},
                    {QStringLiteral("product_version"), product->productVersion()}});
    // The guarded pointer turns null once the reply has been deleted, so the checks after the wait
    // never touch a deleted reply.
    QPointer<QNetworkReply> reply = kxPostForm(m_networkManager, kxWebUrl(link), body);
    if (!reply)
        return;
    // The reply deletes itself once finished, whether or not anyone waits for it.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    writeAffiliateLog(QStringLiteral("args:"));
    writeAffiliateLog(body);
    if (!wait)
        return;

    // The installer is waiting on us: give the service a short moment, then let it go.
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kCountingWaitMs, &loop, &QEventLoop::quit);
    // The loop is skipped when the reply has already finished.
    if (reply && !reply->isFinished())
        loop.exec();
    // After a timeout, aborting ends the request, which also fires the connection to deleteLater.
    if (reply)
        reply->abort();
}

// Each line has the form "yyyy_MM_dd_hh_mm_ss:    text". A folder that cannot be found and a file
// that cannot be opened are both silently ignored.
void writeAffiliateLog(const QString& text)
{
    const QString dir = kxSrcMgr::diagnosticsDir();
    if (!QDir(dir).exists())
        return;
    QFile file(dir + QStringLiteral("/aff.log"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString line = kxNow().toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss")) +
                         QStringLiteral(":    ") + text + QLatin1Char('\n');
    file.write(line.toUtf8());
}
