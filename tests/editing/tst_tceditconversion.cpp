/*
 * Checks that each editor page's edit survives a real conversion: a generated clip is probed into
 * a list row, the editor's controls are set and applied, a paused frame of the result preview is
 * taken, and the row is converted by TcConverter. The output is then read back through ffmpeg and
 * ffprobe for its size, the colour class of chosen pixels, its mean brightness or mean volume, and
 * how far its first frame differs from the preview. The clips are made once in initTestCase. init
 * resets the framework and builds a fresh editor for each test, and cleanup destroys that editor
 * before tearing down the list, which must report 0.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "conversion/tcconverter.h"
#include "editing/tcvideoeditorex.h"
#include "loading/qtcpreviewwrapper.h"
#include "model/tcmediainputitem.h"
#include "model/tcmergeditem.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "tests/editing/convertfixtures.h"
#include "tests/editing/editfixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// The first frame of a file as a picture.
QImage firstFrame(const QString& path)
{
    // ffmpeg decodes a single frame and pipes it to stdout as PNG. A timeout after 60 s gives a
    // null image, and so does a run that writes nothing, because decoding empty data fails.
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-frames:v", "1", "-f",
                                             "image2pipe", "-c:v", "png", "-"});
    if (!process.waitForFinished(60000))
        return QImage();
    return QImage::fromData(process.readAllStandardOutput(), "PNG");
}

// With csv=p=0, ffprobe prints the first video stream as "320,240". Any output that does not split
// into exactly two parts, such as no video stream or empty output, gives an invalid QSize, so a
// size comparison fails.
QSize videoSize(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("ffprobe"),
                  {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=width,height",
                   "-of", "csv=p=0", path});
    process.waitForFinished(60000);
    const QStringList parts =
        QString::fromLatin1(process.readAllStandardOutput()).trimmed().split(QLatin1Char(','));
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

// The mean volume of a file's sound in dB, as ffmpeg's volumedetect measures it.
double meanVolume(const QString& path, bool* ok)
{
    // The channels are merged because volumedetect writes its report to the log, not to the piped
    // output. ok is false on a 60 s timeout or when no "mean_volume" line is found. For example,
    // "mean_volume: -20.5 dB" yields -20.5.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("ffmpeg"),
                  {"-nostdin", "-i", path, "-vn", "-af", "volumedetect", "-f", "null", "-"});
    *ok = process.waitForFinished(60000);
    const QString log = QString::fromLocal8Bit(process.readAll());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("mean_volume: (-?[0-9.]+) dB")).match(log);
    *ok = *ok && match.hasMatch();
    return match.captured(1).toDouble();
}

// The colour class of a pixel: r, g, b, w (white) or ? (anything else).
char colourOf(QRgb pixel)
{
    // The classes cannot overlap, because white needs every channel above 200 and each primary
    // needs the other two below 90. The margins leave room for coding shifts: (250,30,20) is 'r',
    // while flat grey (128,128,128) is '?'.
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (r > 200 && g > 200 && b > 200)
        return 'w';
    if (r > 150 && g < 90 && b < 90)
        return 'r';
    if (g > 150 && r < 90 && b < 90)
        return 'g';
    if (b > 150 && r < 90 && g < 90)
        return 'b';
    return '?';
}

} // namespace

// Each page's edit, applied to a row through the editor and converted by the real converter
// program: the output shows the edit, and its picture matches the editor's result preview.
class TestTcEditConversion : public KxListTestBase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void crop();
    void brightness();
    void volume();
    void textWatermark();
    void sideBySide();
    void mergedSideBySideKeepsAMembersCrop();

private:
    TcVideoItem* probedRow(const QString& path);
    // Converts the row's first output into the file; the converter's result.
    int convert(TcVideoModelItem* row, const QString& path);
    // A new editor made while the product shows the 3D page.
    void useEditorWith3DPage();
    // The editor's result preview, paused on its first frame.
    QImage previewFrame();

    // Holds the generated clips and every converted output, and is removed with the test object.
    QTemporaryDir m_dir;
    // Both clips are made once in initTestCase and shared read-only by all tests.
    QString m_grey, m_quarters;
    // Replaced in init and by useEditorWith3DPage, and reset in cleanup.
    std::unique_ptr<TcVideoEditorEx> m_editor;
};

void TestTcEditConversion::initTestCase()
{
    // Both clips are 2 s long at 320x240. The quarters clip stacks four 160x120 colour blocks, and
    // the grey one carries a 440 Hz tone.
    QVERIFY(m_dir.isValid());
    m_grey = m_dir.filePath(QStringLiteral("grey.mp4"));
    m_quarters = m_dir.filePath(QStringLiteral("quarters.mp4"));
    QVERIFY(kxeGreyClip(m_grey, QStringLiteral("320x240"), 2));
    QVERIFY(kxeQuarterClip(m_quarters, 2));
}

void TestTcEditConversion::init()
{
    // The framework is reset before the application directory and the list are set up, so no state
    // from a previous test reaches the new editor.
    kxTestResetFramework();
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    setUpList();
    m_editor = std::make_unique<TcVideoEditorEx>();
    m_editor->resize(640, 600);
    m_editor->show();
}

void TestTcEditConversion::cleanup()
{
    // The editor goes first, while the rows it was given still exist. tearDownList must then
    // return 0.
    m_editor.reset();
    QCOMPARE(tearDownList(), 0);
}

TcVideoItem* TestTcEditConversion::probedRow(const QString& path)
{
    // A failed probe gives null, which every test checks with QVERIFY before editing.
    bool ok = false;
    const TcMediaInfo info = kxeProbe(path, &ok);
    // The PSP profile: 320 x 240 MPEG-4 with AAC sound.
    return ok ? addRow(path, KxProfileFixture::Psp, info) : nullptr;
}

void TestTcEditConversion::useEditorWith3DPage()
{
    // The 3D page is enabled through this product setting. A new editor is then built, and the old
    // one is destroyed only when the unique_ptr is reassigned after construction.
    kxProductInfo::instance()->loadProductExtendXml(
        QStringLiteral("<E><Param name=\"enableShow3DSettings\" value=\"1\"/></E>"));
    m_editor = std::make_unique<TcVideoEditorEx>();
    m_editor->resize(640, 600);
    m_editor->show();
}

int TestTcEditConversion::convert(TcVideoModelItem* row, const QString& path)
{
    return kxeConvert(row, path);
}

QImage TestTcEditConversion::previewFrame()
{
    // Play is clicked, then the editor is polled for up to 30 s until its wrapper renders a
    // non-null image. The preview is closed in both cases, and a timeout yields a null image.
    m_editor->findChild<QToolButton*>(QStringLiteral("btnPlay"))->click();
    QImage frame;
    const bool shown = QTest::qWaitFor(
        [&] {
            return m_editor->previewWrapper() && m_editor->previewWrapper()->renderImage(frame) &&
                   !frame.isNull();
        },
        30000);
    m_editor->closePreview();
    return shown ? frame : QImage();
}

void TestTcEditConversion::crop()
{
    TcVideoItem* row = probedRow(m_quarters);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(row));
    // Aspect keeping is switched off so that the width and height spins can be set independently.
    m_editor->showPage(TcVideoEditorEx::PageCrop);
    m_editor->findChild<QCheckBox*>(QStringLiteral("chkKeepAspectRatio"))->setChecked(false);
    // Keep the top left (red) quarter and the left half of the right (green) one.
    m_editor->findChild<QSpinBox*>(QStringLiteral("spinCropWidth"))->setValue(240);
    m_editor->findChild<QSpinBox*>(QStringLiteral("spinCropHeight"))->setValue(120);
    auto* zoom = m_editor->findChild<QComboBox*>(QStringLiteral("cmbZoomMode"));
    zoom->setCurrentIndex(zoom->findData(0)); // Full: the kept part fills the frame
    QVERIFY(m_editor->applyToItem());
    const QImage preview = previewFrame();
    QVERIFY(!preview.isNull());

    const QString out = m_dir.filePath(QStringLiteral("crop.mp4"));
    // The conversion uses the row's first output (the PSP profile), so the output stays at 320x240
    // whatever was cropped.
    QCOMPARE(convert(row, out), int(TC_DONE_SUCCESS));
    QCOMPARE(videoSize(out), QSize(320, 240));
    const QImage frame = firstFrame(out);
    QCOMPARE(frame.size(), QSize(320, 240));
    // Two thirds red on the left, a third green on the right, nothing blue or white.
    const QString seen = QString(QLatin1Char(colourOf(frame.pixel(20, 20)))) +
                         colourOf(frame.pixel(190, 220)) + colourOf(frame.pixel(300, 20)) +
                         colourOf(frame.pixel(300, 220));
    // Full zoom stretches the 240x120 crop to 320x240, a factor of 4/3 across. Red source x 0..160
    // becomes 0..213 and green 160..240 becomes 213..320, so (20,20) and (190,220) are red and
    // (300,20) and (300,220) are green.
    QCOMPARE(seen, QStringLiteral("rrgg"));
    // The result preview shows the same picture (scaled to its size): within 12 levels.
    const double difference = kxeDifference(
        preview, frame.scaled(preview.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The preview is compared with the output scaled to the preview's size, so a different preview
    // resolution does not matter.
    QVERIFY2(difference < 12, qPrintable(QString::number(difference)));
}

void TestTcEditConversion::brightness()
{
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(row));
    const QString plainOut = m_dir.filePath(QStringLiteral("plain.mp4"));
    // The unedited row is converted first to give a baseline for the same clip through the same
    // profile.
    QCOMPARE(convert(row, plainOut), int(TC_DONE_SUCCESS));
    m_editor->findChild<QSpinBox*>(QStringLiteral("spinBrightness"))->setValue(50);
    QVERIFY(m_editor->applyToItem());
    const QImage preview = previewFrame();
    QVERIFY(!preview.isNull());

    const QString out = m_dir.filePath(QStringLiteral("bright.mp4"));
    QCOMPARE(convert(row, out), int(TC_DONE_SUCCESS));
    const QImage plain = firstFrame(plainOut);
    const QImage bright = firstFrame(out);
    const QRect middle(80, 60, 160, 120); // inside the letterbox of the 16:9 output
    const double before = kxeMeanLevel(plain.copy(middle));
    const double after = kxeMeanLevel(bright.copy(middle));
    // The source grey is 0x80 (128), so the baseline must lie near it. Brightness 50 must then
    // lift the middle by more than 40 levels.
    QVERIFY2(before > 110 && before < 150, qPrintable(QString::number(before)));
    QVERIFY2(after > before + 40, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    const QImage scaled =
        bright.scaled(preview.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double difference = kxeDifference(preview, scaled);
    QVERIFY2(difference < 12, qPrintable(QString::number(difference)));
}

void TestTcEditConversion::volume()
{
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(row));
    const QString plainOut = m_dir.filePath(QStringLiteral("quiet.mp4"));
    QCOMPARE(convert(row, plainOut), int(TC_DONE_SUCCESS));
    // A volume of 200 doubles the amplitude, and 20*log10(2) is 6.02 dB. The check allows 0.5 dB
    // either way.
    m_editor->findChild<QSpinBox*>(QStringLiteral("spinOutputVolume"))->setValue(200);
    QVERIFY(m_editor->applyToItem());
    const QString out = m_dir.filePath(QStringLiteral("loud.mp4"));
    QCOMPARE(convert(row, out), int(TC_DONE_SUCCESS));
    bool ok = false;
    const double before = meanVolume(plainOut, &ok);
    QVERIFY(ok);
    const double after = meanVolume(out, &ok);
    QVERIFY(ok);
    // Twice the amplitude: +6.02 dB.
    QVERIFY2(qAbs(after - before - 6.02) < 0.5,
             qPrintable(QStringLiteral("%1 dB -> %2 dB").arg(before).arg(after)));
}

void TestTcEditConversion::textWatermark()
{
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(row));
    m_editor->showPage(TcVideoEditorEx::PageWatermark);
    m_editor->findChild<QCheckBox*>(QStringLiteral("chkWatermarkEnable"))->setChecked(true);
    // The text is typed with key clicks so that the editor receives it through its normal input
    // path.
    QTest::keyClicks(m_editor->findChild<QLineEdit*>(QStringLiteral("edtWatermarkText")),
                     QStringLiteral("MMMM"));
    // A transparency of 0 keeps the text solid white, so its pixels reach the 'w' class.
    m_editor->findChild<QSpinBox*>(QStringLiteral("spinWatermarkTransparent"))->setValue(0);
    m_editor->findChild<QSpinBox*>(QStringLiteral("spinWatermarkLeft"))->setValue(20);
    m_editor->findChild<QSpinBox*>(QStringLiteral("spinWatermarkTop"))->setValue(60);
    QVERIFY(m_editor->applyToItem());
    const TcMarkBlock mark = row->editSettings()->mark;
    // A rectangle larger than 16x16 shows that the text gave the mark real dimensions. Its
    // coordinates are then used directly as output pixels.
    QVERIFY(mark.w > 16 && mark.h > 16);
    const QImage preview = previewFrame();
    QVERIFY(!preview.isNull());

    const QString out = m_dir.filePath(QStringLiteral("mark.mp4"));
    QCOMPARE(convert(row, out), int(TC_DONE_SUCCESS));
    const QImage frame = firstFrame(out);
    QCOMPARE(frame.size(), QSize(320, 240));
    // White text inside the mark's rectangle on the grey picture, none outside it.
    int white = 0;
    for (int y = mark.y; y < mark.y + mark.h; ++y)
        for (int x = mark.x; x < mark.x + mark.w; ++x)
            white += colourOf(frame.pixel(x, y)) == 'w';
    // At least a twentieth of the mark's area must be white; for an 80x20 mark that means more
    // than 80 pixels.
    QVERIFY2(white > mark.w * mark.h / 20, qPrintable(QString::number(white)));
    int whiteOutside = 0;
    // The band from 4 px below the mark down to y 200, across x 40..280, must hold no white at
    // all. This catches text drawn in the wrong place.
    for (int y = mark.y + mark.h + 4; y < 200; ++y)
        for (int x = 40; x < 280; ++x)
            whiteOutside += colourOf(frame.pixel(x, y)) == 'w';
    QCOMPARE(whiteOutside, 0);
    const double difference = kxeDifference(
        preview, frame.scaled(preview.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QVERIFY2(difference < 12, qPrintable(QString::number(difference)));
}

void TestTcEditConversion::sideBySide()
{
    useEditorWith3DPage();
    TcVideoItem* row = probedRow(m_quarters);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(row));
    // The 3D page is enabled only because of the product setting loaded in useEditorWith3DPage.
    QVERIFY(m_editor->isPageEnabled(TcVideoEditorEx::Page3D));
    m_editor->findChild<QCheckBox*>(QStringLiteral("chk3DEnable"))->setChecked(true);
    m_editor->findChild<QRadioButton*>(QStringLiteral("radio3DSide"))->setChecked(true);
    // Choosing the side-by-side radio sets the working output type to 1 before anything is
    // applied.
    QCOMPARE(m_editor->workingSettings()->video3D.outputType, 1);
    QVERIFY(m_editor->applyToItem());
    const QImage preview = previewFrame();
    QVERIFY(!preview.isNull());

    const QString out = m_dir.filePath(QStringLiteral("sbs.mp4"));
    QCOMPARE(convert(row, out), int(TC_DONE_SUCCESS));
    // Two full views side by side: twice the PSP output's width.
    QCOMPARE(videoSize(out), QSize(640, 240));
    const QImage frame = firstFrame(out);
    QCOMPARE(frame.size(), QSize(640, 240));
    const double difference = kxeDifference(
        preview, frame.scaled(preview.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The tolerance is 16 rather than 12, since the two views double the width that is scaled down
    // to the preview.
    QVERIFY2(difference < 16, qPrintable(QString::number(difference)));
}

void TestTcEditConversion::mergedSideBySideKeepsAMembersCrop()
{
    useEditorWith3DPage();
    TcVideoItem* first = probedRow(m_quarters);
    TcVideoItem* second = probedRow(m_quarters);
    QVERIFY(first && second);
    // The second clip keeps only its red quarter, filling the frame.
    QVERIFY(m_editor->setEditItem(second));
    m_editor->showPage(TcVideoEditorEx::PageCrop);
    m_editor->findChild<QCheckBox*>(QStringLiteral("chkKeepAspectRatio"))->setChecked(false);
    m_editor->findChild<QSpinBox*>(QStringLiteral("spinCropWidth"))->setValue(160);
    m_editor->findChild<QSpinBox*>(QStringLiteral("spinCropHeight"))->setValue(120);
    auto* zoom = m_editor->findChild<QComboBox*>(QStringLiteral("cmbZoomMode"));
    zoom->setCurrentIndex(zoom->findData(0));
    QVERIFY(m_editor->applyToItem());

    TcMergedItem* merged = addMerged({first, second});
    QVERIFY(merged);
    // The joined row is edited through its first member; its 3D page is the usable one.
    QVERIFY(m_editor->setEditItem(merged));
    // The merged row is edited through member 0. Crop is disabled for it while 3D stays available.
    QCOMPARE(m_editor->memberIndex(), 0);
    QVERIFY(m_editor->isPageEnabled(TcVideoEditorEx::Page3D));
    QVERIFY(!m_editor->isPageEnabled(TcVideoEditorEx::PageCrop));
    auto* enable = m_editor->findChild<QCheckBox*>(QStringLiteral("chk3DEnable"));
    QVERIFY(enable->isEnabled());
    enable->setChecked(true);
    m_editor->findChild<QRadioButton*>(QStringLiteral("radio3DSide"))->setChecked(true);
    QVERIFY(m_editor->hasChanges());
    QVERIFY(m_editor->applyToItem());
    // Applying 3D to the merged row must reach both members, and the second member's earlier crop
    // must still be there.
    for (int i = 0; i < 2; ++i) {
        const TcEditSettings* member = merged->member(i)->editSettings();
        QCOMPARE(member->video3D.outputType, 1);
        QVERIFY(member->flags & TcEditSettings::Video3DFlag);
    }
    const TcEditSettings* cropped = merged->member(1)->editSettings();
    QVERIFY(cropped->flags & TcEditSettings::CropFlag);
    QCOMPARE(cropped->crop.w, 160);
    QCOMPARE(cropped->crop.h, 120);

    // The joined file as a run makes it: one merge of both members' records.
    const std::vector<TcEditSettings> records{*merged->member(0)->editSettings(),
                                              *merged->member(1)->editSettings()};
    TcOutputSettings output = *merged->outputSettings(0, false);
    const QString out = m_dir.filePath(QStringLiteral("merged-sbs.mp4"));
    output.setOutputPath(QStringLiteral("ufile:") + out);
    TcConverter driver;
    // The records vector holds copies of both members' settings, and it stays alive through the
    // whole conversion. The count of 2 matches its size.
    QVERIFY(driver.AddMergeTask(&output, 2, records.data()));
    QVERIFY(driver.Start());
    QCOMPARE(kxcPollToEnd(driver, nullptr, 120000), int(TC_DONE_SUCCESS));
    // Two full views side by side: twice the PSP output's width, for both clips.
    QCOMPARE(videoSize(out), QSize(640, 240));
    struct Sample
    {
        double at;
        const char* colours; // top left, top right of each view, then bottom right of each
    };
    // At 0.5 s the first clip plays, and each 320-wide view squeezes the whole quarters frame:
    // (20,20) is red, (300,20) is green, (340,20) is red again, (620,20) is green, and both
    // bottom-right samples are white. At 3.0 s the second clip's cropped red fills both views.
    const Sample samples[] = {{0.5, "rgrgww"}, {3.0, "rrrrrr"}};
    for (const Sample& sample : samples) {
        // The frame is taken by seeking to the sample's time with -ss.
        const QImage frame = kxeFrameAt(out, sample.at);
        QCOMPARE(frame.size(), QSize(640, 240));
        const QString seen = QString(QLatin1Char(colourOf(frame.pixel(20, 20)))) +
                             colourOf(frame.pixel(300, 20)) + colourOf(frame.pixel(340, 20)) +
                             colourOf(frame.pixel(620, 20)) + colourOf(frame.pixel(300, 220)) +
                             colourOf(frame.pixel(620, 220));
        QCOMPARE(seen, QLatin1String(sample.colours));
    }
}

KX_TEST_MAIN(TestTcEditConversion)
#include "tst_tceditconversion.moc"
