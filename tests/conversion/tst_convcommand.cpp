/*
 * Checks how the converter turns an argument file and an input specification into one ffmpeg
 * command line, mostly without running anything. ConvArguments parses the file's lines,
 * kxInputSpec parses the specification those lines name, and ConvCommand builds argv from both,
 * asking a ConvMediaProbe about every file it meets. FakeProbe answers from a fixed table and
 * records what it was asked. A map such as 0:1 names the second stream chosen by the
 * specification, not the source's stream 1. A few cases run real processes: ConvAvProbe on clips
 * made with ffmpeg, and the converter program for its exit codes and logs.
 */
#include "tests/support/kxtestharness.h"

#include "platform/convertor/convarguments.h"
#include "platform/convertor/convavprobe.h"
#include "platform/convertor/convcommand.h"
#include "platform/convertor/convlog.h"
#include "platform/convertor/convmediaprobe.h"
#include "platform/convertor/convrunner.h"
#include "platform/inputspec/kxinputspec.h"
#include "tests/conversion/convfixtures.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

namespace {
// Media files as the tests describe them, without touching the disk.
class FakeProbe : public ConvMediaProbe
{
public:
    // Files are keyed by the exact path string, so a specification must resolve to that text.
    // "/v/c\,d.mkv" must lose its escape to find "/v/c,d.mkv", and the watermark name keeps its
    // "%" and comma.
    FakeProbe()
    {
        File av;
        av.duration = 10;
        av.streams = {stream(0, 'v', 320, 240), stream(1, 'a')};
        files["/v/a.mp4"] = av;
        File wav;
        wav.duration = 4;
        wav.streams = {stream(0, 'a')};
        files["/v/b.wav"] = wav;
        File mkv;
        mkv.duration = 8;
        mkv.streams = {stream(0, 'v', 640, 360), stream(1, 'a'), stream(2, 's')};
        mkv.streams[2].textSubtitle = true;
        files["/v/c,d.mkv"] = mkv;
        // The forced and picture-subtitle files copy the mkv and change only its subtitle stream,
        // so rows can compare them with the plain one.
        File forced = mkv;
        forced.streams[2].forced = true;
        files["/v/forced.mkv"] = forced;
        File pictures = mkv;
        pictures.streams[2].textSubtitle = false;
        files["/v/pgs.mkv"] = pictures;
        File views; // two views of a 3D source in two video streams
        views.duration = 5;
        views.streams = {stream(0, 'v', 320, 240), stream(1, 'v', 320, 240), stream(2, 'a')};
        files["/v/views.m2ts"] = views;
        // The watermark picture gets no duration; its 40x30 size reappears as scale=40:30 in the
        // expected overlays.
        File mark;
        mark.streams = {stream(0, 'v', 40, 30)};
        files["/p/m%1,2.png"] = mark;
        // A video stream with no size, so a crop that needs the picture's size is dropped for this
        // file.
        File unsized;
        unsized.duration = 3;
        unsized.streams = {stream(0, 'v')};
        files["/v/unsized.ts"] = unsized;
    }
    // Asked for streams only, it gives no picture sizes or shapes, as a header may not: a
    // command that needs them and did not ask for them comes out wrong.
    bool probe(const std::string& path, long long probeSize, long long analyzeDuration,
               Detail detail, File& file, std::string* error) override
    {
        const auto it = files.find(path);
        // An unknown path fails with the "cannot open" text that the missing-file rows look for,
        // and is not recorded in probes or details.
        if (it == files.end()) {
            *error = "cannot open \"" + path + "\"";
            return false;
        }
        file = it->second;
        // Sizes are zeroed and the aspect set to 1/1 whenever only streams were asked for. Any
        // command that used a size without asking for Pictures then shows a wrong number in its
        // expected string.
        if (detail == Streams) {
            for (Stream& s : file.streams) {
                s.width = s.height = 0;
                s.sarNum = s.sarDen = 1;
            }
        }
        // One entry per successful call, in call order; probeLimitsReachTheProbe and
        // probeDetailFollowsThePart read these.
        probes.push_back({probeSize, analyzeDuration});
        details.push_back(detail);
        return true;
    }
    // Width and height default to 0 for streams whose size does not matter.
    static Stream stream(int index, char type, int w = 0, int h = 0)
    {
        Stream s;
        s.index = index;
        s.type = type;
        s.width = w;
        s.height = h;
        return s;
    }
    std::map<std::string, File> files;
    std::vector<std::pair<long long, long long>> probes;
    std::vector<Detail> details;
};

std::vector<std::string> toLines(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& line : list)
        out.push_back(line.toStdString());
    return out;
}

QStringList toList(const std::vector<std::string>& argv)
{
    QStringList out;
    for (const std::string& arg : argv)
        out << QString::fromStdString(arg);
    return out;
}

// Every built command begins with these words, so commands() compares only what follows them.
const QString kHead =
    QStringLiteral("ffmpeg -hide_banner -nostdin -nostats -loglevel info -progress pipe:1");

// An argument file around a specification and maps.
QStringList argumentLines(const QString& spec, const QStringList& maps, const QStringList& more)
{
    // -threads auto is always given before the maps and extra options. It is kept as the first
    // output option, which is why the expected strings show it right after the maps.
    QStringList lines{QStringLiteral("-logdir /tmp/logs"), QStringLiteral("-threads auto"),
                      QStringLiteral("-i ") + spec};
    for (const QString& map : maps)
        lines << QStringLiteral("-map ") + map;
    lines << more << QStringLiteral("-y /o/out.mp4");
    return lines;
}

QString nested(const QString& spec)
{
    // Wraps a whole specification as one fn: value of an outer one, its commas escaped as the
    // hand-written rows show them with a backslash before each.
    return QStringLiteral("fn:") +
           QString::fromStdString(kxInputSpec::escapeCommas(spec.toStdString()));
}
} // namespace

class TestConvCommand : public QObject
{
    Q_OBJECT

private slots:
    void argumentFile_data();
    void argumentFile();
    void argumentFileValues();
    void commands_data();
    void commands();
    void failures_data();
    void failures();
    void probeLimitsReachTheProbe();
    void probeDetailFollowsThePart_data();
    void probeDetailFollowsThePart();
    void streamsProbeMatchesFullProbe();
    void programExitCodes_data();
    void programExitCodes();
    void programWithoutArgumentFile();
    void logsArePruned();
};

