#pragma once

#include "model/tcmodelinteraction.h"

// How the conversion list talks to the user in the running application: questions and messages
// in the framework's message box, the overwrite question in its own dialog and refused rows in
// the could-not-convert list. The DVD questions and the progress display have no dialogs of
// their own yet and keep the unattended answers. The main window installs it on its list model.
class TcDialogInteraction : public TcModelInteraction
{
public:
    int askOverwrite(QWidget* parent, const QString& message) override;
    int message(Icon icon, QWidget* parent, const QString& title, const QString& text, int buttons,
                int defaultButton = NoButton, int escapeButton = Cancel) override;
    void showRefusedFiles(QWidget* parent, const QString& title, const QString& message,
                          const QStringList& names, const QStringList& reasons) override;
    bool askDvdOnlyTitles(QWidget* parent, bool* onlyTitles, bool* showAgain) override;
    bool askDvdLoadingMode(QWidget* parent, int* mode, bool* showAgain) override;
    void beginProgress(QWidget* parent, const QString& title, int maximum) override;
    void setProgress(int value, const QString& text) override;
    bool progressCancelled() const override;
    void endProgress() override;

    // The one form of the process (it outlives every list model).
    static TcDialogInteraction* instance();
};
