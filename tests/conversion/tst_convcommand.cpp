#include "tests/support/kxtestharness.h"

#include "platform/convertor/convarguments.h"
#include "platform/convertor/convcommand.h"
#include "platform/convertor/convlog.h"
#include "platform/convertor/convmediaprobe.h"
#include "platform/convertor/convrunner.h"
#include "platform/inputspec/kxinputspec.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

namespace {
// Media files as the tests describe them, without touching the disk.
class FakeProbe : public ConvMediaProbe
{
public:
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
        files["/v/c,d.mkv"] = mkv;
        File unsized;
        unsized.duration = 3;
        unsized.streams = {stream(0, 'v')};
        files["/v/unsized.ts"] = unsized;
    }
    bool probe(const std::string& path, long long probeSize, long long analyzeDuration, File& file,
               std::string* error) override
    {
        const auto it = files.find(path);
        if (it == files.end()) {
            *error = "cannot open \"" + path + "\"";
            return false;
        }
        file = it->second;
        probes.push_back({probeSize, analyzeDuration});
        return true;
    }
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

const QString kHead =
    QStringLiteral("ffmpeg -hide_banner -nostdin -nostats -loglevel info -progress pipe:1");

// An argument file around a specification and maps.
QStringList argumentLines(const QString& spec, const QStringList& maps, const QStringList& more)
{
    QStringList lines{QStringLiteral("-logdir /tmp/logs"), QStringLiteral("-threads auto"),
                      QStringLiteral("-i ") + spec};
    for (const QString& map : maps)
        lines << QStringLiteral("-map ") + map;
    lines << more << QStringLiteral("-y /o/out.mp4");
    return lines;
}

QString nested(const QString& spec)
{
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
    void programExitCodes_data();
    void programExitCodes();
    void programWithoutArgumentFile();
    void logsArePruned();
};

void TestConvCommand::argumentFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error"); // empty: accepted
    const QString ok = QStringLiteral("-i normal=fn:ufile:/a\n-map 0:0\n-y /o/x.mp4");
    QTest::newRow("minimal") << ok << "";
    QTest::newRow("byte-order mark and CR LF tolerated")
        << QString::fromUtf8("\xEF\xBB\xBF-i normal=fn:ufile:/a\r\n-map 0:0\r\n-y /o/x.mp4") << "";
    QTest::newRow("no input") << QStringLiteral("-map 0:0\n-y /o/x.mp4") << "no input";
    QTest::newRow("two inputs") << QStringLiteral("-i normal=fn:ufile:/a\n") + ok
                                << "only one input";
    QTest::newRow("empty input") << QStringLiteral("-i \n-map 0:0\n-y /o/x.mp4")
                                 << "input specification is empty";
    QTest::newRow("extra input word") << ok + QStringLiteral("\n-i") << "extra input";
    QTest::newRow("no output") << QStringLiteral("-i normal=fn:ufile:/a\n-map 0:0") << "no output";
    QTest::newRow("two outputs") << ok + QStringLiteral("\n-y /o/y.mp4") << "only one output";
    QTest::newRow("two log folders")
        << QStringLiteral("-logdir /a\n-logdir /b\n") + ok << "only one log folder";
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
    const bool ok = args.parseLines(ConvArguments::splitLines(text.toStdString()), &message);
    QCOMPARE(ok, error.isEmpty());
    if (!ok)
        QVERIFY2(QString::fromStdString(message).contains(error), message.c_str());
}

