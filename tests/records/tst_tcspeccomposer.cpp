/*
 * Tests the spec composer's helpers: turning paths into ufile: arguments, escaping commas in spec
 * values, picking default channel masks, and composeInputPart, which builds one input's spec text
 * from a record, output settings and an optional merge. Each inputPart row is a function pointer
 * that fills a fresh record and PartCase. The test then checks the text, the video and audio
 * counts, that no view pairs were recorded, and that non-empty text survives a parse and compose
 * round trip through kxInputSpec. A separate test checks that a two-view 3D input records, in the
 * pair map, which view was chosen.
 */
#include "tests/support/kxtestharness.h"

#include "platform/inputspec/kxinputspec.h"
#include "records/tceditsettings.h"
#include "records/tcmergeparams.h"
#include "records/tcoutputsettings.h"
#include "records/tcspeccomposer.h"
#include "tests/records/recordfixtures.h"

namespace {
// What one row of the input-part table sets up besides the record: the output, the merge it
// belongs to (if any) and which of the record's inputs is composed.
struct PartCase
{
    // inputPart sets this to 320x240 at 4:3 before the row's setup runs, which is why expected
    // crop parts read "...:320:240:4:3:1".
    TcOutputSettings output;
    TcMergeParams merge;
    // Decides whether composeInputPart receives &merge or nullptr, so rows that fill merge must
    // also set this.
    bool merged = false;
    // The record input to compose; "no such input" asks for 1 when only one input exists and
    // expects empty text and zero counts.
    int inputIndex = 0;
};
using PartSetup = void (*)(TcEditSettings&, PartCase&);

// Adds an input the way the loaders do: the first one tagged 0, later ones 1.
void addFile(TcEditSettings& record, const TcMediaInfo& info, const QString& uri)
{
    TcInputFile* input = TcInputFile::create(record.inputCount == 0 ? 0 : 1);
    input->info = info;
    input->setUri(uri);
    record.addInput(input, false);
}

void clip(TcEditSettings& record)
{
    // kxMediaInfo(1, 1) gives one video and one audio stream, so rows built on clip expect sts:0:1
    // and counts of 1 and 1.
    addFile(record, kxMediaInfo(1, 1), QStringLiteral("ufile:/v/clip.mp4"));
}

void allEdits(TcEditSettings& record)
{
    // Each value below is set together with its flag. The crop {8, 6, 304, 228, 1} becomes
    // "crop:8:6:304:228:320:240:4:3:1", where the output's size and ratio sit between the crop
    // rectangle and its last value.
    record.flags |=
        TcEditSettings::CropFlag | TcEditSettings::EffectFlag | TcEditSettings::VolumeFlag;
    record.crop = {8, 6, 304, 228, 1};
    record.effect.brightness = 10;
    // Expected as "aeffect:128", while brightness 10 shows as "effect:10:0:0:0:0".
    record.volume = 128;
}

// The sound of kxMediaInfo's streams, as a merge that needs no conversion would name it.
void sameSound(TcMergeParams& merge)
{
    // Copying these three fields makes the merge's sound equal the input's, so rows using this
    // expect no "audio:" conversion part.
    const TcAudioStreamInfo sound = kxAudioStream(2);
    merge.sampleFormat = sound.sampleFormat;
    merge.channelLayout = sound.channelLayout;
    merge.sampleRate = sound.sampleRate;
}
} // namespace

// Lets the data table hold the setup function pointer as a column; initTestCase registers the same
// type at run time.
Q_DECLARE_METATYPE(PartSetup)

class TestTcSpecComposer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileUrlArg_data();
    void fileUrlArg();
    void escapingAndNesting();
    void defaultChannelLayout_data();
    void defaultChannelLayout();
    void inputPart_data();
    void inputPart();
    void twoViewPartRemembersTheChosenView();
};

void TestTcSpecComposer::initTestCase()
{
    qRegisterMetaType<PartSetup>();
}

void TestTcSpecComposer::fileUrlArg_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("uri");
    // Bare paths gain the ufile: prefix, even a drive-letter path with no leading slash. Values
    // that already carry a scheme, and relative paths, pass through unchanged.
    QTest::newRow("absolute path") << "/home/u/a.mp4"
                                   << "ufile:/home/u/a.mp4";
    QTest::newRow("drive letter") << "C:/v/a.mp4"
                                  << "ufile:C:/v/a.mp4";
    QTest::newRow("dvd title") << "udvd:/media/DVD/1"
                               << "udvd:/media/DVD/1";
    QTest::newRow("already a uri") << "ufile:/a.mp4"
                                   << "ufile:/a.mp4";
    QTest::newRow("relative") << "v/a.mp4"
                              << "v/a.mp4";
}

void TestTcSpecComposer::fileUrlArg()
{
    QFETCH(QString, path);
    QFETCH(QString, uri);
    QCOMPARE(::fileUrlArg(path), uri);
}

