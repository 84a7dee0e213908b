#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

class kxDvdTitleStream;

// Feeds DVD titles and chapters to ffmpeg: each one is read through libdvdread and written
// into a pipe that ffmpeg reads as "pipe:<fd>" (an MPEG program stream). The pipes are made
// before ffmpeg starts, handed to it at fixed descriptor numbers, and written by one thread
// each while it runs. A paused ffmpeg stops reading and so pauses the feed; an ffmpeg that
// ends closes the pipes and so ends it.
class ConvDvdFeed
{
public:
    ConvDvdFeed();
    ~ConvDvdFeed();
    ConvDvdFeed(const ConvDvdFeed&) = delete;
    ConvDvdFeed& operator=(const ConvDvdFeed&) = delete;

    // Opens the title or chapter of a "udvd:" URI; answers ffmpeg's input name ("pipe:3"...)
    // or an empty text with *error set.
    std::string add(const std::string& uri, std::string* error);
    bool empty() const { return m_inputs.empty(); }

    // In the child between fork and exec (async-signal-safe calls only): puts every pipe's
    // reading end at its descriptor number. False when that fails.
    bool prepareChild() const;
    // In the parent once ffmpeg runs: closes the reading ends and starts writing.
    void start();
    // Waits for every writer to end (after ffmpeg ended).
    void finish();

private:
    struct Input;
    static void feed(Input* input);

    std::vector<std::unique_ptr<Input>> m_inputs;
};
