/*
 * Implements the editing actions of the video list: removing rows, clearing the list, dropping
 * every DVD or Blu-ray row, moving rows, merging and trimming them, adding outputs, and spreading
 * profiles, effects and watermarks across rows. A removal first filters the indexes through
 * isRemovable, reduces them to top-most items with addTopMost and folds fully selected groups with
 * collapseSelection. It then picks the item to select next, before anything is deleted. Each item
 * is detached through its parent container and deleted. The Blu-ray playlist and file items, the
 * Blu-ray mode and path, and one program-wide Blu-ray cache-reset callback are shared state.
 * Removal code keeps them consistent, and the DVD reader and Blu-ray cache are released once no
 * row of that disc kind remains.
 */
#include "model/tcvideomodel.h"

#include "model/tcbditem.h"
#include "model/tccolumnkey.h"
#include "model/tcmediainputitem.h"
#include "model/tcmergeditem.h"
#include "model/tcmodelinteraction.h"
#include "model/tctrimitem.h"
#include "model/tctrimmediaitem.h"
#include "model/tcvideomodelitem.h"
#include "model/tcvideomodelitemcontainer.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"

#include <functional>
#include <utility>

#include "model/tcvideomodel_p.h"

// --- list editing operations: removal ----------------------------------------------------------

namespace {

// Holds one callback in a function-local static, so every TcVideoModel shares it. It stays empty
// until setBdCacheReset stores one, which is why resetBdCache tests it before calling.
std::function<void()>& bdCacheReset()
{
    static std::function<void()> reset;
    return reset;
}

} // namespace

// Null, the root, DVD chapters, chapter containers and output containers are never removable. An
// output is removable only while its outputs node holds at least two, so a node with a single
// output returns false.
bool TcVideoModel::isRemovable(const TcVideoModelItem* item) const
{
    if (!item || item == m_pRootItem ||
        isOneOf(item, {TcVideoModelItem::DVDChapterItemType,
                       TcVideoModelItem::DVDChapterItemContainerType,
                       TcVideoModelItem::MediaOutputItemContainerType})) {
        return false;
    }
    // A row keeps its last output; the outputs node belongs to its row.
    if (item->type() == TcVideoModelItem::MediaOutputItemType) {
        const TcVideoModelItem* node = item->parentItem();
        return node && node->childCount() > 1;
    }
    return true;
}

// Returns true as soon as one index is valid, belongs to this model and passes isRemovable. An
// empty list, or one with only foreign indexes, gives false.
bool TcVideoModel::canRemoveIndexes(const QModelIndexList& indexes) const
{
    for (const QModelIndex& index : indexes) {
        if (index.isValid() && index.model() == this && isRemovable(itemFromIndex(index))) {
            return true;
        }
    }
    return false;
}

// Keeps the list free of ancestor and descendant pairs. An item already listed, or one lying under
// a listed item, is ignored. Otherwise any listed items below it are dropped before it is
// appended, so adding a title after one of its chapters leaves only the title.
void TcVideoModel::addTopMost(QList<TcVideoModelItem*>* list, TcVideoModelItem* item) const
{
    for (const TcVideoModelItem* listed : qAsConst(*list)) {
        if (listed == item || isDescendant(item, listed)) {
            return;
        }
    }
    list->removeIf([item](TcVideoModelItem* listed) { return isDescendant(listed, item); });
    list->append(item);
}

