/*
 * Shared helpers for the screenshot tools: they run ffmpeg and ffprobe, pump the Qt event loop
 * while waiting, grab screen areas into PNG files, and count failures. Two file-wide values carry
 * state between calls. The output folder set by setOutputFolder is used by every save, and the
 * failure counter is raised by fail and reported by failures, which the tools return. whenShown is
 * how tools reach modal dialogs: it arms a polling timer that acts once its widget is visible, so
 * it must be called before whatever opens that widget.
 */
#include "tools/shotsupport/kxshotsupport.h"

#include "app/kxsrcmgr.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {
// Empty until setOutputFolder runs, so shots taken earlier are saved relative to the filesystem
// root.
QString g_out;
int g_failures = 0;
} // namespace

namespace KxShots {

// Parents are created too, so later saves can write straight into the folder.
void setOutputFolder(const QString& folder)
{
    g_out = folder;
    QDir().mkpath(folder);
}

QString outputFolder()
{
    return g_out;
}

// The skin folder is linked under appDir/cfg/skin and the resource manager is pointed at appDir,
// so it finds the skin by its folder name. If the manager then leaves the application style sheet
// empty, every skin.css in the skin folder and its subfolders is joined here instead.
void applySkin(const QString& skinDir, const QString& appDir, const QStringList& languages)
{
    const QString name = QFileInfo(skinDir).fileName();
    QDir().mkpath(appDir + QStringLiteral("/cfg/skin"));
    QFile::link(skinDir, appDir + QStringLiteral("/cfg/skin/") + name);
    kxSrcMgr::setApplicationDirForTest(appDir);
    kxSrcMgr::instance()->setAvailableForTest({name}, languages);
    kxSrcMgr::instance()->setCurrentSkin(name);
    if (!qApp->styleSheet().isEmpty())
        return;
    // Where the manager composes no sheet, the sheets are read here the same way: ":/" names
    // the sheet's folder, "{{N}}" is a pixel size (factor 1 here).
    QString sheet;
    QStringList folders{skinDir};
    QDirIterator it(skinDir, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders << it.next();
    for (const QString& folder : folders) {
        QFile file(folder + QStringLiteral("/skin.css"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString text = QString::fromUtf8(file.readAll());
        // For example, url(:/icons/a.png) read in folder X becomes url(X/icons/a.png), and
        // {{12}}px becomes 12px.
        text.replace(QStringLiteral(":/"), folder + QLatin1Char('/'));
        text.replace(QStringLiteral("{{"), QString()).replace(QStringLiteral("}}"), QString());
        sheet += text;
    }
    qApp->setStyleSheet(sheet);
    // Listeners are told of the skin as they are when the manager switches skins.
    emit kxSrcMgr::instance()->skinChanged(name);
}

// Runs the event loop in slices of up to 20 ms until at least ms have passed, so paints, timers
// and whenShown handlers run while the caller waits.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

namespace {
// Window id 0 grabs from the whole screen, so frames and any dialog on top appear as displayed.
QPixmap grabArea(const QRect& area)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(),
                                                        area.height());
}

void save(const QPixmap& shot, const QString& name)
{
    // A failed save goes to stderr only and is not counted by fail.
    const QString path = g_out + QLatin1Char('/') + name + QStringLiteral(".png");
    if (shot.save(path))
        std::printf("%s\n", qPrintable(path));
    else
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
}

// Pixels kept around a window's frame on each side, so some backdrop shows in every shot.
const int kMargin = 28;
} // namespace

void shootArea(const QRect& area, const QString& name, int settleMs)
{
    settle(settleMs);
    save(grabArea(area), name);
}

void shootNow(QWidget* window, const QString& name)
{
    // For a frame at (100, 80), the area starts at (72, 52). If the client area starts at (100,
    // 110), the widget's own rendering is drawn at (28, 58) over the screen copy, with no settling
    // first.
    const QRect area = window->frameGeometry().adjusted(-kMargin, -kMargin, kMargin, kMargin);
    QPixmap shot = grabArea(area);
    QPainter painter(&shot);
    painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
    painter.end();
    save(shot, name);
}

void shoot(QWidget* window, const QString& name, int settleMs)
{
    shootArea(window->frameGeometry().adjusted(-kMargin, -kMargin, kMargin, kMargin), name,
              settleMs);
}

// The condition is tested before each time check, so it is tried at least once even when ms is 0.
// It returns false only after ms has passed.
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

// An empty video source makes an audio-only file, and yuv420p is asked for only when there is
// video. It succeeds only when ffmpeg ends normally with code 0 within 120 s.
bool makeClip(const QString& path, const QString& video, const QString& audio, int seconds)
{
    QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                     QStringLiteral("error"), QStringLiteral("-y")};
    if (!video.isEmpty())
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i") << video;
    args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i") << audio
         << QStringLiteral("-t") << QString::number(seconds);
    if (!video.isEmpty())
        args << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
    args << path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

// Returns an empty object on a 30 s timeout or an error exit, so callers reading keys get empty
// values.
QJsonObject probe(const QString& path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
                   QStringLiteral("json"), QStringLiteral("-show_format"),
                   QStringLiteral("-show_streams"), path});
    if (!ffprobe.waitForFinished(30000) || ffprobe.exitCode() != 0)
        return QJsonObject();
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

// Returns the first stream whose codec_type equals type, e.g. "audio", or an empty object if none
// does.
QJsonObject streamOf(const QJsonObject& info, const QString& type)
{
    const QJsonArray streams = info.value(QStringLiteral("streams")).toArray();
    for (const QJsonValue& stream : streams) {
        if (stream.toObject().value(QStringLiteral("codec_type")).toString() == type)
            return stream.toObject();
    }
    return QJsonObject();
}

QImage frameAt(const QString& path, double seconds)
{
    QProcess ffmpeg;
    // With -ss after -i, ffmpeg decodes up to the requested time, then writes one PNG frame to
    // standard output.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                  QStringLiteral("-ss"), QString::number(seconds), QStringLiteral("-frames:v"),
                  QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("image2pipe"),
                  QStringLiteral("-c:v"), QStringLiteral("png"), QStringLiteral("-")});
    // A timeout gives a null image, and so does an error that leaves the output empty.
    if (!ffmpeg.waitForFinished(60000))
        return QImage();
    return QImage::fromData(ffmpeg.readAllStandardOutput(), "PNG");
}

