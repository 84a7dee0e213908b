/*
 * Tests that the converter can build its ffmpeg command from a facts file of probe answers that
 * the application writes, instead of probing the media itself. The ConvProbeFacts text format is
 * checked by a write and read round trip, and by a table of malformed texts that must each be
 * refused whole; ConvFormatNames is compared with libavutil's own names. Other cases run the
 * converter program in place and as a copy alone in a folder without libkxconvprobe.so, with a
 * folder first on PATH whose ffmpeg only records its arguments, and compare the recorded commands.
 * initTestCase must run first: it makes the clip, the watermark and the folders that every later
 * case reaches through the members. The last two cases drive TcConverter and check that the facts
 * file is written before its task starts and is gone with the argument file.
 */
#include "tests/support/kxtestharness.h"

#include "conversion/qconvertprocess.h"
#include "conversion/tcprobefactswriter.h"
#include "platform/convertor/convformatnames.h"
#include "platform/convertor/convprobefacts.h"
#include "platform/convertor/convrunner.h"
#include "platform/inputspec/kxinputspec.h"
#include "tests/conversion/convfixtures.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
}

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
// Wraps a specification as the fn: input of an outer one, its commas passed through
// kxInputSpec::escapeCommas, as the nested specifications of the data rows are built.
QString nested(const QString& spec)
{
    return QStringLiteral("fn:") +
           QString::fromStdString(kxInputSpec::escapeCommas(spec.toStdString()));
}

// The whole content, or an empty array when the file cannot be opened, so a missing file reads
// like an empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened, was truncated and took every byte; a short write counts as a
// failure.
bool writeAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// The libraries an ELF file names as needed (DT_NEEDED), read from its dynamic section; false
// when the file is no 64-bit ELF file with one.
bool neededLibraries(const QString& path, QStringList& needed)
{
    // Cleared first; every false return happens before anything is appended, so a false result
    // leaves the list empty.
    needed.clear();
    const QByteArray data = readAll(path);
    // Needs at least a full 64-bit header, the ELF magic and the 64-bit class before any header
    // field is trusted.
    if (data.size() < int(sizeof(Elf64_Ehdr)) || !data.startsWith(ELFMAG) ||
        data[EI_CLASS] != ELFCLASS64)
        return false;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(data.constData());
    // Checks that [offset, offset + size) lies inside the data without computing offset + size,
    // which could overflow: with 100 bytes, offset 90 and size 20 give 20 <= 10, false.
    const auto inFile = [&data](quint64 offset, quint64 size) {
        return offset <= quint64(data.size()) && size <= quint64(data.size()) - offset;
    };
    // The whole section header table must fit in the file before it is read as an array.
    if (!inFile(header->e_shoff, quint64(header->e_shnum) * sizeof(Elf64_Shdr)))
        return false;
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(data.constData() + header->e_shoff);
    // Only the first dynamic section whose sh_link names a real section is used; that link is the
    // string table holding the library names.
    for (int i = 0; i < header->e_shnum; ++i) {
        const Elf64_Shdr& dynamic = sections[i];
        if (dynamic.sh_type != SHT_DYNAMIC || dynamic.sh_link >= header->e_shnum)
            continue;
        const Elf64_Shdr& strings = sections[dynamic.sh_link];
        if (!inFile(dynamic.sh_offset, dynamic.sh_size) ||
            !inFile(strings.sh_offset, strings.sh_size))
            return false;
        const auto* entries =
            reinterpret_cast<const Elf64_Dyn*>(data.constData() + dynamic.sh_offset);
        // The entry count is the section size divided by the entry size, rounded down; a DT_NULL
        // entry ends the list earlier.
        for (size_t k = 0; k < dynamic.sh_size / sizeof(Elf64_Dyn); ++k) {
            if (entries[k].d_tag == DT_NULL)
                break;
            // d_val is an offset into the string table; entries of other kinds or with an offset
            // past the table are skipped.
            if (entries[k].d_tag != DT_NEEDED || entries[k].d_un.d_val >= strings.sh_size)
                continue;
            needed << QString::fromLatin1(data.constData() + strings.sh_offset +
                                          entries[k].d_un.d_val);
        }
        // True even when no DT_NEEDED entry was found, so true with an empty list means a dynamic
        // section that needs nothing.
        return true;
    }
    // No dynamic section at all, as in a statically linked file: false.
    return false;
}

