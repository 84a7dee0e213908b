/*
 * Tests the video edit dialog against a three-row list: two rows of a generated grey clip and one
 * of a generated tone file. initTestCase makes the media once, init rebuilds the list before each
 * test, and cleanup destroys the dialog before tearing the list down. Most tests open the dialog
 * through openOn, which shows it and waits until its editor holds the row, then change a control
 * and check the save question, the stored settings, the buttons or the current row. kxeAnswer and
 * kxTestOnNextModal answer the next modal question or dialog as it opens. A few tests call static
 * helpers directly.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "editing/tceditdialogvideoview.h"
#include "editing/tceditorform.h"
#include "editing/tcvideoeditdialog.h"
#include "editing/tcvideoedititemdelegate.h"
#include "editing/tcvideoeditorex.h"
#include "loading/qtcpreviewwrapper.h"
#include "records/tceditsettings.h"
#include "tests/editing/editfixtures.h"
#include "tests/widgets/kxwidgettests.h"
#include "widgets/wvslider.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

// Builds on the list fixture of its base class, which supplies setUpList, addRow, indexOf, m_model
// and tearDownList.
class TestTcVideoEditDialog : public KxListTestBase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensOnThePageAsked_data();
    void opensOnThePageAsked();
    void switchingRowsAsksToSave_data();
    void switchingRowsAsksToSave();
    void emptiedSelectionKeepsTheRow();
    void rowRemovedDuringTheQuestion_data();
    void rowRemovedDuringTheQuestion();
    void previewsShowNoLightLine();
    void closing_data();
    void closing();
    void titleBarCloseAsksToo_data();
    void titleBarCloseAsksToo();
    void applyButtonFollowsChanges();
    void nextButtonSelectsTheNextRow();
    void autoPreviewFollowsTheProduct_data();
    void autoPreviewFollowsTheProduct();
    void previewVolumeGoesThereAndBack_data();
    void previewVolumeGoesThereAndBack();
    void rowIconCarriesTheBadge();
    void fontWeightsOutsideTheScaleKeepThePresentOne_data();
    void fontWeightsOutsideTheScaleKeepThePresentOne();
    void fontDialogPicksTheMarkFont();

private:
    // A shown dialog on the row, after its set-up inside the modal loop has run.
    TcVideoEditDialog* openOn(TcVideoModelItem* row, int page);
    // The dialog's own list view; changing its selection is how a person moves the editor to
    // another row.
    QItemSelectionModel* selection() const
    {
        return m_dialog->findChild<TcEditDialogVideoView*>(QStringLiteral("videoItemView"))
            ->selectionModel();
    }
    // ClearAndSelect with Rows leaves the given row as the only selected one, as a click would.
    void selectRow(TcVideoModelItem* row)
    {
        selection()->select(indexOf(row),
                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Stops the run at once with the control's name when a lookup fails, rather than crashing on a
    // null later.
    template <typename T> T* get(const char* name) const
    {
        T* child = m_dialog->findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }

    // Holds the generated media for the whole test case.
    QTemporaryDir m_dir;
    QString m_grey, m_tone;
    // Rows of the current list, rebuilt by init; a test that removes a row sets its pointer to
    // null.
    TcVideoItem* m_first = nullptr;
    TcVideoItem* m_second = nullptr;
    TcVideoItem* m_sound = nullptr;
    // Owned by the test and reset in cleanup before the list goes, since the dialog's view uses
    // the list's model.
    std::unique_ptr<TcVideoEditDialog> m_dialog;
};

void TestTcVideoEditDialog::initTestCase()
{
    // The directory and both media files must exist first; a failure in initTestCase skips every
    // test.
    QVERIFY(m_dir.isValid());
    m_grey = m_dir.filePath(QStringLiteral("grey.mp4"));
    m_tone = m_dir.filePath(QStringLiteral("tone.m4a"));
    QVERIFY(kxeGreyClip(m_grey, QStringLiteral("320x240"), 2));
    QVERIFY(kxeToneFile(m_tone, 2));
}

void TestTcVideoEditDialog::init()
{
    // Each test starts from a reset framework and a fresh list, so no row or dialog state carries
    // over.
    kxTestResetFramework();
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    setUpList();
    bool ok = false;
    // Each file is probed for its media info, which must succeed before its row is added.
    const TcMediaInfo video = kxeProbe(m_grey, &ok);
    QVERIFY(ok);
    const TcMediaInfo sound = kxeProbe(m_tone, &ok);
    QVERIFY(ok);
    m_first = addRow(m_grey, KxProfileFixture::Psp, video);
    m_second = addRow(m_grey, KxProfileFixture::Psp, video);
    m_sound = addRow(m_tone, KxProfileFixture::Psp, sound);
}

void TestTcVideoEditDialog::cleanup()
{
    // The dialog goes first; tearDownList must then return 0.
    m_dialog.reset();
    QCOMPARE(tearDownList(), 0);
}

TcVideoEditDialog* TestTcVideoEditDialog::openOn(TcVideoModelItem* row, int page)
{
    m_dialog = std::make_unique<TcVideoEditDialog>();
    // A null comes back on a refused row or on a 10-second timeout, so the caller's QVERIFY fails.
    if (!m_dialog->setEditItem(m_model.get(), indexOf(row), page))
        return nullptr;
    m_dialog->show();
    if (!QTest::qWaitFor([&] { return m_dialog->editor()->editItem() == row; }, 10000))
        return nullptr;
    return m_dialog.get();
}

void TestTcVideoEditDialog::opensOnThePageAsked_data()
{
    QTest::addColumn<int>("row"); // 0 first video, 2 the sound file
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("restoreAll");
    // The first video opens on the page asked for; row 4 opens the first video too. The sound
    // file, asked for page 2, opens on page 5 instead, and page 0 on a video opens page 3.
    QTest::newRow("crop on a video") << 0 << 2 << 2 << true;
    QTest::newRow("watermark on a video") << 4 << 4 << 4 << true;
    QTest::newRow("audio on a video") << 0 << 5 << 5 << true;
    QTest::newRow("crop on a sound file: its default page") << 2 << 2 << 5 << true;
    QTest::newRow("no page: the default") << 0 << 0 << 3 << true;
}

void TestTcVideoEditDialog::opensOnThePageAsked()
{
    QFETCH(int, row);
    QFETCH(int, asked);
    // 2 picks the sound row; every other value the first video.
    TcVideoModelItem* item = row == 2 ? static_cast<TcVideoModelItem*>(m_sound) : m_first;
    if (row == 4)
        item = m_first;
    QVERIFY(openOn(item, asked));
    QTEST(m_dialog->currentPage(), "shown");
    // Restore All is on at once, while Apply waits for a change.
    QTEST(get<QPushButton>("btnRestoreAll")->isEnabled(), "restoreAll");
    QVERIFY(!get<QPushButton>("btnApply")->isEnabled());
    QCOMPARE(m_dialog->currentIndex(), indexOf(item));
    // Every column but the name is hidden; the rows are the list's.
    auto* view = get<TcEditDialogVideoView>("videoItemView");
    QCOMPARE(view->model(), m_model.get());
    QVERIFY(view->isHeaderHidden());
    // A separate dialog refuses a null model with an invalid index.
    QVERIFY(TcVideoEditDialog().setEditItem(nullptr, QModelIndex(), 1) == false);
}

void TestTcVideoEditDialog::switchingRowsAsksToSave_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("editorMoves");
    QTest::addColumn<double>("firstStored");
    // Cancel keeps the editor on the first row and stores nothing; No moves without storing; Yes
    // stores brightness 30 on the first row, then moves.
    QTest::newRow("cancel stays") << int(QDialogButtonBox::Cancel) << false << 0.0;
    QTest::newRow("no discards") << int(QDialogButtonBox::No) << true << 0.0;
    QTest::newRow("yes writes") << int(QDialogButtonBox::Yes) << true << 30.0;
}

void TestTcVideoEditDialog::switchingRowsAsksToSave()
{
    QFETCH(int, answer);
    QFETCH(bool, editorMoves);
    QVERIFY(openOn(m_first, TcVideoEditorEx::PageEffect));
    TcVideoEditorEx* editor = m_dialog->editor();
    // A brightness of 30 gives the editor unsaved settings.
    editor->findChild<QSpinBox*>(QStringLiteral("spinBrightness"))->setValue(30);
    QVERIFY(get<QPushButton>("btnApply")->isEnabled());

    QString text;
    int shown = 0;
    // The next save question is answered with the row's button; its text and the number of times
    // it showed are recorded.
    kxeAnswer(QDialogButtonBox::StandardButton(answer), &text, &shown);
    // Selecting the second row raises the question; QTRY_COMPARE lets its event loop run.
    selectRow(m_second);
    QTRY_COMPARE(shown, 1);
    QCOMPARE(text, QStringLiteral("You have changed some settings, do you want to save?"));
    QCOMPARE(editor->editItem(), editorMoves ? static_cast<TcVideoModelItem*>(m_second) : m_first);
    QCOMPARE(m_dialog->currentIndex(), indexOf(editorMoves ? m_second : m_first));
    QTEST(m_first->editSettings()->effect.brightness, "firstStored");
    if (!editorMoves) {
        // The old row stays selected and the editor keeps its changes.
        QCOMPARE(editor->workingSettings()->effect.brightness, 30.0);
        QVERIFY(editor->hasChanges());
    } else {
        // After the move the working settings are the second row's, whose brightness is 0.
        QCOMPARE(editor->workingSettings()->effect.brightness, 0.0);
        QVERIFY(!get<QPushButton>("btnApply")->isEnabled());
        // Switching back without changes asks nothing.
        selectRow(m_first);
        QCOMPARE(editor->editItem(), static_cast<TcVideoModelItem*>(m_first));
        QCOMPARE(shown, 1);
    }
}

void TestTcVideoEditDialog::emptiedSelectionKeepsTheRow()
{
    QVERIFY(openOn(m_first, TcVideoEditorEx::PageEffect));
    selectRow(m_second);
    QCOMPARE(m_dialog->editor()->editItem(), static_cast<TcVideoModelItem*>(m_second));
    // Clearing the selection leaves the editor where it is.
    selection()->clearSelection();
    QCOMPARE(m_dialog->editor()->editItem(), static_cast<TcVideoModelItem*>(m_second));
    // Without a selection the dialog names the row it was opened on.
    QCOMPARE(m_dialog->currentIndex(), indexOf(m_first));
}

void TestTcVideoEditDialog::rowRemovedDuringTheQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<double>("firstStored");
    QTest::newRow("no") << int(QDialogButtonBox::No) << 0.0;
    QTest::newRow("yes writes the row the editor holds") << int(QDialogButtonBox::Yes) << 30.0;
}

void TestTcVideoEditDialog::rowRemovedDuringTheQuestion()
{
    // The save question runs its own event loop: the row asked for leaves the list meanwhile
    // (as the rows of an ejected disc would, were they not held). The dialog reads the row
    // again after the answer and stays on the row it has.
    QFETCH(int, answer);
    QVERIFY(openOn(m_first, TcVideoEditorEx::PageEffect));
    TcVideoEditorEx* editor = m_dialog->editor();
    editor->findChild<QSpinBox*>(QStringLiteral("spinBrightness"))->setValue(30);
    int shown = 0;
    // A persistent index follows the row through removal and turns invalid once it is gone.
    const QPersistentModelIndex second(indexOf(m_second));
    // Runs when the save question opens: removes the second row from the list, then clicks the
    // answer.
    kxTestOnNextModal<kxMessageBox>([&](kxMessageBox* box) {
        ++shown;
        TcVideoModelItem* next = nullptr;
        QVERIFY(m_model->removeItems({QModelIndex(second)}, &next));
        box->buttonBox()->button(QDialogButtonBox::StandardButton(answer))->click();
    });
    selectRow(m_second);
    QTRY_COMPARE(shown, 1);
    QVERIFY(!second.isValid());
    // The removed row is not to be used later in the test.
    m_second = nullptr;
    // With its target gone the editor stays on the first row for either answer; Yes still stores
    // 30 there.
    QCOMPARE(editor->editItem(), static_cast<TcVideoModelItem*>(m_first));
    QTEST(m_first->editSettings()->effect.brightness, "firstStored");
}

void TestTcVideoEditDialog::previewsShowNoLightLine()
{
    // Under the skin the two previews are dark from their captions down: no light line of the
    // dialog's background shows between a caption and its picture.
    const QString skin = QStringLiteral(KX_SOURCE_ROOT "/data/skins/default");
    // The skin is three composed sheets: the base folder, then its Controls and Editor folders.
    qApp->setStyleSheet(kxComposedSkinSheet(skin) +
                        kxComposedSkinSheet(skin + QStringLiteral("/Controls")) +
                        kxComposedSkinSheet(skin + QStringLiteral("/Editor")));
    // Clears the application style sheet on any exit, so a failed check leaves no skin for later
    // tests.
    const auto plainSheet = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    QVERIFY(openOn(m_first, TcVideoEditorEx::PageCrop)); // both previews show
    m_dialog->resize(980, 700);
    auto* preview = get<QWidget>("frmPreview");
    const QImage image = kxTestSettled([&] { return preview->grab().toImage(); });
    QVERIFY(image.height() > 200);
    QString light;
    // Two columns, at 3/4 and 7/8 of the width, are scanned top to bottom; a 600-wide grab gives x
    // 450 and 525.
    for (int x : {image.width() * 3 / 4, image.width() * 7 / 8})
        for (int y = 0; y < image.height(); ++y) {
            const QRgb p = image.pixel(x, y);
            // A pixel counts as light when all three channels pass 200; its coordinates go into
            // the failure message.
            if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200)
                light += QStringLiteral("%1,%2 ").arg(x).arg(y);
        }
    QVERIFY2(light.isEmpty(), qPrintable(light));
}

void TestTcVideoEditDialog::closing_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<double>("stored");
    // -1 arranges no answer, since no question should come.
    QTest::newRow("nothing changed: no question") << false << -1 << true << 0.0;
    QTest::newRow("yes writes and closes") << true << int(QDialogButtonBox::Yes) << true << 45.0;
    QTest::newRow("no closes without writing") << true << int(QDialogButtonBox::No) << true << 0.0;
    QTest::newRow("cancel stays open") << true << int(QDialogButtonBox::Cancel) << false << 0.0;
}

void TestTcVideoEditDialog::closing()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QVERIFY(openOn(m_first, TcVideoEditorEx::PageEffect));
    if (changed)
        m_dialog->editor()->findChild<QSpinBox*>(QStringLiteral("spinBrightness"))->setValue(45);
    int shown = 0;
    if (answer >= 0)
        kxeAnswer(QDialogButtonBox::StandardButton(answer), nullptr, &shown);
    QSignalSpy finished(m_dialog.get(), &QDialog::finished);
    get<QPushButton>("btnClose")->click();
    if (answer >= 0)
        QTRY_COMPARE(shown, 1);
    // finished fires only when the dialog closes; Cancel leaves the count at 0.
    QTEST(finished.count() == 1, "closed");
    QTEST(m_first->editSettings()->effect.brightness, "stored");
}

void TestTcVideoEditDialog::titleBarCloseAsksToo_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("stored");
    // A volume spin of 50 stores 128, and No and Cancel keep the stored 256. The figures here and
    // in applyButtonFollowsChanges fit spin × 256 / 100: 100 gives 256, 200 gives 512.
    QTest::newRow("yes writes and closes") << int(QDialogButtonBox::Yes) << false << 128;
    QTest::newRow("no closes") << int(QDialogButtonBox::No) << false << 256;
    QTest::newRow("cancel stays") << int(QDialogButtonBox::Cancel) << true << 256;
}

void TestTcVideoEditDialog::titleBarCloseAsksToo()
{
    QFETCH(int, answer);
    QVERIFY(openOn(m_first, TcVideoEditorEx::PageAudio));
    m_dialog->editor()->findChild<QSpinBox*>(QStringLiteral("spinOutputVolume"))->setValue(50);
    int shown = 0;
    kxeAnswer(QDialogButtonBox::StandardButton(answer), nullptr, &shown);
    m_dialog->close(); // as the title bar's close button does
    QTRY_COMPARE(shown, 1);
    QTEST(m_dialog->isVisible(), "open");
    QTEST(m_first->editSettings()->volume, "stored");
}

void TestTcVideoEditDialog::applyButtonFollowsChanges()
{
    QVERIFY(openOn(m_first, TcVideoEditorEx::PageAudio));
    auto* apply = get<QPushButton>("btnApply");
    auto* volume = m_dialog->editor()->findChild<QSpinBox*>(QStringLiteral("spinOutputVolume"));
    volume->setValue(200);
    QVERIFY(apply->isEnabled());
    volume->setValue(100); // back to the stored value: nothing to apply
    QVERIFY(!apply->isEnabled());
    volume->setValue(200);
    apply->click();
    // 200 on the spin stores 512, and the volume flag marks the volume as set.
    QCOMPARE(m_first->editSettings()->volume, 512);
    QVERIFY(m_first->editSettings()->flags & TcEditSettings::VolumeFlag);
    // After Apply the working settings match the stored ones again.
    QVERIFY(!apply->isEnabled());
    // Restore All resets the pages, which counts as a change again.
    get<QPushButton>("btnRestoreAll")->click();
    QCOMPARE(m_dialog->editor()->workingSettings()->volume, 256);
    QVERIFY(apply->isEnabled());
}

void TestTcVideoEditDialog::nextButtonSelectsTheNextRow()
{
    QVERIFY(openOn(m_first, TcVideoEditorEx::PageEffect));
    auto* next = m_dialog->editor()->findChild<QToolButton*>(QStringLiteral("btnNext"));
    auto* previous = m_dialog->editor()->findChild<QToolButton*>(QStringLiteral("btnPre"));
    // On the first row only Next is on.
    QVERIFY(next->isEnabled());
    QVERIFY(!previous->isEnabled());
    next->click();
    QCOMPARE(m_dialog->editor()->editItem(), static_cast<TcVideoModelItem*>(m_second));
    QCOMPARE(m_dialog->currentIndex(), indexOf(m_second));
    QVERIFY(previous->isEnabled());
}

void TestTcVideoEditDialog::autoPreviewFollowsTheProduct_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("starts");
    // Only the value 1 turns the auto preview on; any other text, such as yes, leaves it off.
    QTest::newRow("on") << "1" << true;
    QTest::newRow("off") << "0" << false;
    QTest::newRow("other") << "yes" << false;
}

void TestTcVideoEditDialog::autoPreviewFollowsTheProduct()
{
    QFETCH(QString, value);
    QFETCH(bool, starts);
    QVERIFY(kxProductInfo::instance()->loadProductExtendXml(
        QStringLiteral("<E><Param name=\"isEditDialogAutoPreview\" value=\"%1\"/></E>")
            .arg(value)));
    QVERIFY(openOn(m_first, TcVideoEditorEx::PageEffect));
    // The test takes the dialog's first QTimer child as its preview delay timer.
    QTimer* timer = m_dialog->findChild<QTimer*>();
    QVERIFY(timer);
    QCOMPARE(timer->isActive(), starts);
    if (starts) {
        QCOMPARE(timer->interval(), 1000);
        // Once the editor has a preview wrapper, the one-second timer has stopped; the wait allows
        // up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(m_dialog->editor()->previewWrapper() != nullptr, 20000);
        QVERIFY(!timer->isActive());
        // A switch to another row closes that preview and waits again.
        selectRow(m_second);
        QVERIFY(timer->isActive());
    }
}

void TestTcVideoEditDialog::previewVolumeGoesThereAndBack_data()
{
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<int>("volume");
    QTest::newRow("sound on") << true << 70;
    QTest::newRow("muted") << false << 30;
}

void TestTcVideoEditDialog::previewVolumeGoesThereAndBack()
{
    QFETCH(bool, soundOn);
    QFETCH(int, volume);
    m_dialog = std::make_unique<TcVideoEditDialog>();
    // Sound on shows the speaker-on button and hides the other; muted, the reverse.
    m_dialog->setPreviewVolume(soundOn, volume);
    auto* on = m_dialog->editor()->findChild<QToolButton*>(QStringLiteral("btnSpeakerOn"));
    auto* off = m_dialog->editor()->findChild<QToolButton*>(QStringLiteral("btnSpeakerOff"));
    QCOMPARE(on->isHidden(), !soundOn);
    QCOMPARE(off->isHidden(), soundOn);
    int back = -1;
    // previewVolume returns the sound state and writes the volume into its argument.
    QCOMPARE(m_dialog->previewVolume(back), soundOn);
    QCOMPARE(back, volume);
    // The person mutes or unmutes in the dialog: the caller gets that back.
    (soundOn ? on : off)->click();
    QCOMPARE(m_dialog->previewVolume(back), !soundOn);
    QCOMPARE(back, volume);
}

void TestTcVideoEditDialog::rowIconCarriesTheBadge()
{
    QImage thumbnail(QSize(160, 120), QImage::Format_RGB32);
    thumbnail.fill(QColor(0, 0, 255));
    QImage badge(QSize(14, 10), QImage::Format_ARGB32);
    badge.fill(QColor(255, 0, 0));
    // An empty badge image draws no badge.
    const QImage plain = TcVideoEditItemDelegate::rowIcon(thumbnail, QImage(), 1.0);
    const QImage badged = TcVideoEditItemDelegate::rowIcon(thumbnail, badge, 1.0);
    // At scale 1 the 160x120 thumbnail makes a 28x21 icon; at 1.5 it is 42x31, the 31.5 height
    // losing its half.
    QCOMPARE(plain.size(), QSize(28, 21));
    QCOMPARE(TcVideoEditItemDelegate::rowIcon(thumbnail, QImage(), 1.5).size(), QSize(42, 31));
    // The badge fills (14, 0)-(27, 9) unscaled; the rest is the thumbnail.
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 28; ++x) {
            const bool inside = x >= 14 && y <= 9;
            QCOMPARE(QColor(plain.pixel(x, y)), QColor(0, 0, 255));
            QCOMPARE(QColor(badged.pixel(x, y)), inside ? QColor(255, 0, 0) : QColor(0, 0, 255));
        }
    }
}

void TestTcVideoEditDialog::fontWeightsOutsideTheScaleKeepThePresentOne_data()
{
    QTest::addColumn<int>("present");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("kept");
    // Weights on the scale (Light, Normal, DemiBold, Bold, Black) come from the pick; Medium and
    // Thin keep the present weight.
    QTest::newRow("normal") << int(QFont::Bold) << int(QFont::Normal) << int(QFont::Normal);
    QTest::newRow("light") << int(QFont::Bold) << int(QFont::Light) << int(QFont::Light);
    QTest::newRow("demi-bold") << int(QFont::Normal) << int(QFont::DemiBold)
                               << int(QFont::DemiBold);
    QTest::newRow("black") << int(QFont::Bold) << int(QFont::Black) << int(QFont::Black);
    QTest::newRow("medium is not on the scale")
        << int(QFont::Bold) << int(QFont::Medium) << int(QFont::Bold);
    QTest::newRow("thin is not on the scale")
        << int(QFont::Light) << int(QFont::Thin) << int(QFont::Light);
}

void TestTcVideoEditDialog::fontWeightsOutsideTheScaleKeepThePresentOne()
{
    QFETCH(int, present);
    QFETCH(int, chosen);
    QFont current(QStringLiteral("Liberation Sans"));
    current.setPointSize(48);
    current.setWeight(QFont::Weight(present));
    QFont pick(QStringLiteral("Liberation Serif"));
    pick.setPointSize(20);
    pick.setItalic(true);
    pick.setWeight(QFont::Weight(chosen));
    // Family, point size and italic come from the pick in every row.
    const QFont taken = TcEditorForm::takeChosenFont(current, pick);
    QTEST(int(taken.weight()), "kept");
    QCOMPARE(taken.family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(taken.pointSize(), 20);
    QVERIFY(taken.italic());
}

void TestTcVideoEditDialog::fontDialogPicksTheMarkFont()
{
    QVERIFY(openOn(m_first, TcVideoEditorEx::PageWatermark));
    TcVideoEditorEx* editor = m_dialog->editor();
    // Marking on with the text Aa gives the mark a drawn image and a rectangle height to compare.
    editor->findChild<QCheckBox*>(QStringLiteral("chkWatermarkEnable"))->setChecked(true);
    QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("edtWatermarkText")),
                     QStringLiteral("Aa"));
    // The default mark font: Arial, which resolves to its metric-compatible face here.
    QCOMPARE(editor->workingWatermark().font.weight(), QFont::Bold);
    QCOMPARE(QFontInfo(editor->workingWatermark().font).family(),
             QStringLiteral("Liberation Sans"));
    // Path and height are taken before the font change.
    const QString before = editor->workingWatermark().tempImagePath;
    const int heightBefore = editor->workingSettings()->mark.h;
    bool native = true;
    // Runs when the font dialog opens: records whether it is the platform's native one, then picks
    // Liberation Serif at 20 points and accepts.
    kxTestOnNextModal<QFontDialog>([&](QFontDialog* dialog) {
        native = !dialog->testOption(QFontDialog::DontUseNativeDialog);
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPointSize(20);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    editor->findChild<QToolButton*>(QStringLiteral("btnWatermarkTextFont"))->click();
    // The checks after the click need the Qt-drawn font dialog.
    QVERIFY(!native);
    QCOMPARE(editor->workingWatermark().font.family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(editor->workingWatermark().font.pointSize(), 20);
    // The picked font has Normal weight, which is on the scale, so it replaces the default Bold.
    QCOMPARE(int(editor->workingWatermark().font.weight()), int(QFont::Normal));
    // A font change redraws into the same file and sizes the rectangle anew.
    QCOMPARE(editor->workingWatermark().tempImagePath, before);
    QVERIFY(editor->workingSettings()->mark.h < heightBefore);
    QVERIFY(get<QPushButton>("btnApply")->isEnabled());
}

KX_TEST_MAIN(TestTcVideoEditDialog)
#include "tst_tcvideoeditdialog.moc"
