#include "platform/convertor/convcommand.h"

#include "platform/convertor/convdvdfeed.h"
#include "platform/dvdinfo/kxdvduri.h"

#include "platform/convertor/convarguments.h"
#include "platform/convertor/convmediaprobe.h"
#include "platform/inputspec/kxinputspec.h"
#include "platform/inputspec/kxspecfilters.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
}

#include <algorithm>
#include <charconv>
#include <map>
#include <numeric>
#include <set>
#include <sys/stat.h>

namespace {
std::string seconds(double value)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 3);
    return std::string(buffer, result.ptr);
}

std::string sampleFormatName(long long code)
{
    if (code < 0 || code >= AV_SAMPLE_FMT_NB)
        return std::string();
    const char* name = av_get_sample_fmt_name(AVSampleFormat(code));
    return name ? name : std::string();
}

std::string pixelFormatName(long long code)
{
    if (code < 0 || code >= AV_PIX_FMT_NB)
        return std::string();
    const char* name = av_get_pix_fmt_name(AVPixelFormat(code));
    return name ? name : std::string();
}

// A channel layout code of the probe is the low 32 bits of FFmpeg's channel mask.
std::string layoutMask(long long code)
{
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), (unsigned long long)(unsigned(code)), 16);
    return "0x" + std::string(buffer, result.ptr);
}

std::string defaultLayoutName(int channels)
{
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    char name[128] = {0};
    const int written = av_channel_layout_describe(&layout, name, sizeof(name));
    av_channel_layout_uninit(&layout);
    return written > 0 ? std::string(name) : std::string();
}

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

bool ConvCommand::fail(Failure failure, const std::string& text)
{
    if (m_failure == NoFailure) {
        m_failure = failure;
        m_error = text;
    }
    return false;
}

std::string ConvCommand::newLabel(char type)
{
    std::string label = "[s" + std::to_string(m_labelCount++) + "]";
    m_openLabels[label] = type;
    return label;
}

std::string ConvCommand::take(const Ref& ref)
{
    if (!ref.label)
        return "[" + ref.name + "]";
    m_openLabels.erase(ref.name);
    return ref.name;
}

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
    std::vector<Ref> streams;
    if (!buildSpec(spec, 0, streams))
        return false;

    std::vector<std::string> maps;
    for (int index : args.maps) {
        if (index >= int(streams.size()))
            return fail(BadSpecification, "map 0:" + std::to_string(index) +
                                              " names a stream the input does not have (it has " +
                                              std::to_string(streams.size()) + ")");
        const Ref& ref = streams[size_t(index)];
        if (ref.label && !m_openLabels.count(ref.name))
            return fail(BadSpecification, "map 0:" + std::to_string(index) + " is given twice");
        maps.insert(maps.end(), {"-map", ref.label ? take(ref) : ref.name});
    }
    // Filter outputs that no map takes must still end somewhere, or ffmpeg refuses the graph.
    for (const auto& [label, type] : m_openLabels)
        m_chains.push_back(label + (type == 'a' ? "anullsink" : "nullsink"));
    m_openLabels.clear();

    std::vector<std::string> options;
    if (!translateOptions(args.outputOptions, options))
        return false;

    argv = {"ffmpeg",    "-hide_banner", "-nostdin",  "-nostats",
            "-loglevel", "info",         "-progress", "pipe:1"};
    argv.insert(argv.end(), m_inputArgs.begin(), m_inputArgs.end());
    if (!m_chains.empty())
        argv.insert(argv.end(), {"-filter_complex", joined(m_chains, ";")});
    argv.insert(argv.end(), maps.begin(), maps.end());
    argv.insert(argv.end(), options.begin(), options.end());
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
        return fail(Unsupported, "watermarks (\"waterm=\") are not supported by this converter");
    if (spec.kind == "3do" || spec.kind == "3di")
        return fail(Unsupported, "3D (\"" + spec.kind + "=\") is not supported by this converter");
    if (spec.kind == "sub2v")
        return fail(Unsupported,
                    "subtitle burn-in (\"sub2v=\") is not supported by this converter");
    return fail(BadSpecification, "unknown specification kind \"" + spec.kind + "\"");
}

