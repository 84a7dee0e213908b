#pragma once

#include "platform/player/avpreviewcontext.h"

#include <cstdint>

// Callbacks of a running preview. They come on the library's own threads; pixel bytes are
// three bytes a pixel, blue first, and valid during the call only. A listener may read the
// controller's state, position and duration from a callback but must not stop or close it.
class IPlayEventListener
{
public:
    enum Event
    {
        EventEnded = 0,      // the input ran to its end; no more frames follow
        EventAutoPaused = 4, // the library paused by itself
    };

    virtual void onPlayEvent(int code) = 0;
    // A snapshot at output size.
    virtual void onOutputPicture(const uint8_t* pixels, int width, int height, int lineSize,
                                 int reserved, double timestamp) = 0;
    // A frame of the untouched source, at the original size asked for.
    virtual void onOutputOriginal(const uint8_t* pixels, int width, int height, int lineSize,
                                  double timestamp) = 0;
    // A frame with every edit applied, at the render size asked for.
    virtual void onOutputRender(const uint8_t* pixels, int width, int height, int lineSize,
                                double timestamp) = 0;
    virtual void onSeekDone(void* cookie) = 0;

protected:
    ~IPlayEventListener() = default;
};

// One open preview, made by YqPlayer::playFnInputEx and ended by YqPlayer::closePlayer.
// Commands come from one owner thread; the blocks are read during the call only.
class IPlayController
{
public:
    virtual bool setListener(IPlayEventListener* listener, int reserved) = 0;
    // paused 1: opens on the first frame and waits; 0: plays.
    virtual bool start(int paused, int reserved) = 0;
    // 1 pauses, 0 resumes.
    virtual bool pause(int paused, int reserved) = 0;
    virtual bool stop(int reserved) = 0;
    // Pauses and shows the next frame.
    virtual bool stepFrame() = 0;
    // Seconds from the start of the trim range; a non-null cookie comes back through
    // onSeekDone, followed by the frame at the target.
    virtual bool seek(double seconds, void* cookie, int reserved) = 0;
    // The current frame comes back through onOutputPicture.
    virtual bool snapshot(int reserved) = 0;
    // 1 paused, 0 otherwise.
    virtual int state() = 0;
    virtual double position() = 0;
    virtual double duration() = 0;
    // Live changes; while paused the current frame is shown again with the change.
    virtual bool setCrop(const AVPreviewCrop* crop) = 0;
    virtual bool setEffect(const AVPreviewEffect* effect) = 0;
    virtual bool setAudio(const int32_t* volume) = 0;
    virtual bool setSubtitle(const AVPreviewSubtitle* subtitle) = 0;
    virtual bool setWatermark(const AVPreviewMark* mark) = 0;
    virtual bool set3D(const AVPreview3D* stereo) = 0;

protected:
    virtual ~IPlayController() = default;
    friend class YqPlayer;
};
