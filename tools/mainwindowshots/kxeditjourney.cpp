/*
 * Drives the multi-page Edit dialog through a crop, a text watermark and a 3D output, shooting
 * each step and checking the editor, the row, the list and the converted picture. After an
 * 8-second clip is added as a row, the dialog is opened twice, first from the Crop action and then
 * from the 3D button. Each time a handler registered with KxShots::whenShown before the triggering
 * click waits for the editor to load the row on the expected page, makes its edits, applies them
 * and closes. Between the two visits the row is converted, and the output's first frame, decoded
 * with ffmpeg, is checked for its size and for white pixels where the mark was placed. Failures
 * are counted with KxShots::fail and the count is returned.
 */
#include "tools/mainwindowshots/kxeditjourney.h"

#include "conversion/clipwrightmultidlg.h"
#include "editing/tcvideoeditdialog.h"
#include "editing/tcvideoeditorex.h"
#include "mainwindow/itemwidgetioinfocell.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowbase.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "model/tcvideomodelitemcontainer.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "tools/shotsupport/kxshotsupport.h"
#include "widgets/kxmessagebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdio>

namespace {

// Finds a descendant by object name. A missing control is recorded as a failure that names it, and
// the null result is passed back to the caller unchanged.
template <typename T> T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        KxShots::fail(QStringLiteral("no control %1").arg(QLatin1String(name)));
    return found;
}

// Types a value into a spin box as a person would: select all, type, Tab to the next control
// (Enter would press the dialog's default button, Apply).
void typeInto(QSpinBox* box, int value)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Tab);
    KxShots::settle(150);
}

// Clicks a check box on its box, where a person aims (a wide box ends well after its text).
void clickBox(QCheckBox* box)
{
    // Aims 8 pixels in from the left edge at mid-height, on the box itself rather than the middle
    // of the whole control.
    KxShots::click(box, QPoint(8, box->height() / 2));
    KxShots::settle(150);
}

// ffmpeg decodes the first video frame, encodes it as PNG and writes it to standard output, from
// which it is read back. A run longer than 60 seconds gives a null image, and a null image has
// size 0 x 0, so the size check in runEditJourney fails.
QImage firstFrame(const QString& path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-frames:v", "1", "-f",
                                            "image2pipe", "-c:v", "png", "-"});
    if (!ffmpeg.waitForFinished(60000))
        return QImage();
    return QImage::fromData(ffmpeg.readAllStandardOutput(), "PNG");
}

// The Edit dialog once its modal loop runs: the page shows it first and lets events through,
// and a dialog closed before its loop starts would open again in it.
QWidget* openEditDialog()
{
    // Used as the probe for both visits to the dialog.
    return kxDialogBase::openModalCount() > 0
               ? qobject_cast<TcVideoEditDialog*>(QApplication::activeModalWidget())
               : nullptr;
}

// The dialog's editor, sized for the shots, once it holds the row on the page asked for.
TcVideoEditorEx* loadedEditor(TcVideoEditDialog* dialog, TcVideoModelItem* row, int page)
{
    // The editor loads its row after the dialog appears, so the wait is for editItem to become
    // this row, up to 10 seconds; then the dialog must be on page, since the action that opened it
    // decides which page is shown.
    dialog->resize(980, 700);
    TcVideoEditorEx* editor = dialog->editor();
    if (!KxShots::waitFor([&] { return editor->editItem() == row; }, 10000))
        KxShots::fail(QStringLiteral("the dialog did not load the row"));
    KxShots::settle(800);
    if (editor->currentPage() != page)
        KxShots::fail(QStringLiteral("the dialog did not open on page %1").arg(page));
    return editor;
}

} // namespace

