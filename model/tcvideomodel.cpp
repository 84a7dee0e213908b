#include "model/tcvideomodel.h"

#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "loading/tcaddfileprocessingdlg.h"
#include "loading/tcaddfileresultdlg.h"
#include "loading/tcfolderwalk.h"
#include "loading/tcloadfilesthread.h"
#include "model/tccolumnkey.h"
#include "model/tccueitem.h"
#include "model/tccuemediaitem.h"
#include "model/tcbditem.h"
#include "model/tccolumnkey.h"
#include "model/tcdvdchapteritemcontainer.h"
#include "model/tcdvdstructurereader.h"
#include "model/tcdvdtitleitem.h"
#include "model/tceditsettings.h"
#include "model/tcmediainputitem.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcmergeditem.h"
#include "model/tcmodelinteraction.h"
#include "model/tcoutputsettings.h"
#include "model/tcvideoitem.h"
#include "model/tctrimitem.h"
#include "model/tctrimmediaitem.h"
#include "model/tcvideomodelitemcontainer.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "widgets/specialskinwidget.h"

#include <QApplication>
#include <QThread>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSize>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

// The converter's form of a file source; other sources (discs, "apple:" entries) are no files.
const QLatin1String kFileScheme("ufile:");

QString filePathOfUri(const QString& uri)
{
    return uri.startsWith(kFileScheme) ? uri.mid(kFileScheme.size()) : QString();
}

// A file as the file system knows it, so that two spellings of one file compare equal.
struct FileIdentity
{
    bool statOk = false;
    dev_t device = 0;
    ino_t inode = 0;
    QString path; // canonical when the file exists, else the cleaned absolute path

    explicit FileIdentity(const QString& file)
    {
        struct stat st;
        if (!file.isEmpty() && ::stat(QFile::encodeName(file).constData(), &st) == 0) {
            statOk = true;
            device = st.st_dev;
            inode = st.st_ino;
        }
        const QFileInfo info(file);
        path = info.canonicalFilePath();
        if (path.isEmpty()) {
            path = QDir::cleanPath(info.absoluteFilePath());
        }
    }

    bool sameFile(const FileIdentity& other) const
    {
        if (statOk && other.statOk) {
            return device == other.device && inode == other.inode;
        }
        return !path.isEmpty() && path == other.path;
    }
};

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
    static QMutex mutex;
    static QImage copies[16];
    QCoreApplication* app = QCoreApplication::instance();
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
    stopFileLoading();
    releaseListState();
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
    return item == m_pRootItem ? QModelIndex() : indexFromItem(item, 0);
}

QModelIndex TcVideoModel::index(int row, int column, const QModelIndex& parent) const
{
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
    return createIndex(parentItem->row(), 0, const_cast<TcVideoModelItem*>(parentItem));
}

int TcVideoModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() > 0) {
        return 0;
    }
    const TcVideoModelItem* item = parent.isValid() ? itemFromIndex(parent) : m_pRootItem;
    return item ? item->childCount() : 0;
}

int TcVideoModel::columnCount(const QModelIndex&) const
{
    return int(m_mapColumnKeys.size());
}

void TcVideoModel::setColumnKeys(const char* const* keys)
{
    beginResetModel();
    m_mapColumnKeys.clear();
    for (int i = 0; keys && keys[i]; ++i) {
        m_mapColumnKeys.insert(i, keys[i]);
    }
    endResetModel();
}

const char* TcVideoModel::columnKey(int column) const
{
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
    return int(40 * kxSrcMgr::dpiScale());
}

