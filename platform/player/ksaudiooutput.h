#pragma once

#include <memory>

class KsAudioQueue;

// Where a preview's sound goes: the system's sound device, or nowhere at the same pace when
// there is none (and in tests). An output takes samples from the queue whenever it needs them;
// it never blocks the presenter.
class KsAudioOutput
{
public:
    virtual ~KsAudioOutput() = default;

    // The format the output takes; the presenter converts the decoded sound to it.
    virtual int rate() const = 0;
    virtual int channels() const = 0;
    // Starts taking sound from the queue (which outlives the output); false when it cannot.
    virtual bool start(KsAudioQueue* queue) = 0;
    // Stops and waits until the queue is no longer read.
    virtual void stop() = 0;
    // Whether sound reaches a device (false for the silent output).
    virtual bool audible() const = 0;

    // The system's default sound device when there is one, else a silent output. The
    // environment variable KX_SILENT_AUDIO forces the silent one (tests set it).
    static std::unique_ptr<KsAudioOutput> create();
};
