#pragma once

#include <QFrame>
#include <QList>
#include <QModelIndex>

#include <memory>
#include <vector>

class TcClipwright;
class TcClipwrightPageWidget;
class TcVideoModel;
class TcVideoModelItem;
namespace Ui {
class TcClipwrightManger;
}

// One row of a run as the scheduler keeps it.
struct TcClipwrightEntry
{
    // Row states, shared with the progress dialog.
    enum State
    {
        Waiting = 0,
        Running = 1,
        Paused = 2,
        Completed = 3,
        Canceled = 4,
        Failed = 5
    };

    QModelIndex index; // invalid in a merged run
    TcClipwright* page = nullptr;
    TcClipwrightPageWidget* pageWidget = nullptr;
    int outputIndex = 0; // among the row's checked outputs
    int state = Waiting;
    int percent = 0;      // of the current output, 0..99
    double converted = 0; // seconds of the current output
};

// The scheduler of one conversion run: one entry and page per row (or one for a merged item),
// at most maxParallel converting at once, each row's checked outputs one after another on its
// page, and pause, continue and cancel for the whole run. It sits, never shown, in the progress
// dialog, which reads the rows' states once a second. GUI thread only.
class TcClipwrightManger : public QFrame
{
    Q_OBJECT
public:
    explicit TcClipwrightManger(QWidget* parent = nullptr);
    ~TcClipwrightManger() override;

    void setVideoModel(TcVideoModel* model) { m_pModel = model; }
    // A limit below 1 counts as 1.
    void setMaxParallel(int count);
    int maxParallel() const { return m_nMaxParallel; }
    void setCpuAffinity(int mask) { m_nAffinityMask = mask; }
    void setConvertInfoMode(bool on) { m_bConvertInfoMode = on; }

    int setItems(const QList<QModelIndex>& rows);
    int setMergedItem(TcVideoModelItem* item);
    void start();
    void pauseAll();
    void continueAll();
    void cancelAll();

    int stateOf(const QModelIndex& index) const;
    int percentOf(const QModelIndex& index) const;
    double convertedOf(const QModelIndex& index) const;

    bool allFinished() const { return m_bAllFinished; }
    bool isCancelling() const { return m_bCancelling; }
    bool isPaused() const { return m_bPaused; }
    int runningCount() const { return m_nRunningCount; }
    int finishedCount() const { return m_nFinishedCount; }
    int entryCount() const { return int(m_entries.size()); }
    const TcClipwrightEntry* entryAt(int i) const;

public slots:
    void onProgressChanged(double nProgress);
    void onItemConvertStarted();
    void onItemConvertPaused();
    void onItemConvertStopped(bool bError, bool bCanceled);

private:
    TcClipwrightEntry* addEntry(const QModelIndex& index);
    void schedule();
    bool hasWaitingEntry() const;
    const TcClipwrightEntry* findEntry(const QModelIndex& index) const;
    TcClipwrightEntry* entryOfSender();

    Ui::TcClipwrightManger* m_form;
    QList<QModelIndex> m_rows;
    std::vector<std::unique_ptr<TcClipwrightEntry>> m_entries;
    TcVideoModel* m_pModel = nullptr;
    TcVideoModelItem* m_pMergedItem = nullptr;
    int m_nMaxParallel = 0;
    int m_nRowCount = 0;
    int m_nFinishedCount = 0;
    int m_nRunningCount = 0;
    bool m_bCancelling = false;
    bool m_bPaused = false;
    bool m_bAllFinished = false;
    bool m_bConvertInfoMode = false;
    int m_nAffinityMask = 0;
    bool m_bMerged = false;
    // Set while a scheduling pass walks the entries: a row that ends inside the pass (an output
    // that could not start) leaves the rest of the walk to that pass.
    bool m_bScheduling = false;
};
