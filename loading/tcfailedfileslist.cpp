#include "loading/tcfailedfileslist.h"

#include "widgets/kxmessagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QSaveFile>
#include <QTableWidget>

namespace {

// A tool tip is shown as rich text when it looks like markup: file names are escaped for it.
QString plainToolTip(const QString& text)
{
    return QStringLiteral("<html>") + text.toHtmlEscaped() + QStringLiteral("</html>");
}

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setToolTip(plainToolTip(text));
    return item;
}

} // namespace

int TcFailedFilesList::rowNumberWidth(int rows)
{
    int digits = 1;
    for (int n = rows; n >= 10; n /= 10)
        ++digits;
    return digits * 10 + 8;
}

void TcFailedFilesList::fillTable(QTableWidget* table, const QStringList& names,
                                  const QStringList& reasons, const QString& nameHeader,
                                  const QString& reasonHeader)
{
    table->clear();
    table->setRowCount(int(names.size()));
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({nameHeader, reasonHeader});
    table->setColumnWidth(0, 200);
    table->horizontalHeader()->setStretchLastSection(true);
    // Names are mostly longer than their column: cut at the right, the rows of one folder would
    // all read "<folder>/...". The middle goes, the file's own name stays in sight. Each row
    // shows one line: a wrapped text is cut after the line that shows, whatever the elide mode.
    table->setTextElideMode(Qt::ElideMiddle);
    table->setWordWrap(false);
    for (int row = 0; row < names.size(); ++row) {
        table->setItem(row, 0, cell(names.at(row)));
        table->setItem(row, 1, cell(reasons.value(row)));
    }
    table->verticalHeader()->setMinimumWidth(rowNumberWidth(int(names.size())));
}

QByteArray TcFailedFilesList::exportText(const QStringList& names, const QStringList& reasons)
{
    QByteArray text;
    for (int row = 0; row < names.size(); ++row) {
        text += names.at(row).toUtf8();
        text += '\t';
        text += reasons.value(row).toUtf8();
        text += "\r\n";
    }
    return text;
}

bool TcFailedFilesList::writeExport(const QString& path, const QStringList& names,
                                    const QStringList& reasons, QString* error)
{
    QSaveFile file(path);
    const QByteArray text = exportText(names, reasons);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool TcFailedFilesList::exportWithDialog(QWidget* parent, const QString& caption,
                                         const QStringList& names, const QStringList& reasons,
                                         const QString& proposedName)
{
    const QString path = QFileDialog::getSaveFileName(parent, caption, proposedName, QString(),
                                                      nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return false;
    QString error;
    if (writeExport(path, names, reasons, &error))
        return true;
    kxMessageBox::warning(parent, caption,
                          kxMessageBox::fromPlainText(
                              QCoreApplication::translate("TcFailedFilesList",
                                                          "The list could not be saved to %1: %2")
                                  .arg(QDir::toNativeSeparators(path), error)));
    return false;
}
