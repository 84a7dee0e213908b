/*
 * Drives one TcConverter from the GUI thread as a small state machine. init resets it to idle,
 * tasks are added while it is idle, and startConvert moves it to running and emits convertStarted;
 * the constructor's own connection turns that signal into a repeating poll timer. Each poll reads
 * the progress and the driver's result code. Success or failure returns the wrapper to idle and
 * emits convertStopped, whose own slot stops the timer. A cancel only asks the driver to stop: the
 * poll reports it once the converter has ended, or kills the converter when it outlasts the kill
 * delay.
 */
#include "conversion/qtcconverterwrapper.h"

#include "conversion/tcconverter.h"
#include "platform/kxloghelper/kxloghelper.h"

#include <QTimer>
#include <QTimerEvent>

namespace {
const char kTimerTag[] = "QTCConverterWrapper::timerEvent";

// Read by each wrapper's constructor, so a change affects only wrappers built afterwards; with all
// fields at zero the defaults apply.
QTCConverterWrapper::Timings g_testTimings;
} // namespace

void QTCConverterWrapper::setTimingsForTest(const Timings& timings)
{
    g_testTimings = timings;
}

QTCConverterWrapper::QTCConverterWrapper(QObject* parent)
    : QObject(parent), m_pConverter(new TcConverter)
{
    // Only positive values override a default, so a zero field keeps it.
    if (g_testTimings.pollMs > 0)
        m_nPollMs = g_testTimings.pollMs;
    if (g_testTimings.killAfterCancelMs > 0)
        m_nKillAfterCancelMs = g_testTimings.killAfterCancelMs;
    if (g_testTimings.killGraceMs > 0)
        m_pConverter->setKillGraceMs(g_testTimings.killGraceMs);
    // Connected first, so the wrapper's own bookkeeping runs before any slot connected later.
    connect(this, &QTCConverterWrapper::convertStarted, this,
            &QTCConverterWrapper::onConvertStarted);
    connect(this, &QTCConverterWrapper::convertPaused, this, &QTCConverterWrapper::onConvertPaused);
    connect(this, &QTCConverterWrapper::convertStopped, this,
            &QTCConverterWrapper::onConvertStopped);
    // The driver calls this hook when a task ends, so the next task or the end of the run is seen
    // without waiting for the next timer tick.
    m_pConverter->setTaskEndedHook([this] { pollSoon(); });
    // The probe facts of a plain part take about a millisecond and start the converter in the
    // same poll; a full probe (crops, watermarks, merges) is not waited for on this thread.
    m_pConverter->setFactsWaitMs(kFactsWaitMs);
}

QTCConverterWrapper::~QTCConverterWrapper()
{
    // The timer is stopped first, so no poll can run while the driver is being stopped and
    // deleted.
    if (m_nTimerId != 0)
        killTimer(m_nTimerId);
    // Deleting the driver ends a converter that is still running.
    m_pConverter->Stop(true);
    delete m_pConverter;
}

void QTCConverterWrapper::setCpuAffinity(int mask)
{
    m_pConverter->SetCpuAffinity(mask);
}

bool QTCConverterWrapper::init()
{
    if (!m_pConverter)
        return false;
    // Initialising again while paused or running stops the converter and starts the cancel clock,
    // just as a cancel would.
    if (m_bInitialized && m_nState != 0 && m_pConverter->Stop(true))
        m_cancelClock.start();
    m_dLastProgress = 0;
    m_nState = 0;
    m_bInitialized = true;
    return true;
}

bool QTCConverterWrapper::canAddTask() const
{
    return m_pConverter && m_bInitialized && m_nState == 0;
}

bool QTCConverterWrapper::AddTask(const TcOutputSettings* output, const TcEditSettings* input)
{
    if (!output || !input || !canAddTask() || !m_pConverter->AddTask(output, input))
        return false;
    // The count lets a poll ignore progress reported for a task index outside the tasks that were
    // added.
    ++m_nTaskCount;
    return true;
}

bool QTCConverterWrapper::AddMergeTask(const TcOutputSettings* output, int count,
                                       const TcEditSettings* first)
{
    if (!output || count <= 0 || !first || !canAddTask() ||
        !m_pConverter->AddMergeTask(output, count, first))
        return false;
    ++m_nTaskCount;
    return true;
}