void whenShown(const QString& what, const std::function<QWidget*()>& find,
               const std::function<void(QWidget*)>& act, int timeoutMs, bool optional)
{
    // Each call owns its timer, parented to the application, and its clock. Both are released on
    // the first 20 ms tick that finds a visible widget or passes timeoutMs.
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* widget = find();
        const bool found = widget && widget->isVisible();
        if (!found && clock->elapsed() < timeoutMs)
            return;
        // Stopped before acting: the action may run event loops of its own.
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (found)
            act(widget);
        else if (!optional)
            fail(QStringLiteral("no %1 within %2 s").arg(what, QString::number(timeoutMs / 1000)));
    });
    timer->start();
}

void click(QWidget* widget, QPoint pos, Qt::KeyboardModifiers modifiers)
{
    // A null position means the widget's centre. The pointer is moved there before clicking, as a
    // person's mouse would be.
    if (pos.isNull())
        pos = widget->rect().center();
    QTest::mouseMove(widget, pos);
    QTest::mouseClick(widget, Qt::LeftButton, modifiers, pos);
}

void fail(const QString& what)
{
    ++g_failures;
    std::fprintf(stderr, "FAILED: %s\n", qPrintable(what));
}

int failures()
{
    return g_failures;
}

// Gives the dialog a margin-free layout holding one frame named kxDialogExClient. Callers fill the
// returned layout and reach the frame through its parentWidget.
QVBoxLayout* addClientFrame(QDialog* dialog)
{
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* client = new QFrame(dialog);
    client->setObjectName(QStringLiteral("kxDialogExClient"));
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    outer->addWidget(client);
    return clientLayout;
}

} // namespace KxShots

// A frameless window kept below others and painted with a gradient. Tools parent their dialogs to
// it so every shot shows them against the same background.
KxShotBackdrop::KxShotBackdrop()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint)
{
    // Only the backdrop itself: its dialogs are its children.
    setObjectName(QStringLiteral("kxShotBackdrop"));
    setStyleSheet(QStringLiteral("QWidget#kxShotBackdrop { background: qlineargradient("
                                 "x1:0, y1:0, x2:1, y2:1, stop:0 #9fb3c8, stop:1 #d7dee6); }"));
}
