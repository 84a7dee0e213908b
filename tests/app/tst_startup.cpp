/*
 * Tests the application's start-up and shutdown. Covered are command-line handling in
 * initFramework (language option, registration, installer URL options), the about-icon parameter,
 * shutdown steps, the forced-update path, and full runs of a_entry with splash screen and main
 * window. Each test calls prepare() first. It tears down and resets the framework, clears the
 * stores, writes a fresh application folder from the kProduct XML plus an optional extend XML, and
 * empties the recorder. Tests compare the URLs the recorder has collected with the expected pages.
 * Full runs are driven by timers that act only once the application's event loop runs.
 */
#include "app/kxframework.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "launcher/kxappentry.h"
#include "mainwindow/mainwindowbase.h"
#include "tests/support/kxtestharness.h"
#include "widgets/kxsplashscreen.h"
#include "widgets/kxwintitlebar.h"
#include "widgets/kxwintitlebarex.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMenuBar>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace {
// Fixture product file. The company's full name holds escaped markup, so tests can tell whether it
// is shown decoded or as written. The after-install page has enable="0" and the after-uninstall
// page has enable="1".
const char* const kProduct =
    R"(<Config><Company><Title>Acme</Title><FullName>Acme &lt;i&gt;&amp;amp;</FullName>
  <FoundYear>2024</FoundYear><ToYear>2026</ToYear></Company>
  <Product><Name>Tool</Name><ProductID>t1</ProductID><Version>1.0.0</Version>
  <Language lang="en"><Name>Tool Title</Name><ProductUrl>http://example.invalid/product</ProductUrl>
    <AfterInstallUrl enable="0">http://example.invalid/after</AfterInstallUrl>
    <AfterUninstallUrl enable="1">http://example.invalid/bye</AfterUninstallUrl></Language>
  </Product></Config>)";

// The text a label shows: its own text, or what remains of it once read as rich text.
QString shownText(const QLabel* label)
{
    const QString text = label->text();
    // Auto text counts as rich only when Qt::mightBeRichText says so. Rich text is parsed and its
    // plain text returned, so for example "A &amp; B" comes back as "A & B".
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich)
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private:
    // Collects the URLs the code under test asks to open; prepare() empties it.
    KxUrlRecorder recorder;

    // Runs initFramework on a command line (argv[0] is never examined).
    static void start(const QStringList& arguments) { kxTestInitFramework(arguments); }

    // Runs the whole start-up: sample() sees the splash at every event round while it exists;
    // once the application's event loop runs with the framed window, atLoop() gets that window
    // (and the splash, if still there) and the window is closed. Returns a_entry's result.
    static int runStartUp(const std::function<void(kxSplashScreen*)>& sample,
                          const std::function<void(MainWindowBase*, kxSplashScreen*)>& atLoop)
    {
        // Interval 0 fires on every event round, including the processEvents calls inside
        // start-up, so sample sees each splash state.
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&]() {
            kxSplashScreen* splash = nullptr;
            MainWindowBase* frame = nullptr;
            // Scans all top-level widgets; for each type, the last match found is used.
            const auto windows = QApplication::topLevelWidgets();
            for (QWidget* w : windows) {
                if (auto* s = qobject_cast<kxSplashScreen*>(w))
                    splash = s;
                if (auto* f = qobject_cast<MainWindowBase*>(w))
                    frame = f;
            }
            if (splash)
                sample(splash);
            // A loop level below 1 means start-up is still processing events itself. The handler
            // waits until the main loop runs and a frame exists.
            if (QThread::currentThread()->loopLevel() < 1 || !frame)
                return;
            // Stopped before atLoop so the final step runs only once.
            poll.stop();
            atLoop(frame, splash);
            // Closing the frame ends the loop, which lets a_entry return.
            frame->close();
        });
        poll.start();
        // A local char array gives argv a writable buffer, which the char* type requires.
        char arg0[] = "clipwright";
        char* argv[] = {arg0, nullptr};
        return a_entry(1, argv);
    }

    void prepare(const QString& extend = QString(),
                 const QString& product = QString::fromUtf8(kProduct))
    {
        // Tears down any framework an earlier test left running before the reset.
        cleanupFramework();
        kxTestResetFramework();
        kxTestClearStores();
        kxTestMakeAppDir(QStringLiteral("startup"), product,
                         extend.isEmpty() ? QStringLiteral("<Extend/>") : extend);
        // Empties the recorder so each test sees only the URLs of its own run.
        recorder.urls.clear();
    }

