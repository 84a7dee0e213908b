#pragma once

#include "model/tcmediaitem.h"

// One track of a CUE sheet; the row shows the track name.
class TcCUEMediaItem : public TcMediaItem
{
    Q_OBJECT
public:
    TcCUEMediaItem(TcVideoModel* model, QObject* parent = nullptr);

    int type() const override;
    QVariant data(const QString& key, int role) const override;

    bool setSource(const QString& trackName, const QString& uri, const QModelIndex& profileIndex,
                   const TcMediaInfo* info, const QImage& thumbnail, bool useThumbnail,
                   QString* reason = nullptr);
};
