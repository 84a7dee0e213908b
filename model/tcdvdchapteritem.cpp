/*
 * Implements a DVD chapter row. It reports its type and DVD origin, and setSource goes to the
 * shared setDiscSource with false, where the Blu-ray row passes true.
 */
#include "model/tcdvdchapteritem.h"

TcDVDChapterItem::TcDVDChapterItem(TcVideoModel* model, QObject* parent)
    : TcMediaItem(model, parent)
{
}

int TcDVDChapterItem::type() const
{
    return DVDChapterItemType;
}

bool TcDVDChapterItem::isDVDSource() const
{
    return true;
}

bool TcDVDChapterItem::setSource(const QString& discName, const QString& uri,
                                 const QModelIndex& profileIndex, const TcMediaInfo* info,
                                 const QImage& thumbnail, bool useThumbnail, QString* reason)
{
    return setDiscSource(discName, uri, profileIndex, info, thumbnail, useThumbnail, false, reason);
}
