/*
 * A dialog that lists the files that failed to load in a table, each with its reason, with an OK
 * button that accepts and an Export button. The dialog keeps its own copy of the names and
 * reasons, so the table and every export come from the same lists. TcFailedFilesList fills the
 * table and writes the export.
 */
#include "loading/tcmissingfilesdlg.h"

#include "loading/tcfailedfileslist.h"

#include "ui_tcmissingfilesdlg.h"

tcMissingFilesdlg::tcMissingFilesdlg(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::tcMissingFilesdlg)
{
    m_form->setupUi(this);
    connect(m_form->btnOK, &QPushButton::clicked, this, &tcMissingFilesdlg::accept);
    connect(m_form->btnExport, &QPushButton::clicked, this, &tcMissingFilesdlg::onExport);
    createFrame(true, false, nullptr);
}

tcMissingFilesdlg::~tcMissingFilesdlg()
{
    delete m_form;
}

void tcMissingFilesdlg::setMessageText(const QString& text)
{
    m_form->lblInfo->setText(text);
}

void tcMissingFilesdlg::setFailedFiles(const QStringList& names, const QStringList& reasons)
{
    // Both lists must keep the same order, so that each name lines up with its reason. Until this
    // is called they are empty and an export has no rows to write.
    m_names = names;
    m_reasons = reasons;
    TcFailedFilesList::fillTable(m_form->tblFailedFiles, m_names, m_reasons, tr("File Name"),
                                 tr("Reason"));
}

bool tcMissingFilesdlg::exportTo(const QString& path) const
{
    return TcFailedFilesList::writeExport(path, m_names, m_reasons);
}

void tcMissingFilesdlg::onExport()
{
    TcFailedFilesList::exportWithDialog(this, tr("Save"), m_names, m_reasons);
}

void tcMissingFilesdlg::changeEvent(QEvent* event)
{
    // The base class handles the event first. retranslateUi then resets the form's texts, and the
    // header labels are set again after it.
    kxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslateUi(this);
        // The table's headers are not part of the form.
        m_form->tblFailedFiles->setHorizontalHeaderLabels({tr("File Name"), tr("Reason")});
    }
}
