#pragma once

#include "model/tccolumnkey.h"
#include "model/tcfileloader.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <functional>
#include <memory>

class QWidget;
class TcFileInputFilter;
class TcBDItem;
class TcDvdStructureReader;
class TcEditSettings;
class TcMergedItem;
class TcModelInteraction;
class TcTrimItem;
class TcWatermarkInfo;
struct TcOutputSettings;
class TcProfileModel;
class TcVideoModelItem;
class TcVideoModelItemContainer;
class TcVideoView;

// The item model of the conversion list: the tree of rows below one root container, one column
// per installed column key. Every data, edit and flag request goes to the row item with the
// key's text; the rows report their changes and structural edits back through this class.
class TcVideoModel : public QAbstractItemModel
{
    Q_OBJECT
    friend class TcVideoModelItem;

public:
    explicit TcVideoModel(QObject* parent = nullptr);
    ~TcVideoModel() override;

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    TcVideoModelItemContainer* rootItem() const { return m_pRootItem; }
    static TcVideoModelItem* itemFromIndex(const QModelIndex& index);
    // Invalid for null, for the root and for an item that is not (or not visibly) in the list.
    QModelIndex indexFromItem(const TcVideoModelItem* item, int column = 0) const;

    // keys: key constants ended by a null entry; column i shows the i-th key.
    void setColumnKeys(const char* const* keys);
    const char* columnKey(int column) const;
    int columnOfKey(const char* text) const;

    // The list view showing the rows. Its paints are paced while a loader hands rows over.
    // (A template, so that the view's class need not be known here: the call site converts.)
    template <class View> void setView(View* view)
    {
        m_pView = view;
        m_pViewObject = view;
    }
    TcVideoView* view() const { return m_pView; }
    void setProfileModel(TcProfileModel* profileModel);
    TcProfileModel* profileModel() const { return m_pProfileModel; }
    void setDialogParent(QWidget* parent) { m_pDialogParent = parent; }
    QWidget* dialogParent() const { return m_pDialogParent; }

    // How rows and operations talk to the user; the unattended form when none is installed.
    void setInteraction(TcModelInteraction* interaction) { m_pInteraction = interaction; }
    TcModelInteraction* interaction() const;

    // Rows held across dialogs (TcRowGuard): while any is held, removals that do not come from
    // the user wait; rowsReleased() tells when the last hold has ended.
    void holdRows();
    void releaseRows();
    bool rowsHeld() const { return m_nRowHolds > 0; }

    bool emitEditDataChanged(const QModelIndex& index);
    bool emitEditDataChangedDetail(const QModelIndex& index, int role, const QVariant& value);

    bool isTopLevelIndex(const QModelIndex& index) const;
    bool isFirstRow(const QModelIndex& index) const;
    bool isLastRow(const QModelIndex& index) const;
    bool isMovableIndex(const QModelIndex& index) const;
    bool containsItem(const TcVideoModelItem* item) const;
    bool containsIndex(const QModelIndex& index) const;
    // Whether item lies below ancestor (at any depth).
    static bool isDescendant(const TcVideoModelItem* item, const TcVideoModelItem* ancestor);
    // Whether item is shown by the model: every step up to the root is a visible child row.
    bool isInModel(const TcVideoModelItem* item) const;
    TcVideoModelItem* findDvdItem() const;
    TcVideoModelItem* findBdItem() const;

    // Whether a file of the list's sources (every input of every row, members and segments
    // included) is the file at path; paths are compared as files (canonical path, device and
    // inode), so "./", symbolic and hard links are found too.
    bool hasSourceFile(const QString& path) const;
    TcVideoModelItem* findItemBySource(const QString& path) const;

    // A base name whose file name (with suffix) no other output of the list uses, letter case
    // ignored: base, or base(1), base(2), ...
    QString uniqueOutputName(const TcVideoModelItem* outputItem, const QString& base,
                             const QString& suffix) const;
    // The outputs of this model tell it the file names they hold (empty: none), so that a name
    // nobody holds is known to be free without walking the list. Any thread may call it.
    void claimOutputName(const QString& before, const QString& after);

