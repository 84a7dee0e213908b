#pragma once

#include "platform/player/kelvaneshowexport.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

// The preview's clock and the decoded sound waiting to be heard. The presenter thread runs and
// stops the clock (media seconds from the start of the preview's range, on the steady clock)
// and queues sound with its media time; an output takes, whenever its device wants more, the
// samples of the moment they will be heard. So sound follows the picture through pauses, seeks
// and late frames without a clock of its own: samples that are too late are skipped, gaps are
// filled with silence. Samples are 32-bit float, interleaved; the volume is applied as they
// leave, so a change (or mute) is heard at once.
class KELVANESHOW_EXPORT KsAudioQueue
{
public:
    using Clock = std::chrono::steady_clock;

    KsAudioQueue(int rate, int channels);

    int rate() const { return m_rate; }
    int channels() const { return m_channels; }

    // The clock: running from media time `at` on at wall time `wall`, or stopped at `at`.
    void run(double at, Clock::time_point wall);
    void freeze(double at);
    bool running() const;
    // The media time at a wall time (the frozen time while stopped).
    double mediaAt(Clock::time_point wall) const;
    // The wall time at which the running clock reaches a media time.
    Clock::time_point wallAt(double media) const;

    // Sound from media time `start` on; frames of `channels` samples.
    void push(double start, const float* samples, int frames);
    // The media time just after the last queued sample; `fallback` when nothing is queued.
    double queuedUntil(double fallback) const;
    // Drops everything queued (a seek); the next sound starts afresh.
    void clear();

    // 256 is 100 %; louder than that amplifies, limited to full scale.
    void setVolume(int volume);

    // Fills `frames` frames for the moment `latency` seconds from now (when the device will
    // play them): queued sound of that time, silence where there is none or the clock stops.
    void read(float* out, int frames, double latency);

    // What the outputs handed on, for measurements and tests: the media time just after the
    // last real sample, the count of real frames and the largest sample of the last read.
    double playedUntil() const;
    long long framesPlayed() const;
    float lastPeak() const;

private:
    struct Chunk
    {
        double start = 0;
        std::vector<float> samples;
        size_t used = 0; // frames already handed out
        size_t frames(int channels) const { return samples.size() / size_t(channels); }
    };

    const int m_rate;
    const int m_channels;
    mutable std::mutex m_mutex;
    std::deque<Chunk> m_chunks;
    bool m_running = false;
    double m_clockMedia = 0;
    Clock::time_point m_clockWall;
    int m_volume = 256;
    bool m_cursorValid = false;
    double m_cursor = 0; // media time of the next sample to hand out
    double m_playedUntil = 0;
    long long m_framesPlayed = 0;
    float m_lastPeak = 0;
};
