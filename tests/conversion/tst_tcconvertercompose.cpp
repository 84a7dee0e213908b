/*
 * Tests how the driver turns edit records and output settings into the converter's input spec and
 * argument file. Each case builds a record and an output fixture, composes through TcConverter and
 * compares exact strings and stream counts. The strings show commas escaped by nesting depth, 3D,
 * subtitle, watermark and mix wrappers, merge parameters and the argument rows around the spec.
 * Specs are also parsed and recomposed by kxInputSpec to show the converter reads back the same
 * text. File-level cases check the argument file's bytes, its lifetime, and refusal of a path
 * holding a line break.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "conversion/qconvertprocess.h"
#include "conversion/tcconverter.h"
#include "platform/inputspec/kxinputspec.h"
#include "records/tcmergeparams.h"
#include "records/tcspeccomposer.h"
#include "tests/conversion/convfixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
using Setup = void (*)(TcEditSettings&, KxcOutput&);

// Default source URI; the expected specs below spell it out literally, so changing it means
// changing those strings.
const QString kClip = QStringLiteral("ufile:/v/clip.mp4");

// Adds a 640x480 video stream at index 0 and an audio stream at index 1, which is why plain specs
// read "sts:0:1" with a stream count of 2.
void avFile(TcEditSettings& r, const QString& uri = kClip)
{
    kxcAddInput(r, kxcMedia({kxcVideo(0, 640, 480)}, {kxcAudio(1)}), uri);
}

// Two 1920x1080 views at streams 0 and 1 plus audio at 2, marked as multi-stream 3D both in the
// media flags and in the record's 3D input type; the 3D rows depend on both.
void twoViewFile(TcEditSettings& r)
{
    TcMediaInfo info = kxcMedia(
        {kxcVideo(0, 1920, 1080, 24, 1, 1), kxcVideo(1, 1920, 1080, 24, 1, 0)}, {kxcAudio(2)});
    info.flags = TcMediaInfo::MultiStream3D;
    kxcAddInput(r, info, QStringLiteral("ufile:/v/3d.mkv"));
    r.video3D.inputType = TcVideo3DBlock::MultiStreamInput;
}

// Adds a subtitle at stream 2 and selects subtitle 0, so the raw row lists "sts:0:1:2" and the
// wrapper reads "sub:2:0".
void subtitledFile(TcEditSettings& r)
{
    kxcAddInput(r, kxcMedia({kxcVideo(0, 640, 480)}, {kxcAudio(1)}, {kxcSubtitle(2)}),
                QStringLiteral("ufile:/v/clip.mkv"));
    r.selectSubtitle(0, true);
}

// The mark path holds a comma so the expected specs show it escaped; the five numbers come back in
// order as "wopt:10:20:64:48:50".
void markOn(TcEditSettings& r)
{
    r.flags |= TcEditSettings::MarkFlag;
    r.mark.setMarkFile("/p/m,1.png");
    r.mark.x = 10, r.mark.y = 20, r.mark.w = 64, r.mark.h = 48, r.mark.transparency = 50;
}

// Sets crop, effect and volume together; the hue 12.7 comes out as 12 in the effect part, and
// volume 128 becomes "aeffect:128".
void editsOn(TcEditSettings& r)
{
    r.flags |= TcEditSettings::CropFlag | TcEditSettings::EffectFlag | TcEditSettings::VolumeFlag;
    r.crop = {8, 6, 304, 228, 4};
    r.effect.brightness = 10, r.effect.contrast = -5.5, r.effect.hue = 12.7;
    r.effect.deinterlace = 1;
    r.volume = 128;
}

// Builds a one-record task that points at the caller's record, so the record must outlive the
// call. The count starts at -1 so a compose that never writes it shows up as a mismatch.
QString specOf(TcConverter& driver, const TcEditSettings& record, const TcOutputSettings& out,
               int* streams = nullptr)
{
    TcConvertTask task;
    task.output = out;
    task.inputs.append(&record);
    QString spec;
    int count = -1;
    driver.composeInputSpec(spec, task, count);
    if (streams)
        *streams = count;
    return spec;
}
} // namespace

// Lets QTest data columns and QFETCH carry the Setup function pointer; the capture-free lambdas in
// the data tables convert to it.
Q_DECLARE_METATYPE(Setup)

// The driver's side of the argument file: a task's records composed into the converter's input
// (single sources, merges with their common parameters, watermark copies the driver owns) and
// the argument rows and file around it.
class TestTcConverterCompose : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void singleRecord_data();
    void singleRecord();
    void mergeWithPadEscapesTwice();
    void mergeOfOneIsPlain();
    void mergeParameters();
    void watermarkCopyBelongsToTheDriver();
    void argumentRows_data();
    void argumentRows();
    void argumentFileBytes();
    void lineBreakIsRefused();
};

void TestTcConverterCompose::initTestCase()
{
    // Registers the Setup type at run time, before any data table stores it.
    qRegisterMetaType<Setup>();
}

// Each row gives a setup, the exact spec expected and the number of streams the converter will
// deliver.
void TestTcConverterCompose::singleRecord_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("spec");
    QTest::addColumn<int>("streams");

    QTest::newRow("plain file") << Setup([](TcEditSettings& r, KxcOutput&) { avFile(r); })
                                << "normal=raw:ffmpeg,sts:0:1,fn:ufile:/v/clip.mp4" << 2;
    // A comma inside the URI is escaped with one backslash at top level, since commas separate the
    // spec's parts.
    QTest::newRow("comma in the name")
        << Setup([](TcEditSettings& r, KxcOutput&) { avFile(r, "ufile:/v/a,b.mp4"); })
        << "normal=raw:ffmpeg,sts:0:1,fn:ufile:/v/a\\,b.mp4" << 2;
    // Both probe values together give "probep:size:duration".
    QTest::newRow("probe limits") << Setup([](TcEditSettings& r, KxcOutput&) {
        avFile(r);
        r.input(0)->info.probesize = 5000000;
        r.input(0)->info.analyzeduration = 3000000;
    }) << "normal=raw:ffmpeg,sts:0:1,probep:5000000:3000000,fn:ufile:/v/clip.mp4"
                                  << 2;
    // With only the probe size set, no probe part is written at all.
    QTest::newRow("half a probe limit is none") << Setup([](TcEditSettings& r, KxcOutput&) {
        avFile(r);
        r.input(0)->info.probesize = 5000000;
    }) << "normal=raw:ffmpeg,sts:0:1,fn:ufile:/v/clip.mp4"
                                                << 2;
    // A trim of {0, 10} with the flag on writes no trim part.
    QTest::newRow("trim of the whole file is no trim") << Setup([](TcEditSettings& r, KxcOutput&) {
        avFile(r);
        r.flags |= TcEditSettings::TrimFlag;
        r.trim = {0, 10};
    }) << "normal=raw:ffmpeg,sts:0:1,fn:ufile:/v/clip.mp4"
                                                       << 2;
    // Times become milliseconds and the second value is a length: start 1.5 s gives 1500, end 1.5
    // + 2.25 = 3.75 s gives 3750.
    QTest::newRow("trim") << Setup([](TcEditSettings& r, KxcOutput&) {
        avFile(r);
        r.flags |= TcEditSettings::TrimFlag;
        r.trim = {1.5, 2.25};
    }) << "normal=raw:ffmpeg,sts:0:1,trim:1500:3750,fn:ufile:/v/clip.mp4"
                          << 2;
    QTest::newRow("trim switched off") << Setup([](TcEditSettings& r, KxcOutput&) {
        avFile(r);
        r.trim = {1.5, 2.25};
    }) << "normal=raw:ffmpeg,sts:0:1,fn:ufile:/v/clip.mp4"
                                       << 2;
    // The trailing 120 offsets the track inside the file: trim {0, 60} becomes 120 + 0 = 120 s and
    // 120 + 60 = 180 s, hence 120000:180000. The single audio stream gives "sts:0" and a count of
    // 1.
    QTest::newRow("cue track") << Setup([](TcEditSettings& r, KxcOutput&) {
        kxcAddInput(r, kxcMedia({}, {kxcAudio(0)}, {}, 60, 600), "ufile:/a/disc.flac", 120);
        r.flags |= TcEditSettings::TrimFlag;
        r.trim = {0, 60};
    }) << "normal=raw:ffmpeg,sts:0,trim:120000:180000,fn:ufile:/a/disc.flac"
                               << 1;
    // With offset 0 the same trim stays 0:60000.
    QTest::newRow("first cue track") << Setup([](TcEditSettings& r, KxcOutput&) {
        kxcAddInput(r, kxcMedia({}, {kxcAudio(0)}, {}, 60, 600), "ufile:/a/disc.flac", 0);
        r.flags |= TcEditSettings::TrimFlag;
        r.trim = {0, 60};
    }) << "normal=raw:ffmpeg,sts:0,trim:0:60000,fn:ufile:/a/disc.flac"
                                     << 1;
    // The crop part carries the crop rectangle, the 320x240 output size, the 16:9 display ratio
    // and the crop's fifth value 4.
    QTest::newRow("crop, effect and volume")
        << Setup([](TcEditSettings& r, KxcOutput& o) {
               avFile(r);
               editsOn(r);
               o.ratioW = 16, o.ratioH = 9;
           })
        << "normal=raw:ffmpeg,sts:0:1,crop:8:6:304:228:320:240:16:9:4,effect:10:-5.5:12:0:1,"
           "aeffect:128,fn:ufile:/v/clip.mp4"
        << 2;
    // With ratioW 0 the ratio fields repeat the output size, 320:240.
    QTest::newRow("no display ratio uses the size") << Setup([](TcEditSettings& r, KxcOutput& o) {
        avFile(r);
        r.flags |= TcEditSettings::CropFlag;
        r.crop = {0, 0, 640, 480, 1};
        o.ratioW = 0;
    }) << "normal=raw:ffmpeg,sts:0:1,crop:0:0:640:480:320:240:320:240:1,fn:ufile:/v/clip.mp4"
                                                    << 2;
    // Control 1 keeps only audio: the spec selects stream 1, drops crop and effect, keeps the
    // volume, and counts 1 stream.
    QTest::newRow("audio-only output") << Setup([](TcEditSettings& r, KxcOutput& o) {
        avFile(r);
        editsOn(r);
        o.control = 1;
    }) << "normal=raw:ffmpeg,sts:1,aeffect:128,fn:ufile:/v/clip.mp4"
                                       << 1;
    // Control 2 keeps only video, so the volume part is dropped even at 300.
    QTest::newRow("video-only output") << Setup([](TcEditSettings& r, KxcOutput& o) {
        avFile(r);
        r.flags |= TcEditSettings::VolumeFlag;
        r.volume = 300;
        o.control = 2;
    }) << "normal=raw:ffmpeg,sts:0,fn:ufile:/v/clip.mp4"
                                       << 1;
    // A source with no video gets no crop or effect even though editsOn sets their flags.
    QTest::newRow("audio-only source") << Setup([](TcEditSettings& r, KxcOutput&) {
        kxcAddInput(r, kxcMedia({}, {kxcAudio(0)}), "ufile:/a/song.mp3");
        editsOn(r);
    }) << "normal=raw:ffmpeg,sts:0,aeffect:128,fn:ufile:/a/song.mp3"
                                       << 1;
    // With nothing to select the spec is empty and the count 0; singleRecord then skips the parse
    // check.
    QTest::newRow("no stream selected") << Setup([](TcEditSettings& r, KxcOutput&) {
        kxcAddInput(r, kxcMedia({}, {}), "ufile:/a/empty.bin");
    }) << "" << 0;
    // The subtitle wrapper takes the raw row as its "fn" value with its commas escaped; the raw
    // row lists the subtitle stream but the count stays 2.
    QTest::newRow("subtitle") << Setup([](TcEditSettings& r, KxcOutput&) { subtitledFile(r); })
                              << "sub2v=sub:2:0,fn:normal=raw:ffmpeg\\,sts:0:1:2\\,"
                                 "fn:ufile:/v/clip.mkv"
                              << 2;
    // A forced subtitle adds "forced:2" inside the raw row.
    QTest::newRow("forced subtitle") << Setup([](TcEditSettings& r, KxcOutput&) {
        subtitledFile(r);
        r.forcedSubtitle = 1;
    }) << "sub2v=sub:2:0,fn:normal=raw:ffmpeg\\,sts:0:1:2\\,forced:2\\,fn:ufile:/v/clip.mkv"
                                     << 2;
    // An audio-only output drops the subtitle wrapper and the subtitle stream.
    QTest::newRow("subtitle of an audio-only output") << Setup([](TcEditSettings& r, KxcOutput& o) {
        subtitledFile(r);
        o.control = 1;
    }) << "normal=raw:ffmpeg,sts:1,fn:ufile:/v/clip.mkv"
                                                      << 1;
    // A two-view input always gets the "3di" wrapper, here picking view stream 0 with audio 2,
    // even with the 3D flag clear.
    QTest::newRow("two-view input, 3D off") << Setup([](TcEditSettings& r, KxcOutput&) {
        twoViewFile(r);
        r.video3D.outputType = 2; // a reset leaves the type with the flag clear
    }) << "3di=sts:0:2,3d:30:0,fn:normal=raw:ffmpeg\\,sts:0:1:2\\,fn:ufile:/v/3d.mkv"
                                            << 2;
    // With 3D on, "3do" wraps "3di", which wraps the raw row: the raw row's commas get two
    // backslashes, the 3di row's commas one.
    QTest::newRow("two-view input, type 30")
        << Setup([](TcEditSettings& r, KxcOutput&) {
               twoViewFile(r);
               r.flags |= TcEditSettings::Video3DFlag;
               r.video3D.outputType = 30;
           })
        << "3do=3d:4097:30:0:0,lrst:0:1,fn:3di=sts:0:2\\,3d:30:0\\,"
           "fn:normal=raw:ffmpeg\\\\,sts:0:1:2\\\\,fn:ufile:/v/3d.mkv"
        << 2;
    // Type 31 makes the "3di" row pick view stream 1 instead of 0.
    QTest::newRow("two-view input, type 31")
        << Setup([](TcEditSettings& r, KxcOutput&) {
               twoViewFile(r);
               r.flags |= TcEditSettings::Video3DFlag;
               r.video3D.outputType = 31;
           })
        << "3do=3d:4097:31:0:0,lrst:0:1,fn:3di=sts:1:2\\,3d:31:0\\,"
           "fn:normal=raw:ffmpeg\\\\,sts:0:1:2\\\\,fn:ufile:/v/3d.mkv"
        << 2;
    // For side by side the stream choice, depth 5 and swap 1 move to the "3do" row, and "3di"
    // keeps only "3d:40:0".
    QTest::newRow("two-view input, side by side")
        << Setup([](TcEditSettings& r, KxcOutput&) {
               twoViewFile(r);
               r.flags |= TcEditSettings::Video3DFlag;
               r.video3D.outputType = 1;
               r.video3D.depth = 5;
               r.video3D.swapLeftRight = 1;
           })
        << "3do=sts:0:2,3d:4097:1:5:1,lrst:0:1,fn:3di=3d:40:0\\,"
           "fn:normal=raw:ffmpeg\\\\,sts:0:1:2\\\\,fn:ufile:/v/3d.mkv"
        << 2;
    // Selecting the second view changes the stream list to "sts:1:2" and the view order to
    // "lrst:1:0".
    QTest::newRow("two-view input, second view chosen")
        << Setup([](TcEditSettings& r, KxcOutput&) {
               twoViewFile(r);
               r.videoSelection(0)->selected = 0;
               r.videoSelection(1)->selected = 1;
               r.flags |= TcEditSettings::Video3DFlag;
               r.video3D.outputType = 1;
           })
        << "3do=sts:1:2,3d:4097:1:0:0,lrst:1:0,fn:3di=3d:40:0\\,"
           "fn:normal=raw:ffmpeg\\\\,sts:0:1:2\\\\,fn:ufile:/v/3d.mkv"
        << 2;
    // A single-view source skips "3di" entirely; the 3D part starts with 0 instead of 4097 and
    // names the video stream with "vst:0".
    QTest::newRow("plain source, side by side") << Setup([](TcEditSettings& r, KxcOutput&) {
        avFile(r);
        r.flags |= TcEditSettings::Video3DFlag;
        r.video3D.outputType = 1;
    }) << "3do=3d:0:1:0:0,vst:0,fn:normal=raw:ffmpeg\\,sts:0:1\\,fn:ufile:/v/clip.mp4"
                                                << 2;
    QTest::newRow("plain source, anaglyph") << Setup([](TcEditSettings& r, KxcOutput&) {
        avFile(r);
        r.flags |= TcEditSettings::Video3DFlag;
        r.video3D.outputType = 12;
    }) << "3do=3d:0:12:0:0,vst:0,fn:normal=raw:ffmpeg\\,sts:0:1\\,fn:ufile:/v/clip.mp4"
                                            << 2;
    QTest::newRow("watermark")
        << Setup([](TcEditSettings& r, KxcOutput&) {
               avFile(r);
               markOn(r);
           })
        << "waterm=wf:/p/m\\,1.png,wopt:10:20:64:48:50,fn:normal=raw:ffmpeg\\,sts:0:1\\,"
           "fn:ufile:/v/clip.mp4"
        << 2;
    // An audio-only output drops the watermark wrapper as well.
    QTest::newRow("watermark of an audio-only output")
        << Setup([](TcEditSettings& r, KxcOutput& o) {
               avFile(r);
               markOn(r);
               o.control = 1;
           })
        << "normal=raw:ffmpeg,sts:1,fn:ufile:/v/clip.mp4" << 1;
    // The watermark sits inside the 3D wrapper, so its own commas, including the one in the mark
    // path, get two backslashes and the raw row nested below it keeps two as well.
    QTest::newRow("watermark inside 3D")
        << Setup([](TcEditSettings& r, KxcOutput&) {
               avFile(r);
               markOn(r);
               r.flags |= TcEditSettings::Video3DFlag;
               r.video3D.outputType = 1;
           })
        << "3do=3d:0:1:0:0,vst:0,fn:waterm=wf:/p/m\\\\,1.png\\,wopt:10:20:64:48:50\\,"
           "fn:normal=raw:ffmpeg\\\\,sts:0:1\\\\,fn:ufile:/v/clip.mp4"
        << 2;
    // Video and sound from separate inputs become a "mix" of two raw rows, each selecting its own
    // stream 0.
    QTest::newRow("video and sound from two files")
        << Setup([](TcEditSettings& r, KxcOutput&) {
               kxcAddInput(r, kxcMedia({kxcVideo(0, 640, 480)}, {}), "ufile:/v/x.mp4");
               kxcAddInput(r, kxcMedia({}, {kxcAudio(0)}), "ufile:/v/y.wav");
           })
        << "mix=sts:0:1,fn:normal=raw:ffmpeg\\,sts:0\\,fn:ufile:/v/x.mp4,"
           "fn:normal=raw:ffmpeg\\,sts:0\\,fn:ufile:/v/y.wav"
        << 2;
    // With audio-only output the video file drops out and the sound file's raw row stands alone,
    // without "mix".
    QTest::newRow("two files, audio-only output") << Setup([](TcEditSettings& r, KxcOutput& o) {
        kxcAddInput(r, kxcMedia({kxcVideo(0, 640, 480)}, {}), "ufile:/v/x.mp4");
        kxcAddInput(r, kxcMedia({}, {kxcAudio(0)}), "ufile:/v/y.wav");
        o.control = 1;
    }) << "normal=raw:ffmpeg,sts:0,fn:ufile:/v/y.wav"
                                                  << 1;
}

// Besides the exact string and count, the composed spec is parsed and recomposed by kxInputSpec,
// which must give the same text back.
void TestTcConverterCompose::singleRecord()
{
    QFETCH(Setup, setup);
    QFETCH(QString, spec);
    QFETCH(int, streams);
    TcEditSettings record;
    KxcOutput output;
    setup(record, output);
    TcConverter driver;
    int count = -1;
    const QString composed = specOf(driver, record, output.block(), &count);
    QCOMPARE(composed, spec);
    QCOMPARE(count, streams);
    if (composed.isEmpty())
        return;
    // What the converter reads back is what was meant.
    kxInputSpec parsed;
    std::string error;
    QVERIFY2(kxInputSpec::parse(composed.toStdString(), parsed, &error), error.c_str());
    QCOMPARE(QString::fromStdString(parsed.compose()), composed);
}

// The first record's URI holds a comma and it ends up nested twice, so the escaping at each depth
// shows.
void TestTcConverterCompose::mergeWithPadEscapesTwice()
{
    TcEditSettings withVideo, audioOnly;
    kxcAddInput(withVideo, kxcMedia({kxcVideo(0, 640, 480)}, {kxcAudio(1, 48000, 2, 3, 8)}),
                QStringLiteral("ufile:/v/a,1.mp4"));
    kxcAddInput(audioOnly, kxcMedia({}, {kxcAudio(0, 44100, 1, 4, 1)}),
                QStringLiteral("ufile:/v/b.wav"));
    TcEditSettings records[2] = {withVideo, audioOnly};
    KxcOutput output;
    // Output frame rate 0 makes the pad part take 25000/1000 as its rate.
    output.frameRate = 0;
    const TcOutputSettings block = output.block();
    TcConverter driver;
    // The audio-only record has no video, so its part becomes a "mix" with a 320x240 pad video;
    // both merge parts carry "audio:8:3:44100" as the common audio parameters.
    driver.AddMergeTask(&block, 2, records);
    QString spec;
    int streams = 0;
    QVERIFY(driver.composeInputSpec(spec, *driver.currentTask(), streams));
    QCOMPARE(streams, 2);
    // Each level of nesting escapes its commas once more: the mix row's own commas once, the
    // raw rows' commas inside it twice, and the first URI's comma twice.
    QCOMPARE(spec,
             QStringLiteral(
                 "merge=fn:normal=raw:ffmpeg\\,sts:0:1\\,audio:8:3:44100\\,fn:ufile:/v/a\\\\,1.mp4,"
                 "fn:mix=sts:1:0\\,fn:normal=raw:ffmpeg\\\\,sts:0\\\\,audio:8:3:44100\\\\,"
                 "fn:ufile:/v/b.wav\\,fn:pad=pv:0:320:240:25000:1000"));

    kxInputSpec parsed;
    std::string error;
    QVERIFY2(kxInputSpec::parse(spec.toStdString(), parsed, &error), error.c_str());
    QCOMPARE(QString::fromStdString(parsed.compose()), spec);
    // Component 1 of the merge is the mix; the URIs read back through two nesting levels come out
    // with their escapes removed.
    const kxInputSpec* mix = parsed.components[1].nested.get();
    QVERIFY(mix && mix->kind == "mix");
    QCOMPARE(mix->components[1].nested->find("fn")->value, std::string("ufile:/v/b.wav"));
    QCOMPARE(parsed.components[0].nested->find("fn")->value, std::string("ufile:/v/a,1.mp4"));
}

// A merge task of a single record composes the same plain spec as a normal task, with no "merge"
// wrapper.
void TestTcConverterCompose::mergeOfOneIsPlain()
{
    TcEditSettings record;
    avFile(record);
    const TcOutputSettings block = KxcOutput().block();
    TcConverter driver;
    QVERIFY(driver.AddMergeTask(&block, 1, &record));
    QString spec;
    int streams = 0;
    driver.composeInputSpec(spec, *driver.currentTask(), streams);
    QCOMPARE(spec, QStringLiteral("normal=raw:ffmpeg,sts:0:1,fn:ufile:/v/clip.mp4"));
    QCOMPARE(streams, 2);
}

// Four records with differing formats; the merge parameters are checked against the first records'
// values and the output settings.
void TestTcConverterCompose::mergeParameters()
{
    TcEditSettings records[4];
    kxcAddInput(records[0], kxcMedia({}, {kxcAudio(0, 48000, 2, 3, 6)}), "ufile:/a/1.wav");
    kxcAddInput(records[1], kxcMedia({}, {kxcAudio(0, 48000, 2, 3, 1)}), "ufile:/a/2.wav");
    kxcAddInput(
        records[2],
        kxcMedia({kxcVideo(0, 720, 480, 30000, 1001, -1, 12)}, {kxcAudio(1, 44100, 2, 3, 3)}),
        "ufile:/v/3.mp4");
    kxcAddInput(records[3],
                kxcMedia({kxcVideo(0, 1280, 720, 50, 1, -1, 0)}, {kxcAudio(1, 8000, 1, 4, 9)}),
                "ufile:/v/4.mp4");
    // Output frame rate 0 makes the rate come from the sources; one output channel gives the mono
    // layout checked below.
    KxcOutput output;
    output.frameRate = 0;
    output.channels = 1;
    TcConvertTask task;
    task.output = output.block();
    for (TcEditSettings& record : records)
        task.inputs.append(&record);

    TcMergeParams p;
    TcConverter::MergeInputParameters(task, p);
    QCOMPARE(p.hasAudio, 1);
    QCOMPARE(p.hasVideo, 1);
    // 6 % 5 = 1 beats 0; 1 % 5 = 1 does not beat it; 3 wins; the fourth row is not visited.
    QCOMPARE(p.sampleFormat, 3);
    QCOMPARE(p.pixelFormat, 12);
    // The third record's 30000/1001 is 29.97 fps, stored as 29970/1000.
    QCOMPARE(p.frameRateNum, 29970);
    QCOMPARE(p.frameRateDen, 1000);
    QCOMPARE(p.channelLayout, 4); // mono
    QCOMPARE(p.sampleRate, 44100);
    // Width and height follow the output's 320x240, not any source size.
    QCOMPARE(p.width, 320);
    QCOMPARE(p.height, 240);

    // Once the third record's rate has no denominator, the result falls back to 25000 even though
    // the fourth record has 50/1.
    records[2].videoSelection(0)->input->info.videoStreams[0].frameRateDen = 0;
    TcConverter::MergeInputParameters(task, p);
    QCOMPARE(p.frameRateNum, 25000); // no rate at all
    // A nonzero output frame rate is used as it is.
    task.output.frameRate = 23976;
    TcConverter::MergeInputParameters(task, p);
    QCOMPARE(p.frameRateNum, 23976);

    // The same p is reused across calls; each call sets hasVideo and hasAudio from the output
    // control.
    task.output.outputControl = TcOutputSettings::AudioOnly;
    TcConverter::MergeInputParameters(task, p);
    QCOMPARE(p.hasVideo, 0);
    QCOMPARE(p.hasAudio, 1);
    task.output.outputControl = TcOutputSettings::NoAudio;
    TcConverter::MergeInputParameters(task, p);
    QCOMPARE(p.hasVideo, 1);
    QCOMPARE(p.hasAudio, 0);
}

// The picture name holds a printf-style "%03d"; the driver must hand the converter a copy whose
// name has no "%".
void TestTcConverterCompose::watermarkCopyBelongsToTheDriver()
{
    QTemporaryDir dir;
    const QString picture = dir.path() + QStringLiteral("/logo%03d.png");
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not really a picture");
    file.close();

    TcEditSettings record;
    avFile(record);
    record.flags |= TcEditSettings::MarkFlag;
    // setMarkFile is checked to return true for an existing file; the copy lands in the driver's
    // temp dir, keeps the ".png" ending and has the same bytes.
    QVERIFY(record.mark.setMarkFile(picture.toUtf8()));
    QString copy;
    {
        TcConverter driver;
        const QString spec = specOf(driver, record, KxcOutput().block());
        kxInputSpec parsed;
        QVERIFY(kxInputSpec::parse(spec.toStdString(), parsed));
        copy = QString::fromStdString(parsed.find("wf")->value);
        QVERIFY(!copy.contains(QLatin1Char('%')));
        QVERIFY(copy.startsWith(kxSrcMgr::tempDir()));
        QVERIFY(copy.endsWith(QStringLiteral(".png")));
        QFile copied(copy);
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), QByteArray("not really a picture"));
    }
    // The copy is gone once the driver in the block above is destroyed, while the user's picture
    // stays.
    QVERIFY(!QFileInfo::exists(copy));
    QVERIFY(QFileInfo::exists(picture));

    // A picture without "%" is named as it is; a missing one too.
    record.mark.setMarkFile("/p/missing%d.png");
    TcConverter driver;
    QVERIFY(specOf(driver, record, KxcOutput().block())
                .startsWith(QStringLiteral("waterm=wf:/p/missing%d.png,")));
}

void TestTcConverterCompose::argumentRows_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("rows"); // after "-logdir" and before "-map_metadata"

    // The spec rows for both streams, audio only and video only, reused by the rows below.
    const QString spec = QStringLiteral("-i normal=raw:ffmpeg,sts:0:1,fn:ufile:/v/clip.mp4");
    const QString audioSpec = QStringLiteral("-i normal=raw:ffmpeg,sts:1,fn:ufile:/v/clip.mp4");
    const QString videoSpec = QStringLiteral("-i normal=raw:ffmpeg,sts:0,fn:ufile:/v/clip.mp4");
    // Video rows for the default output: "-bt" is twice the 800000 video bit rate.
    const QStringList video{"-codec:v libx264", "-s 320x240",  "-r 25",
                            "-aspect 4:3",      "-b:v 800000", "-bt 1600000"};
    const QStringList audio{"-codec:a libfaac", "-ar 44100", "-ac 2", "-b:a 128000"};
    // Map numbers count the streams the spec delivers, so both selected streams appear as 0:0 and
    // 0:1.
    QTest::newRow("audio and video")
        << Setup([](TcEditSettings& r, KxcOutput&) { avFile(r); })
        << QStringList{"-threads auto", spec, "-map 0:0", "-map 0:1"} + video + audio +
               QStringList{"-f mp4", "-vpre ffpresets/libx264"};
    // The audio-only spec delivers one stream, so the source's audio stream 1 is mapped as 0:0;
    // the ipod format brings its own preset row.
    QTest::newRow("audio-only output")
        << Setup([](TcEditSettings& r, KxcOutput& o) {
               avFile(r);
               o.control = 1;
               o.format = QStringLiteral("ipod");
           })
        << QStringList{"-threads auto", audioSpec, "-map 0:0"} + audio +
               QStringList{"-f ipod", "-vpre ffpresets/libx264-ipod640"};
    // With the format cleared and mpeg4 video, no "-f" or "-vpre" row is written.
    QTest::newRow("video-only output") << Setup([](TcEditSettings& r, KxcOutput& o) {
        avFile(r);
        o.control = 2;
        o.format.clear();
        o.videoCodec = QStringLiteral("mpeg4");
    }) << QStringList{"-threads auto", videoSpec,     "-map 0:0",    "-codec:v mpeg4", "-s 320x240",
                      "-r 25",         "-aspect 4:3", "-b:v 800000", "-bt 1600000"};
    // argumentRows sets the affinity -3 only for this row's tag; it appears as "-cpuaff -3" right
    // after the threads row.
    QTest::newRow("processor mask")
        << Setup([](TcEditSettings& r, KxcOutput& o) {
               kxcAddInput(r, kxcMedia({}, {kxcAudio(0)}), "ufile:/a/s.wav");
               o.control = 1;
               o.format = QStringLiteral("mp3");
           })
        << QStringList{"-threads auto", "-cpuaff -3",
                       "-i normal=raw:ffmpeg,sts:0,fn:ufile:/a/s.wav", "-map 0:0"} +
               audio + QStringList{"-f mp3", "-vpre ffpresets/libx264"};
    // Output type 1 doubles the width, 1920 to 3840; 23976 is written as 23.976, and ratioW 0
    // gives the aspect from the size, 1920:1080.
    QTest::newRow("film rate, 3D doubles the width")
        << Setup([](TcEditSettings& r, KxcOutput& o) {
               avFile(r);
               r.flags |= TcEditSettings::Video3DFlag;
               r.video3D.outputType = 1;
               o.width = 1920, o.height = 1080, o.ratioW = 0, o.frameRate = 23976;
               o.videoCodec = QStringLiteral("libx264rgb");
           })
        << QStringList{"-threads auto",
                       "-i 3do=3d:0:1:0:0,vst:0,fn:normal=raw:ffmpeg\\,sts:0:1\\,"
                       "fn:ufile:/v/clip.mp4",
                       "-map 0:0",
                       "-map 0:1",
                       "-codec:v libx264rgb",
                       "-s 3840x1080",
                       "-r 23.976",
                       "-aspect 1920:1080",
                       "-b:v 800000",
                       "-bt 1600000"} +
               audio + QStringList{"-f mp4"};
    // Type 3 doubles the height, 1080 to 2160; with output rate 0 the source's 30000/1001 gives
    // 29.97, and a zero video bit rate gives "-b:v 0" and "-bt 0". The extra text is split at
    // spaces into separate rows.
    QTest::newRow("3D doubles the height; source rate 30000/1001")
        << Setup([](TcEditSettings& r, KxcOutput& o) {
               kxcAddInput(r, kxcMedia({kxcVideo(0, 640, 480, 30000, 1001)}, {kxcAudio(1)}), kClip);
               r.flags |= TcEditSettings::Video3DFlag;
               r.video3D.outputType = 3;
               o.width = 1920, o.height = 1080, o.frameRate = 0, o.videoBitRate = 0;
               o.extra = QStringLiteral("-vpre ffpresets/libx264-hq");
           })
        << QStringList{"-threads auto",
                       "-i 3do=3d:0:3:0:0,vst:0,fn:normal=raw:ffmpeg\\,sts:0:1\\,"
                       "fn:ufile:/v/clip.mp4",
                       "-map 0:0",
                       "-map 0:1",
                       "-codec:v libx264",
                       "-s 1920x2160",
                       "-r 29.97",
                       "-aspect 4:3",
                       "-b:v 0",
                       "-bt 0"} +
               audio + QStringList{"-f mp4", "-vpre", "ffpresets/libx264-hq"};
    // The output type alone decides the doubling, the switch does not.
    QTest::newRow("3D type without the 3D switch still doubles the width")
        << Setup([](TcEditSettings& r, KxcOutput& o) {
               // Without the 3D flag, type 1 still doubles the default width 320 to 640.
               avFile(r);
               r.video3D.outputType = 1;
               o.videoCodec = QStringLiteral("mpeg4");
               o.format = QStringLiteral("avi");
           })
        << QStringList{"-threads auto", spec,    "-map 0:0",    "-map 0:1",    "-codec:v mpeg4",
                       "-s 640x240",    "-r 25", "-aspect 4:3", "-b:v 800000", "-bt 1600000"} +
               audio + QStringList{"-f avi"};
    // No rate in source or output falls back to 25; a zero output audio bit rate takes the
    // source's 96000. The extra text's doubled and trailing spaces leave no empty rows.
    QTest::newRow("no rate anywhere, sound bit rate of the source")
        << Setup([](TcEditSettings& r, KxcOutput& o) {
               kxcAddInput(
                   r, kxcMedia({kxcVideo(0, 640, 480, 0, 0)}, {kxcAudio(1, 48000, 2, 3, 8, 96000)}),
                   kClip);
               o.frameRate = 0, o.audioBitRate = 0;
               o.videoCodec = QStringLiteral("mpeg4");
               o.extra = QStringLiteral("-flags  +loop -g  250 ");
           })
        << QStringList{
               "-threads auto",    spec,        "-map 0:0",    "-map 0:1",    "-codec:v mpeg4",
               "-s 320x240",       "-r 25",     "-aspect 4:3", "-b:v 800000", "-bt 1600000",
               "-codec:a libfaac", "-ar 44100", "-ac 2",       "-b:a 96000",  "-f mp4",
               "-flags",           "+loop",     "-g",          "250"};
    // With no audio bit rate in the output or the source, 192000 is written.
    QTest::newRow("no sound bit rate anywhere") << Setup([](TcEditSettings& r, KxcOutput& o) {
        kxcAddInput(r, kxcMedia({}, {kxcAudio(0, 48000, 2, 3, 8, 0)}), "ufile:/a/s.wav");
        o.control = 1, o.audioBitRate = 0, o.videoCodec.clear();
    }) << QStringList{"-threads auto", "-i normal=raw:ffmpeg,sts:0,fn:ufile:/a/s.wav",
                      "-map 0:0",      "-codec:a libfaac",
                      "-ar 44100",     "-ac 2",
                      "-b:a 192000",   "-f mp4"};
}

// Composes through a real task: the spec and stream count feed composeArguments, whose first row
// and last two rows are fixed and are checked apart from the table's middle rows.
void TestTcConverterCompose::argumentRows()
{
    QFETCH(Setup, setup);
    QFETCH(QStringList, rows);
    TcEditSettings record;
    KxcOutput output;
    setup(record, output);
    TcConverter driver;
    if (QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("processor mask"))
        driver.SetCpuAffinity(-3);
    const TcOutputSettings block = output.block();
    driver.AddTask(&block, &record);
    QString spec;
    int streams = 0;
    driver.composeInputSpec(spec, *driver.currentTask(), streams);
    const QStringList lines =
        driver.composeArguments(*driver.currentTask(), QStringLiteral("/logs"), spec, streams);
    QCOMPARE(lines.first(), QStringLiteral("-logdir /logs"));
    QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"-map_metadata 0:g", "-id3v2_version 3"}));
    QCOMPARE(lines.mid(1, lines.size() - 3), rows);
}

// Non-ASCII characters and a comma in the paths show how the argument file encodes them; the
// program path cannot exist, so the file is written but no process runs.
void TestTcConverterCompose::argumentFileBytes()
{
    TcEditSettings record;
    avFile(record, QStringLiteral("ufile:/v/ünï,code.mp4"));
    KxcOutput output;
    output.path = QStringLiteral("ufile:/out/résumé.mp4");
    const TcOutputSettings block = output.block();
    TcConverter driver;
    driver.setConverterProgram(QStringLiteral("/nonexistent/KelvaneConvertor"));
    driver.setStartTimeoutMs(2000);
    driver.AddTask(&block, &record);
    // Progress starts at -7 and index at -1 so the later checks show the driver wrote them.
    double progress = -7;
    int index = -1;
    // The program cannot start: the first poll fails, the argument file stays for the driver.
    QCOMPARE(driver.GetProgress(progress, index), int(TC_DONE_FAIL));
    QCOMPARE(index, 0);
    QCOMPARE(driver.argumentFilePaths().size(), 1);
    const QString path = driver.argumentFilePaths().first();
    QVERIFY(path.startsWith(kxSrcMgr::tempDir() + QLatin1Char('/')));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file has no UTF-8 byte order mark, no final newline and no carriage returns: rows are
    // joined by single "\n".
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.endsWith('\n'));
    QVERIFY(!bytes.contains('\r'));
    // With no trailing newline, splitting gives exactly the 20 rows with no empty last entry; row
    // 2 is the input spec with its escaped comma.
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("-logdir ") + kxSrcMgr::dataDir());
    QCOMPARE(lines.at(2),
             QStringLiteral("-i normal=raw:ffmpeg,sts:0:1,fn:ufile:/v/ünï\\,code.mp4"));
    QCOMPARE(lines.last(), QStringLiteral("-y ufile:/out/résumé.mp4"));
    QCOMPARE(lines.size(), 20);
    // A later poll finds a process that was started but does not run.
    QCOMPARE(driver.GetProgress(progress, index), int(TC_DONE_FAIL));
    QCOMPARE(progress, 0.0);
    QCOMPARE(driver.argumentFilePaths().size(), 1);
}

// A line break in the output path would split into an extra row of the line-based argument file,
// so the driver must fail the task before the program starts.
void TestTcConverterCompose::lineBreakIsRefused()
{
    TcEditSettings record;
    avFile(record);
    KxcOutput output;
    output.path = QStringLiteral("ufile:/out/a\n-y /home/u/.profile");
    const TcOutputSettings block = output.block();
    QString argumentFile;
    {
        TcConverter driver;
        driver.setConverterProgram(QStringLiteral(KX_FAKE_CHILD));
        driver.AddTask(&block, &record);
        double progress = 0;
        int index = 0;
        QCOMPARE(driver.GetProgress(progress, index), int(TC_DONE_FAIL));
        // The process object exists but was never started, while the argument file was written.
        QVERIFY(!driver.currentTask()->pproc->isStarted());
        argumentFile = driver.argumentFilePaths().value(0);
        QVERIFY(QFileInfo::exists(argumentFile));
    }
    // The argument file is removed when its driver goes out of scope.
    QVERIFY(!QFileInfo::exists(argumentFile));
}

KX_TEST_MAIN(TestTcConverterCompose)
#include "tst_tcconvertercompose.moc"
