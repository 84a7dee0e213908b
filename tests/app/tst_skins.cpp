/*
 * Tests the resource manager kxSrcMgr on skins and languages. The packs are built in a private
 * application folder: helpers write .qrc and .ts sources, run the rcc and lrelease tools named by
 * KX_RCC and KX_LRELEASE, and leave binary packs under cfg/skin and cfg/language. initTestCase
 * builds all packs once. Before every test, init resets the framework, points the manager at that
 * folder and fixes the DPI scale at 1.25, so expected sheets hold scaled sizes. The tests switch
 * skins and languages and check the application style sheet, registered resource paths,
 * translations and signals. The last tests use the shipped application folder and the full entry
 * point a_entry.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxframework.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "launcher/kxappentry.h"

#include <QDirIterator>
#include <QDomDocument>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

namespace {
// Starts the tool with its output forwarded to the test's console. It counts as success only if
// the tool ends within 60 seconds, normally, with exit code 0; a start failure, timeout or crash
// gives false.
bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Packs every file under source (paths relative to it) into the binary resource file pack.
bool buildPack(const QString& source, const QString& pack)
{
    // The alias holds the path relative to source and the element holds the absolute path. For
    // example, source/Framework/skin.css is stored under the resource path Framework/skin.css, so
    // the pack keeps the folder layout.
    QByteArray qrc = "<!DOCTYPE RCC><RCC version=\"1.0\"><qresource prefix=\"/\">\n";
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        qrc += "<file alias=\"" + QDir(source).relativeFilePath(file).toUtf8() + "\">" +
               file.toUtf8() + "</file>\n";
    }
    qrc += "</qresource></RCC>\n";
    // The .qrc file is written next to the pack, so the pack's folder must exist before the file
    // is opened.
    QDir().mkpath(QFileInfo(pack).path());
    const QString qrcPath = pack + QStringLiteral(".qrc");
    QFile file(qrcPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(qrc);
    file.close();
    // rcc --binary makes a pack that is registered at run time, not compiled in. The .qrc file is
    // removed whether or not rcc succeeded, and the result is reported afterwards.
    const bool built = run(QStringLiteral(KX_RCC),
                           {QStringLiteral("--binary"), qrcPath, QStringLiteral("-o"), pack});
    QFile::remove(qrcPath);
    return built;
}

// A translation file for one context, built by lrelease.
bool buildQm(const QString& qm, const QString& language, const QString& context,
             const QList<QPair<QString, QString>>& messages)
{
    // The language code and context name go into the TS header. Each message pair then becomes one
    // source/translation entry in that single context.
    QString ts = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                                "<TS version=\"2.1\" language=\"%1\" sourcelanguage=\"en\">\n"
                                "<context><name>%2</name>\n")
                     .arg(language, context);
    // With an empty message list, as used for en, the .qm file translates nothing. Lookups then
    // return the source text unchanged.
    for (const auto& message : messages)
        ts += QStringLiteral("<message><source>%1</source><translation>%2</translation>"
                             "</message>\n")
                  .arg(message.first, message.second);
    ts += QStringLiteral("</context>\n</TS>\n");
    const QString tsPath = qm + QStringLiteral(".ts");
    QDir().mkpath(QFileInfo(qm).path());
    QFile file(tsPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(ts.toUtf8());
    file.close();
    // lrelease compiles the .ts into the .qm at the given path. The .ts is deleted afterwards on
    // success or failure.
    const bool built = run(QStringLiteral(KX_LRELEASE),
                           {QStringLiteral("-silent"), tsPath, QStringLiteral("-qm"), qm});
    QFile::remove(tsPath);
    return built;
}

// Asks the installed translators for text in context and returns the text itself when none
// translates it. The tests use this to see which translators are loaded.
QString translated(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}
} // namespace

class TestSkins : public QObject
{
    Q_OBJECT
private:
    // Application folder made once in initTestCase; init points the manager at it before every
    // test.
    QString m_app;
    // Scratch folder for pack inputs under the test environment's root. The manager only sees the
    // packs built from it, never these files directly.
    QString m_sources;

    // cfg/skin holds the pack "alpha" (sheets under every name, a Framework folder, two other
    // folders and a nested pack), a folder also named "alpha", and the folder "beta".
    void makeSkins()
    {
        // The inner pack is built from its own scratch folder into alpha/inner.rcc, so the alpha
        // pack carries it as a nested pack. The collection test expects that nested pack to be
        // registered and read.
        const QString alpha = m_sources + QStringLiteral("/alpha");
        QVERIFY(kxTestWriteFile(alpha + "/skin_public.css", "PUBLIC{}\n"));
        QVERIFY(kxTestWriteFile(alpha + "/skin.css", "A{image:url(:/a.png)} B{width:{{10}}px}\n"));
        QVERIFY(kxTestWriteFile(alpha + "/skin_linux.css", "FAMILY{}\n"));
        QVERIFY(kxTestWriteFile(alpha + "/skin_win.css", "WINDOWS{}\n"));
        QVERIFY(kxTestWriteFile(alpha + "/skin_project.css", "PROJECT{}\n"));
        QVERIFY(kxTestWriteFile(alpha + "/skin_projectlinux.css", "PROJECTFAMILY{}\n"));
        QVERIFY(kxTestWriteFile(alpha + "/Framework/skin.css", "FRAMEWORK{image:url(:/f.png)}\n"));
        QVERIFY(kxTestWriteFile(alpha + "/Aaa/skin.css", "AAA{}\n"));
        QVERIFY(kxTestWriteFile(alpha + "/Other/skin.css", "OTHER{}\n"));
        QVERIFY(
            kxTestWriteFile(m_sources + "/inner/inner/skin.css", "INNER{image:url(:/i.png)}\n"));
        // Order matters: inner.rcc must exist before alpha is packed, otherwise the alpha pack
        // would not contain it.
        QVERIFY(buildPack(m_sources + "/inner", alpha + "/inner.rcc"));
        QVERIFY(buildPack(alpha, m_app + "/cfg/skin/alpha.rcc"));

        // A folder with the same name as the pack. The collection test expects the pack to win, so
        // FOLDERALPHA never shows up in the applied sheet.
        QVERIFY(kxTestWriteFile(m_app + "/cfg/skin/alpha/skin.css", "FOLDERALPHA{}\n"));
        // beta has both a :/ picture and a {{10}} marker, so switching to it checks url rewriting
        // for a folder skin as well as scaling.
        QVERIFY(kxTestWriteFile(m_app + "/cfg/skin/beta/skin.css",
                                "BETA{image:url(:/b.png) width:{{10}}px}\n"));
        QVERIFY(kxTestWriteFile(m_app + "/cfg/skin/beta/Framework/skin.css", "BETAFRAME{}\n"));
    }

    // cfg/language holds the packs "de" (two modules) and "en", and a folder "fr" that is not
    // listed because packs exist.
    void makeLanguages()
    {
        const QString de = m_sources + QStringLiteral("/de");
        // Two de files with different contexts. Both are expected to translate at once, which
        // needs one translator per file.
        QVERIFY(buildQm(de + "/clipwright_de.qm", "de", "TestContext", {{"Hello", "Hallo"}}));
        QVERIFY(buildQm(de + "/other_de.qm", "de", "OtherContext", {{"Bye", "Tschüss"}}));
        // Not of this language: the pattern leaves it out.
        QVERIFY(buildQm(de + "/clipwright_fr.qm", "fr", "TestContext", {{"Hello", "Bonjour"}}));
        // The de pack holds the two de files plus the fr file that the language pattern must skip.
        QVERIFY(buildPack(de, m_app + "/cfg/language/de.rcc"));
        QVERIFY(buildQm(m_sources + "/en/clipwright_en.qm", "en", "TestContext", {}));
        QVERIFY(buildPack(m_sources + "/en", m_app + "/cfg/language/en.rcc"));
        // Left unpacked on purpose: packs exist, so this folder is not listed, and choosing fr is
        // expected to be ignored.
        QVERIFY(buildQm(m_app + "/cfg/language/fr/clipwright_fr.qm", "fr", "TestContext",
                        {{"Hello", "Bonjour"}}));
    }

private slots:
    void initTestCase()
    {
        // Packs are built once for all tests. Tests that rename folders in here must put them
        // back, because later tests reuse the same tree.
        m_app = kxTestMakeAppDir(QStringLiteral("skins"), QString());
        m_sources = KxTestEnvironment::root() + QStringLiteral("/packsources");
        makeSkins();
        makeLanguages();
    }

    void init()
    {
        // The reset drops the manager of the previous test. The next instance() then starts with
        // no skin or language chosen, as packsAndFoldersAreListed checks.
        kxTestResetFramework();
        kxSrcMgr::setApplicationDirForTest(m_app);
        // 1.25 is the factor behind every expected {{10}} → 12: 10 × 1.25 = 12.5, truncated to 12.
        kxSrcMgr::setDpiScaleForTest(1.25);
        // Clears the sheet so each comparison sees only what the test's own skin applied.
        qApp->setStyleSheet(QString());
    }

    void cleanup()
    {
        // Undoes init's fixed scale before the framework is reset.
        kxSrcMgr::setDpiScaleForTest(0);
        kxTestResetFramework();
    }

    void packsAndFoldersAreListed()
    {
        // Listing skins and languages applies nothing. No skin or language becomes current, and
        // the sheet stays empty until a setter is called.
        kxSrcMgr* mgr = kxSrcMgr::instance();
        // Packs first, then folders by name; a skin present both ways is listed twice.
        QCOMPARE(mgr->skins(), (QStringList{"alpha", "alpha", "beta"}));
        // The fr folder is missing from the list because language packs exist.
        QCOMPARE(mgr->languages(), (QStringList{"de", "en"}));
        QCOMPARE(mgr->defaultSkin(), QStringLiteral("alpha"));
        QVERIFY(mgr->currentSkin().isEmpty());
        QVERIFY(mgr->currentLanguage().isEmpty());
        QVERIFY(qApp->styleSheet().isEmpty());
    }

    void languageFoldersAreListedWhenThereIsNoPack()
    {
        // A fresh folder with no packs. The listing below only finds this folder's languages, and
        // the skin list is empty.
        const QString app = kxTestMakeAppDir(QStringLiteral("folders"), QString());
        QVERIFY(
            buildQm(app + "/cfg/language/it/x_it.qm", "it", "TestContext", {{"Hello", "Ciao"}}));
        QDir().mkpath(app + "/cfg/language/fr");
        // fr is an empty folder yet still listed, so a folder counts without any .qm in it. Names
        // come sorted: fr before it.
        QCOMPARE(kxSrcMgr::instance()->languages(), (QStringList{"fr", "it"}));
        QVERIFY(kxSrcMgr::instance()->skins().isEmpty());
        // x_it.qm is loaded from the folder, so in folder form the file's prefix is not checked.
        kxSrcMgr::instance()->setCurrentLanguage(QStringLiteral("it"));
        QCOMPARE(translated("TestContext", "Hello"), QStringLiteral("Ciao"));
    }

    void packSheetsAreCollectedInOrder()
    {
        kxSrcMgr* mgr = kxSrcMgr::instance();
        // Created before the call so the single skinChanged emission is caught.
        QSignalSpy spy(mgr, &kxSrcMgr::skinChanged);
        mgr->setCurrentSkin(QStringLiteral("alpha"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("alpha"));
        QCOMPARE(mgr->currentSkin(), QStringLiteral("alpha"));
        // The same value is readable as the Qt property currentSkin, which the next test uses as
        // the setter.
        QCOMPARE(mgr->property("currentSkin").toString(), QStringLiteral("alpha"));
        // The pack wins over the folder of the same name; within a folder the nine names come
        // in their order (the Windows variant is not read), then nested packs, then Framework,
        // then the other folders by name; the nested pack's folder is not read twice. ":/"
        // means the sheet's own folder and {{10}} is scaled by 1.25.
        const QString expected =
            QStringLiteral("PUBLIC{}\n"
                           "A{image:url(:/skin/alpha/a.png)} B{width:12px}\n"
                           "FAMILY{}\n"
                           "PROJECT{}\n"
                           "PROJECTFAMILY{}\n"
                           "INNER{image:url(:/skin/alpha/inner/i.png)}\n"
                           "FRAMEWORK{image:url(:/skin/alpha/Framework/f.png)}\n"
                           "AAA{}\n"
                           "OTHER{}\n");
        // Trace: of the nine names, alpha has public, plain, linux, project and projectlinux;
        // skin_win.css matches none of them. Then inner.rcc adds INNER with :/ turned into
        // :/skin/alpha/inner/. Framework comes before Aaa and Other, even though Aaa sorts first,
        // so Framework is taken out before the name order. B's {{10}} becomes 12.
        QCOMPARE(qApp->styleSheet(), expected);
        // The nested pack is mounted below its parent's path, at :/skin/alpha/inner.
        QVERIFY(QFile::exists(QStringLiteral(":/skin/alpha/inner/skin.css")));
    }

    void switchingSkinsReleasesEveryPack()
    {
        kxSrcMgr* mgr = kxSrcMgr::instance();
        mgr->setCurrentSkin(QStringLiteral("alpha"));
        QVERIFY(QFile::exists(QStringLiteral(":/skin/alpha/skin.css")));
        QSignalSpy spy(mgr, &kxSrcMgr::skinChanged);
        // Setting the property goes through the same path as setCurrentSkin and emits skinChanged
        // once.
        mgr->setProperty("currentSkin", QStringLiteral("beta"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("beta"));
        // Both the skin pack and its nested pack are gone.
        QVERIFY(!QFile::exists(QStringLiteral(":/skin/alpha/skin.css")));
        QVERIFY(!QFile::exists(QStringLiteral(":/skin/alpha/inner/skin.css")));
        // A folder skin has no resource mount. Its :/ becomes the absolute folder path with a
        // trailing slash, so :/b.png turns into <app>/cfg/skin/beta/b.png.
        const QString folder = m_app + QStringLiteral("/cfg/skin/beta/");
        QCOMPARE(qApp->styleSheet(),
                 QStringLiteral("BETA{image:url(%1b.png) width:12px}\nBETAFRAME{}\n").arg(folder));

        // Back again: the packs register afresh.
        mgr->setCurrentSkin(QStringLiteral("alpha"));
        QVERIFY(QFile::exists(QStringLiteral(":/skin/alpha/inner/skin.css")));
        // Alpha's sheet starts again with its first name, skin_public.css.
        QVERIFY(qApp->styleSheet().startsWith(QStringLiteral("PUBLIC{}")));
    }

    void unknownOrVanishedSkinAppliesNothing()
    {
        kxSrcMgr* mgr = kxSrcMgr::instance();
        // beta is valid and becomes current. Its sheet is the reference that the failed calls
        // below must leave untouched.
        mgr->setCurrentSkin(QStringLiteral("beta"));
        const QString sheet = qApp->styleSheet();
        QSignalSpy spy(mgr, &kxSrcMgr::skinChanged);
        // gamma is not listed, so the call is ignored without a signal.
        mgr->setCurrentSkin(QStringLiteral("gamma"));
        mgr->setCurrentSkin(QStringLiteral("Beta")); // names compare case-sensitively
        QCOMPARE(mgr->currentSkin(), QStringLiteral("beta"));

        // Listed at start, removed since: the name changes, nothing is applied or announced.
        QVERIFY(QDir().rename(m_app + "/cfg/skin/beta", m_app + "/cfg/skin/beta.away"));
        mgr->setCurrentSkin(QStringLiteral("beta"));
        // The rename is undone right away, so later tests still find beta.
        QVERIFY(QDir().rename(m_app + "/cfg/skin/beta.away", m_app + "/cfg/skin/beta"));
        QCOMPARE(mgr->currentSkin(), QStringLiteral("beta"));
        // None of the three calls (gamma, Beta, and beta while its folder was away) emitted
        // skinChanged or replaced the sheet.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(qApp->styleSheet(), sheet);
    }

    void skinFolderLinkingToItselfEnds()
    {
        // The link again points back at loop itself, so a walk into subfolders could go on for
        // ever. The test passes only if collection stops and still applies LOOP.
        const QString app = kxTestMakeAppDir(QStringLiteral("loop"), QString());
        QVERIFY(kxTestWriteFile(app + "/cfg/skin/loop/skin.css", "LOOP{}"));
        QVERIFY(QFile::link(app + "/cfg/skin/loop", app + "/cfg/skin/loop/again"));
        kxSrcMgr::instance()->setCurrentSkin(QStringLiteral("loop"));
        QCOMPARE(kxSrcMgr::instance()->currentSkin(), QStringLiteral("loop"));
        // Only the start is checked, leaving open whether the linked copy's sheet is read once
        // more.
        QVERIFY(qApp->styleSheet().startsWith(QStringLiteral("LOOP{}")));
    }

    void styleSheetNamesUseTheSystemFamily()
    {
        const QString v = kxSrcMgr::windowsVersionName();
        // The nine names are three stems (public, plain, project), each in a general, a linux and
        // a Windows-version variant. This order is the order sheets are concatenated.
        QCOMPARE(
            kxSrcMgr::styleSheetNames(),
            (QStringList{"skin_public.css", "skin_publiclinux.css", "skin_public" + v + ".css",
                         "skin.css", "skin_linux.css", "skin_" + v + ".css", "skin_project.css",
                         "skin_projectlinux.css", "skin_project" + v + ".css"}));
    }

    void scaleStyleSheet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("scaled");
        // 10 × 1.25 = 12.5, truncated to 12; text around the marker is kept.
        QTest::newRow("10 at 1.25") << "w:{{10}}px" << 1.25 << "w:12px";
        // 3 × 1.25 = 3.75 truncates to 3, so small sizes can stay unscaled.
        QTest::newRow("3 at 1.25") << "{{3}}" << 1.25 << "3";
        QTest::newRow("10 at 1.5") << "{{10}}" << 1.5 << "15";
        QTest::newRow("zero") << "{{0}}" << 1.25 << "0";
        // Non-numeric or empty markers become 0 rather than being kept as text.
        QTest::newRow("letters") << "{{ab}}" << 1.25 << "0";
        QTest::newRow("empty marker") << "{{}}" << 1.5 << "0";
        // −10 × 1.25 = −12.5, truncated toward zero to −12.
        QTest::newRow("negative truncates toward zero") << "{{-10}}" << 1.25 << "-12";
        // Every marker is replaced (10 → 15, 20 → 30) while the bare 10 stays as it is.
        QTest::newRow("several, plain numbers kept")
            << "a {{10}} b 10 {{20}} c" << 1.5 << "a 15 b 10 30 c";
        // A stray }} before any {{ is kept. Only a {{ followed by }} forms a marker.
        QTest::newRow("closing marker before opening") << "a}}b{{10}}" << 1.25 << "a}}b12";
        // The closed marker is scaled (10 × 2 = 20). The unclosed {{7 at the end is copied
        // unchanged.
        QTest::newRow("unclosed marker kept") << "x{{10}} y{{7" << 2.0 << "x20 y{{7";
        QTest::newRow("no marker") << "QWidget{}" << 2.0 << "QWidget{}";
    }
    void scaleStyleSheet()
    {
        QFETCH(QString, text);
        QFETCH(double, factor);
        // QTEST compares the result with the row's scaled column.
        QTEST(kxSrcMgr::scaleStyleSheet(text, factor), "scaled");
    }

    void languagePackTranslatesAndSwitchesBack()
    {
        kxSrcMgr* mgr = kxSrcMgr::instance();
        // Records every languageChanged emission; all four setter calls below that succeed add one
        // each.
        QSignalSpy spy(mgr, &kxSrcMgr::languageChanged);
        mgr->setCurrentLanguage(QStringLiteral("de"));
        QCOMPARE(translated("TestContext", "Hello"), QStringLiteral("Hallo"));
        QCOMPARE(translated("OtherContext", "Bye"),
                 QStringLiteral("Tschüss")); // one translator per file
        QCOMPARE(mgr->currentLanguage(), QStringLiteral("de"));

        // The en pack translates nothing, so both texts return as source. This shows that the de
        // translators were removed, not just outranked.
        mgr->setProperty("currentLanguage", QStringLiteral("en"));
        QCOMPARE(translated("TestContext", "Hello"), QStringLiteral("Hello"));
        QCOMPARE(translated("OtherContext", "Bye"), QStringLiteral("Bye"));

        // The same code twice reloads and announces each time.
        mgr->setCurrentLanguage(QStringLiteral("de"));
        mgr->setCurrentLanguage(QStringLiteral("de"));
        QCOMPARE(translated("TestContext", "Hello"), QStringLiteral("Hallo"));
        // Four emissions in order: de, en, de, de. The repeated de is not suppressed.
        QCOMPARE(spy.count(), 4);
        QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("en"));
        QCOMPARE(spy.at(3).at(0).toString(), QStringLiteral("de"));

        // Unlisted codes change nothing, also a folder that exists but is not listed.
        mgr->setCurrentLanguage(QStringLiteral("fr"));
        mgr->setCurrentLanguage(QStringLiteral("xx"));
        QCOMPARE(mgr->currentLanguage(), QStringLiteral("de"));
        QCOMPARE(translated("TestContext", "Hello"), QStringLiteral("Hallo"));
        // The count stays at 4, so neither ignored code emitted anything.
        QCOMPARE(spy.count(), 4);

        // Deleting the manager takes its translators and packs with it.
        kxSrcMgr::deleteInstance();
        QCOMPARE(translated("TestContext", "Hello"), QStringLiteral("Hello"));
        // While loaded, pack files are mounted under :/language/; the mount goes away with the
        // manager.
        QVERIFY(!QFile::exists(QStringLiteral(":/language/clipwright_de.qm")));
    }

    void productPackBecomesTheResourceRoot()
    {
        const QString app = kxTestMakeAppDir(QStringLiteral("productpack"), QString());
        // Without product.data, the resource root is the application's plain cfg folder.
        QCOMPARE(kxSrcMgr::instance()->resourceRoot(), app + QStringLiteral("/cfg"));
        // Resets so the next instance() reads the folder again once product.data is there.
        kxTestResetFramework();

        kxSrcMgr::setApplicationDirForTest(app);
        QVERIFY(QFile::copy(QStringLiteral(KX_APP_DIR "/cfg/product.data"),
                            app + QStringLiteral("/cfg/product.data")));
        kxSrcMgr* mgr = kxSrcMgr::instance();
        // With product.data present, it is mounted at :/product and becomes the root for the
        // product XML and images.
        QCOMPARE(mgr->resourceRoot(), QStringLiteral(":/product"));
        QVERIFY(mgr->productXmlText().contains(QStringLiteral("<Name>Clipwright</Name>")));
        QVERIFY(mgr->productExtendXmlText().contains(QStringLiteral("isAboutIconShow")));
        // A non-null QImage shows each path names a readable picture inside the mounted pack.
        QVERIFY(!QImage(mgr->audioPreviewImagePath()).isNull());
        QVERIFY(!QImage(mgr->initPreviewImagePath()).isNull());
        QVERIFY(!QImage(mgr->aboutImagePath()).isNull());
        kxSrcMgr::deleteInstance();
        // Deleting the manager also releases the product mount.
        QVERIFY(!QFile::exists(QStringLiteral(":/product/product.xml")));
    }

    void shippedSkinIsComplete()
    {
        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
        kxTestLoadShippedProduct();
        kxSrcMgr* mgr = kxSrcMgr::instance();
        // The lists below are compared after both filter calls.
        mgr->filterSkins();
        mgr->filterLanguages();
        QCOMPARE(mgr->skins(), QStringList{QStringLiteral("default")});
        QCOMPARE(mgr->languages(), (QStringList{"de", "en"}));
        QCOMPARE(kxProductInfo::instance()->defaultSkin(), QStringLiteral("default"));

        mgr->setCurrentSkin(QStringLiteral("default"));
        const QString sheet = qApp->styleSheet();
        QVERIFY(sheet.contains(QStringLiteral("QPushButton")));
        // Any {{ left in the sheet would mean a size marker passed through unscaled.
        QVERIFY2(!sheet.contains(QStringLiteral("{{")), "every size marker is scaled");
        // Every picture a sheet names is in the pack.
        const QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
        int pictures = 0;
        // pictures is counted in the loop step. A failing QVERIFY2 returns from the test, leaving
        // the path as the message.
        for (auto it = url.globalMatch(sheet); it.hasNext(); ++pictures) {
            const QString path = it.next().captured(1);
            QVERIFY2(path.startsWith(QStringLiteral(":/skin/default/")), qPrintable(path));
            QVERIFY2(!QImage(path).isNull(), qPrintable(path));
        }
        // At least one picture is required, so the loop above cannot pass on an empty match.
        QVERIFY(pictures > 0);
    }

    void shippedGermanIsComplete()
    {
        // Every text of the German translation source is translated.
        QFile file(QStringLiteral(KX_SOURCE_ROOT "/data/languages/clipwright_de.ts"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument ts;
        QVERIFY(ts.setContent(&file));
        const QDomNodeList messages = ts.elementsByTagName(QStringLiteral("message"));
        QVERIFY(messages.size() > 0);
        QStringList untranslated;
        for (int i = 0; i < messages.size(); ++i) {
            const QDomElement message = messages.at(i).toElement();
            const QDomElement translation =
                message.firstChildElement(QStringLiteral("translation"));
            // A message counts as missing if its translation is marked unfinished or is empty; its
            // source text is collected for the failure message.
            if (translation.attribute(QStringLiteral("type")) == QLatin1String("unfinished") ||
                translation.text().isEmpty())
                untranslated << message.firstChildElement(QStringLiteral("source")).text();
        }
        // The texts are joined with " | ", so every missing text shows up in one failure line.
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral(" | "))));

        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
        kxSrcMgr::instance()->setCurrentLanguage(QStringLiteral("de"));
        // Checks a shipped translation loaded through the manager from the real application
        // folder.
        QCOMPARE(translated("Framework_String", "Update"), QStringLiteral("Aktualisierung"));
        QCOMPARE(isoLanguageName("ger"), QStringLiteral("Deutsch"));
    }

    void applicationStartsSkinnedAndInGerman()
    {
        // Clears stored settings so the language read back at the end can only come from this
        // run's -l option.
        kxTestClearStores();
        // Undoes init's fixed scale so start-up runs with its own value.
        kxSrcMgr::setDpiScaleForTest(0);
        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
        QString skin, language, sheet, text, windowTitle;
        // The timer is started before a_entry and fires while a_entry runs. It reads the state
        // once and then quits the loop.
        QTimer probe;
        probe.setInterval(20);
        connect(&probe, &QTimer::timeout, [&]() {
            // Only once the event loop runs (not in start-up's own processEvents).
            if (QThread::currentThread()->loopLevel() < 1)
                return;
            probe.stop();
            skin = kxSrcMgr::instance()->currentSkin();
            language = kxSrcMgr::instance()->currentLanguage();
            sheet = qApp->styleSheet();
            text = translated("Framework_String", "Update");
            // Ending the loop makes a_entry return; the test expects that return value to be 0.
            QCoreApplication::quit();
        });
        probe.start();
        // The QByteArrays own writable buffers for argv throughout the call. argc is 3 and the
        // array ends with nullptr.
        QByteArray program("clipwright"), option("-l"), code("de");
        char* argv[] = {program.data(), option.data(), code.data(), nullptr};
        QCOMPARE(a_entry(3, argv), 0);
        QCOMPARE(skin, QStringLiteral("default"));
        QCOMPARE(language, QStringLiteral("de"));
        QVERIFY(sheet.contains(QStringLiteral(":/skin/default/images/check.png")));
        QCOMPARE(text, QStringLiteral("Aktualisierung"));
        // The choice of language is kept for the next start.
        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
        kxTestLoadShippedProduct();
        QCOMPARE(kxSettings::instance()->language(QString()), QStringLiteral("de"));
        // Cleared again so later runs do not start with the stored German choice.
        kxTestClearStores();
    }
};

KX_TEST_MAIN(TestSkins)
#include "tst_skins.moc"
