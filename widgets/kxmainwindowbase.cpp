/*
 * Builds the framework's top-level window and its standard menus, and routes menu, service and
 * skin events to product links, dialogs and settings. The constructor fixes the frameless flags
 * and subscribes to the resource manager and the two global services. createMenus then fills File,
 * Tools and Help, and createFrame attaches the chrome. Each menu and action pointer may stay null,
 * so every user tests it first. Texts are set only in retranslateMenus, which runs at the end of
 * createMenus and on each LanguageChange.
 */
#include "widgets/kxmainwindowbase.h"

#include "app/kxappavailablecheck.h"
#include "app/kxclient.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "app/kxwebrequest.h"
#include "widgets/kxaboutdlg.h"
#include "widgets/kxbackgroundwidget.h"
#include "widgets/kxdialogbase.h"
#include "widgets/kxmessagebox.h"
#include "widgets/kxwidgetframe.h"
#include "widgets/kxwintitlebarex.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace {
// Settings key under which saveWindowGeometry stores, and restoreWindowGeometry reads, the saved
// geometry bytes.
const char kGeometryKey[] = "Application/geometry";

// Empty flags give a frameless window with system menu, minimize, maximize and close hints. Any
// other flags are kept, with Window and FramelessWindowHint always added so the frame draws the
// chrome.
Qt::WindowFlags mainWindowFlags(Qt::WindowFlags flags)
{
    if (!flags)
        return Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
               Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
               Qt::WindowCloseButtonHint;
    return flags | Qt::Window | Qt::FramelessWindowHint;
}

// Hands the string to the desktop as a URL; web pages and the mailto link in on_contactus both go
// through here.
void openPage(const QString& page)
{
    QDesktopServices::openUrl(QUrl(page));
}
} // namespace

kxMainWindowBase::kxMainWindowBase(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, mainWindowFlags(flags))
{
    setObjectName(QStringLiteral("kxMainWindowBase"));
    m_background = new kxBackgroundWidget(this);
    // Recorded as an int in the "windowFlags" property, as the dialog base does for its own flags.
    setProperty("windowFlags", int(windowFlags()));
    kxSrcMgr* resources = kxSrcMgr::instance();
    connect(resources, &kxSrcMgr::skinChanged, this, &kxMainWindowBase::on_skinChanged);
    connect(resources, &kxSrcMgr::languageChanged, this, &kxMainWindowBase::on_languageChanged);
    // Both services come from their global instances; the connect helpers skip a null instance.
    connectAvailabilityCheck(kxAppAvailableCheck::globalInstance());
    connectVersionNotice(kxClient::instance());
}

kxMainWindowBase::~kxMainWindowBase() = default;

void kxMainWindowBase::connectVersionNotice(QObject* client)
{
    if (client)
        connect(client, SIGNAL(versionNeedUpdate(QString)), this,
                SLOT(on_kxClientVersion(QString)));
}

void kxMainWindowBase::connectAvailabilityCheck(QObject* check)
{
    if (check)
        connect(check, SIGNAL(appAvailableCheck(int)), this, SLOT(onAppAvailableCheck(int)));
}

// findChild searches all of the window's descendants, so a menu already in the subclass's form is
// reused, not duplicated. A new menu is parented to the bar. With first set it goes before the
// bar's first entry, else at the end; on an empty bar it is always appended.
QMenu* kxMainWindowBase::findOrCreateMenu(const char* name, QMenuBar* bar, bool first)
{
    const QString objectName = QString::fromLatin1(name);
    if (auto* menu = findChild<QMenu*>(objectName))
        return menu;
    auto* menu = new QMenu(bar);
    menu->setObjectName(objectName);
    const QList<QAction*> actions = bar->actions();
    if (first && !actions.isEmpty())
        bar->insertMenu(actions.first(), menu);
    else
        bar->addMenu(menu);
    return menu;
}

