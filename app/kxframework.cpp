/*
 * Runs start-up and shutdown and holds the process-wide state start-up leaves behind: the shared
 * network manager, the OEM availability checker, mode and style flags, and the shutdown steps.
 * initFramework applies product XML, the affiliate INI, extend XML and affiliate XML to
 * kxProductInfo in that order. It then reads the command line, creates the shared manager and
 * decides installer mode; postStart later starts the availability check. cleanupFramework undoes
 * this: it stops the client, runs the registered steps, aborts outstanding replies, and deletes
 * the manager before the settings, product and resource singletons.
 */
#include "app/kxframework.h"

#include "app/kxaffiliateinfo.h"
#include "app/kxappavailablecheck.h"
#include "app/kxclient.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {
QNetworkAccessManager* g_networkManager = nullptr;
kxAppAvailableCheck* g_appAvailableCheck = nullptr;
// Set by --register, --deregister or any recognised installer option. In that mode initFramework
// makes no affiliate control request, no availability checker and no style probe.
bool g_installerMode = false;
bool g_noEtchStyleEnabled = false;
bool g_aboutIconShown = true;
// Function pointers from addShutdownStep, without duplicates, in the order first registered.
std::vector<void (*)()> g_shutdownSteps;
} // namespace

void openPage(const QString& page)
{
    const QString trimmed = page.trimmed();
    if (!trimmed.isEmpty())
        QDesktopServices::openUrl(QUrl(trimmed));
}

QNetworkAccessManager* sharedNetworkManager()
{
    return g_networkManager;
}

kxAppAvailableCheck* kxAppAvailableCheck::globalInstance()
{
    return g_appAvailableCheck;
}

bool aboutIconShown()
{
    return g_aboutIconShown;
}

void setAboutIconShown(bool shown)
{
    g_aboutIconShown = shown;
}

bool noEtchStyleEnabled()
{
    return g_noEtchStyleEnabled;
}

bool isInstallerMode()
{
    return g_installerMode;
}

void initFramework(int argc, char** argv)
{
    g_installerMode = false;
    for (Qt::UIEffect effect : {Qt::UI_AnimateMenu, Qt::UI_FadeMenu, Qt::UI_AnimateCombo,
                                Qt::UI_AnimateTooltip, Qt::UI_FadeTooltip})
        QApplication::setEffectEnabled(effect, false);

    kxProductInfo* product = kxProductInfo::instance();
    kxSrcMgr* resources = kxSrcMgr::instance();

    const QString productXml = resources->productXmlText();
    if (!productXml.isEmpty())
        product->loadProductXml(productXml);

    QString affIni = resources->affIniText();
    // An update installation replaces its bundled affiliate INI with the one stored at first
    // install, when one was stored.
    const bool updateInstallation = affIniIsUpdateFile(affIni);
    if (updateInstallation) {
        const QString stored =
            kxSettings::instance()->clsidValue(QStringLiteral("affini")).toString();
        if (!stored.isEmpty())
            affIni = stored;
    }
    if (!affIni.isEmpty())
        product->applyAffIni(affIni);

    const QString extendXml = resources->productExtendXmlText();
    if (!extendXml.isEmpty())
        product->loadProductExtendXml(extendXml);

    QString affiliateXml;
    // The same holds for the affiliate XML: on an update the stored copy is used, else the bundled
    // text.
    if (updateInstallation)
        affiliateXml =
            kxSettings::instance()->clsidValue(QStringLiteral("affiliatexml")).toString();
    if (affiliateXml.isEmpty())
        affiliateXml = resources->affiliateXmlText();
    if (!affiliateXml.isEmpty())
        product->applyAffiliateXml(affiliateXml);

    resources->filterSkins();
    resources->filterLanguages();

    kxSettings* settings = kxSettings::instance();
    // Only a fresh affiliate installation stores its affiliate texts; an update keeps what was
    // stored before.
    if (product->isAffiliate() && !updateInstallation) {
        settings->setClsidValue(QStringLiteral("affiliatexml"), affiliateXml);
        settings->setClsidValue(QStringLiteral("affini"), affIni);
    }

    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // -l takes the next argument as the language; both still go into arguments like every
        // other argument.
        if (argument == QLatin1String("-l") && i + 1 < argc)
            settings->setLanguage(QString::fromLocal8Bit(argv[i + 1]));
        arguments << argument;
    }

    // Must exist before handleInstallerOptions, whose counting requests go through
    // kxAffiliateInfo, which is handed this manager next.
    g_networkManager = new QNetworkAccessManager;
    kxAffiliateInfo::instance()->setNetworkManager(g_networkManager);

    handleInstallerOptions(arguments);

    // --register and --deregister count only as the sole argument; "prog --register -l de" is not
    // installer mode.
    if (argc == 2) {
        if (arguments.first() == QLatin1String("--register")) {
            registerInstalledCopy();
            g_installerMode = true;
        } else if (arguments.first() == QLatin1String("--deregister")) {
            deregisterInstalledCopy();
            g_installerMode = true;
        }
    }

    // Asked at every start, in installer mode too.
    kxClient::instance()->requestVersion();

    if (!g_installerMode) {
        if (product->isAffiliate())
            kxAffiliateInfo::instance()->requestAffiliateControl();
        if (product->isOem()) {
            g_appAvailableCheck = new kxAppAvailableCheck;
            g_appAvailableCheck->setNetworkManager(g_networkManager);
        }
        // Qt styles that etch disabled text get the no-etch proxy style (the dialogs ask).
        g_noEtchStyleEnabled = QApplication::style() &&
                               QApplication::style()->styleHint(QStyle::SH_EtchDisabledText) != 0;
    }
}

