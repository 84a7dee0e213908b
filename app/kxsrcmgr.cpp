/*
 * Finds and loads the application's resources: the cfg folder or a registered product pack, skin
 * and language packs, per-user data and temporary folders, and the paths of several pictures. The
 * constructor picks the resource root and lists the skins and languages found under cfg/skin and
 * cfg/language. filterSkins and filterLanguages can then narrow those lists, which also narrows
 * what setCurrentSkin and setCurrentLanguage accept. Those two release the earlier packs and
 * translators before registering new ones, and the destructor releases everything. The skin name,
 * DPI scale and application-folder override are process-wide globals shared by every instance and
 * the static helpers, and a table of two- and three-letter language codes maps codes to
 * translatable language names.
 */
#include "app/kxsrcmgr.h"

#include "app/descipher.h"
#include "app/kxproductinfo.h"

#include "platform/kxloghelper/kxloghelper.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QResource>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>

#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The object instance() hands out. It is made on the first call and freed by deleteInstance, so a
// later call makes a fresh one that discovers skins and languages again.
kxSrcMgr* g_srcMgr = nullptr;
// The current skin name is process-wide (the picture lookups and the skin root use it).
QString g_currentSkin;
// The scale worked out once a primary screen exists. 0 means not yet known, and dpiScale fills it
// in on its first call that finds a screen.
double g_dpiScale = 0.0;
// Set only through setDpiScaleForTest. Any positive value wins over the screen's scale; 0 (the
// default) or a negative value lets the screen decide.
double g_pinnedDpiScale = 0.0;
// When non-empty, it replaces the executable's folder in every path built from applicationDir,
// including cfg, skin, language and icon paths.
QString g_applicationDirOverride;

// Returns the path whether or not mkpath succeeds, so a caller can be handed a folder that still
// does not exist.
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
    // Creates the folder with mode 0700. An existing entry (EEXIST) goes on to the checks below;
    // any other mkdir failure refuses the path.
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    // lstat, not stat: a symbolic link at the path fails S_ISDIR and is refused instead of
    // followed. A folder owned by another user is refused too.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    // Only the permission bits are compared. For example, mode 0755 is tightened to 0700, and a
    // chmod that fails refuses the folder.
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return true;
}

// An absent or unreadable file gives an empty string, the same result as an empty file, so callers
// cannot tell these cases apart.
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

// The root starts at the loose cfg folder, so every lookup through m_resourceRoot has a place even
// when there is no pack.
kxSrcMgr::kxSrcMgr()
{
    m_resourceRoot = cfgDir();
    const QString productPack = cfgDir() + QStringLiteral("/product.data");
    // A pack that cannot be registered leaves the loose files of the cfg folder in charge,
    // rather than a resource root with nothing under it.
    if (QFileInfo(productPack).isFile() &&
        QResource::registerResource(productPack, QStringLiteral(":/product"))) {
        // Kept so the destructor can unregister the same file from the same root it was registered
        // under.
        m_productPack = productPack;
        m_resourceRoot = QStringLiteral(":/product");
    }
    // Discovery reads cfg/skin and cfg/language on disk directly, not through the product pack, so
    // a pack cannot add skins or languages.
    discoverSkinsAndLanguages();
}

kxSrcMgr::~kxSrcMgr()
{
    // The process usually ends right after; releasing everything keeps a later instance (and
    // the tests, which make many) from seeing packs registered twice.
    removeLanguage();
    // The packs are unregistered from currentSkinRoot, which reads g_currentSkin. That is why the
    // name is cleared only after the packs are gone.
    unregisterSkinPacks();
    g_currentSkin.clear();
    if (!m_productPack.isEmpty())
        QResource::unregisterResource(m_productPack, QStringLiteral(":/product"));
}

