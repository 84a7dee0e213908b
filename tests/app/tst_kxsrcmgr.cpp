/*
 * Checks how kxSrcMgr lays out application, configuration, data, temp and diagnostics paths, how
 * it picks pictures and product files by fallback, how it turns locales and codes into language
 * names, and how it filters skins and languages. Before each test, init resets the framework and
 * stores and empties the application folder, leaving only cfg. It then loads a product naming
 * company Acme and product Tool and creates the settings and source-manager singletons, in that
 * order. Expected paths are built from the app folder or KxTestEnvironment::root(), so a layout
 * change in kxSrcMgr must be mirrored here.
 */
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "tests/support/kxtestharness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Parent folders are made first because QFile does not create them. A failed QVERIFY here only
// leaves this helper, so the calling test carries on. The default content keeps the file
// non-empty.
void touch(const QString& path, const QByteArray& content = QByteArray("x"))
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// lstat reports a symlink's own mode rather than its target's. The 0777 mask keeps only the
// permission bits, so a folder with st_mode 040700 gives 0700. A missing path gives -1.
int modeOf(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}
} // namespace

class TestSrcMgr : public QObject
{
    Q_OBJECT
private:
    QString app;
    // Points at the source-manager singleton; it is fetched again in every init and is not owned
    // here.
    kxSrcMgr* m = nullptr;

private slots:
    void init()
    {
        kxTestResetFramework();
        kxTestClearStores();
        app = kxTestMakeAppDir(QStringLiteral("srcmgr"),
                               QStringLiteral("<C><Company><FullName>Acme</FullName></Company>"
                                              "<Product><Name>Tool</Name></Product></C>"));
        // Wiping the folder keeps files touched by earlier tests, such as app.png or aff.ini, from
        // changing the fallbacks checked later.
        QDir(app).removeRecursively();
        QDir().mkpath(app + QStringLiteral("/cfg"));
        // The Acme company and Tool product names loaded here become the /Acme/Tool suffix of the
        // data folder.
        kxProductInfo::instance()->loadProductXml(
            QStringLiteral("<C><Company><FullName>Acme</FullName></Company><Product><Name>Tool</"
                           "Name></Product></C>"));
        kxSettings::instance();
        m = kxSrcMgr::instance();
    }

    void applicationPaths()
    {
        // Every resource path sits under cfg except the large icon, which lies directly in the
        // application folder.
        QCOMPARE(kxSrcMgr::applicationDir(), app);
        QCOMPARE(kxSrcMgr::cfgDir(), app + QStringLiteral("/cfg"));
        QCOMPARE(m->resourceRoot(), app + QStringLiteral("/cfg"));
        QCOMPARE(m->skinDir(), app + QStringLiteral("/cfg/skin"));
        QCOMPARE(m->languageDir(), app + QStringLiteral("/cfg/language"));
        QCOMPARE(m->profileDatabasePath(), app + QStringLiteral("/cfg/profile.data"));
        QCOMPARE(m->profileIconsDir(), app + QStringLiteral("/cfg/profile/icons"));
        QCOMPARE(m->audioPreviewImagePath(), app + QStringLiteral("/cfg/audiopreview.png"));
        QCOMPARE(m->initPreviewImagePath(), app + QStringLiteral("/cfg/initpreview.png"));
        QCOMPARE(m->appLargeIconPath(), app + QStringLiteral("/appLarge.png"));
    }

    void dataFilesLiveInTheDataFolder()
    {
        const QString data = kxSrcMgr::dataDir();
        QVERIFY(data.startsWith(KxTestEnvironment::root()));
        QVERIFY(data.endsWith(QStringLiteral("/Acme/Tool")));
        // The folder must exist after dataDir() alone, so the call creates it.
        QVERIFY(QDir(data).exists());
        QCOMPARE(m->userProfilePath(), data + QStringLiteral("/user_profile.data"));
        QCOMPARE(m->recentProfilePath(), data + QStringLiteral("/recent_profile.data"));
        QCOMPARE(m->logFilePath(), data + QStringLiteral("/kxlog.txt"));
    }

    void tempFolderIsPrivate()
    {
        bool ok = false;
        const QString temp = kxSrcMgr::tempDir(&ok);
        QVERIFY(ok);
        QVERIFY(temp.startsWith(KxTestEnvironment::root()));
        // A fresh temp folder must be readable only by its owner.
        QCOMPARE(modeOf(temp), 0700);
        // An existing folder of ours that others could enter is tightened.
        QVERIFY(::chmod(QFile::encodeName(temp).constData(), 0755) == 0);
        // Asking again returns the same path and puts the mode back from 0755 to 0700.
        QCOMPARE(kxSrcMgr::tempDir(&ok), temp);
        QVERIFY(ok);
        QCOMPARE(modeOf(temp), 0700);
    }

