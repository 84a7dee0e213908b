/*
 * Drains a preview's audio queue at the real-time rate on a background thread instead of a device.
 * start launches run, which wakes every 10 ms, reads as many frames as the elapsed time is worth
 * and discards them. stop sets the quit flag under the mutex and joins the thread.
 */
#include "platform/player/kssilentaudiooutput.h"

#include "platform/player/ksaudioqueue.h"

#include <chrono>
#include <vector>

namespace {
constexpr auto kPeriod = std::chrono::milliseconds(10);
} // namespace

KsSilentAudioOutput::~KsSilentAudioOutput()
{
    stop();
}

bool KsSilentAudioOutput::start(KsAudioQueue* queue)
{
    // Refused while a thread is still joinable, so start works again only after stop.
    if (!queue || m_thread.joinable())
        return false;
    m_quit = false;
    m_thread = std::thread([this, queue] { run(queue); });
    return true;
}

void KsSilentAudioOutput::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void KsSilentAudioOutput::run(KsAudioQueue* queue)
{
    using Clock = std::chrono::steady_clock;
    std::vector<float> buffer;
    Clock::time_point last = Clock::now();
    double owed = 0; // frames due but not yet taken (the remainder of whole frames)
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_wake.wait_for(lock, kPeriod, [this] { return m_quit; })) {
        // The lock is released while reading, so stop can set the quit flag without waiting.
        lock.unlock();
        const Clock::time_point now = Clock::now();
        // Elapsed time becomes frames, and the fraction carries over: 10.4 ms at 48000 Hz owes
        // 499.2 frames, so 499 are read and 0.2 is kept.
        owed += std::chrono::duration<double>(now - last).count() * m_rate;
        last = now;
        const int frames = int(owed);
        owed -= frames;
        if (frames > 0) {
            buffer.resize(size_t(frames) * size_t(m_channels));
            // What a device would play now: the sound of this moment, nothing ahead.
            queue->read(buffer.data(), frames, 0.0);
        }
        lock.lock();
    }
}