// Skins are listed as pack names and then folder names, each group sorted by name, so a skin
// shipped both ways is listed twice. Languages use folders only when there are no packs at all:
// with "de.rcc" and a folder "fr", only "de" is listed.
void kxSrcMgr::discoverSkinsAndLanguages()
{
    const QDir skins(skinDir());
    if (skins.exists()) {
        const QFileInfoList packs =
            skins.entryInfoList({QStringLiteral("*.rcc")}, QDir::Files, QDir::Name);
        // completeBaseName drops only the last suffix, so "dark.blue.rcc" is listed as
        // "dark.blue".
        for (const QFileInfo& pack : packs)
            m_skins << pack.completeBaseName();
        m_skins << skins.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    const QDir languages(languageDir());
    if (languages.exists()) {
        const QFileInfoList packs =
            languages.entryInfoList({QStringLiteral("*.rcc")}, QDir::Files, QDir::Name);
        for (const QFileInfo& pack : packs)
            m_languages << pack.completeBaseName();
        if (packs.isEmpty())
            m_languages << languages.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
}

// A pinned test value always wins. Otherwise the first call that finds a primary screen fixes the
// scale for the rest of the process.
double kxSrcMgr::dpiScale()
{
    if (g_pinnedDpiScale > 0.0)
        return g_pinnedDpiScale;
    if (g_dpiScale <= 0.0) {
        // Checks that the application is a GUI application, so a plain QCoreApplication, or none
        // at all, gives no screen instead of calling into GUI code.
        QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
        if (!screen)
            return 1.0; // not kept: a screen may appear once the application object exists
        // 96 logical dots per inch is scale 1.0, so a screen reporting 144 gives 1.5. A later
        // change of screen does not change the kept value.
        g_dpiScale = screen->logicalDotsPerInchX() / 96.0;
    }
    return g_dpiScale;
}

void kxSrcMgr::setDpiScaleForTest(double factor)
{
    g_pinnedDpiScale = factor;
}

// The override from setApplicationDirForTest wins. Otherwise this is the executable's folder,
// which needs an application object to exist.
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

// Creates the per-user writable data folder on each call when it is missing. The user-profile,
// recent-profile and log paths all build on it.
QString kxSrcMgr::dataDir()
{
    return ensureFolder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

// Returns the first candidate that makePrivateFolder accepts. *ok, when given, tells whether any
// candidate became a private folder.
QString kxSrcMgr::tempDir(bool* ok)
{
    // The user id keeps users apart in a shared temporary folder: uid 1000 gives "/tmp/kx-1000",
    // then "$XDG_RUNTIME_DIR/kx-1000" when that variable is set, then "<app data>/tmp".
    const QString name = QStringLiteral("/kx-%1").arg(::getuid());
    QStringList candidates{QDir::tempPath() + name};
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        candidates << runtime + name;
    candidates << QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                      QStringLiteral("/tmp");
    for (const QString& candidate : qAsConst(candidates)) {
        // Only the parent is made here. The candidate itself is created by makePrivateFolder, so
        // it gets mode 0700 and passes the ownership check.
        QDir().mkpath(QFileInfo(candidate).path());
        if (makePrivateFolder(candidate)) {
            if (ok)
                *ok = true;
            return candidate;
        }
    }
    if (ok)
        *ok = false;
    // When no candidate qualifies, the first path is still returned, with *ok false. Callers that
    // pass ok can tell the folder is not private; callers that pass none cannot.
    return candidates.first();
}

// The per-product folder is created only when the shared "uvkShare_zoom" base already exists.
// Otherwise its path is returned and nothing is created.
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

// A PNG beside the executable wins. The .ico path is returned without checking that it exists.
QString kxSrcMgr::appIconPath()
{
    const QString png = applicationDir() + QStringLiteral("/app.png");
    return QFile::exists(png) ? png : applicationDir() + QStringLiteral("/app.ico");
}

// Language "de" first tries splashscreen_de.png. The plain splashscreen.png is returned without
// checking that it exists.
QString kxSrcMgr::splashImagePath(const QString& language)
{
    const QString localized =
        applicationDir() + QStringLiteral("/splashscreen_") + language + QStringLiteral(".png");
    return QFile::exists(localized) ? localized
                                    : applicationDir() + QStringLiteral("/splashscreen.png");
}

// Built from applicationDir just as cfgDir is, so it always lies under cfgDir. Skin discovery and
// skin lookups use it.
QString kxSrcMgr::skinDir() const
{
    return applicationDir() + QStringLiteral("/cfg/skin");
}

QString kxSrcMgr::languageDir() const
{
    return applicationDir() + QStringLiteral("/cfg/language");
}

// Always the loose cfg folder, even when a product pack is registered, unlike the product XML and
// images that follow m_resourceRoot.
QString kxSrcMgr::profileDatabasePath() const
{
    return cfgDir() + QStringLiteral("/profile.data");
}

QString kxSrcMgr::profileIconsDir() const
{
    // The catalogue's icons are drawn beside the catalogue at build time; the product pack
    // carries none.
    return cfgDir() + QStringLiteral("/profile/icons");
}

// Lives in dataDir, so each call also creates that folder if it is missing.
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
    // Follows m_resourceRoot, so it points into the product pack when one is registered and into
    // the cfg folder otherwise.
    return m_resourceRoot + QStringLiteral("/audiopreview.png");
}

// relativePath must start with '/'. The registered pack under ":/skin/<name>" is tried first, but
// only while its .rcc file still exists on disk; then the loose skin folder. An empty result means
// neither has the file, and callers fall back to their own defaults.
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

// Tries the skin's picture, then about_<language>.png under the resource root, then about.png.
// Before any setCurrentLanguage the localized name is "about_.png".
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
    // Falls back to the resource root without checking that the file exists.
    const QString skin = skinPicture(QStringLiteral("/Framework/initpreview.png"));
    return skin.isEmpty() ? m_resourceRoot + QStringLiteral("/initpreview.png") : skin;
}

QString kxSrcMgr::appLargeIconPath() const
{
    const QString skin = skinPicture(QStringLiteral("/Framework/appLarge.png"));
    // Unlike the other pictures, the fallback lies beside the executable, not under the resource
    // root.
    return skin.isEmpty() ? applicationDir() + QStringLiteral("/appLarge.png") : skin;
}

QString kxSrcMgr::affiliateXmlText() const
{
    // Always read from the loose cfg folder in the local 8-bit encoding, even when a product pack
    // is registered.
    return readLocal8BitFile(cfgDir() + QStringLiteral("/affiliate.xml"));
}

// path, when given, receives the file name even when the file is absent, so the caller can name or
// create it.
QString kxSrcMgr::affIniText(QString* path) const
{
    const QString file = applicationDir() + QStringLiteral("/aff.ini");
    if (path)
        *path = file;
    return readLocal8BitFile(file);
}

// An enciphered .info file wins over the plain .xml, and DesCipher::readEnciphered gets the
// closing tag with it. The plain XML is read as UTF-8, while readLocal8BitFile uses the local
// 8-bit encoding. When neither file exists, the result is empty.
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
    // An exact, case-sensitive match against the list as discovered, or as narrowed by
    // filterSkins.
    return m_skins.contains(name);
}

