/*
 * Drives the running application through the single-page Edit dialog as a person would, shooting
 * each step and checking what the editor, the row and the converted file report. An 8-second test
 * clip is generated with ffmpeg, added to the list and selected. Before each click that opens a
 * modal dialog, a handler for that dialog is registered with KxShots::whenShown, because the click
 * does not return until the dialog closes; the handler does the work inside the dialog and closes
 * it. After Ok the row's stored edits are checked, the conversion is run the same way, and ffprobe
 * measures the single output. Each failed check is recorded with KxShots::fail and the count is
 * returned; the function returns early only when a later step would have nothing to act on.
 */
#include "tools/mainwindowshots/kxeditdlgjourney.h"

#include "conversion/clipwrightmultidlg.h"
#include "editing/tcvideoeditdlg.h"
#include "editing/tcvideoeditor.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowbase.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "model/tcvideomodelitemcontainer.h"
#include "records/tceditsettings.h"
#include "tools/shotsupport/kxshotsupport.h"
#include "widgets/kxmessagebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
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

// Selecting everything first makes the typed text replace the old value rather than join it. Tab
// commits the entry and moves focus on, then the dialog gets time to react before the next step.
void typeInto(QAbstractSpinBox* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    KxShots::settle(150);
}

// Types the seconds of a time field, the section a person lands in.
void typeSeconds(QTimeEdit* field, const QString& seconds)
{
    field->setFocus();
    // Only the seconds section is selected, so typing "02" changes the seconds and leaves hours
    // and minutes as they were.
    field->setSelectedSection(QDateTimeEdit::SecondSection);
    QTest::keyClicks(field, seconds);
    QTest::keyClick(field, Qt::Key_Tab);
    KxShots::settle(150);
}

// Runs ffprobe on the first video stream and returns the requested stream fields, trimmed. With
// csv=p=0 only the values are printed, comma-separated, so "stream=width,height" gives the width
// and height as one line. Waits at most 60 seconds.
QString probe(const QString& path, const QString& entries)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0",
                                              "-show_entries", entries, "-of", "csv=p=0", path});
    ffprobe.waitForFinished(60000);
    return QString::fromLatin1(ffprobe.readAllStandardOutput()).trimmed();
}

} // namespace