QVariant TcVideoModel::data(const QModelIndex& index, int role) const
{
    const TcVideoModelItem* item = itemFromIndex(index);
    const char* key = columnKey(index.column());
    if (!item || !key) {
        return QVariant();
    }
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
    const char* key = columnKey(index.column());
    if (item && key) {
        result |= item->flags(QString::fromUtf8(key));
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
        if (key == TcColumnKey::FileName) {
            return QString();
        }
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

void TcVideoModel::itemDataChanged(TcVideoModelItem* item, const char* key, int role,
                                   const QVariant& value)
{
    if (!item || item == m_pRootItem) {
        return;
    }
    if (key == TcColumnKey::Profile) {
        const QModelIndex index = indexFromItem(item, 0);
        if (index.isValid()) {
            emit dataChanged(index, index);
        }
    }
    item->notifyDataChanged(key, role, value);
}

void TcVideoModel::itemDataChanged(TcVideoModelItem* item, const char* key, int role)
{
    itemDataChanged(item, key, role, QVariant());
}

void TcVideoModel::itemDataChanged(TcVideoModelItem* item, const char* key)
{
    itemDataChanged(item, key, 0, QVariant());
}

void TcVideoModel::itemChanged(TcVideoModelItem* item)
{
    const QModelIndex first = indexFromItem(item, 0);
    if (first.isValid() && columnCount() > 0) {
        emit dataChanged(first, indexFromItem(item, columnCount() - 1));
    }
}

bool TcVideoModel::emitEditDataChanged(const QModelIndex& index)
{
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
    const bool shown = isShownParent(item);
    m_notifyStack.append(shown);
    if (shown) {
        beginInsertRows(parentIndexOf(item), first, last);
    }
}

void TcVideoModel::endInsertItems()
{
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
    if (sourceShown != destinationShown) {
        // Rows cannot move between the list and a row that is not shown.
        return false;
    }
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
    return item && item->parentItem() && item->parentItem()->childCount() == item->row() + 1;
}

bool TcVideoModel::isMovableIndex(const QModelIndex& index) const
{
    const TcVideoModelItem* item = itemFromIndex(index);
    return item && item->type() != TcVideoModelItem::DVDChapterItemContainerType;
}

bool TcVideoModel::isDescendant(const TcVideoModelItem* item, const TcVideoModelItem* ancestor)
{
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
    if (path.isEmpty()) {
        return nullptr;
    }
    return findSource(m_pRootItem, FileIdentity(path));
}

QString TcVideoModel::uniqueOutputName(const TcVideoModelItem* outputItem, const QString& base,
                                       const QString& suffix) const
{
    QString candidate = base;
    for (int counter = 1; !isOutputNameUnique(outputItem, candidate + suffix); ++counter) {
        candidate = QStringLiteral("%1(%2)").arg(base, QString::number(counter));
    }
    return candidate;
}

bool TcVideoModel::isOutputNameUnique(const TcVideoModelItem* except, const QString& fileName) const
{
    const QString key = fileName.toCaseFolded();
    {
        QMutexLocker lock(&m_namesMutex);
        int holders = m_outputNames.value(key);
        const auto* output = qobject_cast<const TcMediaOutputItem*>(except);
        if (output && output->fileName().toCaseFolded() == key) {
            --holders; // its own name does not count against it
        }
        if (holders <= 0) {
            return true;
        }
    }
    // Some output holds the name: the rows decide whether it counts.
    return m_pRootItem->checkOutputNameUnique(except, fileName);
}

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
    if (is3D) {
        *is3D = input && (input->info.flags & TcMediaInfo::MultiStream3D);
    }
}

bool TcVideoModel::targetKind(const QModelIndex& index, bool* hasVideo, bool* is3D) const
{
    TcVideoModelItem* item = itemFromIndex(index);
    TcOutputSettings* output = item ? item->outputSettings(0, false) : nullptr;
    if (!output) {
        return false;
    }
    auto answer = [&](bool video, bool threeD) {
        if (hasVideo) {
            *hasVideo = video;
        }
        if (is3D) {
            *is3D = threeD;
        }
        return true;
    };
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
    return answer(true, (settings->flags & TcEditSettings::Video3DFlag) &&
                            settings->video3D.outputType != 0);
}

// --- list editing operations: removal ----------------------------------------------------------

namespace {

std::function<void()>& bdCacheReset()
{
    static std::function<void()> reset;
    return reset;
}

bool isOneOf(const TcVideoModelItem* item, std::initializer_list<int> types)
{
    const int type = item->type();
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Outputs are converted and prepared with their row; they are no rows of a run of their own.
bool isOutputRow(const TcVideoModelItem* item)
{
    return isOneOf(item, {TcVideoModelItem::MediaOutputItemType,
                          TcVideoModelItem::MediaOutputItemContainerType});
}

// Depth first, parents before their children.
void forEachRow(TcVideoModelItem* parent, const std::function<void(TcVideoModelItem*)>& visit)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (TcVideoModelItem* item = parent->child(i)) {
            visit(item);
            forEachRow(item, visit);
        }
    }
}

} // namespace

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