// Moves a file's modification time or size without the other changing.
bool setModified(const QString& path, const timespec& when)
{
    // The first time is the access time, left as it is by UTIME_OMIT; the second sets the
    // modification time to the nanosecond.
    const timespec times[2] = {{0, UTIME_OMIT}, when};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// The modification time with its nanoseconds, which the changed-file case moves by one nanosecond
// or restores after growing the file.
timespec modifiedOf(const QString& path)
{
    struct stat st;
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mtim;
}
} // namespace

// QtTest runs the private slots in their declared order, after initTestCase; the cases share the
// folder and paths it sets up, and the _data slots feed the rows of the case of the same name.
class TestConvProbeFacts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void formatNamesAreLibavutils();
    void factsFileRoundTrip();
    void malformedFactsAreRefused_data();
    void malformedFactsAreRefused();
    void converterLinksNoFfmpegLibrary();
    void sameCommandWithAndWithoutFacts_data();
    void sameCommandWithAndWithoutFacts();
    void factsOfAChangedFileAreNotUsed_data();
    void factsOfAChangedFileAreNotUsed();
    void malformedFactsFileIsIgnored();
    void converterDriverWritesAndRemovesFacts();
    void converterDriverStartsOnceTheFactsAreWritten();

private:
    // The lines of an argument file for a 640x360 output of the specification.
    QStringList lines(const QString& spec, const QString& output) const;
    // Runs a converter program on the argument file with a stand-in ffmpeg that records its
    // arguments; the recorded command (the random part of the partial file's name masked), the
    // exit code and the log.
    bool runConverter(const QString& program, const QString& argumentFile, QStringList& command,
                      int& exitCode, QByteArray& log);
    // Writes <name>.args with the lines joined by line breaks and none at the end, the output
    // named <name>-out.mp4; returns its path, or an empty string when writing failed.
    QString writeArguments(const QString& name, const QString& spec);

    // Every file of the test lives in this folder, which is removed with the object.
    QTemporaryDir m_dir;
    QString m_clip, m_mark, m_standIns, m_bare, m_logs;
};

void TestConvProbeFacts::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The comma and space in the name make every specification built from it depend on the comma
    // escaping.
    m_clip = m_dir.filePath(QStringLiteral("clip, one.mp4"));
    // The clip's 320x240 size is what the changed-file case later finds in the facts as "s 0 v 320
    // 240".
    QVERIFY2(kxcMakeClip(m_clip, QStringLiteral("320x240"), QStringLiteral("3")),
             "ffmpeg could not make the clip");
    m_mark = m_dir.filePath(QStringLiteral("mark%1.png"));
    // A single 40x30 frame of the lavfi test source; -update 1 writes one image to the given name.
    QVERIFY2(kxcRun(QStringLiteral("ffmpeg"),
                    {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=s=40x30", "-frames:v", "1",
                     "-update", "1", m_mark}),
             "ffmpeg could not make the watermark");
    m_standIns = m_dir.filePath(QStringLiteral("standin"));
    QVERIFY(QDir().mkpath(m_standIns));
    // Linked under the name ffmpeg; runConverter puts this folder first on PATH, so the converter
    // runs it instead of the real program.
    QVERIFY(QFile::link(QStringLiteral(KX_FAKE_CHILD), m_standIns + QStringLiteral("/ffmpeg")));
    // The converter alone in a folder, without the probe module beside it.
    m_bare = m_dir.filePath(QStringLiteral("bare"));
    QVERIFY(QDir().mkpath(m_bare));
    // Only the converter is copied, so this copy can get probe answers from a facts file alone.
    QVERIFY(
        QFile::copy(QStringLiteral(KX_CONVERTOR), m_bare + QStringLiteral("/KelvaneConvertor")));
    // The copy is made owner-executable so it can be started.
    QVERIFY(QFile::setPermissions(m_bare + QStringLiteral("/KelvaneConvertor"),
                                  QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner));
    // Not created here: runConverter removes it before each run, and the converter writes its log
    // into it through the -logdir line.
    m_logs = m_dir.filePath(QStringLiteral("logs"));
}

