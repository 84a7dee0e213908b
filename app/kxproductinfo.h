/*
 * Declares the product-information singleton that the loader methods (the load*, parse* and apply*
 * calls, each returning a bool) fill from configuration text, and that getters then expose as
 * plain fields, per-language records and named parameters. Language-specific strings are kept in
 * one LanguageRecord per language code. Callers can pick a single string with a LanguageItem value
 * through languageItem(), englishLanguageItem() or LanguageRecord::item(). Two free functions at
 * the end read switches out of aff.ini text.
 */
#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// The product's names, links, switches and parameters, read once at start-up from product.xml,
// aff.ini, product_extend.xml and the affiliate XML, and read-only afterwards (loader threads
// read parameters without a lock for that reason).
class kxProductInfo : public QObject
{
    Q_OBJECT
public:
    // The enumerators do not follow the field order of LanguageRecord (updateUrl is sixth there
    // but ItemUpdateUrl is last here), so an enumerator's value must not be used as a field index.
    enum LanguageItem
    {
        ItemName,
        ItemHomePage,
        ItemProductPage,
        ItemSupportPage,
        ItemSupportEmail,
        ItemAffiliateControlUrl,
        ItemAfterUninstallPage,
        ItemAfterInstallPage,
        ItemAfterInstallForcePage,
        ItemInstallCountingUrl,
        ItemUninstallCountingUrl,
        ItemOnlineManual,
        ItemLocalManual,
        ItemUpdateUrl
    };

    // One record per language block; both manual flags start false, so a block that never sets
    // them leaves both manuals disabled.
    struct LanguageRecord
    {
        QString name;
        QString homePage;
        QString productPage;
        QString supportPage;
        QString supportEmail;
        QString updateUrl;
        QString affiliateControlUrl;
        QString afterUninstallPage;
        QString afterInstallPage;
        QString afterInstallForcePage;
        QString installCountingUrl;
        QString uninstallCountingUrl;
        QString onlineManual;
        QString localManual;
        bool onlineManualEnabled = false;
        bool localManualEnabled = false;
        // Returns the string this record holds for the chosen item, so callers can select a field
        // by enum value instead of by member name.
        QString item(LanguageItem which) const;
    };

    static kxProductInfo* instance();
    static void deleteInstance();

    // A switch is on only when the text's base-10 whole-number value is exactly 1.
    static bool isSwitchOn(const QString& text);

    bool loadProductXml(const QString& text);
    bool loadProductExtendXml(const QString& text);
    bool parseProductXml(const QString& text);
    bool parseProductExtendXml(const QString& text);
    bool applyAffIni(const QString& text);
    bool applyAffiliateXml(const QString& text);

    QString companyTitle() const { return m_companyTitle; }
    QString companyName() const { return m_companyFullName; }
    QString copyrightYears() const;
    bool isOem() const { return m_oem; }
    QString oemUrl() const { return m_oemUrl; }
    QString defaultSkin() const;
    // Returns the skin exactly as loaded, unlike defaultSkin(), whose result is computed out of
    // line and may differ.
    QString rawDefaultSkin() const { return m_defaultSkin; }
    QString defaultLanguage() const { return m_defaultLanguage; }
    QString startupLanguage() const;
    QStringList allowedSkins() const { return m_allowedSkins; }
    QStringList allowedLanguages() const { return m_allowedLanguages; }
    QString productName() const { return m_productName; }
    QString productTitle() const;
    QString productGuid() const { return m_productGuid; }
    QString productId() const { return m_productId; }
    QString productVersion() const;
    QString localeType() const { return m_localeType; }
    QString updateUrl() const;

    QString homePageUrl() const;
    QString productUrl() const;
    QString supportUrl() const;
    QString supportEmail() const;
    QString onlineManualUrl() const;
    QString localManual() const;
    bool isOnlineManualEnabled() const;
    bool isLocalManualEnabled() const;

    bool isAfterInstallUrlEnabled() const;
    QString afterInstallUrl() const;
    // These two switches are returned as stored, while the after-install and counting switches go
    // through out-of-line methods.
    bool isAfterInstallForceUrlEnabled() const { return m_afterInstallForceSwitch; }
    QString afterInstallForceUrl() const;
    bool isAfterUninstallUrlEnabled() const { return m_afterUninstallSwitch; }
    QString afterUninstallUrl() const;
    QString installCountingUrl() const;
    QString uninstallCountingUrl() const;
    bool isInstallCountingEnabled() const;
    bool isUninstallCountingEnabled() const;
    QString customAffiliateControlUrl() const;

    bool isAffiliateInstallation() const { return m_affiliateInstallation; }
    bool isAffiliate() const;
    QString affiliateType() const { return m_affiliateType; }
    QString affiliateCode() const { return m_affiliateCode; }
    QString affiliateId() const;
    int homePageLinkState() const;
    int productLinkState() const;
    int supportLinkState() const;
    int localHelpState() const;
    int onlineHelpState() const;
    // Always true, whatever was loaded.
    bool isUpdateEntryShown() const { return true; }
    bool hasCustomProductUrl() const;
    bool showHomePageLinkOnAbout() const;
    bool popFeedbackWhenSupportHidden() const;

    // An empty language argument is the default; the lookup itself is done out of line.
    QString extendParam(const QString& name, const QString& language = QString()) const;
    bool isSupportAutoUpdate() const;
    bool isFilterProductResources() const;
    QString languageItem(LanguageItem item) const;
    QString englishLanguageItem(LanguageItem item) const;

    // The record of a language code, or null when product.xml had no block for it.
    const LanguageRecord* languageRecord(const QString& code) const;

private:
    // The constructor is private, so outside code cannot build an instance and must go through
    // instance().
    kxProductInfo() = default;
    const LanguageRecord* currentRecord() const;
    const LanguageRecord* localeRecord() const;
    void writeDiagnosticsCopy(const QString& fileName, const QString& text) const;

    // Every switch starts false, so a switch that no loaded source sets reads as off.
    bool m_affiliateInstallation = false;
    bool m_afterInstallSwitch = false;
    bool m_afterInstallForceSwitch = false;
    bool m_afterUninstallSwitch = false;
    bool m_homePagePop = false;
    bool m_productPagePop = false;
    bool m_pagePop = false;
    bool m_installCountingSwitch = false;
    bool m_uninstallCountingSwitch = false;
    QString m_companyTitle;
    QString m_companyFullName;
    QString m_oemUrl;
    bool m_oem = false;
    int m_foundYear = 0;
    int m_toYear = 0;
    QString m_defaultSkin;
    QString m_defaultLanguage;
    QStringList m_allowedSkins;
    QStringList m_allowedLanguages;
    QString m_productName;
    QString m_productGuid;
    QString m_productId;
    QString m_localeType;
    QString m_productVersion;
    QString m_updateUrl;
    QString m_affiliateType;
    QString m_affiliateCode;
    QString m_versionOverride;
    // Keyed by language code. languageRecord() returns pointers into this map, so those pointers
    // stay valid only while the map is left unchanged after loading.
    QMap<QString, LanguageRecord> m_languages;
    // A map of maps of strings. The outer key is a QString, separate from the flat m_params below,
    // which has no outer key.
    QMap<QString, QMap<QString, QString>> m_languageParams;
    QMap<QString, QString> m_params;
};

// Whether an aff.ini text marks an update installation.
bool affIniIsUpdateFile(const QString& text);
// Sets or clears a switch by "key=1" / "key=0" found anywhere in the text; keeps it otherwise.
void applyIniSwitch(const QString& text, const QString& key, bool& value);