void QTCConverterWrapper::setOutputConvertInfoMode()
{
    if (m_pConverter)
        m_pConverter->SetConvertInfoMode(true);
}

bool QTCConverterWrapper::startConvert()
{
    if (!m_pConverter || !m_bInitialized || m_nState != 0 || !m_pConverter->Start())
        return false;
    m_nState = 2;
    emit convertStarted();
    return true;
}

bool QTCConverterWrapper::pauseConvert()
{
    if (!m_pConverter || !m_bInitialized || m_nState != 2 || !m_pConverter->Pause())
        return false;
    m_nState = 1;
    emit convertPaused();
    return true;
}

bool QTCConverterWrapper::continueConvert()
{
    if (!m_pConverter || !m_bInitialized || m_nState != 1 || !m_pConverter->Resume())
        return false;
    m_nState = 2;
    emit convertStarted();
    return true;
}

bool QTCConverterWrapper::cancelConvert()
{
    if (!m_pConverter || !m_bInitialized || (m_nState != 1 && m_nState != 2) ||
        !m_pConverter->Stop(true))
        return false;
    // The stop is reported by the poll once the converter has ended.
    m_cancelClock.start();
    return true;
}

void QTCConverterWrapper::onConvertStarted()
{
    // Continuing after a pause emits convertStarted again; the existing timer is kept instead of
    // starting a second one.
    if (m_nTimerId == 0) {
        m_nTimerId = startTimer(m_nPollMs);
        pollSoon();
    }
}

void QTCConverterWrapper::pollSoon()
{
    // The call is queued with this object as context, so it is dropped if the wrapper is deleted
    // first, and it does nothing once the timer has been stopped.
    QTimer::singleShot(0, this, [this] {
        if (m_nTimerId != 0)
            poll();
    });
}

void QTCConverterWrapper::onConvertPaused()
{
    // The poll goes on while paused: a stop or an end must still be seen.
}

void QTCConverterWrapper::onConvertStopped(bool, bool)
{
    if (m_nTimerId == 0)
        return;
    killTimer(m_nTimerId);
    m_nTimerId = 0;
    m_dLastProgress = 0;
}

void QTCConverterWrapper::timerEvent(QTimerEvent* event)
{
    // Timers not started by this object are passed on to the base class.
    if (event->timerId() != m_nTimerId || m_nTimerId == 0) {
        QObject::timerEvent(event);
        return;
    }
    poll();
}

void QTCConverterWrapper::poll()
{
    if (!m_pConverter || !m_bInitialized || m_nState == 0)
        return;
    double progress = 0;
    int taskIndex = -1;
    const int result = m_pConverter->GetProgress(progress, taskIndex);
    // Unchanged progress is not emitted again, so listeners get one signal per change rather than
    // one per poll.
    if (taskIndex >= 0 && taskIndex < m_nTaskCount && progress != m_dLastProgress) {
        m_dLastProgress = progress;
        emit progressChanged(progress);
    }
    switch (result) {
    case TC_DONE_SUCCESS:
        m_nState = 0;
        logDone(kTimerTag, 1, "convertStopped(false, false);TC_DONE_SUCCESS");
        emit convertStopped(false, false);
        break;
    case TC_DONE_FAIL:
        m_nState = 0;
        logDone(kTimerTag, 1, "convertStopped(true, false);TC_DONE_FAIL");
        emit convertStopped(true, false);
        break;
    case TC_DONE_CANCELED:
        // A canceled result emits nothing until the converter has ended. With the default 180000
        // ms, the first poll more than 180 s after the cancel kills the converter, and a later
        // poll that finds it ended reports the stop.
        if (m_pConverter->IsFinished()) {
            logDone(kTimerTag, 1, "convertStopped(true, true);TC_DONE_CANCELED");
            emit convertStopped(true, true);
        } else if (m_cancelClock.isValid() && m_cancelClock.elapsed() > m_nKillAfterCancelMs) {
            m_pConverter->Kill();
        }
        break;
    default:
        break;
    }
}