    // The overwrite answer given for all files of the current run collection.
    bool overwriteAnswerForAll(bool* replace) const;
    void setOverwriteAnswerForAll(bool given, bool replace);
    void clearOverwriteAnswerForAll() { setOverwriteAnswerForAll(false, false); }

    void checkAll();
    void uncheckAll();
    bool isAllCheckState(int state) const;

    static bool hasEditInput(TcVideoModelItem* item);
    static bool hasAudioStream(TcVideoModelItem* item);
    static void sourceKind(TcVideoModelItem* item, bool* hasVideo, bool* is3D);
    bool targetKind(const QModelIndex& index, bool* hasVideo, bool* is3D) const;

    // --- List editing operations --------------------------------------------------------------
    // Removal. A row is removable unless it is a DVD chapter, a chapter list, an outputs node
    // or the last output of a row. next receives the row the view should select afterwards
    // (null when none); only rows actually taken out of the tree are deleted.
    bool canRemoveIndexes(const QModelIndexList& indexes) const;
    bool removeItems(const QModelIndexList& indexes, TcVideoModelItem** next);
    bool removeAll();
    // Every row of the loaded DVD (Blu-ray): disc rows, disc members of merged rows and trim
    // rows cut from the disc. Always true.
    bool removeDvdItems(TcVideoModelItem** next);
    bool removeBdItems(TcVideoModelItem** next);
    // Whether a listed row (disc row, merged row with a disc member, trim row cut from a disc)
    // comes from a DVD (Blu-ray).
    bool hasDvdSource() const;
    bool hasBdSource() const;

    // Moves within the row's container: the new row, or -1.
    int moveTop(const QModelIndex& index);
    int moveUp(const QModelIndex& index);
    int moveDown(const QModelIndex& index);
    int moveBottom(const QModelIndex& index);

    // Merge: reason 1 when fewer than two rows can be merged, 2 when one is a multi-stream 3D
    // input. mergeItems appends a new merged row; the merged rows stay.
    bool canMerge(const QModelIndexList& indexes, int* reason) const;
    bool mergeItems(const QModelIndexList& indexes);
    QString uniqueMergeName() const;
    // "Clip-" and base, numbered "base(n)" while a listed trim row bears the name; the
    // numbered base is handed back.
    QString uniqueClipName(const QString& base, QString* decoratedBase) const;

    bool canTrim(const QModelIndex& index) const;
    bool appendTrimItem(TcTrimItem* trimItem);
    // Puts trimItem in the place of an earlier trim row (or of the trim row owning a given
    // segment); the earlier row is taken out, not deleted.
    bool replaceWithTrimItem(TcVideoModelItem* oldItem, TcTrimItem* trimItem);

    bool addOutput(const QModelIndex& index);
    // The edit record and output block a profile copy takes over a row's current output from.
    static bool profileSource(TcVideoModelItem* row, TcEditSettings** editSettings,
                              TcOutputSettings** outputSettings);
    // Gives every row the profile (with the source row's current output values when given);
    // rows that refuse are listed with their reasons.
    void applyProfileToAll(const QModelIndex& profileIndex, TcVideoModelItem* sourceRow,
                           QWidget* parent);

    static bool canEditVideo(TcVideoModelItem* row);
    // Copies the effect block (and the volume of top-level rows, when asked) to every row.
    void applyEffectSettingsToAll(const TcEditSettings* settings, bool withVolume);
    void applyWatermarkToAll(const TcEditSettings* settings, const TcWatermarkInfo* watermark);
    // The nearest siblings before and after row that have an edit record.
    static void neighbourItems(TcVideoModelItem* row, TcVideoModelItem** previous,
                               TcVideoModelItem** next);