bool kxSrcMgr::isLanguageAvailable(const QString& code) const
{
    return m_languages.contains(code);
}

QString kxSrcMgr::defaultSkin() const
{
    // The first name in discovery order: the first pack by name when there are packs, else the
    // first folder. Empty when no skin was found.
    return m_skins.isEmpty() ? QString() : m_skins.first();
}

// With several languages, the product's locale type is used when it is listed, else the first by
// name. For {de, en, fr}, locale "fr" gives "fr" and "ja" gives "de".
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
// Does nothing unless the product asks for filtering and gives a non-empty allowed list, so an
// empty allowed list keeps every entry. Walking backwards keeps the indices valid while entries
// are removed.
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

// Replaces both discovered lists outright, without filtering, so tests control what setCurrentSkin
// and setCurrentLanguage accept.
void kxSrcMgr::setAvailableForTest(const QStringList& skins, const QStringList& languages)
{
    m_skins = skins;
    m_languages = languages;
}

void kxSrcMgr::filterSkins()
{
    // Narrowing here also narrows what setCurrentSkin accepts and what defaultSkin returns. A skin
    // that is already current stays registered.
    filterList(m_skins, kxProductInfo::instance()->allowedSkins());
}

void kxSrcMgr::filterLanguages()
{
    filterList(m_languages, kxProductInfo::instance()->allowedLanguages());
}

