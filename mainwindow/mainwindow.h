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
class TcFileInputFilter;
class TcProfileItem;
class TcProfileModel;
class TcStorageService;
class TcVideoForm;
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
    // The file-list page and what it owns.
    TcVideoForm* listPage() const;
    TcVideoModel* listModel() const;
    TcVideoView* listView() const;
    GettingStartedFrm* gettingStartedPage() const;
    QMenu* menuLoadDVD() const { return m_pMenuLoadDVD; }
    QMenu* menuLoadBD() const { return m_pMenuLoadBD; }
    // The hidden action behind Ctrl+Shift+Alt+C.
    QAction* convertInfoAction() const { return m_pConvertInfoAction; }
    bool isConverting() const { return m_bConverting; }
    QStringList queuedDiscRemovals() const { return m_queuedDiscRemovals; }
    // The current row as the file-list page last reported it.
    TcVideoModelItem* currentItem() const;
    // The list's context menu, built on first use.
    QMenu* contextMenu() const { return m_pContextMenu; }
    void buildContextMenu();

    // The folder the player library's subtitle renderer keeps its font cache in.
    static QString fontCacheFolder();
    // Builds the font cache on its thread while its dialog waits; false when the user stopped
    // the build (a build that failed or timed out answers true: the choice still applies).
    bool buildFontCache();
    // How long a font-cache build may run before it is given up (tests shorten it).
    void setFontCacheTimeout(int milliseconds) { m_nFontCacheTimeoutMs = milliseconds; }

    // --- Conversion launch ------------------------------------------------------------------
    // The folder the outputs go to, as a path (the destination line shows it in native form).
    QString destinationFolder() const;
    // Whether a probe file can be created, written and removed in the folder.
    bool isFolderWritable(const QString& folder) const;
    // The output sizes against the target volume: false stops the launch (an output above
    // 4 GiB on FAT, or too little free space and the user did not go on).
    bool outputDiskSpace(const QString& folder, const QModelIndexList& rows);
    // Bytes the item's first checked output will take, from the output's bit rates or, where
    // it keeps the source's, the source streams' rates.
    static qint64 estimateOutputSize(TcVideoModelItem* item);
    // False when the volume holding the path cannot hold files above 4 GiB (FAT, not exFAT).
    bool supportsLargeFiles(const QString& path) const;
    // The file-system name of the volume holding the path, or empty.
    QString fileSystemName(const QString& path) const;
    // Where the storage questions go; null restores the system's answers. Not owned.
    void setStorageService(const TcStorageService* service);
    // Free space above the estimate the launch wants, in MiB: 50 % below 100 MiB, 40 % from
    // 100, 30 % from 500, 20 % from 1000.
    static qint64 requiredSpaceMB(qint64 sizeMB);

signals:
    void fileDropped(const QStringList& files);
    void stateConvertChanged(bool converting);
    // A disc the list may hold rows of was removed from the drive mounted there.
    void discRemoved(const QString& mountPoint);