    // The loaded discs, as the disc loading road leaves them. The model owns the DVD reader;
    // loader is the thread reading through it (the reader is released only after it ended).
    void setDvdReader(TcDvdStructureReader* reader, QThread* loader);
    TcDvdStructureReader* dvdReader() const { return m_pDVDInfo; }
    // mode: 1 playlists, 0 stream files, -1 none listed. The model owns both items; the one
    // not in the list waits for a switch of the load mode.
    void setBdItems(TcBDItem* playlistItem, TcBDItem* fileItem, int mode, const QString& path);
    TcBDItem* bdPlaylistItem() const { return m_pBDPlaylistItem; }
    TcBDItem* bdFileItem() const { return m_pBDFileItem; }
    int bdMode() const { return m_nBDMode; }
    QString bdPath() const { return m_strBDPath; }
    // How the Blu-ray information cache is reset once no Blu-ray row is left (installed by the
    // Blu-ray layer; nothing to reset without it).
    static void setBdCacheReset(const std::function<void()>& reset);

    // --- Loading discs ----------------------------------------------------------------------
    // The readers of DVD and Blu-ray structures (loader threads with their progress dialogs)
    // install themselves here. A loader places its rows into the model and answers whether it
    // succeeded, with the text to show when it did not (none: the loader has told the user). Until
    // one is installed a load of that kind fails with a message.
    struct DiscLoaders
    {
        std::function<bool(TcVideoModel* model, const QString& dvdFolder,
                           const QStringList& ifoPaths, const QModelIndex& profile, QWidget* parent,
                           int mode, QString* resultText)>
            dvd;
        std::function<bool(TcVideoModel* model, const QString& folder, const QModelIndex& profile,
                           QWidget* parent, int mode, QString* resultText)>
            bd;
    };
    static void setDiscLoaders(const DiscLoaders& loaders);
    static DiscLoaders installedDiscLoaders();
    // Loads the DVD the IFO files belong to (mode 1 to 3); asks first before a listed DVD is
    // replaced and, with askMode, for the loading mode. False when refused or failed.
    bool loadDvd(const QStringList& ifoPaths, const QModelIndex& profile, QWidget* parent,
                 bool askMode, int mode);
    // folder ends with a separator; every "*.IFO" of its VIDEO_TS folder is loaded.
    bool loadDvdFolder(const QString& folder, const QModelIndex& profile, QWidget* parent,
                       bool askMode, int mode);
    // mode 1 playlists, 0 stream files; fresh: a new Blu-ray replaces the listed one (after a
    // question), otherwise the other mode of the listed one is read.
    bool loadBd(const QString& folder, const QModelIndex& profile, QWidget* parent, int mode,
                bool fresh);
    // Shows the Blu-ray in the other load mode, reading it first when needed.
    bool switchBdLoadMode(int mode);