bool ConvCommand::buildNormal(const kxInputSpec& spec, std::vector<Ref>& out)
{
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
    const bool dvd = kxDvdUri::isDvdUri(uri);
    if (dvd) {
        if (!m_dvdFeed)
            return fail(Unsupported, "DVD sources (\"" + uri + "\") need a DVD feed");
        path = uri;
    } else if (!kxInputSpec::localPathOfUri(uri, path)) {
        if (isDiscUri(uri))
            return fail(Unsupported,
                        "disc sources (\"" + uri + "\") are not supported by this converter");
        return fail(BadSpecification, "unknown input URI \"" + uri + "\"");
    }

    long long probeSize = 0, analyzeDuration = 0;
    if (ints.count("probep")) {
        probeSize = std::max(ints["probep"][0], 0LL);
        analyzeDuration = std::max(ints["probep"][1], 0LL);
    }
    ConvMediaProbe::File file;
    std::string error;
    if (!m_probe.probe(path, probeSize, analyzeDuration, file, &error))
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
        if (!forced || forced->type != 's' ||
            std::find(streamList.begin(), streamList.end(), forced->index) == streamList.end())
            return fail(BadSpecification, "the forced subtitle is not a listed subtitle stream");
    }

    const int input = int(m_inputPaths.size());
    m_inputPaths.push_back(path);
    m_inputArgs.insert(m_inputArgs.end(), {"-protocol_whitelist", dvd ? "pipe" : "file"});
    if (dvd)
        m_inputArgs.insert(m_inputArgs.end(), {"-f", "mpeg"});
    if (probeSize >= 32)
        m_inputArgs.insert(m_inputArgs.end(), {"-probesize", std::to_string(probeSize)});
    if (analyzeDuration > 0)
        m_inputArgs.insert(m_inputArgs.end(),
                           {"-analyzeduration", std::to_string(analyzeDuration)});
    double duration = file.duration;
    // A DVD arrives through a pipe, which cannot seek: its range is cut by filters, from its
    // first picture (see ConvDvdFeed).
    double dvdStart = file.lead;
    if (dvd) {
        if (ints.count("trim")) {
            const long long start = ints["trim"][0], end = ints["trim"][1];
            if (start < 0 || end <= start)
                return fail(BadSpecification, "bad trim range " + std::to_string(start) + " to " +
                                                  std::to_string(end) + " ms");
            dvdStart += start / 1000.0;
            duration =
                std::max(0.0, std::min((end - start) / 1000.0, file.duration - start / 1000.0));
        }
        std::string feedError;
        const std::string pipe = m_dvdFeed->add(uri, &feedError);
        if (pipe.empty())
            return fail(InputFailure, feedError);
        m_inputArgs.insert(m_inputArgs.end(), {"-t", seconds(dvdStart + duration), "-i", pipe});
    } else if (ints.count("trim")) {
        const long long start = ints["trim"][0], end = ints["trim"][1];
        if (start < 0 || end <= start)
            return fail(BadSpecification, "bad trim range " + std::to_string(start) + " to " +
                                              std::to_string(end) + " ms");
        duration = (end - start) / 1000.0;
        if (file.duration > 0)
            duration = std::max(0.0, std::min(duration, file.duration - start / 1000.0));
        m_inputArgs.insert(m_inputArgs.end(),
                           {"-ss", seconds(start / 1000.0), "-t", seconds((end - start) / 1000.0)});
    }
    if (!dvd)
        m_inputArgs.insert(m_inputArgs.end(), {"-i", "file:" + path});

    for (int index : streamList) {
        const ConvMediaProbe::Stream& s = *file.stream(index);
        Ref ref;
        ref.type = s.type;
        ref.name = std::to_string(input) + ":" + std::to_string(index);
        ref.duration = duration;
        ref.width = s.width;
        ref.height = s.height;
        std::string chain;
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
            }
        } else if (s.type == 'a') {
            if (ints.count("aeffect"))
                addStep(chain, kxSpecFilters::volumeChain(int(ints["aeffect"][0])));
            if (ints.count("audio")) {
                const std::vector<long long>& a = ints["audio"];
                std::string format;
                const std::string sampleFormat = sampleFormatName(a[0]);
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
        out.push_back(filtered(ref, chain));
    }
    return true;
}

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
    if (component.name == "pv" && component.intFields(v) && v.size() == 5 && v[1] > 0 && v[2] > 0 &&
        v[1] <= 16384 && v[2] <= 16384) {
        std::string format = pixelFormatName(v[0]);
        if (format.empty())
            format = "yuv420p";
        const std::string rate = v[3] > 0 && v[4] > 0
                                     ? std::to_string(v[3]) + "/" + std::to_string(v[4])
                                     : std::string("25");
        source = "color=c=black:s=" + std::to_string(v[1]) + "x" + std::to_string(v[2]) +
                 ":r=" + rate + ":d=" + seconds(duration) + ",format=" + format;
        ref.type = 'v';
        ref.width = int(v[1]);
        ref.height = int(v[2]);
    } else if (component.name == "pa" && component.intFields(v) && v.size() == 3) {
        std::string format = sampleFormatName(v[0]);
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
    m_chains.push_back(source + ref.name);
    out.push_back(ref);
    return true;
}

