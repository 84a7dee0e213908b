/*
 * Serves the conversion list's tree to Qt views. Each index carries its row item as the internal
 * pointer, and each column maps to an installed key text, so every data, edit and flag request
 * goes to the row with that key. Rows announce structural edits through begin/end pairs; these
 * reach the views only when the parent is shown, and a stack pairs each end with its begin. The
 * model also finds rows by the file identity of their sources and keeps a mutex-guarded count of
 * output names for uniqueness checks. It hands out skin pictures, which loader threads read from
 * copies the GUI thread took.
 */
#include "model/tcvideomodel.h"

#include "app/kxsrcmgr.h"
#include "model/tccolumnkey.h"
#include "model/tcfileloader.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcmergeditem.h"
#include "model/tcmodelinteraction.h"
#include "model/tctrimitem.h"
#include "model/tcvideomodelitem.h"
#include "model/tcvideomodelitemcontainer.h"
#include "profiles/tcprofilemodel.h"
#include "records/tceditsettings.h"
#include "records/tcmediainfo.h"
#include "records/tcoutputsettings.h"
#include "widgets/specialskinwidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSize>
#include <QThread>

#include <memory>
#include <utility>

#include <sys/stat.h>

namespace {

// The converter's form of a file source; other sources (discs, "apple:" entries) are no files.
const QLatin1String kFileScheme("ufile:");

// Empty for any source that is not a file, so callers skip discs and "apple:" entries;
// "ufile:/a/b.mp4" gives "/a/b.mp4".
QString filePathOfUri(const QString& uri)
{
    return uri.startsWith(kFileScheme) ? uri.mid(kFileScheme.size()) : QString();
}

// A file as the file system knows it, so that two spellings of one file compare equal.
struct FileIdentity
{
    // Set only when stat succeeded; device and inode mean something only then.
    bool statOk = false;
    dev_t device = 0;
    ino_t inode = 0;
    QString path; // canonical when the file exists, else the cleaned absolute path

    // Both stat and path resolution run here: the device and inode pair decides when both files
    // exist, and the path string decides otherwise.
    explicit FileIdentity(const QString& file)
    {
        struct stat st;
        if (!file.isEmpty() && ::stat(QFile::encodeName(file).constData(), &st) == 0) {
            statOk = true;
            device = st.st_dev;
            inode = st.st_ino;
        }
        const QFileInfo info(file);
        // canonicalFilePath is empty for a file that does not exist; the cleaned absolute path
        // then still lets "a/./b" and "a/b" of a missing file match.
        path = info.canonicalFilePath();
        if (path.isEmpty()) {
            path = QDir::cleanPath(info.absoluteFilePath());
        }
    }

    bool sameFile(const FileIdentity& other) const
    {
        // Comparing inodes also matches hard links, whose canonical paths differ. The path is
        // compared only when either stat failed.
        if (statOk && other.statOk) {
            return device == other.device && inode == other.inode;
        }
        return !path.isEmpty() && path == other.path;
    }
};

// Only the inputs of the row's own edit record are checked; a row without a record never matches
// here, but findSource still searches its children.
bool itemHasSource(TcVideoModelItem* item, const FileIdentity& target)
{
    const TcEditSettings* settings = item->editSettings();
    if (!settings) {
        return false;
    }
    for (int i = 0; i < settings->inputCount; ++i) {
        const TcInputFile* input = settings->input(i);
        const QString path = input ? filePathOfUri(input->uriText()) : QString();
        if (!path.isEmpty() && FileIdentity(path).sameFile(target)) {
            return true;
        }
    }
    return false;
}

// Depth first, children in order: every row, its members and segments, its chapters.
TcVideoModelItem* findSource(TcVideoModelItem* parent, const FileIdentity& target)
{
    const int count = parent->childCount();
    for (int i = 0; i < count; ++i) {
        TcVideoModelItem* item = parent->child(i);
        if (!item) {
            continue;
        }
        // A row is checked before its children, so a container whose own record names the file is
        // returned rather than its member or segment.
        if (itemHasSource(item, target)) {
            return item;
        }
        if (TcVideoModelItem* found = findSource(item, target)) {
            return found;
        }
    }
    return nullptr;
}

// The skin's pictures of the row kinds. The carrier is a widget and lives on the GUI thread;
// the loader threads fill rows on their own threads, so they get the copy that the GUI thread
// last took (the list model takes one of each when it is made).
using ThumbGetter = QImage (SpecialSkinWidget::*)();

// slot: where the copy of that picture is kept (0 to 15).
QImage skinThumb(ThumbGetter getter, int slot)
{
    // Sixteen slots, one per picture getter below. All threads share them under the mutex.
    static QMutex mutex;
    static QImage copies[16];
    QCoreApplication* app = QCoreApplication::instance();
    // The widget is read only on the GUI thread of a widget application, and each read refreshes
    // the copy. Other threads, or a non-widget application, get the last copy, which is a null
    // image if the GUI thread never took one.
    if (app && QThread::currentThread() == app->thread() && qobject_cast<QApplication*>(app)) {
        const QImage picture = (SpecialSkinWidget::instance()->*getter)();
        QMutexLocker lock(&mutex);
        copies[slot] = picture;
        return picture;
    }
    QMutexLocker lock(&mutex);
    return copies[slot];
}

} // namespace