    void tempFolderRefusesALinkPlantedInItsPlace()
    {
        bool ok = false;
        const QString temp = kxSrcMgr::tempDir(&ok);
        // The real folder is replaced by a symlink to another folder under the same name.
        QVERIFY(QDir(temp).removeRecursively());
        const QString elsewhere = KxTestEnvironment::root() + QStringLiteral("/elsewhere");
        QDir().mkpath(elsewhere);
        QVERIFY(QFile::link(elsewhere, temp));
        const QString chosen = kxSrcMgr::tempDir(&ok);
        QVERIFY(ok);
        // tempDir must choose another path instead of following the link, and that path still gets
        // mode 0700.
        QVERIFY(chosen != temp);
        QCOMPARE(modeOf(chosen), 0700);
        // Only the link is removed; the folder it pointed to stays.
        QFile::remove(temp);
    }

    void diagnosticsFolderOnlyWhenItsBaseExists()
    {
        const QString base = KxTestEnvironment::root() + QStringLiteral("/state/uvkShare_zoom");
        QDir(base).removeRecursively();
        const QString dir = kxSrcMgr::diagnosticsDir();
        QCOMPARE(dir, base + QStringLiteral("/Tool"));
        // The path is computed without creating its missing base folder.
        QVERIFY(!QDir(base).exists());
        QDir().mkpath(base);
        QCOMPARE(kxSrcMgr::diagnosticsDir(), dir);
        // Once the base exists, the same call creates the Tool folder below it.
        QVERIFY(QDir(dir).exists());
        // Product configuration copies land there once the folder exists.
        kxProductInfo::instance()->loadProductExtendXml(QStringLiteral("<Extend/>"));
        QVERIFY(QFile::exists(dir + QStringLiteral("/product_extend.xml")));
        QDir(base).removeRecursively();
    }

    void iconAndSplashPictures()
    {
        // Without app.png the .ico path is returned even though no such file exists.
        QCOMPARE(kxSrcMgr::appIconPath(), app + QStringLiteral("/app.ico"));
        touch(app + QStringLiteral("/app.png"));
        QCOMPARE(kxSrcMgr::appIconPath(), app + QStringLiteral("/app.png"));
        touch(app + QStringLiteral("/splashscreen_de.png"));
        QCOMPARE(kxSrcMgr::splashImagePath(QStringLiteral("de")),
                 app + QStringLiteral("/splashscreen_de.png"));
        // With no French splash the plain splashscreen.png is named, though that file was never
        // created.
        QCOMPARE(kxSrcMgr::splashImagePath(QStringLiteral("fr")),
                 app + QStringLiteral("/splashscreen.png"));
    }

    void aboutPictureFallbacks()
    {
        // Only listed skins and languages can be chosen.
        m->setAvailableForTest({QStringLiteral("blue")},
                               {QStringLiteral("de"), QStringLiteral("fr")});
        touch(app + QStringLiteral("/cfg/about_de.png"));
        m->setCurrentLanguage(QStringLiteral("de"));
        QCOMPARE(m->aboutImagePath(), app + QStringLiteral("/cfg/about_de.png"));
        m->setCurrentLanguage(QStringLiteral("fr"));
        // The fallback path is returned whether or not about.png exists.
        QCOMPARE(m->aboutImagePath(), app + QStringLiteral("/cfg/about.png"));
        // A skin folder holding the picture wins.
        touch(app + QStringLiteral("/cfg/skin/blue/Framework/about.png"));
        m->setCurrentSkin(QStringLiteral("blue"));
        QCOMPARE(m->aboutImagePath(), app + QStringLiteral("/cfg/skin/blue/Framework/about.png"));
        // The skin affects only the about picture; the init preview stays in cfg.
        QCOMPARE(m->initPreviewImagePath(), app + QStringLiteral("/cfg/initpreview.png"));
    }

    void affiliateFiles()
    {
        QString path;
        // A missing aff.ini gives empty text, yet the out parameter still reports where it was
        // looked for.
        QCOMPARE(m->affIniText(&path), QString());
        QCOMPARE(path, app + QStringLiteral("/aff.ini"));
        touch(app + QStringLiteral("/aff.ini"), "Is_this_file_affiliate=1");
        touch(app + QStringLiteral("/cfg/affiliate.xml"), "<a/>");
        // The path pointer is optional.
        QCOMPARE(m->affIniText(), QStringLiteral("Is_this_file_affiliate=1"));
        QCOMPARE(m->affiliateXmlText(), QStringLiteral("<a/>"));
    }

    void productFilePrecedence()
    {
        touch(app + QStringLiteral("/cfg/product.xml"), "<Config>plain</Config>");
        QCOMPARE(m->productXmlText(), QStringLiteral("<Config>plain</Config>"));
        QVERIFY(QFile::copy(QStringLiteral(KX_TEST_SOURCE_DIR "/fixtures/product.info"),
                            app + QStringLiteral("/cfg/product.info")));
        // Once product.info is present, its contents win over product.xml.
        QVERIFY(m->productXmlText().contains(QStringLiteral("<Name>Clipwright</Name>")));
        // An .info that cannot be opened gives nothing; the .xml is not tried.
        QVERIFY(::chmod(QFile::encodeName(app + QStringLiteral("/cfg/product.info")).constData(),
                        0) == 0);
        if (::geteuid() != 0) // root reads whatever the mode says
            QCOMPARE(m->productXmlText(), QString());
        // No product_extend file exists in cfg, so the text is empty.
        QCOMPARE(m->productExtendXmlText(), QString());
    }