    // --- Run list ---------------------------------------------------------------------------
    bool hasCheckedOutput() const;
    // True when every fully checked row with checked outputs accepts the folder; otherwise
    // the refused rows are shown with their reasons.
    bool checkOutputs(QWidget* parent, const QString& outputFolder);
    void setDvdOnlyTitleOutput(bool on) { m_bDVDTitlesOnly = on; }
    bool dvdOnlyTitleOutput() const { return m_bDVDTitlesOnly; }
    // The rows to convert, in walk order, each prepared for the folder; total grows by each
    // row's playing time times its checked outputs. False when a row refused to prepare.
    // A row is one entry of the run however many outputs it has: it converts each of them.
    bool collectConvertItems(QModelIndexList* list, double* total, QWidget* parent,
                             const QString& outputFolder);
    bool collectConvertRows(const QModelIndex& parentIndex, QModelIndexList* list, double* total,
                            QWidget* parent, const QString& outputFolder);
    // The item joining every checked row into one output (not part of the list).
    bool buildMergedOutputItem(int* reason);
    TcMergedItem* mergedOutputItem(int* reason);
    // The item the last build kept, without building one.
    TcMergedItem* builtMergedOutputItem() const { return m_pMergedOutputItem; }
    void setDvdFromDisc(bool on) { m_bDVDFromDisc = on; }
    bool isDvdFromDisc() const { return m_bDVDFromDisc; }
    void setBdFromDisc(bool on) { m_bBDFromDisc = on; }
    bool isBdFromDisc() const { return m_bBDFromDisc; }
    bool hasCheckedDvdSource() const;
    bool hasCheckedBdSource() const;

public slots:
    // A user profile was deleted: rows that used it take the current profile.
    void itemProfileDelete(const QModelIndex& index);

private:
    struct RunPick
    {
        bool take = false;
        bool descend = true;
    };
    // Whether a row of a run is taken and whether its children are walked; ask: the DVD
    // only-title question may be asked (once per collection).
    RunPick runPick(TcVideoModelItem* row, bool ask, QWidget* parent);
    bool collectRunRows(TcVideoModelItem* parentItem, QModelIndexList* list, double* total,
                        QWidget* parent, const QString& outputFolder);
    void collectCheckedRows(TcVideoModelItem* parentItem, QList<TcVideoModelItem*>* items,
                            QModelIndexList* indexes);
    void collectRefusedOutputs(TcVideoModelItem* parentItem, const QString& outputFolder,
                               QStringList* names, QStringList* reasons);
    bool hasDiscSource(bool dvd, bool checkedOnly) const;
    QModelIndexList discSourceIndexes(bool dvd) const;
    bool isRemovable(const TcVideoModelItem* item) const;
    void addTopMost(QList<TcVideoModelItem*>* list, TcVideoModelItem* item) const;
    void collapseSelection(QList<TcVideoModelItem*>* list) const;
    TcVideoModelItem* bottomMostItem(const QList<TcVideoModelItem*>& list) const;
    static TcVideoModelItem* nextAfterRemoval(TcVideoModelItem* item,
                                              const QList<TcVideoModelItem*>& list);
    QList<TcVideoModelItem*> rowsOfIndexes(const QModelIndexList& indexes) const;
    bool hasTopLevelRow(int type, const QString& name) const;
    int moveRow(const QModelIndex& index,
                int (TcVideoModelItemContainer::*move)(TcVideoModelItem*));
    void releaseDvdReader();
    void releaseRetiredDvdReaders(bool all);
    static void resetBdCache();
    // What the list operations own beside the tree; the destructor lets it go.
    void releaseListState();

    TcMergedItem* m_pMergedOutputItem = nullptr;
    TcDvdStructureReader* m_pDVDInfo = nullptr;
    QPointer<QThread> m_pDVDReaderLoader;
    // Readers of removed DVDs whose loader had not ended yet.
    QList<QPair<QPointer<QThread>, TcDvdStructureReader*>> m_lstRetiredDvdReaders;
    TcBDItem* m_pBDPlaylistItem = nullptr;
    TcBDItem* m_pBDFileItem = nullptr;
    int m_nBDMode = -1;
    QString m_strBDPath;
    QPersistentModelIndex m_idxBDProfile;
    bool m_bDVDTitlesOnly = true;
    bool m_bOnlyTitleAsked = false;
    bool m_bDVDFromDisc = false;
    bool m_bBDFromDisc = false;

public:
    static QImage thumbVideoImage();
    static QImage thumbAudioImage();
    static QImage thumbMergeImage();
    static QImage thumbTrimImage();
    static QImage thumbTrimMergeImage();
    static QImage thumbDVDImage();
    static QImage thumbBDImage();
    static QImage thumbCueImage();
    static QImage thumbVideoImageSmall();
    static QImage thumbAudioImageSmall();
    static QImage thumbMergeImageSmall();
    static QImage thumbTrimImageSmall();
    static QImage thumbTrimMergeImageSmall();
    static QImage thumbDVDImageSmall();
    static QImage thumbBDImageSmall();
    static QImage thumbCueImageSmall();
    static QImage thumbInput3DEditImage();