// The outer loop repeats passes until one makes no replacement, because folding children into
// their parent can complete that parent's own group. The inner loop stops right after a change,
// since the list has just been edited under its index. Example: a merged row M with members A and
// B, both listed, turns [A, B] into [M].
void TcVideoModel::collapseSelection(QList<TcVideoModelItem*>* list) const
{
    // A disc, merged or trim row whose every child is listed goes as a whole.
    for (bool collapsed = true; collapsed;) {
        collapsed = false;
        for (int i = 0; i < list->size() && !collapsed; ++i) {
            TcVideoModelItem* parent = list->at(i)->parentItem();
            if (!parent || parent == m_pRootItem ||
                !isOneOf(parent, {TcVideoModelItem::DVDItemType, TcVideoModelItem::MergedItemType,
                                  TcVideoModelItem::BDItemType, TcVideoModelItem::TrimItemType})) {
                continue;
            }
            bool all = parent->childCount() > 0;
            for (int c = 0; all && c < parent->childCount(); ++c) {
                all = list->contains(parent->child(c));
            }
            if (!all) {
                continue;
            }
            (*list)[i] = parent;
            list->removeIf(
                [parent](TcVideoModelItem* listed) { return listed->parentItem() == parent; });
            collapsed = true;
        }
    }
}

// Ranks items by top-level row times 65536, plus the child row for items under a row, so children
// sort right after their row. Example: row 3 gives 196608, its child 2 gives 196610 and row 4
// gives 262144. Ties keep the first item, and an empty list returns nullptr.
TcVideoModelItem* TcVideoModel::bottomMostItem(const QList<TcVideoModelItem*>& list) const
{
    TcVideoModelItem* bottom = nullptr;
    qint64 bottomKey = -1;
    for (TcVideoModelItem* item : list) {
        const TcVideoModelItem* parent = item->parentItem();
        const qint64 key = (!parent || parent == m_pRootItem)
                               ? qint64(item->row()) * 65536
                               : qint64(parent->row()) * 65536 + item->row();
        if (key > bottomKey) {
            bottom = item;
            bottomKey = key;
        }
    }
    return bottom;
}

// Called with the bottom-most listed item while the tree is still intact. A sibling right below it
// is returned directly. Otherwise siblings are searched upward from the second-to-last, skipping
// listed ones. Example: four children, item at row 3 and row 2 listed gives row 1. A null item, or
// one without a parent, gives nullptr.
TcVideoModelItem* TcVideoModel::nextAfterRemoval(TcVideoModelItem* item,
                                                 const QList<TcVideoModelItem*>& list)
{
    TcVideoModelItem* parent = item ? item->parentItem() : nullptr;
    if (!parent) {
        return nullptr;
    }
    const int row = item->row();
    const int count = parent->childCount();
    if (row >= 0 && row < count - 1) {
        return parent->child(row + 1);
    }
    for (int i = count - 2; i >= 0; --i) {
        TcVideoModelItem* sibling = parent->child(i);
        if (sibling && !list.contains(sibling)) {
            return sibling;
        }
    }
    return nullptr;
}

// Returns true once any removable item was found, even if every container then refuses it. On
// false, *next stays nullptr because it is cleared first.
bool TcVideoModel::removeItems(const QModelIndexList& indexes, TcVideoModelItem** next)
{
    if (next) {
        *next = nullptr;
    }
    QList<TcVideoModelItem*> list;
    for (const QModelIndex& index : indexes) {
        TcVideoModelItem* item = index.model() == this ? itemFromIndex(index) : nullptr;
        if (isRemovable(item)) {
            addTopMost(&list, item);
        }
    }
    if (list.isEmpty()) {
        return false;
    }
    collapseSelection(&list);
    // Computed before the loop, because deleting rows shifts row numbers and leaves the listed
    // pointers dangling.
    TcVideoModelItem* after = nextAfterRemoval(bottomMostItem(list), list);
    for (TcVideoModelItem* item : qAsConst(list)) {
        auto* container = qobject_cast<TcVideoModelItemContainer*>(item->parentItem());
        if (!container || !container->removeChildNotify(item)) {
            // Still in the tree (a last output, a row whose parent is no container): it stays.
            continue;
        }
        // The stored Blu-ray pointers must not outlive the deleted item, since removeAll and
        // removeBdItems later test and delete them.
        if (item == m_pBDPlaylistItem) {
            m_pBDPlaylistItem = nullptr;
        }
        if (item == m_pBDFileItem) {
            m_pBDFileItem = nullptr;
        }
        // The item is already out of the tree, so the model deletes it here.
        delete item;
    }
    // The disc checks run after the deletions and look at all rows, checked or not, so the reader
    // or cache is released only once the last row of that kind is gone.
    if (!hasDvdSource()) {
        releaseDvdReader();
    }
    if (!hasBdSource()) {
        resetBdCache();
    }
    if (next) {
        *next = after;
    }
    return true;
}