// Appends an action with no text to the Help menu; retranslateMenus names it later. It needs
// m_menuHelp to be set, so only createMenus calls it.
QAction* kxMainWindowBase::addHelpAction(void (kxMainWindowBase::*slot)())
{
    auto* action = new QAction(this);
    m_menuHelp->addAction(action);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void kxMainWindowBase::createMenus(QMenuBar* bar)
{
    // A null bar leaves every menu pointer as it was.
    if (!bar)
        return;
    m_menuBar = bar;
    kxProductInfo* product = kxProductInfo::instance();

    m_menuFile = findOrCreateMenu("menuFile", bar, true);
    m_fileExit = nullptr;
    // An Exit action the form already holds, found by the object name "fileExit", is kept as is.
    // Only when none exists is one added, behind a separator if the menu has entries, with Alt+F4
    // and a connection to close().
    for (QAction* action : m_menuFile->actions()) {
        if (action->objectName() == QLatin1String("fileExit")) {
            m_fileExit = action;
            break;
        }
    }
    if (!m_fileExit) {
        if (!m_menuFile->isEmpty())
            m_menuFile->addSeparator();
        m_fileExit = new QAction(this);
        m_fileExit->setObjectName(QStringLiteral("fileExit"));
        m_menuFile->addAction(m_fileExit);
        m_fileExit->setShortcut(QKeySequence(QStringLiteral("Alt+F4")));
        connect(m_fileExit, &QAction::triggered, this, &QWidget::close);
    }

    m_menuTools = findOrCreateMenu("menuTools", bar, false);
    const QList<QAction*> toolsEntries = m_menuTools->actions();
    // The Language submenu is inserted before the old first Tools entry, and the separator
    // inserted before that same entry lands between them. With an empty Tools menu the submenu is
    // just appended and no separator is added.
    QAction* firstTool = toolsEntries.isEmpty() ? nullptr : toolsEntries.first();
    const QStringList languages = kxSrcMgr::instance()->languages();
    if (!languages.isEmpty()) {
        m_languageMenu = new QMenu(m_menuTools);
        m_languageMenu->setObjectName(QStringLiteral("languageMenu"));
        m_languageMenuAction = firstTool ? m_menuTools->insertMenu(firstTool, m_languageMenu)
                                         : m_menuTools->addMenu(m_languageMenu);
        connect(m_languageMenu, &QMenu::aboutToShow, this,
                &kxMainWindowBase::onMenuToolsLangAboutToShow);
        // Exclusive group: checking one language unchecks the rest. Each action carries its
        // language code in data(), which on_changeLang, onMenuToolsLangAboutToShow and
        // on_languageChanged compare with the current language.
        auto* group = new QActionGroup(this);
        group->setExclusive(true);
        for (const QString& code : languages) {
            auto* action = new QAction(this);
            action->setCheckable(true);
            action->setData(code);
            m_languageMenu->addAction(action);
            group->addAction(action);
            connect(action, &QAction::triggered, this, &kxMainWindowBase::on_changeLang);
        }
        if (firstTool)
            m_menuTools->insertSeparator(firstTool);
    }

    m_menuHelp = findOrCreateMenu("menuHelp", bar, false);
    connect(m_menuHelp, &QMenu::aboutToShow, this, &kxMainWindowBase::onMenuHelpToShow);
    // Support is listed when the product has a support link. Without one, it is listed when the
    // product asks for feedback instead and the subclass's supportFeedback(false) returns true.
    // on_support later calls the same hook with true.
    if (product->supportLinkState() != 0 ||
        (product->popFeedbackWhenSupportHidden() && supportFeedback(false)))
        m_supportAction = addHelpAction(&kxMainWindowBase::on_support);
    m_menuHelp->addSeparator();
    if (product->homePageLinkState() != 0)
        m_homePageAction = addHelpAction(&kxMainWindowBase::on_homePage);
    // The product page needs both a non-empty URL and a nonzero link state.
    if (!product->productUrl().isEmpty() && product->productLinkState() != 0)
        m_productPageAction = addHelpAction(&kxMainWindowBase::on_product);
    m_menuHelp->addSeparator();
    m_aboutAction = addHelpAction(&kxMainWindowBase::on_about);

    // The actions were created without text; this names them all in the current language.
    retranslateMenus();
}

// Only the first call attaches a frame; later calls are ignored, whatever their arguments.
// m_titleBarEx stays null unless the title bar is a kxWinTitleBarEx, and setLogoImage and
// setMenuBarUserWidget then do nothing.
void kxMainWindowBase::createFrame(bool showTitleBar, bool useTitleBarEx, QWidget* menuWidget)
{
    if (m_frame)
        return;
    m_frame = kxAttachWindowFrame(this, QStringLiteral("kxMainWindowClient"), showTitleBar,
                                  useTitleBarEx, menuWidget);
    m_titleBarEx = qobject_cast<kxWinTitleBarEx*>(m_frame->titleBar());
    updateWindowTitle();
    updateMask();
}

// The minimum size is scaled by the DPI factor and set only when both values are nonzero and saved
// geometry is not skipped: 800 by 600 at scale 1.5 gives 1200 by 900. Always returns true.
bool kxMainWindowBase::restoreWindowGeometry(int minWidth, int minHeight, bool skipSaved)
{
    const double scale = kxSrcMgr::dpiScale();
    if (minWidth != 0 && minHeight != 0 && !skipSaved)
        setMinimumSize(int(minWidth * scale), int(minHeight * scale));
    QByteArray saved;
    if (!skipSaved)
        saved = kxSettings::instance()->value(QString::fromLatin1(kGeometryKey)).toByteArray();
    if (!saved.isEmpty() && restoreGeometry(saved))
        return true;

    // First start, or a stored value that is not a geometry: the size hint, clipped to the
    // screen and centred on it.
    adjustSize();
    // Falls back to the primary screen. With no screen at all, it uses a rect of the window's own
    // size at the origin.
    QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = shown ? shown->geometry() : QRect(0, 0, width(), height());
    const int w = qMin(width(), area.width());
    const int h = qMin(height(), area.height());
    // Centre from the inclusive edges: on a 1920 by 1080 screen at the origin with a 1000 by 700
    // window, x = (0 + 1919) / 2 - 500 = 459 and y = (0 + 1079) / 2 - 350 = 189.
    const int x = (area.left() + area.right()) / 2 - w / 2;
    const int y = (area.top() + area.bottom()) / 2 - h / 2;
    setGeometry(x, y, w, h);
    return true;
}

bool kxMainWindowBase::saveWindowGeometry()
{
    // Always reports success; the result of storing the bytes is not checked.
    kxSettings::instance()->setValue(QString::fromLatin1(kGeometryKey), saveGeometry());
    return true;
}

void kxMainWindowBase::setLogoImage(const QString& path)
{
    if (m_titleBarEx)
        m_titleBarEx->setLargeIcon(path);
}

void kxMainWindowBase::setMenuBarUserWidget(QWidget* widget)
{
    if (m_titleBarEx && widget)
        m_titleBarEx->setMenuBarUserWidget(widget);
}

void kxMainWindowBase::setMenuActionsEnabled(bool enabled)
{
    // Repeating the current state does nothing. Only Exit and About are switched; every other
    // entry keeps its state.
    if (enabled == m_menuActionsEnabled)
        return;
    m_menuActionsEnabled = enabled;
    for (QAction* action : {m_fileExit, m_aboutAction}) {
        if (action)
            action->setEnabled(enabled);
    }
}

QString kxMainWindowBase::windowTitleText()
{
    // The subclass hook wins when it returns true; otherwise the product title is used.
    QString title;
    if (customWindowTitle(&title))
        return title;
    return kxProductInfo::instance()->productTitle();
}

void kxMainWindowBase::updateWindowTitle()
{
    setWindowTitle(windowTitleText());
}

void kxMainWindowBase::retranslateMenus()
{
    // Each pointer is tested, so entries that were never built are skipped.
    if (m_menuFile)
        m_menuFile->setTitle(tr("&File"));
    if (m_fileExit)
        m_fileExit->setText(tr("E&xit"));
    if (m_menuTools)
        m_menuTools->setTitle(tr("&Tools"));
    if (m_languageMenu) {
        m_languageMenu->setTitle(tr("&Language"));
        // Language entries are labelled by kxSrcMgr::nativeLanguageName of their code, not through
        // tr.
        for (QAction* action : m_languageMenu->actions())
            action->setText(kxSrcMgr::nativeLanguageName(action->data().toString()));
    }
    if (m_menuHelp)
        m_menuHelp->setTitle(tr("&Help"));
    if (m_supportAction)
        m_supportAction->setText(tr("&Support"));
    if (m_homePageAction)
        m_homePageAction->setText(tr("&Home Page"));
    // Reads Information when the product has a custom product URL, and Product Page otherwise.
    if (m_productPageAction)
        m_productPageAction->setText(kxProductInfo::instance()->hasCustomProductUrl()
                                         ? tr("&Information")
                                         : tr("&Product Page"));
    if (m_aboutAction)
        m_aboutAction->setText(tr("&About..."));
}

void kxMainWindowBase::updateMask()
{
    kxUpdateWindowMask(this, m_frame);
}

QString kxMainWindowBase::helpHtmlPath() const
{
    // A manual name ending in chm yields empty, as only HTML is opened. An empty name becomes
    // help_<language>/help.html under the config directory, for example help_en/help.html for en.
    // When that file is missing, help/help.html is tried, then empty.
    QString name = kxProductInfo::instance()->localManual();
    if (name.endsWith(QLatin1String("chm")))
        return QString();
    if (name.isEmpty())
        name = QStringLiteral("help_%1/help.html").arg(kxSrcMgr::instance()->currentLanguage());
    const QString cfg = kxSrcMgr::cfgDir();
    const QString named = QStringLiteral("%1/%2").arg(cfg, name);
    if (QFile::exists(named))
        return named;
    const QString common = QStringLiteral("%1/help/help.html").arg(cfg);
    return QFile::exists(common) ? common : QString();
}

bool kxMainWindowBase::openHelpHtml()
{
    const QString path = helpHtmlPath();
    if (path.isEmpty())
        return false;
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return true;
}

void kxMainWindowBase::setLinkDefaultColor(const QColor& color)
{
    // Changes the application-wide palette, so links in every widget take the colour, not only in
    // this window.
    m_linkDefaultColor = color;
    QPalette palette = QApplication::palette();
    palette.setBrush(QPalette::All, QPalette::Link, QBrush(color, Qt::SolidPattern));
    QApplication::setPalette(palette);
}

void kxMainWindowBase::setSysBtnSpaceStyle(bool spaced)
{
    // Emits only on a real change.
    if (spaced == m_sysBtnSpaceStyle)
        return;
    m_sysBtnSpaceStyle = spaced;
    emit sysBtnSpaceStyleChanged(spaced);
}

void kxMainWindowBase::on_changeSkin()
{
    if (auto* action = qobject_cast<QAction*>(sender()))
        kxSrcMgr::instance()->setCurrentSkin(action->data().toString());
}

void kxMainWindowBase::on_changeLang()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const QString code = action->data().toString();
    // Choosing the current language again does nothing. When the subclass hook returns true, it
    // has handled the switch itself and the resource manager is not told.
    if (code == kxSrcMgr::instance()->currentLanguage())
        return;
    if (!changeLanguageHook(code))
        kxSrcMgr::instance()->setCurrentLanguage(code);
}