    // The height of every row: 40 pixels times the screen factor.
    static int rowHeight();

signals:
    void filesAppended();
    void editDataChanged(QModelIndex index);
    void editDataChangedDetail(QModelIndex index, int role, QVariant value);
    void connotmerge();
    void rowsReleased();

public slots:
    void itemDataChanged(TcVideoModelItem* item, TcColumnKey key, int role, const QVariant& value);
    void itemDataChanged(TcVideoModelItem* item, TcColumnKey key, int role);
    void itemDataChanged(TcVideoModelItem* item, TcColumnKey key);
    void itemChanged(TcVideoModelItem* item);

private:
    // Structural notifications of the rows (through TcVideoModelItem's begin/end operations).
    void beginInsertItems(TcVideoModelItem* item, int first, int last);
    void endInsertItems();
    void beginRemoveItems(TcVideoModelItem* item, int first, int last);
    void endRemoveItems();
    bool beginMoveItems(TcVideoModelItem* source, int first, int last,
                        TcVideoModelItem* destination, int destinationRow);
    void endMoveItems();
    bool isShownParent(const TcVideoModelItem* item) const;
    bool isOutputNameUnique(const TcVideoModelItem* except, const QString& fileName) const;
    QModelIndex parentIndexOf(const TcVideoModelItem* item) const;

    TcVideoModelItemContainer* m_pRootItem = nullptr;
    QMap<int, const char*> m_mapColumnKeys;
    QVector<QString> m_columnKeyNames; // the keys' texts, by column
    TcProfileModel* m_pProfileModel = nullptr;
    TcVideoView* m_pView = nullptr;
    QPointer<QObject> m_pViewObject;
    bool m_bOverwriteAllGiven = false;
    bool m_bOverwriteAllValue = false;
    QWidget* m_pDialogParent = nullptr;
    TcModelInteraction* m_pInteraction = nullptr;
    int m_nRowHolds = 0;
    // One entry per open begin call: whether it reached the views.
    QVector<bool> m_notifyStack;
    // Case-folded output file name -> number of this model's outputs holding it.
    mutable QMutex m_namesMutex;
    QHash<QString, int> m_outputNames;
    TcFileInputFilter* m_pInputFilter = nullptr;

    // --- Adding files: the add-files request and its loader ------------------------------
public:
    // The add-files road (counting, loader thread, dialogs) installs itself here; each model
    // makes one loader from the factory when it first adds files. Until one is installed,
    // adding files ends with a message and leaves the list as it was.
    using FileLoaderFactory = std::function<std::unique_ptr<TcFileLoader>(TcVideoModel* model)>;
    static void setFileLoaderFactory(const FileLoaderFactory& factory);
    static FileLoaderFactory installedFileLoaderFactory();

    // Each schedules the request to run after the current event (a file dialog or a drop) and
    // answers true. The rows come one per profile index; with nameWithProfile they carry the
    // profile in their names, with expandProfiles one row per codec combination of the profile.
    bool appendFiles(const QStringList& paths, const QList<QModelIndex>& profileIndexes,
                     bool nameWithProfile, bool expandProfiles, QWidget* dialogParent,
                     bool addFileTitle);
    bool appendFilesAt(const QStringList& paths, const QModelIndex& profileIndex,
                       QWidget* dialogParent);
    bool appendFolder(const QString& folder, const QModelIndex& profileIndex,
                      QWidget* dialogParent);
    bool nameItemsWithProfile() const { return m_bNameWithProfile; }
    // The accepted input formats the file loader checks every file against (none: all).
    void setInputFilter(TcFileInputFilter* filter) { m_pInputFilter = filter; }
    TcFileInputFilter* inputFilter() const { return m_pInputFilter; }
    bool isLoadingFiles() const;
    // The list view as an object (for the loader's paint pacing); null without a view.
    QObject* viewObject() const { return m_pViewObject.data(); }

private slots:
    void appendFilesImpl();

private:
    TcFileLoader::Request m_fileRequest;
    bool m_bNameWithProfile = false;
    std::unique_ptr<TcFileLoader> m_pFileLoader;
};
