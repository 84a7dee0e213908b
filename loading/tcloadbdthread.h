#pragma once

#include <QImage>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QThread>

#include <atomic>

class QTCBDInfoWrapper;
class TcBDItem;
class TcBDMediaItem;
class TcVideoModel;
class TcVideoModelItem;
struct TcAudioTrackEntry;
struct TcMediaInfo;

// The worker of one Blu-ray load: one Blu-ray item for the disc and a row per usable source, in
// playlist mode (mode 1: playlists of at least 10 s, longest first, and with 3D input a second
// row per 3D playlist) or stream-file mode (any other mode: a row per "*.m2ts" file, and with 3D
// input a second row per file with an SSIF file). Rows are handed to the model through
// LoadedBDItems, which the model connects blocking-queued; the 3D rows go as one batch at the
// end. Cancel and stop are flags the worker polls between sources.
class TcLoadBDThread : public QThread
{
    Q_OBJECT

public:
    TcLoadBDThread();
    // Waits for the run to end; deletes the reader (which closes the disc).
    ~TcLoadBDThread() override;

    // path: the Blu-ray root ("\" and a final "/" are mended); an empty disc name takes the last
    // part of the path.
    void setLoadRequest(const QString& discName, const QString& path, int mode, TcVideoModel* model,
                        const QModelIndex& profileIndex);
    // "Succeed." when the run succeeded; otherwise its failure text ("Fail to load Blu-ray." when
    // none was set).
    QString resultText();
    bool isSucceeded() const { return m_bSucceeded; }
    bool needsHelpDialog() const { return m_bHelpDialog; }
    // Rows built from now on are deleted instead of delivered.
    void stopLoading() { m_bKeepLoading.store(false); }
    // Whether the Blu-ray item was handed to the model with a first delivery.
    bool hasDelivered() const { return m_bDelivered; }
    TcBDItem* bdItem() const { return m_pBDItem; }

public slots:
    void userCanceled() { m_bCanceled.store(true); }

signals:
    void BDParserInfo(QString info);
    void LoadedBDItems(int nLoadMode, TcBDItem* pBDItem, QList<TcVideoModelItem*>* items,
                       QString strBDPath, bool first);
    void BDLost(TcBDItem* pBDItem);

protected:
    void run() override;

private:
    struct Playlist
    {
        double duration = 0;
        int handle = 0;
        QString name;
    };

    void loadPlaylists(bool want3D);
    void loadStreamFiles(bool want3D);
    bool addPlaylistItem(const Playlist& playlist, bool showThumbnail, QImage* image);
    bool addPlaylist3DItem(const Playlist& playlist, const QImage& image);
    void addStreamFileItems(const QString& streamFolder, const QString& fileName,
                            bool showThumbnail, bool want3D);
    bool hasSsifFile(const QString& fileName) const;
    QString streamFolder() const;
    TcBDMediaItem* buildRow(const QString& uri, TcMediaInfo& info, const QImage& image,
                            bool hasThumbnail, const QList<TcAudioTrackEntry>& audio,
                            const QList<TcAudioTrackEntry>& subtitles);
    void deliver(QList<TcVideoModelItem*> rows);
    void matchPlaylistAudio(int playlist, TcMediaInfo& info, QList<TcAudioTrackEntry>& kept);
    void matchPlaylistSubtitles(int playlist, TcMediaInfo& info, QList<TcAudioTrackEntry>& kept);
    void matchFileAudio(TcMediaInfo& info, QList<TcAudioTrackEntry>& kept);
    void matchFileSubtitles(TcMediaInfo& info, QList<TcAudioTrackEntry>& kept);
    static void fillTrackTables(TcVideoModelItem* row, const QList<TcAudioTrackEntry>& audio,
                                const QList<TcAudioTrackEntry>& subtitles);
    static QString numberedUri(const char* form, const QString& folder, const QString& fileName);

    QTCBDInfoWrapper* m_pBDInfo = nullptr;
    std::atomic<bool> m_bCanceled{false};
    std::atomic<bool> m_bKeepLoading{true};
    bool m_bSucceeded = true;
    bool m_bHelpDialog = false;
    bool m_bDelivered = false;
    bool m_bItemReported = false;
    QString m_strResult;
    QString m_strPath;
    QString m_strDiscName;
    TcVideoModel* m_pModel = nullptr;
    TcBDItem* m_pBDItem = nullptr;
    QList<TcVideoModelItem*> m_lst3DPlaylistItems;
    QList<TcVideoModelItem*> m_lst3DFileItems;
    int m_nMode = 1;
    QPersistentModelIndex m_idxProfile;
};
