/*
 * Extends a media row with an optional chapter container that it owns and creates on first
 * request. The container always sits as the last child row, after whatever the base media row
 * lists. Child lookup, row indexes, check state, watermark geometry and output-name uniqueness all
 * pass through both the base row and the container when it exists.
 */
#include "model/tcdvdtitleitem.h"

#include "model/tcdvdchapteritemcontainer.h"

TcDVDTitleItem::TcDVDTitleItem(TcVideoModel* model, QObject* parent) : TcMediaItem(model, parent) {}

TcDVDTitleItem::~TcDVDTitleItem()
{
    // The container is owned here and deleted explicitly; exchange sets the member to null before
    // the deletion runs.
    delete std::exchange(m_pChapters, nullptr);
}

int TcDVDTitleItem::childCount() const
{
    return TcMediaItem::childCount() + (m_pChapters ? 1 : 0);
}

TcVideoModelItem* TcDVDTitleItem::child(int row) const
{
    const int count = childCount();
    if (row < 0 || row >= count) {
        return nullptr;
    }
    // With one base child (an outputs node) and a container, count is 2 and row 1 is the
    // container.
    if (m_pChapters && row == count - 1) {
        return m_pChapters;
    }
    return TcMediaItem::child(row);
}

int TcDVDTitleItem::indexOfChild(const TcVideoModelItem* item) const
{
    if (item && item == m_pChapters) {
        return childCount() - 1;
    }
    return TcMediaItem::indexOfChild(item);
}

void TcDVDTitleItem::onChildCheckStateChanged(TcVideoModelItem* child, int state)
{
    // Only the chapter list speaks for the title; its outputs do not.
    if (child && child == m_pChapters) {
        setCheckState(state);
    }
}

int TcDVDTitleItem::type() const
{
    return DVDTitleItemType;
}

void TcDVDTitleItem::setCheckState(int state)
{
    // Returning on an unchanged state stops repeated pushes to the container when the same state
    // arrives again.
    if (state == checkState()) {
        return;
    }
    // Only a full Checked or Unchecked state is pushed down; any other state stays on the title
    // alone.
    if ((state == Unchecked || state == Checked) && m_pChapters) {
        m_pChapters->setCheckState(state);
    }
    TcMediaItem::setCheckState(state);
}

void TcDVDTitleItem::updateWatermarkGeometry(const TcEditSettings* source,
                                             const TcWatermarkInfo* watermark)
{
    TcMediaItem::updateWatermarkGeometry(source, watermark);
    if (m_pChapters) {
        m_pChapters->updateWatermarkGeometry(source, watermark);
    }
}

bool TcDVDTitleItem::isDVDSource() const
{
    return true;
}

bool TcDVDTitleItem::checkOutputNameUnique(const TcVideoModelItem* except,
                                           const QString& fileName) const
{
    if (!TcMediaItem::checkOutputNameUnique(except, fileName)) {
        return false;
    }
    return !m_pChapters || m_pChapters->checkOutputNameUnique(except, fileName);
}

bool TcDVDTitleItem::setSource(const QString& discName, const QString& uri,
                               const QModelIndex& profileIndex, const TcMediaInfo* info,
                               const QImage& thumbnail, bool useThumbnail, QString* reason)
{
    return setDiscSource(discName, uri, profileIndex, info, thumbnail, useThumbnail, false, reason);
}

TcDVDChapterItemContainer* TcDVDTitleItem::chapterContainer()
{
    if (!m_pChapters) {
        // Created with the title's QObject parent, then tied to the title as its item parent so it
        // sits in the tree below it.
        m_pChapters = new TcDVDChapterItemContainer(model(), parent());
        m_pChapters->setParentItem(this);
    }
    return m_pChapters;
}
