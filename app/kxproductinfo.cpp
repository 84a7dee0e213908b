/*
 * Holds the product's configuration in one singleton, created on first use. At start-up it is
 * filled from product XML, the affiliate INI text, the extend XML and the affiliate XML, each call
 * adding to or overwriting what earlier ones set. Language blocks are kept as LanguageRecord
 * values keyed by language code; extend parameters are kept as a general map plus per-language
 * maps. Accessors combine these with kxAffiliateInfo overrides: a custom affiliate value wins,
 * otherwise the text comes from the current, locale or English block. XML loaded from text is also
 * copied into the diagnostics folder when that folder exists.
 */
#include "app/kxproductinfo.h"

#include "app/kxaffiliateinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QSaveFile>

namespace {
kxProductInfo* g_productInfo = nullptr;

// Text of the first direct child of that name. It is empty when the child is absent; present tells
// absence apart from an empty element.
QString childText(const QDomElement& parent, const char* name, bool* present = nullptr)
{
    const QDomElement e = parent.firstChildElement(QString::fromLatin1(name));
    if (present)
        *present = !e.isNull();
    return e.isNull() ? QString() : e.text();
}

int childNumber(const QDomElement& parent, const char* name)
{
    // A missing or non-numeric child gives 0.
    return childText(parent, name).toInt();
}

QStringList colonList(const QString& text)
{
    // "en:de::fr" gives en, de, fr.
    return text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// The first element of that name among all descendants, in document order.
QDomElement firstDescendant(const QDomElement& root, const char* name)
{
    // Searches every depth, so Company and Product may sit anywhere below the root. When none
    // exists the element is null, and its children read as empty.
    const QDomNodeList list = root.elementsByTagName(QString::fromLatin1(name));
    return list.isEmpty() ? QDomElement() : list.at(0).toElement();
}

QMap<QString, QString> readParams(const QDomElement& parent)
{
    QMap<QString, QString> params;
    for (QDomElement p = parent.firstChildElement(QStringLiteral("Param")); !p.isNull();
         p = p.nextSiblingElement(QStringLiteral("Param")))
        params.insert(p.attribute(QStringLiteral("name")), p.attribute(QStringLiteral("value")));
    return params;
}
} // namespace

// Maps an item kind to its field, so the lookups with fallbacks below are written once for every
// link.
QString kxProductInfo::LanguageRecord::item(LanguageItem which) const
{
    switch (which) {
    case ItemName:
        return name;
    case ItemHomePage:
        return homePage;
    case ItemProductPage:
        return productPage;
    case ItemSupportPage:
        return supportPage;
    case ItemSupportEmail:
        return supportEmail;
    case ItemAffiliateControlUrl:
        return affiliateControlUrl;
    case ItemAfterUninstallPage:
        return afterUninstallPage;
    case ItemAfterInstallPage:
        return afterInstallPage;
    case ItemAfterInstallForcePage:
        return afterInstallForcePage;
    case ItemInstallCountingUrl:
        return installCountingUrl;
    case ItemUninstallCountingUrl:
        return uninstallCountingUrl;
    case ItemOnlineManual:
        return onlineManual;
    case ItemLocalManual:
        return localManual;
    case ItemUpdateUrl:
        return updateUrl;
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

kxProductInfo* kxProductInfo::instance()
{
    // Created on first use; deleteInstance frees it, and the next call makes a fresh, empty one.
    if (!g_productInfo)
        g_productInfo = new kxProductInfo;
    return g_productInfo;
}

void kxProductInfo::deleteInstance()
{
    delete g_productInfo;
    g_productInfo = nullptr;
}

bool kxProductInfo::isSwitchOn(const QString& text)
{
    bool ok = false;
    // Only text that parses to exactly 1 is on: "01" is on, while "2" and "yes" are off.
    const int value = text.toInt(&ok, 10);
    return ok && value == 1;
}

bool kxProductInfo::loadProductXml(const QString& text)
{
    const bool ok = parseProductXml(text);
    // The diagnostics copy is written whether or not parsing succeeded.
    writeDiagnosticsCopy(QStringLiteral("/product.xml"), text);
    return ok;
}

bool kxProductInfo::loadProductExtendXml(const QString& text)
{
    const bool ok = parseProductExtendXml(text);
    writeDiagnosticsCopy(QStringLiteral("/product_extend.xml"), text);
    return ok;
}

void kxProductInfo::writeDiagnosticsCopy(const QString& fileName, const QString& text) const
{
    // Writes only into an existing diagnostics folder; QSaveFile replaces the file only on commit,
    // so a failed write leaves any earlier copy whole.
    const QString dir = kxSrcMgr::diagnosticsDir();
    if (!QDir(dir).exists())
        return;
    QSaveFile file(dir + fileName);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(text.toUtf8());
    file.commit();
}

bool kxProductInfo::parseProductXml(const QString& text)
{
    QDomDocument doc;
    // Text that is not well-formed XML leaves every field as it was.
    if (!doc.setContent(text))
        return false;
    const QDomElement root = doc.documentElement();
    const QDomElement company = firstDescendant(root, "Company");
    const QDomElement product = firstDescendant(root, "Product");

    m_companyTitle = childText(company, "Title");
    m_companyFullName = childText(company, "FullName");
    // OEM is on only when its number is exactly 1.
    m_oem = childNumber(company, "OEM") == 1;
    m_foundYear = childNumber(company, "FoundYear");
    m_toYear = childNumber(company, "ToYear");
    bool present = false;
    m_defaultSkin = childText(company, "DefaultSkin", &present);
    // A missing DefaultSkin element means "en"; an element that is present but empty keeps the
    // empty text.
    if (!present)
        m_defaultSkin = QStringLiteral("en");
    m_defaultLanguage = childText(company, "DefaultLanguage");
    // AllowedSkins and AllowedLanguages hold colon-separated codes.
    m_allowedSkins = colonList(childText(company, "AllowedSkins"));
    m_allowedLanguages = colonList(childText(company, "AllowedLanguages"));

    m_productName = childText(product, "Name");
    m_productGuid = childText(product, "GUID");
    m_productId = childText(product, "ProductID");
    m_localeType = childText(product, "LocaleType", &present);
    if (!present)
        m_localeType = QStringLiteral("en");
    m_productVersion = childText(product, "Version");
    m_updateUrl = childText(product, "UpdateUrl");
    m_oemUrl = childText(product, "OEMUrl");

    // Language blocks are direct children of Product, keyed by their lang attribute; a repeated
    // code replaces the earlier block.
    for (QDomElement lang = product.firstChildElement(QStringLiteral("Language")); !lang.isNull();
         lang = lang.nextSiblingElement(QStringLiteral("Language"))) {
        LanguageRecord record;
        // A link counts as enabled when its element exists and its enable attribute is a non-zero
        // number.
        auto enabled = [&](const char* name) {
            const QDomElement e = lang.firstChildElement(QString::fromLatin1(name));
            return !e.isNull() && e.attribute(QStringLiteral("enable")).toInt() != 0;
        };
        record.name = childText(lang, "Name");
        record.homePage = childText(lang, "HomePage");
        record.productPage = childText(lang, "ProductUrl");
        record.supportPage = childText(lang, "SupportUrl");
        record.supportEmail = childText(lang, "SupportEMail");
        record.onlineManual = childText(lang, "OnlineManual");
        record.onlineManualEnabled = enabled("OnlineManual");
        record.localManual = childText(lang, "LocaleManual");
        record.localManualEnabled = enabled("LocaleManual");
        record.updateUrl = childText(lang, "UpdateUrl");
        record.affiliateControlUrl = childText(lang, "CustomAffiliateControlUrl");
        record.afterUninstallPage = childText(lang, "AfterUninstallUrl");
        // These switches are product-wide: any language block that enables a page turns it on, and
        // no block turns it off again.
        if (enabled("AfterUninstallUrl"))
            m_afterUninstallSwitch = true;
        record.afterInstallPage = childText(lang, "AfterInstallUrl");
        if (enabled("AfterInstallUrl"))
            m_afterInstallSwitch = true;
        record.afterInstallForcePage = childText(lang, "AfterInstallForceUrl");
        if (enabled("AfterInstallForceUrl"))
            m_afterInstallForceSwitch = true;
        record.installCountingUrl = childText(lang, "AfterInstallCountingUrl");
        if (enabled("AfterInstallCountingUrl"))
            m_installCountingSwitch = true;
        record.uninstallCountingUrl = childText(lang, "AfterUninstallCountingUrl");
        if (enabled("AfterUninstallCountingUrl"))
            m_uninstallCountingSwitch = true;
        m_languages.insert(lang.attribute(QStringLiteral("lang")), record);
    }
    return true;
}

bool kxProductInfo::parseProductExtendXml(const QString& text)
{
    QDomDocument doc;
    if (!doc.setContent(text))
        return false;
    const QDomElement root = doc.documentElement();
    const QMap<QString, QString> general = readParams(root);
    // General parameters merge into earlier ones, a repeated name replacing its value; a
    // language's map replaces that language's whole earlier map.
    for (auto it = general.cbegin(); it != general.cend(); ++it)
        m_params.insert(it.key(), it.value());
    for (QDomElement lang = root.firstChildElement(QStringLiteral("Language")); !lang.isNull();
         lang = lang.nextSiblingElement(QStringLiteral("Language")))
        m_languageParams.insert(lang.attribute(QStringLiteral("lang")), readParams(lang));
    return true;
}

bool affIniIsUpdateFile(const QString& text)
{
    // Only the exact text Is_this_file_update=1 marks an update; the INI is matched as plain text,
    // not parsed.
    return text.contains(QLatin1String("Is_this_file_update=1"));
}

void applyIniSwitch(const QString& text, const QString& key, bool& value)
{
    // Substring match with "=1" checked first; with neither form present, the value keeps what the
    // product XML set.
    if (text.contains(key + QLatin1String("=1")))
        value = true;
    else if (text.contains(key + QLatin1String("=0")))
        value = false;
}

bool kxProductInfo::applyAffIni(const QString& text)
{
    // The affiliate flag is only ever set here, never cleared.
    if (text.contains(QLatin1String("Is_this_file_affiliate=1")))
        m_affiliateInstallation = true;
    applyIniSwitch(text, QStringLiteral("popup_url_after_uninstall"), m_afterUninstallSwitch);
    applyIniSwitch(text, QStringLiteral("popup_url_after_install"), m_afterInstallSwitch);
    applyIniSwitch(text, QStringLiteral("popup_url_after_install_force"),
                   m_afterInstallForceSwitch);
    applyIniSwitch(text, QStringLiteral("Is_pop_page"), m_pagePop);
    applyIniSwitch(text, QStringLiteral("Is_pop_homepage"), m_homePagePop);
    applyIniSwitch(text, QStringLiteral("Is_pop_product_page"), m_productPagePop);
    return true;
}

bool kxProductInfo::applyAffiliateXml(const QString& text)
{
    QDomDocument doc;
    // Malformed affiliate XML is not passed on and changes nothing.
    if (!doc.setContent(text))
        return false;
    kxAffiliateInfo* affiliate = kxAffiliateInfo::instance();
    // kxAffiliateInfo parses the text itself; the type, code and version override are copied from
    // it afterwards.
    affiliate->parseAffiliateXml(text);
    m_affiliateType = affiliate->affiliateType();
    m_affiliateCode = affiliate->affiliateCode();
    m_versionOverride = affiliate->customVersion();
    return true;
}

QString kxProductInfo::copyrightYears() const
{
    // 2005 and 2005 give "2005"; 2005 and 2012 give "2005-2012".
    if (m_foundYear == m_toYear)
        return QString::number(m_foundYear);
    return QStringLiteral("%1-%2").arg(m_foundYear).arg(m_toYear);
}

QString kxProductInfo::defaultSkin() const
{
    kxSrcMgr* mgr = kxSrcMgr::instance();
    // Falls back to the resource manager's default when the configured skin is not available.
    return mgr->isSkinAvailable(m_defaultSkin) ? m_defaultSkin : mgr->defaultSkin();
}

QString kxProductInfo::startupLanguage() const
{
    kxSrcMgr* mgr = kxSrcMgr::instance();
    const QString system = kxSrcMgr::systemLanguageCode();
    if (mgr->isLanguageAvailable(system))
        return system;
    if (mgr->isLanguageAvailable(m_defaultLanguage))
        return m_defaultLanguage;
    return mgr->defaultLanguage();
}

const kxProductInfo::LanguageRecord* kxProductInfo::languageRecord(const QString& code) const
{
    auto it = m_languages.constFind(code);
    // Points into the map; null when the code has no block.
    return it == m_languages.cend() ? nullptr : &it.value();
}

const kxProductInfo::LanguageRecord* kxProductInfo::currentRecord() const
{
    return languageRecord(kxSrcMgr::instance()->currentLanguage());
}

const kxProductInfo::LanguageRecord* kxProductInfo::localeRecord() const
{
    return languageRecord(m_localeType);
}

QString kxProductInfo::productTitle() const
{
    const LanguageRecord* record = currentRecord();
    if (record && !record->name.isEmpty())
        return record->name;
    return m_productName;
}

QString kxProductInfo::productVersion() const
{
    // An affiliate's custom version, when set, replaces the version from the product XML.
    return m_versionOverride.isEmpty() ? m_productVersion : m_versionOverride;
}

QString kxProductInfo::updateUrl() const
{
    // The English block's UpdateUrl comes before the product-level UpdateUrl; both are trimmed.
    const QString english = englishLanguageItem(ItemUpdateUrl).trimmed();
    return english.isEmpty() ? m_updateUrl.trimmed() : english;
}

namespace {
// The current language's text when not empty, else the locale block's.
QString linkWithFallback(const kxProductInfo::LanguageRecord* current,
                         const kxProductInfo::LanguageRecord* locale,
                         kxProductInfo::LanguageItem item, bool trim)
{
    // An empty homepage in the current block falls back to the locale block's. Trimming happens
    // before the emptiness test, so blank text falls back too.
    QString text = current ? current->item(item) : QString();
    if (trim)
        text = text.trimmed();
    if (text.isEmpty() && locale) {
        text = locale->item(item);
        if (trim)
            text = text.trimmed();
    }
    return text;
}
} // namespace

QString kxProductInfo::homePageUrl() const
{
    // An affiliate override wins over every language block; the same holds for the product and
    // support links below.
    const QString custom = kxAffiliateInfo::instance()->customHomepage();
    if (!custom.isEmpty())
        return custom;
    return linkWithFallback(currentRecord(), localeRecord(), ItemHomePage, true);
}

QString kxProductInfo::productUrl() const
{
    const QString custom = kxAffiliateInfo::instance()->customProductUrl();
    if (!custom.isEmpty())
        return custom;
    return linkWithFallback(currentRecord(), localeRecord(), ItemProductPage, true);
}

QString kxProductInfo::supportUrl() const
{
    const QString custom = kxAffiliateInfo::instance()->customSupportUrl();
    if (!custom.isEmpty())
        return custom;
    return linkWithFallback(currentRecord(), localeRecord(), ItemSupportPage, true);
}

QString kxProductInfo::supportEmail() const
{
    const QString custom = kxAffiliateInfo::instance()->customSupportEmailUrl();
    if (!custom.isEmpty())
        return custom;
    // The e-mail is taken untrimmed, unlike the page links.
    return linkWithFallback(currentRecord(), localeRecord(), ItemSupportEmail, false);
}

QString kxProductInfo::onlineManualUrl() const
{
    return linkWithFallback(currentRecord(), localeRecord(), ItemOnlineManual, true);
}

QString kxProductInfo::localManual() const
{
    return linkWithFallback(currentRecord(), localeRecord(), ItemLocalManual, false);
}

bool kxProductInfo::isOnlineManualEnabled() const
{
    const LanguageRecord* record = currentRecord();
    return record && record->onlineManualEnabled;
}

bool kxProductInfo::isLocalManualEnabled() const
{
    const LanguageRecord* record = currentRecord();
    return record && record->localManualEnabled;
}

bool kxProductInfo::isAfterInstallUrlEnabled() const
{
    // On with the product switch, or with the INI's page-pop switch together with homepage or
    // product-page pop.
    return m_afterInstallSwitch || (m_pagePop && (m_homePagePop || m_productPagePop));
}

QString kxProductInfo::afterInstallUrl() const
{
    if (m_afterInstallSwitch) {
        const QString custom = kxAffiliateInfo::instance()->customAfterInstallUrl();
        return custom.isEmpty() ? languageItem(ItemAfterInstallPage) : custom;
    }
    // Without the product switch, the target is the homepage when homepage pop is on, else the
    // product page. With Is_pop_page=1 and Is_pop_product_page=1, productUrl() is opened.
    return m_homePagePop ? homePageUrl() : productUrl();
}

QString kxProductInfo::afterInstallForceUrl() const
{
    const QString custom = kxAffiliateInfo::instance()->customAfterInstallForceUrl();
    return custom.isEmpty() ? languageItem(ItemAfterInstallForcePage) : custom;
}

QString kxProductInfo::afterUninstallUrl() const
{
    const QString custom = kxAffiliateInfo::instance()->customAfterUninstallUrl();
    if (!custom.isEmpty())
        return custom;
    QString page = languageItem(ItemAfterUninstallPage);
    if (!page.isEmpty()) {
        // The version is appended as a query parameter: "bye" becomes "bye?v=1.2" and "bye?a=1"
        // becomes "bye?a=1&v=1.2". An affiliate's custom page gets no version.
        page += page.contains(QLatin1Char('?')) ? QLatin1String("&v=") : QLatin1String("?v=");
        page += productVersion();
    }
    return page;
}

QString kxProductInfo::installCountingUrl() const
{
    const QString custom = kxAffiliateInfo::instance()->customInstallCountingUrl();
    return custom.isEmpty() ? languageItem(ItemInstallCountingUrl) : custom;
}

QString kxProductInfo::uninstallCountingUrl() const
{
    const QString custom = kxAffiliateInfo::instance()->customUninstallCountingUrl();
    return custom.isEmpty() ? languageItem(ItemUninstallCountingUrl) : custom;
}

namespace {
// An empty URL disables counting. Affiliate state 1 forces it on and 0 forces it off; any other
// value defers to the product switch.
bool countingEnabled(const QString& url, int state, bool productSwitch)
{
    if (url.isEmpty())
        return false;
    if (state == 1)
        return true;
    if (state == 0)
        return false;
    return productSwitch;
}
} // namespace

bool kxProductInfo::isInstallCountingEnabled() const
{
    return countingEnabled(installCountingUrl(),
                           kxAffiliateInfo::instance()->installCountingState(),
                           m_installCountingSwitch);
}

bool kxProductInfo::isUninstallCountingEnabled() const
{
    return countingEnabled(uninstallCountingUrl(),
                           kxAffiliateInfo::instance()->uninstallCountingState(),
                           m_uninstallCountingSwitch);
}

QString kxProductInfo::customAffiliateControlUrl() const
{
    return languageItem(ItemAffiliateControlUrl);
}

bool kxProductInfo::isAffiliate() const
{
    // An affiliate installation when the INI said so, or when the affiliate XML gave a non-blank
    // code or type.
    return m_affiliateInstallation || !m_affiliateCode.trimmed().isEmpty() ||
           !m_affiliateType.trimmed().isEmpty();
}

QString kxProductInfo::affiliateId() const
{
    // "x?affiliate=123" gives "123", the text after the last '='; a code without "affiliate=" is
    // returned whole.
    if (m_affiliateCode.contains(QLatin1String("affiliate="), Qt::CaseInsensitive))
        return m_affiliateCode.mid(m_affiliateCode.lastIndexOf(QLatin1Char('=')) + 1);
    return m_affiliateCode;
}

// The link and help states come straight from kxAffiliateInfo, unchanged.
int kxProductInfo::homePageLinkState() const
{
    return kxAffiliateInfo::instance()->hideHomepageLinkState();
}

int kxProductInfo::productLinkState() const
{
    return kxAffiliateInfo::instance()->hideProductLinkState();
}

int kxProductInfo::supportLinkState() const
{
    return kxAffiliateInfo::instance()->hideSupportLinkState();
}

int kxProductInfo::localHelpState() const
{
    return kxAffiliateInfo::instance()->hideHelpLocalState();
}

int kxProductInfo::onlineHelpState() const
{
    return kxAffiliateInfo::instance()->hideHelpOnlineState();
}

bool kxProductInfo::hasCustomProductUrl() const
{
    return kxAffiliateInfo::instance()->hasCustomProductUrl();
}

bool kxProductInfo::showHomePageLinkOnAbout() const
{
    return kxAffiliateInfo::instance()->showHomePageLinkOnAbout();
}

bool kxProductInfo::popFeedbackWhenSupportHidden() const
{
    return kxAffiliateInfo::instance()->popFeedbackWhenSupportHidden();
}

QString kxProductInfo::extendParam(const QString& name, const QString& language) const
{
    // An empty language means the current one. A parameter in that language's block wins over the
    // general block, and an unknown name gives empty text.
    const QString code = language.isEmpty() ? kxSrcMgr::instance()->currentLanguage() : language;
    auto block = m_languageParams.constFind(code);
    if (block != m_languageParams.cend()) {
        auto it = block->constFind(name);
        if (it != block->cend())
            return it.value();
    }
    return m_params.value(name);
}

bool kxProductInfo::isSupportAutoUpdate() const
{
    return isSwitchOn(extendParam(QStringLiteral("isSupportAutoUpdate")));
}

bool kxProductInfo::isFilterProductResources() const
{
    return isSwitchOn(extendParam(QStringLiteral("isFilterProductResources")));
}

QString kxProductInfo::languageItem(LanguageItem item) const
{
    // The language comes from the settings, with startupLanguage() passed along to them.
    const QString language = kxSettings::instance()->language(startupLanguage());
    const LanguageRecord* record = languageRecord(language);
    QString text = record ? record->item(item) : QString();
    // Tries the chosen language, then the locale block when it is neither that language nor
    // English, then English unless English was already tried. With language de and locale fr, the
    // order is de, fr, en.
    if (text.isEmpty() && m_localeType != language && m_localeType != QLatin1String("en")) {
        if (const LanguageRecord* locale = localeRecord())
            text = locale->item(item);
    }
    if (text.isEmpty() && language != QLatin1String("en"))
        text = englishLanguageItem(item);
    return text;
}

QString kxProductInfo::englishLanguageItem(LanguageItem item) const
{
    const LanguageRecord* record = languageRecord(QStringLiteral("en"));
    // Empty when there is no English block.
    return record ? record->item(item) : QString();
}