void TestConvCommand::argumentFileValues()
{
    ConvArguments args;
    std::string error;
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
    QCOMPARE(args.cpuAffinity, 0xffffffffu);
    QCOMPARE(args.inputSpec, std::string("normal=fn:ufile:/a b.mp4"));
    QCOMPARE(args.maps, (std::vector<int>{0, 1}));
    QCOMPARE(args.outputPath, std::string("/o/a b.mp4"));
    QCOMPARE(args.sampleRate, 44100);
    QCOMPARE(args.channels, 2);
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
    QTest::addColumn<QString>("expected"); // after the fixed head, before "-y"

    QTest::newRow("plain file")
        << "normal=raw:ffmpeg,sts:0:1,fn:ufile:/v/a.mp4" << QStringList{"0:0", "0:1"}
        << QStringList{"-codec:v libx264", "-s 160x120", "-codec:a libfaac", "-f mp4"}
        << "-protocol_whitelist file -i file:/v/a.mp4 -map 0:0 -map 0:1 -threads auto "
           "-codec:v libx264 -s 160x120 -codec:a aac -f mp4";
    QTest::newRow("trim and probe limits")
        << "normal=raw:ffmpeg,sts:0,probep:5000000:2000000,trim:1500:4000,fn:ufile:/v/a.mp4"
        << QStringList{"0:0"} << QStringList{}
        << "-protocol_whitelist file -probesize 5000000 -analyzeduration 2000000 -ss 1.500 "
           "-t 2.500 -i file:/v/a.mp4 -map 0:0 -threads auto";
    QTest::newRow("comma in the name, default streams")
        << "normal=raw:ffmpeg,fn:ufile:/v/c\\,d.mkv" << QStringList{"0:0", "0:1"} << QStringList{}
        << "-protocol_whitelist file -i file:/v/c,d.mkv -map 0:0 -map 0:1 -threads auto";
    QTest::newRow("crop, effect and volume")
        << "normal=raw:ffmpeg,sts:0:1,crop:0:0:320:240:320:180:16:9:1,effect:0:0:0:0:1,"
           "aeffect:128,fn:ufile:/v/a.mp4"
        << QStringList{"0:0", "0:1"} << QStringList{}
        << "-protocol_whitelist file -i file:/v/a.mp4 -filter_complex "
           "[0:0]yadif,scale=240:180,pad=320:180:40:0:color=black,setsar=1/1[s0];"
           "[0:1]volume=0.5[s1] -map [s0] -map [s1] -threads auto";
    QTest::newRow("crop of a picture of unknown size is left out")
        << "normal=raw:ffmpeg,sts:0,crop:0:0:320:240:320:180:16:9:1,fn:ufile:/v/unsized.ts"
        << QStringList{"0:0"} << QStringList{"-s 320x180"}
        << "-protocol_whitelist file -i file:/v/unsized.ts -map 0:0 -threads auto -s 320x180";
    QTest::newRow("audio format of a merge part")
        << "normal=raw:ffmpeg,sts:0,audio:8:3:44100,fn:ufile:/v/b.wav" << QStringList{"0:0"}
        << QStringList{}
        << "-protocol_whitelist file -i file:/v/b.wav -filter_complex "
           "[0:0]aformat=sample_fmts=fltp:sample_rates=44100:channel_layouts=0x3[s0] "
           "-map [s0] -threads auto";
    const QString audioPart = QStringLiteral("normal=raw:ffmpeg,sts:0,fn:ufile:/v/b.wav");
    const QString avPart = QStringLiteral("normal=raw:ffmpeg,sts:0:1,fn:ufile:/v/a.mp4");
    const QString padMix = QStringLiteral("mix=sts:1:0,") + nested(audioPart) +
                           QStringLiteral(",fn:pad=pv:0:320:240:25000:1000");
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
    QTest::newRow("audio pad lasts as long as the video")
        << QStringLiteral("mix=sts:0:1,fn:normal=raw:ffmpeg\\,sts:0\\,fn:ufile:/v/a.mp4,"
                          "fn:pad=pa:1:4:22050")
        << QStringList{"0:0", "0:1"} << QStringList{}
        << "-protocol_whitelist file -i file:/v/a.mp4 -filter_complex "
           "anullsrc=r=22050:cl=0x4:d=10.000,aformat=sample_fmts=s16[s0] "
           "-map 0:0 -map [s0] -threads auto";
    QTest::newRow("unmapped filter output is closed")
        << QStringLiteral("mix=sts:0,fn:normal=raw:ffmpeg\\,sts:0:1\\,aeffect:128\\,"
                          "fn:ufile:/v/a.mp4")
        << QStringList{"0:0"} << QStringList{}
        << "-protocol_whitelist file -i file:/v/a.mp4 -filter_complex "
           "[0:1]volume=0.5[s0];[s0]anullsink -map 0:0 -threads auto";
    QTest::newRow("shipped preset and metadata")
        << "normal=raw:ffmpeg,sts:0,fn:ufile:/v/a.mp4" << QStringList{"0:0"}
        << QStringList{"-codec:v libx264", "-vpre ffpresets/libx264-ipod640", "-map_metadata 0:g"}
        << "-protocol_whitelist file -i file:/v/a.mp4 -map 0:0 -threads auto -codec:v libx264 "
           "-fpre " KX_APP_DIR "/ffpresets/libx264-ipod640.ffpreset -map_metadata 0:g";
    QTest::newRow("old codec name in the extra words")
        << "normal=raw:ffmpeg,sts:1,fn:ufile:/v/a.mp4" << QStringList{"0:0"}
        << QStringList{"-acodec", "libfaac", "-vpre", "ffpresets/libx264"}
        << "-protocol_whitelist file -i file:/v/a.mp4 -map 0:1 -threads auto -acodec aac "
           "-fpre " KX_APP_DIR "/ffpresets/libx264.ffpreset";
}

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
    const int bad = ConvCommand::BadSpecification, unsupported = ConvCommand::Unsupported,
              input = ConvCommand::InputFailure;
    const QString part = QStringLiteral("normal=raw:ffmpeg\\,sts:0\\,fn:ufile:/v/a.mp4");
    QTest::newRow("watermark") << "waterm=wf:/p/m.png,wopt:0:0:10:10:50,fn:" + part << QStringList{}
                               << unsupported << "watermarks";
    QTest::newRow("3D output") << "3do=3d:0:1:0:0,vst:0,fn:" + part << QStringList{} << unsupported
                               << "3D";
    QTest::newRow("3D input") << "3di=3d:40:0,fn:" + part << QStringList{} << unsupported << "3D";
    QTest::newRow("subtitle burn-in")
        << "sub2v=sub:1:0,fn:" + part << QStringList{} << unsupported << "subtitle burn-in";
    QTest::newRow("disc source") << "normal=raw:ffmpeg,sts:0,fn:ubd:/media/BD/1" << QStringList{}
                                 << unsupported << "disc sources";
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
    QTest::newRow("missing stream")
        << "normal=sts:0:5,fn:ufile:/v/a.mp4" << QStringList{} << bad << "no stream 5";
    QTest::newRow("backward trim") << "normal=sts:0,trim:4000:1000,fn:ufile:/v/a.mp4"
                                   << QStringList{} << bad << "bad trim range";
    QTest::newRow("short crop") << "normal=sts:0,crop:1:2:3,fn:ufile:/v/a.mp4" << QStringList{}
                                << bad << "bad \"crop\"";
    QTest::newRow("forced non-subtitle")
        << "normal=sts:0,forced:0,fn:ufile:/v/a.mp4" << QStringList{} << bad << "forced subtitle";
    QTest::newRow("pad alone") << "pad=pv:0:320:240:25:1" << QStringList{} << bad
                               << "needs a part beside it";
    QTest::newRow("mix picks a missing stream")
        << "mix=sts:0:7,fn:" + part << QStringList{} << bad << "names stream 7";
    QTest::newRow("missing file") << "normal=sts:0,fn:ufile:/v/none.mp4" << QStringList{} << input
                                  << "cannot open";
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
    QVERIFY(args.parseLines(toLines(argumentLines(spec, {"0:0"}, options)), &error));
    kxInputSpec parsed;
    QVERIFY2(kxInputSpec::parse(args.inputSpec, parsed, &error), error.c_str());
    FakeProbe probe;
    ConvCommand command(probe, KX_APP_DIR);
    std::vector<std::string> argv;
    QVERIFY(!command.build(args, parsed, "/o/t.mp4", argv));
    QCOMPARE(int(command.failure()), failure);
    QVERIFY2(QString::fromStdString(command.error()).contains(message), command.error().c_str());
}

