#pragma once

#include "platform/player/iplaycontroller.h"
#include "platform/player/kelvaneshowexport.h"

#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVFilterGraph;
struct AVFilterContext;

// One preview on FFmpeg's libraries. The source is opened and its decoder made on the caller's
// thread (so a bad source fails at once); start() runs the presenter thread, which decodes the
// video, runs each frame through the same filter chains the converter builds from an edit
// (kxSpecFilters) and hands it to the listener when its time comes on the wall clock. Commands
// only record what is wanted and wake the presenter; it carries them out between frames.
class KELVANESHOW_EXPORT KsPlayController final : public IPlayController
{
public:
    // Reads the argument list ("dummy", "-report", "-i", the preview specification) and
    // opens the source; null (with *error) when it cannot be played.
    static KsPlayController* open(const QStringList& arguments, const AVPreviewContext& context,
                                  std::string* error = nullptr);
    ~KsPlayController() override;

    bool setListener(IPlayEventListener* listener, int reserved) override;
    bool start(int paused, int reserved) override;
    bool pause(int paused, int reserved) override;
    bool stop(int reserved) override;
    bool stepFrame() override;
    bool seek(double seconds, void* cookie, int reserved) override;
    bool snapshot(int reserved) override;
    int state() override;
    double position() override;
    double duration() override;
    bool setCrop(const AVPreviewCrop* crop) override;
    bool setEffect(const AVPreviewEffect* effect) override;
    bool setAudio(const int32_t* volume) override;
    bool setSubtitle(const AVPreviewSubtitle* subtitle) override;
    bool setWatermark(const AVPreviewMark* mark) override;
    bool set3D(const AVPreview3D* stereo) override;

    // Frames shown and frames skipped because they came too late (for measurements).
    long long framesShown() const { return m_shown.load(); }
    long long framesDropped() const { return m_dropped.load(); }

private:
    KsPlayController() = default;
    struct Graph;

    void run();
    // Decodes the next frame inside the range into *frame; false at the end or on an error.
    bool decodeNext(AVFrame* frame);
    void seekTo(double seconds, AVFrame* current);
    // Runs the frame through the chains wanted and hands the results to the listener.
    void present(AVFrame* frame, bool snapshotToo);
    void rebuildGraphs(const AVFrame* frame);
    double frameSeconds(const AVFrame* frame) const;
    IPlayEventListener* listener() const { return m_listener.load(); }
    void wake();

    // Fixed at open.
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_decoder = nullptr;
    AVPacket* m_packet = nullptr;
    int m_videoIndex = -1;
    double m_timeBase = 0;
    long long m_streamStart = 0;
    double m_rangeStart = 0; // file seconds
    double m_rangeEnd = 0;   // file seconds; 0: to the end of the file
    double m_frameStep = 0.04;
    bool m_decoderDrained = false;

    // Commands, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    bool m_pending = false;
    bool m_quit = false;
    bool m_pausedWanted = false;
    bool m_seekWanted = false;
    double m_seekTarget = 0;
    void* m_seekCookie = nullptr;
    int m_stepsWanted = 0;
    int m_snapshotsWanted = 0;
    bool m_editsChanged = false;
    AVPreviewContext m_context{}; // the sizes and the current edits

    std::thread m_thread;
    bool m_started = false;
    std::atomic<IPlayEventListener*> m_listener{nullptr};
    std::atomic<bool> m_paused{false};
    std::atomic<double> m_position{0};
    double m_duration = 0;
    std::atomic<long long> m_shown{0};
    std::atomic<long long> m_dropped{0};

    // Presenter thread only.
    std::unique_ptr<Graph> m_render, m_original, m_picture;
    AVPreviewContext m_applied{}; // the edits the graphs were built from
};
