/*
 * Turns a parsed input specification and the argument file into one ffmpeg command line. build
 * walks the specification tree through buildSpec, which dispatches on each part's kind. File parts
 * add "-i" inputs to m_inputArgs, and each transformation adds a chain to m_chains. Streams pass
 * between builders as Refs, each naming either an input stream such as "0:1" or an open filter
 * label such as "[s3]". The maps then take streams by position, unmapped labels go to null sinks,
 * and the output options are translated before argv is assembled. The first failure recorded by
 * fail is kept, and every builder returns false straight up.
 */
#include "platform/convertor/convcommand.h"

#include "platform/bluray/kxbdsource.h"
#include "platform/convertor/convbdfeeder.h"
#include "platform/convertor/convdvdfeed.h"
#include "platform/convertor/convformatnames.h"
#include "platform/dvdinfo/kxdvduri.h"

#include "platform/convertor/convarguments.h"
#include "platform/convertor/convmediaprobe.h"
#include "platform/inputspec/kxinputspec.h"
#include "platform/inputspec/kxspecfilters.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <numeric>
#include <set>
#include <sys/stat.h>

namespace {
// Fixed notation with three decimals, as ffmpeg takes for times: 1.5 gives "1.500".
std::string seconds(double value)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 3);
    return std::string(buffer, result.ptr);
}

// A channel layout code of the probe is the low 32 bits of FFmpeg's channel mask.
std::string layoutMask(long long code)
{
    // Prints the code in hex: 3 gives "0x3" and -1 gives "0xffffffff".
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), (unsigned long long)(unsigned(code)), 16);
    return "0x" + std::string(buffer, result.ptr);
}

// Used only to word the error for a URI that is neither a parsed disc source nor a local file.
bool isDiscUri(const std::string& uri)
{
    for (const char* prefix : {"udvd:", "ubd:", "ubd3d:", "ubf:", "ubf3d:"}) {
        if (uri.compare(0, std::char_traits<char>::length(prefix), prefix) == 0)
            return true;
    }
    return false;
}

std::string joined(const std::vector<std::string>& pieces, const char* separator)
{
    std::string out;
    for (const std::string& piece : pieces) {
        if (!out.empty())
            out += separator;
        out += piece;
    }
    return out;
}

// The 3D output type of the first "3do=" in the specification; 0 without one.
int stereoOutputType(const kxInputSpec& spec)
{
    // In "3do=" the output type is the second of the four numbers in "3d:"; nested parts are
    // searched depth-first, in component order.
    if (spec.kind == "3do") {
        std::vector<long long> values;
        const kxInputSpec::Component* stereo = spec.find("3d");
        return stereo && stereo->intFields(values) && values.size() == 4 ? int(values[1]) : 0;
    }
    for (const kxInputSpec::Component& component : spec.components) {
        if (component.nested) {
            if (const int type = stereoOutputType(*component.nested))
                return type;
        }
    }
    return 0;
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again: "[kx" becoming "[kx5_" cannot loop.
void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Empty steps are skipped, so a chain never gets a leading or doubled comma.
void addStep(std::string& chain, const std::string& step)
{
    if (step.empty())
        return;
    if (!chain.empty())
        chain += ',';
    chain += step;
}
} // namespace

ConvCommand::ConvCommand(ConvMediaProbe& probe, std::string appDir)
    : m_probe(probe), m_appDir(std::move(appDir))
{
}

// Only the first failure is stored. Later calls still return false, so each caller can return
// fail(...) directly.
bool ConvCommand::fail(Failure failure, const std::string& text)
{
    if (m_failure == NoFailure) {
        m_failure = failure;
        m_error = text;
    }
    return false;
}

// Labels come from one counter, shared with graphed's inner names, so each is unique in the graph;
// a new label stays open until take removes it.
std::string ConvCommand::newLabel(char type)
{
    std::string label = "[s" + std::to_string(m_labelCount++) + "]";
    m_openLabels[label] = type;
    return label;
}

// An input stream is written as "[0:1]" and can be used again. A filter label is removed from the
// open set, because a filter output feeds only one input.
std::string ConvCommand::take(const Ref& ref)
{
    if (!ref.label)
        return "[" + ref.name + "]";
    m_openLabels.erase(ref.name);
    return ref.name;
}

// An empty chain returns the Ref unchanged and adds no filter. Otherwise, "scale=2:2" on input 0:0
// adds "[0:0]scale=2:2[s4]" and returns [s4].
ConvCommand::Ref ConvCommand::filtered(const Ref& in, const std::string& chain)
{
    if (chain.empty())
        return in;
    Ref out = in;
    const std::string source = take(in);
    out.name = newLabel(in.type);
    out.label = true;
    m_chains.push_back(source + chain + out.name);
    return out;
}

