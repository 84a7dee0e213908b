/*
 * Drives the main window through merging a silent clip that carries a subtitle with a clip that
 * has sound, taking screenshots along the way and then checking the single converted file.
 * runMergeJourney makes both clips with ffmpeg in a temporary folder and loads them into the list.
 * It picks the silent row's subtitle, ticks merge and converts; the popup menu, font-cache notice
 * and conversion dialog are each handled by a KxShots::whenShown handler registered before the
 * click that brings them up. Failed steps are counted by KxShots and that count is returned, and
 * an early return skips all later steps.
 */
#include "tools/mainwindowshots/kxmergejourney.h"

#include "app/kxsettings.h"
#include "conversion/clipwrightmultidlg.h"
#include "mainwindow/ccombobox.h"
#include "mainwindow/creatfontconfdlg.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowbase.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "model/tcvideomodelitemcontainer.h"
#include "records/tceditsettings.h"
#include "tools/shotsupport/kxshotsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {
// Each clip lasts this long; the subtitle of the silent one shows from 1 s to 9 s.
const int kSeconds = 12;

// Adds quiet logging and -y, so an existing output is overwritten. Returns true only when ffmpeg
// exits normally with code 0 within two minutes; a timeout also gives false.
bool runFfmpeg(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments);
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

// White pixels in the lowest quarter of the picture, where the clip is black but for the text.
int textPixels(const QImage& picture)
{
    int count = 0;
    // Scans from three quarters of the height down, so a 360-row picture checks rows 270 to 359.
    // Each pixel whose three channels all exceed 200 adds one, since the bool converts to 0 or 1.
    for (int y = picture.height() * 3 / 4; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            count += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
        }
    return count;
}
} // namespace

