#pragma once

#include "model/tcmediaitem.h"

// The row of one file or "apple:" entry.
class TcVideoItem : public TcMediaItem
{
    Q_OBJECT
public:
    TcVideoItem(TcVideoModel* model, QObject* parent = nullptr);

    int type() const override;

    // New rows may carry the profile in their output name (set before setSource).
    void setProfileInName(bool on) { m_bProfileInName = on; }
    bool profileInName() const { return m_bProfileInName; }
    // Fills the row from the file loader's result; false (with the reason) when the path cannot
    // be converted.
    bool setSource(const QString& path, const QModelIndex& profileIndex, const TcMediaInfo* info,
                   const QImage& thumbnail, bool useThumbnail, QString* reason = nullptr);
    QString outputBaseName(const QString& path, const QModelIndex& profileIndex) const;

private:
    bool m_bProfileInName = false;
};
