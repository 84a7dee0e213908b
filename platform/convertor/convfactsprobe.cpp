/*
 * Answers probe questions from recorded facts before asking the fallback probe. A recorded answer
 * is used only when the file's current identity (size and modification time) still matches the one
 * recorded with it; every other question goes to the fallback unchanged.
 */
#include "platform/convertor/convfactsprobe.h"

bool ConvFactsProbe::answer(const ConvProbeFacts::Question& question, File& file)
{
    ConvProbeFacts::Identity identity;
    // An empty fact set skips the stat call. A path that stat does not find as a regular file has
    // no identity and always goes to the fallback.
    if (m_facts.empty() || !ConvProbeFacts::identify(question.path, identity))
        return false;
    const File* known = m_facts.find(question, identity);
    if (!known)
        return false;
    file = *known;
    ++m_answered;
    return true;
}

bool ConvFactsProbe::probe(const std::string& path, long long probeSize, long long analyzeDuration,
                           Detail detail, File& file, std::string* error)
{
    if (answer({path, probeSize, analyzeDuration, ConvProbeFacts::kindOf(detail)}, file))
        return true;
    return m_fallback.probe(path, probeSize, analyzeDuration, detail, file, error);
}

bool ConvFactsProbe::probePicture(const std::string& path, File& file, std::string* error)
{
    // A picture question is keyed with zero probe size and analyze duration, so it matches only
    // facts recorded that way.
    if (answer({path, 0, 0, ConvProbeFacts::PictureFile}, file))
        return true;
    return m_fallback.probePicture(path, file, error);
}
