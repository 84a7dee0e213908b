#pragma once

#include <QElapsedTimer>
#include <QObject>

class TcConverter;
class TcEditSettings;
struct TcOutputSettings;

// The Qt face of one converter driver with one task: it polls the driver on a timer and turns
// its result codes into signals, and carries pause, continue and cancel to it. A converter that
// has not ended some time after a cancel is killed. Lives on the GUI thread.
class QTCConverterWrapper : public QObject
{
    Q_OBJECT
public:
    // How long a start waits on the GUI thread for the task's probe facts.
    static constexpr int kFactsWaitMs = 8;
    // Milliseconds between two polls, and after a cancel before a converter that has not ended
    // is killed.
    static constexpr int kPollIntervalMs = 500;
    static constexpr int kKillAfterCancelMs = 180000;

    explicit QTCConverterWrapper(QObject* parent = nullptr);
    ~QTCConverterWrapper() override;

    void setCpuAffinity(int mask);
    bool init();
    // The records are the caller's and must outlive the wrapper: the driver keeps their
    // addresses.
    bool AddTask(const TcOutputSettings* output, const TcEditSettings* input);
    bool AddMergeTask(const TcOutputSettings* output, int count, const TcEditSettings* first);
    void setOutputConvertInfoMode();
    bool startConvert();
    bool pauseConvert();
    bool continueConvert();
    bool cancelConvert();

    // 0 idle, 1 paused, 2 running.
    int state() const { return m_nState; }
    bool isPolling() const { return m_nTimerId != 0; }
    TcConverter* converter() const { return m_pConverter; }

    // Tests shorten the poll interval, the wait before the kill after a cancel and the grace a
    // converter gets to end before it is killed, for every wrapper created afterwards (0 or
    // below: the defaults).
    struct Timings
    {
        int pollMs = 0;
        int killAfterCancelMs = 0;
        int killGraceMs = 0;
    };
    static void setTimingsForTest(const Timings& timings);

signals:
    void convertStarted();
    void convertPaused();
    void convertStopped(bool bError, bool bCanceled);
    void progressChanged(double nProgress);

protected slots:
    void onConvertStarted();
    void onConvertPaused();
    void onConvertStopped(bool bError, bool bCanceled);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    bool canAddTask() const;
    // One look at the driver: progress, start of the next task, the end of the run.
    void poll();
    // A look at the next turn of the event loop, besides the regular poll: a converter starts
    // at once and its end is seen at once, which matters for runs of many short tasks.
    void pollSoon();

    TcConverter* m_pConverter = nullptr;
    bool m_bInitialized = false;
    int m_nState = 0;
    int m_nTimerId = 0;
    double m_dLastProgress = 0;
    int m_nTaskCount = 0;
    // Monotonic, so a change of the wall clock can neither hasten nor delay the kill.
    QElapsedTimer m_cancelClock;
    int m_nPollMs = kPollIntervalMs;
    int m_nKillAfterCancelMs = kKillAfterCancelMs;
};
