/*
 * Qt Test cases for kxMainWindowBase, driven through TestWindow. TestWindow is built the way a
 * real window is: content in a client frame, a menu bar, then createMenus and createFrame. Its
 * overridden hooks record their calls and answer as each case sets them. init loads the sample
 * product and clears recorder, which collects the links the window opens, so the help and update
 * cases compare those URLs. ServiceStandIn emits the version and availability signals the window
 * is connected to, and kxOnNextMessageBox, kxTestAnswerNextModal or polling timers answer the
 * message boxes the window raises.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxaffiliateinfo.h"
#include "app/kxclient.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "tests/widgets/kxtestdialog.h"
#include "tests/widgets/kxwidgettests.h"
#include "widgets/kxmainwindowbase.h"
#include "widgets/kxmessagebox.h"
#include "widgets/kxwidgetframe.h"
#include "widgets/kxwinmenubarex.h"
#include "widgets/kxwintitlebar.h"
#include "widgets/kxwintitlebarex.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace {
// A product whose links all exist; %1 is the product page, %2 the local manual.
const char* const kProduct =
    R"(<Config><Company><Title>Acme</Title><FullName>Acme Corp</FullName></Company>
  <Product><Name>Tool</Name><ProductID>t1</ProductID><Version>2.5.1</Version>
  <LocaleType>en</LocaleType>
  <Language lang="en"><Name>Tool Title</Name><HomePage>https://example.invalid/home</HomePage>
    <ProductUrl>%1</ProductUrl><SupportUrl>https://example.invalid/support</SupportUrl>
    <LocaleManual enable="1">%2</LocaleManual></Language>
  <Language lang="de"><Name>Werkzeug</Name></Language>
  </Product></Config>)";

// Also the page the version notice falls back to when the link it receives is empty or is not a
// web address.
const char* const kProductPage = "https://example.invalid/product";

// Sets up a fresh framework with the product above and the given affiliate XML.
void loadProduct(const QString& productUrl = QString::fromLatin1(kProductPage),
                 const QString& affiliateXml = QString(),
                 const QString& manual = QStringLiteral("help/index.html"))
{
    // Each call starts from a reset framework and cleared stores before the product folder is
    // written and the product is loaded.
    kxTestResetFramework();
    kxTestClearStores();
    // The multi-argument arg fills %1 with the product page and %2 with the manual in one pass, so
    // an empty productUrl leaves the ProductUrl element empty.
    const QString product = QString::fromLatin1(kProduct).arg(productUrl, manual);
    kxTestMakeAppDir(QStringLiteral("mainwindow"), product);
    kxProductInfo::instance()->loadProductXml(product);
    if (!affiliateXml.isEmpty())
        kxProductInfo::instance()->applyAffiliateXml(affiliateXml);
}

// Stands in for the version client and the availability check, which report by these signals.
class ServiceStandIn : public QObject
{
    Q_OBJECT
signals:
    // The signals mirror the version client's and the availability check's, so the window's
    // connect calls can be pointed at this object.
    void versionNeedUpdate(QString strlink);
    void appAvailableCheck(int state);
};

struct WindowOptions
{
    // Left empty, the base class picks its default flags, which windowFlags expects to read back
    // as 0x0800E801.
    Qt::WindowFlags flags;
    // ownFileExit and ownToolsEntry add the form's own File and Tools menus before createMenus
    // runs; offersFeedback is what supportFeedback answers.
    bool ownFileExit = false;
    bool ownToolsEntry = false;
    bool offersFeedback = false;
};

// A framework main window as a subclass builds it: client frame, menu bar, createMenus and
// createFrame; the hooks answer as the test sets them.
class TestWindow : public kxMainWindowBase
{
public:
    // The own menus and their object names menuFile, fileExit and menuTools exist before
    // createMenus(bar) runs. fileAndToolsMenus expects the own fileExit action to become
    // fileExitAction, and the own "Options..." entry to sit below the language submenu.
    explicit TestWindow(const WindowOptions& options = WindowOptions())
        : kxMainWindowBase(nullptr, options.flags), offersFeedback(options.offersFeedback)
    {
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* client = new QFrame(this);
        // frameCarriesTallTitleBarWithTheMenuBar looks up this name to find the title bar at the
        // top of the client layout.
        client->setObjectName(QStringLiteral("kxMainWindowClient"));
        auto* inner = new QVBoxLayout(client);
        inner->setContentsMargins(0, 0, 0, 0);
        auto* content = new QLabel(QStringLiteral("content"), client);
        content->setMinimumSize(300, 200);
        inner->addWidget(content);
        outer->addWidget(client);

        bar = new QMenuBar(client);
        if (options.ownFileExit) {
            QMenu* file = bar->addMenu(QStringLiteral("own file"));
            file->setObjectName(QStringLiteral("menuFile"));
            ownExit = new QAction(QStringLiteral("own exit"), this);
            ownExit->setObjectName(QStringLiteral("fileExit"));
            file->addAction(ownExit);
        }
        if (options.ownToolsEntry) {
            QMenu* tools = bar->addMenu(QStringLiteral("own tools"));
            tools->setObjectName(QStringLiteral("menuTools"));
            ownTool = tools->addAction(QStringLiteral("Options..."));
        }
        createMenus(bar);
        // createFrame receives the bar only after the menus are filled; the tests then find the
        // bar inside titleBarEx and not as a native menu bar.
        createFrame(true, true, bar);
    }

    QMenuBar* bar = nullptr;
    QAction* ownExit = nullptr;
    QAction* ownTool = nullptr;
    bool offersFeedback = false;
    // feedbackRuns counts executed feedback, hookedLanguages lists every language the hook saw,
    // languageChanges counts LanguageChange events, and closeRequests counts close events, whether
    // accepted or not.
    int feedbackRuns = 0;
    QString customTitle;
    bool hookTakesLanguage = false;
    QStringList hookedLanguages;
    int languageChanges = 0;
    int closeRequests = 0;
    bool refusesClose = false;

protected:
    // Answers offersFeedback whether or not it runs. Only calls with execute true count as a run,
    // which helpEntriesOpenTheirPages expects exactly once.
    bool supportFeedback(bool execute) override
    {
        if (execute)
            ++feedbackRuns;
        return offersFeedback;
    }
    // Returning false keeps the base's own title, the product name; a non-empty customTitle
    // replaces it once updateWindowTitle runs.
    bool customWindowTitle(QString* title) override
    {
        if (customTitle.isEmpty())
            return false;
        *title = customTitle;
        return true;
    }
    // Records each requested language. When the hook returns true, the resource manager's current
    // language stays as it was; languageSwitchRetranslatesChecksAndStores relies on this.
    bool changeLanguageHook(const QString& language) override
    {
        hookedLanguages << language;
        return hookTakesLanguage;
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++languageChanges;
        kxMainWindowBase::changeEvent(event);
    }
    // Does not call the base: each request is counted, and it is refused while refusesClose is
    // set.
    void closeEvent(QCloseEvent* event) override
    {
        ++closeRequests;
        event->setAccepted(!refusesClose);
    }
};

// The entries of a menu: texts, "-" for separators, ">" before a submenu's title.
QStringList entries(QMenu* menu)
{
    // For a menu holding a "&Language" submenu, a separator and "Options..." this gives
    // {">&Language", "-", "Options..."}; separators are checked before submenus.
    QStringList result;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            result << QStringLiteral("-");
        else if (action->menu())
            result << QStringLiteral(">") + action->menu()->title();
        else
            result << action->text();
    }
    return result;
}

QString boxText(kxMessageBox* box)
{
    // The message text is read from the box's child label named labelinfo.
    return box->findChild<QLabel*>(QStringLiteral("labelinfo"))->text();
}

void clickOk(kxMessageBox* box)
{
    // Clicking through the button box takes the same path as a user's click, so the window acts on
    // the Ok answer.
    box->buttonBox()->button(QDialogButtonBox::Ok)->click();
}

// Makes a language folder with one translation file: "&File" of the main window in German.
void makeGermanPack(const QString& appDir)
{
    // The .ts file is compiled by the lrelease tool named at build time into test_de.qm in the
    // same folder, then removed so only the compiled file remains. An empty en folder is made as
    // well, and the resource manager then lists both de and en.
    const QString folder = appDir + QStringLiteral("/cfg/language/de");
    const QString ts = folder + QStringLiteral("/test_de.ts");
    kxTestWriteFile(
        ts, QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS>"
                              "<TS version=\"2.1\" language=\"de\"><context>"
                              "<name>kxMainWindowBase</name><message><source>&amp;File</source>"
                              "<translation>&amp;Datei</translation></message></context></TS>"));
    QProcess lrelease;
    lrelease.start(QStringLiteral(KX_LRELEASE),
                   {QStringLiteral("-silent"), ts, QStringLiteral("-qm"),
                    folder + QStringLiteral("/test_de.qm")});
    // Up to 30 seconds are allowed; a non-zero exit code fails the case.
    QVERIFY(lrelease.waitForFinished(30000));
    QCOMPARE(lrelease.exitCode(), 0);
    QFile::remove(ts);
    QDir().mkpath(appDir + QStringLiteral("/cfg/language/en"));
}
} // namespace

class TestMainWindowBase : public QObject
{
    Q_OBJECT
private:
    // Records opened URLs for these four schemes; init clears the list so each case sees only its
    // own.
    KxUrlRecorder recorder{{"http", "https", "file", "mailto"}};

private slots:
    void init()
    {
        loadProduct();
        recorder.urls.clear();
    }
    // Resets the DPI override that minimumSizeIsScaled sets.
    void cleanup() { kxSrcMgr::setDpiScaleForTest(0); }

    void windowFlags_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("expected");
        // Given 0, the base picks its default flags; a given value is combined with further flags,
        // and the rows hold the exact results.
        QTest::newRow("default") << 0 << 0x0800E801;
        QTest::newRow("stays on top") << 0x40000 << 0x40801;
    }
    void windowFlags()
    {
        QFETCH(int, given);
        WindowOptions options;
        options.flags = Qt::WindowFlags(given);
        TestWindow window(options);
        QTEST(int(window.windowFlags()), "expected");
        // The same value must also be readable as the windowFlags property.
        QTEST(window.property("windowFlags").toInt(), "expected");
        QCOMPARE(window.objectName(), QStringLiteral("kxMainWindowBase"));
    }

    void frameCarriesTallTitleBarWithTheMenuBar()
    {
        TestWindow window;
        QVERIFY(window.titleBarEx());
        auto* client = window.findChild<QFrame*>(QStringLiteral("kxMainWindowClient"));
        // The tall title bar is the first item of the client frame's layout.
        QCOMPARE(client->layout()->itemAt(0)->widget(), window.titleBarEx());
        // The bar moved into the menu strip, out of the client area.
        QVERIFY(window.titleBarEx()->isAncestorOf(window.bar));
        QVERIFY(!window.bar->isNativeMenuBar());
        // No language is installed: the title is the product name.
        QCOMPARE(window.windowTitle(), QStringLiteral("Tool"));
        QCOMPARE(window.titleBarEx()->titleBar()->title(), QStringLiteral("Tool"));

        window.customTitle = QStringLiteral("Own Title");
        // The hook is only consulted when the title is updated, so updateWindowTitle must run
        // again to pick up customTitle.
        window.updateWindowTitle();
        QCOMPARE(window.titleBarEx()->titleBar()->title(), QStringLiteral("Own Title"));

        auto* link = new QLabel(QStringLiteral("link"));
        // The user widget lands in the container of the title bar's menu bar.
        window.setMenuBarUserWidget(link);
        QVERIFY(window.titleBarEx()->menuBar()->userWndContainer()->isAncestorOf(link));
        const QString logo =
            kxMakeSolidPicture(KxTestEnvironment::root() + "/logo.png", QSize(64, 64), Qt::red);
        // The logo path reaches the title bar's large icon unchanged.
        window.setLogoImage(logo);
        QCOMPARE(window.titleBarEx()->largeIcon(), logo);
    }

    void fileAndToolsMenus_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<bool>("ownFileExit");
        QTest::addColumn<bool>("ownToolsEntry");
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QStringList>("tools");
        // With languages, the Tools menu holds only the language submenu. With no languages and an
        // own tools entry, it holds only that entry; with both, it holds the submenu, a separator
        // and then the own entry. In every row, File holds a single "E&xit".
        QTest::newRow("two languages") << QStringList{"en", "de"} << false << false
                                       << QStringList{"E&xit"} << QStringList{">&Language"};
        QTest::newRow("no language, own tools")
            << QStringList{} << false << true << QStringList{"E&xit"} << QStringList{"Options..."};
        QTest::newRow("language above own tools")
            << QStringList{"de"} << false << true << QStringList{"E&xit"}
            << QStringList{">&Language", "-", "Options..."};
        // The form's own exit action is kept and shows the framework text "E&xit".
        QTest::newRow("own exit kept") << QStringList{"en"} << true << false << QStringList{"E&xit"}
                                       << QStringList{">&Language"};
    }
    void fileAndToolsMenus()
    {
        QFETCH(QStringList, languages);
        QFETCH(bool, ownFileExit);
        QFETCH(bool, ownToolsEntry);
        // The first list stays empty; the second is the languages the Tools menu offers.
        kxSrcMgr::instance()->setAvailableForTest({}, languages);
        WindowOptions options;
        options.ownFileExit = ownFileExit;
        options.ownToolsEntry = ownToolsEntry;
        TestWindow window(options);

        const QList<QAction*> menus = window.bar->actions();
        // Exactly three top-level menus must exist: File, Tools and Help, in that order.
        QCOMPARE(menus.size(), 3);
        QCOMPARE(menus.at(0)->menu(), window.fileMenu());
        QCOMPARE(menus.at(1)->menu(), window.toolsMenu());
        QCOMPARE(menus.at(2)->menu(), window.helpMenu());
        QCOMPARE(window.fileMenu()->title(), QStringLiteral("&File"));
        QCOMPARE(window.toolsMenu()->title(), QStringLiteral("&Tools"));
        QCOMPARE(window.helpMenu()->title(), QStringLiteral("&Help"));
        QTEST(entries(window.fileMenu()), "file");
        QTEST(entries(window.toolsMenu()), "tools");

        if (ownFileExit) {
            // The form's own action keeps its own handling: no shortcut, no close.
            QCOMPARE(window.fileExitAction(), window.ownExit);
            QVERIFY(window.fileExitAction()->shortcut().isEmpty());
        } else {
            // The framework's own exit action carries Alt+F4.
            QCOMPARE(window.fileExitAction()->shortcut(), QKeySequence(QStringLiteral("Alt+F4")));
        }
        window.show();
        window.fileExitAction()->trigger();
        // Triggering the framework's exit asks the window to close once; the form's own exit
        // action asks nothing.
        QCOMPARE(window.closeRequests, ownFileExit ? 0 : 1);

        if (!languages.isEmpty()) {
            QStringList names;
            // Each language entry is checkable and named by nativeLanguageName, in the order the
            // languages were given.
            for (QAction* action : window.languageMenu()->actions()) {
                QVERIFY(action->isCheckable());
                names << action->text();
            }
            QStringList expected;
            for (const QString& code : languages)
                expected << kxSrcMgr::nativeLanguageName(code);
            QCOMPARE(names, expected);
        } else {
            // With no languages there is no language menu at all.
            QVERIFY(!window.languageMenu());
        }
    }

    void helpMenuFollowsProductAndTriStates_data()
    {
        QTest::addColumn<QString>("productUrl");
        QTest::addColumn<QString>("affiliate");
        QTest::addColumn<bool>("offersFeedback");
        QTest::addColumn<QStringList>("help");
        const QString page = QString::fromLatin1(kProductPage);
        // aff wraps setting elements in a root element; other cases use <a> as the root and the
        // settings apply there too.
        auto aff = [](const QString& body) {
            return QStringLiteral("<affiliate>%1</affiliate>").arg(body);
        };
        // The full menu is Support, separator, Home Page, Product Page, separator, About.
        QTest::newRow("product defaults")
            << page << QString() << false
            << QStringList{"&Support", "-", "&Home Page", "&Product Page", "-", "&About..."};
        // An empty ProductUrl drops the Product Page entry.
        QTest::newRow("no product page")
            << QString() << QString() << false
            << QStringList{"&Support", "-", "&Home Page", "-", "&About..."};
        // In these rows, true and 0 hide a link; with all three links hidden, only the two
        // separators and About remain.
        QTest::newRow("links hidden by the affiliate")
            << page
            << aff("<custom_hide_support_link>true</custom_hide_support_link>"
                   "<custom_hide_homepage_link>0</custom_hide_homepage_link>"
                   "<custom_hide_product_link>true</custom_hide_product_link>")
            << false << QStringList{"-", "-", "&About..."};
        // Support is hidden, but because the window offers feedback the Support entry stays.
        QTest::newRow("support hidden, own feedback offered")
            << page << aff("<custom_hide_support_link>0</custom_hide_support_link>") << true
            << QStringList{"&Support", "-", "&Home Page", "&Product Page", "-", "&About..."};
        // custom_pop_feedback_whenSupportHide set to false removes Support even though the window
        // offers feedback.
        QTest::newRow("support hidden, feedback not popped")
            << page
            << aff("<custom_hide_support_link>0</custom_hide_support_link>"
                   "<custom_pop_feedback_whenSupportHide>false</"
                   "custom_pop_feedback_whenSupportHide>")
            << true << QStringList{"-", "&Home Page", "&Product Page", "-", "&About..."};
        // The values false and 1 keep the links.
        QTest::newRow("links shown explicitly")
            << page
            << aff("<custom_hide_support_link>false</custom_hide_support_link>"
                   "<custom_hide_homepage_link>1</custom_hide_homepage_link>")
            << false
            << QStringList{"&Support", "-", "&Home Page", "&Product Page", "-", "&About..."};
        // An affiliate product page renames the product entry to "&Information".
        QTest::newRow("affiliate's own product page")
            << page
            << aff("<custom_product_url>https://example.invalid/partner</custom_product_url>")
            << false
            << QStringList{"&Support", "-", "&Home Page", "&Information", "-", "&About..."};
    }
    void helpMenuFollowsProductAndTriStates()
    {
        QFETCH(QString, productUrl);
        QFETCH(QString, affiliate);
        QFETCH(bool, offersFeedback);
        loadProduct(productUrl, affiliate);
        WindowOptions options;
        options.offersFeedback = offersFeedback;
        TestWindow window(options);
        QTEST(entries(window.helpMenu()), "help");
    }

    void helpEntriesOpenTheirPages()
    {
        loadProduct(QString::fromLatin1(kProductPage),
                    QStringLiteral("<a><custom_product_url>https://example.invalid/partner"
                                   "</custom_product_url></a>"));
        TestWindow window;
        window.homePageAction()->trigger();
        window.productPageAction()->trigger();
        window.supportAction()->trigger();
        // The URLs open in trigger order, and the product page is the affiliate's page rather than
        // the product's.
        QCOMPARE(recorder.urls, (QList<QUrl>{QUrl("https://example.invalid/home"),
                                             QUrl("https://example.invalid/partner"),
                                             QUrl("https://example.invalid/support")}));
        QCOMPARE(window.feedbackRuns, 0);

        // With the support link hidden, Support runs the window's own feedback path.
        loadProduct(QString::fromLatin1(kProductPage),
                    QStringLiteral("<a><custom_hide_support_link>true</custom_hide_support_link>"
                                   "</a>"));
        WindowOptions options;
        options.offersFeedback = true;
        TestWindow feedbackWindow(options);
        // The first window's URLs are cleared so the check below sees only what Support opened.
        recorder.urls.clear();
        feedbackWindow.supportAction()->trigger();
        QCOMPARE(feedbackWindow.feedbackRuns, 1);
        QVERIFY(recorder.urls.isEmpty());
    }

    void menuActionsFollowTheConversionState()
    {
        TestWindow window;
        // Turning menu actions off disables Exit and About but leaves Home Page enabled.
        window.setMenuActionsEnabled(false);
        QVERIFY(!window.fileExitAction()->isEnabled());
        QVERIFY(!window.aboutAction()->isEnabled());
        QVERIFY(window.homePageAction()->isEnabled());
        window.setMenuActionsEnabled(true);
        QVERIFY(window.fileExitAction()->isEnabled());
        QVERIFY(window.aboutAction()->isEnabled());
    }

    void localHelp_data()
    {
        QTest::addColumn<QString>("manual");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("opened"); // relative to cfg, empty: nothing
        // A named manual page that exists is the one opened.
        QTest::newRow("named page")
            << "help/index.html" << QStringList{"help/index.html", "help/help.html"}
            << "help/index.html";
        // When the named page is missing, help/help.html is opened instead.
        QTest::newRow("named page missing")
            << "help/index.html" << QStringList{"help/help.html"} << "help/help.html";
        // With no manual named, a help_en folder is not used and nothing opens.
        QTest::newRow("no manual, language folder") << "" << QStringList{"help_en/help.html"} << "";
        QTest::newRow("nothing there") << "help/index.html" << QStringList{} << "";
        // A .chm manual opens nothing, even though help/help.html exists.
        QTest::newRow("compiled help only") << "manual.chm" << QStringList{"help/help.html"} << "";
    }
    void localHelp()
    {
        QFETCH(QString, manual);
        QFETCH(QStringList, files);
        QFETCH(QString, opened);
        loadProduct(QString::fromLatin1(kProductPage), QString(), manual);
        const QString cfg = kxSrcMgr::cfgDir();
        // Folders left by an earlier row are removed, so only this row's files exist.
        QDir(cfg + QStringLiteral("/help")).removeRecursively();
        QDir(cfg + QStringLiteral("/help_en")).removeRecursively();
        for (const QString& file : files)
            QVERIFY(kxTestWriteFile(cfg + QLatin1Char('/') + file, "<html></html>"));
        TestWindow window;
        window.on_manual();
        if (opened.isEmpty())
            QVERIFY(recorder.urls.isEmpty());
        else
            QCOMPARE(recorder.urls,
                     QList<QUrl>{QUrl::fromLocalFile(cfg + QLatin1Char('/') + opened)});
    }

    void languageSwitchRetranslatesChecksAndStores()
    {
        // The case builds its own product folder so that makeGermanPack can add language folders
        // before the product is loaded.
        kxTestResetFramework();
        kxTestClearStores();
        const QString product = QString::fromLatin1(kProduct).arg(
            QString::fromLatin1(kProductPage), QStringLiteral("help/index.html"));
        const QString appDir = kxTestMakeAppDir(QStringLiteral("languages"), product);
        makeGermanPack(appDir);
        kxProductInfo::instance()->loadProductXml(product);
        // Both language folders are listed, de before en.
        QCOMPARE(kxSrcMgr::instance()->languages(), (QStringList{"de", "en"}));
        kxSrcMgr::instance()->setCurrentLanguage(QStringLiteral("en"));

        TestWindow window;
        // A child dialog shows that the language change also reaches windows other than the main
        // one.
        auto* dialog = new KxTestDialog(&window);
        int dialogChanges = 0;
        // Counter counts LanguageChange events and returns false, so the dialog still receives
        // them.
        struct Counter : QObject
        {
            int* count;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::LanguageChange)
                    ++*count;
                return false;
            }
        } counter;
        counter.count = &dialogChanges;
        dialog->installEventFilter(&counter);

        // Menu entries follow the languages list, so German comes first; each action's data holds
        // its language code.
        QAction* german = window.languageMenu()->actions().at(0);
        QAction* english = window.languageMenu()->actions().at(1);
        QCOMPARE(german->data().toString(), QStringLiteral("de"));
        // The check marks are set when the menu is about to show, so the signal is emitted by hand
        // without showing the menu.
        emit window.languageMenu()->aboutToShow();
        QVERIFY(english->isChecked());
        QCOMPARE(window.fileMenu()->title(), QStringLiteral("&File"));

        german->trigger();
        // The toolkit posts the language change to every window.
        QCoreApplication::processEvents();
        QCOMPARE(kxSrcMgr::instance()->currentLanguage(), QStringLiteral("de"));
        // The hook saw "de" once and returned false, so the resource manager made the switch.
        QCOMPARE(window.hookedLanguages, QStringList{"de"});
        QVERIFY(window.languageChanges > 0);
        QVERIFY(dialogChanges > 0);
        QCOMPARE(window.fileMenu()->title(), QStringLiteral("&Datei"));
        // The title now comes from the German Language element of the product.
        QCOMPARE(window.windowTitle(), QStringLiteral("Werkzeug"));
        QVERIFY(german->isChecked());
        QVERIFY(!english->isChecked());
        // The chosen language is written to the settings.
        QCOMPARE(kxSettings::instance()->language(QString()), QStringLiteral("de"));

        // The current language again switches nothing.
        const int changes = window.languageChanges;
        german->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(window.languageChanges, changes);
        QCOMPARE(window.hookedLanguages, QStringList{"de"});

        // A window that switches languages itself takes over from the resource manager.
        window.hookTakesLanguage = true;
        english->trigger();
        // The hook received "en" and took the switch itself, so the current language is still
        // "de".
        QCOMPARE(window.hookedLanguages, (QStringList{"de", "en"}));
        QCOMPARE(kxSrcMgr::instance()->currentLanguage(), QStringLiteral("de"));

        window.hookTakesLanguage = false;
        // With the hook declining again, the resource manager switches back to English and stores
        // "en".
        english->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(window.fileMenu()->title(), QStringLiteral("&File"));
        QCOMPARE(kxSettings::instance()->language(QString()), QStringLiteral("en"));
        emit window.languageMenu()->aboutToShow();
        QVERIFY(english->isChecked());
        QVERIFY(!german->isChecked());
    }

    void skinChangeIsStored()
    {
        TestWindow window;
        // While a window exists, a skinChanged signal from the resource manager stores the skin
        // name under the Skin key.
        emit kxSrcMgr::instance()->skinChanged(QStringLiteral("dark"));
        QCOMPARE(kxSettings::instance()->value(QStringLiteral("Skin")).toString(),
                 QStringLiteral("dark"));
    }

    void firstStartCentresThenGeometryRoundTrips()
    {
        QRect first;
        {
            TestWindow window;
            // With nothing saved, restoreWindowGeometry(0, 0, false) returns true and sizes the
            // window to its sizeHint, bounded by the screen size.
            QVERIFY(window.restoreWindowGeometry(0, 0, false));
            first = window.geometry();
            const QRect screen = window.screen()->geometry();
            QCOMPARE(first.size(), window.sizeHint().boundedTo(screen.size()));
            // The centre uses integer halves of the inclusive screen edges: on a screen from 0 to
            // 1919, an 800-wide window gets x = 959 - 400 = 559.
            QCOMPARE(first.x(), (screen.left() + screen.right()) / 2 - first.width() / 2);
            QCOMPARE(first.y(), (screen.top() + screen.bottom()) / 2 - first.height() / 2);
            window.show();
            // The window is moved after it is shown, then saved; it is destroyed at the end of the
            // block.
            window.setGeometry(40, 50, 520, 410);
            QVERIFY(window.saveWindowGeometry());
        }
        // The saved geometry is stored under Application/geometry.
        QVERIFY(!kxSettings::instance()->value(QStringLiteral("Application/geometry")).isNull());
        {
            TestWindow window;
            window.restoreWindowGeometry(0, 0, false);
            window.show();
            // A new window restores the saved rectangle exactly once it is shown.
            QCOMPARE(window.geometry(), QRect(40, 50, 520, 410));
        }
        {
            // Skipping the saved value centres again and leaves the minimum size alone.
            TestWindow window;
            window.restoreWindowGeometry(700, 500, true);
            QCOMPARE(window.geometry(), first);
            QVERIFY(window.minimumWidth() < 700);
        }
    }

    void minimumSizeIsScaled()
    {
        kxSrcMgr::setDpiScaleForTest(1.5);
        TestWindow window;
        // A minimum of 401 x 301 at scale 1.5 gives 601.5 x 451.5, and the fractions are dropped,
        // giving 601 x 451.
        window.restoreWindowGeometry(401, 301, false);
        QCOMPARE(window.minimumSize(), QSize(601, 451));
    }

    void versionNoticeWaitsForOpenDialogs()
    {
        TestWindow window;
        ServiceStandIn client;
        window.connectVersionNotice(&client);
        window.show();

        KxTestDialog dialog(&window);
        bool boxWhileDialogOpen = false;
        // Runs inside dialog.exec(): it emits the notice signal, then keeps events flowing for 1.5
        // s in 50 ms slices, noting any message box that becomes the active modal widget.
        QTimer::singleShot(0, [&]() {
            emit client.versionNeedUpdate(QStringLiteral("https://example.invalid/new"));
            // Longer than one retry: the notice must keep waiting.
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 1500) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                if (qobject_cast<kxMessageBox*>(QApplication::activeModalWidget()))
                    boxWhileDialogOpen = true;
            }
            // Closing the dialog is what must let the waiting notice appear.
            dialog.accept();
        });
        QString text;
        // Registered before exec(), so it answers the notice when it finally shows: it reads the
        // text and presses Ok.
        kxOnNextMessageBox([&text](kxMessageBox* box) {
            text = boxText(box);
            clickOk(box);
        });
        dialog.exec();
        QVERIFY(!boxWhileDialogOpen);
        QVERIFY(recorder.urls.isEmpty());
        // Pressing Ok opens the download link; the notice may come late, so the check waits up to
        // 5 s.
        QTRY_COMPARE_WITH_TIMEOUT(
            recorder.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.invalid/new"))}, 5000);
        QCOMPARE(text, QStringLiteral("A new version is available.Please update ......"));
        QCOMPARE(window.updateDownloadUrl(), QStringLiteral("https://example.invalid/new"));
    }

    void versionNoticeDownloadPage_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("page");
        // An http link is used as given.
        QTest::newRow("link given") << "http://example.invalid/dl"
                                    << "http://example.invalid/dl";
        // An empty link falls back to the product page.
        QTest::newRow("no link") << "" << kProductPage;
        // A link that is not a web address also falls back to the product page.
        QTest::newRow("not a web address") << "file:///etc/passwd" << kProductPage;
    }
    void versionNoticeDownloadPage()
    {
        QFETCH(QString, link);
        TestWindow window;
        bool shown = false;
        // Escape dismisses the notice: nothing opens.
        kxOnNextMessageBox([&shown](kxMessageBox* box) {
            shown = true;
            QTest::keyClick(box, Qt::Key_Escape);
        });
        // The notice is shown and answered before on_kxClientVersion returns, so shown is already
        // true on the next line.
        window.on_kxClientVersion(link);
        QVERIFY(shown);
        QTEST(window.updateDownloadUrl(), "page");
        QVERIFY(recorder.urls.isEmpty());
    }

    void versionClientOfTheFrameworkReachesTheWindow()
    {
        TestWindow window;
        bool shown = false;
        kxOnNextMessageBox([&shown](kxMessageBox* box) {
            shown = true;
            QTest::keyClick(box, Qt::Key_Escape);
        });
        // No connect call is made: a new window already receives the versionNeedUpdate signal of
        // kxClient::instance().
        emit kxClient::instance()->versionNeedUpdate(QStringLiteral("https://example.invalid/v2"));
        QVERIFY(shown);
        QCOMPARE(window.updateDownloadUrl(), QStringLiteral("https://example.invalid/v2"));
    }

    void availabilityExit_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("exits");
        // Codes 1 and 3 make the window show the exit message and close; codes 0 and 2 leave it
        // open without a message.
        QTest::newRow("0 available") << 0 << false;
        QTest::newRow("1 disabled") << 1 << true;
        QTest::newRow("2") << 2 << false;
        QTest::newRow("3 disabled") << 3 << true;
    }
    void availabilityExit()
    {
        QFETCH(int, code);
        QFETCH(bool, exits);
        TestWindow window;
        ServiceStandIn check;
        window.connectAvailabilityCheck(&check);
        window.show();
        int boxes = 0;
        QString text;
        // The timer is a child of the window and polls every 5 ms for a visible message box; the
        // seen property keeps the same box from being handled twice.
        auto* watch = new QTimer(&window);
        connect(watch, &QTimer::timeout, [&]() {
            auto* box = qobject_cast<kxMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->property("seen").toBool())
                return;
            box->setProperty("seen", true);
            ++boxes;
            text = boxText(box);
            // A second answer while the message is open asks nothing more.
            emit check.appAvailableCheck(code);
            clickOk(box);
        });
        watch->start(5);
        emit check.appAvailableCheck(code);
        if (exits) {
            // After the window hides, exactly one message box and one close request must have
            // occurred.
            QTRY_VERIFY(!window.isVisible());
            QCOMPARE(boxes, 1);
            QCOMPARE(text, QStringLiteral("This software is not working. It will exit."));
            QCOMPARE(window.closeRequests, 1);
        } else {
            // Once kxTestSettled returns, no message box may have appeared.
            QCOMPARE(kxTestSettled([&] { return boxes; }), 0);
            QVERIFY(window.isVisible());
        }
    }

    void availabilityExitLeavesTheCloseToTheWindow()
    {
        // The exit after the message is an ordinary close: a window whose close handling
        // refuses it stays open.
        TestWindow window;
        window.refusesClose = true;
        ServiceStandIn check;
        window.connectAvailabilityCheck(&check);
        window.show();
        // Answers the exit message so that the window goes on to its close.
        kxTestAnswerNextModal();
        emit check.appAvailableCheck(1);
        // The close request arrives once, and because closeEvent refuses it the window stays
        // visible.
        QTRY_COMPARE(window.closeRequests, 1);
        QVERIFY(window.isVisible());
    }
};

KX_TEST_MAIN(TestMainWindowBase)
#include "tst_kxmainwindowbase.moc"