// Returns false only when the list is already empty. Otherwise every top-level row goes inside a
// single begin/end removal notification, and the Blu-ray state and disc resources are reset as
// well.
bool TcVideoModel::removeAll()
{
    const int count = m_pRootItem->childCount();
    if (count == 0) {
        return false;
    }
    // The Blu-ray item not in the list waits outside it; the listed one goes with the rows.
    const bool playlistListed = m_pRootItem->indexOfChild(m_pBDPlaylistItem) >= 0;
    const bool fileListed = m_pRootItem->indexOfChild(m_pBDFileItem) >= 0;
    // The two flags must be taken before clearChildren: afterwards neither item is found, and a
    // listed item deleted with the rows would be deleted again below.
    m_pRootItem->beginRemoveChildren(m_pRootItem, 0, count - 1);
    m_pRootItem->clearChildren(true);
    m_pRootItem->endRemoveChildren();
    if (!playlistListed) {
        delete m_pBDPlaylistItem;
    }
    if (!fileListed) {
        delete m_pBDFileItem;
    }
    m_pBDPlaylistItem = nullptr;
    m_pBDFileItem = nullptr;
    m_nBDMode = -1;
    m_strBDPath.clear();
    releaseDvdReader();
    resetBdCache();
    return true;
}

// Collects the top-level rows of the requested disc kind, the members of merged rows whose URI
// comes from that disc, and trim rows cut from that disc. A merged row is not listed itself. Once
// all of its members are listed, collapseSelection in removeItems turns them into the whole row.
QModelIndexList TcVideoModel::discSourceIndexes(bool dvd) const
{
    QModelIndexList indexes;
    const int discType = dvd ? TcVideoModelItem::DVDItemType : TcVideoModelItem::BDItemType;
    for (int i = 0; i < m_pRootItem->childCount(); ++i) {
        TcVideoModelItem* row = m_pRootItem->child(i);
        if (row->type() == discType) {
            indexes.append(indexFromItem(row));
        } else if (auto* merged = qobject_cast<TcMergedItem*>(row)) {
            for (int m = 0; m < merged->memberCount(); ++m) {
                const TcMediaInputItem* member = merged->member(m);
                if (member && (dvd ? member->hasDvdUri() : member->hasBdUri())) {
                    indexes.append(indexFromItem(member));
                }
            }
        } else if (row->type() == TcVideoModelItem::TrimItemType &&
                   (dvd ? row->isDVDSource() : row->isBDSource())) {
            indexes.append(indexFromItem(row));
        }
    }
    return indexes;
}

// Looks only at top-level rows. With checkedOnly, rows whose state is Unchecked are skipped, while
// partially checked rows still count. Merged and trim rows count through isDVDSource or isBDSource
// rather than through their members.
bool TcVideoModel::hasDiscSource(bool dvd, bool checkedOnly) const
{
    for (int i = 0; i < m_pRootItem->childCount(); ++i) {
        const TcVideoModelItem* row = m_pRootItem->child(i);
        if (checkedOnly && row->checkState() == TcVideoModelItem::Unchecked) {
            continue;
        }
        const int discType = dvd ? TcVideoModelItem::DVDItemType : TcVideoModelItem::BDItemType;
        const bool joined =
            isOneOf(row, {TcVideoModelItem::MergedItemType, TcVideoModelItem::TrimItemType});
        if (row->type() == discType || (joined && (dvd ? row->isDVDSource() : row->isBDSource()))) {
            return true;
        }
    }
    return false;
}

