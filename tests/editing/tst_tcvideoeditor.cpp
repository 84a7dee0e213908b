/*
 * Drives the video editor widget and its dialog against real clips probed from a temporary
 * directory: a 10 s grey 320 x 240 clip, a 3 s tone file and a 2 s clip the probe reports as
 * interlaced. Each case adds a row with probedRow, loads it into an editor with setEditItem on one
 * tab, works the controls by object name, then reads workingSettings, or writes back with
 * applyToItem and reads the row. Editor scripts the watermark picture choice and exposes
 * eventFilter. RecordingEditor replaces the preview with RecordingPreview, which records opens,
 * seeks and frame steps and emits the preview signals itself, so no decoding runs. init makes a
 * fresh framework, list and editor for every case, and cleanup destroys that editor before tearing
 * the list down.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "editing/tcvideoeditdlg.h"
#include "editing/tcvideoeditor.h"
#include "editing/tcwatermarkrender.h"
#include "loading/qtcpreviewwrapper.h"
#include "loading/wvvideoviewer.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "tests/editing/editfixtures.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QToolButton>

#include <cstring>

namespace {

// The editor with a scripted picture choice.
class Editor : public TcVideoEditor
{
public:
    // Returned by chooseWatermarkPicture in place of a file dialog; the cancelled row of
    // choosingAWatermarkPicture sets a null QString to stand for a cancelled choice.
    QString pictureAnswer;
    // The argument is ignored, so no dialog ever opens and the answer is whatever the case stored
    // beforehand.
    QString chooseWatermarkPicture(const QString&) override { return pictureAnswer; }
    using TcVideoEditor::eventFilter;

    // findChild searches all descendants by object name, so controls nested inside tab pages are
    // found too. A missing name ends the whole run through qFatal instead of failing one case, so
    // callers may use the result without a null check.
    template <typename T> T* get(const char* name) const
    {
        T* child = findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    QSpinBox* spin(const char* name) const { return get<QSpinBox>(name); }
    QTimeEdit* time(const char* name) const { return get<QTimeEdit>(name); }
};

// A preview that records how it was opened and what it was told, and hands out one fixed
// picture as both the source and the result frame.
class RecordingPreview : public QTCPreviewWrapper
{
public:
    using QTCPreviewWrapper::QTCPreviewWrapper;
    // Points at the owning RecordingEditor's list and stays null until createPreviewWrapper sets
    // it; openInput dereferences it, so only wrappers made by RecordingEditor may be opened.
    QList<TcTrimBlock>* opened = nullptr;
    // Stays -1 until openInput copies the volume of the record it is given; playAndPlaySection
    // reads it to see the scaled preview volume.
    int volume = -1;
    // Each seek target in call order, so a case can tell one seek from none or several.
    QList<int> seeks;
    // Counts stepFrame calls; a disabled Step button must leave it at 0.
    int steps = 0;
    // Null until a case fills it, so originalImage and renderImage report failure until then.
    QImage frame;
    bool seek(int seconds) override
    {
        seeks.append(seconds);
        return true;
    }
    // Emits previewPaused synchronously, so the editor switches to its paused buttons before
    // stepFrame returns.
    bool stepFrame() override
    {
        ++steps;
        emit previewPaused();
        return true;
    }
    bool originalImage(QImage& out) override
    {
        out = frame;
        return !frame.isNull();
    }
    bool renderImage(QImage& out) override
    {
        out = frame;
        return !frame.isNull();
    }
    // Only the record argument is used; the other arguments are ignored, and the trim is appended
    // to the shared list so a case can check which section each open covered.
    bool openInput(int, int, int, int, int, int, int, int, int, quintptr,
                   const TcEditSettings* record) override
    {
        opened->append(record->trim);
        volume = record->volume;
        return true;
    }
    // previewStarted is emitted before play returns, so the editor shows its playing state right
    // after on_play.
    bool play() override
    {
        emit previewStarted();
        return true;
    }
    bool stop() override { return true; }
    // Always reports Playing at position 3; in playAndPlaySection that position lies inside the 2
    // to 7 s trim, which is why both trim buttons are enabled there.
    int previewState(int* lastProgress) const override
    {
        if (lastProgress)
            *lastProgress = 3;
        return Playing;
    }
};

// Supplies RecordingPreview as the preview and keeps every trim the editor opened a preview with.
class RecordingEditor : public TcVideoEditor
{
public:
    QList<TcTrimBlock> opened;
    RecordingPreview* last = nullptr;
    // Each call makes a new wrapper parented to the editor and points last at it, so after a stop
    // and a second play, last is the second wrapper while opened holds both trims.
    QTCPreviewWrapper* createPreviewWrapper() override
    {
        last = new RecordingPreview(this);
        last->opened = &opened;
        return last;
    }
};

// Seconds counted from midnight, e.g. clock(7) is 00:00:07; this is how the trim fields and labels
// show positions.
QTime clock(int seconds)
{
    return QTime(0, 0).addSecs(seconds);
}

} // namespace

// Runs each private slot as a case, with the _data slots feeding rows to their namesakes.
// setUpList, addRow, tearDownList and m_model are used here as members of KxListTestBase.
class TestTcVideoEditor : public KxListTestBase
{
    Q_OBJECT

private slots:
    // Makes the three media files once for the whole run, since every case probes one of them.
    void initTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void openAndApplyChangesNothing_data();
    void openAndApplyChangesNothing();
    void trimRules_data();
    void trimRules();
    void volumeScale_data();
    void volumeScale();
    void cropLimits_data();
    void cropLimits();
    void watermarkTextSizesTheMark();
    void rowWithoutVideo();
    void languageChangeKeepsTheChoices();
    void playAndPlaySection();
    void arrowKeysMoveTheRectangles_data();
    void arrowKeysMoveTheRectangles();
    void keptRatioMovesTheHeight();
    void dialogSaveQuestion_data();
    void dialogSaveQuestion();
    void dialogRestoresTheShownTab_data();
    void dialogRestoresTheShownTab();
    void dialogForAudioOnlyProducts();
    void seekFromThePlayBar_data();
    void seekFromThePlayBar();
    void stepAndStopOfThePreview_data();
    void stepAndStopOfThePreview();
    void effectResetFollowsInterlacing_data();
    void effectResetFollowsInterlacing();
    void choosingAWatermarkPicture_data();
    void choosingAWatermarkPicture();
    void colourChangeKeepsTheTextMarkSize();

private:
    // Returns nullptr when probing fails, so each caller's QVERIFY(row) stops the case before
    // anything is loaded.
    TcVideoItem* probedRow(const QString& path, int profile = KxProfileFixture::Psp);
    // Column 0 is the index setEditItem and applyToItem are given for a row.
    QModelIndex indexOf(TcVideoModelItem* row) const { return m_model->indexFromItem(row, 0); }

    // Holds the generated clips and pictures for the whole run; it is removed only when the object
    // is destroyed.
    QTemporaryDir m_dir;
    QString m_grey, m_tone, m_interlaced;
    // Recreated by init for every case, so no control state carries over from one case to the
    // next.
    std::unique_ptr<Editor> m_editor;
};

// The grey clip is 320 x 240 and 10 s long; every frame size, crop range and the 10 s trim maximum
// checked below come from these numbers.
void TestTcVideoEditor::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_grey = m_dir.filePath(QStringLiteral("grey.mp4"));
    m_tone = m_dir.filePath(QStringLiteral("tone.m4a"));
    QVERIFY(kxeGreyClip(m_grey, QStringLiteral("320x240"), 10));
    QVERIFY(kxeToneFile(m_tone, 3));
    m_interlaced = m_dir.filePath(QStringLiteral("interlaced.mp4"));
    // The two extra flags give a clip that effectResetFollowsInterlacing confirms is flagged
    // interlaced by the probe.
    QVERIFY(kxeGreyClip(m_interlaced, QStringLiteral("320x240"), 2, true, true));
}

// The framework is reset before the application directory and list are set up, so nothing from an
// earlier case remains. The editor is sized and shown so that visibility and enabled checks see it
// as a person would.
void TestTcVideoEditor::init()
{
    kxTestResetFramework();
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    setUpList();
    m_editor = std::make_unique<Editor>();
    m_editor->resize(640, 600);
    m_editor->show();
}

// The editor is destroyed first, while the rows it was loaded with still exist; the list teardown
// must then return 0.
void TestTcVideoEditor::cleanup()
{
    m_editor.reset();
    QCOMPARE(tearDownList(), 0);
}

TcVideoItem* TestTcVideoEditor::probedRow(const QString& path, int profile)
{
    bool ok = false;
    const TcMediaInfo info = kxeProbe(path, &ok);
    if (!ok)
        return nullptr;
    return addRow(path, profile, info);
}

// Each tab's controls: kind, text and range as the person meets them.
void TestTcVideoEditor::controls_data()
{
    // The tab index is the one the control must sit in, and kind is the exact class name of the
    // control.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    // Marks a control with no range to check; controls compares against the literal -1000, so the
    // two must stay equal.
    const int none = -1000;
    QTest::newRow("brightness") << 0 << "sliderBrightness"
                                << "WvSlider"
                                << "" << -100 << 100;
    QTest::newRow("brightness box") << 0 << "spxBrightness"
                                    << "QSpinBox"
                                    << "" << -100 << 100;
    QTest::newRow("contrast") << 0 << "sliderContrast"
                              << "WvSlider"
                              << "" << -100 << 100;
    QTest::newRow("saturation") << 0 << "spxSaturation"
                                << "QSpinBox"
                                << "" << -100 << 100;
    QTest::newRow("hue") << 0 << "sliderHue"
                         << "WvSlider"
                         << "" << -100 << 100;
    QTest::newRow("deinterlacing") << 0 << "chkDeinterlacing"
                                   << "QCheckBox"
                                   << "Deinterlacing" << none << none;
    QTest::newRow("volume") << 0 << "outputVolume"
                            << "WvSlider"
                            << "" << 0 << 200;
    QTest::newRow("volume box") << 0 << "spxOutputVolume"
                                << "QSpinBox"
                                << "" << 0 << 200;
    QTest::newRow("apply to all") << 0 << "chkApplyToAll"
                                  << "QCheckBox"
                                  << "Apply to all" << none << none;
    QTest::newRow("start label") << 1 << "label_6"
                                 << "QLabel"
                                 << "Start Time:" << none << none;
    QTest::newRow("start") << 1 << "tmTrimStart"
                           << "QTimeEdit"
                           << "" << none << none;
    QTest::newRow("end") << 1 << "tmTrimEnd"
                         << "QTimeEdit"
                         << "" << none << none;
    QTest::newRow("length label") << 1 << "label_8"
                                  << "QLabel"
                                  << "Select Length:" << none << none;
    QTest::newRow("length") << 1 << "tmTrimLength"
                            << "QTimeEdit"
                            << "" << none << none;
    QTest::newRow("keep aspect") << 2 << "chkKeepAspectRatio"
                                 << "QCheckBox"
                                 << "Keep Aspect Ratio:" << none << none;
    QTest::newRow("aspect modes") << 2 << "cmbAspectRatioMode"
                                  << "QComboBox"
                                  << "" << none << none;
    // Left can go up to 320 - 32 = 288 because the crop width is at least 32; the top limit 240 -
    // 24 = 216 follows the same way from the least height of 24.
    QTest::newRow("crop left") << 2 << "spinCropLeft"
                               << "QSpinBox"
                               << "" << 0 << 320 - 32;
    QTest::newRow("crop width") << 2 << "spinCropWidth"
                                << "QSpinBox"
                                << "" << 32 << 320;
    QTest::newRow("crop top") << 2 << "spinCropTop"
                              << "QSpinBox"
                              << "" << 0 << 240 - 24;
    QTest::newRow("crop height") << 2 << "spinCropHeight"
                                 << "QSpinBox"
                                 << "" << 24 << 240;
    QTest::newRow("zoom") << 2 << "cmbZoomMode"
                          << "QComboBox"
                          << "" << none << none;
    QTest::newRow("enable mark") << 3 << "chkWatermarkEnable"
                                 << "QCheckBox"
                                 << "Enable watermark" << none << none;
    QTest::newRow("text kind") << 3 << "radioWatermarkText"
                               << "QRadioButton"
                               << "Text:" << none << none;
    QTest::newRow("picture kind") << 3 << "radioWatermarkPic"
                                  << "QRadioButton"
                                  << "Picture:" << none << none;
    QTest::newRow("font") << 3 << "btnWatermarkTextFont"
                          << "QToolButton"
                          << "T" << none << none;
    QTest::newRow("colour") << 3 << "btnWatermarkTextColor"
                            << "QToolButton"
                            << "C" << none << none;
    QTest::newRow("picture") << 3 << "btnWatermarkPicSel"
                             << "QToolButton"
                             << "..." << none << none;
    // The PSP output frame is 320 x 240.
    QTest::newRow("mark left") << 3 << "spinWatermarkLeft"
                               << "QSpinBox"
                               << "" << 0 << 320;
    // The mark rectangle may span the whole frame in each direction, so width and left both go up
    // to 320, and height and top up to 240.
    QTest::newRow("mark top") << 3 << "spinWatermarkTop"
                              << "QSpinBox"
                              << "" << 0 << 240;
    QTest::newRow("mark width") << 3 << "spinWatermarkWidth"
                                << "QSpinBox"
                                << "" << 0 << 320;
    QTest::newRow("mark height") << 3 << "spinWatermarkHeight"
                                 << "QSpinBox"
                                 << "" << 0 << 240;
    // Transparency stops at 99, so a mark can never be fully invisible through this box.
    QTest::newRow("transparency") << 3 << "spinWatermarkTransparent"
                                  << "QSpinBox"
                                  << "" << 0 << 99;
}

// Checks one control per row: that it sits in the named tab, has the exact class, and shows the
// listed text and range.
void TestTcVideoEditor::controls()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    // Loading must open on the requested tab; the next check also fixes the order of the four tab
    // titles.
    QVERIFY(m_editor->setEditItem(indexOf(row), tab));
    auto* tabs = m_editor->get<QTabWidget>("tabVideoEdit");
    QCOMPARE(tabs->currentIndex(), tab);
    const QStringList titles{"Effect", "Trim", "Crop", "Watermark"};
    QCOMPARE(tabs->tabText(tab), titles.at(tab));
    QWidget* control = m_editor->findChild<QWidget*>(name);
    QVERIFY(control);
    // The control must lie within that tab's page, not merely exist somewhere in the editor.
    QVERIFY(tabs->widget(tab)->isAncestorOf(control));
    // Compares the exact class name, so a subclass of the expected control would fail this row.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    if (!text.isEmpty())
        QCOMPARE(control->property("text").toString(), text);
    if (minimum != -1000) {
        QCOMPARE(control->property("minimum").toInt(), minimum);
        QCOMPARE(control->property("maximum").toInt(), maximum);
    }
    // The time fields show hours, minutes and seconds, and none can go past the 10 s length of the
    // clip.
    if (auto* field = qobject_cast<QTimeEdit*>(control)) {
        QCOMPARE(field->displayFormat(), QStringLiteral("hh:mm:ss"));
        QCOMPARE(field->maximumTime(), clock(10));
    }
    // The zoom list holds four entries whose item data, in order, are 1, 5, 4 and 0; the editor
    // stores the data value, not the row index.
    if (name == QLatin1String("cmbZoomMode")) {
        auto* box = static_cast<QComboBox*>(control);
        QCOMPARE(box->count(), 4);
        const QList<int> data{1, 5, 4, 0};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(box->itemData(i).toInt(), data.at(i));
    }
}

// Opening the editor and taking its settings without a change leaves every value of the row
// as it was, also values the controls cannot show exactly.
void TestTcVideoEditor::openAndApplyChangesNothing_data()
{
    // The value columns are used only when edited is true. Volume 256 is 100 %; 254 is about 99.2
    // %, which the volume box cannot show exactly, and brightness 12.5 or hue -12.75 cannot be
    // shown by whole-number controls either.
    QTest::addColumn<bool>("edited");
    QTest::addColumn<double>("brightness");
    QTest::addColumn<int>("volume");
    QTest::addColumn<double>("trimLength");
    QTest::addColumn<bool>("mark");
    QTest::newRow("fresh row") << false << 0.0 << 256 << -1.0 << false;
    QTest::newRow("fractions and odd volume") << true << 12.5 << 254 << 3.0 << false;
    QTest::newRow("no trim of its own") << true << -7.25 << 100 << 0.0 << false;
    QTest::newRow("text mark") << true << 3.0 << 300 << 4.0 << true;
}

// Loads the same row on each of the four tabs into a fresh editor and applies it without touching
// anything; the row must come back byte for byte as it was.
void TestTcVideoEditor::openAndApplyChangesNothing()
{
    QFETCH(bool, edited);
    QFETCH(double, brightness);
    QFETCH(int, volume);
    QFETCH(double, trimLength);
    QFETCH(bool, mark);
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    TcEditSettings* record = row->editSettings();
    if (edited) {
        record->effect.brightness = brightness;
        record->effect.contrast = 33;
        record->effect.hue = -12.75;
        record->volume = volume;
        record->trim.trimStart = 2;
        record->trim.trimLength = trimLength;
        record->crop = TcCropBlock{8, 6, 200, 150, 5};
        row->aspectSettings()->keepAspect = false;
        row->aspectSettings()->aspectMode = 2;
    }
    if (mark) {
        TcWatermarkInfo* info = row->watermarkInfo();
        info->enabled = true;
        info->textMode = true;
        info->text = QStringLiteral("Mark");
        // Rendering the text writes a picture and sets tempImagePath, which the next lines use as
        // the mark file.
        const QSize size = TcWatermarkRender::renderText(*info, false);
        QVERIFY(!size.isEmpty());
        QVERIFY(record->mark.setMarkFile(info->tempImagePath.toUtf8()));
        info->pathBytes = info->tempImagePath.toUtf8();
        record->mark.x = 10;
        record->mark.y = 12;
        record->mark.w = size.width();
        record->mark.h = size.height();
        record->mark.transparency = 30;
    }
    // Copies taken before any editor loads the row, so later comparisons cannot see a value the
    // editor has already changed.
    const TcEditSettings before(*record);
    const TcKeepAspect aspect = *row->aspectSettings();
    const TcWatermarkInfo watermark = *row->watermarkInfo();

    for (int tab = 0; tab < 4; ++tab) {
        // A fresh editor for each tab, so no tab's loading can hide a change made while another
        // tab was loaded.
        auto editor = std::make_unique<Editor>();
        editor->show();
        QVERIFY(editor->setEditItem(indexOf(row), tab));
        QVERIFY(!editor->isModified());
        // Starts true so the check after applying proves applyToItem sets it to the state of Apply
        // to all, which is unchecked here.
        bool all = true;
        QVERIFY(editor->applyToItem(indexOf(row), all));
        QVERIFY(!all);
        const TcEditSettings& after = *row->editSettings();
        QCOMPARE(after.flags, before.flags);
        QCOMPARE(after.trim.trimStart, before.trim.trimStart);
        QCOMPARE(after.trim.trimLength, before.trim.trimLength);
        QCOMPARE(after.effect.brightness, before.effect.brightness);
        QCOMPARE(after.effect.contrast, before.effect.contrast);
        QCOMPARE(after.effect.hue, before.effect.hue);
        QCOMPARE(after.effect.saturation, before.effect.saturation);
        QCOMPARE(after.effect.deinterlace, before.effect.deinterlace);
        QCOMPARE(after.volume, before.volume);
        // The crop and mark blocks are compared as raw bytes, so fields not listed one by one
        // still count.
        QCOMPARE(std::memcmp(&after.crop, &before.crop, sizeof(TcCropBlock)), 0);
        QCOMPARE(std::memcmp(&after.mark, &before.mark, sizeof(TcMarkBlock)), 0);
        QCOMPARE(row->aspectSettings()->keepAspect, aspect.keepAspect);
        QCOMPARE(row->aspectSettings()->aspectMode, aspect.aspectMode);
        const TcWatermarkInfo& info = *row->watermarkInfo();
        QCOMPARE(info.enabled, watermark.enabled);
        QCOMPARE(info.text, watermark.text);
        // A row without a rendered picture is given a file name for one; one it had stays.
        if (!watermark.tempImagePath.isEmpty())
            QCOMPARE(info.tempImagePath, watermark.tempImagePath);
        QCOMPARE(info.pathBytes, watermark.pathBytes);
    }
}

// The trim fields correct each other: the start stays before the end, the length within the
// source; changing the start keeps the end, changing the end keeps the start.
void TestTcVideoEditor::trimRules_data()
{
    // With the row at 2 s for 5 s: a start of 3 keeps the end at 7, giving a length of 4; a start
    // of 7 or 9 is held back to 6, one second before the end; an end of 2 or 1 is pushed to 3,
    // giving a length of 1; a length of 0 becomes 1; a length of 9 runs past the 10 s source and
    // is cut to 10 - 2 = 8.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    // The row starts at 2 s for 5 s (end 7 s) of a 10 s clip.
    QTest::newRow("start later") << "tmTrimStart" << 3 << 3 << 4;
    QTest::newRow("start earlier") << "tmTrimStart" << 0 << 0 << 7;
    QTest::newRow("start at the end") << "tmTrimStart" << 7 << 6 << 1;
    QTest::newRow("start past the end") << "tmTrimStart" << 9 << 6 << 1;
    QTest::newRow("end later") << "tmTrimEnd" << 9 << 2 << 7;
    QTest::newRow("end at the start") << "tmTrimEnd" << 2 << 2 << 1;
    QTest::newRow("end before the start") << "tmTrimEnd" << 1 << 2 << 1;
    QTest::newRow("length shorter") << "tmTrimLength" << 3 << 2 << 3;
    QTest::newRow("length zero") << "tmTrimLength" << 0 << 2 << 1;
    QTest::newRow("length past the source") << "tmTrimLength" << 9 << 2 << 8;
}

// Sets one trim field and checks the working trim, all three time fields and both trim labels
// against the expected start and length.
void TestTcVideoEditor::trimRules()
{
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(int, start);
    QFETCH(int, length);
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    // The row starts at 2 s for 5 s, so the end field must show 7 before anything changes.
    row->editSettings()->trim = TcTrimBlock{2, 5};
    QVERIFY(m_editor->setEditItem(indexOf(row), TcVideoEditor::TabTrim));
    QCOMPARE(m_editor->time("tmTrimEnd")->time(), clock(7));
    // setTime emits its change signal synchronously, so the editor has already corrected the other
    // fields when the checks below run.
    m_editor->time(field.toLatin1().constData())->setTime(clock(value));
    QCOMPARE(int(m_editor->workingSettings()->trim.trimStart), start);
    QCOMPARE(int(m_editor->workingSettings()->trim.trimLength), length);
    QCOMPARE(m_editor->time("tmTrimStart")->time(), clock(start));
    QCOMPARE(m_editor->time("tmTrimLength")->time(), clock(length));
    QCOMPARE(m_editor->time("tmTrimEnd")->time(), clock(start + length));
    QCOMPARE(m_editor->get<QLabel>("labelTrimStart")->text(),
             clock(start).toString(QStringLiteral("hh:mm:ss")));
    QCOMPARE(m_editor->get<QLabel>("labelTrimEnd")->text(),
             clock(start + length).toString(QStringLiteral("hh:mm:ss")));
    // Only a trim different from the loaded 2 s for 5 s counts as a change; a correction that
    // lands back on the same values is not one.
    QCOMPARE(m_editor->isModified(), start != 2 || length != 5);
}

// The record stores the percent times 2.56 rounded up: 50 gives 128, 1 gives 2.56 and so 3, 99
// gives 253.44 and so 254, 200 gives 512. Read back, 3 * 100 / 256 is 1.17 and 254 * 100 / 256 is
// 99.2, both shown rounded down to the original percent.
void TestTcVideoEditor::volumeScale_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("stored");
    QTest::newRow("half") << 50 << 128;
    QTest::newRow("full") << 100 << 256;
    QTest::newRow("one") << 1 << 3;
    QTest::newRow("ninety-nine") << 99 << 254;
    QTest::newRow("double") << 200 << 512;
}

// Sets the volume box and checks the linked slider, the stored value, and that a second editor
// loading the applied row shows the same percent.
void TestTcVideoEditor::volumeScale()
{
    QFETCH(int, percent);
    QFETCH(int, stored);
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(indexOf(row), TcVideoEditor::TabEffect));
    // The slider follows the box, so both must read the percent afterwards.
    m_editor->spin("spxOutputVolume")->setValue(percent);
    QCOMPARE(m_editor->get<QSlider>("outputVolume")->value(), percent);
    QCOMPARE(m_editor->workingSettings()->volume, stored);
    // Loaded again, the stored value shows as the percent rounded down.
    bool all = false;
    QVERIFY(m_editor->applyToItem(indexOf(row), all));
    // A separate editor that is never shown, so nothing from the first editor's controls can carry
    // over into what it loads.
    Editor again;
    QVERIFY(again.setEditItem(indexOf(row), TcVideoEditor::TabEffect));
    QCOMPARE(again.spin("spxOutputVolume")->value(), percent);
}

void TestTcVideoEditor::cropLimits_data()
{
    QTest::addColumn<QString>("spin");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    // A 320 x 240 source cropped to (0, 0, 200, 150) first.
    QTest::newRow("width below the least") << "spinCropWidth" << 20 << 0 << 32;
    QTest::newRow("width inside") << "spinCropWidth" << 180 << 0 << 180;
    QTest::newRow("left past the edge") << "spinCropLeft" << 250 << 120 << 200;
    QTest::newRow("left inside") << "spinCropLeft" << 40 << 40 << 200;
}

// Each row changes the crop from (0, 0, 200, 150), so the editor must always report a change
// afterwards.
void TestTcVideoEditor::cropLimits()
{
    QFETCH(QString, spin);
    QFETCH(int, value);
    QFETCH(int, x);
    QFETCH(int, width);
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    // The fifth field is the zoom value, the same one the zoom list stores.
    row->editSettings()->crop = TcCropBlock{0, 0, 200, 150, 1};
    // Without a kept ratio a width change leaves the height alone, so only x and width need
    // checking.
    row->aspectSettings()->keepAspect = false;
    QVERIFY(m_editor->setEditItem(indexOf(row), TcVideoEditor::TabCrop));
    m_editor->spin(spin.toLatin1().constData())->setValue(value);
    QCOMPARE(m_editor->workingSettings()->crop.x, x);
    QCOMPARE(m_editor->workingSettings()->crop.w, width);
    QCOMPARE(m_editor->spin("spinCropLeft")->value(), x);
    QCOMPARE(m_editor->spin("spinCropWidth")->value(), width);
    QCOMPARE(m_editor->isModified(), true);
}

// A typed text sizes the mark to the text, never past the frame's right and bottom edges, and
// names the rendered picture in the record.
void TestTcVideoEditor::watermarkTextSizesTheMark()
{
    // With the left edge at 300, the text mark can be at most 320 - 300 = 20 wide, whatever the
    // width box said before or the text needs.
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(indexOf(row), TcVideoEditor::TabWatermark));
    m_editor->get<QCheckBox>("chkWatermarkEnable")->setChecked(true);
    // A width set before the text exists must not survive; typing sizes the mark to the text.
    m_editor->spin("spinWatermarkWidth")->setValue(10);
    m_editor->spin("spinWatermarkLeft")->setValue(300);
    QTest::keyClicks(m_editor->get<QLineEdit>("edtWatermarkText"), QStringLiteral("Hello"));
    const TcMarkBlock& mark = m_editor->workingSettings()->mark;
    QCOMPARE(mark.x, 300);
    QCOMPARE(mark.w, 20);
    // Only the range is checked, since the height depends on the font the text is rendered with.
    QVERIFY(mark.h > 0 && mark.h <= 240);
    const QString file = QString::fromUtf8(mark.mark_file);
    // The rendered text picture is named in the working record by the same path the working
    // watermark holds.
    QCOMPARE(file, m_editor->workingWatermark().tempImagePath);
    QImage picture(file);
    QVERIFY(!picture.isNull());
    QVERIFY(m_editor->isModified());
    // Return in the text field stays there.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QVERIFY(m_editor->eventFilter(m_editor->get<QLineEdit>("edtWatermarkText"), &enter));
}

// A sound-only row keeps Trim and the volume but disables the Crop and Watermark tabs and the
// picture controls on the Effect tab.
void TestTcVideoEditor::rowWithoutVideo()
{
    TcVideoItem* row = probedRow(m_tone, KxProfileFixture::Mp3);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(indexOf(row), TcVideoEditor::TabEffect));
    auto* tabs = m_editor->get<QTabWidget>("tabVideoEdit");
    QVERIFY(!tabs->isTabEnabled(TcVideoEditor::TabCrop));
    QVERIFY(!tabs->isTabEnabled(TcVideoEditor::TabWatermark));
    QVERIFY(tabs->isTabEnabled(TcVideoEditor::TabTrim));
    QVERIFY(!m_editor->get<QSlider>("sliderBrightness")->isEnabled());
    QVERIFY(!m_editor->get<QCheckBox>("chkDeinterlacing")->isEnabled());
    QVERIFY(m_editor->get<QSlider>("outputVolume")->isEnabled());
}

void TestTcVideoEditor::arrowKeysMoveTheRectangles_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    // Each press moves a rectangle by one pixel; a key other than the four arrows moves nothing
    // but is still consumed.
    QTest::newRow("crop left") << "wdgOrgVideo" << int(Qt::Key_Left) << -1 << 0;
    QTest::newRow("crop right") << "wdgOrgVideo" << int(Qt::Key_Right) << 1 << 0;
    QTest::newRow("crop up") << "wdgOrgVideo" << int(Qt::Key_Up) << 0 << -1;
    QTest::newRow("crop down") << "wdgOrgVideo" << int(Qt::Key_Down) << 0 << 1;
    QTest::newRow("crop other key") << "wdgOrgVideo" << int(Qt::Key_A) << 0 << 0;
    QTest::newRow("mark right") << "wdgOutVideo" << int(Qt::Key_Right) << 1 << 0;
    QTest::newRow("mark up") << "wdgOutVideo" << int(Qt::Key_Up) << 0 << -1;
}

// Both rectangles start at (20, 20), so each row can check that the key moved only the rectangle
// of the viewer it was sent to.
void TestTcVideoEditor::arrowKeysMoveTheRectangles()
{
    QFETCH(QString, viewer);
    QFETCH(int, key);
    QFETCH(int, dx);
    QFETCH(int, dy);
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    row->editSettings()->crop = TcCropBlock{20, 20, 200, 150, 1};
    row->aspectSettings()->keepAspect = false;
    row->editSettings()->mark.x = 20;
    row->editSettings()->mark.y = 20;
    row->editSettings()->mark.w = 50;
    row->editSettings()->mark.h = 40;
    // The watermark is enabled so that the mark rectangle on the result viewer can be moved at
    // all.
    row->watermarkInfo()->enabled = true;
    // Loaded on the Crop tab, yet the result viewer still moves the mark, so the viewer decides
    // which rectangle moves, not the tab shown.
    QVERIFY(m_editor->setEditItem(indexOf(row), TcVideoEditor::TabCrop));
    QWidget* target = m_editor->findChild<QWidget*>(viewer);
    QVERIFY(target);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // Every key press on the viewers is taken, arrows or not.
    QVERIFY(m_editor->eventFilter(target, &press));
    const TcEditSettings* w = m_editor->workingSettings();
    const bool crop = viewer == QLatin1String("wdgOrgVideo");
    QCOMPARE(crop ? w->crop.x : w->mark.x, 20 + dx);
    QCOMPARE(crop ? w->crop.y : w->mark.y, 20 + dy);
    // The other rectangle must keep its x of 20.
    QCOMPARE(crop ? w->mark.x : w->crop.x, 20);
}

// With a kept 16:9 ratio a new crop width brings the height along, shown in its box.
void TestTcVideoEditor::keptRatioMovesTheHeight()
{
    // 320 x 180 is already 16:9, so width 160 must bring the height to 160 * 9 / 16 = 90; one
    // pixel either way is allowed for rounding.
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    row->editSettings()->crop = TcCropBlock{0, 0, 320, 180, 1};
    row->aspectSettings()->keepAspect = true;
    // Ratio mode 2 is the 16:9 choice the comment above names.
    row->aspectSettings()->aspectMode = 2;
    QVERIFY(m_editor->setEditItem(indexOf(row), TcVideoEditor::TabCrop));
    m_editor->spin("spinCropWidth")->setValue(160);
    const TcCropBlock& crop = m_editor->workingSettings()->crop;
    QCOMPARE(crop.w, 160);
    QVERIFY2(qAbs(crop.h - 90) <= 1, qPrintable(QString::number(crop.h)));
    QCOMPARE(m_editor->spin("spinCropHeight")->value(), crop.h);
}

// Play shows the whole source, Play section only the trim; Play section waits while a preview
// runs; with the slider at 50 and the record at 256 the preview plays at 128.
void TestTcVideoEditor::playAndPlaySection()
{
    // The preview wrapper is RecordingPreview, so opens are recorded and the stop signal is
    // emitted by hand.
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    row->editSettings()->trim = TcTrimBlock{2, 5};
    row->editSettings()->volume = 256;
    RecordingEditor editor;
    editor.show();
    QVERIFY(editor.setEditItem(indexOf(row), TcVideoEditor::TabTrim));
    // With the row at 256 (100 %) and the slider at 50, the preview opens at 256 * 50 / 100 = 128.
    editor.setPreviewVolume(true, 50);
    auto* section = editor.findChild<QToolButton*>(QStringLiteral("btnPlayTrim"));
    // Play opens the preview with an empty trim, 0 and 0, which covers the whole source instead of
    // the row's section.
    editor.on_play();
    QCOMPARE(editor.opened.size(), 1);
    QCOMPARE(editor.opened.at(0).trimStart, 0.0);
    QCOMPARE(editor.opened.at(0).trimLength, 0.0);
    QCOMPARE(editor.last->volume, 128);
    // Play section is disabled while any preview runs, so two previews are never open at once.
    QVERIFY(!section->isEnabled());
    // Position 3 lies inside the trim: both trim buttons may set it.
    QVERIFY(editor.findChild<QToolButton*>(QStringLiteral("btnTrimStart"))->isEnabled());
    QVERIFY(editor.findChild<QToolButton*>(QStringLiteral("btnTrimEnd"))->isEnabled());
    // The working record keeps its trim while the whole source plays.
    QCOMPARE(editor.workingSettings()->trim.trimStart, 2.0);
    // A stop emitted by the preview releases the wrapper and enables Play section again.
    emit editor.last->previewStopped(false);
    QVERIFY(section->isEnabled());
    QVERIFY(editor.previewWrapper() == nullptr);
    // The second open carries the row's own trim of 2 s for 5 s.
    section->click();
    QCOMPARE(editor.opened.size(), 2);
    QCOMPARE(editor.opened.at(1).trimStart, 2.0);
    QCOMPARE(editor.opened.at(1).trimLength, 5.0);
    // Turning the preview volume off disables its slider, and previewVolume then returns false
    // while still giving the slider value of 50.
    editor.setPreviewVolume(false, 50);
    QVERIFY(!editor.findChild<QSlider*>(QStringLiteral("previewVolume"))->isEnabled());
    int volume = 0;
    QVERIFY(!editor.previewVolume(volume));
    QCOMPARE(volume, 50);
}

// Refilling the lists after a language change keeps each list's choice and writes nothing.
void TestTcVideoEditor::languageChangeKeepsTheChoices()
{
    // Zoom 5 and ratio mode 3 are values the lists carry as item data, so the choices can be
    // checked by data after the lists are refilled.
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    row->editSettings()->crop.zoom = 5;
    row->aspectSettings()->keepAspect = true;
    row->aspectSettings()->aspectMode = 3;
    QVERIFY(m_editor->setEditItem(indexOf(row), TcVideoEditor::TabCrop));
    auto* zoom = m_editor->get<QComboBox>("cmbZoomMode");
    auto* mode = m_editor->get<QComboBox>("cmbAspectRatioMode");
    QCOMPARE(zoom->currentData().toInt(), 5);
    QCOMPARE(mode->currentData().toInt(), 3);
    QEvent change(QEvent::LanguageChange);
    // The event is delivered synchronously, so the lists are already refilled when the checks
    // below run.
    QCoreApplication::sendEvent(m_editor.get(), &change);
    QCOMPARE(zoom->currentData().toInt(), 5);
    QCOMPARE(mode->currentData().toInt(), 3);
    QCOMPARE(m_editor->workingSettings()->crop.zoom, 5);
    QCOMPARE(m_editor->aspectMode(), 3);
    // Refilling selects the same entries again without counting as a change by the person.
    QVERIFY(!m_editor->isModified());
}

// Closing with changes asks; Yes keeps them (accepted), No drops them (rejected), Cancel stays;
// without changes nothing is asked; Ok never asks.
void TestTcVideoEditor::dialogSaveQuestion_data()
{
    // An answer of 0 scripts no reply because no question should appear; a result of -1 means the
    // dialog must still be open.
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("result"); // -1: still open
    QTest::newRow("unchanged Escape") << false << "escape" << 0 << 0 << int(QDialog::Rejected);
    QTest::newRow("unchanged title bar") << false << "close" << 0 << 0 << int(QDialog::Rejected);
    QTest::newRow("changed Escape, Yes")
        << true << "escape" << int(QDialogButtonBox::Yes) << 1 << int(QDialog::Accepted);
    QTest::newRow("changed Escape, No")
        << true << "escape" << int(QDialogButtonBox::No) << 1 << int(QDialog::Rejected);
    QTest::newRow("changed Escape, Cancel")
        << true << "escape" << int(QDialogButtonBox::Cancel) << 1 << -1;
    QTest::newRow("changed title bar, Yes")
        << true << "close" << int(QDialogButtonBox::Yes) << 1 << int(QDialog::Accepted);
    QTest::newRow("changed title bar, Cancel")
        << true << "close" << int(QDialogButtonBox::Cancel) << 1 << -1;
    QTest::newRow("changed Ok") << true << "ok" << 0 << 0 << int(QDialog::Accepted);
}

// Closes the dialog in one of three ways, with or without a change, and checks how often the save
// question appeared, its text, and how the dialog finished.
void TestTcVideoEditor::dialogSaveQuestion()
{
    QFETCH(bool, change);
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(int, asked);
    QFETCH(int, result);
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    TcVideoEditDlg dialog;
    dialog.setEditItem(indexOf(row), TcVideoEditor::TabEffect);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Setting the contrast box to 20 is the change that makes the dialog ask on closing.
    if (change)
        dialog.editor()->findChild<QSpinBox*>(QStringLiteral("spxContrast"))->setValue(20);
    int shown = 0;
    QString text;
    // Scripts the reply to the next question box and records its text and how many boxes were
    // shown.
    if (answer != 0)
        kxeAnswer(QDialogButtonBox::StandardButton(answer), &text, &shown);
    QSignalSpy finished(&dialog, &QDialog::finished);
    // QDialog's Escape key calls reject(), and close() goes the way of the title-bar close button,
    // so both paths are covered without real input.
    if (how == QLatin1String("escape"))
        dialog.reject();
    else if (how == QLatin1String("close"))
        dialog.close();
    else
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(shown, asked);
    if (asked)
        QCOMPARE(text, QStringLiteral("You have changed some settings. Do you want to save the "
                                      "changes before exiting?"));
    // After Cancel the dialog stays open with the change still in the working settings.
    if (result < 0) {
        QVERIFY(finished.isEmpty());
        QVERIFY(dialog.isVisible());
        QCOMPARE(int(dialog.editor()->workingSettings()->effect.contrast), 20);
    } else {
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), result);
    }
    // The row itself changes only when the caller applies.
    QCOMPARE(row->editSettings()->effect.contrast, 0.0);
}

// Restore Defaults restores the tab shown, and only it.
void TestTcVideoEditor::dialogRestoresTheShownTab_data()
{
    // The Watermark tab has no row here; only these three tabs are covered.
    QTest::addColumn<int>("tab");
    QTest::newRow("effect") << int(TcVideoEditor::TabEffect);
    QTest::newRow("trim") << int(TcVideoEditor::TabTrim);
    QTest::newRow("crop") << int(TcVideoEditor::TabCrop);
}

// Every tab's values start away from the defaults, so a restore of the wrong tab would show up in
// another tab's values.
void TestTcVideoEditor::dialogRestoresTheShownTab()
{
    QFETCH(int, tab);
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    row->editSettings()->effect.brightness = 40;
    row->editSettings()->trim = TcTrimBlock{2, 3};
    row->editSettings()->crop = TcCropBlock{10, 10, 100, 80, 0};
    TcVideoEditDlg dialog;
    dialog.setEditItem(indexOf(row), tab);
    dialog.show();
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::RestoreDefaults)->click();
    const TcEditSettings* w = dialog.editor()->workingSettings();
    // The defaults are brightness 0, a trim of the whole 10 s clip from 0 s, and a full 320 x 240
    // crop with zoom 1.
    QCOMPARE(w->effect.brightness, tab == TcVideoEditor::TabEffect ? 0.0 : 40.0);
    QCOMPARE(w->trim.trimStart, tab == TcVideoEditor::TabTrim ? 0.0 : 2.0);
    QCOMPARE(w->trim.trimLength, tab == TcVideoEditor::TabTrim ? 10.0 : 3.0);
    QCOMPARE(w->crop.w, tab == TcVideoEditor::TabCrop ? 320 : 100);
    QCOMPARE(w->crop.h, tab == TcVideoEditor::TabCrop ? 240 : 80);
    QCOMPARE(w->crop.zoom, tab == TcVideoEditor::TabCrop ? 1 : 0);
}

// Loads a product setting for audio-only output before the dialog is built, so the editor is made
// with just the Effect and Trim tabs.
void TestTcVideoEditor::dialogForAudioOnlyProducts()
{
    QVERIFY(kxProductInfo::instance()->loadProductExtendXml(
        QStringLiteral("<E><Param name=\"isOnlyAudioOutput\" value=\"1\"/></E>")));
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    TcVideoEditDlg dialog;
    dialog.setEditItem(indexOf(row), TcVideoEditor::TabEffect);
    // The tab list shrinks to two entries, so Crop and Watermark are removed, not just disabled,
    // and the video effect controls are disabled while the volume stays enabled.
    auto* tabs = dialog.editor()->findChild<QTabWidget*>(QStringLiteral("tabVideoEdit"));
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Effect"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Trim"));
    QVERIFY(!dialog.editor()->findChild<QSlider*>(QStringLiteral("sliderHue"))->isEnabled());
    QVERIFY(dialog.editor()->findChild<QSlider*>(QStringLiteral("outputVolume"))->isEnabled());
    // The dialog's log starts empty at every opening.
    QFile log(TcVideoEditDlg::logPath());
    // The log file must exist and be empty once the dialog has opened.
    QVERIFY(log.exists());
    QCOMPARE(log.size(), qint64(0));
}

// A person's action on the play bar (a drag, a key) seeks the open preview to the new value;
// a position the preview reports moves the bar without seeking; without a preview nothing seeks.
void TestTcVideoEditor::seekFromThePlayBar_data()
{
    // Right moves the slider from 0 by one step, so the preview seeks to 1; a reported position of
    // 4 moves the bar with no seek; dragging to 6 with no preview open leaves no wrapper at all.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QList<int>>("seeks");
    QTest::addColumn<int>("position");
    QTest::newRow("dragged") << "drag" << true << QList<int>{6} << 6;
    QTest::newRow("key step") << "key" << true << QList<int>{1} << 1;
    QTest::newRow("reported position") << "report" << true << QList<int>{} << 4;
    QTest::newRow("dragged without a preview") << "drag" << false << QList<int>{} << 6;
}

// The seek list of the wrapper shows whether the editor treated the slider change as the person's
// action or as the preview's report.
void TestTcVideoEditor::seekFromThePlayBar()
{
    QFETCH(QString, how);
    QFETCH(bool, playing);
    QFETCH(QList<int>, seeks);
    QFETCH(int, position);
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    RecordingEditor editor;
    editor.show();
    QVERIFY(editor.setEditItem(indexOf(row), TcVideoEditor::TabEffect));
    auto* bar = editor.findChild<QWidget*>(QStringLiteral("trimSeekingBar"));
    QVERIFY(bar);
    auto* slider = bar->findChild<QSlider*>();
    QVERIFY(slider);
    // A freshly loaded row puts the bar at 0.
    QCOMPARE(slider->value(), 0);
    if (playing) {
        editor.on_play();
        QVERIFY(editor.last);
    }
    if (how == QLatin1String("drag"))
        slider->setSliderPosition(6);
    else if (how == QLatin1String("key"))
        QTest::keyClick(slider, Qt::Key_Right);
    else
        emit editor.last->progressChanged(4);
    QCOMPARE(slider->value(), position);
    // The current-time label shows only what the preview reports; a drag or key leaves it at 0
    // until the preview reports back.
    QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("labelCurrentTime"))->text(),
             clock(how == QLatin1String("report") ? 4 : 0).toString(QStringLiteral("hh:mm:ss")));
    if (playing)
        QCOMPARE(editor.last->seeks, seeks);
    else
        QVERIFY(editor.previewWrapper() == nullptr);
}

// Step frame needs a running preview with a picture: it asks the preview for one frame, which
// pauses it. A stopped preview clears the last source and result pictures and goes back to the
// idle buttons; a row without video keeps its still picture in both viewers.
void TestTcVideoEditor::stepAndStopOfThePreview_data()
{
    QTest::addColumn<bool>("video");
    QTest::newRow("video row") << true;
    QTest::newRow("sound-only row") << false;
}

// Follows the buttons and the two viewers through step, pause, resume and stop, for a video row
// and for a sound-only row.
void TestTcVideoEditor::stepAndStopOfThePreview()
{
    QFETCH(bool, video);
    TcVideoItem* row = video ? probedRow(m_grey) : probedRow(m_tone, KxProfileFixture::Mp3);
    QVERIFY(row);
    RecordingEditor editor;
    editor.show();
    QVERIFY(editor.setEditItem(indexOf(row), TcVideoEditor::TabTrim));
    auto* step = editor.findChild<QToolButton*>(QStringLiteral("btnStepFrame"));
    // Step frame starts disabled because no preview is open.
    QVERIFY(!step->isEnabled());
    // Without a preview the command does nothing (and opens none).
    editor.on_stepFrame();
    QVERIFY(editor.previewWrapper() == nullptr);
    editor.on_play();
    QVERIFY(editor.last);
    // After play, step is enabled only for a video row.
    QCOMPARE(step->isEnabled(), video);
    // Clicking a disabled button does nothing, so on the sound-only row no step reaches the
    // preview.
    step->click();
    QCOMPARE(editor.last->steps, video ? 1 : 0);
    // On the video row the step pauses the preview, bringing Play back into view; on the
    // sound-only row the preview is still playing, so Play stays hidden.
    QCOMPARE(editor.findChild<QToolButton*>(QStringLiteral("btnPlay"))->isHidden(), !video);
    // Starting again puts the editor back into its playing buttons before frames arrive.
    emit editor.last->previewStarted();
    // The frame is filled before the output signals, because the editor fetches the pictures from
    // the wrapper when those signals arrive.
    editor.last->frame = QImage(320, 240, QImage::Format_RGB888);
    editor.last->frame.fill(Qt::darkGreen);
    emit editor.last->gotOutputOriginal(0.04);
    emit editor.last->gotOutputRender(0.04);
    auto* original = editor.findChild<WvVideoViewer*>(QStringLiteral("wdgOrgVideo"));
    auto* render = editor.findChild<WvVideoViewer*>(QStringLiteral("wdgOutVideo"));
    QVERIFY(original && render);
    QVERIFY(original->hasFrame());
    QVERIFY(render->hasFrame());
    auto* play = editor.findChild<QToolButton*>(QStringLiteral("btnPlay"));
    auto* pause = editor.findChild<QToolButton*>(QStringLiteral("btnPause"));
    QVERIFY(play->isHidden());
    QVERIFY(!pause->isHidden());

    emit editor.last->previewStopped(false);
    // A row without video shows the sound picture, which no stop takes away.
    QCOMPARE(original->hasFrame(), !video);
    QCOMPARE(render->hasFrame(), !video);
    QCOMPARE(original->isShowingStillImage(), !video);
    QVERIFY(!play->isHidden());
    QVERIFY(pause->isHidden());
    // After a stop every control that needs a running preview is disabled, while Play section can
    // start a new one.
    for (const char* name : {"btnStepFrame", "btnStop", "btnTrimStart", "btnTrimEnd"})
        QVERIFY2(!editor.findChild<QToolButton*>(QLatin1String(name))->isEnabled(), name);
    QVERIFY(editor.findChild<QToolButton*>(QStringLiteral("btnPlayTrim"))->isEnabled());
    QVERIFY(editor.previewWrapper() == nullptr);
}

// Restoring the Effect tab zeroes the four sliders, sets the volume to 100 %, clears Apply to
// all and turns deinterlacing on exactly for a source flagged interlaced.
void TestTcVideoEditor::effectResetFollowsInterlacing_data()
{
    // Only whether the probe flags the source as interlaced decides the restored deinterlacing
    // switch.
    QTest::addColumn<bool>("interlaced");
    QTest::newRow("interlaced source") << true;
    QTest::newRow("progressive source") << false;
}

void TestTcVideoEditor::effectResetFollowsInterlacing()
{
    QFETCH(bool, interlaced);
    TcVideoItem* row = probedRow(interlaced ? m_interlaced : m_grey);
    QVERIFY(row);
    // Confirms the probe saw the interlaced flag the row is meant to have, so the rest of the case
    // is not checking the wrong source.
    QCOMPARE(row->editSettings()->selectedVideoStream()->interlaced != 0, interlaced);
    TcEditSettings* record = row->editSettings();
    record->effect.brightness = 30;
    record->effect.saturation = -20;
    // The row starts with the switch the other way round, so the reset has to move it.
    record->effect.deinterlace = interlaced ? 0 : 1;
    // 128 is 50 %, so the restored 100 % shows as 256 in the record.
    record->volume = 128;
    QVERIFY(m_editor->setEditItem(indexOf(row), TcVideoEditor::TabEffect));
    auto* deinterlace = m_editor->get<QCheckBox>("chkDeinterlacing");
    auto* all = m_editor->get<QCheckBox>("chkApplyToAll");
    QCOMPARE(deinterlace->isChecked(), !interlaced);
    all->setChecked(true);
    // Restores only the tab on show, here Effect.
    m_editor->resetCurrentTab();
    QCOMPARE(deinterlace->isChecked(), interlaced);
    QCOMPARE(m_editor->workingSettings()->effect.deinterlace, interlaced ? 1 : 0);
    QCOMPARE(m_editor->workingSettings()->effect.brightness, 0.0);
    QCOMPARE(m_editor->workingSettings()->effect.saturation, 0.0);
    QCOMPARE(m_editor->spin("spxBrightness")->value(), 0);
    QCOMPARE(m_editor->spin("spxOutputVolume")->value(), 100);
    QCOMPARE(m_editor->workingSettings()->volume, 256);
    QVERIFY(!all->isChecked());
}

// A chosen picture becomes the mark: its path shows and goes into the record, and the mark
// rectangle takes the picture's size, at most the rest of the 320 x 240 frame and a quarter of
// it each way. Cancelling the choice changes nothing.
void TestTcVideoEditor::choosingAWatermarkPicture_data()
{
    // Each side is limited to a quarter of the frame, 80 x 60, and to the room left of the left
    // edge: a 200 x 150 picture becomes 80 x 60; at left 290 the width is 320 - 290 = 30 and the
    // 48 height fits; cancelling leaves a 0 x 0 mark.
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QSize>("mark");
    QTest::newRow("small picture") << QSize(64, 48) << 0 << false << QSize(64, 48);
    QTest::newRow("large picture") << QSize(200, 150) << 0 << false << QSize(80, 60);
    QTest::newRow("near the right edge") << QSize(64, 48) << 290 << false << QSize(30, 48);
    QTest::newRow("cancelled") << QSize(64, 48) << 0 << true << QSize(0, 0);
}

// Saves a picture of the row's size, chooses it for the mark, and checks the path field, the
// working record and, after applying, the row's watermark data.
void TestTcVideoEditor::choosingAWatermarkPicture()
{
    QFETCH(QSize, picture);
    QFETCH(int, left);
    QFETCH(bool, cancel);
    QFETCH(QSize, mark);
    const QString path =
        m_dir.filePath(QStringLiteral("mark-%1x%2.png").arg(picture.width()).arg(picture.height()));
    // An ARGB format, so the saved picture keeps its partly transparent fill.
    QImage image(picture, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0, 200));
    QVERIFY(image.save(path));
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(indexOf(row), TcVideoEditor::TabWatermark));
    // Enabling the watermark and choosing the picture kind is what enables the chooser button
    // checked below.
    m_editor->get<QCheckBox>("chkWatermarkEnable")->setChecked(true);
    m_editor->get<QRadioButton>("radioWatermarkPic")->setChecked(true);
    m_editor->spin("spinWatermarkLeft")->setValue(left);
    auto* choose = m_editor->get<QToolButton>("btnWatermarkPicSel");
    QVERIFY(choose->isEnabled());
    // The answer must be set before the click, because the chooser is asked while the click is
    // handled.
    m_editor->pictureAnswer = cancel ? QString() : path;
    choose->click();

    const QString shown = cancel ? QString() : path;
    QCOMPARE(m_editor->get<QLineEdit>("edtWatermarkPic")->text(), shown);
    const TcMarkBlock& working = m_editor->workingSettings()->mark;
    QCOMPARE(QString::fromUtf8(working.mark_file), shown);
    QCOMPARE(working.x, left);
    QCOMPARE(QSize(working.w, working.h), mark);
    QCOMPARE(m_editor->spin("spinWatermarkWidth")->value(), mark.width());
    QCOMPARE(m_editor->spin("spinWatermarkHeight")->value(), mark.height());

    bool all = false;
    QVERIFY(m_editor->applyToItem(indexOf(row), all));
    const TcWatermarkInfo& info = *row->watermarkInfo();
    QCOMPARE(info.imagePath, shown);
    QCOMPARE(QString::fromUtf8(row->editSettings()->mark.mark_file), shown);
    if (!cancel) {
        QCOMPARE(info.pathBytes, path.toUtf8());
        // The row stores the mark size as fractions of the 320 x 240 frame, e.g. 80 / 320 = 0.25
        // and 60 / 240 = 0.25.
        QCOMPARE(info.w, mark.width() / 320.0);
        QCOMPARE(info.h, mark.height() / 240.0);
    }
}

// A new colour redraws the text picture in that colour but keeps the mark's size, also one the
// person set by hand; new text sizes the mark to the text again.
void TestTcVideoEditor::colourChangeKeepsTheTextMarkSize()
{
    // Types a text, halves the mark by hand, changes the colour, and checks that the size holds
    // until the text changes again.
    TcVideoItem* row = probedRow(m_grey);
    QVERIFY(row);
    QVERIFY(m_editor->setEditItem(indexOf(row), TcVideoEditor::TabWatermark));
    m_editor->get<QCheckBox>("chkWatermarkEnable")->setChecked(true);
    QTest::keyClicks(m_editor->get<QLineEdit>("edtWatermarkText"), QStringLiteral("Mark"));
    const TcMarkBlock& mark = m_editor->workingSettings()->mark;
    const QSize textSize(mark.w, mark.h);
    QVERIFY(!textSize.isEmpty());
    // Half the text size, so a colour change that sized the mark to the text again would show.
    const QSize byHand(textSize.width() / 2, textSize.height() / 2);
    m_editor->spin("spinWatermarkWidth")->setValue(byHand.width());
    m_editor->spin("spinWatermarkHeight")->setValue(byHand.height());

    int shown = 0;
    // Handles the next colour dialog shown: counts it, picks pure red and accepts it.
    kxTestOnNextModal<QColorDialog>([&shown](QColorDialog* dialog) {
        ++shown;
        dialog->setCurrentColor(QColor(255, 0, 0));
        dialog->accept();
    });
    m_editor->get<QToolButton>("btnWatermarkTextColor")->click();
    QCOMPARE(shown, 1);
    // The chosen colour is stored fully opaque.
    QCOMPARE(m_editor->workingWatermark().color, QColor(255, 0, 0, 255));
    QCOMPARE(QSize(mark.w, mark.h), byHand);
    QCOMPARE(m_editor->spin("spinWatermarkWidth")->value(), byHand.width());
    // The picture is drawn again, in red.
    const QImage picture(QString::fromUtf8(mark.mark_file));
    QVERIFY(!picture.isNull());
    // Looks for any strongly red, mostly opaque pixel and stops at the first one, since the text
    // covers only part of the picture.
    bool red = false;
    for (int y = 0; y < picture.height() && !red; ++y)
        for (int x = 0; x < picture.width() && !red; ++x) {
            const QColor c = picture.pixelColor(x, y);
            red = c.alpha() > 200 && c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    QVERIFY(red);

    // Appending a letter redraws the text, and the longer text sizes the mark wider than the first
    // text was.
    QTest::keyClicks(m_editor->get<QLineEdit>("edtWatermarkText"), QStringLiteral("s"));
    QVERIFY(mark.w > textSize.width());
}

KX_TEST_MAIN(TestTcVideoEditor)
#include "tst_tcvideoeditor.moc"