int runMergeJourney(MainWindowBase& frame)
{
    // The work folder, with the clips, the subtitle file and the converted output, is removed when
    // the function returns, so every check on the output happens before that.
    QTemporaryDir work;
    const QString clips = work.path() + QStringLiteral("/My clips");
    const QString destination = work.path() + QStringLiteral("/Converted");
    QDir().mkpath(clips);
    QDir().mkpath(destination);
    // A silent walk with an English subtitle (its lowest quarter black, where the text goes), and
    // a song with picture and sound.
    const QString silent = clips + QStringLiteral("/Silent walk.mkv");
    const QString song = clips + QStringLiteral("/Birthday song.mp4");
    const QString srt = work.path() + QStringLiteral("/walk.srt");
    QFile text(srt);
    // A negative write result is a failure. The single cue runs from 1 s to 9 s, which is what the
    // frame checks at 5 s and 10 s rely on.
    if (!text.open(QIODevice::WriteOnly) ||
        text.write("1\n00:00:01,000 --> 00:00:09,000\nA quiet walk by the river\n") < 0) {
        KxShots::fail(QStringLiteral("the subtitle file could not be written"));
        return KxShots::failures();
    }
    text.close();
    // The silent clip gets a testsrc2 picture with its lowest quarter filled black, so the
    // subtitle later shows as white on black. The srt is mapped in as a second stream tagged
    // English, and no sound input is given. The song comes from makeClip with a tone, and both
    // last kSeconds.
    if (!runFfmpeg({"-f",
                    "lavfi",
                    "-i",
                    QStringLiteral("testsrc2=size=640x360:rate=25:duration=%1,"
                                   "drawbox=y=ih*3/4:h=ih/4:color=black:t=fill")
                        .arg(kSeconds),
                    "-i",
                    srt,
                    "-map",
                    "0",
                    "-map",
                    "1",
                    "-metadata:s:s:0",
                    "language=eng",
                    "-pix_fmt",
                    "yuv420p",
                    "-c:v",
                    "libx264",
                    "-preset",
                    "veryfast",
                    "-c:s",
                    "srt",
                    silent}) ||
        !KxShots::makeClip(song, QStringLiteral("smptehdbars=size=640x360:rate=25"),
                           QStringLiteral("sine=f=523"), kSeconds)) {
        KxShots::fail(QStringLiteral("ffmpeg could not make the clips"));
        return KxShots::failures();
    }
    MainWindow* window = frame.mainWindow();
    TcVideoModel* model = window->listModel();
    auto* view = window->findChild<TcVideoView*>(QStringLiteral("tcVideoView"));
    auto* merge = window->findChild<QCheckBox*>(QStringLiteral("chkmerge"));
    auto* convert = window->findChild<QPushButton*>(QStringLiteral("btnConvert"));
    auto* destinationLine = window->findChild<QLineEdit*>(QStringLiteral("editDestination"));
    // Controls are found by object name; if any one is missing, the journey ends at once.
    if (!view || !merge || !convert || !destinationLine) {
        KxShots::fail(QStringLiteral("the main window lacks one of its controls"));
        return KxShots::failures();
    }
    // Both the setting and the visible line point at destination, the folder that is listed after
    // the run.
    kxSettings::instance()->setOutputFolder(destination);
    destinationLine->setText(QDir::toNativeSeparators(destination));

    // 1. The two clips in the list, the silent one first.
    model->appendFilesAt({silent, song}, window->currentProfileIndex(), window);
    // Rows can appear before loading ends, so this waits up to 60 s for both rows and for loading
    // to finish.
    if (!KxShots::waitFor([&] { return window->listRowCount() == 2 && !model->isLoadingFiles(); },
                          60000)) {
        KxShots::fail(QStringLiteral("the clips did not load"));
        return KxShots::failures();
    }
    // The model item of the silent row is kept so its edit settings can be read once the subtitle
    // is chosen.
    TcVideoModelItem* walk = model->rootItem()->child(0);
    view->scrollToAndSelect(model->index(0, 0));
    KxShots::settle(800);
    KxShots::shoot(&frame, QStringLiteral("merge_01_list"));

    // 2-3. The silent clip's subtitle list, opened from its row, and its subtitle chosen. A text
    // subtitle may first need the player's font cache: its notice is answered when it shows.
    QWidget* cells = view->rowWidget(model->index(0, 0));
    CComboBox* subtitles = nullptr;
    if (cells) {
        // The row makes its boxes as the pointer comes to it.
        QTest::mouseMove(cells, QPoint(cells->width() / 2, 4));
        KxShots::settle(300);
        // If several boxes match, the last one found is used.
        for (CComboBox* box : cells->findChildren<CComboBox*>())
            if (box->objectName().startsWith(QStringLiteral("listSubtitleCombox")))
                subtitles = box;
    }
    // The box must hold at least two entries before it is opened.
    if (!subtitles || subtitles->count() < 2) {
        KxShots::fail(QStringLiteral("the silent clip's row has no subtitle list"));
        return KxShots::failures();
    }
    // The flag is shared because the handler owns a copy of the pointer while this function waits
    // on it after the click.
    auto chosen = std::make_shared<bool>(false);
    KxShots::whenShown(
        QStringLiteral("subtitle list"),
        [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
        [&frame, chosen](QWidget* widget) {
            // The shot covers the window and the popup together, with a 20-pixel margin. Then
            // Return activates the menu's first action, and the flag is set even when the menu has
            // no actions.
            auto* menu = static_cast<QMenu*>(widget);
            KxShots::settle(300);
            KxShots::shootArea(
                frame.frameGeometry().united(menu->geometry()).adjusted(-20, -20, 20, 20),
                QStringLiteral("merge_02_subtitle_list"));
            const QList<QAction*> entries = menu->actions();
            if (!entries.isEmpty()) {
                menu->setActiveAction(entries.first());
                QTest::keyClick(menu, Qt::Key_Return);
            }
            *chosen = true;
        },
        10000);
    KxShots::whenShown(
        QStringLiteral("font-cache notice"), KxShots::modalOf<CreatFontConfDlg>(),
        [](QWidget* dialog) {
            // Waits up to 300 s for OK to become enabled before shooting the notice and closing
            // it; a missing button only times out.
            auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOK"));
            KxShots::waitFor([ok] { return ok && ok->isEnabled(); }, 300000);
            KxShots::settle(300);
            KxShots::shoot(dialog, QStringLiteral("merge_02b_font_cache"));
            KxShots::click(ok);
        },
        15000, true);
    // The click opens the popup that the handlers above answer. The two waits after it make sure
    // the menu was handled and that no modal notice is left open. Only then does the choice show
    // up in the row's edit settings.
    KxShots::click(subtitles, subtitles->rect().center());
    KxShots::waitFor([chosen] { return *chosen; }, 12000);
    KxShots::waitFor([] { return !QApplication::activeModalWidget(); }, 300000);
    if (!KxShots::waitFor([walk] { return walk->editSettings()->firstSelectedSubtitle(); }, 20000))
        KxShots::fail(QStringLiteral("the subtitle was not chosen for the silent clip"));
    std::printf("subtitle chosen: %s\n", qPrintable(subtitles->currentText()));
    KxShots::settle(600);
    KxShots::shoot(&frame, QStringLiteral("merge_03_subtitle_chosen"));

    // 4. Both rows checked, "Merge into one file" ticked.
    KxShots::click(merge, QPoint(8, merge->height() / 2));
    KxShots::settle(400);
    if (!merge->isChecked())
        KxShots::fail(QStringLiteral("Merge into one file is not ticked"));
    for (int row = 0; row < 2; ++row) {
        // A check state of 0 counts as unchecked.
        if (model->rootItem()->child(row)->checkState() == 0)
            KxShots::fail(QStringLiteral("row %1 is not checked").arg(row + 1));
    }
    KxShots::shoot(&frame, QStringLiteral("merge_04_merge_ticked"));

    // 5-6. Convert: the run mid-way, then finished; Completed closes it.
    KxShots::whenShown(
        QStringLiteral("conversion dialog"), KxShots::modalOf<ClipwrightMultiDlg>(),
        [&](QWidget* widget) {
            auto* total = widget->findChild<QProgressBar*>(QStringLiteral("progressTotal"));
            auto* complete = widget->findChild<QPushButton*>(QStringLiteral("btnComplete"));
            // Waits until the total is between 10 and 90, or Completed is already showing. The
            // mid-run shot is taken only in the first case; a run that reaches Completed without
            // such a moment counts as a failure.
            if (KxShots::waitFor(
                    [&] {
                        return (total && total->value() >= 10 && total->value() <= 90) ||
                               (complete && complete->isVisible());
                    },
                    300000) &&
                !(complete && complete->isVisible())) {
                KxShots::shootNow(widget, QStringLiteral("merge_05_converting"));
                std::printf("mid-run: total %d %%\n", total->value());
            } else {
                KxShots::fail(QStringLiteral("no moment with the run part done was seen"));
            }
            // Waits up to ten minutes for Completed. The total must end at exactly 100, and
            // clicking Completed closes the dialog.
            if (!KxShots::waitFor([&] { return complete && complete->isVisible(); }, 600000)) {
                KxShots::fail(QStringLiteral("the run did not finish"));
                return;
            }
            KxShots::settle(600);
            KxShots::shoot(widget, QStringLiteral("merge_06_finished"));
            if (total->value() != 100)
                KxShots::fail(QStringLiteral("the total ended at %1 %%").arg(total->value()));
            KxShots::click(complete);
        },
        120000);
    KxShots::click(convert);
    // The click returns while the modal handler runs, so this waits for the frame to be visible
    // again before the output is read.
    KxShots::waitFor([&] { return frame.isVisible(); }, 5000);

    // The one output: picture and sound, as long as both clips, the text in the first.
    const QFileInfoList outputs = QDir(destination).entryInfoList(QDir::Files, QDir::Name);
    // With merge ticked, exactly one file is expected in the destination.
    if (outputs.size() != 1) {
        KxShots::fail(QStringLiteral("%1 outputs in %2").arg(outputs.size()).arg(destination));
        return KxShots::failures();
    }
    const QString output = outputs.first().absoluteFilePath();
    const QJsonObject info = KxShots::probe(output);
    // The probed duration is a string; if it is absent, it becomes 0 and fails the length check
    // below.
    const double length = info.value(QStringLiteral("format"))
                              .toObject()
                              .value(QStringLiteral("duration"))
                              .toString()
                              .toDouble();
    const bool video = !KxShots::streamOf(info, QStringLiteral("video")).isEmpty();
    const bool audio = !KxShots::streamOf(info, QStringLiteral("audio")).isEmpty();
    std::printf("output %s: %.2f s, video %d, audio %d\n", qPrintable(outputs.first().fileName()),
                length, video, audio);
    if (!video || !audio)
        KxShots::fail(QStringLiteral("the output lacks picture or sound"));
    // Two 12 s clips give 24 s, so lengths from 23.5 to 24.5 s pass.
    if (qAbs(length - 2 * kSeconds) > 0.5)
        KxShots::fail(QStringLiteral("the output lasts %1 s").arg(length));
    // Both frames fall in the first, silent clip: 5 s is inside the 1–9 s cue and 10 s is after
    // it. The check needs at least 100 white pixels at 5 s and none at 10 s.
    const QImage shown = KxShots::frameAt(output, 5);
    const QImage gone = KxShots::frameAt(output, 10);
    const QString saved = KxShots::outputFolder() + QStringLiteral("/merge_07_output_frame.png");
    shown.save(saved);
    std::printf("text pixels at 5 s: %d, at 10 s: %d (%s)\n", textPixels(shown), textPixels(gone),
                qPrintable(saved));
    if (textPixels(shown) < 100 || textPixels(gone) > 0)
        KxShots::fail(QStringLiteral("the output does not show the subtitle in its time"));
    KxShots::settle(600);
    KxShots::shoot(&frame, QStringLiteral("merge_08_back"));
    return KxShots::failures();
}