bool TcVideoModel::hasDvdSource() const
{
    return hasDiscSource(true, false);
}

bool TcVideoModel::hasBdSource() const
{
    return hasDiscSource(false, false);
}

// The checked variants ignore rows whose check state is Unchecked; the two above consider every
// row.
bool TcVideoModel::hasCheckedDvdSource() const
{
    return hasDiscSource(true, true);
}

bool TcVideoModel::hasCheckedBdSource() const
{
    return hasDiscSource(false, true);
}

// Always returns true, even when no DVD row exists, in which case *next stays nullptr.
bool TcVideoModel::removeDvdItems(TcVideoModelItem** next)
{
    if (next) {
        *next = nullptr;
    }
    const QModelIndexList indexes = discSourceIndexes(true);
    if (!indexes.isEmpty()) {
        removeItems(indexes, next);
    }
    return true;
}

// Clears the Blu-ray mode and path and deletes any stored Blu-ray item that sits outside the list,
// before the listed rows are removed. removeItems then clears the pointers of listed ones as it
// deletes them. The cache is reset even when no Blu-ray row was found. It always returns true.
bool TcVideoModel::removeBdItems(TcVideoModelItem** next)
{
    if (next) {
        *next = nullptr;
    }
    // The Blu-ray is forgotten: the item waiting outside the list goes now, the listed one
    // with the other Blu-ray rows below.
    m_nBDMode = -1;
    m_strBDPath.clear();
    for (TcBDItem** stored : {&m_pBDPlaylistItem, &m_pBDFileItem}) {
        if (*stored && m_pRootItem->indexOfChild(*stored) < 0) {
            // std::exchange nulls the member in the same step as the delete, so the pointer never
            // refers to a freed item.
            delete std::exchange(*stored, nullptr);
        }
    }
    const QModelIndexList indexes = discSourceIndexes(false);
    if (!indexes.isEmpty()) {
        removeItems(indexes, next);
    }
    resetBdCache();
    return true;
}

// Only stores the values; the items are later deleted by removeAll, by removeBdItems, or by
// removeItems when they are in the list.
void TcVideoModel::setBdItems(TcBDItem* playlistItem, TcBDItem* fileItem, int mode,
                              const QString& path)
{
    m_pBDPlaylistItem = playlistItem;
    m_pBDFileItem = fileItem;
    m_nBDMode = mode;
    m_strBDPath = path;
}

// Replaces the single shared callback; storing an empty function turns resetBdCache into a no-op.
void TcVideoModel::setBdCacheReset(const std::function<void()>& reset)
{
    bdCacheReset() = reset;
}

void TcVideoModel::resetBdCache()
{
    if (bdCacheReset()) {
        bdCacheReset()();
    }
}

// --- list editing operations: moves, merge, trim -----------------------------------------------

int TcVideoModel::moveRow(const QModelIndex& index,
                          int (TcVideoModelItemContainer::*move)(TcVideoModelItem*))
{
    // Returns -1 for a foreign index or an item whose parent is not a container; otherwise it
    // returns whatever the given container method returns.
    TcVideoModelItem* item = index.model() == this ? itemFromIndex(index) : nullptr;
    auto* container = item ? qobject_cast<TcVideoModelItemContainer*>(item->parentItem()) : nullptr;
    return container ? (container->*move)(item) : -1;
}

// The four move methods below differ only in the container member function they hand to moveRow.
int TcVideoModel::moveTop(const QModelIndex& index)
{
    return moveRow(index, &TcVideoModelItemContainer::moveToTop);
}

int TcVideoModel::moveUp(const QModelIndex& index)
{
    return moveRow(index, &TcVideoModelItemContainer::moveUp);
}