bool ConvCommand::build(const ConvArguments& args, const kxInputSpec& spec,
                        const std::string& outputFile, std::vector<std::string>& argv)
{
    m_args = &args;
    m_topSpec = &spec;
    // The pictures are brought to the output frame before subtitles, a watermark or a 3D
    // layout are laid on, as the preview does; a layout of full-size views has twice the
    // frame's width or height.
    m_frameW = std::max(args.width, 0);
    m_frameH = std::max(args.height, 0);
    // With type 1 each view gets half the output width, and with type 3 half the height: a
    // 1920x1080 output gives 960x1080 or 1920x540 frames.
    const int layout = stereoOutputType(spec);
    if (layout == 1)
        m_frameW /= 2;
    else if (layout == 3)
        m_frameH /= 2;
    // A missing or unusable size leaves both at 0, which turns framing off in framed and
    // framePicture.
    if (m_frameW <= 0 || m_frameH <= 0)
        m_frameW = m_frameH = 0;
    std::vector<Ref> streams;
    if (!buildSpec(spec, 0, streams))
        return false;

    std::vector<std::string> maps;
    // Map numbers index the flat list of streams the whole specification gives, in order.
    for (int index : args.maps) {
        if (index >= int(streams.size()))
            return fail(BadSpecification, "map 0:" + std::to_string(index) +
                                              " names a stream the input does not have (it has " +
                                              std::to_string(streams.size()) + ")");
        const Ref& ref = streams[size_t(index)];
        // A label that is no longer open was already taken by an earlier map.
        if (ref.label && !m_openLabels.count(ref.name))
            return fail(BadSpecification, "map 0:" + std::to_string(index) + " is given twice");
        maps.insert(maps.end(), {"-map", ref.label ? take(ref) : ref.name});
    }
    // Filter outputs that no map takes must still end somewhere, or ffmpeg refuses the graph.
    for (const auto& [label, type] : m_openLabels)
        m_chains.push_back(label + (type == 'a' ? "anullsink" : "nullsink"));
    m_openLabels.clear();

    // Option translation runs after the graph is built, because "-map_metadata" depends on whether
    // any file input was added.
    std::vector<std::string> options;
    if (!translateOptions(args.outputOptions, options))
        return false;

    // "-progress pipe:1" sends progress reports to standard output, and "-nostdin" keeps ffmpeg
    // from reading standard input.
    argv = {"ffmpeg",    "-hide_banner", "-nostdin",  "-nostats",
            "-loglevel", "info",         "-progress", "pipe:1"};
    argv.insert(argv.end(), m_inputArgs.begin(), m_inputArgs.end());
    // All chains go into a single "-filter_complex", joined by semicolons.
    if (!m_chains.empty())
        argv.insert(argv.end(), {"-filter_complex", joined(m_chains, ";")});
    argv.insert(argv.end(), maps.begin(), maps.end());
    argv.insert(argv.end(), options.begin(), options.end());
    // The output is always written through the file protocol, replacing any existing file.
    argv.insert(argv.end(), {"-y", "file:" + outputFile});
    return true;
}

bool ConvCommand::translateOptions(const std::vector<std::string>& options,
                                   std::vector<std::string>& out)
{
    for (size_t i = 0; i < options.size(); ++i) {
        const std::string& option = options[i];
        const bool hasNext = i + 1 < options.size();
        const std::string next = hasNext ? options[i + 1] : std::string();
        if ((option == "-codec:a" || option == "-c:a" || option == "-acodec") &&
            next == "libfaac") {
            // The profiles name the AAC encoder by its old library; ffmpeg's own is "aac".
            out.insert(out.end(), {option, "aac"});
            ++i;
        } else if ((option == "-vpre" || option == "-apre" || option == "-spre") &&
                   next.compare(0, 10, "ffpresets/") == 0) {
            // Preset files ship in the application folder; ffmpeg reads them by full path.
            const std::string name = next.substr(10);
            // The preset name must be one plain file name, so it cannot point outside the
            // ffpresets folder.
            if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
                return fail(BadSpecification, "bad preset name \"" + next + "\"");
            const std::string path = m_appDir + "/ffpresets/" + name + ".ffpreset";
            struct stat st;
            if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                return fail(InputFailure, "the preset file \"" + path + "\" is missing");
            out.insert(out.end(), {"-fpre", path});
            ++i;
        } else if (option == "-map_metadata" && m_inputPaths.empty()) {
            // Nothing to copy metadata from when every stream is generated.
            if (hasNext)
                ++i;
        } else {
            out.push_back(option);
        }
    }
    return true;
}

// A mix builds its own pads with a length. A pad reaching this dispatcher from anywhere else gets
// 0, and buildPad refuses it.
bool ConvCommand::buildSpec(const kxInputSpec& spec, double padDuration, std::vector<Ref>& out)
{
    if (spec.kind == "normal")
        return buildNormal(spec, out);
    if (spec.kind == "pad")
        return buildPad(spec, padDuration, out);
    if (spec.kind == "mix")
        return buildMix(spec, padDuration, out);
    if (spec.kind == "merge")
        return buildMerge(spec, out);
    if (spec.kind == "waterm")
        return buildWatermark(spec, out);
    if (spec.kind == "3di")
        return buildStereoInput(spec, out);
    if (spec.kind == "3do")
        return buildStereoOutput(spec, out);
    if (spec.kind == "sub2v")
        return buildSubtitles(spec, out);
    return fail(BadSpecification, "unknown specification kind \"" + spec.kind + "\"");
}