void TestConvCommand::argumentFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error"); // empty: accepted
    // The smallest accepted file: one input, one map and one output. Other rows add or remove a
    // line from it.
    const QString ok = QStringLiteral("-i normal=fn:ufile:/a\n-map 0:0\n-y /o/x.mp4");
    QTest::newRow("minimal") << ok << "";
    // A UTF-8 byte-order mark before the first line and CR LF line ends must both parse like the
    // plain text.
    QTest::newRow("byte-order mark and CR LF tolerated")
        << QString::fromUtf8("\xEF\xBB\xBF-i normal=fn:ufile:/a\r\n-map 0:0\r\n-y /o/x.mp4") << "";
    QTest::newRow("no input") << QStringLiteral("-map 0:0\n-y /o/x.mp4") << "no input";
    QTest::newRow("two inputs") << QStringLiteral("-i normal=fn:ufile:/a\n") + ok
                                << "only one input";
    QTest::newRow("empty input") << QStringLiteral("-i \n-map 0:0\n-y /o/x.mp4")
                                 << "input specification is empty";
    // A bare "-i" with no value after a complete file still fails, as an extra input.
    QTest::newRow("extra input word") << ok + QStringLiteral("\n-i") << "extra input";
    QTest::newRow("no output") << QStringLiteral("-i normal=fn:ufile:/a\n-map 0:0") << "no output";
    QTest::newRow("two outputs") << ok + QStringLiteral("\n-y /o/y.mp4") << "only one output";
    QTest::newRow("two log folders")
        << QStringLiteral("-logdir /a\n-logdir /b\n") + ok << "only one log folder";
    // Only input 0 exists, so a map must read 0:N.
    QTest::newRow("map of another input")
        << QStringLiteral("-i normal=fn:ufile:/a\n-map 1:0\n-y /o/x.mp4") << "0:N";
    QTest::newRow("no map") << QStringLiteral("-i normal=fn:ufile:/a\n-y /o/x.mp4")
                            << "maps no stream";
    QTest::newRow("bad processor mask")
        << QStringLiteral("-cpuaff three\n") + ok << "processor mask";
}

void TestConvCommand::argumentFile()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    ConvArguments args;
    std::string message;
    // The text is split into lines first, the same path the program takes with a file.
    const bool ok = args.parseLines(ConvArguments::splitLines(text.toStdString()), &message);
    QCOMPARE(ok, error.isEmpty());
    if (!ok)
        QVERIFY2(QString::fromStdString(message).contains(error), message.c_str());
}

void TestConvCommand::argumentFileValues()
{
    ConvArguments args;
    std::string error;
    // Each option's value is everything after its first space, so "/l o g" and "a b.mp4" keep
    // their spaces; "-flags" and "+loop" on separate lines still stay side by side in the output
    // options.
    const QStringList lines{"-logdir /l o g",
                            "-threads auto",
                            "-cpuaff -1",
                            "-i normal=fn:ufile:/a b.mp4",
                            "-map 0:0",
                            "-map 0:1",
                            "-codec:v ",
                            "-s 0x0",
                            "-r 0",
                            "-aspect 0:9",
                            "-b:v 0",
                            "-bt 0",
                            "-codec:a libfaac",
                            "-ar 44100",
                            "-ac 2",
                            "-b:a 0",
                            "-f mp4",
                            "-flags",
                            "+loop",
                            "-vpre ffpresets/x",
                            "-y ufile:/o/a b.mp4"};
    QVERIFY2(args.parseLines(toLines(lines), &error), error.c_str());
    QCOMPARE(args.logDir, std::string("/l o g"));
    QVERIFY(args.hasCpuAffinity);
    // "-cpuaff -1" is read as a mask with every bit set.
    QCOMPARE(args.cpuAffinity, 0xffffffffu);
    QCOMPARE(args.inputSpec, std::string("normal=fn:ufile:/a b.mp4"));
    QCOMPARE(args.maps, (std::vector<int>{0, 1}));
    // The "ufile:" prefix of the output is dropped from the stored path.
    QCOMPARE(args.outputPath, std::string("/o/a b.mp4"));
    QCOMPARE(args.sampleRate, 44100);
    QCOMPARE(args.channels, 2);
    // "-s 0x0" leaves width at 0 and adds no -s option.
    QCOMPARE(args.width, 0);
    // Zero sizes, rates and empty names are left to ffmpeg; the rest keeps its order.
    QCOMPARE(toList(args.outputOptions),
             (QStringList{"-threads", "auto", "-codec:a", "libfaac", "-ar", "44100", "-ac", "2",
                          "-f", "mp4", "-flags", "+loop", "-vpre", "ffpresets/x"}));
}

