// Shows the main window in its frame over the shipped product and catalogue and saves
// screenshots: the Getting Started page of an empty list, and the list holding a few clips that
// the program made with ffmpeg and loaded through the add-files road (thumbnails, names, kinds,
// profile boxes, track boxes, check boxes), scrolled by the mouse wheel. With --journey it
// instead goes the whole way a person goes through the window, from adding clips to finding the
// converted files (kxjourney.h), with --dvd the way of a DVD folder from Load Disc to its
// converted titles and with --bluray that of a Blu-ray folder; with --list-commands it shoots the
// list's own commands (kxlistcommandshots.h); with --edit a row cropped, watermarked and converted
// (kxeditjourney.h); with --trim a clip cut into two segments and converted (kxtrimjourney.h); with
// --merge-subtitle a silent clip with a chosen subtitle merged with a clip with sound
// (kxmergejourney.h); with --preferences it changes the output folder in Preferences and converts
// into it (kxpreferencesshots.h). Run it under Xvfb through the tools/*_screenshots.sh scripts:
//
//   kx_mainwindow_shots [--journey | --dvd | --bluray | --list-commands | --edit | --trim |
//                        --merge-subtitle | --preferences] <output folder> [skin folder]

#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "mainwindow/ccombobox.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowbase.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideomodel.h"
#include "tools/mainwindowshots/kxeditdlgjourney.h"
#include "tools/mainwindowshots/kxeditjourney.h"
#include "tools/mainwindowshots/kxjourney.h"
#include "tools/mainwindowshots/kxlistcommandshots.h"
#include "tools/mainwindowshots/kxmergejourney.h"
#include "tools/mainwindowshots/kxpreferencesshots.h"
#include "tools/mainwindowshots/kxtrimjourney.h"
#include "tools/shotsupport/kxshotsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// Clips with pictures worth a thumbnail: a name, a picture source (none for a sound file) and a
// sound source.
struct Clip
{
    const char* name;
    const char* video;
    const char* audio;
};

const Clip kClips[] = {
    {"Harbour at dusk.mp4", "mandelbrot=size=640x360:rate=25:start_scale=1.2", "sine=f=220"},
    {"Interview - take 3 (final cut with corrected colours and the new titles).mkv",
     "testsrc2=size=1280x720:rate=30", "sine=f=440"},
    {"Studio bars.mov", "smptehdbars=size=1280x720:rate=25", "sine=f=1000"},
    {"Morning walk.avi", "cellauto=rule=110:size=640x480:rate=25,scale=640:480", "sine=f=330"},
    {"Podcast episode 12.mp3", nullptr, "sine=f=180"},
};

// Runs xdotool on the X server the shots are taken on; false when it could not.
bool xdotool(const QStringList& arguments)
{
    QProcess program;
    program.start(QStringLiteral("xdotool"), arguments);
    return program.waitForFinished(10000) && program.exitStatus() == QProcess::NormalExit &&
           program.exitCode() == 0;
}

