#pragma once

#include "profiles/tcinputformatset.h"

#include <QObject>
#include <QString>

// The input formats the product accepts: read once from the catalogue's input set of the product
// configuration, then only read (also from the file loader thread). It gives the filter text of
// the open-file dialog and tests file suffixes.
class TcFileInputFilter : public QObject, public TcInputFormatSet
{
    Q_OBJECT

public:
    explicit TcFileInputFilter(QObject* parent = nullptr);
    ~TcFileInputFilter() override;

    // Reads the input set from the catalogue database; false when it cannot be opened (the
    // filter is then left as it was).
    bool load(const QString& databasePath, int inputSetId);

    // The suffix without its dot; "exe" and "dll" are refused whatever the input set says.
    bool isSupported(const QString& suffix) const;

    // The filter text for QFileDialog: the groups, each format, and "All Files" when allowed,
    // joined by ";;", each entry's patterns apart by blanks as the dialog wants them; empty when
    // nothing applies.
    QString dialogFilter() const;
};
