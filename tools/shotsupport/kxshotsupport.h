#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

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
// <name>.png in the output folder.
void shootArea(const QRect& area, const QString& name);
// The same around a window, with a margin of backdrop.
void shoot(QWidget* window, const QString& name);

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
