#pragma once

#include "model/tcmediaitem.h"

class TcDVDChapterItemContainer;

// A DVD title row. Below it, in this order: its outputs node (while it has two or more
// outputs) and its chapter list (once created).
class TcDVDTitleItem : public TcMediaItem
{
    Q_OBJECT
public:
    TcDVDTitleItem(TcVideoModel* model, QObject* parent = nullptr);
    ~TcDVDTitleItem() override;

    int childCount() const override;
    TcVideoModelItem* child(int row) const override;
    int indexOfChild(const TcVideoModelItem* item) const override;
    void onChildCheckStateChanged(TcVideoModelItem* child, int state) override;
    int type() const override;
    void setCheckState(int state) override;
    void updateWatermarkGeometry(const TcEditSettings* source,
                                 const TcWatermarkInfo* watermark) override;
    bool isDVDSource() const override;
    bool checkOutputNameUnique(const TcVideoModelItem* except,
                               const QString& fileName) const override;

    // Fills a title or chapter row from the DVD loader (shared with TcDVDChapterItem).
    bool setSource(const QString& discName, const QString& uri, const QModelIndex& profileIndex,
                   const TcMediaInfo* info, const QImage& thumbnail, bool useThumbnail,
                   QString* reason = nullptr);
    // The chapter list, created on the first call.
    TcDVDChapterItemContainer* chapterContainer();
    bool hasChapterContainer() const { return m_pChapters != nullptr; }

private:
    TcDVDChapterItemContainer* m_pChapters = nullptr;
};
