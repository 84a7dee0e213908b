#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QAction;
class QMenu;
class QMenuBar;
class kxBackgroundWidget;
class kxWidgetFrame;
class kxWinTitleBarEx;

// The framework's top-level window: frameless chrome with the tall title bar (title, menu strip,
// logo), the File, Tools (Language) and Help menus, the reactions to skin and language changes,
// to the new-version notice and to the availability service, and the saved window geometry.
// A subclass builds its form (holding the QFrame "kxMainWindowClient" with a vertical layout),
// then calls createMenus with its menu bar and createFrame(true, true, the same bar).
class kxMainWindowBase : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor LinkDefaultColor READ linkDefaultColor WRITE setLinkDefaultColor)
    // Set by the skin: the title bar labels its buttons for spaced-out drawing.
    Q_PROPERTY(bool SysBtnSpaceStyle READ sysBtnSpaceStyle WRITE setSysBtnSpaceStyle NOTIFY
                   sysBtnSpaceStyleChanged)
public:
    explicit kxMainWindowBase(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~kxMainWindowBase() override;

    void createMenus(QMenuBar* bar);
    void createFrame(bool showTitleBar = true, bool useTitleBarEx = true,
                     QWidget* menuWidget = nullptr);

    // The services that report to this window: a version client with the signal
    // versionNeedUpdate(QString) and an availability check with appAvailableCheck(int). A null
    // source is ignored.
    void connectVersionNotice(QObject* client);
    void connectAvailabilityCheck(QObject* check);

    bool restoreWindowGeometry(int minWidth, int minHeight, bool skipSaved);
    bool saveWindowGeometry();
    void setLogoImage(const QString& path);
    void setMenuBarUserWidget(QWidget* widget);
    void setMenuActionsEnabled(bool enabled);
    bool menuActionsEnabled() const { return m_menuActionsEnabled; }
    QString windowTitleText();
    void updateWindowTitle();
    void retranslateMenus();
    void updateMask();

    // Opens the local HTML help; false when there is none.
    bool openHelpHtml();
    // The help page openHelpHtml opens, or empty when there is none.
    QString helpHtmlPath() const;

    QColor linkDefaultColor() const { return m_linkDefaultColor; }
    void setLinkDefaultColor(const QColor& color);
    bool sysBtnSpaceStyle() const { return m_sysBtnSpaceStyle; }
    void setSysBtnSpaceStyle(bool spaced);

    kxWidgetFrame* frame() const { return m_frame; }
    kxBackgroundWidget* background() const { return m_background; }
    kxWinTitleBarEx* titleBarEx() const { return m_titleBarEx; }
    QMenuBar* menuBar() const { return m_menuBar; }
    QMenu* fileMenu() const { return m_menuFile; }
    QAction* fileExitAction() const { return m_fileExit; }
    QMenu* toolsMenu() const { return m_menuTools; }
    QMenu* languageMenu() const { return m_languageMenu; }
    QAction* languageMenuAction() const { return m_languageMenuAction; }
    QMenu* helpMenu() const { return m_menuHelp; }
    QAction* supportAction() const { return m_supportAction; }
    QAction* homePageAction() const { return m_homePageAction; }
    QAction* productPageAction() const { return m_productPageAction; }
    QAction* aboutAction() const { return m_aboutAction; }
    QString updateDownloadUrl() const { return m_updateDownloadUrl; }

signals:
    void windowFlagsChanged(int flag);
    void windowFlagsExChanged(int flag);
    void sysBtnSpaceStyleChanged(bool spaced);

public slots:
    void on_changeSkin();
    void on_changeLang();
    void on_manual();
    void on_onlineHelp();
    void on_homePage();
    void on_product();
    void on_support();
    void on_update();
    void on_about();
    void on_contactus();
    void on_kxClientVersion(const QString& strlink);
    void on_kxClientVersionA();
    void onMenuToolsSkinAboutToShow();
    void onMenuToolsLangAboutToShow();
    void onMenuHelpToShow();
    void on_skinChanged(const QString& strSkinName);
    void on_languageChanged(const QString& strLangName);
    void onAppUpdateCheckResult(bool bNewVersion, const QString& strReason);
    void onCancelUpdateCheck();
    // code is the availability service's answer as the check reports it.
    void onAppAvailableCheck(int code);
    void showUpdateDialog();

protected:
    // Hooks for the subclass; each default answers false (not taken over).
    virtual bool customWindowTitle(QString* title);
    virtual bool showCustomAbout();
    virtual bool changeLanguageHook(const QString& language);
    virtual bool supportFeedback(bool execute);

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QMenu* findOrCreateMenu(const char* name, QMenuBar* bar, bool first);
    QAction* addHelpAction(void (kxMainWindowBase::*slot)());

    kxWidgetFrame* m_frame = nullptr;
    kxBackgroundWidget* m_background = nullptr;
    QMenu* m_menuFile = nullptr;
    QAction* m_fileExit = nullptr;
    QMenu* m_menuTools = nullptr;
    QMenu* m_languageMenu = nullptr;
    QAction* m_languageMenuAction = nullptr;
    QMenu* m_menuHelp = nullptr;
    QAction* m_homePageAction = nullptr;
    QAction* m_productPageAction = nullptr;
    QAction* m_supportAction = nullptr;
    QAction* m_aboutAction = nullptr;
    QMenuBar* m_menuBar = nullptr;
    kxWinTitleBarEx* m_titleBarEx = nullptr;
    bool m_availabilityCheckBusy = false;
    bool m_menuActionsEnabled = true;
    bool m_sysBtnSpaceStyle = false;
    QColor m_linkDefaultColor;
    QString m_updateDownloadUrl;
};