bool ConvCommand::buildNormal(const kxInputSpec& spec, std::vector<Ref>& out)
{
    // The expected count of numbers for each component, where -1 means any count; "raw" is
    // accepted and ignored.
    static const std::map<std::string, int> kCounts = {
        {"raw", -1}, {"sts", -1},   {"probep", 2},  {"trim", 2},  {"forced", 1},
        {"crop", 9}, {"effect", 5}, {"aeffect", 1}, {"audio", 3}, {"fn", -1}};
    std::map<std::string, std::vector<long long>> ints;
    std::vector<double> effect;
    std::string uri;
    for (const kxInputSpec::Component& component : spec.components) {
        const auto known = kCounts.find(component.name);
        if (known == kCounts.end())
            return fail(BadSpecification,
                        "unknown component \"" + component.name + "\" in a normal part");
        // Each component may appear once. "effect" and "fn" are checked through their own
        // variables, because they are not stored in ints.
        if (ints.count(component.name) || (component.name == "effect" && !effect.empty()) ||
            (component.name == "fn" && !uri.empty()))
            return fail(BadSpecification, "component \"" + component.name + "\" is given twice");
        if (component.name == "raw")
            continue;
        if (component.name == "fn") {
            if (component.nested || component.value.empty())
                return fail(BadSpecification, "a normal part needs a file URI");
            uri = component.value;
            continue;
        }
        std::vector<long long> values;
        if (component.name == "effect") {
            if (!component.numberFields(effect) || effect.size() != 5)
                return fail(BadSpecification, "bad effect component \"" + component.value + "\"");
            continue;
        }
        // "sts" must list at least one stream.
        if (!component.intFields(values) ||
            (known->second >= 0 && int(values.size()) != known->second) ||
            (component.name == "sts" && values.empty()))
            return fail(BadSpecification,
                        "bad \"" + component.name + "\" component \"" + component.value + "\"");
        ints[component.name] = values;
    }
    if (uri.empty())
        return fail(BadSpecification, "a normal part has no file (\"fn\")");
    std::string path;
    bool playlistPipe = false;
    KxBdUri bd;
    const bool dvd = kxDvdUri::isDvdUri(uri);
    if (KxBdUri::parse(uri, bd)) {
        // A Blu-ray stream file is its M2TS file; a playlist comes through a pipe.
        path = bd.kind == KxBdUri::StreamFile ? bd.streamFilePath() : uri;
        playlistPipe = bd.kind == KxBdUri::Playlist;
    } else if (dvd) {
        // A DVD part needs the feed to be set; without it the part is refused.
        if (!m_dvdFeed)
            return fail(Unsupported, "DVD sources (\"" + uri + "\") need a DVD feed");
        path = uri;
    } else if (!kxInputSpec::localPathOfUri(uri, path)) {
        if (isDiscUri(uri))
            return fail(BadSpecification, "malformed disc source \"" + uri + "\"");
        return fail(BadSpecification, "unknown input URI \"" + uri + "\"");
    }

    // "probep" holds the probe size and the analysis duration. A negative value counts as 0, which
    // leaves FFmpeg's default.
    long long probeSize = 0, analyzeDuration = 0;
    if (ints.count("probep")) {
        probeSize = std::max(ints["probep"][0], 0LL);
        analyzeDuration = std::max(ints["probep"][1], 0LL);
    }
    // A part of its own, uncut, uses no picture size or shape: its streams go to the output as
    // they are, and the output options size them. Every other part is measured in full.
    const ConvMediaProbe::Detail detail = &spec == m_topSpec && !ints.count("crop")
                                              ? ConvMediaProbe::Streams
                                              : ConvMediaProbe::Pictures;
    ConvMediaProbe::File file;
    std::string error;
    if (!m_probe.probe(path, probeSize, analyzeDuration, detail, file, &error))
        return fail(InputFailure, error);

    std::vector<int> streamList;
    if (ints.count("sts")) {
        for (long long n : ints["sts"]) {
            if (!file.stream(int(n)) || n < 0 || n > 0x7fffffff)
                return fail(BadSpecification,
                            "\"" + path + "\" has no stream " + std::to_string(n));
            streamList.push_back(int(n));
        }
    } else {
        // Without a list the part gives the file's first video and first audio stream.
        for (char type : {'v', 'a'}) {
            for (const ConvMediaProbe::Stream& s : file.streams) {
                if (s.type == type) {
                    streamList.push_back(s.index);
                    break;
                }
            }
        }
    }
    if (ints.count("forced")) {
        const ConvMediaProbe::Stream* forced = file.stream(int(ints["forced"][0]));
        // "forced" must name a subtitle stream that this part actually passes on.
        if (!forced || forced->type != 's' ||
            std::find(streamList.begin(), streamList.end(), forced->index) == streamList.end())
            return fail(BadSpecification, "the forced subtitle is not a listed subtitle stream");
    }

    // This part's input number, used in the "N:index" names of its streams.
    const int input = int(m_inputPaths.size());
    // DVD titles and Blu-ray playlists each number their pipes from the same first descriptor.
    const bool dvdBefore = std::any_of(m_inputPaths.begin(), m_inputPaths.end(),
                                       [](const std::string& p) { return kxDvdUri::isDvdUri(p); });
    // The check runs in both orders: a DVD after a playlist, and a playlist after a DVD.
    if ((dvd && !m_playlists.empty()) || (playlistPipe && dvdBefore))
        return fail(Unsupported, "DVD and Blu-ray playlist sources cannot be joined in one output");
    m_inputPaths.push_back(path);
    const bool piped = playlistPipe || dvd;
    // Input options come before their "-i", so each part's options apply only to its own input.
    m_inputArgs.insert(m_inputArgs.end(), {"-protocol_whitelist", piped ? "pipe" : "file"});
    if (playlistPipe)
        m_inputArgs.insert(m_inputArgs.end(), {"-f", "mpegts"});
    if (dvd)
        m_inputArgs.insert(m_inputArgs.end(), {"-f", "mpeg"});
    const int forcedOnly = ints.count("forced") ? int(ints["forced"][0]) : -1;
    if (forcedOnly >= 0 && !file.stream(forcedOnly)->textSubtitle)
        // Picture subtitles carry a forced mark each; their decoder drops the others.
        m_inputArgs.insert(m_inputArgs.end(),
                           {"-forced_subs_only:" + std::to_string(forcedOnly), "1"});
    if (probeSize >= 32)
        m_inputArgs.insert(m_inputArgs.end(), {"-probesize", std::to_string(probeSize)});
    if (analyzeDuration > 0)
        m_inputArgs.insert(m_inputArgs.end(),
                           {"-analyzeduration", std::to_string(analyzeDuration)});
    // The duration becomes the length of this part's streams after any trim, and a mix uses it to
    // size its pads.
    double duration = file.duration;
    double start = 0;
    // A DVD arrives through a pipe, which cannot seek: its range is cut by filters, from its
    // first picture (see ConvDvdFeed).
    double dvdStart = file.lead;
    if (dvd) {
        if (ints.count("trim")) {
            const long long from = ints["trim"][0], end = ints["trim"][1];
            // The range is in milliseconds; it must start at 0 or later and end after it starts.
            if (from < 0 || end <= from)
                return fail(BadSpecification, "bad trim range " + std::to_string(from) + " to " +
                                                  std::to_string(end) + " ms");
            // The trim is added to the lead: a lead of 0.2 s with a trim of 1000 to 5000 ms gives
            // a start of 1.2 s and a length of 4 s, cut short if the title ends sooner.
            dvdStart += from / 1000.0;
            duration =
                std::max(0.0, std::min((end - from) / 1000.0, file.duration - from / 1000.0));
        }
        std::string feedError;
        const std::string pipe = m_dvdFeed->add(uri, &feedError);
        if (pipe.empty())
            return fail(InputFailure, feedError);
        // "-t" stops reading the pipe at the end point, dvdStart plus duration (5.2 s in that
        // example), and the filters below cut the front.
        m_inputArgs.insert(m_inputArgs.end(), {"-t", seconds(dvdStart + duration), "-i", pipe});
    } else if (ints.count("trim")) {
        const long long from = ints["trim"][0], end = ints["trim"][1];
        if (from < 0 || end <= from)
            return fail(BadSpecification, "bad trim range " + std::to_string(from) + " to " +
                                              std::to_string(end) + " ms");
        // For a file, "-ss" before "-i" seeks the input: a trim of 1000 to 5000 ms gives "-ss
        // 1.000 -t 4.000". The Ref's duration is also cut to what the file still holds after the
        // start.
        start = ints["trim"][0] / 1000.0;
        duration = (end - ints["trim"][0]) / 1000.0;
        if (file.duration > 0)
            duration = std::max(0.0, std::min(duration, file.duration - start));
        m_inputArgs.insert(m_inputArgs.end(),
                           {"-ss", seconds(start), "-t", seconds((end - from) / 1000.0)});
    }
    if (playlistPipe && !ints.count("trim") && file.duration > 0)
        // The last clip may be read past the playlist's end.
        m_inputArgs.insert(m_inputArgs.end(), {"-t", seconds(file.duration)});
    if (playlistPipe) {
        // Playlist pipes are numbered in the order the parts are built: the first is pipe:3 and
        // the next pipe:4, the order in which m_playlists lists them.
        const int fd = ConvBdFeeder::firstDescriptor() + int(m_playlists.size());
        m_playlists.push_back(uri);
        m_inputArgs.insert(m_inputArgs.end(), {"-i", "pipe:" + std::to_string(fd)});
    } else if (!dvd) {
        m_inputArgs.insert(m_inputArgs.end(), {"-i", "file:" + path});
    }

    for (int index : streamList) {
        const ConvMediaProbe::Stream& s = *file.stream(index);
        Ref ref;
        ref.type = s.type;
        ref.name = std::to_string(input) + ":" + std::to_string(index);
        ref.duration = duration;
        ref.width = s.width;
        ref.height = s.height;
        ref.sarNum = s.sarNum;
        ref.sarDen = s.sarDen;
        if (s.type == 's') {
            ref.path = path;
            // The count of subtitle streams before this one in the file: with subtitles at indices
            // 2 and 5, index 5 gives 1.
            ref.among = 0;
            for (const ConvMediaProbe::Stream& other : file.streams)
                ref.among += other.type == 's' && other.index < index;
            ref.textSubtitle = s.textSubtitle;
            ref.forcedStream = s.forced;
            ref.forcedOnly = forcedOnly == index;
            ref.start = start;
        }
        std::string chain;
        // A DVD stream begins at the pipe's first packet, so trim cuts from the lead and setpts
        // restarts the timestamps at zero.
        if (dvd && s.type == 'v')
            addStep(chain, "trim=start=" + seconds(dvdStart) + ":duration=" + seconds(duration) +
                               ",setpts=PTS-STARTPTS");
        else if (dvd && s.type == 'a')
            addStep(chain, "atrim=start=" + seconds(dvdStart) + ":duration=" + seconds(duration) +
                               ",asetpts=PTS-STARTPTS");
        if (s.type == 'v') {
            if (!effect.empty())
                addStep(chain, kxSpecFilters::effectChain(effect[0], effect[1], effect[2],
                                                          effect[3], int(effect[4])));
            // Without a known picture size there is nothing to measure the crop against;
            // the output size option still scales the picture.
            if (ints.count("crop") && s.width > 0 && s.height > 0) {
                const std::vector<long long>& c = ints["crop"];
                kxSpecFilters::Crop crop;
                crop.x = int(c[0]), crop.y = int(c[1]), crop.w = int(c[2]), crop.h = int(c[3]);
                crop.outW = int(c[4]), crop.outH = int(c[5]);
                crop.dispW = int(c[6]), crop.dispH = int(c[7]), crop.zoom = int(c[8]);
                const kxSpecFilters::Geometry g =
                    kxSpecFilters::cropGeometry(crop, s.width, s.height, s.sarNum, s.sarDen);
                addStep(chain, kxSpecFilters::cropChain(g, s.width, s.height));
                ref.width = g.outW;
                ref.height = g.outH;
                ref.sarNum = g.sarNum;
                ref.sarDen = g.sarDen;
                // A crop that already gives the output frame's size needs no framing later.
                ref.framed = g.outW == m_frameW && g.outH == m_frameH;
            }
        } else if (s.type == 'a') {
            if (ints.count("aeffect"))
                addStep(chain, kxSpecFilters::volumeChain(int(ints["aeffect"][0])));
            if (ints.count("audio")) {
                const std::vector<long long>& a = ints["audio"];
                std::string format;
                // "audio" holds a sample format code, a layout code and a rate, and each is
                // applied only when known. A rate of 48000 and layout 3, with a format code that
                // has no name, give "aformat=sample_rates=48000:channel_layouts=0x3".
                const std::string sampleFormat = ConvFormatNames::sampleFormat(a[0]);
                if (!sampleFormat.empty())
                    format += ":sample_fmts=" + sampleFormat;
                if (a[2] > 0)
                    format += ":sample_rates=" + std::to_string(a[2]);
                if (a[1] != 0)
                    format += ":channel_layouts=" + layoutMask(a[1]);
                if (!format.empty())
                    addStep(chain, "aformat=" + format.substr(1));
            }
        }
        // Each listed stream leaves as a plain input stream when its chain is empty, or as a new
        // label otherwise.
        out.push_back(filtered(ref, chain));
    }
    return true;
}

