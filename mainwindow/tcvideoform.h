#pragma once

#include <QFrame>
#include <QModelIndex>
#include <QPointer>
#include <QStringList>

#include <memory>

class MainWindow;
class QAction;
class QKeySequence;
class TcFileInputFilter;
class TcVideoModel;
class TcVideoModelItem;
class TcVideoPlayer;
class TcVideoView;
class GettingStartedFrm;

namespace Ui {
class TcVideoForm;
}

// The file-list page of the main window: the Getting Started page while the conversion list is
// empty, the list view once it holds rows. The page owns the list model, follows the selection
// with the preview pane, answers the main window's enable-state questions and runs the commands
// that change the list (sources added, discs loaded and removed, rows removed and checked).
//
// Drives are mount points: the drive a loaded disc came from is remembered as the mount point
// of its optical drive (empty when the disc was loaded from a folder elsewhere), and a disc that
// leaves its drive is reported by that mount point.
class TcVideoForm : public QFrame
{
    Q_OBJECT
public:
    explicit TcVideoForm(QWidget* parent = nullptr);
    ~TcVideoForm() override;

    // Set by the main window right after it created the page.
    void setMainWindow(MainWindow* window);
    void setVideoPlayer(TcVideoPlayer* player);
    void setInputFilter(TcFileInputFilter* filter);
    TcVideoModel* model() const { return m_pModel; }
    TcVideoView* view() const;
    GettingStartedFrm* gettingStartedPage() const;
    TcVideoModelItem* currentItem() const { return m_pCurrentItem; }
    // 0 while the Getting Started page shows, 1 while the list shows.
    int currentPage() const;

    // --- Enable-state questions of the main window's menu entries and buttons ---------------
    bool hasRows() const;
    int topLevelRowCount() const;
    int selectedRowCount() const;
    bool currentItemHasSingleOutput() const;
    bool currentItemHasEditSettings() const;
    bool canCheckAll() const;
    bool canUncheckAll() const;
    bool isFirstRow(TcVideoModelItem* item) const;
    bool isLastRow(TcVideoModelItem* item) const;
    bool canRemoveSelection() const;
    bool canTrim() const;
    bool can3DEdit() const;
    bool canEditInput() const;
    bool canEditAudio() const;
    bool canEditAny() const;
    bool canEditEffect() const;
    bool canCrop() const;
    bool canWatermark() const;
    bool isMovingRows() const { return m_bMovingRows; }

    // --- Operations of the main window ------------------------------------------------------
    bool stopPreview();
    void applyProfileToAll(const QModelIndex& profileIndex, TcVideoModelItem* item);
    void selectItemSubtitleTrack(TcVideoModelItem* item, int track);
    void setItemForcedSubtitle(TcVideoModelItem* item, bool forced);
    void selectLastRow();
    bool hasCheckedItems() const;
    // Whether every checked row accepts its outputs in the folder; the refused rows are listed.
    bool checkItemsForOutput(const QString& outputFolder);
    // The rows of a row-by-row run, each prepared for the folder, and their total playing
    // time in seconds; false when a row refused or nothing is left to convert.
    bool collectItemsToConvert(const QString& outputFolder, QModelIndexList* items,
                               double* totalDuration);
    // The rows of the disc that was in the drive mounted at mountPoint go; any other mount
    // point changes nothing.
    void removeDiscItems(const QString& mountPoint);

    // --- Adding sources ----------------------------------------------------------------------
    void addVideoFiles(const QList<QModelIndex>& profiles, bool nameWithProfile,
                       bool expandProfiles);
    bool loadDvdDisc(const QString& path);
    bool loadBdPath(const QString& path, int mode);
    // The nearest folder, from path upwards, that holds the DVD (Blu-ray) structure, with
    // forward slashes and a trailing "/"; empty when there is none.
    static QString findDvdRoot(const QString& path);
    static QString findBdRoot(const QString& path);
    // The DVD root on the first optical drive that holds one; the drive (its mount point)
    // holding a Blu-ray.
    bool findDvdDisc(QString* root) const;
    bool findBdDisc(QString* drive) const;
    void selectFirstDvdTitle();
    void selectFirstBdEntry();

    // The optical drive (mount point) the loaded DVD and Blu-ray came from; empty when they
    // came from elsewhere or none was loaded.
    QString unitMaskDvd() const { return m_strUnitMaskDvd; }
    QString unitMaskBd() const { return m_strUnitMaskBd; }
    int lastEditPage() const { return m_nLastEditPage; }
    // Runs the edit dialog on the single selected row, opening the given page; answers the
    // page it closed on.
    int openEditDialog(int page);
    // Runs the single-page edit dialog on the single selected row, opening the given tab, and
    // writes its settings back when it was accepted.
    void openEditDlg(int tab);

