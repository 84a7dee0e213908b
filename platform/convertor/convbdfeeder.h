#pragma once

#include "platform/convertor/convprobemodule.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// Feeds Blu-ray playlists to ffmpeg: the playlist's clips are read through the Blu-ray reader
// and written into a pipe that ffmpeg reads as "pipe:N" (N = 3, 4, ... in the order of the
// playlists). ffmpeg has no reader of its own for a playlist of any length. The reading itself is
// the probe module's (kxconv_bd_feed), so that libbluray is loaded only for a playlist.
class ConvBdFeeder
{
public:
    ConvBdFeeder() = default;
    ~ConvBdFeeder();
    ConvBdFeeder(const ConvBdFeeder&) = delete;
    ConvBdFeeder& operator=(const ConvBdFeeder&) = delete;

    // One pipe per playlist source ("ubd:" or "ubd3d:"), written by `feed` once started; false
    // with the reason when one cannot be made.
    bool prepare(const std::vector<std::string>& playlists, KxConvBdFeed feed, std::string* error);
    bool empty() const { return m_uris.empty(); }
    // In the child, after fork: the read ends become descriptors 3, 4, ... (async-signal-safe).
    bool installInChild() const;
    // In the parent, after fork: closes the read ends and starts one writer thread per playlist.
    void start();
    // Stops the writers (after ffmpeg ended) and waits for them.
    void finish();

    static int firstDescriptor() { return 3; }

private:
    KxConvBdFeed m_feed = nullptr;
    std::vector<std::string> m_uris;
    std::vector<int> m_read, m_write;
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_stop{false};
};
