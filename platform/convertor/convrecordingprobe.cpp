/*
 * Wraps another probe and records each successful answer it gives about a regular file as a probe
 * fact. The file's identity is taken before the inner probe reads it and again afterwards in keep.
 * The answer is kept, under the exact question and the earlier identity, only when the two
 * identities match.
 */
#include "platform/convertor/convrecordingprobe.h"

void ConvRecordingProbe::keep(const ConvProbeFacts::Question& question,
                              const ConvProbeFacts::Identity& before, const File& file)
{
    // A file written while it was read may have given an answer that fits neither state.
    ConvProbeFacts::Identity after;
    if (ConvProbeFacts::identify(question.path, after) && after == before)
        m_facts.add(question, before, file);
}

bool ConvRecordingProbe::probe(const std::string& path, long long probeSize,
                               long long analyzeDuration, Detail detail, File& file,
                               std::string* error)
{
    ConvProbeFacts::Identity before;
    // Taken before asking, so that a change made while the inner probe reads the file shows up as
    // a mismatch in keep.
    const bool regular = ConvProbeFacts::identify(path, before);
    if (!m_inner.probe(path, probeSize, analyzeDuration, detail, file, error))
        return false;
    if (regular)
        keep({path, probeSize, analyzeDuration, ConvProbeFacts::kindOf(detail)}, before, file);
    return true;
}

bool ConvRecordingProbe::probePicture(const std::string& path, File& file, std::string* error)
{
    ConvProbeFacts::Identity before;
    const bool regular = ConvProbeFacts::identify(path, before);
    if (!m_inner.probePicture(path, file, error))
        return false;
    if (regular)
        keep({path, 0, 0, ConvProbeFacts::PictureFile}, before, file);
    return true;
}
