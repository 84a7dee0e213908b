/*
 * Shows the list model's questions, messages and progress in real dialogs. Each question builds a
 * modal dialog on the stack over the window from parentFor. It holds a TcRowGuard on the row model
 * for as long as that dialog runs, and it turns the dialog's result into the interface's answer
 * codes. The progress box lives longer: beginProgress creates it with a heap-held guard,
 * setProgress pumps events so its Cancel can set the cancelled flag, and endProgress releases
 * both. Because beginProgress first ends any earlier box, at most one box is open at a time.
 */
#include "mainwindow/tcdialoginteraction.h"

#include "app/kxproductinfo.h"
#include "conversion/tcconvertfileoverwritedlg.h"
#include "conversion/tcfilecannotconvertdlg.h"
#include "loading/tcdvdonlytitleconvertdlg.h"
#include "loading/tcdvdparsermodedlg.h"
#include "mainwindow/tcworkprogressdlg.h"
#include "model/tcrowguard.h"
#include "model/tcvideomodel.h"
#include "widgets/kxmessagebox.h"

#include <QCoreApplication>

TcDialogInteraction::TcDialogInteraction(QWidget* dialogParent)
    : QObject(dialogParent), m_pDialogParent(dialogParent)
{
}

TcDialogInteraction::~TcDialogInteraction()
{
    // The progress guard is released first, then a box still open is deleted at once; data() is
    // null when the box has already been destroyed, and deleting null does nothing.
    m_progressGuard.reset();
    delete m_pProgress.data();
}

void TcDialogInteraction::setRowModel(TcVideoModel* model)
{
    // Only stored here: each later question builds its guard from it, and being a QPointer it
    // reads as null once the model is destroyed.
    m_pRowModel = model;
}

QWidget* TcDialogInteraction::parentFor(QWidget* parent) const
{
    // A null parent falls back to the window given at construction, which is itself null once
    // destroyed because it is held by QPointer.
    return parent ? parent : m_pDialogParent.data();
}

int TcDialogInteraction::askOverwrite(QWidget* parent, const QString& message)
{
    // Declared before the dialog so it outlives it and holds the rows through the whole exec().
    TcRowGuard guard(m_pRowModel);
    TcConvertFileOverwriteDlg dialog(parentFor(parent));
    dialog.setModal(true);
    dialog.setWindowTitle(kxProductInfo::instance()->productTitle());
    dialog.setMessage(message);
    const int answer = dialog.exec();
    // The dialog's result is compared directly with the interface's answer codes, so the dialog
    // has to return those very values; any other result becomes Cancel.
    switch (answer) {
    case Yes:
    case YesToAll:
    case No:
    case NoToAll:
        return answer;
    default:
        return Cancel; // Escape or a close: nothing is replaced and the run does not start
    }
}

int TcDialogInteraction::message(Icon icon, QWidget* parent, const QString& title,
                                 const QString& text, int buttons, int defaultButton,
                                 int escapeButton)
{
    TcRowGuard guard(m_pRowModel);
    // Information is the starting kind, so an icon value outside the four cases also shows as
    // information.
    int kind = kxMessageBox::Kind_Information;
    switch (icon) {
    case Information:
        break;
    case Warning:
        kind = kxMessageBox::Kind_Warning;
        break;
    case Critical:
        kind = kxMessageBox::Kind_Critical;
        break;
    case Question:
        kind = kxMessageBox::Kind_Question;
        break;
    }
    // The text goes through fromPlainText so file and stream names are not read as markup; the int
    // buttons and default are cast straight to QMessageBox types, so the interface's codes are
    // taken as standard button values.
    const int answer =
        kxMessageBox::showMessage(parentFor(parent), title, kxMessageBox::fromPlainText(text), kind,
                                  QMessageBox::StandardButtons(buttons),
                                  QMessageBox::StandardButton(defaultButton), escapeButton);
    // A box closed without a button answers as its escape button would.
    return answer == 0 ? escapeButton : answer;
}

