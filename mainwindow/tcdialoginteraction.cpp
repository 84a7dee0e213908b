#include "mainwindow/tcdialoginteraction.h"

#include "app/kxproductinfo.h"
#include "conversion/tcconvertfileoverwritedlg.h"
#include "conversion/tcfilecannotconvertdlg.h"
#include "widgets/kxmessagebox.h"

int TcDialogInteraction::askOverwrite(QWidget* parent, const QString& message)
{
    TcConvertFileOverwriteDlg dialog(parent);
    dialog.setWindowTitle(kxProductInfo::instance()->productTitle());
    dialog.setMessage(message);
    const int answer = dialog.exec();
    // Escape or the title bar's close: nothing is replaced and the run does not start.
    return answer == 0 ? int(Cancel) : answer;
}

int TcDialogInteraction::message(Icon icon, QWidget* parent, const QString& title,
                                 const QString& text, int buttons, int defaultButton,
                                 int escapeButton)
{
    int kind = kxMessageBox::Kind_Information;
    switch (icon) {
    case Information:
        kind = kxMessageBox::Kind_Information;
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
    // The rows' texts carry file and stream names: shown as they are, never as markup.
    return kxMessageBox::showMessage(parent, title, kxMessageBox::fromPlainText(text), kind,
                                     QMessageBox::StandardButtons(buttons),
                                     QMessageBox::StandardButton(defaultButton), escapeButton);
}

void TcDialogInteraction::showRefusedFiles(QWidget* parent, const QString& title,
                                           const QString& message, const QStringList& names,
                                           const QStringList& reasons)
{
    TcFileCannotConvertDlg dialog(parent);
    // An empty title or message keeps the list's own.
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (!message.isEmpty())
        dialog.setMessage(message);
    dialog.setFiles(names, reasons);
    dialog.exec();
}

bool TcDialogInteraction::askDvdOnlyTitles(QWidget* parent, bool* onlyTitles, bool* showAgain)
{
    return unattended()->askDvdOnlyTitles(parent, onlyTitles, showAgain);
}

bool TcDialogInteraction::askDvdLoadingMode(QWidget* parent, int* mode, bool* showAgain)
{
    return unattended()->askDvdLoadingMode(parent, mode, showAgain);
}

void TcDialogInteraction::beginProgress(QWidget* parent, const QString& title, int maximum)
{
    unattended()->beginProgress(parent, title, maximum);
}

void TcDialogInteraction::setProgress(int value, const QString& text)
{
    unattended()->setProgress(value, text);
}

bool TcDialogInteraction::progressCancelled() const
{
    return unattended()->progressCancelled();
}

void TcDialogInteraction::endProgress()
{
    unattended()->endProgress();
}

TcDialogInteraction* TcDialogInteraction::instance()
{
    static TcDialogInteraction form;
    return &form;
}
