/*
 * Runs probes on a thread pool ahead of the loader, keyed by path. schedule adds an unfinished
 * entry under the mutex and queues run on the pool. run probes without holding the lock, then
 * marks the entry finished and wakes every waiter. take removes the entry and waits until it is
 * finished. The map and the running task share each entry, so discard or take can drop it from the
 * map while its probe is still writing into it.
 */
#include "loading/tcprobeahead.h"

#include "loading/tcmediaprobe.h"

#include <QThread>

#include <algorithm>

TcProbeAhead::TcProbeAhead(const QSize& thumbnailSize, const std::atomic<bool>* interrupt,
                           int threads)
    : m_thumbnailSize(thumbnailSize), m_interrupt(interrupt)
{
    // Any count of 0 or less still gives one thread.
    m_pool.setMaxThreadCount(std::max(1, threads));
}

TcProbeAhead::~TcProbeAhead()
{
    m_pool.waitForDone();
}

int TcProbeAhead::threadsForLoader()
{
    // Example: 8 ideal threads give clamp(7, 1, 3) = 3, and 1 or 2 give 1.
    if (!TcMediaProbe::playerCalls().concurrent)
        return 0;
    // A probe decodes one picture: a few at once keep ahead of the list; more would only take
    // cores from the rest of the desktop.
    return std::clamp(QThread::idealThreadCount() - 1, 1, 3);
}

void TcProbeAhead::schedule(const QString& path)
{
    auto entry = std::make_shared<Entry>();
    {
        QMutexLocker lock(&m_mutex);
        // A path already in the map, finished or not, is not probed again. Once taken or
        // discarded, it can be scheduled anew.
        if (m_entries.contains(path))
            return;
        m_entries.insert(path, entry);
    }
    m_pool.start([this, path, entry] { run(path, entry); });
}

bool TcProbeAhead::isScheduled(const QString& path) const
{
    QMutexLocker lock(&m_mutex);
    return m_entries.contains(path);
}

void TcProbeAhead::run(const QString& path, const std::shared_ptr<Entry>& entry)
{
    Result result;
    result.ok = getMediaFileInfoAndThumbnail(path, &result.info, m_thumbnailSize.width(),
                                             m_thumbnailSize.height(), &result.thumbnail,
                                             &result.hasThumbnail, m_interrupt);
    // The lock is taken only after the slow probe, so schedule and take are not held up meanwhile.
    QMutexLocker lock(&m_mutex);
    entry->result = std::move(result);
    entry->finished = true;
    m_finished.wakeAll();
}

bool TcProbeAhead::take(const QString& path, Result* result)
{
    QMutexLocker lock(&m_mutex);
    const std::shared_ptr<Entry> entry = m_entries.take(path);
    if (!entry)
        return false;
    // The loop also covers wake-ups that were meant for other entries.
    while (!entry->finished)
        m_finished.wait(&m_mutex);
    if (result)
        *result = std::move(entry->result);
    return true;
}

void TcProbeAhead::discard(const QString& path)
{
    QMutexLocker lock(&m_mutex);
    m_entries.remove(path);
}