void TcDialogInteraction::showRefusedFiles(QWidget* parent, const QString& title,
                                           const QString& message, const QStringList& names,
                                           const QStringList& reasons)
{
    TcRowGuard guard(m_pRowModel);
    TcFileCannotConvertDlg dialog(parentFor(parent));
    dialog.setModal(true);
    // An empty title or message leaves the dialog's own text instead of blanking it.
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (!message.isEmpty())
        dialog.setMessage(message);
    dialog.setFiles(names, reasons);
    dialog.exec();
}

bool TcDialogInteraction::askDvdOnlyTitles(QWidget* parent, bool* onlyTitles, bool* showAgain)
{
    TcRowGuard guard(m_pRowModel);
    TcDVDOnlyTitleConvertDlg dialog(parentFor(parent));
    dialog.setModal(true);
    // A null onlyTitles opens the box unticked.
    dialog.setOnlyTitles(onlyTitles && *onlyTitles);
    dialog.adjustSize();
    // On any result but Accepted nothing is written back, so the caller's values stay as they
    // were.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (onlyTitles)
        *onlyTitles = dialog.isOnlyTitles();
    if (showAgain)
        *showAgain = dialog.showAgain();
    return true;
}

bool TcDialogInteraction::askDvdLoadingMode(QWidget* parent, int* mode, bool* showAgain)
{
    TcRowGuard guard(m_pRowModel);
    TcDVDParserModeDlg dialog(parentFor(parent));
    dialog.setModal(true);
    // With no mode given the dialog starts on mode 1, the same default the preferences use for
    // DVD/DVDLoadingMode.
    dialog.setLoadingMode(mode ? *mode : 1);
    dialog.adjustSize();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (mode)
        *mode = dialog.loadingMode();
    if (showAgain)
        *showAgain = dialog.showAgain();
    return true;
}

void TcDialogInteraction::beginProgress(QWidget* parent, const QString& title, int maximum)
{
    // A box left open from an earlier run is ended first, so its guard is released before a new
    // one is taken.
    endProgress();
    // Reset before the new box opens, so a Cancel from the previous run cannot stop this one.
    m_bProgressCancelled = false;
    // Held on the heap because the guard must last past this call, until endProgress.
    m_progressGuard = std::make_unique<TcRowGuard>(m_pRowModel);
    auto* dialog = new TcWorkProgressDlg(parentFor(parent));
    // Application-modal but shown without exec: the caller's work keeps running on this thread and
    // feeds the box through setProgress.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setWindowTitle(title);
    dialog->setMaximum(maximum);
    connect(dialog, &TcWorkProgressDlg::cancelRequested, this,
            [this]() { m_bProgressCancelled = true; });
    m_pProgress = dialog;
    dialog->adjustSize();
    dialog->show();
}

void TcDialogInteraction::setProgress(int value, const QString& text)
{
    // Updates made before beginProgress or after endProgress are ignored.
    if (!m_pProgress)
        return;
    m_pProgress->setValue(value);
    m_pProgress->setText(text);
    // The work may hold the event loop: the box repaints and its Cancel is heard here.
    QCoreApplication::processEvents();
}

TcWorkProgressDlg* TcDialogInteraction::progressDialog() const
{
    return m_pProgress.data();
}

bool TcDialogInteraction::progressCancelled() const
{
    return m_bProgressCancelled;
}

void TcDialogInteraction::endProgress()
{
    if (TcWorkProgressDlg* dialog = m_pProgress.data()) {
        // Cleared before finish(), so setProgress and progressDialog see no box from here on, even
        // while finish() runs.
        m_pProgress = nullptr;
        dialog->finish();
        // Later: this may be reached from the box's own Cancel.
        dialog->deleteLater();
    }
    // Reached whether or not a box was still open, so the guard is always released.
    m_progressGuard.reset();
}