void kxMainWindowBase::on_manual()
{
    // The local help is HTML only.
    openHelpHtml();
}

void kxMainWindowBase::on_onlineHelp()
{
    openPage(kxProductInfo::instance()->onlineManualUrl());
}

void kxMainWindowBase::on_homePage()
{
    openPage(kxProductInfo::instance()->homePageUrl());
}

void kxMainWindowBase::on_product()
{
    openPage(kxProductInfo::instance()->productUrl());
}

void kxMainWindowBase::on_support()
{
    kxProductInfo* product = kxProductInfo::instance();
    // With no support link, the feedback hook runs instead of a page opening.
    if (product->supportLinkState() == 0)
        supportFeedback(true);
    else
        openPage(product->supportUrl());
}

void kxMainWindowBase::on_update() {}

void kxMainWindowBase::on_about()
{
    // The hook may replace the box. The About dialog lives on the stack, and showCentered comes
    // before exec; exec returns at once if the dialog was answered while being shown.
    if (showCustomAbout())
        return;
    kxAboutDlg about(this);
    about.showCentered(this);
    about.exec();
}

void kxMainWindowBase::on_contactus()
{
    // Builds a mailto link from the product's support address.
    openPage(QStringLiteral("mailto:%1").arg(kxProductInfo::instance()->supportEmail()));
}

