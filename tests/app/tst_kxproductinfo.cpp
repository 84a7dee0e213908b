/*
 * Tests how kxProductInfo reads its product XML and extend XML and serves values that follow the
 * current language. A value comes from the selected language block, then from the LocaleType
 * block, then from the "en" block, else from product-wide data. The tests also cover overrides
 * from affiliate XML and from aff ini text, and kxAffiliateInfo's tri-state parsing. init resets
 * the framework, clears the stores, makes an app dir, loads both XML constants and tells kxSrcMgr
 * which skins and languages are installed, so every test starts from that same state.
 */
#include "app/kxaffiliateinfo.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "tests/support/kxtestharness.h"

namespace {
// Values chosen for edge cases: the product UpdateUrl and the en HomePage are padded with blanks,
// en has its own UpdateUrl, and fr is the LocaleType and the only block with a SupportUrl. The
// second "de" block has an empty HomePage, and AllowedSkins has empty segments between its colons.
const char* const kProduct = R"(<Config>
  <Company><Title>Acme</Title><FullName>Acme Ltd</FullName><OEM>1</OEM>
    <FoundYear>2008</FoundYear><ToYear>2013</ToYear>
    <AllowedSkins>::blue::red:</AllowedSkins><AllowedLanguages>en:de</AllowedLanguages></Company>
  <Product><Name>Tool</Name><GUID>{g}</GUID><ProductID>t1</ProductID><LocaleType>fr</LocaleType>
    <Version>2.0.1</Version><UpdateUrl> http://upd/ </UpdateUrl>
    <Language lang="en"><Name>Tool EN</Name><HomePage> http://en/home </HomePage>
      <AfterUninstallUrl>http://en/bye</AfterUninstallUrl>
      <AfterInstallUrl enable="1">http://en/hello</AfterInstallUrl><UpdateUrl>http://en/upd</UpdateUrl></Language>
    <Language lang="fr"><Name>Outil</Name><HomePage>http://fr/home</HomePage>
      <SupportUrl>http://fr/support</SupportUrl><AfterUninstallUrl>http://fr/bye?x=1</AfterUninstallUrl></Language>
    <Language lang="de"><Name>Werkzeug</Name></Language>
    <Language lang="de"><Name>Werkzeug2</Name><HomePage></HomePage></Language>
  </Product></Config>)";

// General params plus per-language blocks. The two fr blocks show that a later block replaces the
// earlier one's whole map instead of merging into it.
const char* const kExtend = R"(<Extend>
  <Param name="color" value="general"/><Param name="only" value="general-only"/>
  <Param name="s01" value="01"/><Param name="strue" value="true"/><Param name="syes" value="yes"/>
  <Language lang="de"><Param name="color" value="german"/></Language>
  <Language lang="fr"><Param name="color" value="first"/></Language>
  <Language lang="fr"><Param name="other" value="second"/></Language>
</Extend>)";
} // namespace

