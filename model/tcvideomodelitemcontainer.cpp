/*
 * Keeps a node's ordered child list and ties the node's check state to its children. A checked or
 * unchecked node pushes its state down, and a child's change pulls the node to the shared state or
 * to partly checked. Every list change and every child check-state change bumps
 * m_nChildStateEpoch. childrenState keeps its last answer against that counter and the child
 * count, and insertChildrenAt extends that answer without a scan. The At, Notify and move
 * operations wrap list edits in model begin/end notifications, while the plain child methods edit
 * silently.
 */
#include "model/tcvideomodelitemcontainer.h"

#include "model/tccolumnkey.h"
#include "records/tceditsettings.h"

TcVideoModelItemContainer::TcVideoModelItemContainer(TcVideoModel* model, QObject* parent)
    : TcVideoModelItem(model, parent)
{
}

// Deletes every child, so items handed to the container become its own.
TcVideoModelItemContainer::~TcVideoModelItemContainer()
{
    clearChildren(true);
}

int TcVideoModelItemContainer::childCount() const
{
    return int(m_lstChildren.size());
}

TcVideoModelItem* TcVideoModelItemContainer::child(int row) const
{
    return (row >= 0 && row < m_lstChildren.size()) ? m_lstChildren.at(row) : nullptr;
}

int TcVideoModelItemContainer::indexOfChild(const TcVideoModelItem* item) const
{
    return int(m_lstChildren.indexOf(const_cast<TcVideoModelItem*>(item)));
}

// Ignores an unknown item, an unchanged row and a target outside the list; the move is silent,
// unlike moveChildRow.
void TcVideoModelItemContainer::moveChild(TcVideoModelItem* item, int row)
{
    const int from = indexOfChild(item);
    if (from < 0 || from == row || row < 0 || row >= m_lstChildren.size()) {
        return;
    }
    m_lstChildren.move(from, row);
    childListChanged();
}

// While setCheckState pushes a state down, m_bUpdating makes the children's echoes return here at
// once. Example: children 2, 2, 0 and the last turns 2: childrenState gives 2, equal to the
// report, so the node becomes checked; a child turning 1 makes the node partly checked without a
// scan.
void TcVideoModelItemContainer::onChildCheckStateChanged(TcVideoModelItem* child, int state)
{
    Q_UNUSED(child);
    if (m_bUpdating) {
        return;
    }
    // The reported state when every child has it, else partly checked.
    const int shared = state == PartiallyChecked ? PartiallyChecked : childrenState();
    setCheckState(shared == state ? state : PartiallyChecked);
}

void TcVideoModelItemContainer::appendChildren(const QList<TcVideoModelItem*>& items)
{
    for (TcVideoModelItem* item : items) {
        appendChild(item);
    }
}

void TcVideoModelItemContainer::appendChild(TcVideoModelItem* item)
{
    m_lstChildren.append(item);
    item->setParentItem(this);
    childListChanged();
}

// row advances per item so the items keep their order: inserting a and b at 2 puts a at 2 and b at
// 3.
void TcVideoModelItemContainer::insertChildren(int row, const QList<TcVideoModelItem*>& items)
{
    for (TcVideoModelItem* item : items) {
        insertChild(row++, item);
    }
}

// Clamps the row, so -5 inserts first and 99 in a three-child list appends; each insert bumps the
// epoch exactly once, which insertChildrenAt counts on.
void TcVideoModelItemContainer::insertChild(int row, TcVideoModelItem* item)
{
    m_lstChildren.insert(qBound(0, row, int(m_lstChildren.size())), item);
    item->setParentItem(this);
    childListChanged();
}

bool TcVideoModelItemContainer::removeChild(TcVideoModelItem* item)
{
    childListChanged();
    return m_lstChildren.removeOne(item);
}

void TcVideoModelItemContainer::removeChildAt(int row)
{
    if (row >= 0 && row < m_lstChildren.size()) {
        m_lstChildren.removeAt(row);
        childListChanged();
    }
}

void TcVideoModelItemContainer::clearChildren(bool deleteChildren)
{
    // Taken out first, so that a child being deleted never finds itself in the list.
    const QList<TcVideoModelItem*> children = std::exchange(m_lstChildren, {});
    childListChanged();
    if (deleteChildren) {
        qDeleteAll(children);
    }
}

int TcVideoModelItemContainer::type() const
{
    return VideoModelItemContainerType;
}

