#pragma once

#include "model/tcmediaitem.h"

class TcMergedItem;

// A Blu-ray playlist or stream-file row. A loader that delivers one title as several part
// files attaches a merged item of the parts, which the row owns and keeps in step.
class TcBDMediaItem : public TcMediaItem
{
    Q_OBJECT
public:
    TcBDMediaItem(TcVideoModel* model, QObject* parent = nullptr);
    ~TcBDMediaItem() override;

    int type() const override;
    bool isBDSource() const override;

    bool setSource(const QString& discName, const QString& uri, const QModelIndex& profileIndex,
                   const TcMediaInfo* info, const QImage& thumbnail, bool useThumbnail,
                   QString* reason = nullptr);

    // The parts item (a merged item whose members are the parts); the row takes ownership.
    void setParts(TcMergedItem* parts);
    TcMergedItem* parts() const { return m_pParts; }
    // Gives every part the row's edit record and the parts' first checked output the row's
    // first checked output block.
    void syncParts();

private:
    TcMergedItem* m_pParts = nullptr;
};