void TestConvCommand::commands_data()
{
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QStringList>("maps");
    QTest::addColumn<QStringList>("options");
    // Each row gives an input specification, its maps and extra option lines. The expected text is
    // checked between the fixed head and the "-y" that names the part file.
    QTest::addColumn<QString>("expected"); // after the fixed head, before "-y"

    // libfaac is rewritten to aac. The extra options follow -threads auto in the order given.
    QTest::newRow("plain file")
        << "normal=raw:ffmpeg,sts:0:1,fn:ufile:/v/a.mp4" << QStringList{"0:0", "0:1"}
        << QStringList{"-codec:v libx264", "-s 160x120", "-codec:a libfaac", "-f mp4"}
        << "-protocol_whitelist file -i file:/v/a.mp4 -map 0:0 -map 0:1 -threads auto "
           "-codec:v libx264 -s 160x120 -codec:a aac -f mp4";
    // The probe limits become -probesize and -analyzeduration. trim:1500:4000 is in milliseconds,
    // so -ss 1.500 and a length of 4.000 - 1.500 = 2.500 s, both before -i so they act on the
    // input.
    QTest::newRow("trim and probe limits")
        << "normal=raw:ffmpeg,sts:0,probep:5000000:2000000,trim:1500:4000,fn:ufile:/v/a.mp4"
        << QStringList{"0:0"} << QStringList{}
        << "-protocol_whitelist file -probesize 5000000 -analyzeduration 2000000 -ss 1.500 "
           "-t 2.500 -i file:/v/a.mp4 -map 0:0 -threads auto";
    // The escaped comma is a plain comma again in the file name; without sts the maps pass through
    // unchanged.
    QTest::newRow("comma in the name, default streams")
        << "normal=raw:ffmpeg,fn:ufile:/v/c\\,d.mkv" << QStringList{"0:0", "0:1"} << QStringList{}
        << "-protocol_whitelist file -i file:/v/c,d.mkv -map 0:0 -map 0:1 -threads auto";
    // The 320x240 picture fitted into 320x180 keeps 4:3, so it is scaled to 240x180 and padded
    // with (320 - 240) / 2 = 40 black columns on the left. aeffect:128 comes out as volume=0.5.
    // Once a stream is filtered, its map names the filter's output label.
    QTest::newRow("crop, effect and volume")
        << "normal=raw:ffmpeg,sts:0:1,crop:0:0:320:240:320:180:16:9:1,effect:0:0:0:0:1,"
           "aeffect:128,fn:ufile:/v/a.mp4"
        << QStringList{"0:0", "0:1"} << QStringList{}
        << "-protocol_whitelist file -i file:/v/a.mp4 -filter_complex "
           "[0:0]yadif,scale=240:180,pad=320:180:40:0:color=black,setsar=1/1[s0];"
           "[0:1]volume=0.5[s1] -map [s0] -map [s1] -threads auto";
    // The unsized file gives the crop no size to work from, so only the -s option is left.
    QTest::newRow("crop of a picture of unknown size is left out")
        << "normal=raw:ffmpeg,sts:0,crop:0:0:320:240:320:180:16:9:1,fn:ufile:/v/unsized.ts"
        << QStringList{"0:0"} << QStringList{"-s 320x180"}
        << "-protocol_whitelist file -i file:/v/unsized.ts -map 0:0 -threads auto -s 320x180";
    // The audio component becomes one aformat filter at 44100 Hz, and the map names its output
    // [s0] instead of 0:0.
    QTest::newRow("audio format of a merge part")
        << "normal=raw:ffmpeg,sts:0,audio:8:3:44100,fn:ufile:/v/b.wav" << QStringList{"0:0"}
        << QStringList{}
        << "-protocol_whitelist file -i file:/v/b.wav -filter_complex "
           "[0:0]aformat=sample_fmts=fltp:sample_rates=44100:channel_layouts=0x3[s0] "
           "-map [s0] -threads auto";
    const QString audioPart = QStringLiteral("normal=raw:ffmpeg,sts:0,fn:ufile:/v/b.wav");
    const QString avPart = QStringLiteral("normal=raw:ffmpeg,sts:0:1,fn:ufile:/v/a.mp4");
    // A mix of the wav part and a video pad: the pad takes its length from the wav beside it, 4 s,
    // which shows as d=4.000.
    const QString padMix = QStringLiteral("mix=sts:1:0,") + nested(audioPart) +
                           QStringLiteral(",fn:pad=pv:0:320:240:25000:1000");
    // Each file gets its own -protocol_whitelist before its -i. Every part is scaled to the -s
    // size and its audio set to the -ar and -ac values, then concat joins the two parts. Labels s0
    // to s6 are numbered in the order the steps are built.
    QTest::newRow("merge with a video pad")
        << QStringLiteral("merge=") + nested(avPart) + QLatin1Char(',') + nested(padMix)
        << QStringList{"0:0", "0:1"}
        << QStringList{"-s 160x120", "-aspect 4:3", "-ar 44100", "-ac 2"}
        << "-protocol_whitelist file -i file:/v/a.mp4 -protocol_whitelist file -i file:/v/b.wav "
           "-filter_complex "
           "color=c=black:s=320x240:r=25000/1000:d=4.000,format=yuv420p[s0];"
           "[0:0]scale=160:120,setsar=1/1[s1];"
           "[0:1]aformat=sample_rates=44100:channel_layouts=stereo[s2];"
           "[s0]scale=160:120,setsar=1/1[s3];"
           "[1:0]aformat=sample_rates=44100:channel_layouts=stereo[s4];"
           "[s1][s2][s3][s4]concat=n=2:v=1:a=1[s5][s6] "
           "-map [s5] -map [s6] -threads auto -s 160x120 -aspect 4:3 -ar 44100 -ac 2";
    // The audio pad takes its length from the video beside it: a.mp4 lasts 10 s, hence d=10.000.
    // The video map stays 0:0.
    QTest::newRow("audio pad lasts as long as the video")
        << QStringLiteral("mix=sts:0:1,fn:normal=raw:ffmpeg\\,sts:0\\,fn:ufile:/v/a.mp4,"
                          "fn:pad=pa:1:4:22050")
        << QStringList{"0:0", "0:1"} << QStringList{}
        << "-protocol_whitelist file -i file:/v/a.mp4 -filter_complex "
           "anullsrc=r=22050:cl=0x4:d=10.000,aformat=sample_fmts=s16[s0] "
           "-map 0:0 -map [s0] -threads auto";
    // The volume filter on stream 1 is built, but the mix keeps only stream 0. Its output is
    // closed with anullsink rather than left unconnected.
    QTest::newRow("unmapped filter output is closed")
        << QStringLiteral("mix=sts:0,fn:normal=raw:ffmpeg\\,sts:0:1\\,aeffect:128\\,"
                          "fn:ufile:/v/a.mp4")
        << QStringList{"0:0"} << QStringList{}
        << "-protocol_whitelist file -i file:/v/a.mp4 -filter_complex "
           "[0:1]volume=0.5[s0];[s0]anullsink -map 0:0 -threads auto";
    const QString plain = QStringLiteral("normal=raw:ffmpeg\\,sts:0:1\\,fn:ufile:/v/a.mp4");
    // The picture is read with -f image2 -pattern_type none so the "%" in its name is not taken as
    // a numbered-sequence pattern. Size 0:0 uses the probed 40x30, and the place 10:20 becomes the
    // overlay's x and y. The last value 25 yields aa=0.75.
    QTest::newRow("watermark with % and , in its name, smaller than the frame")
        << "waterm=wf:/p/m%1\\,2.png,wopt:10:20:0:0:25,fn:" + plain << QStringList{"0:0", "0:1"}
        << QStringList{"-s 160x120"}
        << "-protocol_whitelist file -i file:/v/a.mp4 -protocol_whitelist file -f image2 "
           "-pattern_type none -i file:/p/m%1,2.png -filter_complex "
           "[0:0]scale=160:120,setsar=1/1[s0];"
           "[1:0]scale=40:30,format=rgba,colorchannelmixer=aa=0.75[kx1_mark];"
           "[s0][kx1_mark]overlay=x=10:y=20[s2] -map [s2] -map 0:1 -threads auto -s 160x120";
    // The crop keeps a 160x240 region, which is then scaled to the 160x120 frame. The given 20x10
    // size replaces the picture's own, and a last value of 0 adds no colorchannelmixer.
    QTest::newRow("watermark of a given size, crop already at the frame")
        << QStringLiteral("waterm=wf:/p/m%1\\,2.png,wopt:0:0:20:10:0,fn:normal=raw:ffmpeg\\,"
                          "sts:0\\,crop:0:0:160:240:160:120:4:3:0\\,fn:ufile:/v/a.mp4")
        << QStringList{"0:0"} << QStringList{"-s 160x120", "-aspect 4:3"}
        << "-protocol_whitelist file -i file:/v/a.mp4 -protocol_whitelist file -f image2 "
           "-pattern_type none -i file:/p/m%1,2.png -filter_complex "
           "[0:0]crop=160:240:0:0,scale=160:120,setsar=1/1[s0];"
           "[1:0]scale=20:10,format=rgba[kx1_mark];[s0][kx1_mark]overlay=x=0:y=0[s2] "
           "-map [s2] -threads auto -s 160x120 -aspect 4:3";
    // The right copy loses 8 columns on its left and is padded back to full width on the right,
    // giving the shifted view that each 3D row below stacks with the unshifted one.
    const QString moved = QStringLiteral("[s0]split[kx1_left][kx1_right];[kx1_right]crop=iw-8:ih:8:"
                                         "0,pad=iw+8:ih:0:0:color=black[kx1_moved];");
    // With -s 640x240 each of the two side-by-side views stays 320 wide, so no scale follows the
    // hstack.
    QTest::newRow("3D side by side, full: the size option has twice the frame's width")
        << "3do=3d:0:1:25:0,vst:0,fn:" + plain << QStringList{"0:0", "0:1"}
        << QStringList{"-s 640x240"}
        << "-protocol_whitelist file -i file:/v/a.mp4 -filter_complex [0:0]setsar=1/1[s0];" +
               moved +
               "[kx1_left][kx1_moved]hstack=inputs=2,setsar=1/1[s2] "
               "-map [s2] -map 0:1 -threads auto -s 640x240";
    // Half width: the stacked 640 columns are scaled back by iw/2 to 320, and the swap puts the
    // shifted view first.
    QTest::newRow("3D side by side, half, views swapped")
        << "3do=3d:0:2:25:1,vst:0,fn:" + plain << QStringList{"0:0"} << QStringList{"-s 320x240"}
        << "-protocol_whitelist file -i file:/v/a.mp4 -filter_complex [0:0]setsar=1/1[s0];" +
               moved +
               "[kx1_moved][kx1_left]hstack=inputs=2,scale=iw/2:ih,setsar=1/1[s2] "
               "-map [s2] -threads auto -s 320x240";
    // Full top and bottom: -s 320x480 holds two 240-high frames, so vstack needs no scale.
    QTest::newRow("3D top and bottom, full: twice the frame's height")
        << "3do=3d:0:3:25:0,vst:0,fn:" + plain << QStringList{"0:0"} << QStringList{"-s 320x480"}
        << "-protocol_whitelist file -i file:/v/a.mp4 -filter_complex [0:0]setsar=1/1[s0];" +
               moved +
               "[kx1_left][kx1_moved]vstack=inputs=2,setsar=1/1[s2] "
               "-map [s2] -threads auto -s 320x480";
    // Half top and bottom: scale=iw:ih/2 brings the stacked 480 rows back to 240.
    QTest::newRow("3D top and bottom, half")
        << "3do=3d:0:4:25:0,vst:0,fn:" + plain << QStringList{"0:0"} << QStringList{"-s 320x240"}
        << "-protocol_whitelist file -i file:/v/a.mp4 -filter_complex [0:0]setsar=1/1[s0];" +
               moved +
               "[kx1_left][kx1_moved]vstack=inputs=2,scale=iw:ih/2,setsar=1/1[s2] "
               "-map [s2] -threads auto -s 320x240";
    // An anaglyph is built from a side-by-side stack, which stereo3d then merges. With no vst list
    // the layout still applies to the picture.
    QTest::newRow("3D anaglyph, red/cyan, no list: every picture")
        << "3do=3d:0:10:25:0,fn:" + plain << QStringList{"0:0"} << QStringList{"-s 320x240"}
        << "-protocol_whitelist file -i file:/v/a.mp4 -filter_complex [0:0]setsar=1/1[s0];" +
               moved +
               "[kx1_left][kx1_moved]hstack=inputs=2,stereo3d=sbsl:arcg,setsar=1/1[s2] "
               "-map [s2] -threads auto -s 320x240";
    // With no -s the frame is not first set to 1:1, and a fourth value of 0 adds no shifted copy.
    // Labels and outputs share one counter, so the split is step 0 (kx0_) and its result is s1.
    QTest::newRow("3D anaglyph, amber/blue, no size given")
        << "3do=3d:0:19:0:0,vst:0,fn:" + plain << QStringList{"0:0"} << QStringList{}
        << "-protocol_whitelist file -i file:/v/a.mp4 -filter_complex "
           "[0:0]split[kx0_left][kx0_right];"
           "[kx0_left][kx0_right]hstack=inputs=2,stereo3d=sbsl:aybc,setsar=1/1[s1] "
           "-map [s1] -threads auto";
    // The source's two views are streams 0 and 1, and its sound is stream 2.
    const QString viewsPart = QStringLiteral("normal=raw:ffmpeg,sts:0:1:2,fn:ufile:/v/views.m2ts");
    const QString views = nested(QStringLiteral("3di=3d:40:0,") + nested(viewsPart));
    // With -s 640x240 each view is 320 wide, so neither is scaled; the sound passes directly as
    // 0:2.
    QTest::newRow("two-view source side by side")
        << "3do=sts:0:2,3d:4097:1:10:0,lrst:0:1," + views << QStringList{"0:0", "0:1"}
        << QStringList{"-s 640x240"}
        << "-protocol_whitelist file -i file:/v/views.m2ts -filter_complex "
           "[0:0]setsar=1/1[s0];[0:1]setsar=1/1[s1];[s0][s1]hstack=inputs=2,setsar=1/1[s3] "
           "-map [s3] -map 0:2 -threads auto -s 640x240";
    // Top and bottom in 160x240 leaves each view 160x120, so both are scaled; the swap stacks [s1]
    // above [s0].
    QTest::newRow("two-view source, views swapped, top and bottom, smaller frame")
        << "3do=sts:0:2,3d:4097:3:10:1,lrst:0:1," + views << QStringList{"0:0", "0:1"}
        << QStringList{"-s 160x240"}
        << "-protocol_whitelist file -i file:/v/views.m2ts -filter_complex "
           "[0:0]scale=160:120,setsar=1/1[s0];[0:1]scale=160:120,setsar=1/1[s1];"
           "[s1][s0]vstack=inputs=2,setsar=1/1[s3] -map [s3] -map 0:2 -threads auto -s 160x240";
    // Choosing streams 1 and 2 inside the 3di part turns maps 0:0 and 0:1 into source streams 0:1
    // and 0:2. No filter is built at all.
    QTest::newRow("one view of a two-view source")
        << "3do=3d:4097:31:0:0,lrst:0:1," + nested("3di=sts:1:2,3d:31:0," + nested(viewsPart))
        << QStringList{"0:0", "0:1"} << QStringList{"-s 320x240"}
        << "-protocol_whitelist file -i file:/v/views.m2ts -map 0:1 -map 0:2 -threads auto "
           "-s 320x240";
    // The file name is written with two levels of escaping because it sits in a spec that is
    // itself a fn: value. In the filter the colon after "file" and the comma are escaped again;
    // si=0 selects the file's first subtitle stream.
    QTest::newRow("text subtitles, comma in the file name")
        << QStringLiteral("sub2v=sub:2:0,fn:normal=raw:ffmpeg\\,sts:0:1:2\\,"
                          "fn:ufile:/v/c\\\\,d.mkv")
        << QStringList{"0:0", "0:1"} << QStringList{}
        << "-protocol_whitelist file -i file:/v/c,d.mkv -filter_complex "
           "[0:0]subtitles=filename=file\\\\:/v/c\\,d.mkv:si=0[s0] -map [s0] -map 0:1 "
           "-threads auto";
    // -ss makes the trimmed picture start at time 0. setpts adds the 1.5 s back so the subtitle
    // cues line up with source time, then takes it away again.
    QTest::newRow("text subtitles of a trimmed part keep their times")
        << QStringLiteral("sub2v=sub:1:0,fn:normal=raw:ffmpeg\\,sts:0:2\\,trim:1500:4000\\,"
                          "fn:ufile:/v/forced.mkv")
        << QStringList{"0:0"} << QStringList{}
        << "-protocol_whitelist file -ss 1.500 -t 2.500 -i file:/v/forced.mkv -filter_complex "
           "[0:0]setpts=PTS+1.5/TB,subtitles=filename=file\\\\:/v/forced.mkv:si=0,"
           "setpts=PTS-1.5/TB[s0] -map [s0] -threads auto";
    // With forced:2 only forced subtitles are wanted; the mkv's text stream is not marked forced,
    // so no filter is built.
    QTest::newRow("forced only: a text stream not marked forced is not drawn")
        << QStringLiteral("sub2v=sub:2:0,fn:normal=raw:ffmpeg\\,sts:0:1:2\\,forced:2\\,"
                          "fn:ufile:/v/c\\\\,d.mkv")
        << QStringList{"0:0", "0:1"} << QStringList{}
        << "-protocol_whitelist file -i file:/v/c,d.mkv -map 0:0 -map 0:1 -threads auto";
    QTest::newRow("forced only: a text stream marked forced is drawn")
        << QStringLiteral("sub2v=sub:1:0,fn:normal=raw:ffmpeg\\,sts:0:2\\,forced:2\\,"
                          "fn:ufile:/v/forced.mkv")
        << QStringList{"0:0"} << QStringList{}
        << "-protocol_whitelist file -i file:/v/forced.mkv -filter_complex "
           "[0:0]subtitles=filename=file\\\\:/v/forced.mkv:si=0[s0] -map [s0] -threads auto";
    // The picture subtitle stream is scaled to the same 160x120 as the frame before it is
    // overlaid, so it stays in place.
    QTest::newRow("picture subtitles follow the picture into the frame")
        << QStringLiteral("sub2v=sub:2:0,fn:normal=raw:ffmpeg\\,sts:0:1:2\\,"
                          "fn:ufile:/v/pgs.mkv")
        << QStringList{"0:0", "0:1"} << QStringList{"-s 160x120"}
        << "-protocol_whitelist file -i file:/v/pgs.mkv -filter_complex "
           "[0:0]scale=160:120,setsar=1/1[s0];[0:2]scale=160:120,format=rgba[kx1_sub];"
           "[s0][kx1_sub]overlay=format=auto[s2] -map [s2] -map 0:1 -threads auto -s 160x120";
    // Picture subtitles are filtered by their decoder: -forced_subs_only:2 1 comes before the -i.
    // With no -s, the subtitle is scaled to the source's own 640x360.
    QTest::newRow("picture subtitles, forced only: their decoder keeps the forced ones")
        << QStringLiteral("sub2v=sub:2:0,fn:normal=raw:ffmpeg\\,sts:0:1:2\\,forced:2\\,"
                          "fn:ufile:/v/pgs.mkv")
        << QStringList{"0:0", "0:1"} << QStringList{}
        << "-protocol_whitelist file -forced_subs_only:2 1 -i file:/v/pgs.mkv -filter_complex "
           "[0:2]scale=640:360,format=rgba[kx0_sub];[0:0][kx0_sub]overlay=format=auto[s1] "
           "-map [s1] -map 0:1 -threads auto";
    // The steps nest as in the preview: subtitles on the scaled frame first, then the watermark,
    // then the 3D split. -s 640x180 gives 320x180 per view, so the 640x360 source is halved.
    QTest::newRow("subtitles, watermark and 3D in the preview's order")
        << "3do=3d:0:1:0:0,vst:0," +
               nested("waterm=wf:/p/m%1\\,2.png,wopt:0:0:0:0:0," +
                      nested("sub2v=sub:2:0," +
                             nested("normal=raw:ffmpeg,sts:0:1:2,fn:ufile:/v/c\\,d.mkv")))
        << QStringList{"0:0", "0:1"} << QStringList{"-s 640x180"}
        << "-protocol_whitelist file -i file:/v/c,d.mkv -protocol_whitelist file -f image2 "
           "-pattern_type none -i file:/p/m%1,2.png -filter_complex "
           "[0:0]scale=320:180,setsar=1/1[s0];"
           "[s0]subtitles=filename=file\\\\:/v/c\\,d.mkv:si=0[s1];"
           "[1:0]scale=40:30,format=rgba[kx2_mark];[s1][kx2_mark]overlay=x=0:y=0[s3];"
           "[s3]split[kx4_left][kx4_right];[kx4_left][kx4_right]hstack=inputs=2,setsar=1/1[s5] "
           "-map [s5] -map 0:1 -threads auto -s 640x180";
    // A -vpre name under ffpresets becomes -fpre with the application folder's path and
    // ".ffpreset" added; -map_metadata passes through.
    QTest::newRow("shipped preset and metadata")
        << "normal=raw:ffmpeg,sts:0,fn:ufile:/v/a.mp4" << QStringList{"0:0"}
        << QStringList{"-codec:v libx264", "-vpre ffpresets/libx264-ipod640", "-map_metadata 0:g"}
        << "-protocol_whitelist file -i file:/v/a.mp4 -map 0:0 -threads auto -codec:v libx264 "
           "-fpre " KX_APP_DIR "/ffpresets/libx264-ipod640.ffpreset -map_metadata 0:g";
    // The extra words arrive as separate lines, and libfaac is still rewritten. sts:1 turns the
    // file's map 0:0 into -map 0:1.
    QTest::newRow("old codec name in the extra words")
        << "normal=raw:ffmpeg,sts:1,fn:ufile:/v/a.mp4" << QStringList{"0:0"}
        << QStringList{"-acodec", "libfaac", "-vpre", "ffpresets/libx264"}
        << "-protocol_whitelist file -i file:/v/a.mp4 -map 0:1 -threads auto -acodec aac "
           "-fpre " KX_APP_DIR "/ffpresets/libx264.ffpreset";
}