int TcVideoModel::moveDown(const QModelIndex& index)
{
    return moveRow(index, &TcVideoModelItemContainer::moveDown);
}

int TcVideoModel::moveBottom(const QModelIndex& index)
{
    return moveRow(index, &TcVideoModelItemContainer::moveToBottom);
}

// Keeps input order and duplicates, and drops foreign indexes.
QList<TcVideoModelItem*> TcVideoModel::rowsOfIndexes(const QModelIndexList& indexes) const
{
    // Disc and CUE nodes hold no source of their own, outputs none at all.
    QList<TcVideoModelItem*> rows;
    for (const QModelIndex& index : indexes) {
        TcVideoModelItem* item = index.model() == this ? itemFromIndex(index) : nullptr;
        if (item && !isOutputRow(item) &&
            !isOneOf(item,
                     {TcVideoModelItem::DVDItemType, TcVideoModelItem::DVDChapterItemContainerType,
                      TcVideoModelItem::BDItemType, TcVideoModelItem::CUEItemType})) {
            rows.append(item);
        }
    }
    return rows;
}

// Checks multi-stream 3D first, so it wins over the row count: reason 2 means such an input is
// among the rows, and reason 1 means fewer than two usable rows. Example: a single normal row
// gives false with reason 1. On success *reason is left untouched.
bool TcVideoModel::canMerge(const QModelIndexList& indexes, int* reason) const
{
    const QList<TcVideoModelItem*> rows = rowsOfIndexes(indexes);
    for (TcVideoModelItem* row : rows) {
        const TcEditSettings* settings = row->editSettings();
        if (settings && settings->video3D.inputType == TcVideo3DBlock::MultiStreamInput) {
            if (reason) {
                *reason = 2;
            }
            return false;
        }
    }
    if (rows.size() >= 2) {
        return true;
    }
    if (reason) {
        *reason = 1;
    }
    return false;
}

// Unlike canMerge, this accepts a single row. If addMembers refuses the rows, the new item is
// deleted and nothing is inserted. Otherwise an index of -1 appends the merged row at the end of
// the list.
bool TcVideoModel::mergeItems(const QModelIndexList& indexes)
{
    const QList<TcVideoModelItem*> rows = rowsOfIndexes(indexes);
    if (rows.isEmpty()) {
        return false;
    }
    auto* merged = new TcMergedItem(this, this);
    merged->setParentItem(m_pRootItem);
    merged->setName(uniqueMergeName());
    merged->setImage(thumbMergeImage());
    merged->setThumbnail(thumbMergeImageSmall());
    if (!merged->addMembers(rows)) {
        delete merged;
        return false;
    }
    return m_pRootItem->insertChildAt(merged, -1);
}

bool TcVideoModel::hasTopLevelRow(int type, const QString& name) const
{
    for (int i = 0; i < m_pRootItem->childCount(); ++i) {
        const TcVideoModelItem* row = m_pRootItem->child(i);
        if (row->type() == type && row->name() == name) {
            return true;
        }
    }
    return false;
}

// Tries "Merge", then "Merge(1)", "Merge(2)" and so on. Example: with Merge and Merge(1) already
// present, it returns Merge(2). Only merged rows are compared, so a trim row with the same name
// does not block it.
QString TcVideoModel::uniqueMergeName() const
{
    QString name = tr("Merge");
    for (int n = 1; hasTopLevelRow(TcVideoModelItem::MergedItemType, name); ++n) {
        name = tr("Merge(%1)").arg(n);
    }
    return name;
}

// Example: base "Movie" gives "Clip-Movie". If a trim row already has that name, it gives
// "Clip-Movie(1)", and *decoratedBase receives "Movie(1)".
QString TcVideoModel::uniqueClipName(const QString& base, QString* decoratedBase) const
{
    QString decorated = base;
    QString name = tr("Clip-%1").arg(decorated);
    for (int n = 1; hasTopLevelRow(TcVideoModelItem::TrimItemType, name); ++n) {
        decorated = QStringLiteral("%1(%2)").arg(base, QString::number(n));
        name = tr("Clip-%1").arg(decorated);
    }
    if (decoratedBase) {
        *decoratedBase = decorated;
    }
    return name;
}

