#pragma once

#include "model/tcmodelinteraction.h"

#include <QObject>
#include <QPointer>

class TcWorkProgressDlg;

// The list model's questions put to the user in the framework's dialogs: message boxes, the
// file-replace question, the list of refused files, the two DVD questions and a progress box.
// Every dialog opens over the parent the model gives, or over the window this form was made
// for when it gives none. Texts are shown as plain text: they carry file names and reasons.
class TcDialogInteraction : public QObject, public TcModelInteraction
{
    Q_OBJECT
public:
    explicit TcDialogInteraction(QWidget* dialogParent);
    ~TcDialogInteraction() override;

    QWidget* dialogParent() const { return m_pDialogParent; }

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
    // The open progress box, null when none is shown.
    TcWorkProgressDlg* progressDialog() const;

private:
    QWidget* parentFor(QWidget* parent) const;

    QPointer<QWidget> m_pDialogParent;
    QPointer<TcWorkProgressDlg> m_pProgress;
    bool m_bProgressCancelled = false;
};
