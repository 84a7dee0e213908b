/*
 * Manages the outputs that hang below a row: createFor builds the node with one output, the
 * FileName column shows the node's name and check state, and the node grows or shrinks while
 * announcing each structural change to the views. The node is a visible row only while it holds
 * two or more outputs. Adding the second output is therefore announced as the node's own insertion
 * into the row at nodeRow, and removing down to one is announced as the node's removal from the
 * row. Queries such as countOutputs, settingsOf and prepareOutputs walk m_lstChildren in order and
 * can count only outputs whose state is Checked.
 */
#include "model/tcmediaoutputitemcontainer.h"

#include "model/tccolumnkey.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcvideomodel.h"

TcMediaOutputItemContainer::TcMediaOutputItemContainer(TcVideoModel* model, QObject* parent)
    : TcVideoModelItemContainer(model, parent)
{
    setName(tr("Outputs"));
}

TcMediaOutputItemContainer::~TcMediaOutputItemContainer() = default;

int TcMediaOutputItemContainer::type() const
{
    return MediaOutputItemContainerType;
}

QVariant TcMediaOutputItemContainer::data(const QString& key, int role) const
{
    // Only the FileName column carries anything; every other key gives an empty value.
    if (key != QLatin1String(TcColumnKey::FileName)) {
        return QVariant();
    }
    if (role == Qt::DisplayRole) {
        return name();
    }
    return role == Qt::CheckStateRole ? QVariant(checkState()) : QVariant();
}

bool TcMediaOutputItemContainer::setData(const QString& key, const QVariant& value, int role)
{
    return nodeSetData(key, value, role);
}

Qt::ItemFlags TcMediaOutputItemContainer::flags(const QString& key) const
{
    return nodeFlags(key);
}

bool TcMediaOutputItemContainer::removeChildNotify(TcVideoModelItem* item)
{
    // An item that is not a child, or the last remaining output, is refused with false, so the
    // node always keeps at least one output.
    if (indexOfChild(item) < 0 || childCount() <= 1) {
        // The last output is never removed.
        return false;
    }
    // Going from two outputs to one, the change is announced on the row at the node's own position
    // rather than under the node, because views drop the node's row once a single output remains.
    // Without a parent item the base class handles it.
    if (childCount() == 2 && parentItem()) {
        // The node stops being a row of its own: it leaves its row.
        TcVideoModelItem* row = parentItem();
        // For a merged row this is memberCount(), the position the node holds while it is shown.
        const int nodeRow = row->indexOfChild(this);
        beginRemoveChildren(row, nodeRow, nodeRow);
        removeChild(item);
        endRemoveChildren();
        // The check state is recomputed from the single output that is left.
        updateCheckStateFromChildren();
        return true;
    }
    // With three or more outputs, the node stays shown and the base class removes the output under
    // it.
    return TcVideoModelItemContainer::removeChildNotify(item);
}

TcMediaOutputItemContainer*
TcMediaOutputItemContainer::createFor(TcVideoModelItem* row, TcVideoModel* model, QObject* parent)
{
    // The node and its first output share the given QObject parent. The first output is appended
    // without notifications because the node is not yet a visible row.
    auto* node = new TcMediaOutputItemContainer(model, parent);
    node->setParentItem(row);
    auto* first = new TcMediaOutputItem(model, parent);
    first->setOwner(row);
    node->appendChild(first);
    return node;
}

TcMediaOutputItem* TcMediaOutputItemContainer::output(int i) const
{
    return qobject_cast<TcMediaOutputItem*>(child(i));
}

TcMediaOutputItem* TcMediaOutputItemContainer::singleOutput() const
{
    // Returns null both for several outputs and for an empty node.
    return childCount() == 1 ? output(0) : nullptr;
}

int TcMediaOutputItemContainer::countOutputs(bool checkedOnly) const
{
    int count = 0;
    for (const TcVideoModelItem* item : m_lstChildren) {
        // For example, with three outputs of which only the second is Checked, countOutputs(true)
        // is 1 and countOutputs(false) is 3.
        if (!checkedOnly || item->checkState() == Checked) {
            ++count;
        }
    }
    return count;
}

TcOutputSettings* TcMediaOutputItemContainer::settingsOf(int n, bool checkedOnly) const
{
    if (n < 0) {
        return nullptr;
    }
    for (TcVideoModelItem* item : m_lstChildren) {
        if (checkedOnly && item->checkState() != Checked) {
            continue;
        }
        // n counts down over the outputs that count. For example, with A unchecked and B and C
        // checked, settingsOf(1, true) skips A, then B turns n from 1 to 0, and C matches and is
        // returned.
        if (n-- == 0) {
            return item->outputSettings(0, false);
        }
    }
    return nullptr;
}

bool TcMediaOutputItemContainer::prepareOutputs(const QString& outputFolder, QWidget* parent)
{
    // A single output is prepared whatever its check state. With several, only the Checked ones
    // are prepared, and outputs prepared before a refusal stay prepared.
    if (TcMediaOutputItem* only = singleOutput()) {
        return only->prepareConversion(outputFolder, parent);
    }
    for (TcVideoModelItem* item : qAsConst(m_lstChildren)) {
        if (item->checkState() == Checked && !item->prepareConversion(outputFolder, parent)) {
            return false;
        }
    }
    return true;
}

TcMediaOutputItem* TcMediaOutputItemContainer::addOutputNotify(TcVideoModelItem* row, int nodeRow)
{
    // The new output's QObject parent is the row's parent when a row is given, and otherwise the
    // node's parent.
    auto* added = new TcMediaOutputItem(model(), row ? row->parent() : parent());
    added->setOwner(row);
    const int count = childCount();
    // Adding the second output makes the node a visible child of row at nodeRow, so the insertion
    // is announced on row. The row is reported as changed so that views refresh its own cells.
    if (count == 1 && row) {
        beginInsertChildren(row, nodeRow, nodeRow);
        appendChild(added);
        endInsertChildren();
        if (row->model()) {
            row->model()->itemChanged(row);
        }
    } else {
        // Otherwise the output is announced at the end of the node's children. This branch is also
        // taken when there is one output but no row.
        beginInsertChildren(this, count, count);
        appendChild(added);
        endInsertChildren();
    }
    // A checked output added to an unchecked row makes the row partly checked, as it is.
    updateCheckStateFromChildren();
    return added;
}

TcMediaOutputItem* TcMediaOutputItemContainer::validFirstOutput(const QString& outputFolder,
                                                                const QString& noProfile,
                                                                QString* reason) const
{
    // An empty node yields a null child here, and it gets the same noProfile reason as an output
    // without a profile.
    TcVideoModelItem* first = child(0);
    if (!first || !first->profileIndex().isValid()) {
        if (reason) {
            *reason = noProfile;
        }
        return nullptr;
    }
    TcMediaOutputItem* output = qobject_cast<TcMediaOutputItem*>(first);
    // A first child that is not an output item gives null without setting a reason.
    if (!output) {
        return nullptr;
    }
    // The output name is trimmed before the path check, and isUsablePath may fill in the reason.
    const QString outputName =
        output->data(QLatin1String(TcColumnKey::OutputName), Qt::DisplayRole).toString().trimmed();
    return TcMediaOutputItem::isUsablePath(outputFolder, outputName, reason) ? output : nullptr;
}
