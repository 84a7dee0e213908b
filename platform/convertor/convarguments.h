#pragma once

#include <string>
#include <vector>

// The converter's argument file: UTF-8, one argument per line, lines separated by a line
// feed. A line holds an option and its value separated by one blank (the value may contain
// blanks, such as a path) or a single word (the profile's extra arguments, one word a line).
// The options the converter acts on itself are taken out; every other one is kept, in order,
// as an option of the output for the ffmpeg program.
class ConvArguments
{
public:
    // Reads and parses the file; false with *error naming the fault.
    bool readFile(const std::string& path, std::string* error);
    // Splits the file's text into lines (a byte-order mark and carriage returns are dropped).
    static std::vector<std::string> splitLines(const std::string& text);
    bool parseLines(const std::vector<std::string>& lines, std::string* error);

    std::vector<std::string> lines; // the file as read
    std::string logDir;             // "-logdir"
    bool hasCpuAffinity = false;    // "-cpuaff": processors ffmpeg may run on
    unsigned int cpuAffinity = 0;
    std::string inputSpec; // "-i": the input specification
    std::vector<int> maps; // "-map 0:K": the K-th stream the specification gives
    std::vector<std::string> outputOptions;
    std::string outputPath; // "-y": the file to produce ("ufile:" removed)

    // Values of the output options that shape the filter graph (0 or empty when not given).
    int width = 0, height = 0;    // "-s"
    int aspectW = 0, aspectH = 0; // "-aspect"
    std::string frameRate;        // "-r"
    int sampleRate = 0;           // "-ar"
    int channels = 0;             // "-ac"
};
