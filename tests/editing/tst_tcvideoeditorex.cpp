/*
 * Drives the video edit dialog through its named child controls and checks the settings record it
 * builds, using small clips generated once into a temporary folder. Each test probes a clip into a
 * row of a fresh list, hands the row to a newly shown editor with setEditItem, then sets spin
 * boxes, sliders, checks and radios. It then compares the editor's working settings, the row's
 * stored settings and the labels. Edits stay in the working copy until applyToItem writes them
 * into the row. The helpers reduceRatio, correctPixelShape, fitPicture and previewVolumeFor are
 * checked without the editor.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "editing/tceditorform.h"
#include "editing/tcvideoeditorex.h"
#include "editing/tcwatermarkrender.h"
#include "loading/qtcpreviewwrapper.h"
#include "records/reduceratio.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "tests/editing/editfixtures.h"
#include "widgets/wvplayseekingbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTime>
#include <QToolButton>

#include <functional>
#include <optional>

namespace {

// The editor with a scripted picture choice.
class Editor : public TcVideoEditorEx
{
public:
    // The answer the override below hands back whenever the editor asks for a watermark picture; a
    // test sets it before clicking btnWatermarkPicSel.
    QString pictureAnswer;
    // Ignores its argument and returns whatever pictureAnswer holds at the moment of the call.
    QString chooseWatermarkPicture(const QString&) override { return pictureAnswer; }

    // Looks a descendant up by object name (findChild searches recursively) and aborts the whole
    // run with qFatal when none matches. A renamed control therefore stops the run at once instead
    // of handing a null pointer to the test.
    template <typename T> T* get(const char* name) const
    {
        T* child = findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    // Shorthand for the many spin box lookups, with the same fatal stop on a missing name.
    QSpinBox* spin(const char* name) const { return get<QSpinBox>(name); }
};

} // namespace

// Each slot below runs between init and cleanup. The list helpers it uses (setUpList, addRow,
// addMerged, tearDownList, m_model, m_profiles) are not declared in this class.
class TestTcVideoEditorEx : public KxListTestBase
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before every slot, and init and cleanup around each slot.
    void initTestCase();
    void init();
    void cleanup();

    void reduceRatioTable_data();
    void reduceRatioTable();
    void pixelShape_data();
    void pixelShape();
    void pictureFitting_data();
    void pictureFitting();

    void pagesFollowTheRow_data();
    void pagesFollowTheRow();
    void tabOrder_data();
    void tabOrder();
    void cropLimits_data();
    void cropLimits();
    void arrowKeysMoveTheRectangles_data();
    void arrowKeysMoveTheRectangles();
    void effectPairsAndRounding();
    void audioScale_data();
    void audioScale();
    void threeDChoices();
    void threeDPageWithTheProductSwitch_data();
    void threeDPageWithTheProductSwitch();
    void languageChangeChangesNoSetting();
    void applyAndRestore();
    void textMarkPictureIsOwnedByTheRow();
    void zeroWidthOutputMeasuresInTheSourceFrame();
    void tooLongPicturePathIsRefused();
    void mergedRowIsEditedThroughAMember();
    void applyToAllUsesTheEditedRow();
    void previewFollowsEditsPlayingAndPaused();
    void playPositionCountsInTheSource();

private:
    // Returns null when the probe fails, so every caller checks the result with QVERIFY before
    // using it; the profile defaults to the PSP fixture.
    TcVideoItem* probedRow(const QString& path, int profile = KxProfileFixture::Psp);

    // Holds every generated clip for the whole run; QTemporaryDir removes it when the fixture is
    // destroyed.
    QTemporaryDir m_dir;
    // The long clip runs 120 seconds, which the play position test reads back as 00:02:00 from the
    // source length.
    QString m_grey, m_quarters, m_tone, m_long;
    // Recreated in every init and reset first in cleanup, before tearDownList runs.
    std::unique_ptr<Editor> m_editor;
};

// Generates the clips once; a failing generator stops the run here rather than in each test that
// needs the file.
void TestTcVideoEditorEx::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_grey = m_dir.filePath(QStringLiteral("grey.mp4"));
    m_quarters = m_dir.filePath(QStringLiteral("quarters.mp4"));
    m_tone = m_dir.filePath(QStringLiteral("tone.m4a"));
    QVERIFY(kxeGreyClip(m_grey, QStringLiteral("320x240"), 4));
    QVERIFY(kxeQuarterClip(m_quarters, 2));
    QVERIFY(kxeToneFile(m_tone, 2));
    // Long enough that a loaded machine never plays it to its end before the test pauses.
    m_long = m_dir.filePath(QStringLiteral("long.mp4"));
    QVERIFY(kxeGreyClip(m_long, QStringLiteral("160x120"), 120));
}

void TestTcVideoEditorEx::init()
{
    // Order matters: shared state and the application folder are set before the list exists, and
    // the editor is built last, shown at a fixed 640 x 600.
    kxTestResetFramework();
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    setUpList();
    m_editor = std::make_unique<Editor>();
    m_editor->resize(640, 600);
    m_editor->show();
}

void TestTcVideoEditorEx::cleanup()
{
    // Any result other than 0 from tearDownList fails the test after its own checks have passed.
    m_editor.reset();
    QCOMPARE(tearDownList(), 0);
}

TcVideoItem* TestTcVideoEditorEx::probedRow(const QString& path, int profile)
{
    bool ok = false;
    // The probe's media info becomes the new row's source description; on failure nothing is added
    // to the list.
    const TcMediaInfo info = kxeProbe(path, &ok);
    if (!ok)
        return nullptr;
    return addRow(path, profile, info);
}

// --- Shared rules -----------------------------------------------------------------------------

void TestTcVideoEditorEx::reduceRatioTable_data()
{
    // Each row gives a pair, whether reduceRatio should report success, and the pair it must leave
    // in place. Worked: 1920:1080 divided by their common divisor 120 gives 16:9, and 720:576
    // divided by 144 gives 5:4.
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<int>("outA");
    QTest::addColumn<int>("outB");
    QTest::newRow("full hd") << 1920 << 1080 << true << 16 << 9;
    QTest::newRow("pal") << 720 << 576 << true << 5 << 4;
    // A coprime pair still counts as reduced and comes back unchanged.
    QTest::newRow("coprime") << 7 << 3 << true << 7 << 3;
    QTest::newRow("equal") << 480 << 480 << true << 1 << 1;
    // Zero or negative members are expected to return false and leave both values as they were.
    QTest::newRow("zero width") << 0 << 5 << false << 0 << 5;
    QTest::newRow("negative") << -4 << 3 << false << -4 << 3;
    QTest::newRow("zero height") << 5 << 0 << false << 5 << 0;
}

void TestTcVideoEditorEx::reduceRatioTable()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, reduced);
    // reduceRatio rewrites a and b through references, so after the return value the test compares
    // the same variables against outA and outB.
    QCOMPARE(reduceRatio(a, b), reduced);
    QTEST(a, "outA");
    QTEST(b, "outB");
}

void TestTcVideoEditorEx::pixelShape_data()
{
    // Columns: the watermark picture's size, the output frame, its display ratio dw:dh, and the
    // size expected once the picture is reshaped for non-square pixels.
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<int>("dw");
    QTest::addColumn<int>("dh");
    QTest::addColumn<QSize>("expected");
    // 576 x 16 / (720 x 9) = 1.42: the width shrinks to 300 / 1.42.
    QTest::newRow("pal widescreen")
        << QSize(300, 60) << QSize(720, 576) << 16 << 9 << QSize(210, 60);
    // 480 x 4 / (720 x 3) = 0.89: the height shrinks to 60 x 0.89.
    QTest::newRow("ntsc 4:3") << QSize(300, 60) << QSize(720, 480) << 4 << 3 << QSize(300, 53);
    // 720 x 16 / (1280 x 9) = 1: square pixels, so the picture keeps its size.
    QTest::newRow("square pixels")
        << QSize(300, 60) << QSize(1280, 720) << 16 << 9 << QSize(300, 60);
    // A zero display ratio or an empty frame is expected to leave the picture untouched.
    QTest::newRow("no ratio") << QSize(300, 60) << QSize(720, 576) << 0 << 0 << QSize(300, 60);
    QTest::newRow("no frame") << QSize(300, 60) << QSize(0, 0) << 16 << 9 << QSize(300, 60);
}

void TestTcVideoEditorEx::pixelShape()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, frame);
    QFETCH(int, dw);
    QFETCH(int, dh);
    QTEST(TcWatermarkRender::correctPixelShape(picture, frame, dw, dh), "expected");
}

void TestTcVideoEditorEx::pictureFitting_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QSize>("expected");
    // 1280 / 4 = 320 and 720 / 4 = 180: a large picture is cut to a quarter of each side of the
    // frame, whatever its own shape.
    QTest::newRow("large picture: a quarter of the frame")
        << QSize(1000, 800) << QSize(1280, 720) << QPoint(0, 0) << QSize(320, 180);
    QTest::newRow("small picture keeps its size")
        << QSize(100, 50) << QSize(1280, 720) << QPoint(10, 10) << QSize(100, 50);
    // From 1250,700 only 1280 - 1250 = 30 by 720 - 700 = 20 is left, so the picture is cut to
    // that.
    QTest::newRow("near the corner: the rest of the frame")
        << QSize(100, 50) << QSize(1280, 720) << QPoint(1250, 700) << QSize(30, 20);
    // An invalid size makes the test pass the path of a file that is never written, so fitPicture
    // must answer 0 x 0 for a picture it cannot read.
    QTest::newRow("unreadable") << QSize() << QSize(1280, 720) << QPoint(0, 0) << QSize(0, 0);
}

void TestTcVideoEditorEx::pictureFitting()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, frame);
    QFETCH(QPoint, at);
    // Starts at a path that never exists; only a valid size writes a red ARGB picture to fit.png
    // and points at that instead, overwriting the previous row's file.
    QString path = m_dir.filePath(QStringLiteral("missing.png"));
    if (picture.isValid()) {
        path = m_dir.filePath(QStringLiteral("fit.png"));
        QImage image(picture, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path));
    }
    QTEST(TcWatermarkRender::fitPicture(path, frame, at.x(), at.y()), "expected");
}

// --- Loading rows -----------------------------------------------------------------------------

void TestTcVideoEditorEx::pagesFollowTheRow_data()
{
    // The clip column picks the grey video clip or the tone; the other columns give which pages
    // are usable, the page shown after asking for 3D, and the two source labels.
    QTest::addColumn<QString>("clip");
    QTest::addColumn<bool>("cropUsable");
    QTest::addColumn<bool>("audioUsable");
    QTest::addColumn<int>("shownPage");
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<QString>("channels");
    QTest::newRow("video with sound")
        << "grey" << true << true << int(TcVideoEditorEx::PageEffect) << "Resolution: 320*240"
        << "Channels: 1";
    // A clip with no video is expected to show "-" for its resolution.
    QTest::newRow("sound only") << "tone" << false << true << int(TcVideoEditorEx::PageAudio)
                                << "Resolution: -"
                                << "Channels: 1";
}

void TestTcVideoEditorEx::pagesFollowTheRow()
{
    QFETCH(QString, clip);
    TcVideoItem* row = probedRow(clip == QLatin1String("grey") ? m_grey : m_tone);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(row));
    QTEST(m_editor->isPageEnabled(TcVideoEditorEx::PageCrop), "cropUsable");
    // One column drives three pages: crop, effect and watermark are usable exactly when the row
    // has video.
    QTEST(m_editor->isPageEnabled(TcVideoEditorEx::PageEffect), "cropUsable");
    QTEST(m_editor->isPageEnabled(TcVideoEditorEx::PageWatermark), "cropUsable");
    QTEST(m_editor->isPageEnabled(TcVideoEditorEx::PageAudio), "audioUsable");
    // Without the product's 3D switch the 3D page stays hidden and unusable.
    QVERIFY(!m_editor->isPageEnabled(TcVideoEditorEx::Page3D));
    // Asking for the hidden 3D page leaves another page shown: effect for video, audio for sound
    // only.
    m_editor->showPage(TcVideoEditorEx::Page3D);
    QTEST(m_editor->currentPage(), "shownPage");
    QTEST(m_editor->get<QLabel>("labelOrgResolution")->text(), "resolution");
    QTEST(m_editor->get<QLabel>("labelOrgChannels")->text(), "channels");
    // Loading a row by itself must not count as a change.
    QVERIFY(!m_editor->hasChanges());
}

void TestTcVideoEditorEx::tabOrder_data()
{
    // Each row names a control and the control that Tab must reach next from it. The rows cover
    // the jumps from page buttons to pages, between pages, to the bottom buttons, to the source
    // picture, and within the play controls.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("last page button to the 3D page") << "btnAudio"
                                                     << "chk3DEnable";
    QTest::newRow("crop page to effect page") << "cmbZoomMode"
                                              << "sliderBrightness";
    QTest::newRow("effect page to watermark page") << "chkDeinterlacing"
                                                   << "chkWatermarkEnable";
    QTest::newRow("pages to their buttons") << "spinOutputVolume"
                                            << "btnApplyToAll";
    QTest::newRow("buttons to the source picture") << "btnRestoreDefaults"
                                                   << "frmOrgVideoViewer";
    QTest::newRow("play controls") << "btnStop"
                                   << "btnSpeakerOn";
}

void TestTcVideoEditorEx::tabOrder()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    // Names come from the data table as QString, so each is turned into Latin-1 bytes for the
    // lookup.
    QWidget* a = m_editor->get<QWidget>(from.toLatin1().constData());
    // The next widget Tab can reach, past the widget's own inner parts (a spin box's editor).
    QWidget* next = a->nextInFocusChain();
    // The walk stops when it comes back to the start, so a control with no other tabbable widget
    // reports its own name instead of looping forever.
    while (next != a && (a->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus)))
        next = next->nextInFocusChain();
    QCOMPARE(next->objectName(), to);
}

// --- Crop -------------------------------------------------------------------------------------

void TestTcVideoEditorEx::cropLimits_data()
{
    // Steps "control=value" typed in order on a 320 x 240 source, keep aspect off unless the
    // first step turns it on; the rectangle that results and what each box shows.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QRect>("expected");
    // Width 200 on a 320-wide source leaves at most 320 - 200 = 120 for the left edge, so 150 is
    // pulled back to 120.
    QTest::newRow("width then left pulled back to fit")
        << QStringList{"spinCropWidth=200", "spinCropLeft=150"} << QRect(120, 0, 200, 240);
    // Left 200 with width 100 fits; width 180 would end at 380, so the width is cut to 320 - 200 =
    // 120 and the left edge stays.
    QTest::newRow("left then width pulled back to fit")
        << QStringList{"spinCropWidth=100", "spinCropLeft=200", "spinCropWidth=180"}
        << QRect(200, 0, 120, 240);
    // 16 is the smallest width the crop takes.
    QTest::newRow("width below 16 becomes 16")
        << QStringList{"spinCropWidth=10"} << QRect(0, 0, 16, 240);
    // Height 100 on a 240-high source caps the top at 240 - 100 = 140, which 200 is pulled back
    // to.
    QTest::newRow("height then top")
        << QStringList{"spinCropHeight=100", "spinCropTop=200"} << QRect(0, 140, 320, 100);
    // With keep on, width 160 on 320 x 240 gives a height of 160 x 240 / 320 = 120.
    QTest::newRow("keep the source's aspect: height follows width")
        << QStringList{"keep=1", "spinCropWidth=160"} << QRect(0, 0, 160, 120);
}

void TestTcVideoEditorEx::cropLimits()
{
    QFETCH(QStringList, steps);
    QFETCH(QRect, expected);
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(row));
    m_editor->showPage(TcVideoEditorEx::PageCrop);
    QCOMPARE(m_editor->currentPage(), int(TcVideoEditorEx::PageCrop));
    auto* keep = m_editor->get<QCheckBox>("chkKeepAspectRatio");
    // Forced off first so the steps start from the full 320 x 240 rectangle with no coupling
    // between width and height.
    keep->setChecked(false);
    // Created after the setup, so only signals raised by the steps are counted.
    QSignalSpy changed(m_editor.get(), &TcVideoEditorEx::editSettingChanged);
    for (const QString& step : steps) {
        // Each step splits at '=': the name "keep" toggles the check box, and any other name is a
        // spin box. Spin boxes are set from code, which still fires their valueChanged the way
        // typing would.
        const QString name = step.section(QLatin1Char('='), 0, 0);
        const int value = step.section(QLatin1Char('='), 1).toInt();
        if (name == QLatin1String("keep"))
            keep->setChecked(value != 0);
        else
            m_editor->spin(name.toLatin1().constData())->setValue(value);
    }
    const TcCropBlock& crop = m_editor->workingSettings()->crop;
    // The limited rectangle must appear both in the working record and in every one of the four
    // boxes.
    QCOMPARE(QRect(crop.x, crop.y, crop.w, crop.h), expected);
    QCOMPARE(m_editor->spin("spinCropLeft")->value(), expected.x());
    QCOMPARE(m_editor->spin("spinCropTop")->value(), expected.y());
    QCOMPARE(m_editor->spin("spinCropWidth")->value(), expected.width());
    QCOMPARE(m_editor->spin("spinCropHeight")->value(), expected.height());
    QVERIFY(changed.count() > 0);
    // The row keeps its own crop until applied.
    QCOMPARE(row->editSettings()->crop.w, 320);
    QVERIFY(m_editor->hasChanges());
}

void TestTcVideoEditorEx::arrowKeysMoveTheRectangles_data()
{
    // Each row names the picture that takes the keys and the two spin boxes showing the left and
    // top of its rectangle.
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::newRow("crop on the source") << "frmOrgVideoViewer"
                                        << "spinCropLeft"
                                        << "spinCropTop";
    QTest::newRow("mark on the result") << "frmOutVideoViewer"
                                        << "spinWatermarkLeft"
                                        << "spinWatermarkTop";
}

void TestTcVideoEditorEx::arrowKeysMoveTheRectangles()
{
    QFETCH(QString, viewer);
    QFETCH(QString, left);
    QFETCH(QString, top);
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(row));
    // Both rectangles are shrunk first (crop to 100 x 100, the mark to 50 x 40) so they have room
    // to move right and down inside the frame.
    m_editor->get<QCheckBox>("chkKeepAspectRatio")->setChecked(false);
    m_editor->spin("spinCropWidth")->setValue(100);
    m_editor->spin("spinCropHeight")->setValue(100);
    m_editor->get<QCheckBox>("chkWatermarkEnable")->setChecked(true);
    m_editor->spin("spinWatermarkWidth")->setValue(50);
    m_editor->spin("spinWatermarkHeight")->setValue(40);
    QWidget* target = m_editor->get<QWidget>(viewer.toLatin1().constData());
    QSpinBox* x = m_editor->spin(left.toLatin1().constData());
    QSpinBox* y = m_editor->spin(top.toLatin1().constData());
    QCOMPARE(x->value(), 0);
    QCOMPARE(y->value(), 0);
    // At the left and top edges Left and Up do nothing.
    QTest::keyClick(target, Qt::Key_Left);
    QTest::keyClick(target, Qt::Key_Up);
    QCOMPARE(x->value(), 0);
    QCOMPARE(y->value(), 0);
    // Each arrow moves one pixel: two Rights and one Down give 2,1, and the Left after them brings
    // x back to 1.
    QTest::keyClick(target, Qt::Key_Right);
    QTest::keyClick(target, Qt::Key_Right);
    QTest::keyClick(target, Qt::Key_Down);
    QCOMPARE(x->value(), 2);
    QCOMPARE(y->value(), 1);
    QTest::keyClick(target, Qt::Key_Left);
    QCOMPARE(x->value(), 1);
    // Other keys are swallowed: they reach neither the picture nor the editor.
    QSignalSpy changed(m_editor.get(), &TcVideoEditorEx::editSettingChanged);
    QTest::keyClick(target, Qt::Key_A);
    QCOMPARE(changed.count(), 0);
    const TcEditSettings* record = m_editor->workingSettings();
    // The final 1,1 must reach the working record too: the crop for the source picture, the mark
    // for the result picture.
    if (viewer == QLatin1String("frmOrgVideoViewer"))
        QCOMPARE(QPoint(record->crop.x, record->crop.y), QPoint(1, 1));
    else
        QCOMPARE(QPoint(record->mark.x, record->mark.y), QPoint(1, 1));
}

// --- Effect -----------------------------------------------------------------------------------

void TestTcVideoEditorEx::effectPairsAndRounding()
{
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    // Fractional stored values check loading: the boxes show them cut to whole numbers (12.7 shows
    // 12, -40.2 shows -40), while the record keeps 12.7 until that page is changed.
    row->editSettings()->effect.brightness = 12.7;
    row->editSettings()->effect.contrast = -40.2;
    QVERIFY(m_editor->setEditItem(row));
    QCOMPARE(m_editor->get<QSlider>("sliderBrightness")->value(), 12);
    QCOMPARE(m_editor->spin("spinBrightness")->value(), 12);
    QCOMPARE(m_editor->spin("spinContrast")->value(), -40);
    QCOMPARE(m_editor->workingSettings()->effect.brightness, 12.7);

    // One slider and spin box pair and the record field both write to, held as a pointer to member
    // so a single loop checks all four.
    struct Pair
    {
        const char* slider;
        const char* spin;
        double TcEffectBlock::*field;
    };
    const Pair pairs[] = {{"sliderBrightness", "spinBrightness", &TcEffectBlock::brightness},
                          {"sliderContrast", "spinContrast", &TcEffectBlock::contrast},
                          {"sliderSaturation", "spinSaturation", &TcEffectBlock::saturation},
                          {"sliderHue", "spinHue", &TcEffectBlock::hue}};
    QSignalSpy changed(m_editor.get(), &TcVideoEditorEx::editSettingChanged);
    int expectedSignals = 0;
    for (const Pair& pair : pairs) {
        auto* slider = m_editor->get<QSlider>(pair.slider);
        QCOMPARE(slider->minimum(), -100);
        QCOMPARE(slider->maximum(), 100);
        // A slider move must show in its box and in the record. A box value past the range is held
        // at -100 by the box itself, and the slider and the record follow it.
        slider->setValue(55);
        QCOMPARE(m_editor->spin(pair.spin)->value(), 55);
        QCOMPARE(m_editor->workingSettings()->effect.*pair.field, 55.0);
        m_editor->spin(pair.spin)->setValue(-130); // clamped by the box
        QCOMPARE(slider->value(), -100);
        QCOMPARE(m_editor->workingSettings()->effect.*pair.field, -100.0);
        // Two user changes per pair, so two signals each time round; a higher count would mean the
        // slider and box echoing each other wrote twice.
        expectedSignals += 2;
        QCOMPARE(changed.count(), expectedSignals); // one write per user change, no echo
    }
    // The brightness stored as 12.7 is written back whole on the next change of the page.
    QCOMPARE(m_editor->workingSettings()->effect.brightness, -100.0);

    // Shown first so that Restore Defaults is clicked with the effect page current.
    m_editor->showPage(TcVideoEditorEx::PageEffect);
    m_editor->get<QCheckBox>("chkDeinterlacing")->setChecked(true);
    // The check box maps onto an integer field, 1 when checked.
    QCOMPARE(m_editor->workingSettings()->effect.deinterlace, 1);
    // The probed clip is progressive: restoring turns deinterlacing off and zeroes the values.
    m_editor->get<QPushButton>("btnRestoreDefaults")->click();
    QCOMPARE(m_editor->workingSettings()->effect.deinterlace, 0);
    QCOMPARE(m_editor->workingSettings()->effect.hue, 0.0);
    QCOMPARE(m_editor->spin("spinSaturation")->value(), 0);
}

// --- Audio ------------------------------------------------------------------------------------

void TestTcVideoEditorEx::audioScale_data()
{
    // stored is the row's volume on a scale where 256 is 100%, and shown is the percentage the box
    // and slider start at: 300 x 100 / 256 = 117.2 shows 117. typed is the percentage entered and
    // written the stored value it must give: 117 x 256 / 100 = 299.52 gives 300, and 1 x 2.56
    // gives 3.
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("written");
    QTest::newRow("full") << 256 << 100 << 50 << 128;
    QTest::newRow("between steps: 300 shows 117") << 300 << 117 << 117 << 300;
    QTest::newRow("one percent rounds up") << 85 << 33 << 1 << 3;
    QTest::newRow("double") << 0 << 0 << 200 << 512;
}

void TestTcVideoEditorEx::audioScale()
{
    QFETCH(int, stored);
    QFETCH(int, typed);
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    row->editSettings()->volume = stored;
    QVERIFY(m_editor->setEditItem(row));
    QTEST(m_editor->spin("spinOutputVolume")->value(), "shown");
    QTEST(m_editor->get<QSlider>("outputVolume")->value(), "shown");
    // A change of the page writes the page value; typing it back writes it once more.
    m_editor->spin("spinOutputVolume")->setValue(typed == 0 ? 1 : 0);
    m_editor->spin("spinOutputVolume")->setValue(typed);
    QCOMPARE(m_editor->get<QSlider>("outputVolume")->value(), typed);
    QTEST(m_editor->workingSettings()->volume, "written");
    m_editor->showPage(TcVideoEditorEx::PageAudio);
    m_editor->get<QPushButton>("btnRestoreDefaults")->click();
    // Restoring the audio page brings back 256, shown as 100%.
    QCOMPARE(m_editor->workingSettings()->volume, 256);
    QCOMPARE(m_editor->spin("spinOutputVolume")->value(), 100);
}

// --- 3D ---------------------------------------------------------------------------------------

void TestTcVideoEditorEx::threeDChoices()
{
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(row));
    auto* enable = m_editor->get<QCheckBox>("chk3DEnable");
    auto* info = m_editor->get<QLabel>("labelOutResolution");
    // Loading type 0 preset Split Screen, half width, depth 5: enabling gives type 2.
    enable->setChecked(true);
    const TcEditSettings* record = m_editor->workingSettings();
    // Type 2 is the half-width side-by-side choice, the same code the last step of the loop below
    // goes back to.
    QCOMPARE(record->video3D.outputType, 2);
    QCOMPARE(record->video3D.depth, 5);
    QCOMPARE(record->video3D.swapLeftRight, 0);
    QVERIFY(record->flags & TcEditSettings::Video3DFlag);

    struct Step
    {
        const char* radio;
        int type;
        const char* resolution; // the PSP output is 320 x 240
    };
    // On the 320 x 240 PSP output, full side by side doubles the width (640*240) and full top and
    // bottom doubles the height (320*480); both half choices keep the frame.
    const Step steps[] = {{"radio3DSide", 1, "Resolution: 640*240"},
                          {"radioTopBottom", 3, "Resolution: 320*480"},
                          {"radioTopBottomHalf", 4, "Resolution: 320*240"},
                          {"radio3DSideHalf", 2, "Resolution: 320*240"}};
    for (const Step& step : steps) {
        m_editor->get<QRadioButton>(step.radio)->setChecked(true);
        QCOMPARE(record->video3D.outputType, step.type);
        QCOMPARE(info->text(), QLatin1String(step.resolution));
    }
    // Anaglyph: the list's entry counts, the split radio stays checked but disabled.
    m_editor->get<QRadioButton>("radio3DAnaglyph")->setChecked(true);
    QCOMPARE(record->video3D.outputType, 12);
    QVERIFY(!m_editor->get<QRadioButton>("radio3DSideHalf")->isEnabled());
    auto* list = m_editor->get<QComboBox>("cmb3DAnaglyph");
    // findData picks the anaglyph entry by its stored type code rather than by its position in the
    // list.
    list->setCurrentIndex(list->findData(17));
    QCOMPARE(record->video3D.outputType, 17);
    // The depth box and slider stay in step, and the record takes the value.
    m_editor->spin("spin3DDepth")->setValue(30);
    QCOMPARE(m_editor->get<QSlider>("slider3DDepth")->value(), 30);
    QCOMPARE(record->video3D.depth, 30);
    // Turning 3D off resets the type to 0 and clears the 3D flag, whatever choice was made before.
    enable->setChecked(false);
    QCOMPARE(record->video3D.outputType, 0);
    QVERIFY(!(record->flags & TcEditSettings::Video3DFlag));
    // The percentage is scaled by the stored volume: 50% of 256 gives 128 and 50% of 512 gives
    // 256, while a false first argument gives 0.
    QCOMPARE(TcEditorForm::previewVolumeFor(true, 50, 256), 128);
    QCOMPARE(TcEditorForm::previewVolumeFor(false, 50, 256), 0);
    QCOMPARE(TcEditorForm::previewVolumeFor(true, 50, 512), 256);
}

void TestTcVideoEditorEx::threeDPageWithTheProductSwitch_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("eye");
    // The 5.1 profile's output is 1920 x 1080.
    QTest::newRow("side by side, full") << "radio3DSide" << 1 << "Resolution: 3840*1080"
                                        << "Left/Right Eye Size: 1920*1080";
    // Each eye gets half of the side-by-side frame: 1920 / 2 = 960 wide.
    QTest::newRow("side by side, half") << "radio3DSideHalf" << 2 << "Resolution: 1920*1080"
                                        << "Left/Right Eye Size: 960*1080";
    QTest::newRow("top and bottom, full") << "radioTopBottom" << 3 << "Resolution: 1920*2160"
                                          << "Left/Right Eye Size: 1920*1080";
    // Half top and bottom keeps the 1920 x 1080 frame, and each eye gets 1080 / 2 = 540 lines.
    QTest::newRow("top and bottom, half") << "radioTopBottomHalf" << 4 << "Resolution: 1920*1080"
                                          << "Left/Right Eye Size: 1920*540";
}

void TestTcVideoEditorEx::threeDPageWithTheProductSwitch()
{
    QFETCH(QString, radio);
    // Turns the product's 3D switch on from an inline XML fragment. It then replaces the editor
    // made in init, which was built before the switch was loaded; assigning to the pointer
    // destroys that editor.
    QVERIFY(kxProductInfo::instance()->loadProductExtendXml(
        QStringLiteral("<E><Param name=\"enableShow3DSettings\" value=\"1\"/></E>")));
    m_editor = std::make_unique<Editor>();
    m_editor->resize(640, 600);
    m_editor->show();
    TcVideoItem* row = probedRow(m_grey, KxProfileFixture::SixChannels);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(row));
    QVERIFY(m_editor->isPageEnabled(TcVideoEditorEx::Page3D));
    // With the switch on, the 3D page is usable and is the one shown when the row loads.
    QCOMPARE(m_editor->currentPage(), int(TcVideoEditorEx::Page3D));
    QVERIFY(!m_editor->get<QToolButton>("btn3D")->isHidden());
    m_editor->get<QCheckBox>("chk3DEnable")->setChecked(true);
    m_editor->get<QRadioButton>(radio.toLatin1().constData())->setChecked(true);
    QTEST(m_editor->workingSettings()->video3D.outputType, "type");
    QTEST(m_editor->get<QLabel>("labelOutResolution")->text(), "frame");
    QTEST(m_editor->get<QLabel>("labelOutLREyeResolution")->text(), "eye");
    QCOMPARE(m_editor->get<QLabel>("labelOutAspectRatio")->text(),
             QStringLiteral("Aspect Ratio: 16:9"));
    QVERIFY(m_editor->hasChanges());

    // Restore Defaults takes the row's profile, which has no 3D output.
    m_editor->get<QPushButton>("btnRestoreDefaults")->click();
    const TcEditSettings* record = m_editor->workingSettings();
    QCOMPARE(record->video3D.outputType, 0);
    QCOMPARE(record->video3D.depth, 0);
    QVERIFY(!(record->flags & TcEditSettings::Video3DFlag));
    QVERIFY(!m_editor->get<QCheckBox>("chk3DEnable")->isChecked());
    // The depth box keeps showing 5 while the record's depth is 0.
    QCOMPARE(m_editor->spin("spin3DDepth")->value(), 5);
    QCOMPARE(m_editor->get<QLabel>("labelOutLREyeResolution")->text(),
             QStringLiteral("Left/Right Eye Size: -"));
}

void TestTcVideoEditorEx::languageChangeChangesNoSetting()
{
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(row));
    // Non-default choices are set in all three lists by their data values. After the language
    // change each list must keep the same data, the same entry count and the same record values,
    // with no settings signal.
    m_editor->get<QCheckBox>("chk3DEnable")->setChecked(true);
    m_editor->get<QRadioButton>("radio3DAnaglyph")->setChecked(true);
    auto* anaglyph = m_editor->get<QComboBox>("cmb3DAnaglyph");
    auto* zoom = m_editor->get<QComboBox>("cmbZoomMode");
    auto* aspect = m_editor->get<QComboBox>("cmbAspectRatioMode");
    anaglyph->setCurrentIndex(anaglyph->findData(15));
    zoom->setCurrentIndex(zoom->findData(4));
    aspect->setCurrentIndex(aspect->findData(3));
    const TcEditSettings before(*m_editor->workingSettings());
    QSignalSpy changed(m_editor.get(), &TcVideoEditorEx::editSettingChanged);

    // Delivered synchronously, so every check below sees the editor after it has handled the
    // event.
    QEvent event(QEvent::LanguageChange);
    QApplication::sendEvent(m_editor.get(), &event);

    QCOMPARE(changed.count(), 0);
    QCOMPARE(anaglyph->currentData().toInt(), 15);
    QCOMPARE(zoom->currentData().toInt(), 4);
    QCOMPARE(aspect->currentData().toInt(), 3);
    // The counts show that the lists were not refilled with duplicate entries.
    QCOMPARE(anaglyph->count(), 10);
    QCOMPARE(zoom->count(), 4);
    const TcEditSettings* after = m_editor->workingSettings();
    QCOMPARE(after->video3D.outputType, before.video3D.outputType);
    QCOMPARE(after->crop.zoom, before.crop.zoom);
    QCOMPARE(after->crop.zoom, 4);
}

// --- Apply, restore ---------------------------------------------------------------------------

void TestTcVideoEditorEx::applyAndRestore()
{
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    row->editSettings()->flags |= 0x1000; // a bit the editor does not own
    QVERIFY(m_editor->setEditItem(row));
    m_editor->get<QSlider>("sliderBrightness")->setValue(40);
    // 150% is written as 150 x 256 / 100 = 384.
    m_editor->spin("spinOutputVolume")->setValue(150);
    QVERIFY(m_editor->hasChanges());
    // The flags checked below show which blocks apply writes: effect, crop and volume are set, the
    // mark is not because the watermark was never enabled, and the foreign 0x1000 bit survives.
    QVERIFY(m_editor->applyToItem());
    const TcEditSettings* stored = row->editSettings();
    QCOMPARE(stored->effect.brightness, 40.0);
    QCOMPARE(stored->volume, 384);
    QVERIFY(stored->flags & TcEditSettings::EffectFlag);
    QVERIFY(stored->flags & TcEditSettings::CropFlag);
    QVERIFY(stored->flags & TcEditSettings::VolumeFlag);
    QVERIFY(!(stored->flags & TcEditSettings::MarkFlag));
    QVERIFY(stored->flags & 0x1000);
    QVERIFY(!m_editor->hasChanges());

    // Restore All resets every usable page; the row keeps its values until applied again.
    m_editor->onAllSettingReset();
    QCOMPARE(m_editor->workingSettings()->effect.brightness, 0.0);
    QCOMPARE(m_editor->workingSettings()->volume, 256);
    QVERIFY(m_editor->hasChanges());
    QCOMPARE(row->editSettings()->volume, 384);

    // A row taken out of the list is never written through.
    m_model->removeItems({indexOf(row)}, nullptr);
    // Once the row has left the list, the editor reports no pending changes and refuses to apply.
    QVERIFY(!m_editor->hasChanges());
    QVERIFY(!m_editor->applyToItem());
}

// --- Watermark --------------------------------------------------------------------------------

void TestTcVideoEditorEx::textMarkPictureIsOwnedByTheRow()
{
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(row));
    m_editor->showPage(TcVideoEditorEx::PageWatermark);
    auto* enable = m_editor->get<QCheckBox>("chkWatermarkEnable");
    auto* text = m_editor->get<QLineEdit>("edtWatermarkText");
    // Enabling the mark also enables the text box.
    enable->setChecked(true);
    QVERIFY(text->isEnabled());
    // Enabled with empty text: no file name yet.
    QCOMPARE(m_editor->workingSettings()->mark.mark_file[0], '\0');

    QTest::keyClicks(text, QStringLiteral("Hi"));
    // Each keystroke renders the text into a temporary picture file, and its path is copied into
    // the record's mark_file character array.
    const QString first = m_editor->workingWatermark().tempImagePath;
    QVERIFY(QFileInfo::exists(first));
    QCOMPARE(QString::fromUtf8(m_editor->workingSettings()->mark.mark_file), first);
    QImage picture(first);
    QVERIFY(!picture.isNull());
    QVERIFY(picture.hasAlphaChannel());
    // The rectangle is the text picture's size, corrected for the PSP output's 16:9 pixels:
    // 240 x 16 / (320 x 9) = 1.33 narrows the width.
    const TcMarkBlock& mark = m_editor->workingSettings()->mark;
    QCOMPARE(mark.h, picture.height());
    QCOMPARE(mark.w, int(picture.width() / (240.0 * 16 / (320.0 * 9))));
    // Somewhere in the picture the text is drawn opaque, and the corners stay clear.
    bool opaque = false;
    // The scan stops at the first fully opaque pixel.
    for (int y = 0; y < picture.height() && !opaque; ++y)
        for (int x = 0; x < picture.width() && !opaque; ++x)
            opaque = qAlpha(picture.pixel(x, y)) == 255;
    QVERIFY(opaque);
    QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);

    // Typing again makes a new file and deletes the previous one.
    QTest::keyClicks(text, QStringLiteral("!"));
    const QString second = m_editor->workingWatermark().tempImagePath;
    QVERIFY(second != first);
    QVERIFY(!QFileInfo::exists(first));
    QVERIFY(QFileInfo::exists(second));

    // The spin boxes refuse a rectangle past the frame (320 wide for the PSP output).
    const int width = m_editor->spin("spinWatermarkWidth")->value();
    // 320 - width + 5 would put the right edge 5 past the frame; the box refuses it and stays at
    // 0.
    m_editor->spin("spinWatermarkLeft")->setValue(320 - width + 5);
    QCOMPARE(m_editor->spin("spinWatermarkLeft")->value(), 0);
    m_editor->spin("spinWatermarkLeft")->setValue(10);
    // mark refers to the working record, so it sees each accepted box value at once.
    QCOMPARE(mark.x, 10);
    m_editor->spin("spinWatermarkTransparent")->setValue(20);
    QCOMPARE(mark.transparency, 20);

    // Applying gives the row its own copy: the editor's file may go, the row's stays.
    QVERIFY(m_editor->applyToItem());
    const QString owned = row->watermarkInfo()->tempImagePath;
    QVERIFY(!owned.isEmpty());
    QVERIFY(owned != second);
    QVERIFY(QFileInfo::exists(owned));
    QVERIFY(row->editSettings()->flags & TcEditSettings::MarkFlag);
    QCOMPARE(QString::fromUtf8(row->editSettings()->mark.mark_file), owned);
    QCOMPARE(row->watermarkInfo()->text, QStringLiteral("Hi!"));
    // The row stores the position as a fraction of the 320-wide frame: 10 / 320 = 0.03125.
    QCOMPARE(row->watermarkInfo()->x, 10.0 / 320);
    // Destroying the editor deletes its own temporary picture, while the copy owned by the row
    // stays.
    m_editor.reset();
    QVERIFY(!QFileInfo::exists(second));
    QVERIFY(QFileInfo::exists(owned));
}

void TestTcVideoEditorEx::zeroWidthOutputMeasuresInTheSourceFrame()
{
    // A profile that keeps the source size: output width and height 0, a 16:9 display ratio.
    TcProfileItem* keep = m_profiles->add(40, QStringLiteral("Same size"), QStringLiteral(".mp4"),
                                          QStringLiteral("mp4"), QStringLiteral("libx264"), 0, 0,
                                          QStringLiteral("aac"), 2);
    QVERIFY(keep);
    TcVideoItem* row = probedRow(m_grey, 40);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(row));
    // With an output of 0 x 0 the mark is measured in the source's 320 x 240 frame.
    QCOMPARE(m_editor->markFrame(), QSize(320, 240));
    m_editor->get<QCheckBox>("chkWatermarkEnable")->setChecked(true);
    QTest::keyClicks(m_editor->get<QLineEdit>("edtWatermarkText"), QStringLiteral("Mark"));
    const QImage picture(m_editor->workingWatermark().tempImagePath);
    QVERIFY(!picture.isNull());
    const TcMarkBlock& mark = m_editor->workingSettings()->mark;
    // Measured in the 320 x 240 frame: r = 240 x 16 / (320 x 9) = 1.33.
    QCOMPARE(mark.w, int(picture.width() / (240.0 * 16 / (320.0 * 9))));
    QVERIFY(mark.w > 0 && mark.w <= 320);
    // The width box cannot exceed the width of that source frame.
    QCOMPARE(m_editor->spin("spinWatermarkWidth")->maximum(), 320);
}

void TestTcVideoEditorEx::tooLongPicturePathIsRefused()
{
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(row));
    m_editor->get<QCheckBox>("chkWatermarkEnable")->setChecked(true);
    m_editor->get<QRadioButton>("radioWatermarkPic")->setChecked(true);

    QString longFolder = m_dir.path();
    // Appends the same folder name until the path is at least 300 characters long; the picture
    // saved there is valid, so only its length can be refused.
    while (longFolder.size() < 300)
        longFolder += QStringLiteral("/a-rather-long-folder-name");
    QVERIFY(QDir().mkpath(longFolder));
    const QString tooLong = longFolder + QStringLiteral("/mark.png");
    QImage image(QSize(64, 32), QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(tooLong));
    m_editor->pictureAnswer = tooLong;
    QString message;
    int shown = 0;
    // Set up before the click: the next message box is answered with Ok, and its text and the
    // number of boxes shown are recorded.
    kxeAnswer(QDialogButtonBox::Ok, &message, &shown);
    m_editor->get<QToolButton>("btnWatermarkPicSel")->click();
    // QTRY_COMPARE keeps processing events until the box has been shown and answered.
    QTRY_COMPARE(shown, 1);
    QVERIFY2(message.contains(QStringLiteral("too long")), qPrintable(message));
    // After the refusal no picture path is stored, in the watermark info or in the record.
    QVERIFY(m_editor->workingWatermark().imagePath.isEmpty());
    QCOMPARE(m_editor->workingSettings()->mark.mark_file[0], '\0');

    // A path that fits is taken and the picture fitted: 64 x 32 stays as it is.
    const QString fits = m_dir.filePath(QStringLiteral("mark.png"));
    QVERIFY(image.save(fits));
    m_editor->pictureAnswer = fits;
    m_editor->get<QToolButton>("btnWatermarkPicSel")->click();
    // A path that fits is taken as given and copied into the record.
    QCOMPARE(m_editor->workingWatermark().imagePath, fits);
    QCOMPARE(QString::fromUtf8(m_editor->workingSettings()->mark.mark_file), fits);
    QCOMPARE(m_editor->workingSettings()->mark.w, 64);
    QCOMPARE(m_editor->workingSettings()->mark.h, 32);
}

// --- Joined rows, all rows --------------------------------------------------------------------

void TestTcVideoEditorEx::mergedRowIsEditedThroughAMember()
{
    TcVideoItem* sound = probedRow(m_tone);
    TcVideoItem* video = probedRow(m_grey);
    QVERIFY(sound && video);
    // The sound-only member comes first and the video member second.
    TcMergedItem* merged = addMerged({sound, video});
    QVERIFY(merged);
    QVERIFY(m_editor->setEditItem(merged));
    // The first member with video is the second.
    QVERIFY(m_editor->memberMode());
    QCOMPARE(m_editor->memberIndex(), 1);
    auto* members = m_editor->get<QComboBox>("cmbChildItem");
    QVERIFY(!members->isHidden());
    QCOMPARE(members->currentIndex(), 1);
    QCOMPARE(members->count(), 2);
    // A joined row is edited only on its 3D page (here hidden by the product).
    QVERIFY(!m_editor->isPageEnabled(TcVideoEditorEx::PageCrop));
    QVERIFY(!m_editor->hasChanges());
    QVERIFY(!m_editor->applyToItem()); // a merged row takes edits only with 3D on

    QSignalSpy switched(m_editor.get(), &TcVideoEditorEx::previewchilditemchanged);
    // Switching to the sound member emits the preview signal once, and that member has no video
    // stream to select.
    members->setCurrentIndex(0);
    QCOMPARE(switched.count(), 1);
    QCOMPARE(m_editor->memberIndex(), 0);
    QVERIFY(m_editor->workingSettings()->selectedVideoStream() == nullptr);
}

void TestTcVideoEditorEx::applyToAllUsesTheEditedRow()
{
    TcVideoItem* first = probedRow(m_grey);
    TcVideoItem* second = probedRow(m_quarters);
    QVERIFY(first && second);
    QVERIFY(m_editor->setEditItem(first));
    m_editor->showPage(TcVideoEditorEx::PageEffect);
    // Contrast and volume are both changed on the first row before Apply to All.
    m_editor->spin("spinContrast")->setValue(25);
    m_editor->spin("spinOutputVolume")->setValue(50);

    // The Crop page's Apply to All is hidden and does nothing.
    m_editor->showPage(TcVideoEditorEx::PageCrop);
    QVERIFY(m_editor->get<QPushButton>("btnApplyToAll")->isHidden());

    m_editor->showPage(TcVideoEditorEx::PageEffect);
    QSignalSpy changed(m_editor.get(), &TcVideoEditorEx::editSettingChanged);
    int shown = 0;
    // Answers the confirmation box with Yes and counts how often one was shown.
    kxeAnswer(QDialogButtonBox::Yes, nullptr, &shown);
    m_editor->get<QPushButton>("btnApplyToAll")->click();
    QTRY_COMPARE(shown, 1);
    // A single settings signal for the whole Apply to All.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(second->editSettings()->effect.contrast, 25.0);
    // The edited row receives the contrast as well as the other row.
    QCOMPARE(first->editSettings()->effect.contrast, 25.0);
    // The volume is not part of the effect settings copied to every row.
    QCOMPARE(second->editSettings()->volume, 256);
}

// --- Preview ----------------------------------------------------------------------------------

void TestTcVideoEditorEx::previewFollowsEditsPlayingAndPaused()
{
    TcVideoItem* row = probedRow(m_long);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(row));
    m_editor->showPage(TcVideoEditorEx::PageEffect);
    auto* play = m_editor->get<QToolButton>("btnPlay");
    auto* pause = m_editor->get<QToolButton>("btnPause");
    // Play is usable as soon as a row with video is loaded.
    QVERIFY(play->isEnabled());
    play->click();
    // The pause button showing marks that playback has started; the preview wrapper may come
    // later. Both waits allow 30 seconds for slow machines.
    QTRY_VERIFY_WITH_TIMEOUT(!pause->isHidden(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_editor->previewWrapper() != nullptr, 30000);
    // The read does not wait while the presenter is storing a frame: none then, and the waits
    // below ask again rather than take it for a picture of no level. Each wait keeps the answer
    // that ended it; asking once more after the wait could meet a frame being stored.
    auto renderedLevel = [&]() -> std::optional<double> {
        QImage frame;
        if (!m_editor->previewWrapper()->renderImage(frame) || frame.isNull())
            return std::nullopt;
        // The middle of the picture: the output's 16:9 frame letterboxes the 4:3 source.
        return kxeMeanLevel(frame.copy(frame.width() / 4, frame.height() / 4, frame.width() / 2,
                                       frame.height() / 2));
    };
    // Polls the rendered level for up to 30 seconds until a frame gives a value wanted accepts; a
    // missing frame only means "ask again".
    auto levelIs = [&](const std::function<bool(double)>& wanted) {
        return QTest::qWaitFor(
            [&] {
                const std::optional<double> level = renderedLevel();
                return level && wanted(*level);
            },
            30000);
    };
    std::optional<double> read;
    // The read that ended the wait is the one kept, not a fresh one.
    QVERIFY(QTest::qWaitFor([&] { return (read = renderedLevel()).has_value(); }, 30000));
    const double plain = *read;
    // The grey clip's middle must read between 100 and 160 before any brightness change.
    QVERIFY2(plain > 100 && plain < 160, qPrintable(QString::number(plain)));

    // While playing: brightness up reaches the running preview.
    m_editor->spin("spinBrightness")->setValue(60);
    QCOMPARE(m_editor->workingSettings()->effect.brightness, 60.0);
    // Brightness 60 must lift the level more than 40 above the plain reading.
    QVERIFY(levelIs([&](double level) { return level > plain + 40; }));

    // While paused: the change reaches the preview, and the next step shows it.
    pause->click();
    QTRY_VERIFY_WITH_TIMEOUT(!play->isHidden(), 30000);
    m_editor->spin("spinBrightness")->setValue(0);
    QCOMPARE(m_editor->workingSettings()->effect.brightness, 0.0);
    // A single step renders the paused frame again, now with the brightness back at 0.
    m_editor->get<QToolButton>("btnStepFrame")->click();
    // Back at 0, the level must come within 10 of the plain reading.
    QVERIFY(levelIs([&](double level) { return qAbs(level - plain) < 10; }));

    // Closing releases the preview wrapper and disables Stop.
    m_editor->closePreview();
    QVERIFY(m_editor->previewWrapper() == nullptr);
    QVERIFY(!m_editor->get<QToolButton>("btnStop")->isEnabled());
}

void TestTcVideoEditorEx::playPositionCountsInTheSource()
{
    // A row trimmed to start at second 5: the bar and the label stand for the whole source, so
    // the played second shows as 5 and on, against the source's length beside it.
    TcVideoItem* row = probedRow(m_long);
    QVERIFY(row);
    // Start 5 and length 100 on the 120-second source: the trimmed part runs from second 5 to
    // second 105.
    row->editSettings()->trim.trimStart = 5;
    row->editSettings()->trim.trimLength = 100;
    QVERIFY(m_editor->setEditItem(row));
    auto* bar = m_editor->get<WvPlaySeekingBar>("playSeekingBar");
    auto* label = m_editor->get<QLabel>("labelPlayPosition");
    // Before playing, both the bar and the label stand at the trim start against the source's
    // 00:02:00.
    QCOMPARE(bar->value(), 5);
    QCOMPARE(label->text(), QStringLiteral("00:00:05/00:02:00"));
    m_editor->get<QToolButton>("btnPlay")->click();
    // The first report of the player comes after its first whole second.
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() != 5, 60000);
    const int shown = bar->value();
    // Any second within the trimmed part after its first second is accepted, since how far
    // playback gets before the check depends on the machine.
    QVERIFY2(shown >= 6 && shown < 105, qPrintable(QString::number(shown)));
    QVERIFY2(label->text().endsWith(QStringLiteral("/00:02:00")), qPrintable(label->text()));
    // The part of the label before the slash is parsed as hh:mm:ss and turned into whole seconds.
    const int labelSeconds =
        QTime::fromString(label->text().section(QLatin1Char('/'), 0, 0), QStringLiteral("hh:mm:ss"))
            .msecsSinceStartOfDay() /
        1000;
    QVERIFY2(labelSeconds >= 6, qPrintable(label->text()));
    m_editor->closePreview();
}

KX_TEST_MAIN(TestTcVideoEditorEx)
#include "tst_tcvideoeditorex.moc"