// Only a full state is pushed down; a partly checked node leaves its children as they are. The
// node's own state is stored last, after the children.
void TcVideoModelItemContainer::setCheckState(int state)
{
    if (state == checkState()) {
        return;
    }
    if (state == Unchecked || state == Checked) {
        m_bUpdating = true;
        for (TcVideoModelItem* item : qAsConst(m_lstChildren)) {
            item->setCheckState(state);
        }
        m_bUpdating = false;
    }
    TcVideoModelItem::setCheckState(state);
}

void TcVideoModelItemContainer::updateWatermarkGeometry(const TcEditSettings* source,
                                                        const TcWatermarkInfo* watermark)
{
    for (TcVideoModelItem* item : qAsConst(m_lstChildren)) {
        item->updateWatermarkGeometry(source, watermark);
    }
}

QVariant TcVideoModelItemContainer::data(const QString&, int) const
{
    return QVariant();
}

bool TcVideoModelItemContainer::setData(const QString&, const QVariant&, int)
{
    return false;
}

Qt::ItemFlags TcVideoModelItemContainer::flags(const QString&) const
{
    return Qt::NoItemFlags;
}

bool TcVideoModelItemContainer::checkOutputNameUnique(const TcVideoModelItem* except,
                                                      const QString& fileName) const
{
    for (const TcVideoModelItem* item : m_lstChildren) {
        if (item != except && !item->checkOutputNameUnique(except, fileName)) {
            return false;
        }
    }
    return true;
}

bool TcVideoModelItemContainer::insertChildAt(TcVideoModelItem* item, int row)
{
    return insertChildrenAt(QList<TcVideoModelItem*>{item}, row);
}

// Returns false only for an empty list; a row outside 0..childCount appends. The notified range is
// row..row+n-1, so two items at 3 are rows 3 and 4.
bool TcVideoModelItemContainer::insertChildrenAt(const QList<TcVideoModelItem*>& items, int row)
{
    if (items.isEmpty()) {
        return false;
    }
    if (row < 0 || row > childCount()) {
        row = childCount();
    }
    // What the children shared before tells what they share with the new ones added.
    const qsizetype oldCount = m_lstChildren.size();
    const int oldState = childrenState();
    const quint32 epoch = m_nChildStateEpoch;
    beginInsertChildren(this, row, row + int(items.size()) - 1);
    insertChildren(row, items);
    // The kept answer is extended only when exactly the inserts happened: one epoch step and one
    // entry per item. If a check state changed meanwhile, the epoch differs and the next
    // childrenState call scans. Example: 100 checked children plus 2 checked gives Checked without
    // reading the 100.
    if (m_lstChildren.size() == oldCount + items.size() &&
        m_nChildStateEpoch == epoch + quint32(items.size())) {
        // An empty list's childrenState is the node's own state, not a children's state, so the
        // first new item seeds the comparison instead.
        int shared = oldCount == 0 ? items.first()->checkState() : oldState;
        for (const TcVideoModelItem* item : items) {
            if (item->checkState() != shared) {
                shared = PartiallyChecked;
            }
        }
        m_nKnownEpoch = m_nChildStateEpoch;
        m_nKnownCount = int(m_lstChildren.size());
        m_nKnownState = shared;
    }
    updateCheckStateFromChildren();
    endInsertChildren();
    return true;
}

// Returns false for an item not in the list; otherwise one row is notified and the node's state is
// recomputed from the remaining children, unless none remain.
bool TcVideoModelItemContainer::removeChildNotify(TcVideoModelItem* item)
{
    const int row = indexOfChild(item);
    if (row < 0) {
        return false;
    }
    beginRemoveChildren(this, row, row);
    removeChild(item);
    endRemoveChildren();
    updateCheckStateFromChildren();
    return true;
}

bool TcVideoModelItemContainer::moveChildRow(int from, int to)
{
    const int count = childCount();
    if (from < 0 || to < 0 || from == to || from >= count || to >= count) {
        return false;
    }
    // The destination counts rows before the move, so moving down passes to + 1: row 1 to 3 sends
    // 4, while row 3 to 1 sends 1. A refused move leaves the list untouched.
    if (!beginMoveChildren(this, from, from, this, to < from ? to : to + 1)) {
        return false;
    }
    m_lstChildren.move(from, to);
    childListChanged();
    endMoveChildren();
    return true;
}

// The move helpers return the new row, or -1 when the item is absent, already at that edge, or the
// move is refused.
int TcVideoModelItemContainer::moveToTop(TcVideoModelItem* item)
{
    const int row = indexOfChild(item);
    if (row <= 0) {
        return -1;
    }
    return moveChildRow(row, 0) ? 0 : -1;
}