// Makes one generated stream from "pv" (pixel format, width, height, rate numerator, rate
// denominator) or "pa" (sample format, layout code, rate), lasting the given duration.
bool ConvCommand::buildPad(const kxInputSpec& spec, double duration, std::vector<Ref>& out)
{
    if (spec.components.size() != 1)
        return fail(BadSpecification, "a pad needs exactly one description");
    if (duration <= 0)
        return fail(BadSpecification, "a pad stream needs a part beside it to take its length");
    const kxInputSpec::Component& component = spec.components.front();
    std::vector<long long> v;
    Ref ref;
    ref.label = true;
    ref.duration = duration;
    std::string source;
    // Each side of the picture must lie in 1 to 16384.
    if (component.name == "pv" && component.intFields(v) && v.size() == 5 && v[1] > 0 && v[2] > 0 &&
        v[1] <= 16384 && v[2] <= 16384) {
        std::string format = ConvFormatNames::pixelFormat(v[0]);
        if (format.empty())
            format = "yuv420p";
        // The rate is "num/den" when both parts are positive, otherwise 25: 30000 and 1001 give
        // "30000/1001".
        const std::string rate = v[3] > 0 && v[4] > 0
                                     ? std::to_string(v[3]) + "/" + std::to_string(v[4])
                                     : std::string("25");
        source = "color=c=black:s=" + std::to_string(v[1]) + "x" + std::to_string(v[2]) +
                 ":r=" + rate + ":d=" + seconds(duration) + ",format=" + format;
        ref.type = 'v';
        ref.width = int(v[1]);
        ref.height = int(v[2]);
    } else if (component.name == "pa" && component.intFields(v) && v.size() == 3) {
        std::string format = ConvFormatNames::sampleFormat(v[0]);
        // A missing rate or layout falls back to 44100 Hz or stereo.
        const std::string rate = std::to_string(v[2] > 0 ? v[2] : 44100);
        const std::string layout = v[1] != 0 ? layoutMask(v[1]) : std::string("stereo");
        source = "anullsrc=r=" + rate + ":cl=" + layout + ":d=" + seconds(duration);
        if (!format.empty())
            source += ",aformat=sample_fmts=" + format;
        ref.type = 'a';
    } else {
        return fail(BadSpecification,
                    "bad pad description \"" + component.name + ":" + component.value + "\"");
    }
    ref.name = newLabel(ref.type);
    // A generated source has no input, so its chain starts with the source filter, and its label
    // stays open.
    m_chains.push_back(source + ref.name);
    out.push_back(ref);
    return true;
}

