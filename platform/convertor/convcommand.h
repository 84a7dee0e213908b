#pragma once

#include <map>
#include <string>
#include <vector>

class ConvArguments;
class ConvDvdFeed;
class ConvMediaProbe;
class kxInputSpec;

// Builds the ffmpeg command for one argument file: one input per "normal" part of the input
// specification, a filter graph for the edits, pads, mixes and merges, the maps, and the
// output options (with the converter's own names translated).
class ConvCommand
{
public:
    // What kind of fault stopped the build (the converter's exit code follows it).
    enum Failure
    {
        NoFailure = 0,
        InputFailure = 1,     // an input cannot be read
        BadSpecification = 2, // the arguments or the specification are malformed
        Unsupported = 4,      // a component this converter does not perform yet
    };

    ConvCommand(ConvMediaProbe& probe, std::string appDir);

    // Fills argv (argv[0] is "ffmpeg") for writing to outputFile.
    bool build(const ConvArguments& args, const kxInputSpec& spec, const std::string& outputFile,
               std::vector<std::string>& argv);
    Failure failure() const { return m_failure; }
    const std::string& error() const { return m_error; }
    // DVD titles and chapters are fed to ffmpeg through this feed; without one they are refused
    // as unsupported.
    void setDvdFeed(ConvDvdFeed* feed) { m_dvdFeed = feed; }
    // The local files (and "udvd:" URIs) the command reads, in input order.
    const std::vector<std::string>& inputPaths() const { return m_inputPaths; }

private:
    struct Ref
    {
        char type = '?';
        std::string name; // "k:N" for a stream of input k, "[sN]" for a filter output
        bool label = false;
        double duration = 0;
        int width = 0, height = 0;
    };

    bool fail(Failure failure, const std::string& text);
    bool buildSpec(const kxInputSpec& spec, double padDuration, std::vector<Ref>& out);
    bool buildNormal(const kxInputSpec& spec, std::vector<Ref>& out);
    bool buildPad(const kxInputSpec& spec, double duration, std::vector<Ref>& out);
    bool buildMix(const kxInputSpec& spec, double padDuration, std::vector<Ref>& out);
    bool buildMerge(const kxInputSpec& spec, std::vector<Ref>& out);
    bool translateOptions(const std::vector<std::string>& options, std::vector<std::string>& out);
    std::string newLabel(char type);
    std::string take(const Ref& ref);
    Ref filtered(const Ref& in, const std::string& chain);

    ConvMediaProbe& m_probe;
    std::string m_appDir;
    const ConvArguments* m_args = nullptr;
    ConvDvdFeed* m_dvdFeed = nullptr;
    Failure m_failure = NoFailure;
    std::string m_error;
    std::vector<std::string> m_inputArgs;
    std::vector<std::string> m_inputPaths;
    std::vector<std::string> m_chains;
    std::map<std::string, char> m_openLabels; // filter outputs not yet taken
    int m_labelCount = 0;
};
