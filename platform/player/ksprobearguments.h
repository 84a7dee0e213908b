#pragma once

#include <QStringList>

#include <string>

// The argument list the application hands to the player library when it opens a source: a
// program name, options in the converter's spelling and "-i" with the input specification.
// Only options the library understands are accepted; "-report" is taken and ignored.
class KsProbeArguments
{
public:
    // Reads the list; false (with *error saying why) for an unknown option, a missing or bad
    // value, a specification that does not parse or a source that is not a local file.
    bool parse(const QStringList& arguments, std::string* error = nullptr);

    long long probeSize = 0;       // bytes; 0 keeps FFmpeg's default
    long long analyzeDuration = 0; // microseconds; 0 keeps FFmpeg's default
    std::string path;              // the local file named by the specification, or a "udvd:" URI
};