// Only the four video and audio pictures are taken here; the other slots stay null until a
// GUI-thread call takes them. The copies are taken only when the model is built on the GUI thread.
TcVideoModel::TcVideoModel(QObject* parent)
    : QAbstractItemModel(parent), m_pRootItem(new TcVideoModelItemContainer(this))
{
    // The loader threads start from these copies of the skin's row pictures.
    for (auto getter : {&TcVideoModel::thumbVideoImage, &TcVideoModel::thumbVideoImageSmall,
                        &TcVideoModel::thumbAudioImage, &TcVideoModel::thumbAudioImageSmall}) {
        getter();
    }
}

TcVideoModel::~TcVideoModel()
{
    // A running load is stopped and its thread waited for before the rows it places go.
    if (std::unique_ptr<TcFileLoader> loader = std::move(m_pFileLoader))
        loader->stop();
    // The list state is released while the rows still exist, and only after the loader has stopped
    // placing rows.
    releaseListState();
    // The root pointer is cleared before deletion, so that isInModel and isShownParent answer
    // false for calls made while rows are destroyed, and no view notifications go out.
    TcVideoModelItemContainer* root = std::exchange(m_pRootItem, nullptr);
    delete root;
}

// --- structure -------------------------------------------------------------------------------

TcVideoModelItem* TcVideoModel::itemFromIndex(const QModelIndex& index)
{
    return index.isValid() ? static_cast<TcVideoModelItem*>(index.internalPointer()) : nullptr;
}

bool TcVideoModel::isInModel(const TcVideoModelItem* item) const
{
    // Walks up to the root. At each step it checks that the parent still lists the item at the row
    // it reports, so an item that was taken out of its parent's children answers false even if its
    // parent pointer is still set.
    if (!item || !m_pRootItem || item == m_pRootItem) {
        return false;
    }
    const TcVideoModelItem* current = item;
    while (current != m_pRootItem) {
        const TcVideoModelItem* parent = current->parentItem();
        if (!parent) {
            return false;
        }
        const int row = parent->indexOfChild(current);
        if (row < 0 || row >= parent->childCount() || parent->child(row) != current) {
            return false;
        }
        current = parent;
    }
    return true;
}

bool TcVideoModel::isShownParent(const TcVideoModelItem* item) const
{
    return item && (item == m_pRootItem || isInModel(item));
}

QModelIndex TcVideoModel::indexFromItem(const TcVideoModelItem* item, int column) const
{
    if (!isInModel(item)) {
        return QModelIndex();
    }
    return createIndex(item->row(), column, const_cast<TcVideoModelItem*>(item));
}

QModelIndex TcVideoModel::parentIndexOf(const TcVideoModelItem* item) const
{
    // The root is the invisible parent of the top-level rows, so it maps to the invalid index that
    // Qt uses for the top.
    return item == m_pRootItem ? QModelIndex() : indexFromItem(item, 0);
}

QModelIndex TcVideoModel::index(int row, int column, const QModelIndex& parent) const
{
    // Columns out of range are refused here. A row out of range is left to the parent's child();
    // when that gives null, the index is invalid.
    if (row < 0 || column < 0 || column >= columnCount()) {
        return QModelIndex();
    }
    const TcVideoModelItem* parentItem = parent.isValid() ? itemFromIndex(parent) : m_pRootItem;
    TcVideoModelItem* item = parentItem ? parentItem->child(row) : nullptr;
    return item ? createIndex(row, column, item) : QModelIndex();
}

