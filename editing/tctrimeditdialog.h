#pragma once

#include "editing/previewthread.h"
#include "widgets/kxdialogbase.h"

#include <QFile>
#include <QImage>
#include <QPersistentModelIndex>
#include <QPointer>

class QMovie;
class QTCPreviewWrapper;
class TcEditSettings;
class TcTrimItem;
class TcTrimPieceWidget;
class TcVideoModel;
class TcVideoModelItem;

namespace Ui {
class TcTrimEditDialog;
}

// The "Clip" dialog: cuts one source into segments with a preview of the whole source. It edits
// a plain row (the result is a new trim row added at the end of the list), a trim row or one of
// its segments (the result takes the trim row's place). The list is changed only by the caller,
// after an accepted dialog, through buildTrimItem. Times are whole seconds.
//
// The preview's first opening runs in a PreviewThread; while it runs the controls that would
// reach the wrapper are disabled and a close waits for it. The rows the dialog works on are held
// by guarded pointers and a persistent index: a row that leaves the list meanwhile reads as gone.
class TcTrimEditDialog : public kxDialogBase
{
    Q_OBJECT
public:
    enum Answer
    {
        AnswerNone = 0,
        AnswerYes = 0x4000,
        AnswerNo = 0x10000,
        AnswerCancel = 0x400000
    };

    explicit TcTrimEditDialog(QWidget* parent = nullptr);
    ~TcTrimEditDialog() override;

    void setPreviewVolume(bool soundOn, int volume);
    bool previewVolume(int* volume) const;
    void showWaitAnimation();
    bool setItem(const QModelIndex& index);
    bool hasChanges(bool forPrompt) const;
    bool buildTrimItem(TcTrimItem** out, bool* replaces, const QModelIndex& profileIndex);
    int currentPieceIndex() const;

    // The row being edited, while it is in the list (invalid otherwise).
    QModelIndex editedIndex() const { return m_index; }
    TcTrimItem* editedTrimItem() const;
    bool isFirstOpenRunning() const { return m_thread != nullptr; }
    bool isPreviewOpened() const { return m_opened; }
    QTCPreviewWrapper* preview() const { return m_preview; }
    // Whether a frame stamped at lastFrameTime can stand for the position x: it lies in
    // [x - 0.2 s, x + 1 s), so a far later frame is not taken for the position.
    static bool isFrameUsable(double lastFrameTime, double x);

public slots:
    void reject() override;
    void accept() override;

protected slots:
    void postDialogInit();
    void onCurrentItemChanged(TcTrimPieceWidget* item);
    void onBtnPlayClicked();
    void onBtnPauseClicked();
    void onBtnStepFrameClicked();
    void onBtnPlayTrimClicked();
    void postBtnPlayTrimClicked();
    void onBtnStopClicked();
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool error);
    void postPreviewStopped();
    void onProgressChanged(int position);
    void onPreviewAutoPaused();
    void onBtnTrimStartClicked();
    void onBtnTrimEndClicked();
    void onTrimSeekingBarTrimStartChanged(int value);
    void onTrimSeekingBarTrimEndChanged(int value);
    void onBtnPieceNewClicked();
    void onBtnPieceSplitClicked();
    void onPieceRemove();
    void onBtnSpeakerOnClicked();
    void onBtnSpeakerOffClicked();
    void onPreviewVolumeChanged();
    void onTrimSeekingBarPlayPosPreChanged(int action);
    void onTrimSeekingBarPlayPosChanged(int position);
    void onCurSelPieceWdgTrimStartChanged(int value);
    void onCurSelPieceWdgTrimEndChanged(int value);
    void onGotOutputOriginal(double timestamp);
    void onGotOutputLog(const QString& text);
    void onSeekDone(void* cookie);
    void onstackedWidgetCurrentidxchanged(int index);
    void onThreadFinished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Makes the preview wrapper; tests stand in a scripted one.
    virtual QTCPreviewWrapper* createPreviewWrapper();

    void preparePreview();
    void openPreview();
    void releasePreview();
    int askSaveChanges();
    bool deferClose(int decision);
    void finishWith(int decision);
    int position() const;
    bool hasVideo() const;
    int sourceDuration() const;
    bool isFrameUsableFor(double x) const;
    bool copyTwinThumbnail(TcTrimPieceWidget* row);
    TcTrimPieceWidget* addPieceAt(int position);
    void updateTrimButtons(int position);
    void updatePieceButtons();
    void updatePieceTimeLabels();
    void updateSummary();
    void setTimeLabels(int current, int total);
    void retranslate();

private:
    Ui::TcTrimEditDialog* m_form;
    QTCPreviewWrapper* m_preview = nullptr;
    PreviewThread* m_thread = nullptr;
    TcEditSettings* m_settings;
    QPointer<TcTrimItem> m_trimItem;
    QPointer<TcVideoModelItem> m_sourceRow;
    QPointer<TcVideoModel> m_model;
    QPersistentModelIndex m_index;
    QPointer<TcTrimPieceWidget> m_currentPiece;
    QPointer<TcTrimPieceWidget> m_pieceToSelect;
    QPointer<TcTrimPieceWidget> m_thumbPending;
    bool m_userSeeking = false;
    bool m_playSection = false;
    // Set once the section's playing reported a position inside it: reports left over from
    // before its seek do not end it.
    bool m_sectionReached = false;
    QImage m_lastFrame;
    double m_lastFrameTime = -1.0;
    QFile m_log;
    QMovie* m_waitMovie = nullptr;
    PreviewThread::OpenArgs m_openArgs;
    bool m_opened = false;
    bool m_closePending = false;
    int m_closeDecision = AnswerNone;
    bool m_soundOn = true;
    bool m_settingsReset = false;
    // The edited source's own segment, as loaded (the record is changed for the preview).
    int m_sourceStart = 0;
    int m_sourceEnd = 0;
    // What the record held before the first opening changed it for the worker thread.
    struct
    {
        double trimStart = 0;
        double trimLength = 0;
        int32_t volume = 0;
    } m_threadRestore;
};