void TestConvProbeFacts::formatNamesAreLibavutils()
{
    // Codes from -2 to two past the count cover both sides of the valid range; where libavutil
    // gives no name, the expected one is empty.
    for (int code = -2; code < AV_PIX_FMT_NB + 3; ++code) {
        const char* name =
            code >= 0 && code < AV_PIX_FMT_NB ? av_get_pix_fmt_name(AVPixelFormat(code)) : nullptr;
        QCOMPARE(QString::fromStdString(ConvFormatNames::pixelFormat(code)),
                 QString::fromLatin1(name ? name : ""));
    }
    // Pins one known name, so the check does not rest only on libavutil agreeing with itself.
    QCOMPARE(ConvFormatNames::pixelFormat(0), std::string("yuv420p"));
    for (int code = -2; code < AV_SAMPLE_FMT_NB + 3; ++code) {
        const char* name = code >= 0 && code < AV_SAMPLE_FMT_NB
                               ? av_get_sample_fmt_name(AVSampleFormat(code))
                               : nullptr;
        QCOMPARE(QString::fromStdString(ConvFormatNames::sampleFormat(code)),
                 QString::fromLatin1(name ? name : ""));
    }
    QCOMPARE(ConvFormatNames::sampleFormat(8), std::string("fltp"));
    // Every count from 1 to 130, then large ones up to the largest int.
    QList<int> counts;
    for (int channels = 1; channels <= 130; ++channels)
        counts << channels;
    counts << 1000 << 65535 << 0x7fffffff;
    for (int channels : counts) {
        AVChannelLayout layout;
        // Whatever default layout libavutil picks for the count, its described name must equal
        // defaultLayout's.
        av_channel_layout_default(&layout, channels);
        char name[128] = {0};
        QVERIFY(av_channel_layout_describe(&layout, name, sizeof(name)) > 0);
        av_channel_layout_uninit(&layout);
        QCOMPARE(QString::fromStdString(ConvFormatNames::defaultLayout(channels)),
                 QString::fromLatin1(name));
    }
    QCOMPARE(ConvFormatNames::defaultLayout(2), std::string("stereo"));
    // Zero and negative counts are not handed to libavutil; they give an empty name.
    QCOMPARE(ConvFormatNames::defaultLayout(0), std::string());
    QCOMPARE(ConvFormatNames::defaultLayout(-1), std::string());
}

void TestConvProbeFacts::factsFileRoundTrip()
{
    ConvProbeFacts facts;
    ConvMediaProbe::File file;
    // 0.1 + 0.2 is 0.30000000000000004, which needs 17 significant digits; the exact compare after
    // reading back shows none were lost.
    file.duration = 0.1 + 0.2; // a number that prints with every digit
    file.lead = 1.0 / 3.0;
    ConvMediaProbe::Stream video;
    // Comma operators: several fields set in one statement.
    video.index = 0, video.type = 'v', video.width = 1920, video.height = 1080;
    video.sarNum = 64, video.sarDen = 45;
    ConvMediaProbe::Stream subtitle;
    subtitle.index = 7, subtitle.type = 's', subtitle.textSubtitle = true, subtitle.forced = true;
    file.streams = {video, subtitle};
    // The path holds a space, a comma and a percent sign, each of which must come back unchanged.
    const ConvProbeFacts::Question question{"/m/a b,c %d.mkv", 5000000, 2000000,
                                            ConvProbeFacts::PicturesProbe};
    // Both numbers exceed 32 bits, so any narrowing on the way through the file would break the
    // lookup.
    const ConvProbeFacts::Identity identity{123456789012LL, 1700000000123456789LL};
    facts.add(question, identity, file);
    // A default File with no streams is still an answer that must be kept.
    facts.add({"/m/x.png", 0, 0, ConvProbeFacts::PictureFile}, {10, 20}, ConvMediaProbe::File());
    // A path with a line break cannot stand on a line: it is not kept.
    facts.add({"/m/line\nbreak.mp4", 0, 0, ConvProbeFacts::StreamsProbe}, {1, 2}, file);
    // Two of the three additions are kept.
    QCOMPARE(facts.size(), size_t(2));

    const QString path = m_dir.filePath(QStringLiteral("roundtrip.probe"));
    std::string error;
    // The error text becomes the failure message.
    QVERIFY2(facts.write(path.toStdString(), &error), error.c_str());
    ConvProbeFacts read;
    QVERIFY(read.read(path.toStdString()));
    QCOMPARE(read.size(), size_t(2));
    // find returns a pointer, null when no stored answer matches.
    const ConvMediaProbe::File* back = read.find(question, identity);
    QVERIFY(back);
    QCOMPARE(back->duration, file.duration);
    QCOMPARE(back->lead, file.lead);
    QCOMPARE(back->streams.size(), size_t(2));
    QCOMPARE(back->streams[0].sarNum, 64);
    QCOMPARE(back->streams[0].height, 1080);
    QCOMPARE(back->streams[1].index, 7);
    QCOMPARE(back->streams[1].type, 's');
    QVERIFY(back->streams[1].textSubtitle && back->streams[1].forced);
    // Flags left false must also come back false.
    QVERIFY(!back->streams[0].textSubtitle && !back->streams[0].forced);
    QVERIFY(read.find({"/m/x.png", 0, 0, ConvProbeFacts::PictureFile}, {10, 20}));
    // Exactly the question and the identity: any other part, and there is no answer.
    QVERIFY(!read.find({question.path, 5000000, 2000000, ConvProbeFacts::StreamsProbe}, identity));
    QVERIFY(!read.find({question.path, 0, 2000000, ConvProbeFacts::PicturesProbe}, identity));
    QVERIFY(!read.find({question.path, 5000000, 0, ConvProbeFacts::PicturesProbe}, identity));
    // A trailing space makes another path: paths are not trimmed.
    QVERIFY(!read.find({"/m/a b,c %d.mkv ", 5000000, 2000000, ConvProbeFacts::PicturesProbe},
                       identity));
    // One more byte, or one nanosecond less, and the identity no longer matches.
    QVERIFY(!read.find(question, {identity.size + 1, identity.mtimeNs}));
    QVERIFY(!read.find(question, {identity.size, identity.mtimeNs - 1}));
    // Same path and identity, another kind of question: no answer.
    QVERIFY(!read.find({"/m/x.png", 0, 0, ConvProbeFacts::PicturesProbe}, {10, 20}));
}

