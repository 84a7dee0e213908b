#pragma once

#include "model/tcmodelinteraction.h"

#include <QObject>
#include <QPointer>

#include <memory>

class TcRowGuard;
class TcVideoModel;
class TcWorkProgressDlg;

// How the conversion list talks to the user in the running application: questions and messages
// in the framework's message box, the overwrite question in its own dialog, refused rows in the
// could-not-convert list, the two DVD questions in their dialogs and a progress box with Cancel.
// Every dialog opens over the parent the list gives, or over the window this form was made for
// when it gives none. Texts are shown as plain text: they carry file and stream names. The main
// window installs one on its list model (and owns it).
class TcDialogInteraction : public QObject, public TcModelInteraction
{
    Q_OBJECT
public:
    explicit TcDialogInteraction(QWidget* dialogParent);
    ~TcDialogInteraction() override;

    QWidget* dialogParent() const { return m_pDialogParent; }
    // The list whose code asks: its rows are held while a question or the progress box is
    // open, so that a disc ejected meanwhile does not take rows the asking code still uses.
    void setRowModel(TcVideoModel* model);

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
    QPointer<TcVideoModel> m_pRowModel;
    std::unique_ptr<TcRowGuard> m_progressGuard;
    QPointer<TcWorkProgressDlg> m_pProgress;
    bool m_bProgressCancelled = false;
};