int TcVideoModelItemContainer::moveUp(TcVideoModelItem* item)
{
    const int row = indexOfChild(item);
    if (row <= 0) {
        return -1;
    }
    return moveChildRow(row, row - 1) ? row - 1 : -1;
}

int TcVideoModelItemContainer::moveDown(TcVideoModelItem* item)
{
    const int row = indexOfChild(item);
    if (row < 0 || row == childCount() - 1) {
        return -1;
    }
    return moveChildRow(row, row + 1) ? row + 1 : -1;
}

int TcVideoModelItemContainer::moveToBottom(TcVideoModelItem* item)
{
    const int row = indexOfChild(item);
    const int last = childCount() - 1;
    if (row < 0 || row == last) {
        return -1;
    }
    return moveChildRow(row, last) ? last : -1;
}

void TcVideoModelItemContainer::updateCheckStateFromChildren()
{
    if (m_lstChildren.isEmpty()) {
        return;
    }
    setCheckState(childrenState());
}

// A partly checked first child decides at once; otherwise the scan stops at the first difference,
// so 2, 2, 0 gives 1. The count is compared as well, so a list whose length changed without an
// epoch step is scanned again.
int TcVideoModelItemContainer::childrenState() const
{
    if (m_lstChildren.isEmpty()) {
        return checkState();
    }
    if (m_nKnownEpoch == m_nChildStateEpoch && m_nKnownCount == m_lstChildren.size()) {
        return m_nKnownState;
    }
    const int first = m_lstChildren.first()->checkState();
    int result = first;
    if (first != PartiallyChecked) {
        for (const TcVideoModelItem* item : qAsConst(m_lstChildren)) {
            if (item->checkState() != first) {
                result = PartiallyChecked;
                break;
            }
        }
    }
    m_nKnownEpoch = m_nChildStateEpoch;
    m_nKnownCount = int(m_lstChildren.size());
    m_nKnownState = result;
    return result;
}

QVariant TcVideoModelItemContainer::nodeData(const QString& key, int role) const
{
    if (key != QLatin1String(TcColumnKey::FileName)) {
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        return name();
    case Qt::DecorationRole:
        return thumbnail();
    case Qt::CheckStateRole:
        return checkState();
    default:
        return QVariant();
    }
}

// Any integer is accepted and routed through setCheckState, so a checked or unchecked value
// reaches the children too.
bool TcVideoModelItemContainer::nodeSetData(const QString& key, const QVariant& value, int role)
{
    if (key == QLatin1String(TcColumnKey::FileName) && role == Qt::CheckStateRole) {
        setCheckState(value.toInt());
        return true;
    }
    return false;
}

Qt::ItemFlags TcVideoModelItemContainer::nodeFlags(const QString& key) const
{
    return key == QLatin1String(TcColumnKey::FileName)
               ? (Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate)
               : Qt::NoItemFlags;
}

// With no slash the whole text is read; text that is not a plain decimal number, such as "12.vob",
// gives 0, as does a row without edit settings or input.
double TcVideoModelItemContainer::uriNumberKey(TcVideoModelItem* row)
{
    const TcEditSettings* settings = row->editSettings();
    const TcInputFile* input = settings ? settings->firstInput() : nullptr;
    if (!input) {
        return 0;
    }
    const QString uri = input->uriText();
    return uri.mid(uri.lastIndexOf(QLatin1Char('/')) + 1).toInt();
}

double TcVideoModelItemContainer::durationKey(TcVideoModelItem* row)
{
    const TcEditSettings* settings = row->editSettings();
    const TcInputFile* input = settings ? settings->firstInput() : nullptr;
    return input ? input->info.duration : 0;
}

// Walks from the last row up and overwrites the result, so the lowest qualifying row wins.
// Example, ascending keys 1, 3, 5: a new 4 qualifies only at row 2 and gets 2, and a new 6 gets
// -1. Equal keys qualify, so the new row goes before them.
int TcVideoModelItemContainer::placementRow(TcVideoModelItem* row, double (*key)(TcVideoModelItem*),
                                            bool ascending) const
{
    if (!row || childCount() == 0) {
        return -1;
    }
    const double newKey = key(row);
    int result = -1;
    for (int i = childCount() - 1; i >= 0; --i) {
        const double existing = key(child(i));
        if (ascending ? existing >= newKey : existing <= newKey) {
            result = i;
        }
    }
    return result;
}
