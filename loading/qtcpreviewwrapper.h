#pragma once

#include "platform/player/iplaycontroller.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

class TcEditSettings;
class YqPlayer;

// Runs the preview of one row's edit record over the player library: opens it with the
// picture sizes the owner wants, drives play, pause, stop, seek and frame steps, passes live
// edits on, copies the frames the library delivers (on its own threads) into pictures the GUI
// reads, reports the position every 200 ms and turns the callbacks into signals. The commands
// are virtual so an owner's tests can stand in a scripted wrapper.
class QTCPreviewWrapper : public QObject, public IPlayEventListener
{
    Q_OBJECT

public:
    enum State
    {
        Stopped = 0,
        Paused = 1,
        Playing = 2
    };

    explicit QTCPreviewWrapper(QObject* parent = nullptr);
    ~QTCPreviewWrapper() override;

    // Sizes of 0 x 0 ask for no frames of that kind. reserved1 and windowHandle are ignored.
    virtual bool openInput(int widthOri, int heightOri, int widthRender, int heightRender,
                           int widthOutput, int heightOutput, int outputDprNum, int outputDprDen,
                           int reserved1, quintptr windowHandle, const TcEditSettings* record);
    virtual bool play();
    virtual bool openPaused();
    virtual bool pause();
    // Ends a running preview and closes the controller; idempotent, and safe from a slot of its
    // own previewStopped signal.
    virtual bool stop();
    virtual bool stepFrame();
    virtual bool seek(int seconds);
    virtual bool seekTo(double seconds, void* cookie);
    virtual bool snapshot();
    virtual int previewState(int* lastProgress = nullptr) const;

    bool updateCrop(const AVPreviewCrop* crop);
    bool updateEffect(const AVPreviewEffect* effect);
    virtual bool updateAudio(const int32_t* volume);
    virtual bool updateSubtitle(const AVPreviewSubtitle* subtitle);
    bool updateWatermark(const AVPreviewMark* mark);
    bool update3D(const AVPreview3D* stereo);

    virtual bool pictureImage(QImage& out);
    virtual bool originalImage(QImage& out);
    virtual bool renderImage(QImage& out);

    // Exchanges the first and third byte of each pixel of rows padded to four bytes; false
    // (nothing changed) when byteCount does not match the size.
    static bool swapRedBlue(uchar* pixels, qsizetype byteCount, int width, int height);

    // The watermark path rule: a picture whose path holds "%" is handed on as a temporary
    // copy (the library reads "%" as a sequence pattern). Public for tests.
    void applyWatermarkCopy(AVPreviewMark& mark);
    QString watermarkCopyPath() const { return m_watermarkCopyPath; }

signals:
    void gotOutputPicture(double timestamp);
    void gotOutputOriginal(double timestamp);
    void gotOutputRender(double timestamp);
    void hasSeekDone(void* cookie);
    void previewStarted();
    void previewPaused();
    void previewStopped(bool bError);
    void progressChanged(int nProgress);
    void priviewAutoPaused();

public:
    // IPlayEventListener, called on the library's threads.
    void onPlayEvent(int code) override;
    void onOutputPicture(const uint8_t* pixels, int width, int height, int lineSize, int reserved,
                         double timestamp) override;
    void onOutputOriginal(const uint8_t* pixels, int width, int height, int lineSize,
                          double timestamp) override;
    void onOutputRender(const uint8_t* pixels, int width, int height, int lineSize,
                        double timestamp) override;
    void onSeekDone(void* cookie) override;

protected:
    void timerEvent(QTimerEvent* event) override;

private slots:
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool bError);

private:
    struct Slot
    {
        QImage image;
        QMutex mutex;
    };
    enum SlotKind
    {
        PictureSlot,
        OriginalSlot,
        RenderSlot
    };

    bool ready() const;
    bool runningOrOpenedPaused() const;
    bool storeFrame(Slot& slot, bool doubled, const uint8_t* pixels, int width, int height,
                    int lineSize);
    bool readSlot(Slot& slot, bool wait, QImage& out);
    void emitWhileBusy(void (QTCPreviewWrapper::*signal)());
    void applyEnded(int generation);

    IPlayController* m_controller = nullptr;
    bool m_opened = false;
    bool m_started = false;
    std::atomic<int> m_state{Stopped};
    YqPlayer* m_player = nullptr;
    Slot m_picture, m_original, m_render;
    std::atomic<bool> m_commandInProgress{false};
    int m_progressTimer = 0;
    int m_lastProgress = 0;
    std::atomic<bool> m_openedPaused{false};
    std::atomic<bool> m_doubleWidth{false};
    std::atomic<int> m_generation{0}; // counts openInput calls
    QString m_watermarkCopyPath;
    QString m_watermarkSourcePath;
};