// Only the listed row types qualify. The row also needs a first input with a duration above 1 and
// an input that is not multi-stream 3D, so a duration of exactly 1 is refused.
bool TcVideoModel::canTrim(const QModelIndex& index) const
{
    TcVideoModelItem* item = index.model() == this ? itemFromIndex(index) : nullptr;
    if (!item ||
        !isOneOf(item, {TcVideoModelItem::MediaItemType, TcVideoModelItem::DVDChapterItemType,
                        TcVideoModelItem::DVDTitleItemType, TcVideoModelItem::VideoItemType,
                        TcVideoModelItem::BDMediaItemType, TcVideoModelItem::CUEMediaItemType,
                        TcVideoModelItem::TrimItemType, TcVideoModelItem::TrimMediaItemType})) {
        return false;
    }
    // A trim row is cut again from its source copy.
    auto* trim = qobject_cast<TcTrimItem*>(item);
    const TcEditSettings* settings = trim ? trim->sourceEditSettings() : item->editSettings();
    const TcInputFile* input = settings ? settings->firstInput() : nullptr;
    return input && settings->video3D.inputType != TcVideo3DBlock::MultiStreamInput &&
           input->info.duration > 1;
}

// renameSegments runs even when the insertion fails, and the result of the insertion is returned.
bool TcVideoModel::appendTrimItem(TcTrimItem* trimItem)
{
    if (!trimItem || trimItem->type() != TcVideoModelItem::TrimItemType) {
        return false;
    }
    const bool inserted = m_pRootItem->insertChildAt(trimItem, -1);
    trimItem->renameSegments();
    return inserted;
}

// Accepts either the trim row or one of its segments, which resolves to the segment's parent. Only
// a top-level trim row is replaced. The old row is detached from the root, not deleted here, and
// the new one is inserted at the same position.
bool TcVideoModel::replaceWithTrimItem(TcVideoModelItem* oldItem, TcTrimItem* trimItem)
{
    if (!oldItem || !trimItem || trimItem->type() != TcVideoModelItem::TrimItemType) {
        return false;
    }
    TcVideoModelItem* oldTrim =
        oldItem->type() == TcVideoModelItem::TrimMediaItemType ? oldItem->parentItem() : oldItem;
    const int row = oldTrim ? m_pRootItem->indexOfChild(oldTrim) : -1;
    if (row < 0 || oldTrim->type() != TcVideoModelItem::TrimItemType) {
        return false;
    }
    m_pRootItem->removeChildNotify(oldTrim);
    const bool inserted = m_pRootItem->insertChildAt(trimItem, row);
    trimItem->renameSegments();
    return inserted;
}

// --- list editing operations: outputs, profiles, edits -----------------------------------------

bool TcVideoModel::addOutput(const QModelIndex& index)
{
    // Merged rows add the output themselves. A segment passes only when it has an owner that does
    // not merge into one file, and then goes through the TcMediaItem cast like any other row. A
    // foreign index ends with false.
    TcVideoModelItem* item = index.model() == this ? itemFromIndex(index) : nullptr;
    if (auto* merged = qobject_cast<TcMergedItem*>(item)) {
        return merged->addOutput();
    }
    // The segments of a merged trim row have no outputs of their own to add to.
    auto* segment = qobject_cast<TcTrimMediaItem*>(item);
    if (segment && (!segment->owner() || segment->owner()->mergeIntoOneFile())) {
        return false;
    }
    auto* media = qobject_cast<TcMediaItem*>(item);
    return media && media->addOutput();
}