void TestTcSpecComposer::escapingAndNesting()
{
    QCOMPARE(escapeSpecCommas(QStringLiteral("a,b\\,c")), QStringLiteral("a\\,b\\\\,c"));
    QCOMPARE(fnArg(QStringLiteral("x,y")), QStringLiteral("fn:x\\,y"));
    QCOMPARE(rawInputSpec(QStringLiteral("/v/a,b.mp4")),
             QStringLiteral("normal=raw:ffmpeg,fn:ufile:/v/a\\,b.mp4"));
    kxInputSpec parsed;
    // Parsing the composed raw spec must give back the path with its comma unescaped in the fn
    // value.
    QVERIFY(kxInputSpec::parse(rawInputSpec(QStringLiteral("/v/a,b.mp4")).toStdString(), parsed));
    QCOMPARE(parsed.find("fn")->value, std::string("ufile:/v/a,b.mp4"));
}

void TestTcSpecComposer::defaultChannelLayout_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("mask");
    QTest::newRow("mono") << 1 << 0x4;        // front centre
    QTest::newRow("stereo") << 2 << 0x3;      // front left and right
    QTest::newRow("5.1") << 6 << 0x3f;        // + centre, LFE, back left and right
    QTest::newRow("no channels") << 0 << 0x0; // no native order: no mask
}

void TestTcSpecComposer::defaultChannelLayout()
{
    QFETCH(int, channels);
    QFETCH(int, mask);
    QCOMPARE(::defaultChannelLayout(channels), mask);
}

void TestTcSpecComposer::inputPart_data()
{
    QTest::addColumn<PartSetup>("setup");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("video");
    QTest::addColumn<int>("audio");

    // sts numbers streams within the chosen input only, so this video-only first file and the
    // audio-only second file both give sts:0.
    QTest::newRow("first of two files") << PartSetup([](TcEditSettings& r, PartCase&) {
        addFile(r, kxMediaInfo(1, 0), QStringLiteral("ufile:/v/x.mp4"));
        addFile(r, kxMediaInfo(0, 1), QStringLiteral("ufile:/v/y.wav"));
    }) << "normal=raw:ffmpeg,sts:0,fn:ufile:/v/x.mp4"
                                        << 1 << 0;
    QTest::newRow("second of two files") << PartSetup([](TcEditSettings& r, PartCase& c) {
        addFile(r, kxMediaInfo(1, 0), QStringLiteral("ufile:/v/x.mp4"));
        addFile(r, kxMediaInfo(0, 1), QStringLiteral("ufile:/v/y.wav"));
        c.inputIndex = 1;
    }) << "normal=raw:ffmpeg,sts:0,fn:ufile:/v/y.wav"
                                         << 0 << 1;
    QTest::newRow("no such input") << PartSetup([](TcEditSettings& r, PartCase& c) {
        clip(r);
        c.inputIndex = 1;
    }) << "" << 0 << 0;
    // A record with no inputs at all yields empty text and zero counts.
    QTest::newRow("no record input")
        << PartSetup([](TcEditSettings&, PartCase&) {}) << "" << 0 << 0;
    QTest::newRow("edits of a single source")
        << PartSetup([](TcEditSettings& r, PartCase&) {
               clip(r);
               allEdits(r);
           })
        << "normal=raw:ffmpeg,sts:0:1,crop:8:6:304:228:320:240:4:3:1,effect:10:0:0:0:0,"
           "aeffect:128,fn:ufile:/v/clip.mp4"
        << 1 << 1;
    // Inside a merge, a kind of stream the merged output does not carry takes no edits.
    QTest::newRow("merge without video") << PartSetup([](TcEditSettings& r, PartCase& c) {
        clip(r);
        allEdits(r);
        c.merged = true;
        c.merge.hasAudio = 1;
        sameSound(c.merge);
    }) << "normal=raw:ffmpeg,sts:0:1,aeffect:128,fn:ufile:/v/clip.mp4"
                                         << 1 << 1;
    QTest::newRow("merge without sound")
        << PartSetup([](TcEditSettings& r, PartCase& c) {
               clip(r);
               allEdits(r);
               c.merged = true;
               c.merge.hasVideo = 1;
           })
        << "normal=raw:ffmpeg,sts:0:1,crop:8:6:304:228:320:240:4:3:1,effect:10:0:0:0:0,"
           "fn:ufile:/v/clip.mp4"
        << 1 << 1;
    QTest::newRow("merge of other sound converts it")
        << PartSetup([](TcEditSettings& r, PartCase& c) {
               clip(r);
               c.merged = true;
               c.merge.hasAudio = c.merge.hasVideo = 1;
               // The comma operator assigns all three. Because they differ from the clip's sound,
               // an "audio:8:3:44100" conversion part is added.
               c.merge.sampleFormat = 8, c.merge.channelLayout = 3, c.merge.sampleRate = 44100;
           })
        << "normal=raw:ffmpeg,sts:0:1,audio:8:3:44100,fn:ufile:/v/clip.mp4" << 1 << 1;
    QTest::newRow("merge of the same sound") << PartSetup([](TcEditSettings& r, PartCase& c) {
        clip(r);
        c.merged = true;
        c.merge.hasAudio = c.merge.hasVideo = 1;
        sameSound(c.merge);
    }) << "normal=raw:ffmpeg,sts:0:1,fn:ufile:/v/clip.mp4"
                                             << 1 << 1;
    QTest::newRow("audio-only output of a merge") << PartSetup([](TcEditSettings& r, PartCase& c) {
        clip(r);
        // An audio-only output keeps just stream 1 (sts:1) and reports a video count of 0,
        // although the clip has video.
        c.output.outputControl = TcOutputSettings::AudioOnly;
        c.merged = true;
        c.merge.hasAudio = 1;
        c.merge.sampleFormat = 8, c.merge.channelLayout = 3, c.merge.sampleRate = 44100;
    }) << "normal=raw:ffmpeg,sts:1,audio:8:3:44100,fn:ufile:/v/clip.mp4"
                                                  << 0 << 1;
}

