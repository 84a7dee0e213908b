#include "app/kxsrcmgr.h"

#include "app/descipher.h"
#include "app/kxproductinfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>

#include <sys/stat.h>
#include <unistd.h>

namespace {
kxSrcMgr* g_srcMgr = nullptr;
double g_dpiScale = 0.0;
double g_pinnedDpiScale = 0.0;
QString g_applicationDirOverride;

QString ensureFolder(const QString& path)
{
    if (!QDir(path).exists())
        QDir().mkpath(path);
    return path;
}

// A folder only this user can enter: created 0700, or an existing one that is a real folder
// owned by us (its mode is then tightened to 0700).
bool makePrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return true;
}

QString readLocal8BitFile(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(file.readAll());
}
} // namespace

kxSrcMgr* kxSrcMgr::instance()
{
    if (!g_srcMgr)
        g_srcMgr = new kxSrcMgr;
    return g_srcMgr;
}

void kxSrcMgr::deleteInstance()
{
    delete g_srcMgr;
    g_srcMgr = nullptr;
}

kxSrcMgr::kxSrcMgr()
{
    m_resourceRoot = cfgDir();
}

kxSrcMgr::~kxSrcMgr()
{
    for (QTranslator* translator : qAsConst(m_translators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

double kxSrcMgr::dpiScale()
{
    if (g_pinnedDpiScale > 0.0)
        return g_pinnedDpiScale;
    if (g_dpiScale <= 0.0) {
        QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
        if (!screen)
            return 1.0; // not kept: a screen may appear once the application object exists
        g_dpiScale = screen->logicalDotsPerInchX() / 96.0;
    }
    return g_dpiScale;
}

void kxSrcMgr::setDpiScaleForTest(double factor)
{
    g_pinnedDpiScale = factor;
}

QString kxSrcMgr::applicationDir()
{
    if (!g_applicationDirOverride.isEmpty())
        return g_applicationDirOverride;
    return QCoreApplication::applicationDirPath();
}

void kxSrcMgr::setApplicationDirForTest(const QString& dir)
{
    g_applicationDirOverride = dir;
}

QString kxSrcMgr::cfgDir()
{
    return applicationDir() + QStringLiteral("/cfg");
}

QString kxSrcMgr::dataDir()
{
    return ensureFolder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

QString kxSrcMgr::tempDir(bool* ok)
{
    const QString name = QStringLiteral("/kx-%1").arg(::getuid());
    QStringList candidates{QDir::tempPath() + name};
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        candidates << runtime + name;
    candidates << QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                      QStringLiteral("/tmp");
    for (const QString& candidate : qAsConst(candidates)) {
        QDir().mkpath(QFileInfo(candidate).path());
        if (makePrivateFolder(candidate)) {
            if (ok)
                *ok = true;
            return candidate;
        }
    }
    if (ok)
        *ok = false;
    return candidates.first();
}

QString kxSrcMgr::diagnosticsDir()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty())
        state = QDir::homePath() + QStringLiteral("/.local/state");
    const QString base = state + QStringLiteral("/uvkShare_zoom");
    const QString dir = base + QLatin1Char('/') + kxProductInfo::instance()->productName();
    if (QDir(base).exists())
        ensureFolder(dir);
    return dir;
}

QString kxSrcMgr::appIconPath()
{
    const QString png = applicationDir() + QStringLiteral("/app.png");
    return QFile::exists(png) ? png : applicationDir() + QStringLiteral("/app.ico");
}

QString kxSrcMgr::splashImagePath(const QString& language)
{
    const QString localized =
        applicationDir() + QStringLiteral("/splashscreen_") + language + QStringLiteral(".png");
    return QFile::exists(localized) ? localized
                                    : applicationDir() + QStringLiteral("/splashscreen.png");
}

QString kxSrcMgr::skinDir() const
{
    return applicationDir() + QStringLiteral("/cfg/skin");
}

QString kxSrcMgr::languageDir() const
{
    return applicationDir() + QStringLiteral("/cfg/language");
}

QString kxSrcMgr::profileDatabasePath() const
{
    return cfgDir() + QStringLiteral("/profile.data");
}

QString kxSrcMgr::profileIconsDir() const
{
    return m_resourceRoot + QStringLiteral("/profile/icons");
}

QString kxSrcMgr::userProfilePath() const
{
    return dataDir() + QStringLiteral("/user_profile.data");
}

QString kxSrcMgr::recentProfilePath() const
{
    return dataDir() + QStringLiteral("/recent_profile.data");
}

QString kxSrcMgr::logFilePath() const
{
    return dataDir() + QStringLiteral("/kxlog.txt");
}

QString kxSrcMgr::audioPreviewImagePath() const
{
    return m_resourceRoot + QStringLiteral("/audiopreview.png");
}

QString kxSrcMgr::skinPicture(const QString& relativePath) const
{
    const QString skin = currentSkin();
    if (skin.isEmpty())
        return QString();
    if (QFile::exists(skinDir() + QLatin1Char('/') + skin + QStringLiteral(".rcc")) &&
        QFile::exists(currentSkinRoot() + relativePath))
        return currentSkinRoot() + relativePath;
    const QString folderFile = skinDir() + QLatin1Char('/') + skin + relativePath;
    if (QFileInfo(skinDir() + QLatin1Char('/') + skin).exists() && QFile::exists(folderFile))
        return folderFile;
    return QString();
}

QString kxSrcMgr::aboutImagePath() const
{
    const QString skin = skinPicture(QStringLiteral("/Framework/about.png"));
    if (!skin.isEmpty())
        return skin;
    const QString localized =
        m_resourceRoot + QStringLiteral("/about_") + m_currentLanguage + QStringLiteral(".png");
    return QFile::exists(localized) ? localized : m_resourceRoot + QStringLiteral("/about.png");
}

QString kxSrcMgr::initPreviewImagePath() const
{
    const QString skin = skinPicture(QStringLiteral("/Framework/initpreview.png"));
    return skin.isEmpty() ? m_resourceRoot + QStringLiteral("/initpreview.png") : skin;
}

QString kxSrcMgr::appLargeIconPath() const
{
    const QString skin = skinPicture(QStringLiteral("/Framework/appLarge.png"));
    return skin.isEmpty() ? applicationDir() + QStringLiteral("/appLarge.png") : skin;
}

QString kxSrcMgr::affiliateXmlText() const
{
    return readLocal8BitFile(cfgDir() + QStringLiteral("/affiliate.xml"));
}

QString kxSrcMgr::affIniText(QString* path) const
{
    const QString file = applicationDir() + QStringLiteral("/aff.ini");
    if (path)
        *path = file;
    return readLocal8BitFile(file);
}

QString kxSrcMgr::readProductFile(const QString& infoName, const QString& xmlName,
                                  const QString& closingTag) const
{
    const QString info = m_resourceRoot + infoName;
    if (QFile::exists(info))
        return DesCipher::readEnciphered(info, closingTag);
    QFile xml(m_resourceRoot + xmlName);
    if (!xml.exists() || !xml.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(xml.readAll());
}

QString kxSrcMgr::productXmlText() const
{
    return readProductFile(QStringLiteral("/product.info"), QStringLiteral("/product.xml"),
                           QStringLiteral("</Config>"));
}

QString kxSrcMgr::productExtendXmlText() const
{
    return readProductFile(QStringLiteral("/product_extend.info"),
                           QStringLiteral("/product_extend.xml"), QStringLiteral("</Extend>"));
}

bool kxSrcMgr::isSkinAvailable(const QString& name) const
{
    return m_skins.contains(name);
}

bool kxSrcMgr::isLanguageAvailable(const QString& code) const
{
    return m_languages.contains(code);
}

QString kxSrcMgr::defaultSkin() const
{
    return m_skins.isEmpty() ? QString() : m_skins.first();
}

QString kxSrcMgr::defaultLanguage() const
{
    if (m_languages.isEmpty())
        return QString();
    if (m_languages.size() == 1)
        return m_languages.first();
    const QString locale = kxProductInfo::instance()->localeType();
    return m_languages.contains(locale) ? locale : m_languages.first();
}

namespace {
void filterList(QStringList& list, const QStringList& allowed)
{
    if (!kxProductInfo::instance()->isFilterProductResources() || allowed.isEmpty())
        return;
    for (int i = list.size() - 1; i >= 0; --i) {
        if (!allowed.contains(list.at(i)))
            list.removeAt(i);
    }
}
} // namespace

void kxSrcMgr::setAvailableForTest(const QStringList& skins, const QStringList& languages)
{
    m_skins = skins;
    m_languages = languages;
}

void kxSrcMgr::filterSkins()
{
    filterList(m_skins, kxProductInfo::instance()->allowedSkins());
}

void kxSrcMgr::filterLanguages()
{
    filterList(m_languages, kxProductInfo::instance()->allowedLanguages());
}

namespace {
QString g_currentSkin;
} // namespace

QString kxSrcMgr::currentSkin() const
{
    return g_currentSkin;
}

QString kxSrcMgr::currentSkinRoot() const
{
    return QStringLiteral(":/skin/") + g_currentSkin;
}

void kxSrcMgr::setCurrentSkin(const QString& name)
{
    g_currentSkin = name;
    emit skinChanged(name);
}

void kxSrcMgr::setCurrentLanguage(const QString& code)
{
    m_currentLanguage = code;
    emit languageChanged(code);
}

QString kxSrcMgr::systemLanguageCode()
{
    return languageCodeForLocale(QLocale::system());
}

QString kxSrcMgr::languageCodeForLocale(const QLocale& locale)
{
    static const QHash<int, const char*> codes{{QLocale::Arabic, "ar"},
                                               {QLocale::Bulgarian, "bg"},
                                               {QLocale::Catalan, "ca"},
                                               {QLocale::Czech, "cs"},
                                               {QLocale::Danish, "da"},
                                               {QLocale::German, "de"},
                                               {QLocale::Greek, "el"},
                                               {QLocale::Spanish, "es"},
                                               {QLocale::Finnish, "fi"},
                                               {QLocale::French, "fr"},
                                               {QLocale::Hebrew, "he"},
                                               {QLocale::Hungarian, "hu"},
                                               {QLocale::Icelandic, "is"},
                                               {QLocale::Italian, "it"},
                                               {QLocale::Japanese, "ja"},
                                               {QLocale::Korean, "ko"},
                                               {QLocale::Dutch, "nl"},
                                               {QLocale::NorwegianBokmal, "no"},
                                               {QLocale::NorwegianNynorsk, "no"},
                                               {QLocale::Polish, "pl"},
                                               {QLocale::Portuguese, "pt"},
                                               {QLocale::Romansh, "rm"},
                                               {QLocale::Romanian, "ro"},
                                               {QLocale::Russian, "ru"},
                                               {QLocale::Croatian, "hr"},
                                               {QLocale::Slovak, "sk"},
                                               {QLocale::Albanian, "sq"},
                                               {QLocale::Swedish, "sv"},
                                               {QLocale::Thai, "th"},
                                               {QLocale::Turkish, "tr"},
                                               {QLocale::Tibetan, "bo"}};
    if (locale.language() == QLocale::Chinese)
        return locale.territory() == QLocale::China ? QStringLiteral("zh_CN")
                                                    : QStringLiteral("zh_TW");
    const char* code = codes.value(locale.language(), "en");
    return QString::fromLatin1(code);
}

QString kxSrcMgr::nativeLanguageName(const QString& code)
{
    static const QHash<QString, QString> names{{"zh_CN", u8"简体中文"},
                                               {"zh_TW", u8"繁體中文"},
                                               {"zh_HK", u8"繁體中文(HK)"},
                                               {"en", "English"},
                                               {"de", "Deutsch"},
                                               {"el", u8"Ελληνικά"},
                                               {"fr", u8"Français"},
                                               {"it", "Italiano"},
                                               {"es", u8"Español"},
                                               {"pt", u8"Português"},
                                               {"ru", u8"русский язык"},
                                               {"ja", u8"日本語"},
                                               {"ko", u8"韓國語"},
                                               {"ar", u8"العربية"},
                                               {"bg", u8"български език"},
                                               {"ca", u8"Català"},
                                               {"cs", u8"česky"},
                                               {"da", "dansk"},
                                               {"fi", "suomi"},
                                               {"hu", "Magyar"},
                                               {"is", u8"Íslenska"},
                                               {"nl", "Nederlands"},
                                               {"no", "Norsk"},
                                               {"pl", "polski"},
                                               {"rm", "rumantsch grischun"},
                                               {"ro", u8"română"},
                                               {"hr", "hrvatski"},
                                               {"sk", u8"slovenčina"},
                                               {"sq", "Shqip"},
                                               {"sv", "svenska"},
                                               {"th", u8"ไทย"},
                                               {"tr", u8"Türkçe"},
                                               {"he", u8"עברית"},
                                               {"bo", u8"བོད་ཡིག"}};
    auto it = names.constFind(code);
    if (it != names.cend())
        return it.value();
    return QLocale::languageToString(QLocale(code).language());
}

QString kxSrcMgr::osFamilyName()
{
    // Style-sheet names of existing skins use this word; it names the family the sheets were
    // first written for, not the system we run on.
    return QStringLiteral("win");
}

QString kxSrcMgr::windowsVersionName()
{
    return QStringLiteral("_unknown_version");
}

QString kxSrcMgr::translate(const char* text)
{
    return QCoreApplication::translate("kxSrcMgr", text);
}

namespace {
struct IsoLanguage
{
    QByteArray two;
    QByteArray three;
    const char* name;
};

const char* const kIsoKeys =
    "aa/aar ab/abk ae/ave af/afr ak/aka am/amh an/arg ar/ara as/asm av/ava ay/aym az/aze "
    "ba/bak be/bel bg/bul bh/bih bi/bis bm/bam bn/ben bo/tib bo/bod br/bre bs/bos ca/cat "
    "ce/che ch/cha co/cos cr/cre cs/cze cs/ces cu/chu cv/chv cy/wel cy/cym da/dan de/ger "
    "de/deu dv/div dz/dzo ee/ewe el/gre el/ell en/eng eo/epo es/spa et/est eu/baq eu/eus "
    "fa/per fa/fas ff/ful fi/fin fj/fij fo/fao fr/fre fr/fra fy/fry ga/gle gd/gla gl/glg "
    "gn/grn gu/guj gv/glv ha/hau he/heb hi/hin ho/hmo hr/hrv ht/hat hu/hun hy/arm hy/hye "
    "hz/her ia/ina id/ind ie/ile ig/ibo ii/iii ik/ipk io/ido is/ice is/isl it/ita iu/iku "
    "ja/jpn jv/jav ka/geo ka/kat kg/kon ki/kik kj/kua kk/kaz kl/kal km/khm kn/kan ko/kor "
    "kr/kau ks/kas ku/kur kv/kom kw/cor ky/kir la/lat lb/ltz lg/lug li/lim ln/lin lo/lao "
    "lt/lit lu/lub lv/lav mg/mlg mh/mah mi/mao mi/mri mk/mac mk/mkd ml/mal mn/mon mr/mar "
    "ms/may ms/msa mt/mlt my/bur my/mya na/nau nb/nob nd/nde ne/nep ng/ndo nl/dut nl/nld "
    "nn/nno no/nor nr/nbl nv/nav ny/nya oc/oci oj/oji om/orm or/ori os/oss pa/pan pi/pli "
    "pl/pol ps/pus pt/por qu/que rm/roh rn/run ro/rum ro/ron ru/rus rw/kin sa/san sc/srd "
    "sd/snd se/sme sg/sag si/sin sk/slo sk/slk sl/slv sm/smo sn/sna so/som sq/alb sq/sqi "
    "sr/srp ss/ssw st/sot su/sun sv/swe sw/swa ta/tam te/tel tg/tgk th/tha ti/tir tk/tuk "
    "tl/tgl tn/tsn to/ton tr/tur ts/tso tt/tat tw/twi ty/tah ug/uig uk/ukr ur/urd uz/uzb "
    "ve/ven vi/vie vo/vol wa/wln wo/wol xh/xho yi/yid yo/yor za/zha zh/chi zh/zho zu/zul";

const QHash<QByteArray, const char*>& isoNames()
{
    static const QHash<QByteArray, const char*> names{{"aa", "Afar"},
                                                      {"ab", "Abkhaz"},
                                                      {"ae", "Avestan"},
                                                      {"af", "Afrikaans"},
                                                      {"ak", "Akan"},
                                                      {"am", "Amharic"},
                                                      {"an", "Aragonese"},
                                                      {"ar", "Arabic"},
                                                      {"as", "Assamese"},
                                                      {"av", "Avaric"},
                                                      {"ay", "Aymara"},
                                                      {"az", "Azerbaijani"},
                                                      {"ba", "Bashkir"},
                                                      {"be", "Belarusian"},
                                                      {"bg", "Bulgarian"},
                                                      {"bh", "Bihari"},
                                                      {"bi", "Bislama"},
                                                      {"bm", "Bambara"},
                                                      {"bn", "Bengali"},
                                                      {"bo", "Tibetan Standard"},
                                                      {"br", "Breton"},
                                                      {"bs", "Bosnian"},
                                                      {"ca", "Catalan"},
                                                      {"ce", "Chechen"},
                                                      {"ch", "Chamorro"},
                                                      {"co", "Corsican"},
                                                      {"cr", "Cree"},
                                                      {"cs", "Czech"},
                                                      {"cu", "Old Church Slavonic"},
                                                      {"cv", "Chuvash"},
                                                      {"cy", "Welsh"},
                                                      {"da", "Danish"},
                                                      {"de", "German"},
                                                      {"dv", "Divehi"},
                                                      {"dz", "Dzongkha"},
                                                      {"ee", "Ewe"},
                                                      {"el", "Greek"},
                                                      {"en", "English"},
                                                      {"eo", "Esperanto"},
                                                      {"es", "Spanish"},
                                                      {"et", "Estonian"},
                                                      {"eu", "Basque"},
                                                      {"fa", "Persian"},
                                                      {"ff", "Fula"},
                                                      {"fi", "Finnish"},
                                                      {"fj", "Fijian"},
                                                      {"fo", "Faroese"},
                                                      {"fr", "French"},
                                                      {"fy", "Western Frisian"},
                                                      {"ga", "Irish"},
                                                      {"gd", "Scottish Gaelic"},
                                                      {"gl", "Galician"},
                                                      {"gn", "Guarani"},
                                                      {"gu", "Gujarati"},
                                                      {"gv", "Manx"},
                                                      {"ha", "Hausa"},
                                                      {"he", "Hebrew"},
                                                      {"hi", "Hindi"},
                                                      {"ho", "Hiri Motu"},
                                                      {"hr", "Croatian"},
                                                      {"ht", "Haitian"},
                                                      {"hu", "Hungarian"},
                                                      {"hy", "Armenian"},
                                                      {"hz", "Herero"},
                                                      {"ia", "Interlingua"},
                                                      {"id", "Indonesian"},
                                                      {"ie", "Interlingue"},
                                                      {"ig", "Igbo"},
                                                      {"ii", "Nuosu"},
                                                      {"ik", "Inupiaq"},
                                                      {"io", "Ido"},
                                                      {"is", "Icelandic"},
                                                      {"it", "Italian"},
                                                      {"iu", "Inuktitut"},
                                                      {"ja", "Japanese"},
                                                      {"jv", "Javanese"},
                                                      {"ka", "Georgian"},
                                                      {"kg", "Kongo"},
                                                      {"ki", "Kikuyu"},
                                                      {"kj", "Kwanyama"},
                                                      {"kk", "Kazakh"},
                                                      {"kl", "Kalaallisut"},
                                                      {"km", "Khmer"},
                                                      {"kn", "Kannada"},
                                                      {"ko", "Korean"},
                                                      {"kr", "Kanuri"},
                                                      {"ks", "Kashmiri"},
                                                      {"ku", "Kurdish"},
                                                      {"kv", "Komi"},
                                                      {"kw", "Cornish"},
                                                      {"ky", "Kirghiz"},
                                                      {"la", "Latin"},
                                                      {"lb", "Luxembourgish"},
                                                      {"lg", "Luganda"},
                                                      {"li", "Limburgish"},
                                                      {"ln", "Lingala"},
                                                      {"lo", "Lao"},
                                                      {"lt", "Lithuanian"},
                                                      {"lu", "Luba-Katanga"},
                                                      {"lv", "Latvian"},
                                                      {"mg", "Malagasy"},
                                                      {"mh", "Marshallese"},
                                                      {"mi", "Maori"},
                                                      {"mk", "Macedonian"},
                                                      {"ml", "Malayalam"},
                                                      {"mn", "Mongolian"},
                                                      {"mr", "Marathi"},
                                                      {"ms", "Malay"},
                                                      {"mt", "Maltese"},
                                                      {"my", "Burmese"},
                                                      {"na", "Nauru"},
                                                      {"nb", "Norwegian Bokmal"},
                                                      {"nd", "North Ndebele"},
                                                      {"ne", "Nepali"},
                                                      {"ng", "Ndonga"},
                                                      {"nl", "Dutch"},
                                                      {"nn", "Norwegian Nynorsk"},
                                                      {"no", "Norwegian"},
                                                      {"nr", "South Ndebele"},
                                                      {"nv", "Navajo"},
                                                      {"ny", "Chichewa"},
                                                      {"oc", "Occitan"},
                                                      {"oj", "Ojibwe"},
                                                      {"om", "Oromo"},
                                                      {"or", "Oriya"},
                                                      {"os", "Ossetian"},
                                                      {"pa", "Panjabi"},
                                                      {"pi", "Pali"},
                                                      {"pl", "Polish"},
                                                      {"ps", "Pashto"},
                                                      {"pt", "Portuguese"},
                                                      {"qu", "Quechua"},
                                                      {"rm", "Romansh"},
                                                      {"rn", "Kirundi"},
                                                      {"ro", "Romanian"},
                                                      {"ru", "Russian"},
                                                      {"rw", "Kinyarwanda"},
                                                      {"sa", "Sanskrit"},
                                                      {"sc", "Sardinian"},
                                                      {"sd", "Sindhi"},
                                                      {"se", "Northern Sami"},
                                                      {"sg", "Sango"},
                                                      {"si", "Sinhala"},
                                                      {"sk", "Slovak"},
                                                      {"sl", "Slovene"},
                                                      {"sm", "Samoan"},
                                                      {"sn", "Shona"},
                                                      {"so", "Somali"},
                                                      {"sq", "Albanian"},
                                                      {"sr", "Serbian"},
                                                      {"ss", "Swati"},
                                                      {"st", "Southern Sotho"},
                                                      {"su", "Sundanese"},
                                                      {"sv", "Swedish"},
                                                      {"sw", "Swahili"},
                                                      {"ta", "Tamil"},
                                                      {"te", "Telugu"},
                                                      {"tg", "Tajik"},
                                                      {"th", "Thai"},
                                                      {"ti", "Tigrinya"},
                                                      {"tk", "Turkmen"},
                                                      {"tl", "Tagalog"},
                                                      {"tn", "Tswana"},
                                                      {"to", "Tonga"},
                                                      {"tr", "Turkish"},
                                                      {"ts", "Tsonga"},
                                                      {"tt", "Tatar"},
                                                      {"tw", "Twi"},
                                                      {"ty", "Tahitian"},
                                                      {"ug", "Uighur"},
                                                      {"uk", "Ukrainian"},
                                                      {"ur", "Urdu"},
                                                      {"uz", "Uzbek"},
                                                      {"ve", "Venda"},
                                                      {"vi", "Vietnamese"},
                                                      {"vo", "Volapuk"},
                                                      {"wa", "Walloon"},
                                                      {"wo", "Wolof"},
                                                      {"xh", "Xhosa"},
                                                      {"yi", "Yiddish"},
                                                      {"yo", "Yoruba"},
                                                      {"za", "Zhuang"},
                                                      {"zh", "Chinese"},
                                                      {"zu", "Zulu"}};
    return names;
}

const QList<IsoLanguage>& isoTable()
{
    static const QList<IsoLanguage> table = [] {
        QList<IsoLanguage> records{{"  ", "   ", "Not Specified"}};
        const QList<QByteArray> pairs = QByteArray(kIsoKeys).split(' ');
        for (const QByteArray& pair : pairs) {
            const QList<QByteArray> codes = pair.split('/');
            records.append({codes.at(0), codes.at(1), isoNames().value(codes.at(0))});
        }
        return records;
    }();
    return table;
}
} // namespace

QString isoLanguageName(const QByteArray& code)
{
    if (code.size() == 2 || code.size() == 3) {
        for (const IsoLanguage& record : isoTable()) {
            if ((code.size() == 2 ? record.two : record.three) == code)
                return languageNameTr(record.name);
        }
    }
    return QString::fromLatin1(code);
}

QString languageNameTr(const char* text)
{
    return QCoreApplication::translate("Framework_LanguageName_String", text);
}