// The pointer moved to the global point, as xdotool's words say it.
QStringList pointerTo(const QPoint& global)
{
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

// The wheel over the list as the window system delivers it: xdotool moves the pointer and
// clicks buttons 5 (a notch down) and 4 (up) on the X server. Over a row's sound box, a row's
// picture, the empty area below the last row and the list's scroll bar the list scrolls, and the
// box keeps its entry. A shot before and after each turn; false when a turn failed.
bool turnTheWheel(MainWindowBase& frame, TcVideoModel* model, TcVideoView* view)
{
    QScrollBar* bar = view->verticalScrollBar();
    if (bar->maximum() <= 0) {
        KxShots::fail(QStringLiteral("the list is not taller than its page"));
        return false;
    }
    int step = 0;
    // Turns the wheel a notch over the point of the widget, towards the end of the list or back
    // to its start, and checks the list moved that way.
    const auto turn = [&](QWidget* over, QPoint at, bool down, const char* what) {
        const QString name = QStringLiteral("mainwindow_wheel_%1").arg(++step);
        KxShots::shoot(&frame, name + QStringLiteral("a_before"));
        const int before = bar->value();
        if (!xdotool(pointerTo(over->mapToGlobal(at)) +
                     QStringList{QStringLiteral("click"),
                                 down ? QStringLiteral("5") : QStringLiteral("4")})) {
            KxShots::fail(QStringLiteral("xdotool could not turn the wheel (is it installed?)"));
            return false;
        }
        KxShots::waitFor([&] { return bar->value() != before; }, 5000);
        KxShots::shoot(&frame, name + QStringLiteral("b_after"));
        std::printf("wheel %s over %s: list at %d, then %d (of %d)\n", down ? "down" : "up", what,
                    before, bar->value(), bar->maximum());
        if (down ? bar->value() <= before : bar->value() >= before) {
            KxShots::fail(QStringLiteral("the wheel over %1 did not scroll the list")
                              .arg(QLatin1String(what)));
            return false;
        }
        return true;
    };
    const auto firstShownRow = [&] { return view->rowWidget(view->indexAt(QPoint(40, 10))); };

    view->scrollToTop();
    KxShots::settle(400);
    QWidget* row = firstShownRow();
    // A row out of sight may give up its widgets.
    QPointer<CComboBox> sounds;
    // A row makes its boxes as the pointer comes to it.
    if (row && !xdotool(pointerTo(row->mapToGlobal(row->rect().center())))) {
        KxShots::fail(QStringLiteral("xdotool could not move the pointer (is it installed?)"));
        return false;
    }
    KxShots::waitFor(
        [&] {
            for (CComboBox* box : row ? row->findChildren<CComboBox*>() : QList<CComboBox*>())
                if (box->objectName().startsWith(QStringLiteral("listAudioCombox")) &&
                    box->isVisible())
                    sounds = box;
            return sounds != nullptr;
        },
        5000);
    if (!sounds) {
        KxShots::fail(QStringLiteral("the first row shows no sound box"));
        return false;
    }
    const int entry = sounds->currentIndex();
    bool turned = turn(sounds, sounds->rect().center(), true, "a row's sound box");
    if (sounds) {
        std::printf("the sound box shows \"%s\" (entry %d, %d before)\n",
                    qPrintable(sounds->currentText()), sounds->currentIndex(), entry);
        if (sounds->currentIndex() != entry) {
            KxShots::fail(QStringLiteral("the wheel changed the sound box's entry"));
            turned = false;
        }
    }
    row = firstShownRow();
    QWidget* picture = row ? row->findChild<QWidget*>(QStringLiteral("listThumb")) : nullptr;
    if (!picture) {
        KxShots::fail(QStringLiteral("the first row in sight shows no picture"));
        return false;
    }
    turned &= turn(picture, picture->rect().center(), false, "a row's picture");

    view->scrollToBottom();
    KxShots::settle(400);
    const QRect last = view->visualRect(model->index(model->rowCount() - 1, 0));
    if (last.bottom() + 10 < view->viewport()->height())
        turned &= turn(view->viewport(), QPoint(view->viewport()->width() / 2, last.bottom() + 10),
                       false, "the empty area below the last row");
    else
        std::printf(
            "the last row reaches the list's bottom: no empty area to turn the wheel over\n");
    // Back down after the empty area's turn up; up when there was none.
    turned &=
        turn(bar, bar->rect().center(), bar->value() < bar->maximum(), "the list's scroll bar");
    return turned;
}

// The list shots: Getting Started, the list of the clips, the wheel turning it, the list at the
// least width, a row.
int shootList(MainWindowBase& frame)
{
    QTemporaryDir clips;
    QStringList paths;
    for (const Clip& clip : kClips) {
        const QString path = clips.path() + QLatin1Char('/') + QLatin1String(clip.name);
        if (!KxShots::makeClip(path, QLatin1String(clip.video), QLatin1String(clip.audio), 4)) {
            std::fprintf(stderr, "ffmpeg could not make %s\n", clip.name);
            return 1;
        }
        paths << path;
    }

    frame.setGeometry(40, 30, 1180, 720);
    frame.show();
    KxShots::settle(600);
    KxShots::shoot(&frame, QStringLiteral("mainwindow_getting_started"));

    MainWindow* window = frame.mainWindow();
    TcVideoModel* model = window->listModel();
    model->appendFilesAt(paths, window->currentProfileIndex(), window);
    if (!KxShots::waitFor(
            [&] { return model->rowCount() == paths.size() && !model->isLoadingFiles(); },
            120000)) {
        std::fprintf(stderr, "the clips did not load (%d rows)\n", model->rowCount());
        return 1;
    }
    KxShots::settle(400);
    TcVideoView* view = window->listView();
    view->selectRow(model->index(1, 0));
    KxShots::settle(600);
    KxShots::shoot(&frame, QStringLiteral("mainwindow_list"));

    // A dozen rows, so that the list is a few pages tall, and the wheel turning it.
    QStringList more;
    for (int i = 1; i <= 7; ++i) {
        const QString path = clips.path() + QStringLiteral("/Holiday part %1.mp4").arg(i);
        if (!KxShots::makeClip(path, QStringLiteral("testsrc2=size=320x180:rate=25"),
                               QStringLiteral("sine=f=%1").arg(200 + 50 * i), 2)) {
            std::fprintf(stderr, "ffmpeg could not make %s\n", qPrintable(path));
            return 1;
        }
        more << path;
    }
    const int rows = model->rowCount() + more.size();
    model->appendFilesAt(more, window->currentProfileIndex(), window);
    if (!KxShots::waitFor([&] { return model->rowCount() == rows && !model->isLoadingFiles(); },
                          120000)) {
        std::fprintf(stderr, "the further clips did not load (%d rows)\n", model->rowCount());
        return 1;
    }
    KxShots::settle(400);
    if (!turnTheWheel(frame, model, view))
        return 1;

    // The same list at the window's least width.
    frame.resize(frame.minimumSizeHint().width(), 640);
    KxShots::settle(600);
    KxShots::shoot(&frame, QStringLiteral("mainwindow_list_narrow"));
    frame.resize(1180, 720);
    KxShots::settle(600);

    // One row at twice its size, for a close look at the cells (the narrow list scrolled it
    // out of sight).
    view->scrollToTop();
    KxShots::settle(300);
    const QRect row = view->visualRect(model->index(0, 0));
    const QPixmap detail =
        view->viewport()->grab(QRect(0, row.top(), row.right() + 1, row.height()));
    const QString path = KxShots::outputFolder() + QStringLiteral("/mainwindow_row.png");
    if (detail.scaled(detail.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .save(path))
        std::printf("%s\n", qPrintable(path));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    // Nothing the shots do may reach the user's own settings, profiles, logs or folders.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", (home.path() + QStringLiteral("/state")).toLocal8Bit());
    // A run's end never powers the machine off.
    qputenv("KX_NO_POWEROFF", "1");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool bluray = args.removeAll(QStringLiteral("--bluray")) > 0;
    const bool dvdJourney = args.removeAll(QStringLiteral("--dvd")) > 0;
    const bool trim = args.removeAll(QStringLiteral("--trim")) > 0;
    const bool mergeJourney = args.removeAll(QStringLiteral("--merge-subtitle")) > 0;
    const bool journey = args.removeAll(QStringLiteral("--journey")) > 0 || bluray || dvdJourney ||
                         trim || mergeJourney;
    const bool listCommands = args.removeAll(QStringLiteral("--list-commands")) > 0;
    const bool editJourney = args.removeAll(QStringLiteral("--edit")) > 0;
    const bool preferences = args.removeAll(QStringLiteral("--preferences")) > 0;
    // The same with the single-page editors (the product's tabbed-editor switch off).
    const bool editDlgJourney = args.removeAll(QStringLiteral("--edit-single")) > 0;
    if (args.isEmpty()) {
        std::fprintf(stderr,
                     "usage: kx_mainwindow_shots [--journey | --dvd | --bluray | "
                     "--list-commands | --edit | --edit-single | --trim | --merge-subtitle | "
                     "--preferences] <output folder> [skin folder]\n");
        return 2;
    }
    KxShots::setOutputFolder(args.at(0));
    const QString skinDir = args.size() > 1 ? args.at(1) : QStringLiteral(KX_DEFAULT_SKIN_DIR);

    // The built application folder's catalogue, product pack, converter and presets, with the
    // skin from the sources.
    QTemporaryDir appDir;
    const QString cfg = appDir.path() + QStringLiteral("/cfg");
    QDir().mkpath(cfg);
    for (const char* name : {"profile.data", "profile", "product.data"})
        QFile::link(QStringLiteral(KX_APP_DIR "/cfg/") + QLatin1String(name),
                    cfg + QLatin1Char('/') + QLatin1String(name));
    for (const char* name : {"KelvaneConvertor", "ffpresets", "libbdprobe.so", "libkxdvdinfo.so"})
        QFile::link(QStringLiteral(KX_APP_DIR "/") + QLatin1String(name),
                    appDir.path() + QLatin1Char('/') + QLatin1String(name));
    KxShots::applySkin(QDir(skinDir).absolutePath(), appDir.path());
    kxSrcMgr* resources = kxSrcMgr::instance();
    kxProductInfo* product = kxProductInfo::instance();
    product->loadProductXml(resources->productXmlText());
    QString extend = resources->productExtendXmlText();
    if (editDlgJourney)
        extend.replace(QStringLiteral("name=\"varelleProduct\" value=\"1\""),
                       QStringLiteral("name=\"varelleProduct\" value=\"0\""));
    product->loadProductExtendXml(extend);
    app.setWindowIcon(QIcon(skinDir + QStringLiteral("/Framework/appLarge.png")));

    KxShotBackdrop backdrop;
    backdrop.setGeometry(app.primaryScreen()->geometry());
    backdrop.show();

    // The edit journey converts into a folder of its own.
    QTemporaryDir outputs;
    if (editJourney || editDlgJourney)
        kxSettings::instance()->setOutputFolder(outputs.path());

    MainWindowBase frame;
    frame.setLogoImage(resources->appLargeIconPath());
    frame.moreDealsWidget();
    if (listCommands) {
        const int failed = runListCommandShots(frame);
        if (failed != 0)
            std::fprintf(stderr, "%d step(s) of the list commands failed\n", failed);
        return failed == 0 ? 0 : 1;
    }
    if (editDlgJourney) {
        frame.restoreWindowGeometry(0, 0, false);
        frame.show();
        const int failed = runEditDlgJourney(frame, outputs.path());
        if (failed != 0)
            std::fprintf(stderr, "%d step(s) of the edit journey failed\n", failed);
        return failed == 0 ? 0 : 1;
    }
    if (editJourney) {
        frame.restoreWindowGeometry(0, 0, false);
        frame.show();
        const int failed = runEditJourney(frame, outputs.path());
        if (failed != 0)
            std::fprintf(stderr, "%d step(s) of the edit journey failed\n", failed);
        return failed == 0 ? 0 : 1;
    }
    if (!journey && !preferences)
        return shootList(frame);
    // As the application opens on a first start.
    frame.restoreWindowGeometry(0, 0, false);
    frame.show();
    const int failed = bluray         ? runBlurayJourney(frame)
                       : dvdJourney   ? runDvdJourney(frame)
                       : trim         ? runTrimJourney(frame)
                       : mergeJourney ? runMergeJourney(frame)
                       : preferences  ? runPreferencesShots(frame)
                                      : runJourney(frame);
    if (failed != 0)
        std::fprintf(stderr, "%d step(s) of the journey failed\n", failed);
    return failed == 0 ? 0 : 1;
}
