#pragma once

#include "platform/inputspec/kxinputspec.h"
#include "platform/inputspec/kxspecfilters.h"

#include <map>
#include <string>
#include <vector>

class ConvArguments;
class ConvDvdFeed;
class ConvMediaProbe;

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
    // The Blu-ray playlists ffmpeg reads from pipes, in the order of their descriptors.
    const std::vector<std::string>& playlists() const { return m_playlists; }

private:
    struct Ref
    {
        char type = '?';
        std::string name; // "k:N" for a stream of input k, "[sN]" for a filter output
        bool label = false;
        double duration = 0;
        int width = 0, height = 0;
        int sarNum = 0, sarDen = 0; // of a picture brought to the frame; 0: not known
        bool framed = false;        // the picture has the output frame's size
        // A subtitle stream straight from a file: where it is read from.
        std::string path;
        int among = -1; // its number among the file's subtitle streams
        bool textSubtitle = false, forcedStream = false;
        bool forcedOnly = false; // only the subtitles marked as forced are shown
        double start = 0;        // the part's start in its file, seconds
    };

    bool fail(Failure failure, const std::string& text);
    bool buildSpec(const kxInputSpec& spec, double padDuration, std::vector<Ref>& out);
    bool buildNormal(const kxInputSpec& spec, std::vector<Ref>& out);
    bool buildPad(const kxInputSpec& spec, double duration, std::vector<Ref>& out);
    bool buildMix(const kxInputSpec& spec, double padDuration, std::vector<Ref>& out);
    bool buildMerge(const kxInputSpec& spec, std::vector<Ref>& out);
    bool buildSubtitles(const kxInputSpec& spec, std::vector<Ref>& out);
    bool buildWatermark(const kxInputSpec& spec, std::vector<Ref>& out);
    bool buildStereoInput(const kxInputSpec& spec, std::vector<Ref>& out);
    bool buildStereoOutput(const kxInputSpec& spec, std::vector<Ref>& out);
    // The one nested specification ("fn") of a wrapper, built; the wrapper's own components go
    // to `own` by name.
    bool buildWrapped(const kxInputSpec& spec, const std::vector<std::string>& names,
                      std::map<std::string, const kxInputSpec::Component*>& own,
                      std::vector<Ref>& out);
    bool selectPositions(const kxInputSpec::Component& list, const std::vector<Ref>& in,
                         std::vector<Ref>& out);
    // The picture of the output frame, as the preview fills it: the frame size, display ratio.
    kxSpecFilters::Picture framePicture(const Ref& ref) const;
    // The picture brought to the output frame (the preview's first stage without edits).
    Ref framed(const Ref& in);
    // Adds a graph with "[in]", "[out]" and further inputs named in `inputs`; its own labels
    // ("[kx...]") are made unique in the whole graph.
    Ref graphed(const Ref& in, std::string graph,
                const std::vector<std::pair<std::string, std::string>>& inputs);
    bool translateOptions(const std::vector<std::string>& options, std::vector<std::string>& out);
    std::string newLabel(char type);
    std::string take(const Ref& ref);
    Ref filtered(const Ref& in, const std::string& chain);

    ConvMediaProbe& m_probe;
    std::string m_appDir;
    const ConvArguments* m_args = nullptr;
    const kxInputSpec* m_topSpec = nullptr; // the specification build() was given
    ConvDvdFeed* m_dvdFeed = nullptr;
    Failure m_failure = NoFailure;
    std::string m_error;
    std::vector<std::string> m_inputArgs;
    std::vector<std::string> m_inputPaths;
    std::vector<std::string> m_playlists;
    std::vector<std::string> m_chains;
    std::map<std::string, char> m_openLabels; // filter outputs not yet taken
    int m_labelCount = 0;
    int m_frameW = 0, m_frameH = 0; // the output frame before a 3D layout; 0: not known
};
