/*
 * Each test opens a probed row in the single-page editor on one tab, sets its controls by object
 * name, applies them into the row's edit settings, converts the row with kxeConvert and then
 * checks the output file by probing it and reading pixel colours from its frames. initTestCase
 * makes the three source clips once in a temporary directory. init resets the framework and builds
 * a fresh, shown editor for every test. cleanup destroys that editor before the list is torn down,
 * and the teardown must return 0.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "editing/tcvideoeditor.h"
#include "records/tceditsettings.h"
#include "tests/editing/convertfixtures.h"
#include "tests/editing/editfixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimeEdit>

// A trim, a crop and a mark made in the single-page editor, written into the row and converted
// by the real converter program: the output shows each.
class TestTcEditDlgConversion : public KxListTestBase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void trim();
    void crop();
    void textWatermark();

private:
    TcVideoItem* probedRow(const QString& path);
    // A missing object name ends the whole run through qFatal instead of failing one check, so a
    // renamed control stops here rather than at a null pointer.
    template <typename T> T* control(const char* name) const
    {
        T* child = m_editor->findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    bool apply(TcVideoModelItem* row)
    {
        // The flag starts false and is passed by reference; its value after the call is not read.
        bool all = false;
        return m_editor->applyToItem(m_model->indexFromItem(row, 0), all);
    }

    // Holds the source clips and every converted output for the whole run.
    QTemporaryDir m_dir;
    QString m_grey, m_quarters, m_colours;
    std::unique_ptr<TcVideoEditor> m_editor;
};

void TestTcEditDlgConversion::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_grey = m_dir.filePath(QStringLiteral("grey.mp4"));
    m_quarters = m_dir.filePath(QStringLiteral("quarters.mp4"));
    m_colours = m_dir.filePath(QStringLiteral("colours.mp4"));
    QVERIFY(kxeGreyClip(m_grey, QStringLiteral("320x240"), 2));
    QVERIFY(kxeQuarterClip(m_quarters, 2));
    // Two seconds each of red, green and blue, so that a cut shows where it starts and ends.
    QVERIFY(kxeFfmpeg({"-filter_complex",
                       "color=c=red:s=320x240:r=25:d=2[a];color=c=0x00ff00:s=320x240:r=25:d=2[b];"
                       "color=c=blue:s=320x240:r=25:d=2[c];[a][b][c]concat=n=3:v=1:a=0,"
                       "format=yuv420p[v]",
                       "-f",
                       "lavfi",
                       "-i",
                       "sine=f=440:r=44100:d=6",
                       "-map",
                       "[v]",
                       "-map",
                       "0:a",
                       "-g",
                       "25",
                       "-c:v",
                       "libx264",
                       "-preset",
                       "ultrafast",
                       "-crf",
                       "10",
                       "-c:a",
                       "aac",
                       m_colours}));
}

// The editor is shown at a fixed size before any control is touched, and is rebuilt for each test
// so that no tab state carries over from the test before.
void TestTcEditDlgConversion::init()
{
    kxTestResetFramework();
    // Set after kxTestResetFramework in every test, so each test starts from the same application
    // directory.
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    setUpList();
    m_editor = std::make_unique<TcVideoEditor>();
    m_editor->resize(640, 600);
    m_editor->show();
}

void TestTcEditDlgConversion::cleanup()
{
    // The editor goes first, because it was opened on a row of the list that tearDownList takes
    // down next.
    m_editor.reset();
    QCOMPARE(tearDownList(), 0);
}

TcVideoItem* TestTcEditDlgConversion::probedRow(const QString& path)
{
    bool ok = false;
    // A failed probe gives nullptr, which every test catches with QVERIFY(row) before using the
    // row.
    const TcMediaInfo info = kxeProbe(path, &ok);
    // The PSP profile: 320 x 240 MPEG-4 with AAC sound.
    return ok ? addRow(path, KxProfileFixture::Psp, info) : nullptr;
}

void TestTcEditDlgConversion::trim()
{
    TcVideoItem* row = probedRow(m_colours);
    QVERIFY(row);
    // Opens the row straight on the given tab; the later control lookups rely on that tab's
    // widgets.
    QVERIFY(m_editor->setEditItem(m_model->indexFromItem(row, 0), TcVideoEditor::TabTrim));
    // Keep the green part: from 2 s for 2 s.
    control<QTimeEdit>("tmTrimStart")->setTime(QTime(0, 0, 2));
    control<QTimeEdit>("tmTrimEnd")->setTime(QTime(0, 0, 4));
    // Applying stores seconds: the start field gives 2, and the length is end minus start, 4 - 2 =
    // 2.
    QVERIFY(apply(row));
    QCOMPARE(row->editSettings()->trim.trimStart, 2.0);
    QCOMPARE(row->editSettings()->trim.trimLength, 2.0);

    const QString out = m_dir.filePath(QStringLiteral("trim.mp4"));
    // kxeConvert's return is compared with the converter's success code.
    QCOMPARE(kxeConvert(row, out), int(TC_DONE_SUCCESS));
    const double duration =
        kxeProbeValue(out, QStringLiteral("v:0"), QStringLiteral("stream=duration")).toDouble();
    // Allows 0.2 s either way around the 2 s kept; on failure the message prints the measured
    // duration.
    QVERIFY2(qAbs(duration - 2.0) < 0.2, qPrintable(QString::number(duration)));
    // All three times fall inside the 2 s output, which is the green part of the source, and (160,
    // 120) is the centre of a 320 x 240 frame.
    const QList<double> times{0.0, 1.0, 1.8};
    for (double t : times) {
        const QImage frame = kxeFrameAt(out, t);
        QVERIFY(!frame.isNull());
        QCOMPARE(kxeColourOf(frame.pixel(160, 120)), 'g');
    }
}

void TestTcEditDlgConversion::crop()
{
    TcVideoItem* row = probedRow(m_quarters);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(m_model->indexFromItem(row, 0), TcVideoEditor::TabCrop));
    // Unticked so that the height can be 120 while the width is 240 without one changing the
    // other.
    control<QCheckBox>("chkKeepAspectRatio")->setChecked(false);
    // Keep the top left (red) quarter and the left half of the right (green) one.
    control<QSpinBox>("spinCropWidth")->setValue(240);
    control<QSpinBox>("spinCropHeight")->setValue(120);
    auto* zoom = control<QComboBox>("cmbZoomMode");
    zoom->setCurrentIndex(zoom->findData(0)); // Full: the kept part fills the frame
    QVERIFY(apply(row));
    const TcCropBlock crop = row->editSettings()->crop;
    QCOMPARE(crop.w, 240);
    QCOMPARE(crop.h, 120);
    // Zoom 0 is the Full mode chosen through the combo box's item data.
    QCOMPARE(crop.zoom, 0);

    const QString out = m_dir.filePath(QStringLiteral("crop.mp4"));
    QCOMPARE(kxeConvert(row, out), int(TC_DONE_SUCCESS));
    // The output keeps the profile's 320 x 240 size, so the 240 x 120 kept part is scaled up by
    // 4/3 in each direction.
    QCOMPARE(kxeProbeValue(out, QStringLiteral("v:0"), QStringLiteral("stream=width,height")),
             QStringLiteral("320,240"));
    const QImage frame = kxeFrameAt(out);
    QCOMPARE(frame.size(), QSize(320, 240));
    // Two thirds red on the left, a third green on the right, nothing blue or white.
    const QString seen = QString(QLatin1Char(kxeColourOf(frame.pixel(20, 20)))) +
                         kxeColourOf(frame.pixel(190, 220)) + kxeColourOf(frame.pixel(300, 20)) +
                         kxeColourOf(frame.pixel(300, 220));
    // The 160 px red quarter becomes about 213 px wide, so x = 20 and x = 190 are red, and x = 300
    // is green at both heights.
    QCOMPARE(seen, QStringLiteral("rrgg"));
}

void TestTcEditDlgConversion::textWatermark()
{
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(m_model->indexFromItem(row, 0), TcVideoEditor::TabWatermark));
    control<QCheckBox>("chkWatermarkEnable")->setChecked(true);
    // Types the text key by key, so the line edit reacts as it does to typing.
    QTest::keyClicks(control<QLineEdit>("edtWatermarkText"), QStringLiteral("MMMM"));
    control<QSpinBox>("spinWatermarkTransparent")->setValue(0);
    control<QSpinBox>("spinWatermarkLeft")->setValue(20);
    control<QSpinBox>("spinWatermarkTop")->setValue(60);
    QVERIFY(apply(row));
    const TcMarkBlock mark = row->editSettings()->mark;
    // Besides the size check, the later pixel loops read inside the rectangle that mark.x, mark.y,
    // mark.w and mark.h give.
    QVERIFY(mark.w > 16 && mark.h > 16);
    // The settings point at the row's own temporary image, which is why the row's picture outlives
    // the editor's reset below.
    QCOMPARE(QString::fromUtf8(mark.mark_file), row->watermarkInfo()->tempImagePath);
    // The editor's own picture goes with it; the row's copy stays for the conversion.
    m_editor.reset();

    const QString out = m_dir.filePath(QStringLiteral("mark.mp4"));
    QCOMPARE(kxeConvert(row, out), int(TC_DONE_SUCCESS));
    const QImage frame = kxeFrameAt(out);
    QCOMPARE(frame.size(), QSize(320, 240));
    // White text inside the mark's rectangle on the grey picture, none outside it.
    int white = 0;
    // Counts the pixels inside the mark's rectangle that read as white.
    for (int y = mark.y; y < mark.y + mark.h; ++y)
        for (int x = mark.x; x < mark.x + mark.w; ++x)
            white += kxeColourOf(frame.pixel(x, y)) == 'w';
    // At least one twentieth of the rectangle must be white; the message prints the count on
    // failure.
    QVERIFY2(white > mark.w * mark.h / 20, qPrintable(QString::number(white)));
    int whiteOutside = 0;
    // Scans from 4 px below the mark down to y = 200, between x = 40 and x = 280; this band must
    // hold no white at all.
    for (int y = mark.y + mark.h + 4; y < 200; ++y)
        for (int x = 40; x < 280; ++x)
            whiteOutside += kxeColourOf(frame.pixel(x, y)) == 'w';
    QCOMPARE(whiteOutside, 0);
}

KX_TEST_MAIN(TestTcEditDlgConversion)
#include "tst_tceditdlgconversion.moc"