void TestTcSpecComposer::inputPart()
{
    QFETCH(PartSetup, setup);
    QFETCH(QString, part);
    QFETCH(int, video);
    QFETCH(int, audio);
    TcEditSettings record;
    PartCase c;
    // Clears the output before setting its size and ratio, so every row starts from the same
    // settings.
    c.output.clear();
    c.output.width = 320, c.output.height = 240;
    c.output.displayRatioWidth = 4, c.output.displayRatioHeight = 3;
    setup(record, c);
    // Starting at -1 proves that composeInputPart writes both counts, including rows that expect
    // 0.
    int videoCount = -1, audioCount = -1;
    TcPairMap pairs;
    const QString composed = composeInputPart(record, c.output, c.merged ? &c.merge : nullptr,
                                              videoCount, audioCount, c.inputIndex, pairs);
    QCOMPARE(composed, part);
    QCOMPARE(videoCount, video);
    QCOMPARE(audioCount, audio);
    // Only multi-view 3D inputs fill the pair map, so it stays empty for every row here.
    QVERIFY(pairs.isEmpty());
    if (composed.isEmpty())
        return;
    kxInputSpec parsed;
    std::string error;
    QVERIFY2(kxInputSpec::parse(composed.toStdString(), parsed, &error), error.c_str());
    // Composing the parsed spec must reproduce the text exactly, so the composer's escaping and
    // field order agree with kxInputSpec.
    QCOMPARE(QString::fromStdString(parsed.compose()), composed);
}

void TestTcSpecComposer::twoViewPartRemembersTheChosenView()
{
    struct Row
    {
        const char* name;
        int chosen; // the selected one of the two paired views
        int pairedPosition;
        int chosenPosition;
    };
    const Row rows[] = {{"first view chosen", 0, 1, 0}, {"second view chosen", 1, 0, 1}};
    for (const Row& row : rows) {
        TcEditSettings record;
        TcMediaInfo info = kxMediaInfo(2, 1);
        // The two video streams name each other as paired views. Together with MultiStream3D and
        // MultiStreamInput, this makes a two-view input whose part starts with "3di=".
        info.videoStreams[0].pairedViewIndex = 1;
        info.videoStreams[1].pairedViewIndex = 0;
        info.flags = TcMediaInfo::MultiStream3D;
        addFile(record, info, QStringLiteral("ufile:/v/3d.mkv"));
        record.videoSelection(0)->selected = row.chosen == 0;
        record.videoSelection(1)->selected = row.chosen == 1;
        record.video3D.inputType = TcVideo3DBlock::MultiStreamInput;
        record.video3D.outputType = 1;
        TcOutputSettings output;
        output.clear();
        int video = 0, audio = 0;
        TcPairMap pairs;
        // Passing nullptr composes the input outside any merge.
        const QString part = composeInputPart(record, output, nullptr, video, audio, 0, pairs);
        // Both views travel, in stream order, whichever was chosen.
        QVERIFY2(part.contains(QStringLiteral("sts:0:1:2")), row.name);
        QVERIFY2(part.startsWith(QStringLiteral("3di=")), row.name);
        QCOMPARE(audio, 1);
        QCOMPARE(pairs.size(), 1);
        // The map is keyed by the position of the view not chosen and holds the chosen one's. When
        // view 0 is chosen, pairs holds 1 -> 0.
        QVERIFY2(pairs.contains(row.pairedPosition), row.name);
        QCOMPARE(pairs.value(row.pairedPosition), row.chosenPosition);
    }
}

KX_TEST_MAIN(TestTcSpecComposer)
#include "tst_tcspeccomposer.moc"
