// Convert-info mode: no conversion runs; the argument files and shell scripts for running it
// later are written beside the output, and the scripts pass every name as one argument.

#include "tests/conversion/convfixtures.h"
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "conversion/qconvertprocess.h"
#include "conversion/tcconverter.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestConvertInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesTreeAndScripts();
    void savedScriptRunsAfterTheRunIsGone();

private:
    // Runs one task of the record in convert-info mode into the output path.
    void runTask(const TcEditSettings& record, const QString& outputPath);

    QTemporaryDir m_dir;
    QString m_source, m_out;
};

void TestConvertInfo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    // The source's folder names the work folder; its name holds what a shell would act on.
    const QString folder = m_dir.filePath(QStringLiteral("src 'q'$HOME;x"));
    QVERIFY(QDir().mkpath(folder));
    m_source = folder + QStringLiteral("/clip.mp4");
    QVERIFY(kxcMakeClip(m_source, QStringLiteral("160x120"), QStringLiteral("1")));
    m_out = m_dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(m_out));
}

void TestConvertInfo::runTask(const TcEditSettings& record, const QString& outputPath)
{
    KxcOutput output;
    output.path = QStringLiteral("ufile:") + outputPath;
    const TcOutputSettings block = output.block();
    TcConverter driver;
    driver.SetConvertInfoMode(true);
    driver.AddTask(&block, &record);
    QVERIFY(driver.Start());
    // No converter starts: every task of the mode ends as failed.
    QCOMPARE(kxcPollToEnd(driver), int(TC_DONE_FAIL));
    QVERIFY(!driver.currentTask()->pproc->working());
    QVERIFY(!QFileInfo::exists(outputPath));
}

