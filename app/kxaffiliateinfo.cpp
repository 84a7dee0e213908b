#include "app/kxaffiliateinfo.h"

#include "app/kxsettings.h"

#include <QDomDocument>
#include <QDomElement>

namespace {
kxAffiliateInfo* g_affiliateInfo = nullptr;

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

kxAffiliateInfo::kxAffiliateInfo()
{
    m_affiliateControl =
        kxSettings::instance()->clsidValue(QStringLiteral("custom_affiliate_control"), 1).toInt();
}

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

bool kxAffiliateInfo::parseAffiliateXml(const QString& text)
{
    QDomDocument doc;
    if (!doc.setContent(text))
        return false;
    const QDomElement root = doc.documentElement();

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
    auto counting = [&](const char* name, QString& link, int& enable) {
        const QDomElement e = firstChild(root, name);
        if (e.isNull())
            return;
        link = e.text().trimmed();
        enable = parseTriState(e.attribute(QStringLiteral("enable")));
    };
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