void TestConvProbeFacts::malformedFactsAreRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    // A header line, one question line and one stream line; the field before the question's path
    // is its stream count, 1 here, and the last two stream fields may only be 0 or 1.
    const QByteArray good = "kxconvprobe 1\n"
                            "q 1 0 0 100 200 3.5 0 1 /m/a.mp4\n"
                            "s 0 v 320 240 1 1 0 0\n";
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("another version") << QByteArray(good).replace("probe 1", "probe 2");
    // Every line, the last included, must end with a line break.
    QTest::newRow("no line end at the end") << good.left(good.size() - 1);
    QTest::newRow("a stream line missing") << good.left(good.indexOf("s 0"));
    // One more stream line than the question's count.
    QTest::newRow("a stream too many") << good + "s 1 a 0 0 1 1 0 0\n";
    QTest::newRow("unknown stream kind") << QByteArray(good).replace("s 0 v", "s 0 x");
    QTest::newRow("a field too many") << QByteArray(good).replace("0 0\n", "0 0 0\n");
    QTest::newRow("a field too few") << QByteArray(good).replace(" 1 1 0 0\n", " 1 1 0\n");
    QTest::newRow("not a number") << QByteArray(good).replace("320", "32O");
    QTest::newRow("mark not 0 or 1") << QByteArray(good).replace("1 1 0 0\n", "1 1 2 0\n");
    QTest::newRow("unknown question kind") << QByteArray(good).replace("q 1 ", "q 3 ");
    QTest::newRow("no path") << QByteArray(good).replace(" /m/a.mp4", " ");
    QTest::newRow("stream count beyond reason")
        << QByteArray(good).replace("3.5 0 1 ", "3.5 0 99999 ");
    QTest::newRow("negative stream count") << QByteArray(good).replace("3.5 0 1 ", "3.5 0 -1 ");
    // The question and stream lines again after the first pair: the same question twice.
    QTest::newRow("question twice") << good + good.mid(good.indexOf('\n') + 1);
    // A trailing empty line is not allowed either.
    QTest::newRow("blank line") << good + "\n";
    // The carriage return ends up just before the line break.
    QTest::newRow("carriage return in the path")
        << QByteArray(good).replace("/m/a.mp4", "/m/a.mp4\r");
}

void TestConvProbeFacts::malformedFactsAreRefused()
{
    QFETCH(QByteArray, text);
    ConvProbeFacts facts;
    // The well-formed text first, so a refusal is seen to drop what was there.
    QVERIFY(facts.parse("kxconvprobe 1\nq 0 0 0 1 1 1 0 0 /m/b.mp4\n"));
    QCOMPARE(facts.size(), size_t(1));
    // A refused text must leave the facts empty, not keep the earlier answer or part of the new
    // text.
    QVERIFY(!facts.parse(text.toStdString()));
    QVERIFY(facts.empty());
    const QString path = m_dir.filePath(QStringLiteral("malformed.probe"));
    QVERIFY(writeAll(path, text));
    // Reading the same text from a file must refuse it and empty the facts too.
    QVERIFY(!facts.read(path.toStdString()));
    QVERIFY(facts.empty());
}

