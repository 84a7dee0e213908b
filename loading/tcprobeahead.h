#pragma once

#include "records/tcmediainfo.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QWaitCondition>

#include <atomic>
#include <memory>

// Probes the files a loader comes to next on threads of its own. The loader hands every row over
// and waits until the list has placed it; meanwhile the next files are probed here, so that the
// loader finds their probes done. A probe here is the one the loader would make itself: the same
// call with the same thumbnail size and the same interrupt flag.
class TcProbeAhead
{
public:
    struct Result
    {
        bool ok = false;
        TcMediaInfo info;
        QImage thumbnail;
        bool hasThumbnail = false;
    };

    // threads: how many probes run at once.
    TcProbeAhead(const QSize& thumbnailSize, const std::atomic<bool>* interrupt, int threads);
    // Waits for the probes still running; their results are dropped.
    ~TcProbeAhead();

    // How many threads the loader uses: none when the player library in use cannot probe on
    // several threads at once.
    static int threadsForLoader();

    // Starts probing path unless its probe is already kept.
    void schedule(const QString& path);
    bool isScheduled(const QString& path) const;
    // Takes the probe of path, waiting for it to end; false when path was not scheduled (or was
    // taken already).
    bool take(const QString& path, Result* result);
    // Drops the probe of path (the loader did not need it).
    void discard(const QString& path);

private:
    struct Entry
    {
        bool finished = false;
        Result result;
    };
    void run(const QString& path, const std::shared_ptr<Entry>& entry);

    QSize m_thumbnailSize;
    const std::atomic<bool>* m_interrupt;
    mutable QMutex m_mutex;
    QWaitCondition m_finished;
    QHash<QString, std::shared_ptr<Entry>> m_entries;
    QThreadPool m_pool;
};