QModelIndex TcVideoModel::parent(const QModelIndex& index) const
{
    const TcVideoModelItem* item = itemFromIndex(index);
    if (!item || item == m_pRootItem) {
        return QModelIndex();
    }
    const TcVideoModelItem* parentItem = item->parentItem();
    if (!parentItem || parentItem == m_pRootItem) {
        return QModelIndex();
    }
    // A parent index always uses column 0, since only column 0 has children.
    return createIndex(parentItem->row(), 0, const_cast<TcVideoModelItem*>(parentItem));
}

int TcVideoModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, so a valid parent in any other column reports none.
    if (parent.isValid() && parent.column() > 0) {
        return 0;
    }
    const TcVideoModelItem* item = parent.isValid() ? itemFromIndex(parent) : m_pRootItem;
    return item ? item->childCount() : 0;
}

int TcVideoModel::columnCount(const QModelIndex&) const
{
    // One column per installed key; there are none before setColumnKeys.
    return int(m_mapColumnKeys.size());
}

void TcVideoModel::setColumnKeys(const char* const* keys)
{
    // This is a reset, because every column may change its meaning. The keys are kept as pointers,
    // so their strings must outlive the model; the QString texts for flags() are made here.
    beginResetModel();
    m_mapColumnKeys.clear();
    m_columnKeyNames.clear();
    // A null array gives no columns; {"a", "b", nullptr} gives columns 0 and 1.
    for (int i = 0; keys && keys[i]; ++i) {
        m_mapColumnKeys.insert(i, keys[i]);
        m_columnKeyNames.append(QString::fromUtf8(keys[i]));
    }
    endResetModel();
}

const char* TcVideoModel::columnKey(int column) const
{
    // Null for a column outside the keys; data, setData and headerData then answer nothing.
    return m_mapColumnKeys.value(column, nullptr);
}

int TcVideoModel::columnOfKey(const char* text) const
{
    if (!text) {
        return -1;
    }
    for (auto it = m_mapColumnKeys.constBegin(); it != m_mapColumnKeys.constEnd(); ++it) {
        if (qstrcmp(it.value(), text) == 0) {
            return it.key();
        }
    }
    return -1;
}

int TcVideoModel::rowHeight()
{
    // A dpiScale of 1.5 gives 60.
    return int(40 * kxSrcMgr::dpiScale());
}

QVariant TcVideoModel::data(const QModelIndex& index, int role) const
{
    const TcVideoModelItem* item = itemFromIndex(index);
    const char* key = columnKey(index.column());
    if (!item || !key) {
        return QVariant();
    }
    // Every cell asks for the same height whatever the row's kind. A width of 0 leaves the width
    // to the view.
    if (role == Qt::SizeHintRole) {
        return QSize(0, rowHeight());
    }
    return item->data(QString::fromUtf8(key), role);
}

bool TcVideoModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TcVideoModelItem* item = itemFromIndex(index);
    const char* key = columnKey(index.column());
    if (!item || !key) {
        return false;
    }
    return item->setData(QString::fromUtf8(key), value, role);
}

Qt::ItemFlags TcVideoModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractItemModel::flags(index);
    const TcVideoModelItem* item = itemFromIndex(index);
    // The tree view asks for every row each time it lays the list out: the key's text is made
    // once, in setColumnKeys.
    const int column = index.column();
    if (item && column >= 0 && column < m_columnKeyNames.size()) {
        result |= item->flags(m_columnKeyNames.at(column));
    }
    return result;
}