void kxMainWindowBase::on_kxClientVersion(const QString& strlink)
{
    // Only a web page is opened from what the version service answered.
    m_updateDownloadUrl =
        kxWebUrl(strlink).isEmpty() ? kxProductInfo::instance()->productUrl() : strlink;
    on_kxClientVersionA();
}

void kxMainWindowBase::on_kxClientVersionA()
{
    // Polls once a second while any framework modal dialog is open, so the notice waits for them
    // all.
    if (kxDialogBase::openModalCount() > 0) {
        // Never over another framework dialog: ask again once they are all closed.
        QTimer::singleShot(1000, this, &kxMainWindowBase::on_kxClientVersionA);
        return;
    }
    const int answer =
        kxMessageBox::question(this, kxProductInfo::instance()->productTitle(),
                               tr("A new version is available.Please update ......"),
                               QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Cancel);
    // The box returns the standard button clicked; only Ok opens the stored page, and Cancel is
    // the escape value.
    if (answer == QMessageBox::Ok)
        openPage(m_updateDownloadUrl);
}

void kxMainWindowBase::onMenuToolsSkinAboutToShow()
{
    // For a subclass that builds a Skin menu and connects its aboutToShow() here.
    auto* menu = qobject_cast<QMenu*>(sender());
    if (!menu)
        return;
    const QString current = kxSrcMgr::instance()->currentSkin();
    for (QAction* action : menu->actions())
        action->setChecked(action->data().toString() == current);
}