bool TcVideoModel::canRemoveIndexes(const QModelIndexList& indexes) const
{
    for (const QModelIndex& index : indexes) {
        if (index.isValid() && index.model() == this && isRemovable(itemFromIndex(index))) {
            return true;
        }
    }
    return false;
}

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
    TcVideoModelItem* after = nextAfterRemoval(bottomMostItem(list), list);
    for (TcVideoModelItem* item : qAsConst(list)) {
        auto* container = qobject_cast<TcVideoModelItemContainer*>(item->parentItem());
        if (!container || !container->removeChildNotify(item)) {
            // Still in the tree (a last output, a row whose parent is no container): it stays.
            continue;
        }
        if (item == m_pBDPlaylistItem) {
            m_pBDPlaylistItem = nullptr;
        }
        if (item == m_pBDFileItem) {
            m_pBDFileItem = nullptr;
        }
        delete item;
    }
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

bool TcVideoModel::removeAll()
{
    const int count = m_pRootItem->childCount();
    if (count == 0) {
        return false;
    }
    // The Blu-ray item not in the list waits outside it; the listed one goes with the rows.
    const bool playlistListed = m_pRootItem->indexOfChild(m_pBDPlaylistItem) >= 0;
    const bool fileListed = m_pRootItem->indexOfChild(m_pBDFileItem) >= 0;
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

bool TcVideoModel::hasCheckedDvdSource() const
{
    return hasDiscSource(true, true);
}

bool TcVideoModel::hasCheckedBdSource() const
{
    return hasDiscSource(false, true);
}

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

void TcVideoModel::setBdItems(TcBDItem* playlistItem, TcBDItem* fileItem, int mode,
                              const QString& path)
{
    m_pBDPlaylistItem = playlistItem;
    m_pBDFileItem = fileItem;
    m_nBDMode = mode;
    m_strBDPath = path;
}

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

void TcVideoModel::setDvdReader(TcDvdStructureReader* reader, QThread* loader)
{
    if (reader != m_pDVDInfo) {
        releaseDvdReader();
    }
    m_pDVDInfo = reader;
    m_pDVDReaderLoader = loader;
}

void TcVideoModel::releaseDvdReader()
{
    TcDvdStructureReader* reader = std::exchange(m_pDVDInfo, nullptr);
    QPointer<QThread> loader = std::exchange(m_pDVDReaderLoader, nullptr);
    if (!reader) {
        return;
    }
    // The loader may still read through the reader, or wait for this thread to take a title:
    // the reader goes once the loader has ended and been waited for.
    m_lstRetiredDvdReaders.append(qMakePair(loader, reader));
    if (loader && loader->isRunning() && loader != QThread::currentThread()) {
        connect(
            loader.data(), &QThread::finished, this, [this]() { releaseRetiredDvdReaders(false); },
            Qt::QueuedConnection);
        return;
    }
    releaseRetiredDvdReaders(false);
}

void TcVideoModel::releaseRetiredDvdReaders(bool all)
{
    for (int i = 0; i < m_lstRetiredDvdReaders.size();) {
        const QPointer<QThread> loader = m_lstRetiredDvdReaders.at(i).first;
        if (!all && loader && !loader->isFinished()) {
            ++i;
            continue;
        }
        TcDvdStructureReader* reader = m_lstRetiredDvdReaders.takeAt(i).second;
        if (loader && loader != QThread::currentThread()) {
            loader->wait();
        }
        reader->unloadDVD();
        delete reader;
    }
}

void TcVideoModel::releaseListState()
{
    delete std::exchange(m_pMergedOutputItem, nullptr);
    for (TcBDItem** stored : {&m_pBDPlaylistItem, &m_pBDFileItem}) {
        if (*stored && m_pRootItem->indexOfChild(*stored) < 0) {
            delete *stored;
        }
        *stored = nullptr;
    }
    releaseDvdReader();
    releaseRetiredDvdReaders(true);
}

// --- list editing operations: moves, merge, trim -----------------------------------------------

int TcVideoModel::moveRow(const QModelIndex& index,
                          int (TcVideoModelItemContainer::*move)(TcVideoModelItem*))
{
    TcVideoModelItem* item = index.model() == this ? itemFromIndex(index) : nullptr;
    auto* container = item ? qobject_cast<TcVideoModelItemContainer*>(item->parentItem()) : nullptr;
    return container ? (container->*move)(item) : -1;
}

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

QString TcVideoModel::uniqueMergeName() const
{
    QString name = tr("Merge");
    for (int n = 1; hasTopLevelRow(TcVideoModelItem::MergedItemType, name); ++n) {
        name = tr("Merge(%1)").arg(n);
    }
    return name;
}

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

bool TcVideoModel::appendTrimItem(TcTrimItem* trimItem)
{
    if (!trimItem || trimItem->type() != TcVideoModelItem::TrimItemType) {
        return false;
    }
    const bool inserted = m_pRootItem->insertChildAt(trimItem, -1);
    trimItem->renameSegments();
    return inserted;
}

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

void TcVideoModel::applyWatermarkToAll(const TcEditSettings* settings,
                                       const TcWatermarkInfo* watermark)
{
    if (settings && watermark) {
        m_pRootItem->updateWatermarkGeometry(settings, watermark);
    }
}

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

// --- run list ----------------------------------------------------------------------------------

bool TcVideoModel::hasCheckedOutput() const
{
    bool found = false;
    forEachRow(m_pRootItem, [&found](TcVideoModelItem* row) {
        found = found ||
                (row->checkState() != TcVideoModelItem::Unchecked && row->outputCount(true) > 0);
    });
    return found;
}

void TcVideoModel::collectRefusedOutputs(TcVideoModelItem* parentItem, const QString& outputFolder,
                                         QStringList* names, QStringList* reasons)
{
    for (int i = 0; i < parentItem->childCount(); ++i) {
        TcVideoModelItem* row = parentItem->child(i);
        if (!row || isOutputRow(row)) {
            continue;
        }
        QString reason;
        if (row->checkState() == TcVideoModelItem::Checked && row->outputCount(true) > 0 &&
            !row->validateOutput(&reason, outputFolder)) {
            names->append(
                row->data(QLatin1String(TcColumnKey::FileName), Qt::DisplayRole).toString());
            reasons->append(reason);
        }
        // A title converted whole or not at all speaks for its chapters.
        if (row->type() != TcVideoModelItem::DVDTitleItemType ||
            row->checkState() == TcVideoModelItem::PartiallyChecked) {
            collectRefusedOutputs(row, outputFolder, names, reasons);
        }
    }
}

bool TcVideoModel::checkOutputs(QWidget* parent, const QString& outputFolder)
{
    QStringList names;
    QStringList reasons;
    collectRefusedOutputs(m_pRootItem, outputFolder, &names, &reasons);
    if (names.isEmpty()) {
        return true;
    }
    interaction()->showRefusedFiles(parent, QString(), QString(), names, reasons);
    return false;
}

TcVideoModel::RunPick TcVideoModel::runPick(TcVideoModelItem* row, bool ask, QWidget* parent)
{
    RunPick pick;
    const int state = row->checkState();
    if (state == TcVideoModelItem::Unchecked || row->outputCount(true) == 0) {
        // Not converted itself; an unchecked title's chapters are not either.
        pick.descend = !(state == TcVideoModelItem::Unchecked &&
                         row->type() == TcVideoModelItem::DVDTitleItemType);
        return pick;
    }
    if (row->type() == TcVideoModelItem::DVDChapterItemType) {
        pick.take = true;
        pick.descend = false;
        return pick;
    }
    auto* title = qobject_cast<TcDVDTitleItem*>(row);
    if (!title) {
        pick.take = true;
        return pick;
    }
    if (state == TcVideoModelItem::PartiallyChecked) {
        return pick; // its chapters decide
    }
    const bool hasChapters =
        title->hasChapterContainer() && title->chapterContainer()->childCount();
    if (hasChapters && ask && !m_bOnlyTitleAsked) {
        m_bOnlyTitleAsked = true;
        kxSettings* settings = kxSettings::instance();
        if (settings->value(QStringLiteral("DVD/onlytitledlgshow"), true).toBool()) {
            bool onlyTitles = m_bDVDTitlesOnly;
            bool showAgain = true;
            if (interaction()->askDvdOnlyTitles(parent, &onlyTitles, &showAgain)) {
                m_bDVDTitlesOnly = onlyTitles;
                settings->setValue(QStringLiteral("DVD/onlytitledlgshow"), showAgain);
                settings->setValue(QStringLiteral("DVD/onlytitleout"), m_bDVDTitlesOnly);
            }
        }
    }
    // A title without chapters is converted whole in any case.
    pick.take = !hasChapters || m_bDVDTitlesOnly;
    pick.descend = !pick.take;
    return pick;
}

bool TcVideoModel::collectRunRows(TcVideoModelItem* parentItem, QModelIndexList* list,
                                  double* total, QWidget* parent, const QString& outputFolder)
{
    for (int i = 0; i < parentItem->childCount(); ++i) {
        TcVideoModelItem* row = parentItem->child(i);
        if (!row || isOutputRow(row)) {
            continue;
        }
        const RunPick pick = runPick(row, true, parent);
        if (pick.take) {
            if (!row->prepareConversion(outputFolder, parent)) {
                return false;
            }
            list->append(indexFromItem(row));
            *total += row->outputCount(true) * row->duration();
        }
        if (pick.descend && !collectRunRows(row, list, total, parent, outputFolder)) {
            return false;
        }
    }
    return true;
}

bool TcVideoModel::collectConvertRows(const QModelIndex& parentIndex, QModelIndexList* list,
                                      double* total, QWidget* parent, const QString& outputFolder)
{
    TcVideoModelItem* parentItem = parentIndex.isValid() ? itemFromIndex(parentIndex) : m_pRootItem;
    QModelIndexList ownList;
    double ownTotal = 0;
    return parentItem && collectRunRows(parentItem, list ? list : &ownList,
                                        total ? total : &ownTotal, parent, outputFolder);
}

bool TcVideoModel::collectConvertItems(QModelIndexList* list, double* total, QWidget* parent,
                                       const QString& outputFolder)
{
    clearOverwriteAnswerForAll();
    m_bOnlyTitleAsked = false;
    return collectConvertRows(QModelIndex(), list, total, parent, outputFolder);
}

void TcVideoModel::collectCheckedRows(TcVideoModelItem* parentItem, QList<TcVideoModelItem*>* items,
                                      QModelIndexList* indexes)
{
    for (int i = 0; i < parentItem->childCount(); ++i) {
        TcVideoModelItem* row = parentItem->child(i);
        if (!row || isOutputRow(row)) {
            continue;
        }
        const RunPick pick = runPick(row, false, nullptr);
        if (pick.take) {
            items->append(row);
            indexes->append(indexFromItem(row));
        }
        if (pick.descend) {
            collectCheckedRows(row, items, indexes);
        }
    }
}

bool TcVideoModel::buildMergedOutputItem(int* reason)
{
    delete std::exchange(m_pMergedOutputItem, nullptr);
    clearOverwriteAnswerForAll();
    QList<TcVideoModelItem*> items;
    QModelIndexList indexes;
    collectCheckedRows(m_pRootItem, &items, &indexes);
    if (items.isEmpty() || !canMerge(indexes, reason)) {
        return false;
    }
    const QModelIndex current = m_pProfileModel ? m_pProfileModel->currentIndex() : QModelIndex();
    const TcProfileItem* profile =
        m_pProfileModel ? m_pProfileModel->profileFromIndex(current) : nullptr;
    if (!profile) {
        return false;
    }
    // Built aside; only a complete item is kept.
    auto merged = std::make_unique<TcMergedItem>(this, this);
    merged->setName(uniqueMergeName());
    merged->setImage(thumbMergeImage());
    merged->setThumbnail(thumbMergeImageSmall());
    TcProfileItem copy(profile);
    TcEditSettings* editSettings = nullptr;
    TcOutputSettings* outputSettings = nullptr;
    if (profileSource(items.first(), &editSettings, &outputSettings)) {
        copy.setFromOutputSettings(editSettings, outputSettings);
    }
    QString refusal;
    if (!merged->setProfile(current, &copy, false, true, &refusal) || !merged->addMembers(items)) {
        return false;
    }
    m_pMergedOutputItem = merged.release();
    return true;
}

TcMergedItem* TcVideoModel::mergedOutputItem(int* reason)
{
    if (!m_pMergedOutputItem) {
        buildMergedOutputItem(reason);
    }
    return m_pMergedOutputItem;
}

// --- pictures --------------------------------------------------------------------------------

QImage TcVideoModel::thumbVideoImage()
{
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
    if (!app || QThread::currentThread() != app->thread()) {
        return QImage();
    }
    return SpecialSkinWidget::instance()->input3DEditThumb();
}

// --- Adding files: the add-files request and its loader thread --------------------------------

bool TcVideoModel::appendFiles(const QStringList& paths, const QList<QModelIndex>& profileIndexes,
                               bool nameWithProfile, bool expandProfiles, QWidget* dialogParent,
                               bool addFileTitle)
{
    m_lstPendingPaths = paths;
    m_lstPendingProfiles = profileIndexes;
    m_bNameWithProfile = nameWithProfile;
    m_bExpandProfiles = expandProfiles;
    m_bAddFileTitle = addFileTitle;
    m_pDialogParent = dialogParent;
    QTimer::singleShot(1, this, &TcVideoModel::appendFilesImpl);
    return true;
}

bool TcVideoModel::appendFilesAt(const QStringList& paths, const QModelIndex& profileIndex,
                                 QWidget* dialogParent)
{
    return appendFiles(paths, QList<QModelIndex>{profileIndex}, false, false, dialogParent, false);
}

bool TcVideoModel::appendFolder(const QString& folder, const QModelIndex& profileIndex,
                                QWidget* dialogParent)
{
    return appendFilesAt(QStringList{folder}, profileIndex, dialogParent);
}

bool TcVideoModel::countFolderEntries(TcAddFileProcessingDlg* dialog, const QString& folder,
                                      int& count, TcFolderWalk& walk)
{
    if (!QDir(folder).exists())
        return false;
    // A link back to a folder being counted would never end; the loader passes it over too.
    if (!walk.enter(folder))
        return true;
    bool result = true;
    for (const QFileInfo& entry : TcFolderWalk::entries(folder)) {
        if (entry.isDir())
            countFolderEntries(dialog, entry.filePath(), count, walk);
        else
            ++count;
        QCoreApplication::processEvents();
        if (dialog->isUserCanceled()) {
            result = false;
            break;
        }
    }
    walk.leave();
    return result;
}

void TcVideoModel::appendFilesImpl()
{
    if (m_pLoadFilesThread)
        return; // one request at a time; the running one keeps its dialog
    m_nLoadedCount = 0;
    m_nFailedCount = 0;
    m_lstFailedPaths.clear();
    m_lstFailedReasons.clear();

    TcAddFileProcessingDlg dialog(m_pDialogParent);
    m_pAddFileDlg = &dialog;
    dialog.setModal(true);
    dialog.setScanning(true);
    if (m_bAddFileTitle)
        dialog.setWindowTitle(tr("Add File"));
    dialog.adjustSize();
    dialog.show();
    QCoreApplication::processEvents();

    int count = 0;
    for (const QString& path : std::as_const(m_lstPendingPaths)) {
        const QFileInfo info(path);
        if (info.isDir()) {
            TcFolderWalk walk;
            if (!countFolderEntries(&dialog, path, count, walk)) {
                m_pAddFileDlg = nullptr;
                m_bNameWithProfile = false;
                m_bExpandProfiles = false;
                return;
            }
        } else if (info.isFile() || path.startsWith(QLatin1String("apple:"), Qt::CaseInsensitive)) {
            ++count;
        }
    }
    dialog.setScanning(false);
    dialog.setProgressMaximum(count);
    connect(&dialog, &TcAddFileProcessingDlg::userCancelProcess, this,
            &TcVideoModel::onUserCancelAddFileProcess);

    m_pLoadFilesThread = new TcLoadFilesThread();
    m_pLoadFilesThread->setLoadRequest(m_lstPendingPaths, false, QSize(160, 120), nullptr, this,
                                       m_lstPendingProfiles, m_bExpandProfiles);
    connect(m_pLoadFilesThread, &QThread::finished, this, &TcVideoModel::onLoadFileThreadFinished);
    connect(m_pLoadFilesThread, &TcLoadFilesThread::startLoadSingleFile, this,
            &TcVideoModel::onLoadSingleFileStarted);
    connect(m_pLoadFilesThread, &TcLoadFilesThread::loadFileResult, this,
            &TcVideoModel::onGotSingleFileInfo, Qt::BlockingQueuedConnection);
    connect(m_pLoadFilesThread, &TcLoadFilesThread::loadedCUEMediaFile, this,
            &TcVideoModel::onLoadedCUEFile, Qt::BlockingQueuedConnection);
    m_pLoadFilesThread->start(QThread::InheritPriority);
    dialog.exec();
    m_pAddFileDlg = nullptr;
    m_bNameWithProfile = false;
    m_bExpandProfiles = false;
}

void TcVideoModel::onLoadSingleFileStarted(const QString& path)
{
    if (!m_pAddFileDlg)
        return;
    m_pAddFileDlg->setProcessingFilePath(path);
    m_pAddFileDlg->setResultText(tr("Processing"));
}

void TcVideoModel::onGotSingleFileInfo(const QString& path, bool ok, const QString& error,
                                       TcVideoItem* item)
{
    if (ok && item) {
        item->setParentItem(m_pRootItem);
        if (m_pAddFileDlg)
            m_pAddFileDlg->setResultText(tr("Succeeded"));
        item->setParent(m_pRootItem);
        ++m_nLoadedCount;
        m_pRootItem->insertChildrenAt(QList<TcVideoModelItem*>{item}, -1);
    } else {
        if (m_pAddFileDlg)
            m_pAddFileDlg->setResultText(tr("Failed"));
        ++m_nFailedCount;
        m_lstFailedPaths.append(path);
        m_lstFailedReasons.append(error);
    }
    if (m_pAddFileDlg)
        m_pAddFileDlg->setProgressValue(m_nLoadedCount + m_nFailedCount);
}

void TcVideoModel::onLoadedCUEFile(TcCUEItem* cueItem, TcCUEMediaItem* track, const QString& path,
                                   bool first)
{
    Q_UNUSED(path);
    if (!cueItem || !track)
        return;
    cueItem->setParentItem(m_pRootItem);
    cueItem->setImage(thumbCueImage());
    cueItem->setThumbnail(thumbCueImageSmall());
    track->setParent(cueItem);
    if (first) {
        cueItem->setParent(m_pRootItem);
        cueItem->appendChild(track);
        m_pRootItem->insertChildrenAt(QList<TcVideoModelItem*>{cueItem}, -1);
    } else {
        cueItem->insertChildAt(track, -1);
    }
    if (m_pAddFileDlg)
        m_pAddFileDlg->setResultText(tr("Succeeded"));
    ++m_nLoadedCount;
    if (m_pAddFileDlg)
        m_pAddFileDlg->setProgressValue(m_nLoadedCount + m_nFailedCount);
}

void TcVideoModel::onUserCancelAddFileProcess()
{
    if (m_pLoadFilesThread)
        m_pLoadFilesThread->cancel();
}

void TcVideoModel::onLoadFileThreadFinished()
{
    if (m_pAddFileDlg) {
        m_pAddFileDlg->accept();
        m_pAddFileDlg = nullptr;
    }
    if (m_nFailedCount > 0) {
        TcAddFileResultDlg result(m_pDialogParent);
        result.setModal(true);
        result.setMessageText(tr("Failed: %1").arg(m_nFailedCount));
        result.setFailedFiles(m_lstFailedPaths, m_lstFailedReasons);
        result.show();
        result.exec();
    }
    if (TcLoadFilesThread* thread = std::exchange(m_pLoadFilesThread, nullptr)) {
        thread->wait(); // it has left run(); this only lets it end
        thread->deleteLater();
    }
    if (m_nLoadedCount != 0)
        emit filesAppended();
}

void TcVideoModel::stopFileLoading()
{
    TcLoadFilesThread* thread = std::exchange(m_pLoadFilesThread, nullptr);
    if (!thread)
        return;
    thread->cancel();
    disconnect(thread, nullptr, this, nullptr);
    // A row the loader is waiting to hand over is dropped, which lets the loader go on.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    thread->wait();
    delete thread;
}