// Each row is parsed as the program would parse it, then built against FakeProbe into a hidden
// part file.
void TestConvCommand::commands()
{
    QFETCH(QString, spec);
    QFETCH(QStringList, maps);
    QFETCH(QStringList, options);
    QFETCH(QString, expected);
    ConvArguments args;
    std::string error;
    QVERIFY2(args.parseLines(toLines(argumentLines(spec, maps, options)), &error), error.c_str());
    kxInputSpec parsed;
    QVERIFY2(kxInputSpec::parse(args.inputSpec, parsed, &error), error.c_str());
    FakeProbe probe;
    ConvCommand command(probe, KX_APP_DIR);
    std::vector<std::string> argv;
    // A build failure shows its message in the test output.
    QVERIFY2(command.build(args, parsed, "/o/.out.part-x.mp4", argv), command.error().c_str());
    QCOMPARE(toList(argv).join(QLatin1Char(' ')),
             kHead + QLatin1Char(' ') + expected + QStringLiteral(" -y file:/o/.out.part-x.mp4"));
}

void TestConvCommand::failures_data()
{
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message");
    // Three failure kinds: a malformed specification, one the converter cannot handle, and a file
    // or picture that cannot be read.
    const int bad = ConvCommand::BadSpecification, unsupported = ConvCommand::Unsupported,
              input = ConvCommand::InputFailure;
    const QString part = QStringLiteral("normal=raw:ffmpeg\\,sts:0\\,fn:ufile:/v/a.mp4");
    // A missing watermark picture is an input failure from the probe, not a malformed
    // specification.
    QTest::newRow("watermark picture missing")
        << "waterm=wf:/p/none.png,wopt:0:0:10:10:50,fn:" + part << QStringList{} << input
        << "cannot open";
    QTest::newRow("watermark without place")
        << "waterm=wf:/p/m%1\\,2.png,fn:" + part << QStringList{} << bad << "wopt";
    // The wav has no video stream, so it cannot serve as a watermark picture.
    QTest::newRow("watermark of a sound file") << "waterm=wf:/v/b.wav,wopt:0:0:10:10:0,fn:" + part
                                               << QStringList{} << input << "no picture";
    QTest::newRow("wrapper without a specification")
        << "waterm=wf:/p/m%1\\,2.png,wopt:0:0:10:10:0" << QStringList{} << bad
        << "wraps no specification";
    QTest::newRow("unknown 3D output type")
        << "3do=3d:0:7:0:0,vst:0,fn:" + part << QStringList{} << bad << "unknown 3D output type";
    QTest::newRow("3D output without its values")
        << "3do=3d:0:1,vst:0,fn:" + part << QStringList{} << bad << "3d:input:output";
    // vst:1 names the audio stream, leaving no video stream for the layout.
    QTest::newRow("3D view list names sound")
        << "3do=3d:0:1:0:0,vst:1,fn:normal=raw:ffmpeg\\,sts:0:1\\,fn:ufile:/v/a.mp4"
        << QStringList{} << bad << "no free video stream";
    QTest::newRow("3D view pair names sound")
        << "3do=3d:4097:1:0:0,lrst:0:1,fn:normal=raw:ffmpeg\\,sts:0:1\\,fn:ufile:/v/a.mp4"
        << QStringList{} << bad << "names no two video streams";
    QTest::newRow("3D input of an unknown kind")
        << "3di=3d:12:0,fn:" + part << QStringList{} << bad << "30, 31 or 40";
    QTest::newRow("subtitle position names sound")
        << "sub2v=sub:1:0,fn:normal=raw:ffmpeg\\,sts:0:1\\,fn:ufile:/v/a.mp4" << QStringList{}
        << bad << "no subtitle stream";
    QTest::newRow("subtitle drawn on sound")
        << "sub2v=sub:2:1,fn:normal=raw:ffmpeg\\,sts:0:1:2\\,fn:ufile:/v/c\\\\,d.mkv"
        << QStringList{} << bad << "no video stream";
    QTest::newRow("malformed disc source") << "normal=raw:ffmpeg,sts:0,fn:ubd:/media/BD/x"
                                           << QStringList{} << bad << "malformed disc source";
    // Only DVD sources fail as Unsupported.
    QTest::newRow("DVD source without a feed") << "normal=raw:ffmpeg,sts:0,fn:udvd:/media/DVD//1"
                                               << QStringList{} << unsupported << "DVD feed";
    QTest::newRow("unknown kind") << "blend=fn:" + part << QStringList{} << bad
                                  << "unknown specification kind";
    QTest::newRow("unknown component") << "normal=raw:ffmpeg,bogus:1,fn:ufile:/v/a.mp4"
                                       << QStringList{} << bad << "unknown component";
    QTest::newRow("twice") << "normal=sts:0,sts:1,fn:ufile:/v/a.mp4" << QStringList{} << bad
                           << "given twice";
    QTest::newRow("no file") << "normal=raw:ffmpeg,sts:0" << QStringList{} << bad << "no file";
    QTest::newRow("unknown uri") << "normal=sts:0,fn:http://host/a.mp4" << QStringList{} << bad
                                 << "unknown input URI";
    // a.mp4 has only streams 0 and 1.
    QTest::newRow("missing stream")
        << "normal=sts:0:5,fn:ufile:/v/a.mp4" << QStringList{} << bad << "no stream 5";
    // The trim's end lies before its start.
    QTest::newRow("backward trim") << "normal=sts:0,trim:4000:1000,fn:ufile:/v/a.mp4"
                                   << QStringList{} << bad << "bad trim range";
    QTest::newRow("short crop") << "normal=sts:0,crop:1:2:3,fn:ufile:/v/a.mp4" << QStringList{}
                                << bad << "bad \"crop\"";
    // forced:0 names the video stream, not a subtitle.
    QTest::newRow("forced non-subtitle")
        << "normal=sts:0,forced:0,fn:ufile:/v/a.mp4" << QStringList{} << bad << "forced subtitle";
    QTest::newRow("pad alone") << "pad=pv:0:320:240:25:1" << QStringList{} << bad
                               << "needs a part beside it";
    QTest::newRow("mix picks a missing stream")
        << "mix=sts:0:7,fn:" + part << QStringList{} << bad << "names stream 7";
    // The specification is well formed, so the failure comes from the probe and counts as
    // InputFailure.
    QTest::newRow("missing file") << "normal=sts:0,fn:ufile:/v/none.mp4" << QStringList{} << input
                                  << "cannot open";
    // A preset path that climbs out of the presets folder is rejected as malformed; a well-formed
    // name of an absent preset is an input failure.
    QTest::newRow("preset outside the folder")
        << "normal=sts:0,fn:ufile:/v/a.mp4" << QStringList{"-vpre ffpresets/../../etc/x"} << bad
        << "bad preset name";
    QTest::newRow("preset not shipped")
        << "normal=sts:0,fn:ufile:/v/a.mp4" << QStringList{"-vpre ffpresets/nothing"} << input
        << "is missing";
}

