/*
 * Implements the chapter-list node under a DVD title, named "Chapters" through tr at construction.
 * It answers only the display role of the file name column, with that name, and returns no item
 * flags, so the view offers no check box, selection or editing. setData still goes to the node
 * helper.
 */
#include "model/tcdvdchapteritemcontainer.h"

#include "model/tccolumnkey.h"

TcDVDChapterItemContainer::TcDVDChapterItemContainer(TcVideoModel* model, QObject* parent)
    : TcVideoModelItemContainer(model, parent)
{
    setName(tr("Chapters"));
}

int TcDVDChapterItemContainer::type() const
{
    return DVDChapterItemContainerType;
}

QVariant TcDVDChapterItemContainer::data(const QString& key, int role) const
{
    if (key == QLatin1String(TcColumnKey::FileName) && role == Qt::DisplayRole) {
        return name();
    }
    return QVariant();
}

bool TcDVDChapterItemContainer::setData(const QString& key, const QVariant& value, int role)
{
    return nodeSetData(key, value, role);
}

Qt::ItemFlags TcDVDChapterItemContainer::flags(const QString&) const
{
    return Qt::NoItemFlags;
}

bool TcDVDChapterItemContainer::isDVDSource() const
{
    return true;
}