void TestConvertInfo::writesTreeAndScripts()
{
    TcEditSettings record;
    kxcAddInput(record,
                kxcMedia({kxcVideo(0, 160, 120)}, {kxcAudio(1, 44100, 1, 4, 8, 69000)}, {}, 1),
                QStringLiteral("ufile:") + m_source);
    const QString name = QStringLiteral("o'ut $(touch PWNED);x.mp4");
    const QString rowKey = QStringLiteral("o'ut $(touch PWNED);x_mp4");
    // The same row twice, and a second row of the same folder.
    runTask(record, m_out + QLatin1Char('/') + name);
    runTask(record, m_out + QLatin1Char('/') + name);
    runTask(record, m_out + QStringLiteral("/second.mp4"));

    const QString work = m_out + QStringLiteral("/src 'q'$HOME;x");
    for (const QString& folder : {"Convertargfiles", "md5", "md5s"})
        QVERIFY2(QFileInfo(work + QLatin1Char('/') + folder).isDir(), qPrintable(folder));
    // Copies counted on from the first free number, the checksum copy after its argument copy.
    QCOMPARE(QDir(work + QStringLiteral("/Convertargfiles")).entryList(QDir::Files, QDir::Name),
             (QStringList{rowKey + "_0", rowKey + "_1", "second_mp4_0"}));
    QCOMPARE(QDir(work + QStringLiteral("/md5")).entryList(QDir::Files, QDir::Name),
             (QStringList{rowKey + "_1", rowKey + "_2", "second_mp4_1"}));
    const QString moved = work + QLatin1Char('/') + name;
    const QString checksum = work + QStringLiteral("/md5s/") + name + QStringLiteral(".md5");
    const QList<QByteArray> arguments =
        readAll(work + QStringLiteral("/Convertargfiles/") + rowKey + "_0").split('\n');
    QCOMPARE(arguments.last(), ("-y " + moved).toUtf8());
    QVERIFY(arguments.contains("-map 0:1"));
    const QList<QByteArray> checksumArguments =
        readAll(work + QStringLiteral("/md5/") + rowKey + "_1").split('\n');
    QCOMPARE(checksumArguments.mid(checksumArguments.size() - 2),
             (QList<QByteArray>{"-f md5", ("-y " + checksum).toUtf8()}));
    // Both files hold the same conversion up to the output.
    QCOMPARE(checksumArguments.mid(0, checksumArguments.size() - 2),
             arguments.mid(0, arguments.size() - 1));

    // The scripts: LF line ends, three lines a task, each script called once from the root.
    const QString script = work + QStringLiteral("/src 'q'$HOME;x.sh");
    const QByteArray text = readAll(script);
    QVERIFY(!text.contains('\r'));
    QVERIFY(text.startsWith("#!/bin/sh\n"));
    QCOMPARE(text.count("./KelvaneConvertor "), 3);
    QCOMPARE(readAll(work + QStringLiteral("/src 'q'$HOME;x_md5.sh")).count("./KelvaneConvertor "),
             3);
    const QByteArray all = readAll(m_out + QStringLiteral("/allfile.sh"));
    QCOMPARE(all.count("\nsh "), 1);
    QCOMPARE(readAll(m_out + QStringLiteral("/allmd5file.sh")).count("\nsh "), 1);

    // Run later with a stand-in ffmpeg that records its arguments: the converter of each line
    // gets its argument file, and ffmpeg the output's name, each as one argument.
    const QString standIns = m_dir.filePath(QStringLiteral("standin"));
    QVERIFY(QDir().mkpath(standIns));
    QVERIFY(QFile::link(QStringLiteral(KX_FAKE_CHILD), standIns + QStringLiteral("/ffmpeg")));
    const QString recorded = m_dir.filePath(QStringLiteral("ffmpeg-arguments.txt"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       standIns + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("KX_FAKE_MODE"), QStringLiteral("args ") + recorded);
    QProcess shell;
    shell.setProcessEnvironment(environment);
    shell.setWorkingDirectory(m_out);
    shell.start(QStringLiteral("sh"), {m_out + QStringLiteral("/allfile.sh")});
    QVERIFY(shell.waitForFinished(300000));
    QCOMPARE(shell.exitCode(), 0);
    const QList<QByteArray> passed = readAll(recorded).split('\n');
    int outputs = 0;
    const QByteArray prefix = ("file:" + work + "/.o'ut $(touch PWNED);x.part-").toUtf8();
    for (const QByteArray& argument : passed)
        outputs += argument.startsWith(prefix) && argument.endsWith(".mp4");
    QCOMPARE(outputs, 2);
    // Nothing ran that a name held; the outputs the stand-in did not make are listed.
    QVERIFY(!QFileInfo::exists(m_out + QStringLiteral("/PWNED")));
    QVERIFY(!QFileInfo::exists(QStringLiteral(KX_APP_DIR "/PWNED")));
    QCOMPARE(readAll(m_out + QStringLiteral("/log.txt")),
             (rowKey + "\n" + rowKey + "\nsecond_mp4\n").toUtf8());
}

void TestConvertInfo::savedScriptRunsAfterTheRunIsGone()
{
    // A gray clip marked with a red picture whose name holds "%": the run works from a copy of
    // the picture, which the saved files need as long as they are kept.
    const QString folder = m_dir.filePath(QStringLiteral("marked"));
    QVERIFY(QDir().mkpath(folder));
    const QString source = folder + QStringLiteral("/gray.mp4");
    QVERIFY(kxcMakeClip(source, QStringLiteral("160x120"), QStringLiteral("1"),
                        QStringLiteral("color=c=gray")));
    const QString mark = m_dir.filePath(QStringLiteral("logo%d.png"));
    QVERIFY(kxcRun(QStringLiteral("ffmpeg"),
                   {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:s=40x30", "-frames:v",
                    "1", "-update", "1", mark}));
    TcEditSettings record;
    kxcAddInput(record, kxcMedia({kxcVideo(0, 160, 120)}, {kxcAudio(1)}, {}, 1),
                QStringLiteral("ufile:") + source);
    record.flags |= TcEditSettings::MarkFlag;
    QVERIFY(record.mark.setMarkFile(mark.toUtf8()));
    record.mark.x = 20, record.mark.y = 10, record.mark.w = 40, record.mark.h = 30;
    record.mark.transparency = 0;
    const QString out = m_dir.filePath(QStringLiteral("out-marked"));
    QVERIFY(QDir().mkpath(out));
    // The run's driver and the temporary files it owned are gone once it returns.
    runTask(record, out + QStringLiteral("/marked.mp4"));

    QProcess shell;
    shell.setWorkingDirectory(out);
    shell.start(QStringLiteral("sh"), {out + QStringLiteral("/allfile.sh")});
    QVERIFY(shell.waitForFinished(300000));
    QCOMPARE(shell.exitCode(), 0);
    // The output appeared (no line in the log of missing outputs) and shows the mark.
    QVERIFY2(!QFileInfo::exists(out + QStringLiteral("/log.txt")),
             readAll(out + QStringLiteral("/log.txt")).constData());
    const QString converted = out + QStringLiteral("/marked/marked.mp4");
    QByteArray rgb;
    QVERIFY(kxcRun(QStringLiteral("ffmpeg"),
                   {"-v", "error", "-i", converted, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt",
                    "rgb24", "-"},
                   &rgb));
    const QJsonObject video = kxcStream(kxcProbe(converted), QStringLiteral("video"));
    const int width = video.value(QStringLiteral("width")).toInt();
    QCOMPARE(rgb.size(), width * video.value(QStringLiteral("height")).toInt() * 3);
    auto pixel = [&](int x, int y) {
        const int at = (y * width + x) * 3;
        return QColor(uchar(rgb[at]), uchar(rgb[at + 1]), uchar(rgb[at + 2]));
    };
    QVERIFY2(pixel(40, 25).red() > 200 && pixel(40, 25).green() < 60,
             qPrintable(pixel(40, 25).name()));
    QVERIFY2(qAbs(pixel(120, 90).red() - 128) < 30 && qAbs(pixel(120, 90).green() - 128) < 30,
             qPrintable(pixel(120, 90).name()));
}

KX_TEST_MAIN(TestConvertInfo)
#include "tst_convertinfo.moc"