void TestConvCommand::failures()
{
    QFETCH(QString, spec);
    QFETCH(QStringList, options);
    QFETCH(int, failure);
    QFETCH(QString, message);
    ConvArguments args;
    std::string error;
    // Every row maps 0:0 and must parse, so each failure comes from build.
    QVERIFY(args.parseLines(toLines(argumentLines(spec, {"0:0"}, options)), &error));
    kxInputSpec parsed;
    QVERIFY2(kxInputSpec::parse(args.inputSpec, parsed, &error), error.c_str());
    FakeProbe probe;
    ConvCommand command(probe, KX_APP_DIR);
    std::vector<std::string> argv;
    // Both the failure kind and a part of the message are checked.
    QVERIFY(!command.build(args, parsed, "/o/t.mp4", argv));
    QCOMPARE(int(command.failure()), failure);
    QVERIFY2(QString::fromStdString(command.error()).contains(message), command.error().c_str());
}

void TestConvCommand::probeLimitsReachTheProbe()
{
    ConvArguments args;
    std::string error;
    // probep:20:7 asks for tiny probe limits, and map 0:2 names a third chosen stream where sts:0
    // chooses only one.
    QVERIFY(args.parseLines(
        toLines(argumentLines("normal=sts:0,probep:20:7,fn:ufile:/v/a.mp4", {"0:2"}, {})), &error));
    kxInputSpec parsed;
    QVERIFY(kxInputSpec::parse(args.inputSpec, parsed, &error));
    FakeProbe probe;
    ConvCommand command(probe, KX_APP_DIR);
    std::vector<std::string> argv;
    // Too small a probe size is left to ffmpeg's default; the map names a missing stream.
    QVERIFY(!command.build(args, parsed, "/o/t.mp4", argv));
    QVERIFY(QString::fromStdString(command.error()).contains("map 0:2"));
    // The file is probed once, and the limits reach the probe exactly as written.
    QCOMPARE(probe.probes.size(), size_t(1));
    QCOMPARE(probe.probes[0], (std::pair<long long, long long>(20, 7)));
}

