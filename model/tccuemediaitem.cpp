/*
 * Implements a CUE track row. data answers the file name column with the track name and its check
 * state, and passes every other key and role to TcMediaItem. setSource checks the uri, stores the
 * track name, loads the file into the input item, then takes the output name and profile.
 */
#include "model/tccuemediaitem.h"

#include "model/tccolumnkey.h"
#include "model/tcmediainputitem.h"

TcCUEMediaItem::TcCUEMediaItem(TcVideoModel* model, QObject* parent) : TcMediaItem(model, parent) {}

int TcCUEMediaItem::type() const
{
    return CUEMediaItemType;
}

QVariant TcCUEMediaItem::data(const QString& key, int role) const
{
    if (key == QLatin1String(TcColumnKey::FileName)) {
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            return name();
        }
        if (role == Qt::CheckStateRole) {
            return checkState();
        }
    }
    return TcMediaItem::data(key, role);
}

bool TcCUEMediaItem::setSource(const QString& trackName, const QString& uri,
                               const QModelIndex& profileIndex, const TcMediaInfo* info,
                               const QImage& thumbnail, bool useThumbnail, QString* reason)
{
    // Checked before setName, so an unusable uri leaves the row's name unchanged. A failure in the
    // input item's setSource comes after the name is already set.
    if (!TcMediaInputItem::isUsableSource(uri, reason)) {
        return false;
    }
    setName(trackName);
    if (!m_pInputItem->setSource(uri, info, thumbnail, useThumbnail, reason)) {
        return false;
    }
    // An empty track name falls back to the input item's name.
    takeOutputNameAndProfile(profileIndex, trackName.isEmpty() ? m_pInputItem->name() : trackName);
    return true;
}