QString kxSrcMgr::currentSkin() const
{
    return g_currentSkin;
}

QString kxSrcMgr::currentSkinRoot() const
{
    // Every skin's packs mount under ":/skin/<name>": for "blue", a pack's files appear at
    // ":/skin/blue/...". With no current skin the root is ":/skin/".
    return QStringLiteral(":/skin/") + g_currentSkin;
}

void kxSrcMgr::unregisterSkinPacks()
{
    // The root is read once, before the loop, so every pack (the skin's own and the nested ones
    // from collectStyleSheetsBelow) is unregistered from the root it was registered under, in the
    // reverse of the order it was registered.
    const QString root = currentSkinRoot();
    for (int i = m_registeredSkinPacks.size() - 1; i >= 0; --i)
        QResource::unregisterResource(m_registeredSkinPacks.at(i), root);
    m_registeredSkinPacks.clear();
}

// An unlisted name changes nothing. Otherwise the old packs are released before the name changes,
// because the root they live under is built from the name.
void kxSrcMgr::setCurrentSkin(const QString& name)
{
    if (!m_skins.contains(name))
        return;
    unregisterSkinPacks();
    g_currentSkin = name;

    QString folder;
    const QString pack = skinDir() + QLatin1Char('/') + name + QStringLiteral(".rcc");
    // A pack wins over a folder of the same name, and the style sheets are then read through the
    // resource root ":/skin/<name>".
    if (QFileInfo(pack).isFile()) {
        if (QResource::registerResource(pack, currentSkinRoot()))
            m_registeredSkinPacks << pack;
        folder = currentSkinRoot();
    } else if (QFileInfo::exists(skinDir() + QLatin1Char('/') + name)) {
        folder = skinDir() + QLatin1Char('/') + name;
    } else {
        // Neither a pack nor a folder exists: the name stays current, but no style sheet is
        // applied and skinChanged is not emitted.
        return;
    }

    QString text;
    collectStyleSheets(folder, text);
    // The sheet is applied only in a widget application; skinChanged is emitted either way. Every
    // "{{n}}" marker is scaled first.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setStyleSheet(scaleStyleSheet(text, dpiScale()));
    emit skinChanged(g_currentSkin);
}

// Sheets are appended in this order, so for rules of equal specificity a later file overrides an
// earlier one. Here the names run "skin_public.css", "skin_publiclinux.css",
// "skin_public_unknown_version.css", "skin.css", "skin_linux.css" and so on.
QStringList kxSrcMgr::styleSheetNames()
{
    const QString family = osFamilyName();
    const QString version = windowsVersionName();
    return {QStringLiteral("skin_public.css"),
            QStringLiteral("skin_public") + family + QStringLiteral(".css"),
            QStringLiteral("skin_public") + version + QStringLiteral(".css"),
            QStringLiteral("skin.css"),
            QStringLiteral("skin_") + family + QStringLiteral(".css"),
            QStringLiteral("skin_") + version + QStringLiteral(".css"),
            QStringLiteral("skin_project.css"),
            QStringLiteral("skin_project") + family + QStringLiteral(".css"),
            QStringLiteral("skin_project") + version + QStringLiteral(".css")};
}