// Needs exactly one output. Edit settings come from the row itself when it has them. For a merged
// row they come from the first member without multi-stream 3D input, or simply the first member
// with settings when all members are 3D. For a trim row they come from its first segment, but only
// when merged into one file. On false the outputs are left untouched.
bool TcVideoModel::profileSource(TcVideoModelItem* row, TcEditSettings** editSettings,
                                 TcOutputSettings** outputSettings)
{
    if (!row || row->outputCount(false) != 1) {
        return false;
    }
    TcOutputSettings* block = row->outputSettings(0, false);
    TcEditSettings* settings = row->editSettings();
    if (!settings) {
        if (auto* merged = qobject_cast<TcMergedItem*>(row)) {
            const bool all3D = merged->isInput3D();
            for (int i = 0; i < merged->memberCount() && !settings; ++i) {
                TcEditSettings* member = merged->child(i)->editSettings();
                if (member &&
                    (all3D || member->video3D.inputType != TcVideo3DBlock::MultiStreamInput)) {
                    settings = member;
                }
            }
        } else if (auto* trim = qobject_cast<TcTrimItem*>(row)) {
            TcVideoModelItem* first = trim->mergeIntoOneFile() ? trim->child(0) : nullptr;
            settings = first ? first->editSettings() : nullptr;
        }
    }
    if (!settings || !block) {
        return false;
    }
    if (editSettings) {
        *editSettings = settings;
    }
    if (outputSettings) {
        *outputSettings = block;
    }
    return true;
}

// Works on a copy of the profile, adjusted to the source row's settings when profileSource
// succeeds, so the stored profile is not changed. The source row and rows with several outputs are
// skipped. Each refused row contributes its file name and reason to one combined report, followed
// by connotmerge.
void TcVideoModel::applyProfileToAll(const QModelIndex& profileIndex, TcVideoModelItem* sourceRow,
                                     QWidget* parent)
{
    const TcProfileItem* profile =
        m_pProfileModel ? m_pProfileModel->profileFromIndex(profileIndex) : nullptr;
    if (!profile) {
        return;
    }
    TcProfileItem copy(profile);
    TcEditSettings* editSettings = nullptr;
    TcOutputSettings* outputSettings = nullptr;
    if (sourceRow && profileSource(sourceRow, &editSettings, &outputSettings)) {
        copy.setFromOutputSettings(editSettings, outputSettings);
    }
    QStringList names;
    QStringList reasons;
    forEachRow(m_pRootItem, [&](TcVideoModelItem* row) {
        // A row with several outputs has none it stands for: its outputs are asked as rows.
        if (row == sourceRow || row->outputCount(false) > 1) {
            return;
        }
        QString reason;
        if (!row->setProfile(profileIndex, &copy, false, true, &reason)) {
            names.append(
                row->data(QLatin1String(TcColumnKey::FileName), Qt::DisplayRole).toString());
            reasons.append(reason);
        }
    });
    if (!names.isEmpty()) {
        interaction()->showRefusedFiles(parent, tr("Profile"),
                                        tr("Failed to set profile for the following file(s):"),
                                        names, reasons);
        emit connotmerge();
    }
}

// Group entries are ignored. The matching rows are gathered first and only then changed, and each
// gets the profile model's current index, or an invalid index when there is no profile model.
void TcVideoModel::itemProfileDelete(const QModelIndex& index)
{
    if (!index.isValid() || TcProfileModel::isGroupId(index.internalId())) {
        return;
    }
    const int deleted = TcProfileModel::profileIdOf(index.internalId());
    // Every row with an output, outputs of rows with several included.
    QList<TcVideoModelItem*> rows;
    forEachRow(m_pRootItem, [&rows](TcVideoModelItem* row) {
        if (row->outputCount(false) > 0) {
            rows.append(row);
        }
    });
    const QModelIndex current = m_pProfileModel ? m_pProfileModel->currentIndex() : QModelIndex();
    for (TcVideoModelItem* row : qAsConst(rows)) {
        const QModelIndex used = row->profileIndex();
        if (used.isValid() && TcProfileModel::profileIdOf(used.internalId()) == deleted) {
            row->setProfile(current, nullptr, false, false, nullptr);
        }
    }
}

