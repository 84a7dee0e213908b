#pragma once

#include "platform/convertor/convmediaprobe.h"
#include "platform/convertor/convprobefacts.h"

// Asks another probe and keeps each answer it gives about a regular file that kept its identity
// while it was read, under exactly the question asked: the application runs the converter's own
// command building with it and hands the converter the answers (ConvProbeFacts).
class ConvRecordingProbe : public ConvMediaProbe
{
public:
    explicit ConvRecordingProbe(ConvMediaProbe& inner) : m_inner(inner) {}

    bool probe(const std::string& path, long long probeSize, long long analyzeDuration,
               Detail detail, File& file, std::string* error) override;
    bool probePicture(const std::string& path, File& file, std::string* error) override;

    const ConvProbeFacts& facts() const { return m_facts; }

private:
    void keep(const ConvProbeFacts::Question& question, const ConvProbeFacts::Identity& before,
              const File& file);

    ConvMediaProbe& m_inner;
    ConvProbeFacts m_facts;
};