int runEditJourney(MainWindowBase& frame, const QString& destination)
{
    QTemporaryDir work;
    const QString clip = work.path() + QStringLiteral("/Holiday.mp4");
    if (!KxShots::makeClip(clip, QStringLiteral("testsrc2=size=640x360:rate=25"),
                           QStringLiteral("sine=f=440"), 8)) {
        KxShots::fail(QStringLiteral("ffmpeg could not make the clip"));
        return KxShots::failures();
    }
    MainWindow* window = frame.mainWindow();
    TcVideoModel* model = window->listModel();
    model->appendFilesAt({clip}, window->currentProfileIndex(), window);
    if (!KxShots::waitFor([&] { return model->rowCount() == 1 && !model->isLoadingFiles(); },
                          120000)) {
        KxShots::fail(QStringLiteral("the clip did not become a row"));
        return KxShots::failures();
    }
    window->listView()->selectRow(model->index(0, 0));
    KxShots::settle(800);
    KxShots::shoot(&frame, QStringLiteral("edit_01_list"));
    TcVideoModelItem* row = model->rootItem()->child(0);
    // The expected output frame is the first output's stored size if it has a positive width,
    // otherwise the 640 x 360 of the source clip.
    const TcOutputSettings* output = row->outputSettings(0, false);
    const QSize outputFrame =
        output && output->width > 0 ? QSize(output->width, output->height) : QSize(640, 360);

    auto* crop = window->findChild<QAction*>(QStringLiteral("actionCrop"));
    // If the row cannot be cropped, the dialog cannot be reached this way and the journey stops.
    if (!crop || !crop->isEnabled()) {
        KxShots::fail(QStringLiteral("Crop is not offered for the row"));
        return KxShots::failures();
    }
    // Registered before crop->trigger() below, which does not return until the dialog has closed.
    KxShots::whenShown(
        QStringLiteral("edit dialog"), openEditDialog,
        [&](QWidget* widget) {
            auto* dialog = static_cast<TcVideoEditDialog*>(widget);
            TcVideoEditorEx* editor = loadedEditor(dialog, row, TcVideoEditorEx::PageCrop);
            KxShots::shoot(dialog, QStringLiteral("edit_02_crop_page"));

            // Crop: keep the middle 400 x 300, free of the kept aspect.
            clickBox(child<QCheckBox>(editor, "chkKeepAspectRatio"));
            // A 400 x 300 window at (120, 30) is the middle of the 640 x 360 clip: (640 - 400) / 2
            // = 120 and (360 - 300) / 2 = 30.
            typeInto(child<QSpinBox>(editor, "spinCropWidth"), 400);
            typeInto(child<QSpinBox>(editor, "spinCropHeight"), 300);
            typeInto(child<QSpinBox>(editor, "spinCropLeft"), 120);
            typeInto(child<QSpinBox>(editor, "spinCropTop"), 30);
            KxShots::settle(500);
            KxShots::shoot(dialog, QStringLiteral("edit_03_cropped"));
            // The editor's working settings must hold exactly the four typed values before
            // anything is applied.
            const TcCropBlock cropBlock = editor->workingSettings()->crop;
            if (cropBlock.x != 120 || cropBlock.y != 30 || cropBlock.w != 400 || cropBlock.h != 300)
                KxShots::fail(QStringLiteral("the crop reads %1,%2 %3x%4")
                                  .arg(cropBlock.x)
                                  .arg(cropBlock.y)
                                  .arg(cropBlock.w)
                                  .arg(cropBlock.h));

            // Watermark: a text mark, fully opaque.
            KxShots::click(child<QToolButton>(editor, "btnWatermark"));
            // The Watermark button switches the page; the mark is then enabled and given its text,
            // full opacity and a place 24 pixels from the left and top.
            clickBox(child<QCheckBox>(editor, "chkWatermarkEnable"));
            auto* text = child<QLineEdit>(editor, "edtWatermarkText");
            text->setFocus();
            QTest::keyClicks(text, QStringLiteral("Clipwright"));
            typeInto(child<QSpinBox>(editor, "spinWatermarkTransparent"), 0);
            typeInto(child<QSpinBox>(editor, "spinWatermarkLeft"), 24);
            typeInto(child<QSpinBox>(editor, "spinWatermarkTop"), 24);
            KxShots::settle(500);
            KxShots::shoot(dialog, QStringLiteral("edit_04_watermark"));

            // The preview plays with both edits.
            KxShots::click(child<QToolButton>(editor, "btnPlay"));
            // The Pause button shows only while the preview plays; 1.5 seconds of playback pass
            // before the shot, and pausing keeps later shots still.
            if (!KxShots::waitFor(
                    [&] { return !child<QToolButton>(editor, "btnPause")->isHidden(); }, 20000))
                KxShots::fail(QStringLiteral("the preview did not start"));
            KxShots::settle(1500);
            KxShots::shoot(dialog, QStringLiteral("edit_05_preview_playing"));
            KxShots::click(child<QToolButton>(editor, "btnPause"));
            KxShots::settle(400);

            KxShots::click(child<QPushButton>(dialog, "btnApply"));
            KxShots::settle(300);
            // After Apply the row itself must carry the mark flag and the 400-pixel crop width.
            if (!(row->editSettings()->flags & TcEditSettings::MarkFlag) ||
                row->editSettings()->crop.w != 400)
                KxShots::fail(QStringLiteral("Apply did not write the edits to the row"));
            KxShots::shoot(dialog, QStringLiteral("edit_06_applied"));
            // Everything is applied: Close asks nothing. A question here is a fault; it is
            // shot and answered so that the journey goes on.
            if (editor->hasChanges())
                KxShots::fail(QStringLiteral("the editor reports changes after Apply"));
            // A save question is not expected here. If one appears within 3 seconds, it is shot at
            // once, counted as a failure and answered No, so that Close still goes ahead and the
            // journey continues.
            KxShots::whenShown(
                QStringLiteral("save question"), KxShots::modalOf<kxMessageBox>(),
                [](QWidget* box) {
                    KxShots::shootNow(box, QStringLiteral("edit_06b_unexpected_question"));
                    KxShots::fail(QStringLiteral("Close asked to save after Apply"));
                    static_cast<kxMessageBox*>(box)
                        ->buttonBox()
                        ->button(QDialogButtonBox::No)
                        ->click();
                },
                3000, true);
            KxShots::click(child<QPushButton>(dialog, "btnClose"));
        },
        20000);
    // Opens the dialog on the Crop page; the handler above runs inside this call.
    crop->trigger();
    KxShots::settle(800);
    KxShots::shoot(&frame, QStringLiteral("edit_07_back"));

    // The handler waits up to ten minutes for the Complete button that marks the end of the run,
    // shoots the dialog and closes it; it is registered before the Convert click below.
    KxShots::whenShown(
        QStringLiteral("conversion dialog"), KxShots::modalOf<ClipwrightMultiDlg>(),
        [&](QWidget* widget) {
            auto* complete = widget->findChild<QPushButton*>(QStringLiteral("btnComplete"));
            if (!KxShots::waitFor([&] { return complete && complete->isVisible(); }, 600000)) {
                KxShots::fail(QStringLiteral("the run did not finish"));
                return;
            }
            KxShots::settle(400);
            KxShots::shoot(widget, QStringLiteral("edit_08_converted"));
            KxShots::click(complete);
        },
        120000);
    KxShots::click(window->findChild<QPushButton*>(QStringLiteral("btnConvert")));
    KxShots::waitFor([&] { return frame.isVisible(); }, 5000);

    const QFileInfoList outputs = QDir(destination).entryInfoList(QDir::Files, QDir::Name);
    // Exactly one output file is expected; otherwise there is no single frame to check.
    if (outputs.size() != 1) {
        KxShots::fail(QStringLiteral("%1 outputs in %2").arg(outputs.size()).arg(destination));
        return KxShots::failures();
    }
    const QImage picture = firstFrame(outputs.first().absoluteFilePath());
    const QString saved = KxShots::outputFolder() + QStringLiteral("/edit_09_output_frame.png");
    // The decoded frame is saved beside the shots so the mark can be seen as well as counted.
    picture.save(saved);
    std::printf("output %s: %dx%d, first frame %s\n", qPrintable(outputs.first().fileName()),
                picture.width(), picture.height(), qPrintable(saved));
    // The crop is expected to leave the output frame at the row's output size rather than 400 x
    // 300.
    if (picture.size() != outputFrame)
        KxShots::fail(
            QStringLiteral("the output frame is %1x%2").arg(picture.width()).arg(picture.height()));
    // The mark: white text near the top left corner where the picture holds no white.
    const TcMarkBlock mark = row->editSettings()->mark;
    // Counts pixels whose red, green and blue all exceed 230 inside the mark's rectangle. The
    // loops stop at the picture's edges, so a null picture or a mark outside it counts zero.
    int white = 0;
    for (int y = mark.y; y < mark.y + mark.h && y < picture.height(); ++y)
        for (int x = mark.x; x < mark.x + mark.w && x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            white += qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) > 230;
        }
    std::printf("mark %d,%d %dx%d: %d white pixels\n", mark.x, mark.y, mark.w, mark.h, white);
    // At least one pixel in thirty of the rectangle must be white; the division is whole-number,
    // so a 200 x 40 mark needs 8000 / 30 = 266.
    if (white < mark.w * mark.h / 30)
        KxShots::fail(QStringLiteral("the output shows no mark"));

    // 3D: two full views side by side, applied in the Edit dialog; the row's output size
    // doubles in width at once.
    window->listView()->selectRow(model->index(0, 0));
    KxShots::settle(400);
    // The row's cell as the list shows it now (rows out of sight let go of theirs).
    const auto shownOutputSize = [row] {
        // Gives an empty text when the row has no cached widget or the widget has no input and
        // output cell.
        QWidget* rowWidget = row->cachedRowWidget();
        auto* cell = rowWidget ? rowWidget->findChild<ItemWidgetIOInfoCell*>() : nullptr;
        return cell ? cell->partText(ItemWidgetIOInfoCell::OutputResolution) : QString();
    };
    const QString before = shownOutputSize();
    std::printf("output size before 3D: %s\n", qPrintable(before));
    // Second visit, opened on the 3D page: 3D is enabled, side by side is chosen and applied, and
    // the row must then store 3D output type 1 before the dialog is closed.
    KxShots::whenShown(
        QStringLiteral("edit dialog on 3D"), openEditDialog,
        [&](QWidget* widget) {
            auto* dialog = static_cast<TcVideoEditDialog*>(widget);
            TcVideoEditorEx* editor = loadedEditor(dialog, row, TcVideoEditorEx::Page3D);
            clickBox(child<QCheckBox>(editor, "chk3DEnable"));
            KxShots::click(child<QRadioButton>(editor, "radio3DSide"), QPoint(8, 8));
            KxShots::settle(500);
            KxShots::shoot(dialog, QStringLiteral("edit_10_3d_side_by_side"));
            KxShots::click(child<QPushButton>(dialog, "btnApply"));
            KxShots::settle(300);
            if (row->editSettings()->video3D.outputType != 1)
                KxShots::fail(QStringLiteral("Apply did not write the 3D output to the row"));
            KxShots::click(child<QPushButton>(dialog, "btnClose"));
        },
        20000);
    // Opens the dialog on the 3D page; the handler above runs inside this call.
    KxShots::click(window->findChild<QToolButton*>(QStringLiteral("btn3DEdit")));
    KxShots::settle(800);
    KxShots::shoot(&frame, QStringLiteral("edit_11_list_3d_size"));
    const QString after = shownOutputSize();
    std::printf("output size after 3D: %s\n", qPrintable(after));
    // Side by side puts two full views next to each other, so a 640 x 360 output must be shown as
    // "1280*360".
    const QString doubled =
        QStringLiteral("%1*%2").arg(outputFrame.width() * 2).arg(outputFrame.height());
    if (after != doubled)
        KxShots::fail(
            QStringLiteral("the row shows the output size %1, not %2").arg(after, doubled));
    // Zero means every step and check passed.
    return KxShots::failures();
}