void handleInstallerOptions(const QStringList& arguments)
{
    kxProductInfo* product = kxProductInfo::instance();
    // Pairs a command-line switch with a product check and either a page to open or a counting
    // kind.
    struct Option
    {
        const char* name;
        bool (*enabled)(kxProductInfo*);
        QString (*page)(kxProductInfo*);
        int counting; // 0 none, 1 install, 2 uninstall
    };
    // Checked in table order; only the first option present on the command line is handled.
    static const Option options[] = {
        {"--pop_product_url", [](kxProductInfo*) { return true; },
         [](kxProductInfo* p) { return p->productUrl(); }, 0},
        {"--pop_after_install_url", [](kxProductInfo* p) { return p->isAfterInstallUrlEnabled(); },
         [](kxProductInfo* p) { return p->afterInstallUrl(); }, 0},
        {"--pop_after_install_force_url",
         [](kxProductInfo* p) { return p->isAfterInstallForceUrlEnabled(); },
         [](kxProductInfo* p) { return p->afterInstallForceUrl(); }, 0},
        {"--pop_after_uninstall_url",
         [](kxProductInfo* p) { return p->isAfterUninstallUrlEnabled(); },
         [](kxProductInfo* p) { return p->afterUninstallUrl(); }, 0},
        {"--access_after_install_counting_url",
         [](kxProductInfo* p) { return p->isInstallCountingEnabled(); }, nullptr, 1},
        {"--access_after_uninstall_counting_url",
         [](kxProductInfo* p) { return p->isUninstallCountingEnabled(); }, nullptr, 2},
    };
    for (const Option& option : options) {
        if (!arguments.contains(QLatin1String(option.name)))
            continue;
        // Installer mode is set as soon as the option is present, even when the product has it
        // disabled and nothing else happens.
        g_installerMode = true;
        if (!option.enabled(product))
            return;
        if (option.page)
            openPage(option.page(product));
        else
            kxAffiliateInfo::instance()->requestCounting(option.counting == 1, true);
        return;
    }
}

bool checkForcedUpdate()
{
    // Returns true to let start-up go on; a forced update warns, opens the download page and
    // returns false.
    if (!kxSettings::instance()->isForcedUpdateRequired())
        return true;
    QMessageBox::warning(
        nullptr, QCoreApplication::translate("Framework_String", "Update"),
        QCoreApplication::translate("Framework_String",
                                    "You have to update this program for the regular usage."),
        QMessageBox::Ok, QMessageBox::NoButton);
    QDesktopServices::openUrl(QUrl(kxSettings::instance()->updateDownloadUrl()));
    return false;
}

void postStart()
{
    // The checker exists only when initFramework ran outside installer mode for an OEM product.
    if (kxProductInfo::instance()->isOem() && g_appAvailableCheck)
        g_appAvailableCheck->start();
}

void addShutdownStep(void (*step)())
{
    // Duplicate registrations are dropped, so each step runs once per cleanup.
    if (std::find(g_shutdownSteps.begin(), g_shutdownSteps.end(), step) == g_shutdownSteps.end())
        g_shutdownSteps.push_back(step);
}

void cleanupFramework()
{
    kxClient::shutdown();
    delete g_appAvailableCheck;
    g_appAvailableCheck = nullptr;
    // The list is swapped out before the steps run, so a step that registers another adds it for
    // the next cleanup, not to the vector being walked.
    std::vector<void (*)()> steps;
    steps.swap(g_shutdownSteps);
    for (void (*step)() : steps)
        step();
    if (g_networkManager) {
        // Replies still in flight would otherwise finish into deleted receivers.
        const auto replies = g_networkManager->findChildren<QNetworkReply*>();
        for (QNetworkReply* reply : replies)
            reply->abort();
    }
    delete g_networkManager;
    g_networkManager = nullptr;
    // kxAffiliateInfo drops its pointer to the deleted manager.
    kxAffiliateInfo::instance()->setNetworkManager(nullptr);
    kxSettings::deleteInstance();
    kxProductInfo::deleteInstance();
    kxSrcMgr::deleteInstance();
}

void applyAboutIconParameter()
{
    const QString aboutIcon =
        kxProductInfo::instance()->extendParam(QStringLiteral("isAboutIconShow"));
    // Any text that is not a non-zero number hides the icon; no parameter keeps it.
    if (!aboutIcon.isEmpty() && aboutIcon.toInt() == 0)
        setAboutIconShown(false);
}
