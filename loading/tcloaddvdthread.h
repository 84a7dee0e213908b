#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>

class QTCDVDInfoWrapper;
class TcDVDItem;
class TcDVDTitleItem;
class TcVideoModel;

// The worker of one DVD load: reads the structure of each title set through the DVD
// information wrapper, probes every title (and chapter) through the player library and hands
// each finished title, with its chapters, to the list model through loadDVDItem, which the
// model connects blocking-queued. The thread never touches the model's rows. A cancel reaches
// the library through the wrapper's callbacks, and the thread ends on its own.
class TcLoadDVDThread : public QThread
{
    Q_OBJECT

public:
    explicit TcLoadDVDThread(QObject* parent = nullptr);
    ~TcLoadDVDThread() override;

    // dvdPath: the DVD root with "/" separators, ending in "/". Called once, before start().
    void setLoadRequest(const QString& dvdPath, int loadingMode, const QStringList& ifoPaths,
                        QTCDVDInfoWrapper* dvdInfo, TcVideoModel* model,
                        const QModelIndex& profileIndex);

    QString resultText();
    bool isSucceeded() const { return m_succeeded; }
    bool hasLoadedItems() const { return m_loadedItems; }
    // The model refuses further titles (the disc left its drive).
    void stopLoading() { m_keepLoading = false; }

    // "AC3", "MPEG1"... for the DVD audio format codes.
    static QString audioFormatName(int format);

signals:
    void loadDVDItem(TcDVDItem* pDVDItem, TcDVDTitleItem* pTitleItem, QString strDVDPath,
                     bool bFirst);
    void dvdParserInfo(const QString& strInfo);
    void DVDLost(TcDVDItem* pDVDItem);

public slots:
    void userCanceled();

private slots:
    void dvdParserMenu(int nCur, int nTotal);

protected:
    void run() override;

private:
    bool canceled() const { return m_canceled.load(); }
    void loadTitleSet(TcDVDItem* dvd, const QString& discName, int titleSet, int ifoIndex,
                      int ifoCount, const QString& ifoName, bool* delivered, bool* stop);
    void writeDiagnostics();

    QString m_dvdPath;
    QStringList m_ifoPaths;
    QTCDVDInfoWrapper* m_dvdInfo = nullptr;
    TcVideoModel* m_model = nullptr;
    int m_loadingMode = 1;
    QModelIndex m_profileIndex;
    std::atomic<bool> m_canceled{false};
    std::atomic<bool> m_keepLoading{true};
    bool m_succeeded = true;
    QString m_resultText;
    bool m_loadedItems = false;
    bool m_showTitleThumbnail = false;
    bool m_showChapterThumbnail = false;
    QString m_diagnosticsDir;
    bool m_diagnostics = false;
    std::unique_ptr<QElapsedTimer> m_timer;
    QList<QPair<int, QString>> m_logEntries; // whole seconds, text
};
