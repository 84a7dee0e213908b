#pragma once

#include "model/tcvideomodelitem.h"

#include <QFrame>
#include <QModelIndex>
#include <QPointer>
#include <QSize>

class QLabel;
class QToolButton;
class QTCPreviewWrapper;
class TcEditSettings;
class WvPlaySeekingBar;
class WvSlider;
class WvVideoViewer;

struct AVPreviewSubtitle;

// The main window's preview pane: shows the selected row, plays its rendered preview through
// its own preview wrapper and offers play, pause, frame step, stop, seek, previous and next
// row, snapshot, snapshot folder, mute and volume.
class TcVideoPlayer : public QFrame
{
    Q_OBJECT

public:
    explicit TcVideoPlayer(QWidget* parent = nullptr);
    ~TcVideoPlayer() override;

    bool setPreviewItem(const QModelIndex& index);
    int previewState() const;
    bool previewVolume(int* volume) const;
    void setPreviewAudio(bool soundOn, int volume);
    bool updateSubtitle(const AVPreviewSubtitle* subtitle);

    // "hh:mm:ss" of the seconds as a time of day (wraps at 24 hours).
    static QString timeText(int seconds);

signals:
    void previewStarted();
    void previewPaused();
    void previewStopped(bool bError);
    // The Previous and Next buttons: the main window selects this row in its list view (the
    // list view lies above this pane; its selection then reaches setPreviewItem).
    void selectRowRequested(const QModelIndex& index);

public slots:
    void startPreview();
    void pausePreview();
    void stopPreview();

protected slots:
    void onBtnPlayClicked();
    void onBtnPauseClicked();
    void onBtnStepFrameClicked();
    void onBtnStopClicked();
    void onBtnSnapClicked();
    void onBtnSpeakerOnClicked();
    void onBtnSpeakerOffClicked();
    void onPreviewVolumeChanged();
    void onBtnOpenSnapshotFolder();
    void onBtnPreClicked();
    void onBtnNextClicked();
    void onPlaySeekingBarPlayPosPreChanged(int nAction);
    void onPlaySeekingBarPlayPosChanged(int nPlayPos);
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool bError);
    void onProgressChanged(int nProgress);
    void onGotOutputRender();
    void onGotOutputOriginal();
    void onGotOutputPicture();
    void onSkinchanged(const QString& skin);

protected:
    void changeEvent(QEvent* event) override;
    // Makes the pane's wrapper; tests stand in a scripted one.
    virtual QTCPreviewWrapper* createWrapper();
    bool ensureWrapper();
    bool openForPreview();
    void updateSeekRange();
    void updateTimeLabels(int current, int total);
    QTCPreviewWrapper* wrapper() const { return m_wrapper; }

private:
    void buildForm();
    void retranslate();
    void setStoppedButtons();
    int firstInputSeconds() const;
    int volumeForWrapper() const;
    void showIdlePicture();

    QLabel* m_labelPreview = nullptr;
    WvVideoViewer* m_render = nullptr;
    WvVideoViewer* m_source = nullptr;
    QLabel* m_labelCurrentTime = nullptr;
    WvPlaySeekingBar* m_seekBar = nullptr;
    QLabel* m_labelTotalTime = nullptr;
    QToolButton* m_btnPre = nullptr;
    QToolButton* m_btnPlay = nullptr;
    QToolButton* m_btnPause = nullptr;
    QToolButton* m_btnStepFrame = nullptr;
    QToolButton* m_btnStop = nullptr;
    QToolButton* m_btnNext = nullptr;
    QToolButton* m_btnSnap = nullptr;
    QToolButton* m_btnSnapFolder = nullptr;
    QToolButton* m_btnSpeakerOn = nullptr;
    QToolButton* m_btnSpeakerOff = nullptr;
    WvSlider* m_volume = nullptr;

    void selectNeighbour(TcVideoModelItem* row);
    // The row's own edit record while the row exists.
    TcEditSettings* editRecord() const { return m_item ? m_editSettings : nullptr; }

    QTCPreviewWrapper* m_wrapper = nullptr;
    // Rows of the list, not owned: a row removed meanwhile reads as none.
    QPointer<TcVideoModelItem> m_item;
    QPointer<TcVideoModelItem> m_previous;
    QPointer<TcVideoModelItem> m_next;
    bool m_seekDragging = false;
    QSize m_originalSize = QSize(-1, -1);
    QSize m_renderSize = QSize(-1, -1);
    TcEditSettings* m_editSettings = nullptr;
};
