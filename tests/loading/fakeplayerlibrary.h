/*
 * Stands in for the player library behind TcMediaProbe by installing a static table of call
 * pointers when constructed and removing it when destroyed, so only one instance can be active at
 * a time. A test scripts answers with script() or refusal() before the probe runs. Each getInfo
 * call records its arguments and picks an answer by how many calls came before it. finish() then
 * links that answer's stored streams and programs into the record that the probe reads.
 */
#pragma once

// A scripted player library for the media probe: each probe takes the next scripted answer
// (a file record built here, or a refusal) and every argument list is kept for the checks. The
// records belong to the script and are freed with it; the library's free calls only count.

#include "loading/tcmediaprobe.h"
#include "platform/player/avmediainput.h"

#include <QStringList>

#include <cstring>
#include <deque>
#include <memory>
#include <vector>

class FakePlayerLibrary
{
public:
    struct File
    {
        // A deque keeps element addresses fixed as streams are added, so references from addStream
        // and pointers built in finish stay valid.
        std::deque<avMediaStream> streams;
        std::vector<avMediaStream*> streamPointers;
        // The program records point into these vectors, and the deque keeps each vector in place
        // as more programs are added.
        std::deque<std::vector<int32_t>> programStreams;
        std::deque<avMediaProgram> programs;
        std::vector<avMediaProgram*> programPointers;
        avMediainputfile record{};
        AVFileThumbnail thumbnail{};
        std::vector<uint8_t> pixels;
        bool refuse = false;

        avMediaStream& addStream(int kind)
        {
            avMediaStream s{};
            // The index matches the position, and the id is offset from it; the third stream gets
            // index 2 and id 102.
            s.index = int32_t(streams.size());
            s.id = 100 + s.index;
            s.codec_exist = 1;
            s.codec_type = kind;
            s.probe_count = 1;
            s.paired_view = -1;
            if (kind == AVMEDIA_KIND_VIDEO) {
                std::strcpy(s.codec_name, "h264");
                s.width = 640;
                s.height = 480;
                s.frame_rate_num = 25;
                s.frame_rate_den = 1;
                s.pixel_format = 0;
            } else if (kind == AVMEDIA_KIND_AUDIO) {
                std::strcpy(s.codec_name, "aac");
                s.sample_rate = 48000;
                s.channels = 2;
                s.channel_layout = 3;
                s.sample_format = 8;
                std::strcpy(s.channel_text, "stereo");
                std::strcpy(s.language, "eng");
            } else {
                std::strcpy(s.codec_name, "subrip");
                s.subtitle_kind = AVMEDIA_SUBTITLE_TEXT;
                std::strcpy(s.language, "ger");
            }
            streams.push_back(s);
            // Returns the stored element so a test can change fields such as bit_rate after adding
            // it.
            return streams.back();
        }
        void addProgram(int id, const std::vector<int32_t>& positions)
        {
            programStreams.push_back(positions);
            avMediaProgram p{};
            p.id = id;
            // Points at the copy kept in programStreams, not at the caller's vector.
            p.stream_indexes = programStreams.back().data();
            p.nb_stream_indexes = uint32_t(positions.size());
            programs.push_back(p);
        }
        void setThumbnail(int width, int height, int step, uint8_t value)
        {
            // The buffer holds step bytes per row, so the step can exceed the width for padding;
            // step 2048 and height 480 give 983040 bytes.
            pixels.assign(size_t(step) * height, value);
            thumbnail.valid = 1;
            thumbnail.width = width;
            thumbnail.height = height;
            thumbnail.linesize = step;
            thumbnail.data = pixels.data();
        }
        // Links the pointers; called when the probe takes the answer.
        avMediainputfile* finish()
        {
            // Rebuilt on every probe so that an answer served again gets fresh pointers; empty
            // lists give null arrays.
            streamPointers.clear();
            for (avMediaStream& s : streams)
                streamPointers.push_back(&s);
            programPointers.clear();
            for (avMediaProgram& p : programs)
                programPointers.push_back(&p);
            record.nb_streams = uint32_t(streamPointers.size());
            record.streams = streamPointers.empty() ? nullptr : streamPointers.data();
            record.nb_programs = uint32_t(programPointers.size());
            record.programs = programPointers.empty() ? nullptr : programPointers.data();
            return &record;
        }
    };

    FakePlayerLibrary()
    {
        // The callbacks are plain static functions with no context argument, so they reach the
        // fake through this pointer.
        s_current = this;
        TcMediaProbe::setPlayerCalls(&kCalls);
    }
    ~FakePlayerLibrary()
    {
        TcMediaProbe::setPlayerCalls(nullptr);
        s_current = nullptr;
    }

    // The next answer; answers are given in order, and the last one repeats.
    File& script()
    {
        // Each File is held by pointer so the record handed to the probe keeps its address as more
        // answers are scripted.
        m_files.push_back(std::make_unique<File>());
        return *m_files.back();
    }
    File& refusal()
    {
        File& file = script();
        file.refuse = true;
        return file;
    }

    // Holds one argument list per getInfo call, in order; its size also selects the next answer.
    QList<QStringList> calls;
    int filesFreed = 0;
    int thumbnailsFreed = 0;

    // The "-probesize" value of each call.
    QList<int> probeSizes() const
    {
        QList<int> sizes;
        for (const QStringList& call : calls)
            sizes.append(call.value(call.indexOf(QStringLiteral("-probesize")) + 1).toInt());
        return sizes;
    }

    // The library's own rule, except that "better" is a higher bit rate alone, so a test can
    // say which stream wins.
    static int betterByBitRate(const avMediaStream* current, const avMediaStream* candidate)
    {
        // Ties return 0, so the current stream is kept.
        return candidate->bit_rate > current->bit_rate ? 1 : 0;
    }

private:
    static bool getInfo(const QStringList& arguments, avMediainputfile** file,
                        AVFileThumbnail** thumbnail, const std::atomic<bool>*)
    {
        FakePlayerLibrary* self = s_current;
        // With two answers scripted, the fourth call (three earlier calls) gives min(3, 1) = 1, so
        // the last answer is reused; with none scripted the index is -1 and the call fails.
        const int index = std::min<int>(int(self->calls.size()), int(self->m_files.size()) - 1);
        self->calls.append(arguments);
        *file = nullptr;
        if (thumbnail)
            *thumbnail = nullptr;
        if (index < 0 || self->m_files[size_t(index)]->refuse)
            return false;
        File& answer = *self->m_files[size_t(index)];
        *file = answer.finish();
        if (thumbnail)
            *thumbnail = &answer.thumbnail;
        return true;
    }
    static void freeInfo(avMediainputfile** file)
    {
        // Only counts the call; the record stays owned by its File and is freed with the fake.
        if (file && *file) {
            ++s_current->filesFreed;
            *file = nullptr;
        }
    }
    static void freeThumb(AVFileThumbnail** thumbnail)
    {
        if (thumbnail && *thumbnail) {
            ++s_current->thumbnailsFreed;
            *thumbnail = nullptr;
        }
    }

    static inline FakePlayerLibrary* s_current = nullptr;
    // Keeps the real usability check and replaces only the stream choice rule.
    static constexpr TcPlayerProbeCalls kCalls = {&getInfo, &freeInfo, &freeThumb,
                                                  &avMedia_IsUsableInputStream, &betterByBitRate};
    std::vector<std::unique_ptr<File>> m_files;
};