void TestConvProbeFacts::converterLinksNoFfmpegLibrary()
{
    QStringList converter, module;
    // The path of the converter is the failure message.
    QVERIFY2(neededLibraries(QStringLiteral(KX_CONVERTOR), converter), KX_CONVERTOR);
    // The reading is seen to work: the converter needs the C library, the module FFmpeg's.
    QVERIFY2(converter.contains(QStringLiteral("libc.so.6")), qPrintable(converter.join(' ')));
    QVERIFY2(neededLibraries(QStringLiteral(KX_APP_DIR "/libkxconvprobe.so"), module),
             "the probe module is missing from the application folder");
    // Any libavformat soname is accepted, not only version 59.
    QVERIFY2(module.contains(QStringLiteral("libavformat.so.59")) ||
                 !module.filter(QRegularExpression(QStringLiteral("^libavformat\\.so"))).isEmpty(),
             qPrintable(module.join(' ')));
    // The converter must name none of these libraries; the probe module may.
    const QRegularExpression heavy(
        QStringLiteral("^(libav|libsw|libpostproc|libbluray|libxml2|libicu)"));
    QVERIFY2(converter.filter(heavy).isEmpty(), qPrintable(converter.join(' ')));
}

QStringList TestConvProbeFacts::lines(const QString& spec, const QString& output) const
{
    // The -logdir line sends the converter's log to m_logs, and -i carries the specification under
    // test.
    return {QStringLiteral("-logdir ") + m_logs,
            QStringLiteral("-threads auto"),
            QStringLiteral("-i ") + spec,
            QStringLiteral("-map 0:0"),
            QStringLiteral("-map 0:1"),
            QStringLiteral("-codec:v libx264"),
            QStringLiteral("-s 640x360"),
            QStringLiteral("-r 25"),
            QStringLiteral("-aspect 16:9"),
            QStringLiteral("-codec:a libfaac"),
            QStringLiteral("-ar 44100"),
            QStringLiteral("-ac 2"),
            QStringLiteral("-f mp4"),
            QStringLiteral("-y ") + output};
}

QString TestConvProbeFacts::writeArguments(const QString& name, const QString& spec)
{
    const QString path = m_dir.filePath(name + QStringLiteral(".args"));
    const QString output = m_dir.filePath(name + QStringLiteral("-out.mp4"));
    return writeAll(path, lines(spec, output).join(QLatin1Char('\n')).toUtf8()) ? path : QString();
}

bool TestConvProbeFacts::runConverter(const QString& program, const QString& argumentFile,
                                      QStringList& command, int& exitCode, QByteArray& log)
{
    // Removed first, so a run in which ffmpeg never starts gives an empty command, not the last
    // run's.
    const QString recorded = m_dir.filePath(QStringLiteral("recorded.txt"));
    QFile::remove(recorded);
    // Emptied so that a run leaves exactly one log; none or several give an empty log below.
    QDir(m_logs).removeRecursively();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       m_standIns + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    // Tells the program linked as ffmpeg to write its arguments to the recorded file, which is
    // read back below one argument per line.
    environment.insert(QStringLiteral("KX_FAKE_MODE"), QStringLiteral("args ") + recorded);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {argumentFile});
    // A run still going after 60 seconds, or one that crashed, returns false and leaves the
    // outputs untouched.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return false;
    exitCode = process.exitCode();
    const QStringList logs = QDir(m_logs).entryList({QStringLiteral("KelvaneConvertor-*.log")});
    log = logs.size() == 1 ? readAll(m_logs + QLatin1Char('/') + logs.first()) : QByteArray();
    command.clear();
    const QString text = QString::fromUtf8(readAll(recorded));
    // The six random characters of the partial file's name differ on every run, so
    // "out.mp4.part-a1B2c3" becomes "out.mp4.part-XXXXXX" and two runs' commands can be compared.
    for (QString argument : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        command << argument.replace(QRegularExpression(QStringLiteral("\\.part-[A-Za-z0-9]{6}")),
                                    QStringLiteral(".part-XXXXXX"));
    return true;
}

