#pragma once

#include "model/tcmediaitem.h"

// One chapter of a DVD title, in the title's chapter list.
class TcDVDChapterItem : public TcMediaItem
{
    Q_OBJECT
public:
    TcDVDChapterItem(TcVideoModel* model, QObject* parent = nullptr);

    int type() const override;
    bool isDVDSource() const override;

    // The DVD rows' shared source setter (TcDVDTitleItem::setSource).
    bool setSource(const QString& discName, const QString& uri, const QModelIndex& profileIndex,
                   const TcMediaInfo* info, const QImage& thumbnail, bool useThumbnail,
                   QString* reason = nullptr);
};