QVariant TcVideoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const char* key = columnKey(section);
    if (orientation != Qt::Horizontal || !key) {
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        // The file name column has no title text but keeps its tool tip.
        if (key == TcColumnKey::FileName) {
            return QString();
        }
        // The key text serves as the translation source, with one context for titles and another
        // for tool tips.
        return QCoreApplication::translate("TcVideo_ColumnName_String", key);
    case Qt::ToolTipRole:
        return QCoreApplication::translate("TcVideo_ColumnToolTip_String", key);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

// --- links -----------------------------------------------------------------------------------

void TcVideoModel::setProfileModel(TcProfileModel* profileModel)
{
    // The old profile model is disconnected first, so that a replaced profile model no longer
    // reaches this list.
    if (m_pProfileModel) {
        disconnect(m_pProfileModel, &TcProfileModel::userprofileDelete, this,
                   &TcVideoModel::itemProfileDelete);
    }
    m_pProfileModel = profileModel;
    if (m_pProfileModel) {
        // Rows that used a deleted user profile take the current one.
        connect(m_pProfileModel, &TcProfileModel::userprofileDelete, this,
                &TcVideoModel::itemProfileDelete);
    }
}

TcModelInteraction* TcVideoModel::interaction() const
{
    return m_pInteraction ? m_pInteraction : TcModelInteraction::unattended();
}

// --- notifications ---------------------------------------------------------------------------

void TcVideoModel::itemDataChanged(TcVideoModelItem* item, TcColumnKey key, int role,
                                   const QVariant& value)
{
    // The root has no row in the views, so changes reported for it are dropped.
    if (!item || item == m_pRootItem) {
        return;
    }
    // Only a profile change refreshes the view, and only its first column. The item is told about
    // every key, after the view.
    if (key == TcColumnKey::Profile) {
        const QModelIndex index = indexFromItem(item, 0);
        if (index.isValid()) {
            emit dataChanged(index, index);
        }
    }
    item->notifyDataChanged(key, role, value);
}

void TcVideoModel::itemDataChanged(TcVideoModelItem* item, TcColumnKey key, int role)
{
    itemDataChanged(item, key, role, QVariant());
}

void TcVideoModel::itemDataChanged(TcVideoModelItem* item, TcColumnKey key)
{
    // Role 0 is Qt::DisplayRole.
    itemDataChanged(item, key, 0, QVariant());
}

void TcVideoModel::itemChanged(TcVideoModelItem* item)
{
    const QModelIndex first = indexFromItem(item, 0);
    // Spans the row from its first to its last column. Nothing is sent when there are no columns
    // or the row is not shown.
    if (first.isValid() && columnCount() > 0) {
        emit dataChanged(first, indexFromItem(item, columnCount() - 1));
    }
}

bool TcVideoModel::emitEditDataChanged(const QModelIndex& index)
{
    // Always answers true.
    emit editDataChanged(index);
    return true;
}

bool TcVideoModel::emitEditDataChangedDetail(const QModelIndex& index, int role,
                                             const QVariant& value)
{
    emit editDataChangedDetail(index, role, value);
    return true;
}

void TcVideoModel::beginInsertItems(TcVideoModelItem* item, int first, int last)
{
    // Each begin pushes whether its parent is shown, and the matching end pops it. Nested pairs
    // therefore stay matched, views get an end only for a begin they saw, and rows filled before
    // they are listed send nothing.
    const bool shown = isShownParent(item);
    m_notifyStack.append(shown);
    if (shown) {
        beginInsertRows(parentIndexOf(item), first, last);
    }
}

void TcVideoModel::endInsertItems()
{
    // An end without a begin finds the stack empty and does nothing.
    if (!m_notifyStack.isEmpty() && m_notifyStack.takeLast()) {
        endInsertRows();
    }
}

void TcVideoModel::beginRemoveItems(TcVideoModelItem* item, int first, int last)
{
    const bool shown = isShownParent(item);
    m_notifyStack.append(shown);
    if (shown) {
        beginRemoveRows(parentIndexOf(item), first, last);
    }
}

void TcVideoModel::endRemoveItems()
{
    if (!m_notifyStack.isEmpty() && m_notifyStack.takeLast()) {
        endRemoveRows();
    }
}

bool TcVideoModel::beginMoveItems(TcVideoModelItem* source, int first, int last,
                                  TcVideoModelItem* destination, int destinationRow)
{
    const bool sourceShown = isShownParent(source);
    const bool destinationShown = isShownParent(destination);
    // A move between a shown and an unshown parent cannot be told to views as one move, so it is
    // refused and nothing is pushed. A caller that gets false must not call endMoveItems, or it
    // would pop another pair's entry.
    if (sourceShown != destinationShown) {
        // Rows cannot move between the list and a row that is not shown.
        return false;
    }
    // beginMoveRows refuses moves onto the rows themselves or into their own subtree. That refusal
    // is passed on, again with nothing pushed.
    if (sourceShown && !beginMoveRows(parentIndexOf(source), first, last,
                                      parentIndexOf(destination), destinationRow)) {
        return false;
    }
    m_notifyStack.append(sourceShown);
    return true;
}

void TcVideoModel::endMoveItems()
{
    if (!m_notifyStack.isEmpty() && m_notifyStack.takeLast()) {
        endMoveRows();
    }
}

// --- tree queries ----------------------------------------------------------------------------

bool TcVideoModel::isTopLevelIndex(const QModelIndex& index) const
{
    const TcVideoModelItem* item = itemFromIndex(index);
    // Top level means the item's parent is the root container.
    return item && item->parentItem() == m_pRootItem;
}

bool TcVideoModel::isFirstRow(const QModelIndex& index) const
{
    const TcVideoModelItem* item = itemFromIndex(index);
    return item && item->row() == 0;
}

bool TcVideoModel::isLastRow(const QModelIndex& index) const
{
    const TcVideoModelItem* item = itemFromIndex(index);
    // A row is last when its row number plus one equals its parent's count; for example, row 2 of
    // 3.
    return item && item->parentItem() && item->parentItem()->childCount() == item->row() + 1;
}

bool TcVideoModel::isMovableIndex(const QModelIndex& index) const
{
    const TcVideoModelItem* item = itemFromIndex(index);
    // Any row except a DVD chapter container can be moved.
    return item && item->type() != TcVideoModelItem::DVDChapterItemContainerType;
}

bool TcVideoModel::isDescendant(const TcVideoModelItem* item, const TcVideoModelItem* ancestor)
{
    // Follows parent pointers only. Unlike isInModel, it does not check that each parent still
    // lists the child.
    if (!item || !ancestor) {
        return false;
    }
    for (const TcVideoModelItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (p == ancestor) {
            return true;
        }
    }
    return false;
}

void TcVideoModel::holdRows()
{
    ++m_nRowHolds;
}

void TcVideoModel::releaseRows()
{
    // A release without a hold is ignored, so the count stays at zero or above. rowsReleased is
    // emitted only on the step from one hold to none.
    if (m_nRowHolds > 0 && --m_nRowHolds == 0)
        emit rowsReleased();
}

bool TcVideoModel::containsItem(const TcVideoModelItem* item) const
{
    return item && item != m_pRootItem && isDescendant(item, m_pRootItem);
}

bool TcVideoModel::containsIndex(const QModelIndex& index) const
{
    return index.isValid() && containsItem(itemFromIndex(index));
}

TcVideoModelItem* TcVideoModel::findDvdItem() const
{
    // Only top-level rows are searched; the first DVD row found is returned.
    for (int i = 0; i < m_pRootItem->childCount(); ++i) {
        if (m_pRootItem->child(i)->type() == TcVideoModelItem::DVDItemType) {
            return m_pRootItem->child(i);
        }
    }
    return nullptr;
}

TcVideoModelItem* TcVideoModel::findBdItem() const
{
    for (int i = 0; i < m_pRootItem->childCount(); ++i) {
        if (m_pRootItem->child(i)->type() == TcVideoModelItem::BDItemType) {
            return m_pRootItem->child(i);
        }
    }
    return nullptr;
}

bool TcVideoModel::hasSourceFile(const QString& path) const
{
    return findItemBySource(path) != nullptr;
}

TcVideoModelItem* TcVideoModel::findItemBySource(const QString& path) const
{
    // An empty path matches nothing.
    if (path.isEmpty()) {
        return nullptr;
    }
    // The target is resolved once. Each input is resolved as the walk reaches it, and the walk
    // stops at the first match.
    return findSource(m_pRootItem, FileIdentity(path));
}

QString TcVideoModel::uniqueOutputName(const TcVideoModelItem* outputItem, const QString& base,
                                       const QString& suffix) const
{
    QString candidate = base;
    // With "a.mp4" and "a(1).mp4" taken, base "a" and suffix ".mp4" give "a(2)". Each candidate is
    // built from the base, not from the previous candidate.
    for (int counter = 1; !isOutputNameUnique(outputItem, candidate + suffix); ++counter) {
        candidate = QStringLiteral("%1(%2)").arg(base, QString::number(counter));
    }
    return candidate;
}

bool TcVideoModel::isOutputNameUnique(const TcVideoModelItem* except, const QString& fileName) const
{
    // Names are compared case-folded, so "A.MP4" and "a.mp4" count as one name.
    const QString key = fileName.toCaseFolded();
    {
        QMutexLocker lock(&m_namesMutex);
        int holders = m_outputNames.value(key);
        const auto* output = qobject_cast<const TcMediaOutputItem*>(except);
        if (output && output->fileName().toCaseFolded() == key) {
            // The excluded item's own holding is subtracted only when it is an output item holding
            // this very name; for example, a count of 1 held by except itself gives 0, so the name
            // is free.
            --holders; // its own name does not count against it
        }
        if (holders <= 0) {
            return true;
        }
    }
    // Some output holds the name: the rows decide whether it counts.
    return m_pRootItem->checkOutputNameUnique(except, fileName);
}

// Records a rename in one call: before loses one holder, and its entry is dropped at zero; after
// gains one. An empty name on either side means no name there. For example, ("x", "y") with x held
// twice leaves x at 1 and y at 1.
void TcVideoModel::claimOutputName(const QString& before, const QString& after)
{
    QMutexLocker lock(&m_namesMutex);
    if (!before.isEmpty()) {
        const QString key = before.toCaseFolded();
        auto it = m_outputNames.find(key);
        if (it != m_outputNames.end() && --it.value() <= 0) {
            m_outputNames.erase(it);
        }
    }
    if (!after.isEmpty()) {
        ++m_outputNames[after.toCaseFolded()];
    }
}

bool TcVideoModel::overwriteAnswerForAll(bool* replace) const
{
    // replace is written whenever it is given; the return value tells whether an answer was given
    // at all.
    if (replace) {
        *replace = m_bOverwriteAllValue;
    }
    return m_bOverwriteAllGiven;
}

void TcVideoModel::setOverwriteAnswerForAll(bool given, bool replace)
{
    m_bOverwriteAllGiven = given;
    m_bOverwriteAllValue = replace;
}

// --- check state -----------------------------------------------------------------------------

void TcVideoModel::checkAll()
{
    m_pRootItem->setCheckState(TcVideoModelItem::Checked);
}

void TcVideoModel::uncheckAll()
{
    m_pRootItem->setCheckState(TcVideoModelItem::Unchecked);
}

bool TcVideoModel::isAllCheckState(int state) const
{
    // Only top-level rows are compared, and an empty list answers true.
    for (int i = 0; i < m_pRootItem->childCount(); ++i) {
        if (m_pRootItem->child(i)->checkState() != state) {
            return false;
        }
    }
    return true;
}

// --- row queries -----------------------------------------------------------------------------

bool TcVideoModel::hasEditInput(TcVideoModelItem* item)
{
    const TcEditSettings* settings = item ? item->editSettings() : nullptr;
    // A row without an edit record counts as having no video selection.
    return settings && settings->videoSelectionCount != 0;
}

bool TcVideoModel::hasAudioStream(TcVideoModelItem* item)
{
    const TcEditSettings* settings = item ? item->editSettings() : nullptr;
    return settings && settings->selectedAudioStream();
}

void TcVideoModel::sourceKind(TcVideoModelItem* item, bool* hasVideo, bool* is3D)
{
    if (hasVideo) {
        *hasVideo = false;
    }
    if (is3D) {
        *is3D = false;
    }
    // With no segments, the trim row has no edit record to read, and both answers stay false.
    if (item && item->type() == TcVideoModelItem::TrimItemType) {
        // A trim row stands for its first segment.
        item = item->childCount() > 0 ? item->child(0) : nullptr;
    }
    const TcEditSettings* settings = item ? item->editSettings() : nullptr;
    if (!settings) {
        return;
    }
    if (hasVideo) {
        *hasVideo = settings->videoSelectionCount > 0;
    }
    const TcInputFile* input = settings->firstInput();
    // Here 3D means the first input carries the multi-stream 3D flag. targetKind instead asks
    // whether a 3D output is chosen.
    if (is3D) {
        *is3D = input && (input->info.flags & TcMediaInfo::MultiStream3D);
    }
}

bool TcVideoModel::targetKind(const QModelIndex& index, bool* hasVideo, bool* is3D) const
{
    TcVideoModelItem* item = itemFromIndex(index);
    // The row's first output, checked or not, decides. A row without one answers false and leaves
    // the out values untouched.
    TcOutputSettings* output = item ? item->outputSettings(0, false) : nullptr;
    if (!output) {
        return false;
    }
    // Writes whichever out pointers were given, and answers true.
    auto answer = [&](bool video, bool threeD) {
        if (hasVideo) {
            *hasVideo = video;
        }
        if (is3D) {
            *is3D = threeD;
        }
        return true;
    };
    // An audio-only output has neither video nor 3D, whatever its source holds.
    if (output->outputControl == TcOutputSettings::AudioOnly) {
        return answer(false, false);
    }
    const TcEditSettings* settings = nullptr;
    if (auto* merged = qobject_cast<TcMergedItem*>(item)) {
        // The first member's edit record, unless no member has video.
        if (merged->isAudioOnly()) {
            return answer(false, false);
        }
        settings = merged->memberCount() > 0 ? merged->child(0)->editSettings() : nullptr;
    } else if (auto* trim = qobject_cast<TcTrimItem*>(item)) {
        // A trim row whose segments are converted one by one has no single target, so it answers
        // false.
        if (!trim->mergeIntoOneFile()) {
            return false;
        }
        settings = trim->sourceEditSettings();
    } else {
        settings = item->editSettings();
    }
    if (!settings || !settings->selectedVideoStream()) {
        return answer(false, false);
    }
    // 3D only when the 3D flag is set and an output type other than 0 is chosen.
    return answer(true, (settings->flags & TcEditSettings::Video3DFlag) &&
                            settings->video3D.outputType != 0);
}

// --- pictures --------------------------------------------------------------------------------

QImage TcVideoModel::thumbVideoImage()
{
    // Each picture has its own slot, so no two getters share a copy.
    return skinThumb(&SpecialSkinWidget::videoThumb, 0);
}

QImage TcVideoModel::thumbVideoImageSmall()
{
    return skinThumb(&SpecialSkinWidget::videoThumbSmall, 1);
}

QImage TcVideoModel::thumbAudioImage()
{
    return skinThumb(&SpecialSkinWidget::audioThumb, 2);
}

QImage TcVideoModel::thumbAudioImageSmall()
{
    return skinThumb(&SpecialSkinWidget::audioThumbSmall, 3);
}

QImage TcVideoModel::thumbMergeImage()
{
    return skinThumb(&SpecialSkinWidget::mergeThumb, 4);
}

QImage TcVideoModel::thumbMergeImageSmall()
{
    return skinThumb(&SpecialSkinWidget::mergeThumbSmall, 5);
}

QImage TcVideoModel::thumbTrimImage()
{
    return skinThumb(&SpecialSkinWidget::trimThumb, 6);
}

QImage TcVideoModel::thumbTrimImageSmall()
{
    return skinThumb(&SpecialSkinWidget::trimThumbSmall, 7);
}

QImage TcVideoModel::thumbTrimMergeImage()
{
    return skinThumb(&SpecialSkinWidget::trimMergeThumb, 8);
}

QImage TcVideoModel::thumbTrimMergeImageSmall()
{
    return skinThumb(&SpecialSkinWidget::trimMergeThumbSmall, 9);
}

QImage TcVideoModel::thumbDVDImage()
{
    return skinThumb(&SpecialSkinWidget::dvdThumb, 10);
}

QImage TcVideoModel::thumbDVDImageSmall()
{
    return skinThumb(&SpecialSkinWidget::dvdThumbSmall, 11);
}

QImage TcVideoModel::thumbBDImage()
{
    return skinThumb(&SpecialSkinWidget::bdThumb, 12);
}

QImage TcVideoModel::thumbBDImageSmall()
{
    return skinThumb(&SpecialSkinWidget::bdThumbSmall, 13);
}

QImage TcVideoModel::thumbCueImage()
{
    return skinThumb(&SpecialSkinWidget::cueThumb, 14);
}

QImage TcVideoModel::thumbCueImageSmall()
{
    return skinThumb(&SpecialSkinWidget::cueThumbSmall, 15);
}

QImage TcVideoModel::thumbInput3DEditImage()
{
    QCoreApplication* app = QCoreApplication::instance();
    // This picture has no kept copy: with no application, or off the GUI thread, it is a null
    // image.
    if (!app || QThread::currentThread() != app->thread()) {
        return QImage();
    }
    return SpecialSkinWidget::instance()->input3DEditThumb();
}