bool ConvCommand::buildMix(const kxInputSpec& spec, double padDuration, std::vector<Ref>& out)
{
    const kxInputSpec::Component* order = nullptr;
    std::vector<const kxInputSpec*> parts;
    for (const kxInputSpec::Component& component : spec.components) {
        // "sts" is allowed only once, as the first component, before any part.
        if (component.name == "sts" && !order && parts.empty()) {
            order = &component;
        } else if (component.name == "fn" && component.nested) {
            parts.push_back(component.nested.get());
        } else {
            return fail(BadSpecification, "bad component \"" + component.name + "\" in a mix");
        }
    }
    // Pads last as long as the longest real stream beside them, so the real parts go first.
    std::vector<std::vector<Ref>> built(parts.size());
    double longest = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i]->kind == "pad")
            continue;
        if (!buildSpec(*parts[i], padDuration, built[i]))
            return false;
        for (const Ref& ref : built[i])
            longest = std::max(longest, ref.duration);
    }
    // When no real part has a positive length, the pads take the length this mix was given.
    if (longest <= 0)
        longest = padDuration;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i]->kind == "pad" && !buildPad(*parts[i], longest, built[i]))
            return false;
    }
    std::vector<Ref> all;
    for (const std::vector<Ref>& refs : built)
        all.insert(all.end(), refs.begin(), refs.end());
    // Without a list, the mix gives every stream of its parts in part order.
    if (!order) {
        out.insert(out.end(), all.begin(), all.end());
        return true;
    }
    std::vector<long long> picks;
    if (order->hasValue && !order->intFields(picks))
        return fail(BadSpecification, "bad stream list \"" + order->value + "\" in a mix");
    std::set<long long> seen;
    for (long long pick : picks) {
        // Picks index the mix's streams in part order: with parts giving 2 and 1 streams, pick 2
        // is the second part's only stream.
        if (pick < 0 || pick >= (long long)all.size() || !seen.insert(pick).second)
            return fail(BadSpecification, "the mix names stream " + std::to_string(pick) + " of " +
                                              std::to_string(all.size()) + " (or names it twice)");
        out.push_back(all[size_t(pick)]);
    }
    // Streams the list leaves out are dropped (filter outputs are closed by build()).
    return true;
}