void TestConvCommand::probeLimitsReachTheProbe()
{
    ConvArguments args;
    std::string error;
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
    QCOMPARE(probe.probes.size(), size_t(1));
    QCOMPARE(probe.probes[0], (std::pair<long long, long long>(20, 7)));
}

void TestConvCommand::programExitCodes_data()
{
    QTest::addColumn<QString>("spec"); // empty: the file has no input line
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("logged");
    QTest::newRow("malformed file")
        << "" << int(ConvRunner::ExitBadArguments) << "error: the argument file has no input";
    QTest::newRow("malformed specification")
        << "normal" << int(ConvRunner::ExitBadArguments) << "bad input specification";
    QTest::newRow("watermark refused")
        << "waterm=wf:/p/m.png,wopt:0:0:1:1:50,fn:normal=fn:ufile:/none.mp4"
        << int(ConvRunner::ExitUnsupported) << "not supported";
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
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QVERIFY(program.readAllStandardError().contains(logged.toUtf8()));
    const QStringList logs = QDir(logDir).entryList({QStringLiteral("KelvaneConvertor-*.log")});
    QCOMPARE(logs.size(), 1);
    QFile log(logDir + QLatin1Char('/') + logs.first());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains(logged.toUtf8()));
    // Nothing is left in the output folder but the argument file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"args.txt"});
}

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
        QFile old(dir.path() + QStringLiteral("/KelvaneConvertor-202001%1-000000-1.log")
                                   .arg(i + 1, 2, 10, QLatin1Char('0')));
        QVERIFY(old.open(QIODevice::WriteOnly));
    }
    QFile other(dir.path() + QStringLiteral("/kxfilelog.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    ConvLog::prune(dir.path().toStdString(), ConvLog::kKeep);
    const QStringList left = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(left.size(), ConvLog::kKeep + 1);
    QVERIFY(left.contains(QStringLiteral("kxfilelog.txt")));
    QVERIFY(left.contains(QStringLiteral("KelvaneConvertor-20200115-000000-1.log")));
    QVERIFY(left.contains(QStringLiteral("KelvaneConvertor-20200106-000000-1.log")));
    QVERIFY(!left.contains(QStringLiteral("KelvaneConvertor-20200105-000000-1.log")));
}

KX_TEST_MAIN(TestConvCommand)
#include "tst_convcommand.moc"
