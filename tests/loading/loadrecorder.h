/*
 * Acts as the GUI-thread receiver of a TcLoadFilesThread during tests. run connects the thread's
 * three signals, starts it and waits for it to finish, and the slots turn each signal into one
 * line of events, with paths made relative to the root. Results and CUE tracks come through
 * blocking-queued connections, so the loader stays paused until result or cue, and the optional
 * afterResult hook, have returned. Rows and sheets are collected for later checks and deleted in
 * the destructor, and notOnGuiThread counts items that arrived with the wrong thread affinity.
 */
#pragma once

// Receives a file loader thread's signals on the GUI thread, as the list model does (results
// blocking-queued), and keeps a readable log of them with the rows it was given.

#include "loading/tcloadfilesthread.h"
#include "model/tccueitem.h"
#include "model/tccuemediaitem.h"
#include "model/tcmediainputitem.h"
#include "model/tcvideoitem.h"

#include <QDir>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <functional>

class LoadRecorder : public QObject
{
public:
    explicit LoadRecorder(const QString& root) : m_root(root) {}
    // tracks is not deleted here because cue hands each track to its sheet with appendChild, so
    // deleting it here as well would delete it twice.
    ~LoadRecorder() override
    {
        qDeleteAll(rows);
        qDeleteAll(sheets); // each sheet row deletes its tracks
    }

    // One entry per signal, in arrival order: "start <path>", "row <path>", "fail <path>: <error>"
    // or "track <path> <name>", with " first" added for a sheet's first track.
    QStringList events;
    QList<TcVideoItem*> rows;
    QList<TcCUEItem*> sheets;
    QList<TcCUEMediaItem*> tracks;
    // checkThread raises this once for a null item, once for an item not living on the current
    // thread, and once more for a media item whose input item lives elsewhere.
    int notOnGuiThread = 0;
    // Called after each result, on the GUI thread, while the loader waits.
    std::function<void()> afterResult;

    // A path under the root becomes relative to it. For example, with root "/r", "/r/a/clip.mp4"
    // gives "a/clip.mp4". Any other path is returned unchanged.
    QString relative(const QString& path) const
    {
        return path.startsWith(m_root) ? QDir(m_root).relativeFilePath(path) : path;
    }

    // Connects, runs the thread to its end and delivers what it sent.
    bool run(TcLoadFilesThread& thread)
    {
        // This connection is left at its default, so it is queued across threads. Its events are
        // therefore delivered by the event loop that finished.wait runs, in the order they were
        // posted, together with the blocking ones.
        connect(&thread, &TcLoadFilesThread::startLoadSingleFile, this,
                [this](const QString& path) { started(path); });
        // With a blocking connection the loader thread waits until result returns. Each row is
        // therefore stored, and afterResult has run, before the loader goes on. Emitting from the
        // GUI thread itself would deadlock.
        connect(
            &thread, &TcLoadFilesThread::loadFileResult, this,
            [this](const QString& path, bool ok, const QString& error, TcVideoItem* row) {
                result(path, ok, error, row);
            },
            Qt::BlockingQueuedConnection);
        connect(
            &thread, &TcLoadFilesThread::loadedCUEMediaFile, this,
            [this](TcCUEItem* sheet, TcCUEMediaItem* track, const QString& path, bool first) {
                cue(sheet, track, path, first);
            },
            Qt::BlockingQueuedConnection);
        // The spy is created before start so that a very fast thread cannot finish before it is
        // watching.
        QSignalSpy finished(&thread, &QThread::finished);
        thread.start();
        // The wait runs an event loop, which is what delivers every signal above. It gives up
        // after 120 s.
        const bool ended = finished.wait(120000);
        // If the wait timed out, this still blocks until run() has returned, so the thread object
        // is never destroyed while it is running.
        thread.wait();
        // Delivers any queued start signal that was still pending when the wait stopped.
        QCoreApplication::processEvents();
        return ended;
    }

    void started(const QString& path) { events << QStringLiteral("start ") + relative(path); }

    void result(const QString& path, bool ok, const QString& error, TcVideoItem* row)
    {
        // Only a successful result keeps its row, and that row is then owned by the recorder.
        if (ok) {
            events << QStringLiteral("row ") + relative(path);
            checkThread(row);
            rows << row;
        } else {
            events << QStringLiteral("fail ") + relative(path) + QStringLiteral(": ") + error;
        }
        if (afterResult)
            afterResult();
    }

    // first is true only for a sheet's first track. The sheet is stored only then, so it enters
    // sheets once even when it has several tracks.
    void cue(TcCUEItem* sheet, TcCUEMediaItem* track, const QString& path, bool first)
    {
        events << QStringLiteral("track ") + relative(path) + QLatin1Char(' ') + track->name() +
                      (first ? QStringLiteral(" first") : QString());
        checkThread(sheet);
        checkThread(track);
        if (first)
            sheets << sheet;
        sheet->appendChild(track);
        tracks << track;
        if (afterResult)
            afterResult();
    }

private:
    // Applies to every row, sheet and track that a signal hands over.
    void checkThread(TcVideoModelItem* item)
    {
        if (!item || item->thread() != QThread::currentThread())
            ++notOnGuiThread;
        if (auto* media = qobject_cast<TcMediaItem*>(item)) {
            if (media->inputItem()->thread() != QThread::currentThread())
                ++notOnGuiThread;
        }
    }

    QString m_root;
};
