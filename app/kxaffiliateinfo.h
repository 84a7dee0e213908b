#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// The affiliate's values from affiliate.xml. While the affiliate control (stored per product)
// is 0 every custom link reads empty and every tri-state reads 2, so the product's own values
// apply again without the files being touched.
class kxAffiliateInfo : public QObject
{
    Q_OBJECT
public:
    static kxAffiliateInfo* instance();
    // Only for tests: forgets the singleton so the next instance() starts from the defaults.
    static void resetInstanceForTest();

    // "true"/"0" -> 0, "false"/"1" -> 1, anything else -> 2 (after trimming).
    static int parseTriState(const QString& text);

    void setNetworkManager(QNetworkAccessManager* manager);
    QNetworkAccessManager* networkManager() const { return m_networkManager; }

    bool parseAffiliateXml(const QString& text);

    QString affiliateType() const { return m_affiliateType; }
    QString affiliateCode() const { return m_affiliateCode; }

    QString customVersion() const { return gated(m_customVersion); }
    QString customHomepage() const { return gated(m_customHomepage); }
    QString customProductUrl() const { return gated(m_customProductUrl); }
    QString customSupportUrl() const { return gated(m_customSupportUrl); }
    QString customSupportEmailUrl() const { return gated(m_customSupportEmailUrl); }
    QString customAfterUninstallUrl() const { return gated(m_customAfterUninstallUrl); }
    QString customAfterInstallUrl() const { return gated(m_customAfterInstallUrl); }
    QString customAfterInstallForceUrl() const { return gated(m_customAfterInstallForceUrl); }
    QString customInstallCountingUrl() const { return gated(m_installCountingUrl); }
    QString customUninstallCountingUrl() const { return gated(m_uninstallCountingUrl); }
    QString customFacebookUrl() const { return gated(m_customFacebookUrl); }

    int hideHomepageLinkState() const { return gatedState(m_hideHomepageLink); }
    int hideProductLinkState() const { return gatedState(m_hideProductLink); }
    int hideSupportLinkState() const { return gatedState(m_hideSupportLink); }
    int hideSupportEmailLinkState() const { return gatedState(m_hideSupportEmailLink); }
    int hideHelpLocalState() const { return gatedState(m_hideHelpLocal); }
    int hideHelpOnlineState() const { return gatedState(m_hideHelpOnline); }
    int hideUpdateState() const { return gatedState(m_hideUpdate); }
    int hideFacebookState() const { return gatedState(m_hideFacebook); }
    int installCountingState() const { return gatedState(m_installCountingEnable); }
    int uninstallCountingState() const { return gatedState(m_uninstallCountingEnable); }
    bool hasCustomProductUrl() const { return !customProductUrl().isEmpty(); }

    bool showHomePageLinkOnAbout() const { return m_showHomePageLinkOnAbout; }
    bool popFeedbackWhenSupportHidden() const { return m_popFeedbackWhenSupportHidden; }

    int affiliateControl() const { return m_affiliateControl; }

    // Asks the affiliate's control service whether the customisation stays on, at most once a
    // day; the answer is stored for the next start. True when the request went out.
    bool requestAffiliateControl();
    // Posts the install (true) or uninstall (false) counting request; with wait, returns after
    // the answer or after 3000 ms, whichever comes first. The answer is never read.
    void requestCounting(bool install, bool wait);

private slots:
    void onReplyFinished();

private:
    kxAffiliateInfo();
    // The affiliate type as the control service numbers it.
    static QString controlType(const QString& affiliateType);
    QString gated(const QString& value) const
    {
        return m_affiliateControl == 0 ? QString() : value;
    }
    int gatedState(int state) const { return m_affiliateControl == 0 ? 2 : state; }

    QString m_affiliateType;
    QString m_affiliateCode;
    QString m_customVersion;
    QString m_customHomepage;
    QString m_customProductUrl;
    QString m_customSupportUrl;
    QString m_customSupportEmailUrl;
    QString m_customAfterUninstallUrl;
    QString m_customAfterInstallUrl;
    QString m_customAfterInstallForceUrl;
    QString m_installCountingUrl;
    QString m_uninstallCountingUrl;
    QString m_customFacebookUrl;
    int m_affiliateControl = 1;
    int m_hideHomepageLink = 2;
    int m_hideProductLink = 2;
    int m_hideSupportLink = 2;
    int m_hideSupportEmailLink = 2;
    int m_hideHelpLocal = 2;
    int m_hideHelpOnline = 2;
    int m_hideUpdate = 2;
    int m_hideFacebook = 2;
    int m_installCountingEnable = 2;
    int m_uninstallCountingEnable = 2;
    bool m_showHomePageLinkOnAbout = true;
    bool m_popFeedbackWhenSupportHidden = true;
    QNetworkAccessManager* m_networkManager = nullptr;
    QPointer<QNetworkReply> m_reply;
};

// Appends one time-stamped line to aff.log in the diagnostics folder, when that folder exists.
void writeAffiliateLog(const QString& text);