void kxSrcMgr::collectStyleSheets(const QString& folder, QString& text)
{
    collectStyleSheetsBelow(folder, text, 0);
}

void kxSrcMgr::collectStyleSheetsBelow(const QString& folder, QString& text, int depth)
{
    // A skin folder that links back to itself would otherwise recurse until the stack ends.
    static const int kMaxDepth = 16;
    // Each nested pack or subfolder adds one level, so sheets more than 16 levels below the skin
    // folder are skipped and logged.
    if (depth > kMaxDepth) {
        logDone("kxSrcMgr", 1, "skin folders nested too deep at %s", qPrintable(folder));
        return;
    }
    const QString prefix = folder + QLatin1Char('/');
    for (const QString& name : styleSheetNames()) {
        QFile file(prefix + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // With the folder ":/skin/blue", "url(:/img/a.png)" becomes "url(:/skin/blue/img/a.png)".
        // A sheet that cannot be opened is skipped without a word.
        QString sheet = QString::fromUtf8(file.readAll());
        // ":/" in a sheet means the folder the sheet lies in.
        sheet.replace(QStringLiteral(":/"), prefix);
        text += sheet;
    }

    const QDir dir(folder);
    const QString root = currentSkinRoot();
    // Nested packs are registered under the same skin root and recorded for unregisterSkinPacks.
    // Their sheets are read from the folder named after the pack's first name part: "extra.v2.rcc"
    // is read at "<root>/extra". A pack that fails to register is skipped.
    const QStringList packs = dir.entryList({QStringLiteral("*.rcc")}, QDir::Files, QDir::Name);
    for (const QString& pack : packs) {
        if (!QResource::registerResource(prefix + pack, root))
            continue;
        m_registeredSkinPacks << prefix + pack;
        collectStyleSheetsBelow(root + QLatin1Char('/') + pack.section(QLatin1Char('.'), 0, 0),
                                text, depth + 1);
    }

    // Framework is visited before every other subfolder and skipped in the loop below, so its
    // sheets come first among the subfolders whatever the names sort to.
    const QString framework = QStringLiteral("Framework");
    if (QFileInfo(prefix + framework).isDir())
        collectStyleSheetsBelow(prefix + framework, text, depth + 1);
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& sub : folders) {
        if (sub != framework)
            collectStyleSheetsBelow(prefix + sub, text, depth + 1);
    }
}

// Replaces each "{{n}}" with n times the factor, truncated toward zero. With 1.5, "{{13}}px"
// becomes "19px" and "{{-3}}" becomes "-4". Text inside the braces that is not a number becomes 0
// through toInt. Scanning resumes after each "}}", so markers cannot nest.
QString kxSrcMgr::scaleStyleSheet(const QString& text, double factor)
{
    const QString open = QStringLiteral("{{");
    const QString close = QStringLiteral("}}");
    QString result;
    result.reserve(text.size());
    qsizetype pos = 0;
    while (true) {
        const qsizetype start = text.indexOf(open, pos);
        if (start < 0)
            break;
        const qsizetype end = text.indexOf(close, start + open.size());
        if (end < 0)
            break; // an unclosed marker stays as written
        result += QStringView(text).mid(pos, start - pos);
        const int number =
            QStringView(text).mid(start + open.size(), end - start - open.size()).toInt();
        result += QString::number(static_cast<qint64>(std::trunc(number * factor)));
        pos = end + close.size();
    }
    // The text after the last replaced marker, or all of it when there was none.
    result += QStringView(text).mid(pos);
    return result;
}

