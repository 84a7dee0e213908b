/*
 * Turns a converter-style argument vector into the settings the probe needs. parse walks the
 * options, reads the byte and microsecond limits through readCount and hands the "-i"
 * specification to pathOfSpecification. pathOfSpecification accepts only a plain raw FFmpeg input
 * and resolves its file name to a local path, an M2TS path for a Blu-ray stream file, or the URI
 * unchanged for other Blu-ray or DVD sources. Every error goes through fail, so a caller that
 * passes no error string still gets false.
 */
#include "platform/player/ksprobearguments.h"

#include "platform/bluray/kxbdsource.h"
#include "platform/inputspec/kxinputspec.h"
#include "platform/player/ksdvdsource.h"

namespace {

// Accepts only whole numbers of zero or more: "5000000" sets 5000000, while "-1", "2.5" or ""
// return false and leave value as it was.
bool readCount(const QString& text, long long& value)
{
    bool ok = false;
    const long long number = text.toLongLong(&ok);
    if (!ok || number < 0)
        return false;
    value = number;
    return true;
}

// Lets every check report its reason in one step, whether or not the caller asked for one.
void fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// The local path of a plain-file specification ("normal=raw:ffmpeg,fn:ufile:<path>").
bool pathOfSpecification(const std::string& text, std::string& path, std::string* error)
{
    kxInputSpec spec;
    std::string parseError;
    if (!kxInputSpec::parse(text, spec, &parseError)) {
        fail(error, "bad input specification: " + parseError);
        return false;
    }
    if (spec.kind != "normal") {
        fail(error, "the probe reads plain inputs only, not \"" + spec.kind + "\"");
        return false;
    }
    const kxInputSpec::Component* raw = spec.find("raw");
    if (!raw || raw->value != "ffmpeg") {
        fail(error, "the input is not a raw FFmpeg input");
        return false;
    }
    const kxInputSpec::Component* fn = spec.find("fn");
    if (!fn || fn->nested) {
        fail(error, "the input names no file");
        return false;
    }
    // A Blu-ray stream file is its M2TS file; a playlist stays in its source form, which the
    // opening recognises, and so does a DVD title or chapter, read through the DVD reader.
    KxBdUri bd;
    if (KxBdUri::parse(fn->value, bd)) {
        // A stream-file URI is replaced by the path of its M2TS file; any other Blu-ray kind keeps
        // the URI as given.
        path = bd.kind == KxBdUri::StreamFile ? bd.streamFilePath() : fn->value;
        return true;
    }
    if (KsDvdSource::isDvdUri(fn->value)) {
        path = fn->value;
        return true;
    }
    // A name that is neither Blu-ray nor DVD must convert to a non-empty local path.
    if (!kxInputSpec::localPathOfUri(fn->value, path) || path.empty()) {
        fail(error, "the source is not a local file");
        return false;
    }
    return true;
}

} // namespace

bool KsProbeArguments::parse(const QStringList& arguments, std::string* error)
{
    bool haveInput = false;
    // The first entry names the program, as in any argument vector.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& option = arguments.at(i);
        if (option == QLatin1String("-report"))
            continue;
        const bool takesValue = option == QLatin1String("-probesize") ||
                                option == QLatin1String("-analyzeduration") ||
                                option == QLatin1String("-i");
        if (!takesValue) {
            fail(error, "unknown option " + option.toStdString());
            return false;
        }
        if (i + 1 >= arguments.size()) {
            fail(error, "option " + option.toStdString() + " has no value");
            return false;
        }
        // Advancing i here consumes the value, so the loop resumes at the next option. A repeated
        // option overwrites the earlier value, and a later "-i" replaces the path.
        const QString& value = arguments.at(++i);
        if (option == QLatin1String("-i")) {
            if (!pathOfSpecification(value.toStdString(), path, error))
                return false;
            haveInput = true;
        } else if (!readCount(value, option == QLatin1String("-probesize") ? probeSize
                                                                           : analyzeDuration)) {
            fail(error, "option " + option.toStdString() + " needs a whole number");
            return false;
        }
    }
    // Options alone are not enough: at least one "-i" must have resolved to a path.
    if (!haveInput) {
        fail(error, "no input given");
        return false;
    }
    return true;
}