bool ConvCommand::buildMix(const kxInputSpec& spec, double padDuration, std::vector<Ref>& out)
{
    const kxInputSpec::Component* order = nullptr;
    std::vector<const kxInputSpec*> parts;
    for (const kxInputSpec::Component& component : spec.components) {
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
    if (longest <= 0)
        longest = padDuration;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i]->kind == "pad" && !buildPad(*parts[i], longest, built[i]))
            return false;
    }
    std::vector<Ref> all;
    for (const std::vector<Ref>& refs : built)
        all.insert(all.end(), refs.begin(), refs.end());
    if (!order) {
        out.insert(out.end(), all.begin(), all.end());
        return true;
    }
    std::vector<long long> picks;
    if (order->hasValue && !order->intFields(picks))
        return fail(BadSpecification, "bad stream list \"" + order->value + "\" in a mix");
    std::set<long long> seen;
    for (long long pick : picks) {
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
        if (videos.back().size() != videos.front().size() ||
            audios.back().size() != audios.front().size())
            return fail(BadSpecification, "the merged parts give different streams");
    }
    if (videos.empty() || (videos.front().empty() && audios.front().empty()))
        return fail(BadSpecification, "a merge without streams");

    // Every segment is brought to the output's picture and sound before they are joined.
    int width = m_args->width, height = m_args->height;
    if ((width <= 0 || height <= 0) && !videos.front().empty()) {
        width = videos.front().front().width;
        height = videos.front().front().height;
    }
    long long sarNum = 1, sarDen = 1;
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
    const std::string layout = m_args->channels > 0 ? defaultLayoutName(m_args->channels) : "";
    if (!layout.empty())
        audioFormat += ":channel_layouts=" + layout;

    std::string inputs;
    for (size_t segment = 0; segment < videos.size(); ++segment) {
        for (const Ref& ref : videos[segment]) {
            std::string chain;
            if (width > 0 && height > 0)
                chain = "scale=" + std::to_string(width) + ":" + std::to_string(height) + ",";
            chain += "setsar=" + std::to_string(sarNum) + "/" + std::to_string(sarDen);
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
        ref.duration = total;
        ref.width = width;
        ref.height = height;
        outputs += ref.name;
        joinedRefs.push_back(ref);
    }
    m_chains.push_back(inputs + "concat=n=" + std::to_string(videos.size()) + ":v=" +
                       std::to_string(videoCount) + ":a=" + std::to_string(audioCount) + outputs);
    out.insert(out.end(), joinedRefs.begin(), joinedRefs.end());
    return true;
}