// Each translator is removed from the application before it is deleted, so no freed translator
// stays installed. Packs are unregistered from the single ":/language" root they were registered
// under.
void kxSrcMgr::removeLanguage()
{
    for (QTranslator* translator : qAsConst(m_translators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    m_translators.clear();
    for (const QString& pack : qAsConst(m_registeredLanguagePacks))
        QResource::unregisterResource(pack, QStringLiteral(":/language"));
    m_registeredLanguagePacks.clear();
}

// Works like setCurrentSkin: unlisted codes are ignored and a pack wins over a folder. All
// language packs mount at one root, ":/language", which is why the old ones must be unregistered
// first.
void kxSrcMgr::setCurrentLanguage(const QString& code)
{
    if (!m_languages.contains(code))
        return;
    removeLanguage();
    m_currentLanguage = code;

    QString folder;
    const QString pack = languageDir() + QLatin1Char('/') + code + QStringLiteral(".rcc");
    if (QFileInfo::exists(pack)) {
        if (QResource::registerResource(pack, QStringLiteral(":/language")))
            m_registeredLanguagePacks << pack;
        folder = QStringLiteral(":/language");
    } else if (QFileInfo::exists(languageDir() + QLatin1Char('/') + code)) {
        folder = languageDir() + QLatin1Char('/') + code;
    } else {
        // Neither a pack nor a folder exists: the code stays current, but no translator is
        // installed and languageChanged is not emitted.
        return;
    }

    const QDir dir(folder);
    // Only names ending in "_<code>.qm" are loaded, in name order. For "de", "app_de.qm" and
    // "qtbase_de.qm" match, but "app_de_AT.qm" does not.
    const QStringList files = dir.entryList({QStringLiteral("*_") + code + QStringLiteral(".qm")},
                                            QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // Each file gets its own translator. The translator is installed and kept for
        // removeLanguage even when loading failed.
        auto* translator = new QTranslator;
        if (!translator->load(file, dir.absolutePath()))
            logDone("kxSrcMgr", 1, "translation %s did not load", qPrintable(file));
        QCoreApplication::installTranslator(translator);
        m_translators << translator;
    }
    emit languageChanged(m_currentLanguage);
}

QString kxSrcMgr::systemLanguageCode()
{
    return languageCodeForLocale(QLocale::system());
}

// Chinese is split by territory before the table is used: China gives "zh_CN", any other territory
// "zh_TW". Both Norwegian variants give "no", and any language missing from the table gives "en".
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

// Codes in the table get a fixed native name. Any other code gets QLocale's English name for the
// language that the code parses to.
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
    // Optional style sheets for this system family are named with this word
    // ("skin_linux.css", "skin_publiclinux.css", "skin_projectlinux.css").
    return QStringLiteral("linux");
}

// The fixed word makes the version-specific names "skin_public_unknown_version.css",
// "skin__unknown_version.css" and "skin_project_unknown_version.css". A skin loads them only when
// it ships files with exactly those names.
QString kxSrcMgr::windowsVersionName()
{
    return QStringLiteral("_unknown_version");
}

// Translates under the "kxSrcMgr" context, so the loaded .qm files need their entries under that
// context.
QString kxSrcMgr::translate(const char* text)
{
    return QCoreApplication::translate("kxSrcMgr", text);
}

namespace {
// One record per pair of two- and three-letter codes. name is the untranslated English text,
// translated only when languageNameTr is called on it.
struct IsoLanguage
{
    QByteArray two;
    QByteArray three;
    const char* name;
};

// Space-separated "two/three" pairs. A two-letter code can appear in two pairs, one for each of
// its three-letter forms; "de/ger" and "de/deu" both lead to German.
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

// Keyed by the two-letter code. QT_TRANSLATE_NOOP marks each name for the translation tools under
// "Framework_LanguageName_String", while the stored value stays the English text.
const QHash<QByteArray, const char*>& isoNames()
{
    static const QHash<QByteArray, const char*> names{
        {"aa", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Afar")},
        {"ab", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Abkhaz")},
        {"ae", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Avestan")},
        {"af", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Afrikaans")},
        {"ak", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Akan")},
        {"am", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Amharic")},
        {"an", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Aragonese")},
        {"ar", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Arabic")},
        {"as", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Assamese")},
        {"av", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Avaric")},
        {"ay", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Aymara")},
        {"az", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Azerbaijani")},
        {"ba", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Bashkir")},
        {"be", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Belarusian")},
        {"bg", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Bulgarian")},
        {"bh", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Bihari")},
        {"bi", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Bislama")},
        {"bm", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Bambara")},
        {"bn", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Bengali")},
        {"bo", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tibetan Standard")},
        {"br", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Breton")},
        {"bs", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Bosnian")},
        {"ca", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Catalan")},
        {"ce", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Chechen")},
        {"ch", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Chamorro")},
        {"co", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Corsican")},
        {"cr", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Cree")},
        {"cs", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Czech")},
        {"cu", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Old Church Slavonic")},
        {"cv", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Chuvash")},
        {"cy", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Welsh")},
        {"da", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Danish")},
        {"de", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "German")},
        {"dv", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Divehi")},
        {"dz", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Dzongkha")},
        {"ee", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Ewe")},
        {"el", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Greek")},
        {"en", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "English")},
        {"eo", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Esperanto")},
        {"es", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Spanish")},
        {"et", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Estonian")},
        {"eu", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Basque")},
        {"fa", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Persian")},
        {"ff", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Fula")},
        {"fi", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Finnish")},
        {"fj", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Fijian")},
        {"fo", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Faroese")},
        {"fr", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "French")},
        {"fy", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Western Frisian")},
        {"ga", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Irish")},
        {"gd", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Scottish Gaelic")},
        {"gl", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Galician")},
        {"gn", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Guarani")},
        {"gu", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Gujarati")},
        {"gv", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Manx")},
        {"ha", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Hausa")},
        {"he", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Hebrew")},
        {"hi", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Hindi")},
        {"ho", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Hiri Motu")},
        {"hr", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Croatian")},
        {"ht", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Haitian")},
        {"hu", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Hungarian")},
        {"hy", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Armenian")},
        {"hz", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Herero")},
        {"ia", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Interlingua")},
        {"id", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Indonesian")},
        {"ie", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Interlingue")},
        {"ig", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Igbo")},
        {"ii", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Nuosu")},
        {"ik", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Inupiaq")},
        {"io", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Ido")},
        {"is", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Icelandic")},
        {"it", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Italian")},
        {"iu", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Inuktitut")},
        {"ja", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Japanese")},
        {"jv", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Javanese")},
        {"ka", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Georgian")},
        {"kg", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kongo")},
        {"ki", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kikuyu")},
        {"kj", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kwanyama")},
        {"kk", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kazakh")},
        {"kl", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kalaallisut")},
        {"km", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Khmer")},
        {"kn", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kannada")},
        {"ko", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Korean")},
        {"kr", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kanuri")},
        {"ks", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kashmiri")},
        {"ku", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kurdish")},
        {"kv", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Komi")},
        {"kw", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Cornish")},
        {"ky", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kirghiz")},
        {"la", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Latin")},
        {"lb", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Luxembourgish")},
        {"lg", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Luganda")},
        {"li", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Limburgish")},
        {"ln", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Lingala")},
        {"lo", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Lao")},
        {"lt", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Lithuanian")},
        {"lu", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Luba-Katanga")},
        {"lv", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Latvian")},
        {"mg", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Malagasy")},
        {"mh", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Marshallese")},
        {"mi", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Maori")},
        {"mk", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Macedonian")},
        {"ml", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Malayalam")},
        {"mn", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Mongolian")},
        {"mr", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Marathi")},
        {"ms", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Malay")},
        {"mt", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Maltese")},
        {"my", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Burmese")},
        {"na", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Nauru")},
        {"nb", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Norwegian Bokmal")},
        {"nd", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "North Ndebele")},
        {"ne", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Nepali")},
        {"ng", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Ndonga")},
        {"nl", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Dutch")},
        {"nn", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Norwegian Nynorsk")},
        {"no", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Norwegian")},
        {"nr", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "South Ndebele")},
        {"nv", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Navajo")},
        {"ny", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Chichewa")},
        {"oc", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Occitan")},
        {"oj", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Ojibwe")},
        {"om", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Oromo")},
        {"or", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Oriya")},
        {"os", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Ossetian")},
        {"pa", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Panjabi")},
        {"pi", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Pali")},
        {"pl", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Polish")},
        {"ps", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Pashto")},
        {"pt", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Portuguese")},
        {"qu", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Quechua")},
        {"rm", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Romansh")},
        {"rn", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kirundi")},
        {"ro", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Romanian")},
        {"ru", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Russian")},
        {"rw", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kinyarwanda")},
        {"sa", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Sanskrit")},
        {"sc", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Sardinian")},
        {"sd", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Sindhi")},
        {"se", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Northern Sami")},
        {"sg", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Sango")},
        {"si", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Sinhala")},
        {"sk", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Slovak")},
        {"sl", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Slovene")},
        {"sm", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Samoan")},
        {"sn", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Shona")},
        {"so", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Somali")},
        {"sq", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Albanian")},
        {"sr", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Serbian")},
        {"ss", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Swati")},
        {"st", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Southern Sotho")},
        {"su", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Sundanese")},
        {"sv", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Swedish")},
        {"sw", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Swahili")},
        {"ta", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tamil")},
        {"te", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Telugu")},
        {"tg", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tajik")},
        {"th", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Thai")},
        {"ti", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tigrinya")},
        {"tk", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Turkmen")},
        {"tl", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tagalog")},
        {"tn", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tswana")},
        {"to", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tonga")},
        {"tr", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Turkish")},
        {"ts", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tsonga")},
        {"tt", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tatar")},
        {"tw", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Twi")},
        {"ty", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tahitian")},
        {"ug", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Uighur")},
        {"uk", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Ukrainian")},
        {"ur", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Urdu")},
        {"uz", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Uzbek")},
        {"ve", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Venda")},
        {"vi", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Vietnamese")},
        {"vo", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Volapuk")},
        {"wa", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Walloon")},
        {"wo", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Wolof")},
        {"xh", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Xhosa")},
        {"yi", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Yiddish")},
        {"yo", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Yoruba")},
        {"za", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Zhuang")},
        {"zh", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Chinese")},
        {"zu", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Zulu")}};
    return names;
}

const QList<IsoLanguage>& isoTable()
{
    // Built once, on first use, by splitting kIsoKeys. C++ makes the initialisation of this static
    // run only once, even if several threads reach it.
    static const QList<IsoLanguage> table = [] {
        QList<IsoLanguage> records{
            {"  ", "   ", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Not Specified")}};
        const QList<QByteArray> pairs = QByteArray(kIsoKeys).split(' ');
        for (const QByteArray& pair : pairs) {
            const QList<QByteArray> codes = pair.split('/');
            // The name is looked up by the two-letter code, so every three-letter form shares its
            // two-letter entry's name.
            records.append({codes.at(0), codes.at(1), isoNames().value(codes.at(0))});
        }
        return records;
    }();
    return table;
}
} // namespace

// The code's length picks the column: "de" is matched against the two-letter codes, "ger" or "deu"
// against the three-letter ones, and each gives the translated "German". Matching is
// case-sensitive and the first record wins. Any other length, or a code not in the table such as
// "DE", comes back as the code itself.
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

// Uses the same context that QT_TRANSLATE_NOOP gives in isoNames and isoTable, so the strings the
// tools extract and the strings looked up here match.
QString languageNameTr(const char* text)
{
    return QCoreApplication::translate("Framework_LanguageName_String", text);
}
