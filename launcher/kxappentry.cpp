#include "launcher/kxappentry.h"

#include "app/kxframework.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsingleinstance.h"
#include "app/kxsrcmgr.h"
#include "mainwindow/atisupportnotifydlg.h"
#include "mainwindow/mainwindowbase.h"
#include "widgets/kxsplashscreen.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>

#include <future>
#include <memory>

namespace {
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
        splash.setMessage(
            kxSplashScreen::coloredText(splash.messageColor(), mainTr(text).toHtmlEscaped()));
    };
    // The first message is in place before the splash shows, so its placeholder never does.
    message(QT_TRANSLATE_NOOP("Clipwright_Main", "Loading language..."));
    splash.show();
    QCoreApplication::processEvents();

    kxProductInfo* product = kxProductInfo::instance();
    // The product's and affiliate's texts come from outside files: never markup of their own.
    splash.setCopyRight(kxSplashScreen::coloredText(
        splash.copyRightColor(), mainTr(QT_TRANSLATE_NOOP("Clipwright_Main", "Copyright (C) %1 %2"))
                                     .toHtmlEscaped()
                                     .arg(product->copyrightYears().toHtmlEscaped(),
                                          product->companyName().toHtmlEscaped())));
    // The bold tag stays open, as the splash has always written it.
    splash.setVersion(QStringLiteral("<b>") +
                      kxSplashScreen::coloredText(
                          splash.versionColor(),
                          mainTr(QT_TRANSLATE_NOOP("Clipwright_Main", "Version:")).toHtmlEscaped() +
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
