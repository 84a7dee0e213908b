// Shows the main window in its frame over the shipped product and catalogue and saves
// screenshots: the Getting Started page of an empty list, and the list holding a few clips that
// the program made with ffmpeg and loaded through the add-files road (thumbnails, names, kinds,
// profile boxes, track boxes, check boxes), at a comfortable and at the least window width, and
// one row enlarged. Run it under Xvfb through
// tools/mainwindow_screenshots.sh:
//
//   kx_mainwindow_shots <output folder> [skin folder]

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "loading/tcvideoplayer.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowbase.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideomodel.h"
#include "tools/shotsupport/kxshotsupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// Clips with pictures worth a thumbnail: a source, its size and its length in seconds.
struct Clip
{
    const char* name;
    const char* video; // lavfi source, or null for a sound file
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

bool makeClip(const QString& folder, const Clip& clip)
{
    QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                     QStringLiteral("error"), QStringLiteral("-y")};
    if (clip.video)
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QLatin1String(clip.video);
    args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
         << QLatin1String(clip.audio) << QStringLiteral("-t") << QStringLiteral("4");
    if (clip.video)
        args << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
    args << folder + QLatin1Char('/') + QLatin1String(clip.name);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    // Nothing the shots do may reach the user's own settings, profiles or logs.
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", (home.path() + QStringLiteral("/state")).toLocal8Bit());
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kx_mainwindow_shots <output folder> [skin folder]\n");
        return 2;
    }
    KxShots::setOutputFolder(QString::fromLocal8Bit(argv[1]));
    const QString skinDir =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(KX_DEFAULT_SKIN_DIR);

    // The built application folder's catalogue and product pack, with the skin from the sources.
    QTemporaryDir appDir;
    const QString cfg = appDir.path() + QStringLiteral("/cfg");
    QDir().mkpath(cfg);
    for (const char* name : {"profile.data", "profile", "product.data"})
        QFile::link(QStringLiteral(KX_APP_DIR "/cfg/") + QLatin1String(name),
                    cfg + QLatin1Char('/') + QLatin1String(name));
    KxShots::applySkin(QDir(skinDir).absolutePath(), appDir.path());
    kxSrcMgr* resources = kxSrcMgr::instance();
    kxProductInfo* product = kxProductInfo::instance();
    product->loadProductXml(resources->productXmlText());
    product->loadProductExtendXml(resources->productExtendXmlText());
    app.setWindowIcon(QIcon(skinDir + QStringLiteral("/Framework/appLarge.png")));

    QTemporaryDir clips;
    QStringList paths;
    for (const Clip& clip : kClips) {
        if (!makeClip(clips.path(), clip)) {
            std::fprintf(stderr, "ffmpeg could not make %s\n", clip.name);
            return 1;
        }
        paths << clips.path() + QLatin1Char('/') + QLatin1String(clip.name);
    }

    KxShotBackdrop backdrop;
    backdrop.setGeometry(app.primaryScreen()->geometry());
    backdrop.show();

    MainWindowBase frame;
    frame.setLogoImage(resources->appLargeIconPath());
    frame.moreDealsWidget();
    frame.setGeometry(40, 30, 1180, 720);
    frame.show();
    KxShots::settle(600);
    KxShots::shoot(&frame, QStringLiteral("mainwindow_getting_started"));

    MainWindow* window = frame.mainWindow();
    TcVideoModel* model = window->listModel();
    model->appendFilesAt(paths, window->currentProfileIndex(), window);
    if (!waitFor([&] { return model->rowCount() == paths.size() && !model->isLoadingFiles(); },
                 120000)) {
        std::fprintf(stderr, "the clips did not load (%d rows)\n", model->rowCount());
        return 1;
    }
    KxShots::settle(400);
    TcVideoView* view = window->listView();
    view->selectRow(model->index(1, 0));
    KxShots::settle(600);
    KxShots::shoot(&frame, QStringLiteral("mainwindow_list"));

    // The same list at the window's least width.
    frame.resize(frame.minimumSizeHint().width(), 640);
    KxShots::settle(600);
    KxShots::shoot(&frame, QStringLiteral("mainwindow_list_narrow"));
    frame.resize(1180, 720);
    KxShots::settle(600);

    // One row at twice its size, for a close look at the cells.
    const QRect row = view->visualRect(model->index(0, 0));
    const QPixmap detail =
        view->viewport()->grab(QRect(0, row.top(), row.right() + 1, row.height()));
    const QString path = KxShots::outputFolder() + QStringLiteral("/mainwindow_row.png");
    if (detail.scaled(detail.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .save(path))
        std::printf("%s\n", qPrintable(path));
    return 0;
}
