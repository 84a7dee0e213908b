#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QMutex>
#include <QStringList>
#include <QVector>

class QWidget;
class TcAddFileProcessingDlg;
class TcCUEItem;
class TcCUEMediaItem;
class TcFolderWalk;
class TcLoadFilesThread;
class TcModelInteraction;
class TcProfileModel;
class TcVideoModelItem;
class TcVideoItem;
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

    void setView(TcVideoView* view) { m_pView = view; }
    TcVideoView* view() const { return m_pView; }
    void setProfileModel(TcProfileModel* profileModel);
    TcProfileModel* profileModel() const { return m_pProfileModel; }
    void setDialogParent(QWidget* parent) { m_pDialogParent = parent; }
    QWidget* dialogParent() const { return m_pDialogParent; }

    // How rows and operations talk to the user; the unattended form when none is installed.
    void setInteraction(TcModelInteraction* interaction) { m_pInteraction = interaction; }
    TcModelInteraction* interaction() const;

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

public slots:
    void itemDataChanged(TcVideoModelItem* item, const char* key, int role, const QVariant& value);
    void itemDataChanged(TcVideoModelItem* item, const char* key, int role);
    void itemDataChanged(TcVideoModelItem* item, const char* key);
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
    TcProfileModel* m_pProfileModel = nullptr;
    TcVideoView* m_pView = nullptr;
    bool m_bOverwriteAllGiven = false;
    bool m_bOverwriteAllValue = false;
    QWidget* m_pDialogParent = nullptr;
    TcModelInteraction* m_pInteraction = nullptr;
    // One entry per open begin call: whether it reached the views.
    QVector<bool> m_notifyStack;
    // Case-folded output file name -> number of this model's outputs holding it.
    mutable QMutex m_namesMutex;
    QHash<QString, int> m_outputNames;

    // --- Adding files: the add-files request and its loader thread --------------------------
public:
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
    bool isLoadingFiles() const { return m_pLoadFilesThread != nullptr; }

public slots:
    void appendFilesImpl();
    void onLoadSingleFileStarted(const QString& path);
    void onGotSingleFileInfo(const QString& path, bool ok, const QString& error, TcVideoItem* item);
    void onLoadedCUEFile(TcCUEItem* cueItem, TcCUEMediaItem* track, const QString& path,
                         bool first);
    void onLoadFileThreadFinished();
    void onUserCancelAddFileProcess();

private:
    // Adds the number of files below folder to count; false when the user cancelled (or the
    // folder does not exist), which ends the request.
    bool countFolderEntries(TcAddFileProcessingDlg* dialog, const QString& folder, int& count,
                            TcFolderWalk& walk);
    // Stops a running loader and waits for it (the model is going away).
    void stopFileLoading();

    QStringList m_lstPendingPaths;
    QList<QModelIndex> m_lstPendingProfiles;
    bool m_bAddFileTitle = false;
    bool m_bNameWithProfile = false;
    bool m_bExpandProfiles = false;
    int m_nLoadedCount = 0;
    int m_nFailedCount = 0;
    QStringList m_lstFailedPaths;
    QStringList m_lstFailedReasons;
    TcAddFileProcessingDlg* m_pAddFileDlg = nullptr;
    TcLoadFilesThread* m_pLoadFilesThread = nullptr;
};