void TestConvCommand::probeDetailFollowsThePart_data()
{
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QString>("details"); // one letter per probe: s streams, p pictures
    const QString plain = QStringLiteral("normal=raw:ffmpeg,sts:0:1,fn:ufile:/v/a.mp4");
    // One letter per probe call, in call order. A part on its own, even trimmed, only needs its
    // streams.
    QTest::newRow("a part of its own") << plain << "s";
    QTest::newRow("a part of its own, trimmed") << "normal=sts:0:1,trim:1000:2000,fn:ufile:/v/a.mp4"
                                                << "s";
    // A crop needs the picture's size, so the full probe is asked for.
    QTest::newRow("cropped") << "normal=sts:0:1,crop:0:0:320:240:320:180:16:9:1,fn:ufile:/v/a.mp4"
                             << "p";
    // Two full probes: one for the watermark picture and one for the part beneath it.
    QTest::newRow("under a watermark")
        << "waterm=wf:/p/m%1\\,2.png,wopt:10:20:0:0:25," + nested(plain) << "pp";
    QTest::newRow("in a 3D layout") << "3do=3d:0:1:25:0,vst:0," + nested(plain) << "p";
    // Each merged part is probed in full.
    QTest::newRow("merged") << QStringLiteral("merge=") + nested(plain) + QLatin1Char(',') +
                                   nested(plain)
                            << "pp";
}