    void systemLanguageCodes_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("code");
        // Rows cover regional variants: zh_SG maps to zh_TW, nb_NO to no, and a locale with no
        // listed language, sw_KE, falls back to en.
        QTest::newRow("Chinese (PRC)") << "zh_CN"
                                       << "zh_CN";
        QTest::newRow("Chinese (Singapore)") << "zh_SG"
                                             << "zh_TW";
        QTest::newRow("Chinese (Taiwan)") << "zh_TW"
                                          << "zh_TW";
        QTest::newRow("English (UK)") << "en_GB"
                                      << "en";
        QTest::newRow("German (Austria)") << "de_AT"
                                          << "de";
        QTest::newRow("Norwegian Bokmal") << "nb_NO"
                                          << "no";
        QTest::newRow("Tibetan") << "bo_CN"
                                 << "bo";
        QTest::newRow("Swahili is not listed") << "sw_KE"
                                               << "en";
    }
    void systemLanguageCodes()
    {
        QFETCH(QString, locale);
        QTEST(kxSrcMgr::languageCodeForLocale(QLocale(locale)), "code");
    }

    void languageNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("de") << "de"
                            << "Deutsch";
        QTest::newRow("zh_CN") << "zh_CN" << QString::fromUtf8("简体中文");
        // An unlisted code still yields a name: sw gives Swahili.
        QTest::newRow("unknown code") << "sw"
                                      << "Swahili";
    }
    void languageNames()
    {
        QFETCH(QString, code);
        QTEST(kxSrcMgr::nativeLanguageName(code), "name");
    }

    void isoLanguageNames_data()
    {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("name");
        // Both three-letter forms and the two-letter form give the same name. All-blank input
        // gives Not Specified, one-letter or unknown input comes back unchanged, and the lookup is
        // case-sensitive.
        QTest::newRow("ger") << QByteArray("ger") << "German";
        QTest::newRow("deu") << QByteArray("deu") << "German";
        QTest::newRow("de") << QByteArray("de") << "German";
        QTest::newRow("bod") << QByteArray("bod") << "Tibetan Standard";
        QTest::newRow("zho") << QByteArray("zho") << "Chinese";
        QTest::newRow("zul (last)") << QByteArray("zul") << "Zulu";
        QTest::newRow("blanks") << QByteArray("   ") << "Not Specified";
        QTest::newRow("one letter") << QByteArray("d") << "d";
        QTest::newRow("unknown three") << QByteArray("qqq") << "qqq";
        QTest::newRow("case matters") << QByteArray("GER") << "GER";
    }
    void isoLanguageNames()
    {
        QFETCH(QByteArray, code);
        QTEST(isoLanguageName(code), "name");
    }

    void dpiScaleCanBePinned()
    {
        QCOMPARE(kxSrcMgr::dpiScale(), 1.0); // offscreen screens report 96 dpi
        // The pinned value overrides the screen-derived scale until it is reset.
        kxSrcMgr::setDpiScaleForTest(1.25);
        QCOMPARE(kxSrcMgr::dpiScale(), 1.25);
        // Zero removes the pin, so the scale is read from the screen again.
        kxSrcMgr::setDpiScaleForTest(0);
        QCOMPARE(kxSrcMgr::dpiScale(), 1.0);
    }

    void resourceFilterKeepsOnlyAllowedNames()
    {
        kxProductInfo::instance()->loadProductXml(QStringLiteral(
            "<C><Company><AllowedSkins>b:c</AllowedSkins><AllowedLanguages></AllowedLanguages>"
            "</Company><Product/></C>"));
        m->setAvailableForTest({"a", "b", "c"}, {"en", "de"});
        m->filterSkins();
        // Without the isFilterProductResources parameter, filtering leaves the list unchanged.
        QCOMPARE(m->skins(), (QStringList{"a", "b", "c"})); // filter switch off
        kxProductInfo::instance()->loadProductExtendXml(
            QStringLiteral("<E><Param name=\"isFilterProductResources\" value=\"1\"/></E>"));
        m->filterSkins();
        m->filterLanguages();
        // With filtering on, a, b, c against the allowed b:c leaves b and c in their original
        // order.
        QCOMPARE(m->skins(), (QStringList{"b", "c"}));
        QCOMPARE(m->languages(), (QStringList{"en", "de"})); // empty allowed list keeps all
    }
};

KX_TEST_MAIN(TestSrcMgr)
#include "tst_kxsrcmgr.moc"