bool ConvCommand::buildMerge(const kxInputSpec& spec, std::vector<Ref>& out)
{
    std::vector<std::vector<Ref>> videos, audios;
    std::vector<double> durations;
    for (const kxInputSpec::Component& component : spec.components) {
        if (component.name != "fn" || !component.nested)
            return fail(BadSpecification, "a merge holds only nested specifications");
        std::vector<Ref> refs;
        // Each part is built on its own and its streams are split by type; subtitle streams are
        // not carried into the joined output.
        if (!buildSpec(*component.nested, 0, refs))
            return false;
        videos.emplace_back();
        audios.emplace_back();
        double longest = 0;
        for (const Ref& ref : refs) {
            if (ref.type == 'v')
                videos.back().push_back(ref);
            else if (ref.type == 'a')
                audios.back().push_back(ref);
            longest = std::max(longest, ref.duration);
        }
        durations.push_back(longest);
        // Each part must give as many video and audio streams as the first, because concat takes
        // the same count from every segment.
        if (videos.back().size() != videos.front().size() ||
            audios.back().size() != audios.front().size())
            return fail(BadSpecification, "the merged parts give different streams");
    }
    if (videos.empty() || (videos.front().empty() && audios.front().empty()))
        return fail(BadSpecification, "a merge without streams");

    // Every segment is brought to the output's picture and sound before they are joined.
    int width = m_args->width, height = m_args->height;
    // Without an output size, the first part's first video size is used.
    if ((width <= 0 || height <= 0) && !videos.front().empty()) {
        width = videos.front().front().width;
        height = videos.front().front().height;
    }
    long long sarNum = 1, sarDen = 1;
    // The sample aspect makes the frame show at the requested aspect: 16:9 at 720x576 gives 16*576
    // / (9*720) = 9216/6480, reduced to 64/45.
    if (m_args->aspectW > 0 && m_args->aspectH > 0 && width > 0 && height > 0) {
        sarNum = (long long)m_args->aspectW * height;
        sarDen = (long long)m_args->aspectH * width;
        const long long divisor = std::gcd(sarNum, sarDen);
        sarNum /= divisor;
        sarDen /= divisor;
    }
    std::string audioFormat;
    if (m_args->sampleRate > 0)
        audioFormat += ":sample_rates=" + std::to_string(m_args->sampleRate);
    const std::string layout =
        m_args->channels > 0 ? ConvFormatNames::defaultLayout(m_args->channels) : "";
    if (!layout.empty())
        audioFormat += ":channel_layouts=" + layout;

    std::string inputs;
    for (size_t segment = 0; segment < videos.size(); ++segment) {
        for (const Ref& ref : videos[segment]) {
            std::string chain;
            if (width > 0 && height > 0)
                chain = "scale=" + std::to_string(width) + ":" + std::to_string(height) + ",";
            chain += "setsar=" + std::to_string(sarNum) + "/" + std::to_string(sarDen);
            // Inputs are written segment by segment, videos then audios, which is the order concat
            // reads them in.
            inputs += take(filtered(ref, chain));
        }
        for (const Ref& ref : audios[segment]) {
            const std::string chain =
                audioFormat.empty() ? std::string() : "aformat=" + audioFormat.substr(1);
            inputs += take(filtered(ref, chain));
        }
    }
    const size_t videoCount = videos.front().size(), audioCount = audios.front().size();
    std::vector<Ref> joinedRefs;
    std::string outputs;
    const double total = std::accumulate(durations.begin(), durations.end(), 0.0);
    for (size_t i = 0; i < videoCount + audioCount; ++i) {
        Ref ref;
        ref.type = i < videoCount ? 'v' : 'a';
        ref.label = true;
        ref.name = newLabel(ref.type);
        // The joined streams last the sum of each part's longest stream.
        ref.duration = total;
        ref.width = width;
        ref.height = height;
        outputs += ref.name;
        joinedRefs.push_back(ref);
    }
    // Two parts of one video and one audio each give "...concat=n=2:v=1:a=1" followed by two new
    // labels.
    m_chains.push_back(inputs + "concat=n=" + std::to_string(videos.size()) + ":v=" +
                       std::to_string(videoCount) + ":a=" + std::to_string(audioCount) + outputs);
    out.insert(out.end(), joinedRefs.begin(), joinedRefs.end());
    return true;
}

// Describes a picture for the shared filter helpers. The frame is the output frame, or the
// picture's own size when no output size is set, and a picture of unknown size is taken as
// frame-sized. The display aspect is passed only when both a frame and an aspect are given.
kxSpecFilters::Picture ConvCommand::framePicture(const Ref& ref) const
{
    kxSpecFilters::Picture p;
    p.frameW = m_frameW > 0 ? m_frameW : ref.width;
    p.frameH = m_frameH > 0 ? m_frameH : ref.height;
    p.sourceW = ref.width > 0 ? ref.width : p.frameW;
    p.sourceH = ref.height > 0 ? ref.height : p.frameH;
    p.sarNum = ref.sarNum;
    p.sarDen = ref.sarDen;
    p.outputW = p.frameW;
    p.outputH = p.frameH;
    if (m_frameW > 0 && m_args->aspectW > 0 && m_args->aspectH > 0) {
        p.dispW = m_args->aspectW;
        p.dispH = m_args->aspectH;
    }
    return p;
}

ConvCommand::Ref ConvCommand::framed(const Ref& in)
{
    // Only video that is not yet framed is scaled, and only when an output size is known.
    if (in.type != 'v' || in.framed || m_frameW <= 0)
        return in;
    const kxSpecFilters::Picture p = framePicture(in);
    const kxSpecFilters::Geometry g = kxSpecFilters::frameGeometry(p);
    // Only the edit stage is used here; the wrapping parts add the other stages themselves.
    Ref out = filtered(in, kxSpecFilters::pictureStages(p)[kxSpecFilters::EditStage]);
    out.width = g.outW;
    out.height = g.outH;
    out.sarNum = g.sarNum;
    out.sarDen = g.sarDen;
    out.framed = true;
    return out;
}

ConvCommand::Ref
ConvCommand::graphed(const Ref& in, std::string graph,
                     const std::vector<std::pair<std::string, std::string>>& inputs)
{
    // The shared pieces name their inner links "[kx...]"; one graph may hold a piece many times.
    replaceAll(graph, "[kx", "[kx" + std::to_string(m_labelCount++) + "_");
    // "[in]" becomes the Ref's stream, each extra input name becomes its source, and "[out]"
    // becomes a fresh label.
    replaceAll(graph, "[in]", take(in));
    for (const auto& [name, source] : inputs)
        replaceAll(graph, name, source);
    Ref out = in;
    out.name = newLabel(in.type);
    out.label = true;
    replaceAll(graph, "[out]", out.name);
    m_chains.push_back(graph);
    return out;
}

