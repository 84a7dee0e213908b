#pragma once

// What the trim editor's tests share: a scripted preview wrapper, a dialog that uses it, and a
// list holding rows of generated clips probed for real.

#include "editing/tctrimeditdialog.h"
#include "editing/tctrimpiecelistview.h"
#include "editing/tctrimpiecewidget.h"
#include "loading/qtcpreviewwrapper.h"
#include "records/tceditsettings.h"

#include <QMutex>
#include <QPointer>
#include <QSemaphore>
#include <QToolButton>

#include <atomic>

// A wrapper that plays nothing: it records the dialog's commands, reports the position the test
// sets and hands out the frame the test gives it. Its opening may be held back by the test to
// stand for a slow file.
class KxScriptedTrimWrapper : public QTCPreviewWrapper
{
public:
    // Set before the first opening; released by the test to let the opening finish.
    QSemaphore* gate = nullptr;
    std::atomic<int> opens{0};
    std::atomic<int> lastOpenVolume{-1};
    std::atomic<double> lastOpenTrimLength{-1};
    int state = 0;
    int position = 0;
    int stops = 0;
    int plays = 0;
    QList<int> seeks;
    QList<std::pair<double, void*>> seeksWithCookie;
    QList<int> volumes;
    QImage frame;

    bool openInput(int, int, int, int, int, int, int, int, int, quintptr,
                   const TcEditSettings* record) override
    {
        if (gate)
            gate->acquire();
        lastOpenVolume = record ? record->volume : -1;
        lastOpenTrimLength = record ? record->trim.trimLength : -1;
        ++opens;
        state = 0;
        return record != nullptr;
    }
    bool openPaused() override
    {
        state = 1;
        return true;
    }
    bool play() override
    {
        if (state == 2)
            return false;
        ++plays;
        state = 2;
        emit previewStarted();
        return true;
    }
    bool pause() override
    {
        if (state != 2)
            return false;
        state = 1;
        emit previewPaused();
        return true;
    }
    bool stop() override
    {
        ++stops;
        if (state == 0)
            return false;
        state = 0;
        position = 0;
        emit previewStopped(false);
        return true;
    }
    bool seek(int seconds) override
    {
        seeks.append(seconds);
        return true;
    }
    bool seekTo(double seconds, void* cookie) override
    {
        seeksWithCookie.append({seconds, cookie});
        return true;
    }
    int previewState(int* lastProgress = nullptr) const override
    {
        if (lastProgress)
            *lastProgress = position;
        return state;
    }
    bool updateAudio(const int32_t* volume) override
    {
        volumes.append(*volume);
        return true;
    }
    bool renderImage(QImage& out) override
    {
        out = frame;
        return !frame.isNull();
    }

    // The player reached a position and reported it.
    void reach(int seconds)
    {
        position = seconds;
        emit progressChanged(seconds);
    }
    // A rendered frame stamped at the time arrives.
    void deliver(const QImage& picture, double timestamp)
    {
        frame = picture;
        emit gotOutputRender(timestamp);
    }
};

// The dialog with a scripted wrapper (or the real one when asked).
class KxTrimDialog : public TcTrimEditDialog
{
public:
    bool realPreview = false;
    QSemaphore* gate = nullptr;
    QPointer<QTCPreviewWrapper> made;

    explicit KxTrimDialog(QWidget* parent = nullptr) : TcTrimEditDialog(parent) {}

    KxScriptedTrimWrapper* fake() const { return static_cast<KxScriptedTrimWrapper*>(made.data()); }
    TcTrimPieceListView* list() const
    {
        return findChild<TcTrimPieceListView*>(QStringLiteral("frmTrimPieceList"));
    }
    TcTrimPieceWidget* piece(int i) const { return list()->pieceAt(i); }
    QToolButton* button(const char* name) const
    {
        return findChild<QToolButton*>(QLatin1String(name));
    }
    // Start and end of every segment row, in order.
    QList<std::pair<int, int>> pieces() const
    {
        QList<std::pair<int, int>> out;
        for (int i = 0; i < list()->count(); ++i)
            out.append({piece(i)->start(), piece(i)->end()});
        return out;
    }

    using TcTrimEditDialog::onBtnPieceNewClicked;
    using TcTrimEditDialog::onBtnPieceSplitClicked;
    using TcTrimEditDialog::onBtnTrimEndClicked;
    using TcTrimEditDialog::onBtnTrimStartClicked;
    using TcTrimEditDialog::onPieceRemove;
    using TcTrimEditDialog::onTrimSeekingBarTrimEndChanged;
    using TcTrimEditDialog::onTrimSeekingBarTrimStartChanged;

protected:
    QTCPreviewWrapper* createPreviewWrapper() override
    {
        if (realPreview) {
            made = TcTrimEditDialog::createPreviewWrapper();
        } else {
            auto* wrapper = new KxScriptedTrimWrapper;
            wrapper->gate = gate;
            made = wrapper;
        }
        return made;
    }
};
