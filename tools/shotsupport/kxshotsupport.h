#pragma once

#include <QApplication>
#include <QImage>
#include <QJsonObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QDialog;
class QVBoxLayout;

// What the screenshot programs share: the skin applied the way the resource manager applies it,
// a backdrop to shoot windows on, and shots of the screen around a window.
namespace KxShots {
// The folder the shots are written to.
void setOutputFolder(const QString& folder);
QString outputFolder();

// Applies the skin folder through the resource manager from a scratch application folder whose
// cfg/skin/<name> is the skin folder; the languages are those the manager then offers.
void applySkin(const QString& skinDir, const QString& appDir,
               const QStringList& languages = QStringList());

// Lets the event loop run for a while, so windows are laid out and painted.
void settle(int ms = 250);

// Grabs the screen around the rectangle (global coordinates) on the backdrop and saves it as
// <name>.png in the output folder, after letting the event loop run settleMs milliseconds.
void shootArea(const QRect& area, const QString& name, int settleMs = 250);
// The same around a window, with a margin of backdrop.
void shoot(QWidget* window, const QString& name, int settleMs = 250);
// The same at once, with the window drawn from its own rendering over what the screen shows:
// for a window that changes or closes faster than the screen follows.
void shootNow(QWidget* window, const QString& name);

// Runs the event loop until done() holds; false when ms milliseconds passed first.
bool waitFor(const std::function<bool()>& done, int ms);

// Makes a clip of the given length with the ffmpeg program from lavfi sources: a picture source
// (none for a sound file) and a sound source.
bool makeClip(const QString& path, const QString& video, const QString& audio, int seconds);

// What ffprobe reads of a file, as JSON ("streams" and "format"; empty when it cannot), the
// first stream of a kind ("video", "audio") in it (empty when there is none), and the frame a
// file shows at the second, as ffmpeg decodes it (null when it cannot).
QJsonObject probe(const QString& path);
QJsonObject streamOf(const QJsonObject& info, const QString& type);
QImage frameAt(const QString& path, double seconds);

// Watches for a window: every 20 ms, from whichever event loop runs then (a modal dialog's or a
// menu's as well), asks find() for it and, once it returns a visible widget, runs act on it once.
// A watch that finds nothing in timeoutMs reports what it waited for and counts as a failure,
// unless it is optional.
void whenShown(const QString& what, const std::function<QWidget*()>& find,
               const std::function<void(QWidget*)>& act, int timeoutMs = 60000,
               bool optional = false);
// The topmost modal widget when it is of the kind T, else null (a finder for whenShown).
template <typename T> std::function<QWidget*()> modalOf()
{
    return []() -> QWidget* { return qobject_cast<T*>(QApplication::activeModalWidget()); };
}

// A mouse click as a person makes it: on the point of the widget (its middle by default).
void click(QWidget* widget, QPoint pos = QPoint(), Qt::KeyboardModifiers modifiers = {});

// Notes a failed step (printed at once); failures() counts them.
void fail(const QString& what);
int failures();

// Gives a framework dialog built by hand the client frame "kxDialogExClient" its base class
// expects; returns the frame's vertical layout, where the dialog's content goes.
QVBoxLayout* addClientFrame(QDialog* dialog);
} // namespace KxShots

// A soft gradient behind the windows being shot.
class KxShotBackdrop : public QWidget
{
public:
    KxShotBackdrop();
};
