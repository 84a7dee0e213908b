#pragma once

#include "platform/convertor/convmediaprobe.h"
#include "platform/convertor/convprobefacts.h"

// The converter's probe: answers from the application's facts where they were given for exactly
// this question about a file of the same identity, and asks the other probe (which loads
// FFmpeg's libraries) for everything else.
class ConvFactsProbe : public ConvMediaProbe
{
public:
    ConvFactsProbe(const ConvProbeFacts& facts, ConvMediaProbe& fallback)
        : m_facts(facts), m_fallback(fallback)
    {
    }

    bool probe(const std::string& path, long long probeSize, long long analyzeDuration,
               Detail detail, File& file, std::string* error) override;
    bool probePicture(const std::string& path, File& file, std::string* error) override;

    // How many questions the facts answered.
    int answered() const { return m_answered; }

private:
    bool answer(const ConvProbeFacts::Question& question, File& file);

    const ConvProbeFacts& m_facts;
    ConvMediaProbe& m_fallback;
    int m_answered = 0;
};
