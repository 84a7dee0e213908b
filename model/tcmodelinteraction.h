#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// How the list model and its rows talk to the user: the overwrite question, message boxes, the
// list of refused files, the DVD questions and a progress display. The application installs
// the form built on the framework's dialogs; tests install a scripted form. Without either,
// the unattended form answers every question with its escape button and logs every message.
class TcModelInteraction
{
public:
    // Standard button values (Qt's).
    enum Button
    {
        NoButton = 0,
        Ok = 0x400,
        Yes = 0x4000,
        YesToAll = 0x8000,
        No = 0x10000,
        NoToAll = 0x20000,
        Cancel = 0x400000
    };
    enum Icon
    {
        Information,
        Warning,
        Critical,
        Question
    };

    virtual ~TcModelInteraction();

    // "Replace the existing file?": Yes, YesToAll, No, NoToAll, or Cancel (also for a close).
    virtual int askOverwrite(QWidget* parent, const QString& message) = 0;

    // A message box; returns the pressed button, 0 when closed by its title bar or Escape.
    virtual int message(Icon icon, QWidget* parent, const QString& title, const QString& text,
                        int buttons, int defaultButton = NoButton, int escapeButton = Cancel) = 0;

    // Files that cannot be used, each with the reason at the same position. An empty title or
    // message keeps the list's own.
    virtual void showRefusedFiles(QWidget* parent, const QString& title, const QString& message,
                                  const QStringList& names, const QStringList& reasons) = 0;

    // Whether DVD titles are converted whole: *onlyTitles presets the answer and receives it;
    // false (nothing taken) when the question was not answered. *showAgain is false when the
    // user asked not to be asked again.
    virtual bool askDvdOnlyTitles(QWidget* parent, bool* onlyTitles, bool* showAgain) = 0;
    // The DVD loading mode (1, 2 or 3); false when refused.
    virtual bool askDvdLoadingMode(QWidget* parent, int* mode, bool* showAgain) = 0;

    // A progress display shown while work runs elsewhere; cancelled() tells whether the user
    // asked to stop.
    virtual void beginProgress(QWidget* parent, const QString& title, int maximum) = 0;
    virtual void setProgress(int value, const QString& text) = 0;
    virtual bool progressCancelled() const = 0;
    virtual void endProgress() = 0;

    int information(QWidget* parent, const QString& title, const QString& text, int buttons = Ok);
    int warning(QWidget* parent, const QString& title, const QString& text, int buttons = Ok);
    int critical(QWidget* parent, const QString& title, const QString& text, int buttons = Ok);
    int question(QWidget* parent, const QString& title, const QString& text, int buttons = Yes | No,
                 int defaultButton = Yes);

    // The form used while nothing else is installed.
    static TcModelInteraction* unattended();
};
