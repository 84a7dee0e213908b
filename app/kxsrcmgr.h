#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

class QTranslator;

// Where the system's files are (application, cfg, data, temporary and diagnostics folders, the
// data files and branding pictures), the screen factor, the language-code tables, and the
// current skin and language.
class kxSrcMgr : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentSkin READ currentSkin WRITE setCurrentSkin)
    Q_PROPERTY(QString currentLanguage READ currentLanguage WRITE setCurrentLanguage)
public:
    static kxSrcMgr* instance();
    static void deleteInstance();

    // Folders that need no object state.
    static double dpiScale();
    // Tests pin the factor; 0 returns to the measured value.
    static void setDpiScaleForTest(double factor);
    static QString applicationDir();
    // Tests run against a fixture application folder; empty returns to the real one.
    static void setApplicationDirForTest(const QString& dir);
    static QString cfgDir();
    static QString dataDir();
    // A private (0700, owned by this user) folder for temporary files. *ok is false when no
    // such folder could be made; the path is still returned so the caller can name it.
    static QString tempDir(bool* ok = nullptr);
    static QString diagnosticsDir();
    static QString appIconPath();
    static QString splashImagePath(const QString& language);

    static QString systemLanguageCode();
    static QString languageCodeForLocale(const QLocale& locale);
    static QString nativeLanguageName(const QString& code);
    static QString osFamilyName();
    static QString windowsVersionName();
    static QString translate(const char* text);

    QString resourceRoot() const { return m_resourceRoot; }
    QString skinDir() const;
    QString languageDir() const;
    QString profileDatabasePath() const;
    QString profileIconsDir() const;
    QString userProfilePath() const;
    QString recentProfilePath() const;
    QString logFilePath() const;
    QString audioPreviewImagePath() const;
    QString aboutImagePath() const;
    QString initPreviewImagePath() const;
    QString appLargeIconPath() const;
    QString affiliateXmlText() const;
    QString affIniText(QString* path = nullptr) const;
    QString productXmlText() const;
    QString productExtendXmlText() const;

    bool isSkinAvailable(const QString& name) const;
    bool isLanguageAvailable(const QString& code) const;
    QString defaultSkin() const;
    QString defaultLanguage() const;
    QStringList skins() const { return m_skins; }
    QStringList languages() const { return m_languages; }
    // Tests name the installed skins and languages directly.
    void setAvailableForTest(const QStringList& skins, const QStringList& languages);
    void filterSkins();
    void filterLanguages();

    QString currentSkin() const;
    QString currentSkinRoot() const;
    QString currentLanguage() const { return m_currentLanguage; }
    void setCurrentSkin(const QString& name);
    void setCurrentLanguage(const QString& code);

    // The style-sheet file names read from one folder, in reading order.
    static QStringList styleSheetNames();
    // Appends the sheets of the folder, its nested packs and its sub-folders to text.
    void collectStyleSheets(const QString& folder, QString& text);
    // Replaces every "{{N}}" by N times the factor, truncated toward zero.
    static QString scaleStyleSheet(const QString& text, double factor);

signals:
    void skinChanged(QString strSkinName);
    void languageChanged(QString strLangName);

private:
    kxSrcMgr();
    ~kxSrcMgr() override;
    QString skinPicture(const QString& relativePath) const;
    void discoverSkinsAndLanguages();
    void unregisterSkinPacks();
    void collectStyleSheetsBelow(const QString& folder, QString& text, int depth);
    void removeLanguage();
    QString readProductFile(const QString& infoName, const QString& xmlName,
                            const QString& closingTag) const;

    QString m_currentLanguage;
    QStringList m_skins;
    QStringList m_languages;
    QStringList m_registeredSkinPacks;
    QStringList m_registeredLanguagePacks;
    QList<QTranslator*> m_translators;
    QString m_resourceRoot;
    QString m_productPack; // cfg/product.data when it was registered at ":/product"
};

// A readable language name for a stream's two- or three-letter code (unchanged when unknown).
QString isoLanguageName(const QByteArray& code);
QString languageNameTr(const char* text);
