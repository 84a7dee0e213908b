/*
 * Declares the FFmpeg-based probe: both public entries go through one private open, which picks
 * the reader and fills the File.
 */
#pragma once

#include "platform/convertor/convmediaprobe.h"

// Probes through FFmpeg's format library, reading local files only.
class ConvAvProbe : public ConvMediaProbe
{
public:
    bool probe(const std::string& path, long long probeSize, long long analyzeDuration,
               Detail detail, File& file, std::string* error) override;
    bool probePicture(const std::string& path, File& file, std::string* error) override;

private:
    bool open(const std::string& path, const char* format, long long probeSize,
              long long analyzeDuration, Detail detail, File& file, std::string* error);
};
