#pragma once

#include "platform/player/iplaycontroller.h"
#include "platform/player/kelvaneshowexport.h"

#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVFilterGraph;
struct AVFilterContext;
class KsAudioOutput;
class KsAudioQueue;
class KsFramePool;

// One preview on FFmpeg's libraries. The source is opened and its decoders made on the
// caller's thread (so a bad source fails at once); start() runs the presenter thread, which
// reads the file, decodes the picture and the sound, runs each frame through the stages the
// converter's filter builder gives for the edits (kxSpecFilters::pictureStages) and hands it to
// the listener when its time comes. One clock on the steady clock paces both: the sound output
// takes the samples of the moment they will be heard (KsAudioQueue). Commands only record what
// is wanted and wake the presenter; it carries them out between frames.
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
    // The preview's clock and sound; what the output took from it can be read there.
    const KsAudioQueue& clock() const { return *m_clock; }
    bool hasVideo() const { return m_videoIndex >= 0; }
    bool hasSound() const { return m_audioIndex >= 0; }
    // Whether the sound goes to a device (false: the silent output).
    bool soundAudible() const;

    // Decoding threads for a picture of width x height at fps frames a second. Every frame
    // thread of FFmpeg keeps its own copy of the decoder's state and waits for the frames it
    // refers to: decoding 1080p on two costs about a fifth more processor time than on one.
    // One thread decodes pictures up to 1080p at 30 frames a second (half the share below)
    // with time to spare on the presenter thread; larger ones take one thread more than their
    // share of 1080p at 60 (1080p at 60: two, 4K at 30: three), so frames keep coming while one
    // thread waits for the processor, up to the processors there are.
    static int decoderThreadsFor(int width, int height, double fps, int cores);

private:
    KsPlayController();
    struct Graph;
    struct Chain;
    // The edits a live update switched on, whatever the record's flags said.
    enum LiveEdit : unsigned
    {
        LiveEffect = 1,
        LiveCrop = 2,
        LiveMark = 4,
        Live3D = 8
    };

    bool openAudio(int index, std::string* error);
    void run();
    // Reads one packet: picture packets wait in a queue, sound is decoded at once. False at
    // the end of the file.
    bool readPacket();
    // The same for the sound's own file of a mix.
    bool readSoundPacket();
    AVFormatContext* soundFile() const { return m_soundFormat ? m_soundFormat : m_format; }
    // Decodes the next picture inside the range into *frame; false at the end or on an error.
    bool decodeNext(AVFrame* frame);
    // Reads ahead until the sound reaches media time `until` (or the file ends).
    void fillSound(double until);
    void decodeSound(const AVPacket* packet);
    void queueSound(AVFrame* decoded);
    bool soundFinished() const;
    void seekTo(double seconds, AVFrame* current);
    // Runs the frame through the stages wanted and hands the results to the listener.
    void present(AVFrame* frame);
    void deliverSnapshot(AVFrame* frame);
    const AVFrame* runChain(Chain& chain, AVFrame* frame, const std::vector<std::string>& stages);
    std::vector<std::string> stagesFor(const AVFrame* frame, int width, int height);
    void loadMark();
    bool openPictureSubtitles(int stream);
    void decodeSubtitle(AVPacket* packet);
    void readSubtitlesUntil(double seconds);
    // The picture subtitle canvas for a frame at `seconds`: transparent when none is shown.
    const AVFrame* subtitleCanvasAt(double seconds);
    double frameSeconds(const AVFrame* frame) const;
    IPlayEventListener* listener() const { return m_listener.load(); }
    void wake();

    // Fixed at open.
    std::string m_path;
    AVFormatContext* m_format = nullptr;      // the picture's file (or the only one)
    AVFormatContext* m_soundFormat = nullptr; // the sound's own file in a mix; null: m_format
    std::unique_ptr<KsFramePool> m_framePool; // the picture decoder's buffers; outlives it
    AVCodecContext* m_decoder = nullptr;
    AVCodecContext* m_audioDecoder = nullptr;
    AVPacket* m_packet = nullptr;
    int m_videoIndex = -1;
    int m_audioIndex = -1;
    int m_subtitleIndex = -1;            // among the file's subtitle streams; -1: none drawn
    bool m_subtitleStreamForced = false; // the text stream is marked forced as a whole
    int m_pictureSubtitle = -1;          // the stream of picture subtitles drawn; -1: none
    AVCodecContext* m_subtitleDecoder = nullptr;
    AVFormatContext* m_subtitleFormat = nullptr; // the file again, for its subtitles alone
    AVPacket* m_subtitlePacket = nullptr;
    double m_timeBase = 0;
    double m_origin = 0;     // the file's start, seconds: time 0 of every stream
    double m_rangeStart = 0; // file seconds
    double m_rangeEnd = 0;   // file seconds; 0: to the end of the file
    double m_frameStep = 0.04;
    double m_soundOrigin = 0; // the same two for the sound's file
    double m_soundRangeStart = 0;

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
    unsigned m_live = 0;
    AVPreviewContext m_context{}; // the sizes and the current edits

    std::thread m_thread;
    bool m_started = false;
    std::atomic<IPlayEventListener*> m_listener{nullptr};
    std::atomic<bool> m_paused{false};
    std::atomic<double> m_position{0};
    double m_duration = 0;
    std::atomic<long long> m_shown{0};
    std::atomic<long long> m_dropped{0};
    std::unique_ptr<KsAudioQueue> m_clock;
    std::unique_ptr<KsAudioOutput> m_output;

    // Presenter thread only.
    std::deque<AVPacket*> m_videoPackets;
    bool m_eof = false;
    bool m_soundEof = false; // the sound's own file is read
    bool m_videoFlushed = false;
    bool m_soundFlushed = false;
    std::unique_ptr<Chain> m_render, m_original, m_picture;
    std::unique_ptr<Graph> m_soundGraph;
    double m_soundNext = 0;       // media time after the last queued sample
    AVPreviewContext m_applied{}; // the edits the presenter works with
    unsigned m_appliedLive = 0;
    std::string m_markPath; // the picture m_mark was read from
    AVFrame* m_mark = nullptr;
    // Picture subtitles decoded so far, each painted on a canvas of the source's size.
    struct Cue
    {
        double start = 0, end = 0; // frame seconds
        bool forced = false;
        AVFrame* canvas = nullptr;
    };
    std::deque<Cue> m_cues;
    AVFrame* m_blankCanvas = nullptr;
    double m_subtitleReadFrom = 0; // frame seconds the subtitle reader started at
    double m_subtitleReadTo = 0;   // and has read to
    bool m_subtitleEof = false;
};
