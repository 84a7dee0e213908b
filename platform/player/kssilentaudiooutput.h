#pragma once

#include "platform/player/ksaudiooutput.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Consumes a preview's sound in real time without a device: a small thread takes what a
// device would have played every few milliseconds and drops it. Sound therefore keeps the
// same time, volume and pauses as on a device, and tests can watch it through the queue.
class KsSilentAudioOutput final : public KsAudioOutput
{
public:
    explicit KsSilentAudioOutput(int rate = 48000, int channels = 2)
        : m_rate(rate > 0 ? rate : 48000), m_channels(channels > 0 ? channels : 2)
    {
    }
    ~KsSilentAudioOutput() override;

    int rate() const override { return m_rate; }
    int channels() const override { return m_channels; }
    bool start(KsAudioQueue* queue) override;
    void stop() override;
    bool audible() const override { return false; }

private:
    void run(KsAudioQueue* queue);

    const int m_rate;
    const int m_channels;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_quit = false;
};