    // --- List commands -------------------------------------------------------------------------
    // Adds to list the index's item when the view shows it expanded, then the same for its
    // child rows, depth first; true when the list is not empty.
    bool collectExpandedItems(const QModelIndex& index, QList<QPointer<TcVideoModelItem>>* list);
    void reexpandItems(const QList<QPointer<TcVideoModelItem>>& list);
    void expandItem(TcVideoModelItem* item);
    // Appends the files below folder for the media-information export; false when the folder
    // does not exist.
    bool collectMediaInfoFiles(QStringList* list, const QString& folder);
    // The hidden tools' actions (shortcuts that appear in no menu).
    QList<QAction*> hiddenToolActions() const { return m_hiddenTools; }

signals:
    void currentItemChanged(TcVideoModelItem* pItem, bool bDataChanged);
    void currentItemProfileChanged(TcVideoModelItem* pItem);
    void contextMenu(const QPoint& pos);
    void cmdActPreferences();
    void itemeditchanged();
    void fileadd();

public slots:
    void onCUDAFlagChanged(bool bChecked);
    void onATIFlagChanged(bool bChecked);
    void onViewListMode();
    void onViewReportMode();

    void onActAddVideo();
    void onActAddFolder();
    void onBtnLoadDVD();
    void onActLoadDVDDisc();
    void onActLoadDVDFolder();
    void onActLoadDVDIfos();
    void onBtnLoadBD();
    void onActLoadBDDisc();
    void onActLoadBDFolder();
    void onBtnLoadDisc();

    void onActRemove();
    void onActRemoveAll();
    void onActMerge();
    void onActRename();
    void onActAddOutput();
    void onActMoveTop();
    void onActMoveUp();
    void onActMoveDown();
    void onActMoveBottom();
    // Cuts the selected row (a list row, a trim row or one of its segments) into segments in
    // the "Clip" dialog.
    void onActTrim();
    void onActCheckAll();
    void onActUncheckAll();

    void onActProperty();
    void onAct3D();
    void onActCrop();
    void onActEffect();
    void onActWatermark();
    void onActAudio();
    void onActEdit();

    void onBtnBDPlaylistModeClicked();
    void onBtnBDFileModeClicked();

    void onTcVideoViewSelectedItemsChanged(const QModelIndexList& indexes);
    void onTcVideoViewContextMenu(const QPoint& pos);
    void onModeldataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void onModelEditDataChanged(const QModelIndex& index);
    void onModelRowsInserted(const QModelIndex& parent, int start, int end);
    void onModelRowsRemoved(const QModelIndex& parent, int start, int end);
    void onModelReset();
    void onFilesAppended();

    void onTcVideoViewFileDropped(const QStringList& files);

    void onAccelLoadFilesWithProfiles();
    void onCheckMissingFiles();
    void onAccelLoadFilesWithH264Profiles();
    void onAccelLoadFilesWithMediaInfoOut();

    bool isDVDDiscLoaded(const QString& path);
    bool isBDDiscLoaded(const QString& path);

protected slots:
    void onViewTriggerCurItemPlay();
    void onViewTriggerCurItemPause();
    void onViewTriggerCurItemStop();
    void onViewTriggerCurItemProfileSetting();
    void onViewTriggerCurItemDelete();
    void onViewTriggerCurItemMoveUp();
    void onViewTriggerCurItemMoveDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QModelIndex currentProfileIndex() const;
    void refreshActions();
    void showPageFor(int topLevelRows);
    // Shows the current item again after a change of its data, restarting a playing preview.
    void restartPreviewOfCurrentItem();
    // The DVD loading mode and whether its dialog is shown, reconciled with the product.
    void prepareDvdLoadingMode(bool* ask, int* mode) const;
    void expandAndSelectFirstChild(TcVideoModelItem* discItem);
    static QString findRoot(const QString& path, const QStringList& names);
    static QString senderPath(QObject* sender);
    void moveSelectedRow(int (TcVideoModel::*move)(const QModelIndex&));
    // The "All Profiles" profiles the predicate takes, as indexes of the list's profile model.
    QList<QModelIndex> allProfileIndexes(bool h264Only) const;
    void addHiddenTool(const QKeySequence& keys, void (TcVideoForm::*slot)());

    std::unique_ptr<Ui::TcVideoForm> m_form;
    TcVideoPlayer* m_pPlayer = nullptr;
    TcVideoModel* m_pModel = nullptr;
    QPointer<TcVideoModelItem> m_pCurrentItem;
    TcFileInputFilter* m_pInputFilter = nullptr;
    bool m_bVarelleEditor = true;
    MainWindow* m_pMainWindow = nullptr;
    QString m_strUnitMaskDvd;
    QString m_strUnitMaskBd;
    bool m_bMovingRows = false;
    int m_nLastEditPage = 1;
    QList<QAction*> m_hiddenTools;
};