class TestProductInfo : public QObject
{
    Q_OBJECT
private:
    // Fetched again after every kxTestResetFramework call rather than reused across one.
    kxProductInfo* p = nullptr;

private slots:
    void init()
    {
        kxTestResetFramework();
        kxTestClearStores();
        kxTestMakeAppDir(QStringLiteral("product"), QString());
        p = kxProductInfo::instance();
        QVERIFY(p->loadProductXml(QString::fromUtf8(kProduct)));
        QVERIFY(p->loadProductExtendXml(QString::fromUtf8(kExtend)));
        // The first list is the installed skins and the second the installed languages. Skin and
        // language lookups are checked against them.
        kxSrcMgr::instance()->setAvailableForTest(
            {QStringLiteral("blue")},
            {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr")});
    }

    void companyAndProductFields()
    {
        QCOMPARE(p->companyTitle(), QStringLiteral("Acme"));
        QCOMPARE(p->companyName(), QStringLiteral("Acme Ltd"));
        QVERIFY(p->isOem());
        // FoundYear and ToYear joined by a dash. Equal years give one year, and no Company gives
        // "0", as missingElementsTakeDefaults shows.
        QCOMPARE(p->copyrightYears(), QStringLiteral("2008-2013"));
        // "::blue::red:" splits on ':' with empty parts dropped. "red" is kept even though it is
        // not installed, so this list is not filtered.
        QCOMPARE(p->allowedSkins(), (QStringList{"blue", "red"}));
        QCOMPARE(p->productVersion(), QStringLiteral("2.0.1"));
        QCOMPARE(p->localeType(), QStringLiteral("fr"));
        // The "en" block's address wins over the product's, trimmed.
        QCOMPARE(p->updateUrl(), QStringLiteral("http://en/upd"));
    }

    void missingElementsTakeDefaults()
    {
        kxTestResetFramework();
        p = kxProductInfo::instance();
        QVERIFY(p->loadProductXml(QStringLiteral("<a><Company><FoundYear>2010</FoundYear>"
                                                 "<ToYear>2010</ToYear></Company><Product/></a>")));
        // With no skin or locale in the XML, both fall back to "en".
        QCOMPARE(p->rawDefaultSkin(), QStringLiteral("en"));
        QCOMPARE(p->localeType(), QStringLiteral("en"));
        QCOMPARE(p->copyrightYears(), QStringLiteral("2010"));
        kxSrcMgr::instance()->setAvailableForTest({QStringLiteral("first"), QStringLiteral("x")},
                                                  {});
        // "en" is no installed skin, so the resource manager's first skin is the default.
        QCOMPARE(p->defaultSkin(), QStringLiteral("first"));
        kxTestResetFramework();
        p = kxProductInfo::instance();
        // A document with no Company element at all.
        QVERIFY(p->loadProductXml(QStringLiteral("<a/>")));
        QCOMPARE(p->copyrightYears(), QStringLiteral("0"));
    }

    void malformedXmlChangesNothing()
    {
        // A failed parse returns false and leaves the earlier data in place, for both loaders.
        QVERIFY(!p->loadProductXml(QStringLiteral("<Config><Company>")));
        QCOMPARE(p->companyTitle(), QStringLiteral("Acme"));
        QVERIFY(!p->loadProductExtendXml(QStringLiteral("<Extend")));
        QCOMPARE(p->extendParam(QStringLiteral("only")), QStringLiteral("general-only"));
    }

    void titleAndLinksFollowTheCurrentLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("support");
        // en has no SupportUrl, so the fr locale block supplies it. The en home page comes back
        // trimmed.
        QTest::newRow("en") << "en"
                            << "Tool EN"
                            << "http://en/home"
                            << "http://fr/support";
        // A later block with the same code replaces the first; its empty page falls back to
        // the locale block.
        QTest::newRow("de") << "de"
                            << "Werkzeug2"
                            << "http://fr/home"
                            << "http://fr/support";
        // No "it" block: the title falls back to the product-wide Name and both links come from
        // the fr locale block.
        QTest::newRow("no block") << "it"
                                  << "Tool"
                                  << "http://fr/home"
                                  << "http://fr/support";
    }
    void titleAndLinksFollowTheCurrentLanguage()
    {
        QFETCH(QString, language);
        // Here the resource manager's current language chooses the block.
        kxSrcMgr::instance()->setCurrentLanguage(language);
        QTEST(p->productTitle(), "title");
        QTEST(p->homePageUrl(), "home");
        QTEST(p->supportUrl(), "support");
    }

    // Lookup order: the current language's block, then the general params, else an empty string.
    void extendParamPrefersTheLanguageBlock_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("block value") << "de"
                                     << "color"
                                     << "german";
        QTest::newRow("general when block lacks it") << "de"
                                                     << "only"
                                                     << "general-only";
        QTest::newRow("no block") << "en"
                                  << "color"
                                  << "general";
        // The second fr block lacks "color", and the first block's "first" is gone because it was
        // replaced, so the general value shows through.
        QTest::newRow("later block replaces whole map") << "fr"
                                                        << "color"
                                                        << "general";
        QTest::newRow("later block value") << "fr"
                                           << "other"
                                           << "second";
        QTest::newRow("missing") << "en"
                                 << "nothing"
                                 << "";
    }
    void extendParamPrefersTheLanguageBlock()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        kxSrcMgr::instance()->setCurrentLanguage(language);
        QTEST(p->extendParam(name), "value");
    }

    // On only for text that reads as the number one, so "01" counts. Words such as "true" or "yes"
    // are off.
    void switchesReadTheNumberOne_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("on");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("01") << "01" << true;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("empty") << "" << false;
    }
    void switchesReadTheNumberOne()
    {
        QFETCH(QString, text);
        QTEST(kxProductInfo::isSwitchOn(text), "on");
    }

    void afterUninstallUrlCarriesTheVersion_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("url");
        QTest::newRow("no question mark") << "en"
                                          << "http://en/bye?v=2.0.1";
        QTest::newRow("question mark") << "fr"
                                       << "http://fr/bye?x=1&v=2.0.1";
    }
    void afterUninstallUrlCarriesTheVersion()
    {
        QFETCH(QString, language);
        // Here the settings language chooses the block.
        kxSettings::instance()->setLanguage(language);
        QTEST(p->afterUninstallUrl(), "url");
    }

    void languageItemFallsBackToLocaleThenEnglish()
    {
        kxSettings::instance()->setLanguage(QStringLiteral("de"));
        // de has no support page: the locale type's block (fr) has one.
        QCOMPARE(p->languageItem(kxProductInfo::ItemSupportPage),
                 QStringLiteral("http://fr/support"));
        // Neither de nor fr has an after-install page: the "en" block gives it.
        QCOMPARE(p->languageItem(kxProductInfo::ItemAfterInstallPage),
                 QStringLiteral("http://en/hello"));
        // Nobody has one.
        QCOMPARE(p->languageItem(kxProductInfo::ItemOnlineManual), QString());
    }

    void affIniSwitchesOverrideTheProduct()
    {
        // applyAffIni reads key=value pairs anywhere in the text, split by newlines or blanks. Its
        // popup_url_after_install=0 turns off what the en block's enable="1" turned on.
        QVERIFY(p->isAfterInstallUrlEnabled()); // enable="1" in the en block
        p->applyAffIni(QStringLiteral("x\npopup_url_after_install=0\nIs_this_file_affiliate=1"));
        QVERIFY(!p->isAfterInstallUrlEnabled());
        QVERIFY(p->isAffiliateInstallation());
        QVERIFY(p->isAffiliate());
        // Page pop with home-page pop counts as an after-install page: the home page.
        p->applyAffIni(QStringLiteral("Is_pop_page=1 Is_pop_homepage=1"));
        QVERIFY(p->isAfterInstallUrlEnabled());
        kxSrcMgr::instance()->setCurrentLanguage(QStringLiteral("en"));
        QCOMPARE(p->afterInstallUrl(), QStringLiteral("http://en/home"));
        // Key matching is case-sensitive: the lowercase key in the next check is not recognised.
        QVERIFY(affIniIsUpdateFile(QStringLiteral("a Is_this_file_update=1")));
        QVERIFY(!affIniIsUpdateFile(QStringLiteral("is_this_file_update=1")));
    }

    // The id is the text after "affiliate=", matched in any case, or the whole code when that key
    // is absent.
    void affiliateIdAndOverrides_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("id");
        QTest::newRow("digits") << "http://x/?affiliate=123"
                                << "123";
        QTest::newRow("capitals") << "AFFILIATE=77"
                                  << "77";
        QTest::newRow("plain") << "ABC-9"
                               << "ABC-9";
    }
    void affiliateIdAndOverrides()
    {
        QFETCH(QString, code);
        // The code is HTML-escaped so characters such as '&' or quotes keep the attribute well
        // formed. The custom home page is trimmed, and custom_version replaces the product
        // version.
        QVERIFY(p->applyAffiliateXml(
            QStringLiteral("<a><purchase_code value=\"%1\"/><custom_version value=\"9.9\"/>"
                           "<custom_homepage> http://aff/home </custom_homepage></a>")
                .arg(code.toHtmlEscaped())));
        QTEST(p->affiliateId(), "id");
        QCOMPARE(p->productVersion(), QStringLiteral("9.9"));
        QCOMPARE(p->homePageUrl(), QStringLiteral("http://aff/home"));
        QVERIFY(p->isAffiliate());
    }

    void affiliateControlOffRestoresProductValues()
    {
        // A stored affiliate-control value of 0 turns the affiliate overrides off.
        kxSettings::instance()->setClsidValue(QStringLiteral("custom_affiliate_control"), 0);
        // Reset after the value is written, so the affiliate info in use afterwards is a fresh
        // instance.
        kxAffiliateInfo::resetInstanceForTest();
        QVERIFY(p->applyAffiliateXml(
            QStringLiteral("<a><custom_version "
                           "value=\"9.9\"/><custom_hide_update>true</custom_hide_update></a>")));
        // The product's own version survives despite custom_version="9.9".
        QCOMPARE(p->productVersion(), QStringLiteral("2.0.1"));
        // 2 is the result triStates gives for unrecognised text, so the "true" hide-update value
        // was not taken either.
        QCOMPARE(kxAffiliateInfo::instance()->hideUpdateState(), 2);
    }

    // Text is trimmed first. "true" and "0" give 0, "false" and "1" give 1, and anything else,
    // including other capitalisation and empty text, gives 2.
    void triStates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::newRow("true") << " true " << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("false") << "false" << 1;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("True") << "True" << 2;
        QTest::newRow("empty") << "" << 2;
    }
    void triStates()
    {
        QFETCH(QString, text);
        QTEST(kxAffiliateInfo::parseTriState(text), "state");
    }

    // Off with the product data alone. Turned on once affiliate data gives enable="1" together
    // with an address.
    void installCountingNeedsAnAddress()
    {
        QVERIFY(!p->isInstallCountingEnabled());
        QVERIFY(p->applyAffiliateXml(
            QStringLiteral("<a><custom_after_install_counting_url "
                           "enable=\"1\">http://c</custom_after_install_counting_url></a>")));
        QVERIFY(p->isInstallCountingEnabled());
    }
};

KX_TEST_MAIN(TestProductInfo)
#include "tst_kxproductinfo.moc"
