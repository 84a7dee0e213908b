#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// Feeds Blu-ray playlists to ffmpeg: the playlist's clips are read through the Blu-ray reader
// and written into a pipe that ffmpeg reads as "pipe:N" (N = 3, 4, ... in the order of the
// playlists). ffmpeg has no reader of its own for a playlist of any length.
class ConvBdFeeder
{
public:
    ConvBdFeeder() = default;
    ~ConvBdFeeder();
    ConvBdFeeder(const ConvBdFeeder&) = delete;
    ConvBdFeeder& operator=(const ConvBdFeeder&) = delete;

    // One pipe per playlist source ("ubd:" or "ubd3d:"); false with the reason when one cannot
    // be made.
    bool prepare(const std::vector<std::string>& playlists, std::string* error);
    bool empty() const { return m_uris.empty(); }
    // In the child, after fork: the read ends become descriptors 3, 4, ... (async-signal-safe).
    bool installInChild() const;
    // In the parent, after fork: closes the read ends and starts one writer thread per playlist.
    void start();
    // Stops the writers (after ffmpeg ended) and waits for them.
    void finish();

    static int firstDescriptor() { return 3; }

private:
    static void feed(std::string uri, int fd, const std::atomic<bool>* stop);

    std::vector<std::string> m_uris;
    std::vector<int> m_read, m_write;
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_stop{false};
};