// Reads a wrapper part: exactly one nested "fn" body, plus each allowed component at most once.
// The body is built and its streams returned, while the components are left in own for the caller.
bool ConvCommand::buildWrapped(const kxInputSpec& spec, const std::vector<std::string>& names,
                               std::map<std::string, const kxInputSpec::Component*>& own,
                               std::vector<Ref>& out)
{
    const kxInputSpec* body = nullptr;
    for (const kxInputSpec::Component& component : spec.components) {
        if (component.name == "fn" && component.nested && !body) {
            body = component.nested.get();
        } else if (std::find(names.begin(), names.end(), component.name) != names.end() &&
                   !own.count(component.name)) {
            own[component.name] = &component;
        } else {
            return fail(BadSpecification,
                        "bad component \"" + component.name + "\" in \"" + spec.kind + "=\"");
        }
    }
    if (!body)
        return fail(BadSpecification, "\"" + spec.kind + "=\" wraps no specification");
    return buildSpec(*body, 0, out);
}

// A list with no value selects nothing. Picks keep the given order and may not repeat: picks 2
// then 0 on three streams give the third stream, then the first.
bool ConvCommand::selectPositions(const kxInputSpec::Component& list, const std::vector<Ref>& in,
                                  std::vector<Ref>& out)
{
    std::vector<long long> picks;
    if (list.hasValue && !list.intFields(picks))
        return fail(BadSpecification, "bad stream list \"" + list.value + "\"");
    std::set<long long> seen;
    for (long long pick : picks) {
        if (pick < 0 || pick >= (long long)in.size() || !seen.insert(pick).second)
            return fail(BadSpecification, "the stream list names stream " + std::to_string(pick) +
                                              " of " + std::to_string(in.size()) +
                                              " (or names it twice)");
        out.push_back(in[size_t(pick)]);
    }
    return true;
}

bool ConvCommand::buildSubtitles(const kxInputSpec& spec, std::vector<Ref>& out)
{
    std::map<std::string, const kxInputSpec::Component*> own;
    std::vector<Ref> body;
    if (!buildWrapped(spec, {"sub"}, own, body))
        return false;
    std::vector<long long> values;
    if (!own.count("sub") || !own["sub"]->intFields(values) || values.empty())
        return fail(BadSpecification, "\"sub2v=\" needs \"sub:\" with the subtitle's position");
    // The first number of "sub" is the subtitle's position in the body; the rest are the positions
    // of the pictures it is laid on.
    const long long at = values[0];
    if (at < 0 || at >= (long long)body.size() || body[size_t(at)].type != 's' ||
        body[size_t(at)].path.empty())
        return fail(BadSpecification,
                    "position " + std::to_string(at) + " is no subtitle stream of a file");
    const Ref subtitle = body[size_t(at)];
    for (size_t i = 1; i < values.size(); ++i) {
        if (values[i] < 0 || values[i] >= (long long)body.size() ||
            body[size_t(values[i])].type != 'v')
            return fail(BadSpecification,
                        "position " + std::to_string(values[i]) + " is no video stream");
        const Ref picture = framed(body[size_t(values[i])]);
        kxSpecFilters::Picture p = framePicture(picture);
        p.subtitleFile = subtitle.path;
        p.subtitleIndex = subtitle.among;
        p.subtitleOffset = subtitle.start;
        p.subtitleBitmap = !subtitle.textSubtitle;
        p.subtitleForcedOnly = subtitle.forcedOnly;
        p.subtitleStreamForced = subtitle.forcedStream;
        const std::string stage = kxSpecFilters::pictureStages(p)[kxSpecFilters::SubtitleStage];
        // An empty stage leaves the framed picture. A picture subtitle is overlaid as a second
        // graph input, and a text subtitle is added by a plain chain, using the file, index and
        // offset given above.
        if (stage.empty())
            body[size_t(values[i])] = picture;
        else if (p.subtitleBitmap)
            body[size_t(values[i])] = graphed(picture, stage, {{"[sub]", take(subtitle)}});
        else
            body[size_t(values[i])] = filtered(picture, stage);
    }
    // The subtitle is in the picture now, but it keeps its place among the part's streams: a
    // mix or a 3D layout around this part names the streams after it by their places. No map
    // takes it, as the application counts only video and sound among the output's streams.
    out.insert(out.end(), body.begin(), body.end());
    return true;
}

bool ConvCommand::buildWatermark(const kxInputSpec& spec, std::vector<Ref>& out)
{
    std::map<std::string, const kxInputSpec::Component*> own;
    std::vector<Ref> body;
    if (!buildWrapped(spec, {"wf", "wopt"}, own, body))
        return false;
    std::vector<long long> place;
    if (!own.count("wf") || own["wf"]->value.empty())
        return fail(BadSpecification, "\"waterm=\" names no picture (\"wf:\")");
    if (!own.count("wopt") || !own["wopt"]->intFields(place) || place.size() != 5)
        return fail(BadSpecification, "\"waterm=\" needs \"wopt:x:y:w:h:transparency\"");
    const std::string path = own["wf"]->value;
    ConvMediaProbe::File picture;
    std::string error;
    // The watermark picture is probed once, to learn the size used for placing it.
    if (!m_probe.probePicture(path, picture, &error))
        return fail(InputFailure, error);
    if (picture.streams.empty() || picture.streams.front().type != 'v' ||
        picture.streams.front().width <= 0)
        return fail(InputFailure, "the watermark \"" + path + "\" is no picture");

    // Streams other than video pass through untouched.
    for (Ref& ref : body) {
        if (ref.type != 'v') {
            out.push_back(ref);
            continue;
        }
        const Ref frame = framed(ref);
        kxSpecFilters::Picture p = framePicture(frame);
        p.markOn = true;
        p.mark.x = int(place[0]);
        p.mark.y = int(place[1]);
        p.mark.w = int(place[2]);
        p.mark.h = int(place[3]);
        p.mark.transparency = int(place[4]);
        p.markPictureW = picture.streams.front().width;
        p.markPictureH = picture.streams.front().height;
        const std::string stage = kxSpecFilters::pictureStages(p)[kxSpecFilters::WatermarkStage];
        if (stage.empty()) { // an invisible mark
            out.push_back(frame);
            continue;
        }
        // The picture is one file, whatever its name holds: "%" is no sequence pattern.
        const int input = int(m_inputPaths.size());
        m_inputPaths.push_back(path);
        m_inputArgs.insert(m_inputArgs.end(), {"-protocol_whitelist", "file", "-f", "image2",
                                               "-pattern_type", "none", "-i", "file:" + path});
        // "[mark]" in the stage becomes that input's first stream.
        out.push_back(graphed(frame, stage, {{"[mark]", "[" + std::to_string(input) + ":0]"}}));
    }
    return true;
}

