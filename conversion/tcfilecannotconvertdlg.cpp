/*
 * Shows the refused files and their reasons in a table that TcFailedFilesList fills, and keeps
 * both lists so that the Export button and exportTo write exactly the pairs the table shows. Both
 * export paths use the lists from the last setFiles call, and before any call they are empty. A
 * language change resets the title, the button texts and the message to their default wording.
 */
#include "conversion/tcfilecannotconvertdlg.h"

#include "app/kxsrcmgr.h"
#include "loading/tcfailedfileslist.h"

#include "ui_tcfilecannotconvertdlg.h"

#include <QEvent>
#include <QHeaderView>

TcFileCannotConvertDlg::TcFileCannotConvertDlg(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::TcFileCannotConvertDlg)
{
    // setupUi must run first, because the connections below and every other method use the widgets
    // it creates as children of this dialog.
    m_form->setupUi(this);
    connect(m_form->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_form->btnExport, &QPushButton::clicked, this, &TcFileCannotConvertDlg::onExport);
    createFrame(true, false, nullptr);
}

TcFileCannotConvertDlg::~TcFileCannotConvertDlg()
{
    // m_form is allocated in the constructor and freed only here; the widgets it points at are
    // children of the dialog and go with it.
    delete m_form;
}

void TcFileCannotConvertDlg::setMessage(const QString& text)
{
    m_form->label->setText(text);
}

void TcFileCannotConvertDlg::setFiles(const QStringList& fileNames, const QStringList& reasons)
{
    // Kept so that a later export writes the same pairs the table was filled with.
    m_lstFileNames = fileNames;
    m_lstReasons = reasons;
    QTableWidget* table = m_form->tableErrorFiles;
    TcFailedFilesList::fillTable(table, fileNames, reasons, tr("File Name"), tr("Reason"));
    // This list's widths follow the screen factor; the row numbers get 20, 30 or 45 pixels for
    // up to 9, 99 or 999 rows (60 beyond).
    const double f = kxSrcMgr::dpiScale();
    table->setColumnWidth(0, int(200 * f));
    const int rows = int(fileNames.size());
    const int numberWidth = rows < 10 ? 20 : rows < 100 ? 30 : rows < 1000 ? 45 : 60;
    // The minimum width keeps the row numbers from being cut; for example, 150 rows at a factor of
    // 1.5 give int(45 * 1.5) = 67 pixels.
    table->verticalHeader()->setMinimumWidth(int(numberWidth * f));
}

bool TcFileCannotConvertDlg::exportTo(const QString& path) const
{
    return TcFailedFilesList::writeExport(path, m_lstFileNames, m_lstReasons);
}

void TcFileCannotConvertDlg::onExport()
{
    // A file that cannot be written is reported: the user must not believe the list saved.
    TcFailedFilesList::exportWithDialog(this, tr("Save"), m_lstFileNames, m_lstReasons,
                                        QStringLiteral("CannotConvert.txt"));
}

void TcFileCannotConvertDlg::changeEvent(QEvent* event)
{
    kxDialogBase::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    setWindowTitle(tr("Conversion"));
    // A language change overwrites any text given earlier through setMessage with this default.
    m_form->label->setText(tr("Could not perform conversion for the following file(s):"));
    m_form->btnExport->setText(tr("Export"));
    m_form->btnOK->setText(tr("OK"));
}