void TestConvCommand::probeDetailFollowsThePart()
{
    QFETCH(QString, spec);
    QFETCH(QString, details);
    ConvArguments args;
    std::string error;
    // -s 320x180 is given in every row, so each frame is scaled.
    QVERIFY2(args.parseLines(toLines(argumentLines(spec, {"0:0"}, {"-s 320x180"})), &error),
             error.c_str());
    kxInputSpec parsed;
    QVERIFY2(kxInputSpec::parse(args.inputSpec, parsed, &error), error.c_str());
    FakeProbe probe;
    ConvCommand command(probe, KX_APP_DIR);
    std::vector<std::string> argv;
    QVERIFY2(command.build(args, parsed, "/o/t.mp4", argv), command.error().c_str());
    QString asked;
    for (ConvMediaProbe::Detail detail : probe.details)
        asked += detail == ConvMediaProbe::Streams ? QLatin1Char('s') : QLatin1Char('p');
    QCOMPARE(asked, details);
}

// The quick probe reads what a file's header says; where that is all, it matches the full one,
// and a file without a header is read in full either way.
void TestConvCommand::streamsProbeMatchesFullProbe()
{
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/base.mp4");
    QVERIFY2(kxcMakeClip(base, QStringLiteral("320x240"), QStringLiteral("2")),
             "ffmpeg could not make the clip");
    QFile srt(dir.path() + QStringLiteral("/t.srt"));
    QVERIFY(srt.open(QIODevice::WriteOnly));
    // One subtitle cue lasting one second.
    srt.write("1\n00:00:00,000 --> 00:00:01,000\nhello\n");
    srt.close();
    struct Case
    {
        QString name;
        QStringList options; // after the inputs: the clip, then the subtitle file
        bool header;
    };
    // Both inputs are mapped and the video and audio copied, so only the subtitle codec changes
    // between containers.
    const QStringList both{"-map", "0", "-map", "1", "-c:v", "copy", "-c:a", "copy"};
    const QList<Case> cases{
        {QStringLiteral("a.mp4"), both + QStringList{"-c:s", "mov_text"}, true},
        {QStringLiteral("a.mkv"), both + QStringList{"-c:s", "srt", "-disposition:s:0", "forced"},
         true},
        {QStringLiteral("a.ts"), {"-map", "0", "-c:v", "copy", "-c:a", "copy"}, false},
    };
    for (const Case& c : cases) {
        const QString path = dir.path() + QLatin1Char('/') + c.name;
        QVERIFY2(kxcRun(QStringLiteral("ffmpeg"),
                        QStringList{"-v", "error", "-y", "-i", base, "-i", srt.fileName()} +
                            c.options + QStringList{path}),
                 qPrintable(c.name));
        ConvAvProbe probe;
        ConvMediaProbe::File quick, full;
        std::string error;
        QVERIFY2(probe.probe(path.toStdString(), 0, 0, ConvMediaProbe::Streams, quick, &error),
                 error.c_str());
        QVERIFY2(probe.probe(path.toStdString(), 0, 0, ConvMediaProbe::Pictures, full, &error),
                 error.c_str());
        QVERIFY2(full.streams.size() >= 2, qPrintable(c.name));
        // The quick probe must find the same streams, with the same duration to within 0.1 s.
        QCOMPARE(quick.streams.size(), full.streams.size());
        QVERIFY2(qAbs(quick.duration - full.duration) < 0.1, qPrintable(c.name));
        QVERIFY2(full.duration > 1.5, qPrintable(c.name));
        for (size_t i = 0; i < full.streams.size(); ++i) {
            const ConvMediaProbe::Stream& q = quick.streams[i];
            const ConvMediaProbe::Stream& f = full.streams[i];
            QCOMPARE(q.index, f.index);
            QCOMPARE(q.type, f.type);
            QCOMPARE(q.textSubtitle, f.textSubtitle);
            QCOMPARE(q.forced, f.forced);
            if (!c.header) {
                // Read in full: the pictures are measured.
                QCOMPARE(q.width, f.width);
                QCOMPARE(q.height, f.height);
            }
        }
        QCOMPARE(full.streams[0].type, 'v');
        QCOMPARE(full.streams[0].width, 320);
        // In mp4 and mkv the subtitle is the last stream and a text one; only the mkv was given
        // the forced disposition.
        if (c.header) {
            QCOMPARE(full.streams.back().type, 's');
            QVERIFY(full.streams.back().textSubtitle);
            QCOMPARE(full.streams.back().forced, c.name.endsWith(QLatin1String(".mkv")));
        }
    }
}