bool ConvCommand::buildStereoInput(const kxInputSpec& spec, std::vector<Ref>& out)
{
    std::map<std::string, const kxInputSpec::Component*> own;
    std::vector<Ref> body;
    if (!buildWrapped(spec, {"sts", "3d"}, own, body))
        return false;
    std::vector<long long> stereo;
    // 30: the first view of each pair, 31: the second, 40: both (a 3D layout follows).
    if (!own.count("3d") || !own["3d"]->intFields(stereo) || stereo.empty() ||
        (stereo[0] != 30 && stereo[0] != 31 && stereo[0] != 40))
        return fail(BadSpecification, "\"3di=\" needs \"3d:\" with 30, 31 or 40");
    // Without "sts", every stream of the body passes on.
    if (!own.count("sts")) {
        out.insert(out.end(), body.begin(), body.end());
        return true;
    }
    return selectPositions(*own["sts"], body, out);
}

bool ConvCommand::buildStereoOutput(const kxInputSpec& spec, std::vector<Ref>& out)
{
    std::map<std::string, const kxInputSpec::Component*> own;
    std::vector<Ref> body;
    if (!buildWrapped(spec, {"sts", "3d", "vst", "lrst"}, own, body))
        return false;
    std::vector<long long> stereo, views, pairs;
    if (!own.count("3d") || !own["3d"]->intFields(stereo) || stereo.size() != 4)
        return fail(BadSpecification, "\"3do=\" needs \"3d:input:output:depth:swap\"");
    // The four numbers are the input type, output type, depth and swap; the depth is held to 0 to
    // 1000.
    const int type = int(stereo[1]);
    const int depth = int(std::clamp(stereo[2], 0LL, 1000LL));
    const bool swap = stereo[3] != 0;
    if (own.count("vst") && !own["vst"]->intFields(views))
        return fail(BadSpecification, "bad \"vst\" list \"" + own["vst"]->value + "\"");
    // "lrst" holds left and right positions in pairs, so its count must be even.
    if (own.count("lrst") && (!own["lrst"]->intFields(pairs) || pairs.size() % 2 != 0))
        return fail(BadSpecification, "bad \"lrst\" list \"" + own["lrst"]->value + "\"");
    auto isVideo = [&body](long long at) {
        return at >= 0 && at < (long long)body.size() && body[size_t(at)].type == 'v';
    };

    std::vector<bool> used(body.size(), false);
    if (kxSpecFilters::isStereoLayout(type)) {
        // Two views of the source: the first of each pair left, the second right.
        for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
            const long long left = pairs[i], right = pairs[i + 1];
            // The two sides must be distinct video positions that no earlier pair or view has
            // used.
            if (!isVideo(left) || !isVideo(right) || left == right || used[size_t(left)] ||
                used[size_t(right)])
                return fail(BadSpecification, "the view pair " + std::to_string(left) + ":" +
                                                  std::to_string(right) +
                                                  " names no two video streams");
            const Ref l = framed(body[size_t(left)]), r = framed(body[size_t(right)]);
            if (l.width != r.width || l.height != r.height)
                return fail(BadSpecification, "the two views differ in size");
            const std::string graph =
                kxSpecFilters::stereoPairChain("[in]", "[right]", type, swap, l.sarNum, l.sarDen);
            Ref joined = graphed(l, graph + "[out]", {{"[right]", take(r)}});
            kxSpecFilters::stereoFrameSize(type, l.width, l.height, joined.width, joined.height);
            // The joined stream takes the left view's place; the right view's place is dropped
            // when the streams are given out below.
            body[size_t(left)] = joined;
            used[size_t(left)] = used[size_t(right)] = true;
        }
        // One view: the second is made by the depth shift. Without a list, every picture.
        if (views.empty() && pairs.empty()) {
            for (size_t i = 0; i < body.size(); ++i)
                if (body[i].type == 'v')
                    views.push_back((long long)i);
        }
        // Each listed view must be a video position that no pair has used.
        for (long long at : views) {
            if (!isVideo(at) || used[size_t(at)])
                return fail(BadSpecification, "\"vst\" names position " + std::to_string(at) +
                                                  ", which is no free video stream");
            const Ref frame = framed(body[size_t(at)]);
            kxSpecFilters::Picture p = framePicture(frame);
            p.stereoOutput = type;
            p.depth = depth;
            p.swapViews = swap;
            const std::string stage = kxSpecFilters::pictureStages(p)[kxSpecFilters::StereoStage];
            Ref made = graphed(frame, "[in]" + stage + "[out]", {});
            kxSpecFilters::stereoFrameSize(type, frame.width, frame.height, made.width,
                                           made.height);
            body[size_t(at)] = made;
            used[size_t(at)] = true;
        }
    } else if (type != 0 && type != 30 && type != 31) {
        return fail(BadSpecification, "unknown 3D output type " + std::to_string(type));
    }
    // One view of a two-view source (30, 31) was chosen by "3di=" already: the pairs name
    // positions before that choice and are not used.
    if (own.count("sts"))
        return selectPositions(*own["sts"], body, out);
    // Without "sts", the second view of each pair is left out, so later positions move down by
    // one.
    for (size_t i = 0; i < body.size(); ++i) {
        // The second view of a pair is in the layout now.
        bool second = false;
        for (size_t k = 1; k < pairs.size() && kxSpecFilters::isStereoLayout(type); k += 2)
            second = second || pairs[k] == (long long)i;
        if (!second)
            out.push_back(body[i]);
    }
    return true;
}
