#pragma once

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QModelIndex>
#include <QPointer>
#include <QStringList>

#include <memory>

class ClipwrightMultiDlg;
class GetPopUrl;
class GettingStartedFrm;
class MainWindowBase;
class QAction;
class QMenu;
class QStackedWidget;
class TcFileInputFilter;
class TcProfileModel;
class TcVideoModel;
class TcVideoModelItem;
class TcVideoView;
class frmUrlLable;

namespace Ui {
class MainWindow;
}

// The window that holds every control of the converter: the toolbar with the source, editor
// and preference buttons, the profile pane, the preview pane, the file-list page, the
// destination line, the merge option and the Convert button, and the File, Edit, Clip, Tools
// and Help menus. The frame window MainWindowBase hosts it as its only child. Construction sets
// up the log, the font-cache folder, the player library, the input filter and the profile
// catalogue, and decides from the product configuration which controls exist.
class MainWindow : public QMainWindow
{
    Q_OBJECT
    // The colour of the GPU marks painted on capable profiles; a skin may set it.
    Q_PROPERTY(QColor profileFlagColor READ profileFlagColor WRITE setProfileFlagColor)
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void setFrameWindow(MainWindowBase* frame);
    MainWindowBase* frameWindow() const { return m_pFrame; }
    bool isReady() const { return m_bReady; }

    // The number of top-level rows of the conversion list.
    int listRowCount() const;
    void loadPreviewVolume();
    void savePreviewVolume();
    // Saves the user and recent profiles and the profile box's profile as the last used one.
    void saveLastProfile();
    void retranslateDynamicTexts();
    // The profile new rows get: the profile box's, else the catalogue's current one, else the
    // product's default.
    QModelIndex currentProfileIndex() const;

    // Builds the "More Deals" link of the frame window's title bar when the product names an
    // address for it (otherwise the Help entry goes); called once at start-up. Returns the
    // link, or null when there is none.
    QWidget* moreDealsWidget();
    // A conversion run may end by powering the computer off: the run's dialog then asks the
    // window to save, before the system goes down, what closing the window would save.
    void watchConversionDialog(ClipwrightMultiDlg* dialog);

    QColor profileFlagColor() const;
    void setProfileFlagColor(const QColor& color);

    // A first start (no saved geometry) opens the frame at this size: wide enough for the
    // toolbar and a list showing a few rows, more than the least size the form allows.
    QSize sizeHint() const override;

    Ui::MainWindow* form() const { return m_form.get(); }
    TcProfileModel* profileModel() const { return m_pProfileModel; }
    TcFileInputFilter* inputFilter() const { return m_pInputFilter; }
    TcVideoModel* listModel() const { return m_pListModel; }
    TcVideoView* listView() const { return m_pListView; }
    GettingStartedFrm* gettingStartedPage() const { return m_pGettingStarted; }
    QMenu* menuLoadDVD() const { return m_pMenuLoadDVD; }
    QMenu* menuLoadBD() const { return m_pMenuLoadBD; }
    // The hidden action behind Ctrl+Shift+Alt+C.
    QAction* convertInfoAction() const { return m_pConvertInfoAction; }
    bool isConverting() const { return m_bConverting; }
    QStringList queuedDiscRemovals() const { return m_queuedDiscRemovals; }

    // The folder the player library's subtitle renderer keeps its font cache in.
    static QString fontCacheFolder();

signals:
    void fileDropped(const QStringList& files);
    void stateConvertChanged(bool converting);
    // A disc the list may hold rows of was removed from the drive mounted there.
    void discRemoved(const QString& mountPoint);

public slots:
    // Saves the profiles, the last used profile, the preview volume and the window's geometry.
    void saveBeforeShutDown();
    // The frame window reports a removed disc: while a conversion runs the removal waits, so
    // that no row the run uses disappears.
    void onDiscMoveComplete(const QString& mountPoint);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void onActionMore_DealsTrig();

private:
    QString moreDealsText() const;
    void applyProductSwitches();
    void loadProfileCatalogue();
    void buildListPage();
    void showListPageFor(int topLevelRows);

    std::unique_ptr<Ui::MainWindow> m_form;
    MainWindowBase* m_pFrame = nullptr;
    bool m_bReady = false;
    bool m_bConvertInfoMode = false;
    bool m_bVarelleEditor = true;
    bool m_bConverting = false;
    QStringList m_queuedDiscRemovals;
    QMenu* m_pMenuLoadDVD = nullptr;
    QMenu* m_pMenuLoadBD = nullptr;
    QAction* m_pConvertInfoAction = nullptr;
    // Lives in the frame window's title bar; this window deletes it.
    QPointer<frmUrlLable> m_pMoreDeals;
    std::unique_ptr<GetPopUrl> m_popUrl;
    TcFileInputFilter* m_pInputFilter = nullptr;
    TcProfileModel* m_pProfileModel = nullptr;
    // The file-list page's parts, until the page class takes them over.
    QStackedWidget* m_pListStack = nullptr;
    GettingStartedFrm* m_pGettingStarted = nullptr;
    TcVideoView* m_pListView = nullptr;
    TcVideoModel* m_pListModel = nullptr;
};