void TestConvProbeFacts::sameCommandWithAndWithoutFacts_data()
{
    QTest::addColumn<QString>("spec");
    QTest::addColumn<int>("answers");
    // The clip's path with its comma escaped, as every row below uses it.
    const QString clip = QStringLiteral("ufile:") +
                         QString::fromStdString(kxInputSpec::escapeCommas(m_clip.toStdString()));
    const QString plain = QStringLiteral("normal=raw:ffmpeg,sts:0:1,fn:") + clip;
    const QString crop =
        QStringLiteral("normal=raw:ffmpeg,sts:0:1,crop:16:8:288:224:640:360:16:9:1,fn:") + clip;
    // The second column is the number of answers TcProbeFactsWriter must report writing, and the
    // converter must report reading.
    QTest::newRow("as it stands") << plain << 1;
    QTest::newRow("crop") << crop << 1;
    // This row expects two answers where the crop alone expects one.
    QTest::newRow("watermark and crop")
        << QStringLiteral("waterm=wf:") + m_mark + QStringLiteral(",wopt:500:250:80:60:30,") +
               nested(crop)
        << 2;
    QTest::newRow("trim with probe limits")
        << QStringLiteral("normal=raw:ffmpeg,sts:0:1,probep:5000000:2000000,trim:500:2000,fn:") +
               clip
        << 1;
    // Two parts of one file: a merge asks for the pictures of each, and a pad's formats.
    const QString audioOnly = QStringLiteral("normal=raw:ffmpeg,sts:1,trim:0:1000,fn:") + clip;
    const QString padMix = QStringLiteral("mix=sts:1:0,") + nested(audioOnly) +
                           QStringLiteral(",fn:pad=pv:0:320:240:25000:1000");
    // Two nested specifications of one clip still come to a single answer.
    QTest::newRow("merge with a pad")
        << QStringLiteral("merge=") + nested(plain) + QLatin1Char(',') + nested(padMix) << 1;
}

// The converter builds the same ffmpeg command from the application's facts as from its own
// probes; with the facts it needs no probe module at all.
void TestConvProbeFacts::sameCommandWithAndWithoutFacts()
{
    QFETCH(QString, spec);
    QFETCH(int, answers);
    const QString arguments = writeArguments(QStringLiteral("same"), spec);
    QVERIFY(!arguments.isEmpty());
    // Removed so that the first run has no facts and probes for itself.
    const QString facts = TcProbeFactsWriter::factsPath(arguments);
    QFile::remove(facts);

    QStringList probed, answered;
    int exitCode = -1;
    QByteArray log;
    // The converter with its module beside it and no facts file: its log must not mention probe
    // facts.
    QVERIFY(runConverter(QStringLiteral(KX_CONVERTOR), arguments, probed, exitCode, log));
    QVERIFY2(probed.size() > 10, log.constData());
    QVERIFY2(!log.contains("probe facts"), log.constData());

    int written = 0;
    // The writer gets the same lines the converter reads, and reports how many answers it wrote.
    QVERIFY(TcProbeFactsWriter::write(
        arguments, QString::fromUtf8(readAll(arguments)).split(QLatin1Char('\n')),
        QStringLiteral(KX_APP_DIR), &written));
    QCOMPARE(written, answers);
    // The copy without the module can only use the facts; its command must equal the probed one.
    QVERIFY(runConverter(m_bare + QStringLiteral("/KelvaneConvertor"), arguments, answered,
                         exitCode, log));
    QVERIFY2(log.contains("probe facts: " + QByteArray::number(answers) + " answers"),
             log.constData());
    QVERIFY2(!log.contains("probe module"), log.constData());
    QCOMPARE(answered, probed);
    // Removed so the next row starts without facts.
    QFile::remove(facts);
}

void TestConvProbeFacts::factsOfAChangedFileAreNotUsed_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<bool>("grow");
    QTest::newRow("unchanged") << false << false;
    QTest::newRow("modified, same size") << true << false;
    QTest::newRow("other size, same time") << false << true;
}