int runEditDlgJourney(MainWindowBase& frame, const QString& destination)
{
    // The clip lives in this temporary folder, which is removed when the function returns.
    QTemporaryDir work;
    const QString clip = work.path() + QStringLiteral("/Holiday.mp4");
    // 640 x 360 test picture at 25 frames a second with a 440 Hz tone, 8 seconds long; the 2 s to
    // 6 s cut below falls inside it.
    if (!KxShots::makeClip(clip, QStringLiteral("testsrc2=size=640x360:rate=25"),
                           QStringLiteral("sine=f=440"), 8)) {
        KxShots::fail(QStringLiteral("ffmpeg could not make the clip"));
        return KxShots::failures();
    }
    MainWindow* window = frame.mainWindow();
    TcVideoModel* model = window->listModel();
    // Files are loaded in the background, so the row only counts once the model has one row and
    // has stopped loading; up to two minutes are allowed.
    model->appendFilesAt({clip}, window->currentProfileIndex(), window);
    if (!KxShots::waitFor([&] { return model->rowCount() == 1 && !model->isLoadingFiles(); },
                          120000)) {
        KxShots::fail(QStringLiteral("the clip did not become a row"));
        return KxShots::failures();
    }
    // The selected row is the one the Edit button acts on.
    window->listView()->selectRow(model->index(0, 0));
    KxShots::settle(800);
    KxShots::shoot(&frame, QStringLiteral("editdlg_01_list"));
    // Kept so the row's stored edits can be checked once the dialog has closed.
    TcVideoModelItem* row = model->rootItem()->child(0);

    auto* effect = window->findChild<QToolButton*>(QStringLiteral("btnEdit"));
    // Without a visible, enabled Edit button nothing below can run, so the journey stops here.
    if (!effect || !effect->isVisible() || !effect->isEnabled()) {
        KxShots::fail(QStringLiteral("the Edit button is not offered"));
        return KxShots::failures();
    }
    // The probe reports the dialog only once a modal loop is open and the active modal widget is
    // the edit dialog; up to 20 seconds are allowed for it to appear after the click below.
    KxShots::whenShown(
        QStringLiteral("edit dialog"),
        []() -> QWidget* {
            return kxDialogBase::openModalCount() > 0
                       ? qobject_cast<TcVideoEditDlg*>(QApplication::activeModalWidget())
                       : nullptr;
        },
        [&](QWidget* widget) {
            auto* dialog = static_cast<TcVideoEditDlg*>(widget);
            // A fixed size keeps the shots comparable from run to run.
            dialog->resize(900, 640);
            TcVideoEditor* editor = dialog->editor();
            auto* tabs = child<QTabWidget>(editor, "tabVideoEdit");
            // The preview starts by itself.
            if (!KxShots::waitFor(
                    [&] { return !child<QToolButton>(editor, "btnPause")->isHidden(); }, 20000))
                KxShots::fail(QStringLiteral("the preview did not start by itself"));
            KxShots::settle(1200);
            typeInto(child<QSpinBox>(editor, "spxBrightness"), QStringLiteral("30"));
            KxShots::settle(800);
            KxShots::shoot(dialog, QStringLiteral("editdlg_02_effect"));
            // Pausing keeps the preview from changing under the later shots.
            KxShots::click(child<QToolButton>(editor, "btnPause"));

            tabs->setCurrentIndex(TcVideoEditor::TabTrim);
            // The start at 2 s and end at 6 s must be stored as start 2 and length 4, since 6 - 2
            // = 4.
            typeSeconds(child<QTimeEdit>(editor, "tmTrimStart"), QStringLiteral("02"));
            typeSeconds(child<QTimeEdit>(editor, "tmTrimEnd"), QStringLiteral("06"));
            KxShots::settle(400);
            KxShots::shoot(dialog, QStringLiteral("editdlg_03_trim"));
            const TcTrimBlock trim = editor->workingSettings()->trim;
            if (trim.trimStart != 2 || trim.trimLength != 4)
                KxShots::fail(QStringLiteral("the trim reads %1 + %2")
                                  .arg(trim.trimStart)
                                  .arg(trim.trimLength));

            tabs->setCurrentIndex(TcVideoEditor::TabCrop);
            // Toggles Keep aspect ratio so that width and height can be typed independently.
            KxShots::click(child<QCheckBox>(editor, "chkKeepAspectRatio"), QPoint(8, 8));
            typeInto(child<QSpinBox>(editor, "spinCropWidth"), QStringLiteral("400"));
            typeInto(child<QSpinBox>(editor, "spinCropHeight"), QStringLiteral("300"));
            typeInto(child<QSpinBox>(editor, "spinCropLeft"), QStringLiteral("120"));
            KxShots::settle(400);
            KxShots::shoot(dialog, QStringLiteral("editdlg_04_crop"));

            tabs->setCurrentIndex(TcVideoEditor::TabWatermark);
            // The mark is enabled before its text and settings are typed in.
            KxShots::click(child<QCheckBox>(editor, "chkWatermarkEnable"), QPoint(8, 8));
            auto* text = child<QLineEdit>(editor, "edtWatermarkText");
            text->setFocus();
            QTest::keyClicks(text, QStringLiteral("Clipwright"));
            // Transparency 0 makes the text fully opaque; it is placed 24 pixels from the left and
            // top.
            typeInto(child<QSpinBox>(editor, "spinWatermarkTransparent"), QStringLiteral("0"));
            typeInto(child<QSpinBox>(editor, "spinWatermarkLeft"), QStringLiteral("24"));
            typeInto(child<QSpinBox>(editor, "spinWatermarkTop"), QStringLiteral("24"));
            KxShots::settle(400);
            KxShots::shoot(dialog, QStringLiteral("editdlg_05_watermark"));

            // Restore Defaults puts the shown tab's controls back: the Effect tab here.
            auto* buttons = child<QDialogButtonBox>(dialog, "buttonBox");
            // Contrast is set through its slider so that Restore Defaults has a second changed
            // value to undo besides the brightness typed earlier.
            tabs->setCurrentIndex(TcVideoEditor::TabEffect);
            child<QSlider>(editor, "sliderContrast")->setValue(-40);
            KxShots::settle(200);
            KxShots::click(buttons->button(QDialogButtonBox::RestoreDefaults));
            KxShots::settle(400);
            // After the restore, brightness, contrast, saturation and hue must each read 0 and the
            // volume 100.
            for (const char* name : {"spxBrightness", "spxContrast", "spxSaturation", "spxHue"})
                if (child<QSpinBox>(editor, name)->value() != 0)
                    KxShots::fail(QStringLiteral("%1 is not back at 0").arg(QLatin1String(name)));
            if (child<QSpinBox>(editor, "spxOutputVolume")->value() != 100)
                KxShots::fail(QStringLiteral("the volume is not back at 100 %"));
            KxShots::shoot(dialog, QStringLiteral("editdlg_05b_restored"));
            // A fresh unsaved change, so that Cancel has something to ask about.
            typeInto(child<QSpinBox>(editor, "spxBrightness"), QStringLiteral("30"));

            // Cancel with changes asks whether to save them; Cancel there stays in the dialog.
            bool asked = false;
            // Registered before Cancel is clicked, since the question is modal too. The handler
            // notes that it ran, shoots the box and answers Cancel, which must leave the edit
            // dialog open; 10 seconds are allowed.
            KxShots::whenShown(
                QStringLiteral("save question"), KxShots::modalOf<kxMessageBox>(),
                [&asked](QWidget* box) {
                    asked = true;
                    KxShots::shoot(box, QStringLiteral("editdlg_05c_save_question"), 400);
                    KxShots::click(static_cast<kxMessageBox*>(box)->buttonBox()->button(
                        QDialogButtonBox::Cancel));
                },
                10000);
            KxShots::click(buttons->button(QDialogButtonBox::Cancel));
            KxShots::settle(400);
            // Both are needed: the question was asked, and answering it with Cancel kept the
            // dialog on screen.
            if (!asked || !dialog->isVisible())
                KxShots::fail(QStringLiteral("Cancel after a change did not ask and stay"));
            // Ok keeps the edits and closes the dialog, which ends its modal loop and lets the
            // click on the Edit button below return.
            buttons->button(QDialogButtonBox::Ok)->click();
        },
        20000);
    // Opens the dialog; the handler above runs inside this call.
    KxShots::click(effect);
    KxShots::settle(800);
    // The trim length of 4 and the crop width of 400 on the row show that Ok wrote the dialog's
    // edits back.
    if (row->editSettings()->trim.trimLength != 4 || row->editSettings()->crop.w != 400)
        KxShots::fail(QStringLiteral("Ok did not write the edits to the row"));
    KxShots::shoot(&frame, QStringLiteral("editdlg_06_back"));

    // The handler waits up to ten minutes for the Complete button, which appears when the run has
    // finished, then shoots the dialog and closes it.
    KxShots::whenShown(
        QStringLiteral("conversion dialog"), KxShots::modalOf<ClipwrightMultiDlg>(),
        [&](QWidget* widget) {
            auto* complete = widget->findChild<QPushButton*>(QStringLiteral("btnComplete"));
            if (!KxShots::waitFor([&] { return complete && complete->isVisible(); }, 600000)) {
                KxShots::fail(QStringLiteral("the run did not finish"));
                return;
            }
            KxShots::settle(400);
            KxShots::shoot(widget, QStringLiteral("editdlg_07_converted"));
            KxShots::click(complete);
        },
        120000);
    // Starts the conversion; it returns once the conversion dialog has been closed.
    KxShots::click(window->findChild<QPushButton*>(QStringLiteral("btnConvert")));
    KxShots::waitFor([&] { return frame.isVisible(); }, 5000);

    // Exactly one output file is expected in the destination folder; otherwise there is nothing
    // definite to measure.
    const QFileInfoList outputs = QDir(destination).entryInfoList(QDir::Files, QDir::Name);
    if (outputs.size() != 1) {
        KxShots::fail(QStringLiteral("%1 outputs in %2").arg(outputs.size()).arg(destination));
        return KxShots::failures();
    }
    const QString out = outputs.first().absoluteFilePath();
    const double duration = probe(out, QStringLiteral("stream=duration")).toDouble();
    std::printf("output %s: %s, %.2f s\n", qPrintable(outputs.first().fileName()),
                qPrintable(probe(out, QStringLiteral("stream=width,height"))), duration);
    // The kept part is 6 - 2 = 4 seconds; a duration from 3.7 to 4.3 passes.
    if (qAbs(duration - 4.0) > 0.3)
        KxShots::fail(QStringLiteral("the output lasts %1 s, not 4").arg(duration));
    // Zero means every step and check passed.
    return KxShots::failures();
}
