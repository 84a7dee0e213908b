#pragma once

#include <QString>
#include <QStringList>

class QTableWidget;
class QWidget;

// What the two failure-list dialogs share: the table of files and reasons, and the export of the
// list as text lines "name<TAB>reason" with CR LF ends in UTF-8.
class TcFailedFilesList
{
public:
    // Fills the table: one row per name, the two headers, column widths, tool tips and the
    // row-number column's width. Texts too long for their cells lose their middle.
    static void fillTable(QTableWidget* table, const QStringList& names, const QStringList& reasons,
                          const QString& nameHeader, const QString& reasonHeader);
    // The row-number column's minimum width for a row count: 10 pixels a digit plus 8.
    static int rowNumberWidth(int rows);
    // The text of the export.
    static QByteArray exportText(const QStringList& names, const QStringList& reasons);
    // Writes the export to path, replacing the file only when the whole text was written.
    static bool writeExport(const QString& path, const QStringList& names,
                            const QStringList& reasons, QString* error = nullptr);
    // Asks for a file (proposing the given name) and writes the export; a failed write is
    // reported in a message box. False when nothing was written.
    static bool exportWithDialog(QWidget* parent, const QString& caption, const QStringList& names,
                                 const QStringList& reasons,
                                 const QString& proposedName = QStringLiteral("loadError.txt"));
};