// Facts given for a file are used only while the file has the size and modification time it
// had when they were taken; here they are forged (another pixel shape), so their use shows.
void TestConvProbeFacts::factsOfAChangedFileAreNotUsed()
{
    QFETCH(bool, touch);
    QFETCH(bool, grow);
    // A private copy, so changing it leaves the shared clip as it was.
    const QString copy = m_dir.filePath(QStringLiteral("changing.mp4"));
    QFile::remove(copy);
    QVERIFY(QFile::copy(m_clip, copy));
    const QString spec =
        QStringLiteral("normal=raw:ffmpeg,sts:0:1,crop:16:8:288:224:640:360:16:9:1,fn:ufile:") +
        copy;
    const QString arguments = writeArguments(QStringLiteral("changing"), spec);
    QVERIFY(TcProbeFactsWriter::write(
        arguments, QString::fromUtf8(readAll(arguments)).split(QLatin1Char('\n')),
        QStringLiteral(KX_APP_DIR)));
    const QString factsFile = TcProbeFactsWriter::factsPath(arguments);
    QByteArray text = readAll(factsFile);
    // The stream line's two fields after 320 240 turn from 1 1 into 2 1, so facts that were used
    // change the command.
    QVERIFY2(text.contains("\ns 0 v 320 240 1 1 "), text.constData());
    QVERIFY(writeAll(factsFile, text.replace("\ns 0 v 320 240 1 1 ", "\ns 0 v 320 240 2 1 ")));

    if (touch) {
        timespec when = modifiedOf(copy);
        // One nanosecond later; at 999999999 the nanoseconds wrap to 0, which still makes a
        // different time.
        when.tv_nsec = (when.tv_nsec + 1) % 1000000000;
        QVERIFY(setModified(copy, when));
    }
    if (grow) {
        // The time is read before appending 16 bytes and set back after, so only the size differs.
        const timespec when = modifiedOf(copy);
        QFile file(copy);
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.write(QByteArray(16, '\0')) == 16);
        file.close();
        QVERIFY(setModified(copy, when));
    }
    QStringList bare, full, truth;
    int exitCode = -1;
    QByteArray log, bareLog;
    // The copy without the module with the facts, the full converter with the facts, then the full
    // converter with the facts removed, which gives the true command.
    QVERIFY(runConverter(m_bare + QStringLiteral("/KelvaneConvertor"), arguments, bare, exitCode,
                         bareLog));
    QVERIFY(runConverter(QStringLiteral(KX_CONVERTOR), arguments, full, exitCode, log));
    QVERIFY(QFile::remove(factsFile));
    QVERIFY(runConverter(QStringLiteral(KX_CONVERTOR), arguments, truth, exitCode, log));
    QVERIFY2(truth.size() > 10, log.constData());
    if (!touch && !grow) {
        // The forged facts were used, without the module: the crop of wide pixels is framed
        // otherwise than that of square ones.
        QVERIFY2(!bare.isEmpty(), bareLog.constData());
        QCOMPARE(bare, full);
        // The forged facts must give a command other than the true one, or their use would not
        // show.
        QVERIFY(bare != truth);
    } else {
        // The converter asked for itself: the one without the module cannot, the one with it
        // builds the command of the true picture.
        QVERIFY2(bare.isEmpty(), qPrintable(bare.join(' ')));
        // The copy without the module has nothing to answer from, so it records no command and
        // logs this error.
        QVERIFY2(bareLog.contains("cannot load the probe module"), bareLog.constData());
        QCOMPARE(full, truth);
    }
}

void TestConvProbeFacts::malformedFactsFileIsIgnored()
{
    const QString arguments =
        writeArguments(QStringLiteral("malformed"),
                       QStringLiteral("normal=raw:ffmpeg,sts:0:1,fn:ufile:") +
                           QString::fromStdString(kxInputSpec::escapeCommas(m_clip.toStdString())));
    const QString factsFile = TcProbeFactsWriter::factsPath(arguments);
    QVERIFY(TcProbeFactsWriter::write(
        arguments, QString::fromUtf8(readAll(arguments)).split(QLatin1Char('\n')),
        QStringLiteral(KX_APP_DIR)));
    QStringList truth, bare, full;
    int exitCode = -1;
    QByteArray log;
    QVERIFY(runConverter(QStringLiteral(KX_CONVERTOR), arguments, truth, exitCode, log));
    // One character off: the whole file is ignored, and the converter probes as without it.
    QByteArray text = readAll(factsFile);
    // An unknown stream kind, as in the malformed row, makes the whole file unreadable.
    QVERIFY(writeAll(factsFile, text.replace(" v ", " V ")));
    QVERIFY(runConverter(QStringLiteral(KX_CONVERTOR), arguments, full, exitCode, log));
    QVERIFY2(log.contains("is not readable as such; ignored"), log.constData());
    QCOMPARE(full, truth);
    // Without the module, the converter cannot probe: the failed probe's exit and a clear error.
    QVERIFY(
        runConverter(m_bare + QStringLiteral("/KelvaneConvertor"), arguments, bare, exitCode, log));
    QVERIFY(bare.isEmpty());
    // The failed probe gives ConvRunner::ExitFailed.
    QCOMPARE(exitCode, int(ConvRunner::ExitFailed));
    QVERIFY2(log.contains("error: cannot load the probe module \"" + QFile::encodeName(m_bare) +
                          "/libkxconvprobe.so\""),
             log.constData());
    QFile::remove(factsFile);
}

