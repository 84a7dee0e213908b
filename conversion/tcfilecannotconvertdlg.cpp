#include "conversion/tcfilecannotconvertdlg.h"

#include "app/kxsrcmgr.h"

#include "ui_tcfilecannotconvertdlg.h"

#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextStream>

namespace {
// Tool tips render markup: a file name is shown as the text it is, never as markup.
QString plainTip(const QString& text)
{
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
} // namespace

TcFileCannotConvertDlg::TcFileCannotConvertDlg(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::TcFileCannotConvertDlg)
{
    m_form->setupUi(this);
    connect(m_form->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_form->btnExport, &QPushButton::clicked, this, &TcFileCannotConvertDlg::onExport);
    createFrame(true, false, nullptr);
}

TcFileCannotConvertDlg::~TcFileCannotConvertDlg()
{
    delete m_form;
}

void TcFileCannotConvertDlg::setMessage(const QString& text)
{
    m_form->label->setText(text);
}

void TcFileCannotConvertDlg::setFiles(const QStringList& fileNames, const QStringList& reasons)
{
    m_lstFileNames = fileNames;
    m_lstReasons = reasons;
    const double f = kxSrcMgr::dpiScale();
    QTableWidget* table = m_form->tableErrorFiles;
    table->clear();
    table->setRowCount(int(fileNames.size()));
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({tr("File Name"), tr("Reason")});
    table->setColumnWidth(0, int(200 * f));
    table->horizontalHeader()->setStretchLastSection(true);
    const int rows = int(fileNames.size());
    const int numberWidth = rows < 10 ? 20 : rows < 100 ? 30 : rows < 1000 ? 45 : 60;
    table->verticalHeader()->setMinimumWidth(int(numberWidth * f));
    for (int i = 0; i < rows; ++i) {
        const QString name = fileNames.at(i);
        const QString reason = reasons.value(i);
        auto* nameCell = new QTableWidgetItem(name);
        nameCell->setToolTip(plainTip(name));
        auto* reasonCell = new QTableWidgetItem(reason);
        reasonCell->setToolTip(plainTip(reason));
        table->setItem(i, 0, nameCell);
        table->setItem(i, 1, reasonCell);
    }
}

bool TcFileCannotConvertDlg::exportTo(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream stream(&file);
    // The system's own encoding, without a byte-order mark; lines end with CR LF so the list
    // reads alike on every system it is sent to.
    stream.setEncoding(QStringConverter::System);
    stream.setGenerateByteOrderMark(false);
    for (int i = 0; i < m_lstFileNames.size(); ++i)
        stream << m_lstFileNames.at(i) << '\t' << m_lstReasons.value(i) << "\r\n";
    stream.flush();
    return stream.status() == QTextStream::Ok && file.commit();
}

void TcFileCannotConvertDlg::onExport()
{
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save"), QStringLiteral("CannotConvert.txt"),
                                     QString(), nullptr, QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty())
        exportTo(path);
}

void TcFileCannotConvertDlg::changeEvent(QEvent* event)
{
    kxDialogBase::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    setWindowTitle(tr("Conversion"));
    m_form->label->setText(tr("Could not perform conversion for the following file(s):"));
    m_form->btnExport->setText(tr("Export"));
    m_form->btnOK->setText(tr("OK"));
}
