/*
 * All state sits behind one mutex. run and freeze set the clock anchor and push appends chunks.
 * read, on the output's thread, derives the heard moment from the anchor and keeps its own cursor
 * near it. It then copies, skips or pads chunk samples to fill the device buffer. The cursor moves
 * on by exactly what is handed out, so one read continues where the last one stopped. Only a drift
 * of more than kResync from the clock, or a clear, resets it.
 */
#include "platform/player/ksaudioqueue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Further apart than this, the sound jumps to the clock instead of playing on: a seek, a pause
// of the device or a presenter that fell behind.
constexpr double kResync = 0.08;
} // namespace

KsAudioQueue::KsAudioQueue(int rate, int channels)
    : m_rate(std::max(rate, 1)), m_channels(std::max(channels, 1))
{
}

void KsAudioQueue::run(double at, Clock::time_point wall)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = true;
    m_clockMedia = at;
    m_clockWall = wall;
}

void KsAudioQueue::freeze(double at)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
    // The wall anchor is left as it was; run sets a new one before the clock moves again.
    m_clockMedia = at;
}

bool KsAudioQueue::running() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

double KsAudioQueue::mediaAt(Clock::time_point wall) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running)
        return m_clockMedia;
    return m_clockMedia + std::chrono::duration<double>(wall - m_clockWall).count();
}

KsAudioQueue::Clock::time_point KsAudioQueue::wallAt(double media) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clockWall + std::chrono::duration_cast<Clock::duration>(
                             std::chrono::duration<double>(media - m_clockMedia));
}

void KsAudioQueue::push(double start, const float* samples, int frames)
{
    if (!samples || frames <= 0)
        return;
    Chunk chunk;
    chunk.start = start;
    // The samples are copied before locking, which keeps the output thread's wait short.
    chunk.samples.assign(samples, samples + size_t(frames) * size_t(m_channels));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_chunks.push_back(std::move(chunk));
}

double KsAudioQueue::queuedUntil(double fallback) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_chunks.empty())
        return fallback;
    const Chunk& last = m_chunks.back();
    return last.start + double(last.frames(m_channels)) / m_rate;
}

void KsAudioQueue::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_chunks.clear();
    // Forgetting the cursor makes the next read take its position from the clock again.
    m_cursorValid = false;
}

void KsAudioQueue::setVolume(int volume)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_volume = std::max(volume, 0);
}

void KsAudioQueue::read(float* out, int frames, double latency)
{
    if (!out || frames <= 0)
        return;
    std::memset(out, 0, sizeof(float) * size_t(frames) * size_t(m_channels));
    const Clock::time_point now = Clock::now();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running) {
        m_lastPeak = 0;
        return;
    }
    const double heard =
        m_clockMedia + std::chrono::duration<double>(now - m_clockWall).count() + latency;
    // Example: a cursor 0.05 s away from the heard time plays on, while one 0.1 s away jumps to
    // it.
    if (!m_cursorValid || std::abs(m_cursor - heard) > kResync) {
        m_cursor = heard;
        m_cursorValid = true;
    }
    const double gain = m_volume / 256.0;
    const double step = 1.0 / m_rate;
    float peak = 0;
    int done = 0;
    while (done < frames) {
        // Sound that ends before the cursor is past.
        while (!m_chunks.empty()) {
            const Chunk& front = m_chunks.front();
            // A chunk stays while its end lies more than half a sample beyond the cursor. The half
            // sample absorbs rounding in the time stamps, so a chunk's last frame is not thrown
            // away early.
            if (front.start + double(front.frames(m_channels)) * step > m_cursor + step / 2)
                break;
            m_chunks.pop_front();
        }
        if (m_chunks.empty())
            break;
        Chunk& chunk = m_chunks.front();
        const size_t chunkFrames = chunk.frames(m_channels);
        const double startsIn = chunk.start - m_cursor;
        if (startsIn > step / 2) {
            // A gap before the next sound: silence up to it.
            const int gap =
                std::min(frames - done, std::max(1, int(std::lround(startsIn * m_rate))));
            done += gap;
            m_cursor += gap * step;
            continue;
        }
        // Where the cursor falls inside the chunk; playing straight on, exactly after the
        // last frame handed out.
        size_t offset = size_t(std::max(0L, std::lround(-startsIn * m_rate)));
        // Example: with used at 1000, a computed offset anywhere from 998 to 1002 plays from 1000,
        // so jitter neither repeats nor skips samples.
        if (offset + 2 >= chunk.used && offset <= chunk.used + 2)
            offset = chunk.used;
        offset = std::min(offset, chunkFrames);
        const int count = int(std::min<size_t>(size_t(frames - done), chunkFrames - offset));
        const float* from = chunk.samples.data() + offset * size_t(m_channels);
        float* to = out + size_t(done) * size_t(m_channels);
        for (size_t i = 0; i < size_t(count) * size_t(m_channels); ++i) {
            // Example: volume 512 gives a gain of 2, so a sample of 0.7 becomes 1.4 and is clamped
            // to 1.0.
            const float value = float(std::clamp(from[i] * gain, -1.0, 1.0));
            to[i] = value;
            peak = std::max(peak, std::abs(value));
        }
        chunk.used = offset + size_t(count);
        done += count;
        m_cursor += count * step;
        m_framesPlayed += count;
        // Only real samples move this value; the silence of gaps and of the tail moves the cursor
        // but not m_playedUntil.
        m_playedUntil = m_cursor;
        if (chunk.used >= chunkFrames)
            m_chunks.pop_front();
    }
    // Nothing queued for the rest: silence, and the cursor keeps time with the clock.
    if (done < frames)
        m_cursor += (frames - done) * step;
    // The peak covers this read only, so a read of pure silence sets it back to 0.
    m_lastPeak = peak;
}

double KsAudioQueue::playedUntil() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_playedUntil;
}

long long KsAudioQueue::framesPlayed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_framesPlayed;
}

float KsAudioQueue::lastPeak() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastPeak;
}
