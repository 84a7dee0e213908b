#include "app/kxframework.h"

#include "app/kxaffiliateinfo.h"
#include "app/kxappavailablecheck.h"
#include "app/kxclient.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsingleinstance.h"
#include "app/kxsrcmgr.h"
#include "mainwindow/atisupportnotifydlg.h"
#include "mainwindow/mainwindowbase.h"
#include "widgets/kxsplashscreen.h"
#include "widgets/specialskinwidget.h"

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStyle>
#include <QUrl>

#include <future>
#include <memory>

namespace {
QNetworkAccessManager* g_networkManager = nullptr;
kxAppAvailableCheck* g_appAvailableCheck = nullptr;
bool g_installerMode = false;
bool g_noEtchStyleEnabled = false;
bool g_aboutIconShown = true;

void openPage(const QString& page)
{
    const QString trimmed = page.trimmed();
    if (!trimmed.isEmpty())
        QDesktopServices::openUrl(QUrl(trimmed));
}

QString mainTr(const char* text)
{
    return QCoreApplication::translate("Clipwright_Main", text);
}

// Every picture of an icon file (an .ico holds several sizes), as QIcon would read them; any
// thread may read them.
QList<QImage> readIconPictures(const QString& path)
{
    QList<QImage> pictures;
    QImageReader reader(path);
    do {
        QImage picture;
        if (!reader.read(&picture))
            break;
        pictures << picture;
    } while (reader.jumpToNextImage());
    return pictures;
}

QIcon iconOf(const QList<QImage>& pictures)
{
    QIcon icon;
    for (const QImage& picture : pictures)
        icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
}
} // namespace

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
    if (product->isAffiliate() && !updateInstallation) {
        settings->setClsidValue(QStringLiteral("affiliatexml"), affiliateXml);
        settings->setClsidValue(QStringLiteral("affini"), affIni);
    }

    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("-l") && i + 1 < argc)
            settings->setLanguage(QString::fromLocal8Bit(argv[i + 1]));
        arguments << argument;
    }

    g_networkManager = new QNetworkAccessManager;
    kxAffiliateInfo::instance()->setNetworkManager(g_networkManager);

    handleInstallerOptions(arguments);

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
    struct Option
    {
        const char* name;
        bool (*enabled)(kxProductInfo*);
        QString (*page)(kxProductInfo*);
        int counting; // 0 none, 1 install, 2 uninstall
    };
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
    if (kxProductInfo::instance()->isOem() && g_appAvailableCheck)
        g_appAvailableCheck->start();
}

void cleanupFramework()
{
    kxClient::shutdown();
    delete g_appAvailableCheck;
    g_appAvailableCheck = nullptr;
    SpecialSkinWidget::deleteInstance();
    if (g_networkManager) {
        // Replies still in flight would otherwise finish into deleted receivers.
        const auto replies = g_networkManager->findChildren<QNetworkReply*>();
        for (QNetworkReply* reply : replies)
            reply->abort();
    }
    delete g_networkManager;
    g_networkManager = nullptr;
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

int a_entry(int argc, char** argv)
{
    // The window icon's pictures are read on a worker thread while the framework starts.
    std::future<QList<QImage>> iconPictures =
        std::async(std::launch::async, readIconPictures, kxSrcMgr::appIconPath());
    initFramework(argc, argv);

    if (!kxSingleInstance::instance()->isFirstInstance()) {
        // The running copy has been asked to come to the front.
        kxSingleInstance::deleteInstance();
        cleanupFramework();
        return 0;
    }

    applyAboutIconParameter();
    QApplication::setWindowIcon(iconOf(iconPictures.get()));

    kxSrcMgr* resources = kxSrcMgr::instance();
    const QString language =
        kxSettings::instance()->language(kxProductInfo::instance()->startupLanguage());
    resources->setCurrentLanguage(language);

    if (!checkForcedUpdate()) {
        kxSingleInstance::deleteInstance();
        cleanupFramework();
        return 0;
    }

    // The splash outlives the main window's tree (it is destroyed after it at the end).
    kxSplashScreen splash;
    splash.setMovie(kxSrcMgr::splashImagePath(language));
    auto message = [&splash](const char* text) {
        splash.setMessage(kxSplashScreen::coloredText(splash.messageColor(), mainTr(text)));
    };
    // The first message is in place before the splash shows, so its placeholder never does.
    message(QT_TRANSLATE_NOOP("Clipwright_Main", "Loading language..."));
    splash.show();
    QCoreApplication::processEvents();

    kxProductInfo* product = kxProductInfo::instance();
    // The product's and affiliate's texts come from outside files: never markup of their own.
    splash.setCopyRight(kxSplashScreen::coloredText(
        splash.copyRightColor(), mainTr(QT_TRANSLATE_NOOP("Clipwright_Main", "Copyright (C) %1 %2"))
                                     .arg(product->copyrightYears().toHtmlEscaped(),
                                          product->companyName().toHtmlEscaped())));
    // The bold tag stays open, as the splash has always written it.
    splash.setVersion(QStringLiteral("<b>") +
                      kxSplashScreen::coloredText(
                          splash.versionColor(),
                          mainTr(QT_TRANSLATE_NOOP("Clipwright_Main", "Version:")) +
                              QLatin1Char(' ') + product->productVersion().toHtmlEscaped()));
    message(QT_TRANSLATE_NOOP("Clipwright_Main", "Framework initializing..."));
    QCoreApplication::processEvents();

    message(QT_TRANSLATE_NOOP("Clipwright_Main", "Loading skin..."));
    resources->setCurrentSkin(kxSettings::instance()->skin(product->defaultSkin()));
    QCoreApplication::processEvents();

    message(QT_TRANSLATE_NOOP("Clipwright_Main", "Preparing main window..."));
    postStart();

    int result = 0;
    {
        auto frame = std::make_unique<MainWindowBase>();
        frame->setLogoImage(resources->appLargeIconPath());
        // The restored (or first-start) geometry is final: sizing the window to its contents
        // afterwards would throw the saved size away at every start.
        frame->restoreWindowGeometry(0, 0, false);
        frame->moreDealsWidget();
        frame->show();
        kxSingleInstance::instance()->setActivationWindow(frame.get());
        splash.finish(frame.get());

        openPage(product->extendParam(QStringLiteral("previewPostUrl")));
        QCoreApplication::processEvents();
        // A card that could speed up the converter but lacks its driver is told so once the
        // window is up.
        ATISupportNotifyDlg::showAtStartUp(frame.get());

        result = QApplication::exec();

        frame->saveWindowGeometry();
        openPage(product->extendParam(QStringLiteral("previewPostUrlEx")));
        // The window tree goes before the network manager and singletons it may still use.
    }
    kxSingleInstance::deleteInstance();
    cleanupFramework();
    return result;
}