public slots:
    // Enables the buttons and menu entries that depend on the list and its selection; the
    // file-list page asks for it after every change of the list.
    void updateActionStates();
    void onBtnProfileSettingClicked();
    // Saves the profiles, the last used profile, the preview volume and the window's geometry.
    void saveBeforeShutDown();
    // The frame window reports a removed disc: while a conversion runs the removal waits, so
    // that no row the run uses disappears.
    void onDiscMoveComplete(const QString& mountPoint);
    // Convert: every check of the launch, then the conversion dialog with the window hidden.
    void onPrepareConvertStart();
    // The hidden Ctrl+Shift+Alt+C: the same launch, the run writing the converter's batch
    // files instead of converting.
    void onOutputConvertInfo();
    void onStateConvertChanged(bool converting);
    // Removes the rows of the discs ejected while the conversion ran.
    void postConvertRemoveDiscItems();

    // --- Main window commands ---------------------------------------------------------------
    void onBtnDestinationBrowseClicked();
    void onBtnDestinationFolderOpenClicked();
    // Preferences: the dialog runs over the window; afterwards the destination line and the
    // GPU buttons show what is stored, whatever the dialog's result.
    void onActionOptionsClicked();
    void onskinChanged(const QString& skin);
    // The product URL query has its answer: the preview page opens once the window is ready.
    void onReplyFinished();
    // The page's current row changed (or its data did): the profile box follows its profile.
    void onCurrentItemChanged(TcVideoModelItem* item, bool dataChanged);
    void onCurrentItemProfileChanged(TcVideoModelItem* item);
    // A profile chosen in the box goes to the current row and becomes the catalogue's current
    // profile.
    void onProfileItemChanged(const QModelIndex& profile);
    // While "Merge into one file" is ticked every row follows the box's profile.
    void onProfileApplyToAllClicked();
    void onBtnProfileApplyToAllClicked();
    void onChkMergeCheckedChanged();
    // The rows cannot be merged with one profile.
    void onCannetmerge();
    void curProfileDelete(const QModelIndex& deleted);
    void onMenuFileAboutToShow();
    void onMenuEditAboutToShow();
    void onMenuToolsAboutToShow();
    void onContextMenuAboutToShow();
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool error);
    void onTcVideoViewContextMenu(const QPoint& pos);
    // The drive sub-menus list the optical drives afresh each time they open.
    void onLoadDVDMenuAboutToShow();
    void onLoadBDMenuAboutToShow();
    void onActLoadDVDDisc();
    void onActLoadBDDisc();
    void onEditDataChangedDetail(const QModelIndex& index, int role, const QVariant& value);
    // The forced-subtitle box of the current row changed.
    void on_forcedsubtitleChanged(int state);
    // A row's subtitle choice: a text subtitle first needs the player's font cache, which is
    // built (after a question) while a dialog waits. Index -1 does nothing.
    void changeItemSubtitle(TcVideoModelItem* item, int index);
    // The last dialog holding rows of the list closed: queued disc removals are carried out.
    void onListRowsReleased();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void onActionMore_DealsTrig();

private:
    QString moreDealsText() const;
    void applyProductSwitches();
    void connectConversionLaunch();
    void connectCommands();
    bool launchChecksPassed(const QString& folder, QModelIndexList* rows, double* total,
                            bool* merged);
    void runConversionDialog(const QString& folder, const QModelIndexList& rows, double total,
                             bool merged);
    void showFolderNotAvailable(const QString& folder);
    void rebuildDriveMenu(QMenu* menu, QList<QAction*>* actions, bool dvd);
    void showProfileInBox(const QModelIndex& profile);
    // Takes the catalogue read at construction and puts the last used profile in the box.
    void loadProfileCatalogue(std::unique_ptr<TcProfileModel> catalogue);
    // The actions and buttons that run commands of the file-list page.
    void connectListPage();
    void setItemForcedSubtitle(TcVideoModelItem* item, int state);
    // The profile settings dialog asks whether the current row takes a profile.
    static bool checkProfileForCurrentItem(void* window, TcProfileItem* profile);

    std::unique_ptr<Ui::MainWindow> m_form;
    MainWindowBase* m_pFrame = nullptr;
    bool m_bReady = false;
    bool m_bConvertInfoMode = false;
    bool m_bVarelleEditor = true;
    bool m_bConverting = false;
    QStringList m_queuedDiscRemovals;
    const TcStorageService* m_pStorage = nullptr;
    QPointer<TcVideoModelItem> m_pCurrentItem;
    // While false the box's change signal is not acted on: the window moves the box itself.
    bool m_bSyncProfileBox = true;
    // While false a box change is not applied to the current row again.
    bool m_bApplyOnProfileChange = true;
    bool m_bApplyingToAll = false;
    QList<QAction*> m_lstDvdDriveActions;
    QList<QAction*> m_lstBdDriveActions;
    QMenu* m_pContextMenu = nullptr;
    QMenu* m_pMenuLoadDVD = nullptr;
    QMenu* m_pMenuLoadBD = nullptr;
    QAction* m_pConvertInfoAction = nullptr;
    // Lives in the frame window's title bar; this window deletes it.
    QPointer<frmUrlLable> m_pMoreDeals;
    std::unique_ptr<GetPopUrl> m_popUrl;
    TcFileInputFilter* m_pInputFilter = nullptr;
    TcProfileModel* m_pProfileModel = nullptr;
    int m_nFontCacheTimeoutMs = 5 * 60 * 1000;
};