void TestConvCommand::programExitCodes_data()
{
    // Each row gives the argument file's specification, the expected exit code and a text that
    // must appear both on standard error and in the log.
    QTest::addColumn<QString>("spec"); // empty: the file has no input line
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("logged");
    QTest::newRow("malformed file")
        << "" << int(ConvRunner::ExitBadArguments) << "error: the argument file has no input";
    QTest::newRow("malformed specification")
        << "normal" << int(ConvRunner::ExitBadArguments) << "bad input specification";
    QTest::newRow("malformed disc source")
        << "normal=sts:0,fn:ubd:/media/none/x" << int(ConvRunner::ExitBadArguments)
        << "malformed disc source";
    QTest::newRow("missing input") << "normal=sts:0,fn:ufile:/nonexistent/a.mp4"
                                   << int(ConvRunner::ExitFailed) << "cannot open";
}

void TestConvCommand::programExitCodes()
{
    QFETCH(QString, spec);
    QFETCH(int, exitCode);
    QFETCH(QString, logged);
    QTemporaryDir dir;
    const QString logDir = dir.path() + QStringLiteral("/logs");
    // An empty spec leaves out the -i line, which the first row relies on.
    QStringList lines{QStringLiteral("-logdir ") + logDir};
    if (!spec.isEmpty())
        lines << QStringLiteral("-i ") + spec;
    lines << QStringLiteral("-map 0:0") << QStringLiteral("-y ") + dir.path() + "/out.mp4";
    QFile file(dir.path() + QStringLiteral("/args.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    file.close();

    QProcess program;
    program.start(QStringLiteral(KX_CONVERTOR), {file.fileName()});
    // 20 s is enough: every row fails before any conversion starts.
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QVERIFY(program.readAllStandardError().contains(logged.toUtf8()));
    // Exactly one log is written per run, under the program's log name.
    const QStringList logs = QDir(logDir).entryList({QStringLiteral("KelvaneConvertor-*.log")});
    QCOMPARE(logs.size(), 1);
    QFile log(logDir + QLatin1Char('/') + logs.first());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The output folder is checked with hidden files too, so a leftover hidden part file would
    // also fail the test.
    QVERIFY(log.readAll().contains(logged.toUtf8()));
    // Nothing is left in the output folder but the argument file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"args.txt"});
}

// Run with no argument file, the program prints its usage and exits with the bad-arguments code.
void TestConvCommand::programWithoutArgumentFile()
{
    QProcess bare;
    bare.start(QStringLiteral(KX_CONVERTOR), {});
    QVERIFY(bare.waitForFinished(20000));
    QCOMPARE(bare.exitCode(), int(ConvRunner::ExitBadArguments));
    QVERIFY(bare.readAllStandardError().contains("usage:"));
}

void TestConvCommand::logsArePruned()
{
    QTemporaryDir dir;
    for (int i = 0; i < 15; ++i) {
        // Fifteen log names dated 01 to 15; the zero-padded day makes name order match date order.
        QFile old(dir.path() + QStringLiteral("/KelvaneConvertor-202001%1-000000-1.log")
                                   .arg(i + 1, 2, 10, QLatin1Char('0')));
        QVERIFY(old.open(QIODevice::WriteOnly));
    }
    // A file without the log name pattern must survive pruning.
    QFile other(dir.path() + QStringLiteral("/kxfilelog.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    ConvLog::prune(dir.path().toStdString(), ConvLog::kKeep);
    const QStringList left = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    // One more than kKeep because of the other file. Together with the next checks, this holds
    // only if kKeep is 10 and the newest logs, days 06 to 15, are the ones kept.
    QCOMPARE(left.size(), ConvLog::kKeep + 1);
    QVERIFY(left.contains(QStringLiteral("kxfilelog.txt")));
    QVERIFY(left.contains(QStringLiteral("KelvaneConvertor-20200115-000000-1.log")));
    QVERIFY(left.contains(QStringLiteral("KelvaneConvertor-20200106-000000-1.log")));
    QVERIFY(!left.contains(QStringLiteral("KelvaneConvertor-20200105-000000-1.log")));
}

KX_TEST_MAIN(TestConvCommand)
#include "tst_convcommand.moc"
