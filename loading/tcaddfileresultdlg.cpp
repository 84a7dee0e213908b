/*
 * Shows the files an add-files request could not load in a two-column table and writes them out on
 * request. The lists are stored so that Export writes the same rows the table shows, using the
 * shared failed-files helper for both the table and the file.
 */
#include "loading/tcaddfileresultdlg.h"

#include "loading/tcfailedfileslist.h"

#include "ui_tcaddfileresultdlg.h"

TcAddFileResultDlg::TcAddFileResultDlg(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::TcAddFileResultDlg)
{
    m_form->setupUi(this);
    connect(m_form->btnOK, &QPushButton::clicked, this, &TcAddFileResultDlg::accept);
    connect(m_form->btnExport, &QPushButton::clicked, this, &TcAddFileResultDlg::onExport);
    createFrame(true, false, nullptr);
}

TcAddFileResultDlg::~TcAddFileResultDlg()
{
    delete m_form;
}

void TcAddFileResultDlg::setMessageText(const QString& text)
{
    m_form->lblInfo->setText(text);
}

void TcAddFileResultDlg::setFailedFiles(const QStringList& names, const QStringList& reasons)
{
    // Copies are kept because Export runs later, when the caller's lists may have changed.
    m_names = names;
    m_reasons = reasons;
    TcFailedFilesList::fillTable(m_form->tblFailedFiles, m_names, m_reasons, tr("File Name"),
                                 tr("Reason"));
}

bool TcAddFileResultDlg::exportTo(const QString& path) const
{
    return TcFailedFilesList::writeExport(path, m_names, m_reasons);
}

void TcAddFileResultDlg::onExport()
{
    // The helper asks for the target file itself; exportTo does the same write without asking.
    TcFailedFilesList::exportWithDialog(this, tr("Save"), m_names, m_reasons);
}

void TcAddFileResultDlg::changeEvent(QEvent* event)
{
    kxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // Retranslating rebuilds only the form's texts, so the headers are set again right after
        // it.
        m_form->retranslateUi(this);
        // The table's headers are not part of the form.
        m_form->tblFailedFiles->setHorizontalHeaderLabels({tr("File Name"), tr("Reason")});
    }
}