private slots:
    void cleanupTestCase() { cleanupFramework(); }

    void languageOption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("stored");
        QTest::newRow("-l de") << QStringList{"-l", "de"} << "de";
        // Each -l overwrites the last value, so fr is stored.
        QTest::newRow("last wins") << QStringList{"-l", "de", "-l", "fr"} << "fr";
        // -l with no value stores an empty string.
        QTest::newRow("-l alone") << QStringList{"-l"} << "";
        // The value after the first -l is itself read as an option, so -l it stores it.
        QTest::newRow("value is examined too") << QStringList{"-l", "-l", "it"} << "it";
    }
    void languageOption()
    {
        QFETCH(QStringList, arguments);
        prepare();
        start(arguments);
        QTEST(kxSettings::instance()->value(QStringLiteral("Language")).toString(), "stored");
        // A plain language option does not enter installer mode, and the network manager exists
        // after start.
        QVERIFY(!isInstallerMode());
        QVERIFY(sharedNetworkManager());
    }

    void registrationOnlyAsTheSoleArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("registered");
        QTest::newRow("--register") << QStringList{"--register"} << true;
        QTest::newRow("with another argument") << QStringList{"--register", "x"} << false;
        QTest::newRow("after another argument") << QStringList{"x", "--register"} << false;
    }
    void registrationOnlyAsTheSoleArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, registered);
        prepare();
        start(arguments);
        // Copies are registered only when --register is the sole argument, and only then does
        // installer mode follow.
        QCOMPARE(!thisProductInstalledCopies().isEmpty(), registered);
        QCOMPARE(isInstallerMode(), registered);
        if (registered) {
            // The running framework is cleaned up first, because start runs initialisation again.
            cleanupFramework();
            start({QStringLiteral("--deregister")});
            QVERIFY(thisProductInstalledCopies().isEmpty());
            QVERIFY(isInstallerMode());
        }
    }

    void installerOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("opened");
        // With both options given, only the product page opens. Only one option acts, chosen by
        // the table's order rather than by position on the command line.
        QTest::newRow("table order, not command-line order")
            << QStringList{"--pop_after_uninstall_url", "--pop_product_url"}
            << QStringList{"http://example.invalid/product"};
        // The option also works after another argument, and the page gets ?v= plus the product
        // version appended.
        QTest::newRow("after-uninstall page carries the version")
            << QStringList{"x", "--pop_after_uninstall_url"}
            << QStringList{"http://example.invalid/bye?v=1.0.0"};
        // enable="0" in kProduct switches this page off, so nothing is opened.
        QTest::newRow("switched off: nothing opens")
            << QStringList{"--pop_after_install_url"} << QStringList{};
        QTest::newRow("counting switched off")
            << QStringList{"--access_after_install_counting_url"} << QStringList{};
        // The uppercase option matches nothing, opens nothing and does not enter installer mode.
        QTest::newRow("case matters") << QStringList{"--POP_PRODUCT_URL"} << QStringList{};
    }
    void installerOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, opened);
        prepare();
        start(arguments);
        QStringList seen;
        for (const QUrl& url : qAsConst(recorder.urls))
            seen << url.toString();
        QCOMPARE(seen, opened);
        // Every row except the uppercase one enters installer mode, even when no page opens.
        QCOMPARE(isInstallerMode(), !arguments.contains(QStringLiteral("--POP_PRODUCT_URL")));
    }

    void aboutIconParameter_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("shown");
        // 0 and non-numeric text hide the icon; 1, 5, an empty value and a missing parameter show
        // it.
        QTest::newRow("0") << "0" << false;
        QTest::newRow("not a number") << "abc" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("5") << "5" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("absent") << QString() << true;
    }
    void aboutIconParameter()
    {
        QFETCH(QString, value);
        // A null value writes no Param at all (prepare then uses <Extend/>), while an empty string
        // writes value="".
        prepare(value.isNull()
                    ? QString()
                    : QStringLiteral("<E><Param name=\"isAboutIconShow\" value=\"%1\"/></E>")
                          .arg(value));
        // Set to shown beforehand so a false result can only come from the parameter. It is reset
        // afterwards for later tests.
        setAboutIconShown(true);
        start({});
        applyAboutIconParameter();
        QTEST(aboutIconShown(), "shown");
        setAboutIconShown(true);
    }

    void shutdownStepsRunOnceInOrderWhileTheNetworkIsUp()
    {
        // What each step saw when it ran: its letter and whether the network manager was there.
        static QStringList runs;
        // Static so the capture-less lambdas below can reach it; cleared because it outlives each
        // run.
        runs.clear();
        auto first = [] { runs << (sharedNetworkManager() ? "a+net" : "a"); };
        auto second = [] { runs << (sharedNetworkManager() ? "b+net" : "b"); };
        prepare();
        start({});
        addShutdownStep(first);
        addShutdownStep(second);
        // first is added twice but runs once, so repeated steps are dropped. Steps run in the
        // order first added.
        addShutdownStep(first);
        cleanupFramework();
        // Both steps saw the network manager, so they run before it is destroyed.
        QCOMPARE(runs, (QStringList{"a+net", "b+net"}));
        QVERIFY(!sharedNetworkManager());

        // A cleanup forgets its steps; a step asked for again belongs to the next one.
        runs.clear();
        start({});
        cleanupFramework();
        // Steps from the previous cleanup are not carried into the next one.
        QVERIFY(runs.isEmpty());
        start({});
        addShutdownStep(second);
        cleanupFramework();
        QCOMPARE(runs, QStringList{"b+net"});
    }

    void forcedUpdateWarnsOpensTheDownloadPageAndEnds()
    {
        prepare();
        start({});
        // A forced minimum of 2.0 is above the product version 1.0.0, so the next start must take
        // the forced-update path.
        kxSettings::instance()->setValue(QStringLiteral("Update/ForceMinVersion"),
                                         QStringLiteral("2.0"));
        kxSettings::instance()->setValue(QStringLiteral("Update/DownloadUrl"),
                                         QStringLiteral("http://example.invalid/download"));
        // Unlike prepare(), stores are not cleared here, so the settings just written reach the
        // next start.
        cleanupFramework();
        kxTestResetFramework();
        kxTestMakeAppDir(QStringLiteral("startup"), QString::fromUtf8(kProduct),
                         QStringLiteral("<Extend/>"));
        QString seen;
        // Answers the next modal dialog and copies its text into seen.
        kxTestAnswerNextModal(QString(), &seen);
        char arg0[] = "clipwright";
        char* argv[] = {arg0, nullptr};
        QCOMPARE(a_entry(1, argv), 0);
        QCOMPARE(seen, QStringLiteral("You have to update this program for the regular usage."));
        QCOMPARE(recorder.urls,
                 QList<QUrl>{QUrl(QStringLiteral("http://example.invalid/download"))});
        QVERIFY(!sharedNetworkManager()); // cleaned up before returning
        const auto windows = QApplication::topLevelWidgets();
        // No window is left visible: start-up ends without showing the main window.
        for (QWidget* w : windows)
            QVERIFY(!w->isVisible());
    }

    void fullRunShowsTheTitledWindowAndOpensPagesAroundIt()
    {
        // previewPostUrl is blank and opens nothing. previewPostUrlEx is trimmed and opened after
        // the window closes.
        prepare(QStringLiteral(
            "<E><Param name=\"previewPostUrl\" value=\"  \"/>"
            "<Param name=\"previewPostUrlEx\" value=\" http://example.invalid/later \"/></E>"));
        QString title;
        // Close the window once the application's event loop runs.
        QTimer poll;
        poll.setInterval(20);
        // Once the loop runs, closes every visible top-level widget and keeps the title of the
        // last one found.
        connect(&poll, &QTimer::timeout, [&title, &poll]() {
            if (QThread::currentThread()->loopLevel() < 1)
                return;
            const auto windows = QApplication::topLevelWidgets();
            for (QWidget* w : windows) {
                if (w->isVisible()) {
                    title = w->windowTitle();
                    poll.stop();
                    w->close();
                }
            }
        });
        poll.start();
        char arg0[] = "clipwright";
        char* argv[] = {arg0, nullptr};
        // Ends with 0 after the window closes; the network manager is gone by then.
        QCOMPARE(a_entry(1, argv), 0);
        // The fixture installs no language pack, so the title is the product name.
        QCOMPARE(title, QStringLiteral("Tool"));
        // Blanks open nothing; the page after the window closed opens trimmed.
        QCOMPARE(recorder.urls, QList<QUrl>{QUrl(QStringLiteral("http://example.invalid/later"))});
        QVERIFY(!sharedNetworkManager());
    }

    // The rights line shows the company's name as the product file writes it, whatever colour
    // the splash layout gives the line.
    void splashShowsTheCompanyAsWritten_data()
    {
        QTest::addColumn<QString>("company"); // as the product file writes it
        QTest::addColumn<QByteArray>("copyRight");
        QTest::addColumn<QString>("shown");
        // The company texts are XML-escaped as the product file holds them; the expected shown
        // text is that text decoded once.
        const QString ampersand = QStringLiteral("A &amp; B");
        const QString all = QStringLiteral("A &amp; B &lt;C&gt; &quot;D&quot;");
        const QByteArray colour("<CopyRight color='#654321'/>");
        const QByteArray none("<CopyRight/>");
        const QByteArray notColour("<CopyRight color='x'/>");
        QTest::newRow("& with a colour") << ampersand << colour << "A & B";
        QTest::newRow("& without a colour") << ampersand << none << "A & B";
        QTest::newRow("& with a word that is no colour") << ampersand << notColour << "A & B";
        QTest::newRow("&, < and \" with a colour") << all << colour << "A & B <C> \"D\"";
        QTest::newRow("&, < and \" without a colour") << all << none << "A & B <C> \"D\"";
    }
    void splashShowsTheCompanyAsWritten()
    {
        QFETCH(QString, company);
        QFETCH(QByteArray, copyRight);
        QFETCH(QString, shown);
        // Swaps the fixture's company full name for the row's text.
        prepare(QString(), QString::fromUtf8(kProduct).replace(
                               QStringLiteral("Acme &lt;i&gt;&amp;amp;"), company));
        kxTestWriteFile(kxSrcMgr::applicationDir() + QStringLiteral("/splashscreen.xml"),
                        "<S><L><Width>400</Width><Height>200</Height>" + copyRight + "</L></S>");
        QString rights, version;
        const int result = runStartUp(
            [&](kxSplashScreen* splash) {
                rights = shownText(splash->copyRightLabel());
                version = shownText(splash->versionLabel());
            },
            [](MainWindowBase*, kxSplashScreen*) {});
        QCOMPARE(result, 0);
        QCOMPARE(rights, QStringLiteral("Copyright (C) 2024-2026 ") + shown);
        QCOMPARE(version, QStringLiteral("Version: 1.0.0"));
        cleanupFramework();
    }

    void splashShowsItsLinesThenTheFramedWindowWhoseGeometryIsKept()
    {
        prepare();
        kxTestWriteFile(kxSrcMgr::applicationDir() + QStringLiteral("/splashscreen.xml"),
                        "<S><L><Width>400</Width><Height>200</Height>"
                        "<Message color='#abcdef'/><Version color='#123456'/>"
                        "<CopyRight color='#654321'/></L></S>");
        QStringList messages;
        QString version, rights, title;
        QStringList menus;
        bool splashOpenAtLoop = true;
        const int result = runStartUp(
            [&](kxSplashScreen* splash) {
                const QString message = splash->messageLabel()->text();
                // Keeps only changes, since sample runs on every event round and would repeat each
                // message.
                if (messages.isEmpty() || messages.last() != message)
                    messages << message;
                // Raw label text here, unlike the other splash test, so the colour markup is
                // compared too.
                version = splash->versionLabel()->text();
                rights = splash->copyRightLabel()->text();
            },
            [&](MainWindowBase* frame, kxSplashScreen* splash) {
                // The splash must already be closed or hidden when the loop starts.
                splashOpenAtLoop = splash && splash->isVisible();
                title = frame->titleBarEx()->titleBar()->title();
                for (QAction* action : frame->menuBar()->actions())
                    menus << action->text();
                // Wider than the main window's least width (its central widget is 980 wide at
                // least).
                frame->setGeometry(0, 20, 1010, 600);
            });
        QCOMPARE(result, 0);

        // The four loading stages appear in this order, each wrapped in the message colour.
        QCOMPARE(messages, (QStringList{"<font color = #abcdef>Loading language...</font>",
                                        "<font color = #abcdef>Framework initializing...</font>",
                                        "<font color = #abcdef>Loading skin...</font>",
                                        "<font color = #abcdef>Preparing main window...</font>"}));
        QCOMPARE(version, QStringLiteral("<b><font color = #123456>Version: 1.0.0</font>"));
        // The product XML yields the name with <i> and &amp; in it. The label escapes these again,
        // so the rendered line shows the name literally.
        QCOMPARE(rights, QStringLiteral("<font color = #654321>Copyright (C) 2024-2026 Acme "
                                        "&lt;i&gt;&amp;amp;</font>"));
        QVERIFY(!splashOpenAtLoop);
        QCOMPARE(title, QStringLiteral("Tool"));
        // The main window's menus, the framework's entries added to File, Tools and Help.
        QCOMPARE(menus, (QStringList{"&File", "&Edit", "Clip", "&Tools", "&Help"}));

        // The next start restores the window where it was left.
        kxTestMakeAppDir(QStringLiteral("startup"), QString::fromUtf8(kProduct),
                         QStringLiteral("<Extend/>"));
        // Reloads product info in the fresh folder. restoreWindowGeometry then reads the geometry
        // saved when the frame was closed.
        kxProductInfo::instance()->loadProductXml(QString::fromUtf8(kProduct));
        MainWindowBase next;
        next.restoreWindowGeometry(0, 0, false);
        next.show();
        // The geometry set at the loop, (0, 20, 1010, 600), comes back unchanged.
        QCOMPARE(next.geometry(), QRect(0, 20, 1010, 600));
        next.close();
        // Tears down the framework left by the full run and the extra window.
        cleanupFramework();
    }
};

KX_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