// Merged-member inputs are refused, and merged rows pass unless they are audio-only. A trim row is
// judged by its source settings only when merged into one file, and a segment only when its owner
// keeps segments separate. Other rows need a selected video stream. Finally, the first output must
// exist and not be audio-only.
bool TcVideoModel::canEditVideo(TcVideoModelItem* row)
{
    if (!row || row->type() == TcVideoModelItem::MediaInputItemType) {
        return false;
    }
    const TcEditSettings* settings = nullptr;
    if (auto* merged = qobject_cast<TcMergedItem*>(row)) {
        if (merged->isAudioOnly()) {
            return false;
        }
    } else {
        if (auto* trim = qobject_cast<TcTrimItem*>(row)) {
            settings = trim->mergeIntoOneFile() ? trim->sourceEditSettings() : nullptr;
        } else if (auto* segment = qobject_cast<TcTrimMediaItem*>(row)) {
            const bool ownRow = segment->owner() && !segment->owner()->mergeIntoOneFile();
            settings = ownRow ? segment->editSettings() : nullptr;
        } else {
            settings = row->editSettings();
        }
        if (!settings || !settings->selectedVideoStream()) {
            return false;
        }
    }
    const TcOutputSettings* output = row->outputSettings(0, false);
    return output && output->outputControl != TcOutputSettings::AudioOnly;
}

// The settings object passed in is skipped, and trim rows use their source settings. The effect
// goes to any row with a selected video stream. Volume goes only to top-level rows with a selected
// audio stream, and only when withVolume is set.
void TcVideoModel::applyEffectSettingsToAll(const TcEditSettings* settings, bool withVolume)
{
    if (!settings) {
        return;
    }
    forEachRow(m_pRootItem, [&](TcVideoModelItem* row) {
        auto* trim = qobject_cast<TcTrimItem*>(row);
        TcEditSettings* own = trim ? trim->sourceEditSettings() : row->editSettings();
        if (!own || own == settings) {
            return;
        }
        if (own->selectedVideoStream()) {
            own->effect = settings->effect;
        }
        // Members, titles, tracks and segments keep their own volume.
        if (withVolume && row->parentItem() == m_pRootItem && own->selectedAudioStream()) {
            own->volume = settings->volume;
        }
    });
}

// The walk over the rows happens inside the root item; a null settings or watermark argument does
// nothing.
void TcVideoModel::applyWatermarkToAll(const TcEditSettings* settings,
                                       const TcWatermarkInfo* watermark)
{
    if (settings && watermark) {
        m_pRootItem->updateWatermarkGeometry(settings, watermark);
    }
}

// Finds the nearest siblings above and below that carry edit settings, skipping those without.
// Example: with siblings [A with settings, B without, row], previous is A. Both results are nulled
// first, and a row without a parent leaves them null.
void TcVideoModel::neighbourItems(TcVideoModelItem* row, TcVideoModelItem** previous,
                                  TcVideoModelItem** next)
{
    if (previous) {
        *previous = nullptr;
    }
    if (next) {
        *next = nullptr;
    }
    TcVideoModelItem* parent = row ? row->parentItem() : nullptr;
    if (!parent) {
        return;
    }
    const int at = row->row();
    for (int i = at - 1; previous && i >= 0; --i) {
        if (TcVideoModelItem* sibling = parent->child(i); sibling && sibling->editSettings()) {
            *previous = sibling;
            break;
        }
    }
    for (int i = at + 1; next && at >= 0 && i < parent->childCount(); ++i) {
        if (TcVideoModelItem* sibling = parent->child(i); sibling && sibling->editSettings()) {
            *next = sibling;
            break;
        }
    }
}
