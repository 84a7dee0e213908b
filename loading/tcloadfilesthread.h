#pragma once

#include "loading/tcfolderwalk.h"

#include <QImage>
#include <QList>
#include <QModelIndex>
#include <QSize>
#include <QStringList>
#include <QThread>

#include <atomic>

class TcCUEItem;
class TcCUEMediaItem;
class TcFileInputFilter;
class TcInputFile;
class TcProbeAhead;
class TcProfileItem;
class TcVideoItem;
class TcVideoModel;
class TcVideoModelItem;
struct TcMediaInfo;

// The worker of one add-files request: walks folders, checks and probes each file, and builds one
// row per profile index (a CUE sheet gives a sheet row with a row per track). Every finished row
// is moved to the model's thread and handed over through a signal the model connects
// blocking-queued, so it is in the list before the next one is built. Failures travel as
// translated texts in the same signal. A cancel stops the walk before the next file; a probe
// still reading when the cancel comes is interrupted and fails.
class TcLoadFilesThread : public QThread
{
    Q_OBJECT

public:
    explicit TcLoadFilesThread(QObject* parent = nullptr);
    ~TcLoadFilesThread() override;

    void setLoadRequest(const QStringList& paths, bool audioRequired, const QSize& thumbnailSize,
                        TcFileInputFilter* inputFilter, TcVideoModel* model,
                        const QList<QModelIndex>& profileIndexes, bool everyCodecCombination);

    // Safe from any thread while the thread runs.
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }

    // Moves a row built on this thread, with every object it is made of, to thread.
    static void moveItemToThread(TcVideoModelItem* item, QThread* thread);

signals:
    void startLoadSingleFile(QString strFilePath);
    void loadFileResult(QString strFilePath, bool bLoadResult, QString strError,
                        TcVideoItem* pVideoItem);
    void loadedCUEMediaFile(TcCUEItem* pCUEItem, TcCUEMediaItem* pMediaFile, QString strFilePath,
                            bool bfirst);

protected:
    void run() override;

private:
    void loadPaths(const QStringList& paths);
    // Has the files after entries[current] probed ahead, up to the probe-ahead window.
    void probeAhead(const QFileInfoList& entries, int current);
    // Loads entries[index] (as `path`) with the next entries probed ahead meanwhile.
    void loadFileProbingAhead(const QFileInfoList& entries, int index, const QString& path);
    // Whether loadFile probes path (rather than refusing it first or reading it as a sheet).
    bool isProbedByLoadFile(const QFileInfo& entry) const;
    bool loadFolder(const QString& folder);
    void loadFile(const QString& path);
    bool probeFile(const QString& source, QString& error, bool audioRequired, TcMediaInfo& info,
                   QImage& thumbnail, bool& hasThumbnail);
    bool loadCueSheet(const QString& sheetPath, QString& error, bool audioRequired,
                      const QModelIndex& profileIndex, TcCUEItem*& sheetRow);
    QList<TcInputFile*> companionInputs(const QString& path, const TcMediaInfo& info,
                                        QString& error);
    // Builds and hands over the rows of one probed file; false when a row refused the source.
    bool emitRows(const QString& path, const TcMediaInfo& info, const QImage& thumbnail,
                  bool hasThumbnail, const QList<TcInputFile*>& companions);
    TcVideoItem* buildRow(const QString& path, const QModelIndex& profileIndex,
                          const TcMediaInfo& info, const QImage& thumbnail, bool hasThumbnail,
                          const QList<TcInputFile*>& companions, TcProfileItem* codecs,
                          QString& reason);

    static bool isCueFile(const QString& path);
    static bool isCueSupported();
    static bool isVideoStreamRequired();
    static bool isMxfFile(const QString& path);
    static bool isAppleSource(const QString& path);
    static QString suffixOf(const QString& path);

    QStringList m_paths;
    bool m_audioRequired = false;
    std::atomic<bool> m_cancelled{false};
    TcFileInputFilter* m_inputFilter = nullptr;
    TcVideoModel* m_model = nullptr;
    QSize m_thumbnailSize{-1, -1};
    QList<QModelIndex> m_profileIndexes;
    bool m_everyCodecCombination = false;
    TcFolderWalk m_walk;
    // Probes the next files while rows are handed over; null when probes run one at a time.
    TcProbeAhead* m_probeAhead = nullptr;
    int m_probeAheadWindow = 0;
};