// The driver writes the facts beside each argument file it gives a converter and removes them
// with the argument file.
void TestConvProbeFacts::converterDriverWritesAndRemovesFacts()
{
    QString argumentFile, factsFile;
    QByteArray facts;
    {
        // The driver lives only in this block, so the files are checked for removal after it is
        // gone.
        TcEditSettings record;
        const QString uri = QStringLiteral("ufile:") + m_clip;
        kxcAddInput(record, kxcMedia({kxcVideo(0, 320, 240)}, {kxcAudio(1)}, {}, 3), uri);
        KxcOutput shape;
        shape.path = QStringLiteral("ufile:") + m_dir.filePath(QStringLiteral("driven.mp4"));
        const TcOutputSettings output = shape.block();
        TcConverter driver;
        // The recording program runs instead of the converter, so no conversion takes place.
        driver.setConverterProgram(QStringLiteral(KX_FAKE_CHILD));
        driver.AddTask(&output, &record);
        QVERIFY(driver.Start());
        int result = 0;
        // The facts are read after the first poll, while the argument file still exists.
        kxcPoll(driver, &result);
        QCOMPARE(driver.argumentFilePaths().size(), 1);
        argumentFile = driver.argumentFilePaths().first();
        factsFile = TcProbeFactsWriter::factsPath(argumentFile);
        facts = readAll(factsFile);
        kxcPollToEnd(driver);
    }
    // The header line, then a question line whose first field is 0.
    QVERIFY2(facts.startsWith("kxconvprobe 1\nq 0 "), facts.constData());
    QVERIFY2(facts.contains(QFile::encodeName(m_clip)), facts.constData());
    QVERIFY(!QFileInfo::exists(argumentFile));
    QVERIFY(!QFileInfo::exists(factsFile));
}

// The window does not wait for a full probe: the task starts at the poll after its facts are
// written, which the driver asks for through its hook, and the converter finds them.
void TestConvProbeFacts::converterDriverStartsOnceTheFactsAreWritten()
{
    TcEditSettings record;
    kxcAddInput(record, kxcMedia({kxcVideo(0, 320, 240)}, {kxcAudio(1)}, {}, 3),
                QStringLiteral("ufile:") + m_clip);
    KxcOutput shape;
    shape.path = QStringLiteral("ufile:") + m_dir.filePath(QStringLiteral("later.mp4"));
    const TcOutputSettings output = shape.block();
    TcConverter driver;
    driver.setConverterProgram(QStringLiteral(KX_FAKE_CHILD));
    // With no wait, Start and the first poll do not block on writing the facts.
    driver.setFactsWaitMs(0);
    int woken = 0;
    // The hook counts its calls; QTRY_VERIFY_WITH_TIMEOUT processes events until one call, for up
    // to 30 seconds.
    driver.setTaskEndedHook([&woken] { ++woken; });
    driver.AddTask(&output, &record);
    QVERIFY(driver.Start());
    // A value no poll would give, so a poll that sets no result shows.
    int result = -5;
    kxcPoll(driver, &result);
    QCOMPARE(result, 0);
    QCOMPARE(driver.argumentFilePaths().size(), 1);
    const QString factsFile = TcProbeFactsWriter::factsPath(driver.argumentFilePaths().first());
    QTRY_VERIFY_WITH_TIMEOUT(woken >= 1, 30000);
    kxcPoll(driver, &result);
    // The task's process runs only after this second poll, once the facts were written.
    QVERIFY(driver.currentTask()->pproc->isStarted());
    QVERIFY2(readAll(factsFile).startsWith("kxconvprobe 1\nq 0 "), qPrintable(factsFile));
    kxcPollToEnd(driver);
    // The argument file is still listed after the driver has run to its end.
    QCOMPARE(driver.argumentFilePaths().size(), 1);
}

KX_TEST_MAIN(TestConvProbeFacts)
#include "tst_convprobefacts.moc"