void kxMainWindowBase::onMenuToolsLangAboutToShow()
{
    // Checks only the action whose code equals the current language; the exclusive group unchecks
    // the others.
    if (!m_languageMenu)
        return;
    const QString current = kxSrcMgr::instance()->currentLanguage();
    for (QAction* action : m_languageMenu->actions())
        action->setChecked(action->data().toString() == current);
}

void kxMainWindowBase::onMenuHelpToShow()
{
    // Every Help entry createMenus builds is always shown; the optional entries (User Help,
    // Online Help, Check Update) are not built.
}

void kxMainWindowBase::on_skinChanged(const QString& strSkinName)
{
    // A new skin can bring a new mask picture, so the mask is rebuilt before the skin name is
    // saved.
    updateMask();
    kxSettings::instance()->setSkin(strSkinName);
}

void kxMainWindowBase::on_languageChanged(const QString& strLangName)
{
    // Checks the matching entry, and the exclusive group unchecks the rest. The code is saved
    // whether or not an entry matched.
    if (m_languageMenu) {
        for (QAction* action : m_languageMenu->actions()) {
            if (action->data().toString() == strLangName)
                action->setChecked(true);
        }
    }
    kxSettings::instance()->setLanguage(strLangName);
}

void kxMainWindowBase::onAppUpdateCheckResult(bool, const QString&) {}

void kxMainWindowBase::onCancelUpdateCheck() {}

void kxMainWindowBase::onAppAvailableCheck(int code)
{
    // The busy flag stays set while the warning's modal loop runs, so a second report arriving
    // then is dropped. Only codes 1 and 3 end the program; every other code is ignored.
    if (m_availabilityCheckBusy)
        return;
    m_availabilityCheckBusy = true;
    if (code == 1 || code == 3) {
        // After the warning, close is queued on a 1 ms timer, so it runs after this slot has
        // returned and cleared the flag.
        kxMessageBox::warning(this, kxProductInfo::instance()->productTitle(),
                              tr("This software is not working. It will exit."), QMessageBox::Ok,
                              QMessageBox::NoButton, QMessageBox::Cancel);
        // An ordinary close: the window's own close handling still applies (with rows listed it
        // asks whether to quit).
        QTimer::singleShot(1, this, &QWidget::close);
    }
    m_availabilityCheckBusy = false;
}

void kxMainWindowBase::showUpdateDialog() {}

bool kxMainWindowBase::customWindowTitle(QString*)
{
    return false;
}

bool kxMainWindowBase::showCustomAbout()
{
    return false;
}

bool kxMainWindowBase::changeLanguageHook(const QString&)
{
    return false;
}

bool kxMainWindowBase::supportFeedback(bool)
{
    return false;
}

void kxMainWindowBase::resizeEvent(QResizeEvent* event)
{
    // The mask follows the new size before the base class handles the event.
    updateMask();
    QWidget::resizeEvent(event);
}

void kxMainWindowBase::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // On a language change the title is refreshed too, through windowTitleText.
    if (event->type() == QEvent::LanguageChange) {
        retranslateMenus();
        updateWindowTitle();
    }
}
