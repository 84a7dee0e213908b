#pragma once

#include "platform/convertor/convmediaprobe.h"

#include <map>
#include <string>
#include <tuple>

// Answers to the converter's probes, given by the application, which has FFmpeg's libraries
// loaded already, so that the converter need not load them to ask again. Each answer is kept
// under exactly what was asked (path, probe size, analyze duration, detail or picture) and the
// file's identity (size and modification time in ns) when it was read: an answer counts only
// for a regular file that still has that identity. The file form ("<argument file>.probe") is
// plain text; a file that is not exactly that form is ignored as a whole.
class ConvProbeFacts
{
public:
    enum Kind
    {
        StreamsProbe,  // probe() with ConvMediaProbe::Streams
        PicturesProbe, // probe() with ConvMediaProbe::Pictures
        PictureFile    // probePicture()
    };
    struct Question
    {
        std::string path;
        long long probeSize = 0, analyzeDuration = 0;
        Kind kind = StreamsProbe;
        bool operator<(const Question& other) const
        {
            return std::tie(path, probeSize, analyzeDuration, kind) <
                   std::tie(other.path, other.probeSize, other.analyzeDuration, other.kind);
        }
    };
    struct Identity
    {
        long long size = -1, mtimeNs = -1;
        bool operator==(const Identity& other) const
        {
            return size == other.size && mtimeNs == other.mtimeNs;
        }
    };

    // The identity of a regular file; false for anything else (a folder, a disc URI, a
    // missing file).
    static bool identify(const std::string& path, Identity& identity);
    static Kind kindOf(ConvMediaProbe::Detail detail)
    {
        return detail == ConvMediaProbe::Streams ? StreamsProbe : PicturesProbe;
    }

    void add(const Question& question, const Identity& identity, const ConvMediaProbe::File& file);
    // The answer when the question was answered for a file of the same identity.
    const ConvMediaProbe::File* find(const Question& question, const Identity& identity) const;
    size_t size() const { return m_answers.size(); }
    bool empty() const { return m_answers.empty(); }

    std::string text() const;
    // Replaces the answers with those of the text; on any fault none are kept, and false.
    bool parse(const std::string& text);
    bool write(const std::string& path, std::string* error) const;
    // False (and no answers) when the file is missing, too large or malformed.
    bool read(const std::string& path);

    // Files larger than this are no facts file of ours.
    static constexpr long long kMaxBytes = 4 << 20;

private:
    std::map<Question, std::pair<Identity, ConvMediaProbe::File>> m_answers;
};
