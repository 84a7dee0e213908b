/*
 * Joins member input items into a single output. Members live in m_lstChildren, while the outputs
 * node is held apart in m_pOutputs and appears as one extra child after the members only while it
 * holds two or more outputs. The Profile, Status and OutputName columns forward to the single
 * output, durations sum over the members, and the check state passes between the item and its
 * outputs node while member states are ignored. Members keep their own edits; only the 3D output
 * choice is given to all of them together. addMembers fills the item from copies of other rows,
 * and moves and removals then act only among the members.
 */
#include "model/tcmergeditem.h"

#include "model/tccolumnkey.h"
#include "model/tcmediainputitem.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcmediaoutputitemcontainer.h"
#include "model/tcvideomodel.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"

namespace {

// Compares a column key with one of the TcColumnKey constants.
bool isKey(const QString& key, const char* constant)
{
    return key == QLatin1String(constant);
}

} // namespace

// The outputs node is created holding one output whose owner is this item.
TcMergedItem::TcMergedItem(TcVideoModel* model, QObject* parent)
    : TcVideoModelItemContainer(model, parent),
      m_pOutputs(TcMediaOutputItemContainer::createFor(this, model, parent))
{
}

TcMergedItem::~TcMergedItem()
{
    // The item owns its outputs node, which is not in m_lstChildren, and deletes it here.
    delete std::exchange(m_pOutputs, nullptr);
}

TcMediaInputItem* TcMergedItem::member(int i) const
{
    // value() yields null past the end, and qobject_cast yields null for a child that is not an
    // input item.
    return qobject_cast<TcMediaInputItem*>(m_lstChildren.value(i));
}

TcMediaOutputItem* TcMergedItem::firstOutput() const
{
    return m_pOutputs ? m_pOutputs->output(0) : nullptr;
}

TcMediaOutputItem* TcMergedItem::singleOutput() const
{
    return m_pOutputs ? m_pOutputs->singleOutput() : nullptr;
}

int TcMergedItem::childCount() const
{
    // For example, 3 members with one output give 3, while 3 members with two outputs give 4, the
    // last child being the outputs node.
    return memberCount() + ((m_pOutputs && m_pOutputs->childCount() > 1) ? 1 : 0);
}

TcVideoModelItem* TcMergedItem::child(int row) const
{
    if (row < 0 || row >= childCount()) {
        return nullptr;
    }
    // Index memberCount() maps to the outputs node; it is in range only while the node is shown.
    return row == memberCount() ? m_pOutputs : m_lstChildren.at(row);
}

int TcMergedItem::indexOfChild(const TcVideoModelItem* item) const
{
    // The outputs node's row while it is shown; past the end (so not a row) while it is not.
    if (item && item == m_pOutputs) {
        // For example, with 3 members and one output this returns 3 while childCount() is also 3,
        // so the hidden node has an index but no row.
        return memberCount();
    }
    return TcVideoModelItemContainer::indexOfChild(item);
}

void TcMergedItem::onChildCheckStateChanged(TcVideoModelItem* child, int state)
{
    // Only the outputs speak for the merged row; the members have no check box.
    if (child && child == m_pOutputs) {
        // State changes reported by members are ignored.
        setCheckState(state);
    }
}

int TcMergedItem::type() const
{
    return MergedItemType;
}

bool TcMergedItem::isInput3D() const
{
    // An item with no members is not 3D; otherwise every member must be a 3D input.
    if (m_lstChildren.isEmpty()) {
        return false;
    }
    for (const TcVideoModelItem* item : m_lstChildren) {
        if (!item->isInput3D()) {
            return false;
        }
    }
    return true;
}

void TcMergedItem::setCheckState(int state)
{
    // An equal state returns at once, so when the outputs node reports back the state just pushed
    // to it, nothing changes.
    if (state == checkState()) {
        return;
    }
    // Only Unchecked or Checked are pushed down to the outputs node; any other state is stored on
    // the item alone.
    if ((state == Unchecked || state == Checked) && m_pOutputs) {
        m_pOutputs->setCheckState(state);
    }
    // The item rule, not the container's: the members do not take the state.
    TcVideoModelItem::setCheckState(state);
}

QModelIndex TcMergedItem::profileIndex() const
{
    // With several outputs there is no single profile, so the index is empty.
    const TcMediaOutputItem* output = singleOutput();
    return output ? output->profileIndex() : QModelIndex();
}

bool TcMergedItem::checkProfile(TcProfileItem* profile, bool autoSelectAudio, bool showMessage,
                                QString* reason)
{
    // Every member must pass, and the first refusal stops the loop with that member's reason.
    for (TcVideoModelItem* item : qAsConst(m_lstChildren)) {
        if (!item->checkProfile(profile, autoSelectAudio, showMessage, reason)) {
            return false;
        }
    }
    return true;
}

bool TcMergedItem::allAccept(const QList<TcVideoModelItem*>& sources, TcVideoModelItem* output,
                             TcProfileItem* profile, bool autoSelectAudio, bool quiet,
                             QString* reason)
{
    for (TcVideoModelItem* item : sources) {
        if (!item->acceptProfile(output, profile, autoSelectAudio, quiet, reason)) {
            return false;
        }
    }
    return true;
}

bool TcMergedItem::acceptProfile(TcVideoModelItem* output, TcProfileItem* profile,
                                 bool autoSelectAudio, bool quiet, QString* reason)
{
    return allAccept(m_lstChildren, output, profile, autoSelectAudio, quiet, reason);
}

bool TcMergedItem::setProfile(const QModelIndex& profileIndex, TcProfileItem* profile,
                              bool skipCheck, bool quiet, QString* reason)
{
    // The profile goes to the single output, so a row with several outputs refuses it. On success
    // each member takes the profile's 3D part, and three columns are reported as changed.
    TcMediaOutputItem* output = singleOutput();
    if (!output || !output->setProfile(profileIndex, profile, skipCheck, quiet, reason)) {
        return false;
    }
    for (int i = 0; i < memberCount(); ++i) {
        if (TcMediaInputItem* input = member(i)) {
            input->applyProfile3D(profileIndex, profile);
        }
    }
    reportChange(TcColumnKey::Profile);
    reportChange(TcColumnKey::OutputName);
    reportChange(TcColumnKey::Type);
    return true;
}

bool TcMergedItem::allTake3DOutput(const QList<TcVideoModelItem*>& sources,
                                   const TcEditSettings& settings)
{
    // A first pass checks that every record exists, so no source is changed when any one of them
    // lacks a record.
    for (TcVideoModelItem* item : sources) {
        if (!item->editSettings()) {
            return false;
        }
    }
    for (TcVideoModelItem* item : sources) {
        item->editSettings()->take3DOutput(settings);
    }
    return true;
}

bool TcMergedItem::applyEditSettings(const TcEditSettings* settings, const TcKeepAspect*,
                                     const TcWatermarkInfo*)
{
    // A merged row is edited through one member, whose crop, effect, volume and watermark are
    // its own: only the 3D output the one joined file carries goes to every member.
    if (!settings || !(settings->flags & TcEditSettings::Video3DFlag) ||
        !allTake3DOutput(m_lstChildren, *settings)) {
        return false;
    }
    reportChange(TcColumnKey::Type);
    return true;
}

void TcMergedItem::updateWatermarkGeometry(const TcEditSettings* source,
                                           const TcWatermarkInfo* watermark)
{
    // Watermark geometry uses the width and height of the first output's settings block, whatever
    // its check state. Without an output, nothing changes.
    const TcOutputSettings* block = m_pOutputs ? m_pOutputs->settingsOf(0, false) : nullptr;
    if (!block) {
        return;
    }
    for (int i = 0; i < memberCount(); ++i) {
        if (TcMediaInputItem* input = member(i)) {
            input->applyWatermark(source, watermark, block->width, block->height);
        }
    }
}

int TcMergedItem::editSettingsList(TcEditSettings** out, int max)
{
    const int count = memberCount();
    // The member count is always returned, but the array is filled only when it is large enough.
    // For example, with 4 members and max 3 the result is 4 and out is left untouched.
    if (out && max >= count) {
        for (int i = 0; i < count; ++i) {
            out[i] = m_lstChildren.at(i)->editSettings();
        }
    }
    return count;
}

int TcMergedItem::outputCount(bool checkedOnly) const
{
    return m_pOutputs ? m_pOutputs->countOutputs(checkedOnly) : 0;
}

TcOutputSettings* TcMergedItem::outputSettings(int n, bool checkedOnly)
{
    return m_pOutputs ? m_pOutputs->settingsOf(n, checkedOnly) : nullptr;
}

int TcMergedItem::frameRateX1000() const
{
    // Uses the first member's frame rate, or 0 when there are no members.
    return m_lstChildren.isEmpty() ? 0 : m_lstChildren.first()->frameRateX1000();
}

double TcMergedItem::playingTime(const TcVideoModelItem* source)
{
    // The playing time is the raw value of the source's Duration column.
    return source->data(QLatin1String(TcColumnKey::Duration), RawValueRole).toDouble();
}

QVariant TcMergedItem::joinedData(const TcVideoModelItem* row,
                                  const QList<TcVideoModelItem*>& sources,
                                  const TcMediaOutputItemContainer* outputs, const QString& key,
                                  int role)
{
    const bool shown = role == Qt::DisplayRole || role == Qt::ToolTipRole;
    if (isKey(key, TcColumnKey::FileName)) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return row->name();
        case Qt::DecorationRole:
            return row->thumbnail();
        case Qt::TextAlignmentRole:
            return Alignment;
        case Qt::CheckStateRole:
            return row->checkState();
        default:
            return QVariant();
        }
    }
    if (isKey(key, TcColumnKey::OriginalLength) || isKey(key, TcColumnKey::Duration)) {
        if (role == Qt::TextAlignmentRole) {
            return Alignment;
        }
        const bool original = isKey(key, TcColumnKey::OriginalLength);
        // OriginalLength answers only the display and tooltip roles. Duration also answers
        // RawValueRole, returning the plain sum.
        if (!shown && (original || role != RawValueRole)) {
            return QVariant();
        }
        double sum = 0;
        for (TcVideoModelItem* source : sources) {
            // For example, sources playing 60 and 30.5 give a sum of 90.5. It is shown through
            // timeText, or returned as the number 90.5 for RawValueRole.
            sum += original ? durationKey(source) : playingTime(source);
        }
        return shown ? QVariant(TcMediaInputItem::timeText(sum)) : QVariant(sum);
    }
    if (isKey(key, TcColumnKey::Profile) || isKey(key, TcColumnKey::Status) ||
        isKey(key, TcColumnKey::OutputName)) {
        // With several outputs these three columns are empty.
        const TcMediaOutputItem* output = outputs ? outputs->singleOutput() : nullptr;
        return output ? output->data(key, role) : QVariant();
    }
    return QVariant();
}

QVariant TcMergedItem::data(const QString& key, int role) const
{
    return joinedData(this, m_lstChildren, m_pOutputs, key, role);
}

bool TcMergedItem::setData(const QString& key, const QVariant& value, int role)
{
    if (isKey(key, TcColumnKey::FileName)) {
        // Under FileName only the check state can be set; the name is not editable here.
        if (role != Qt::CheckStateRole) {
            return false;
        }
        setCheckState(value.toInt());
        return true;
    }
    TcMediaOutputItem* output = singleOutput();
    if (!output) {
        return false;
    }
    if (isKey(key, TcColumnKey::Profile)) {
        return output->setData(key, value, role);
    }
    // A new output name is reported on this item because joinedData shows the output's name in the
    // item's own cells.
    if (isKey(key, TcColumnKey::OutputName)) {
        const bool taken = output->setData(key, value, role);
        if (taken) {
            reportChange(TcColumnKey::OutputName);
        }
        return taken;
    }
    return false;
}

Qt::ItemFlags TcMergedItem::flags(const QString& key) const
{
    if (isKey(key, TcColumnKey::FileName)) {
        return Qt::ItemIsUserCheckable;
    }
    // These columns are editable only while there is a single output, which matches setData
    // refusing otherwise.
    if ((isKey(key, TcColumnKey::Profile) || isKey(key, TcColumnKey::OutputName)) &&
        singleOutput()) {
        return Qt::ItemIsEditable;
    }
    return Qt::NoItemFlags;
}

// test is a const predicate of TcMediaInputItem; the result is true as soon as one member passes
// it.
bool TcMergedItem::anyMember(bool (TcMediaInputItem::*test)() const) const
{
    for (int i = 0; i < memberCount(); ++i) {
        const TcMediaInputItem* input = member(i);
        if (input && (input->*test)()) {
            return true;
        }
    }
    return false;
}

bool TcMergedItem::isDVDSource() const
{
    return anyMember(&TcMediaInputItem::hasDvdUri);
}

bool TcMergedItem::isBDSource() const
{
    return anyMember(&TcMediaInputItem::hasBdUri);
}

bool TcMergedItem::checkOutputNameUnique(const TcVideoModelItem* except,
                                         const QString& fileName) const
{
    // When asked on its own behalf while it has a single output, the item passes at once.
    // Otherwise the outputs node decides, and having no node counts as unique.
    if (except == this && singleOutput()) {
        return true;
    }
    return !m_pOutputs || m_pOutputs->checkOutputNameUnique(except, fileName);
}

bool TcMergedItem::validateOutput(QString* reason, const QString& outputFolder)
{
    // The first output must have a profile and a usable path, and then every member must accept
    // that output's settings; the first refusal stops the check.
    TcMediaOutputItem* output =
        m_pOutputs
            ? m_pOutputs->validFirstOutput(outputFolder, tr("Output profile is empty."), reason)
            : nullptr;
    if (!output) {
        return false;
    }
    for (int i = 0; i < memberCount(); ++i) {
        TcMediaInputItem* input = member(i);
        if (input && !input->checkOutputSettings(output, reason)) {
            return false;
        }
    }
    return true;
}

bool TcMergedItem::prepareConversion(const QString& outputFolder, QWidget* parent)
{
    // Having no outputs node counts as ready.
    return !m_pOutputs || m_pOutputs->prepareOutputs(outputFolder, parent);
}

double TcMergedItem::duration() const
{
    double sum = 0;
    for (const TcVideoModelItem* item : m_lstChildren) {
        // This gives the same sum as the raw value of the Duration column.
        sum += playingTime(item);
    }
    return sum;
}

bool TcMergedItem::removeChildNotify(TcVideoModelItem* item)
{
    // Only members are found here; the outputs node is not in m_lstChildren, so it gives false.
    // The removal is announced under this item at the member's row.
    const int row = int(m_lstChildren.indexOf(item));
    if (row < 0) {
        return false;
    }
    beginRemoveChildren(this, row, row);
    removeChild(item);
    endRemoveChildren();
    return true;
}

int TcMergedItem::moveToTop(TcVideoModelItem* item)
{
    // A move of anything that is not a member, such as the outputs node, is refused with -1.
    return m_lstChildren.contains(item) ? TcVideoModelItemContainer::moveToTop(item) : -1;
}

int TcMergedItem::moveUp(TcVideoModelItem* item)
{
    return m_lstChildren.contains(item) ? TcVideoModelItemContainer::moveUp(item) : -1;
}

int TcMergedItem::moveDown(TcVideoModelItem* item)
{
    const int row = int(m_lstChildren.indexOf(item));
    // The last member cannot move down, since the next row is the outputs node. For example, with
    // 3 members, row 2 gives -1 and row 1 moves to 2.
    if (row < 0 || row >= memberCount() - 1) {
        return -1;
    }
    return moveChildRow(row, row + 1) ? row + 1 : -1;
}

int TcMergedItem::moveToBottom(TcVideoModelItem* item)
{
    const int row = int(m_lstChildren.indexOf(item));
    // For example, with 4 members the last member row is 3, and a member already there gives -1.
    const int last = memberCount() - 1;
    if (row < 0 || row >= last) {
        return -1;
    }
    return moveChildRow(row, last) ? last : -1;
}

bool TcMergedItem::addMembers(const QList<TcVideoModelItem*>& rows)
{
    int added = 0;
    // Each source is copied into a new input item; a failed copy is discarded and not counted.
    auto addCopyOf = [this, &added](TcVideoModelItem* source) {
        auto* copy = new TcMediaInputItem(model(), parent());
        if (!copy->copyFrom(source)) {
            // Nothing to convert (an outputs row, a disc node): no member.
            delete copy;
            return;
        }
        appendChild(copy);
        ++added;
    };
    for (TcVideoModelItem* row : rows) {
        if (!row) {
            continue;
        }
        // A merged row gives copies of its members only, never its outputs, and a trim row gives
        // copies of its children.
        if (auto* merged = qobject_cast<TcMergedItem*>(row)) {
            for (int i = 0; i < merged->memberCount(); ++i) {
                addCopyOf(merged->m_lstChildren.at(i));
            }
        } else if (row->type() == TrimItemType) {
            for (int i = 0; i < row->childCount(); ++i) {
                addCopyOf(row->child(i));
            }
        } else {
            addCopyOf(row);
        }
    }
    // After adding, the first output's base name is set from the item's name.
    if (TcMediaOutputItem* output = firstOutput()) {
        output->setBaseName(name());
    }
    // For example, one merged row with 2 members plus one plain row adds 3 and gives true. A
    // single plain row adds 1 and gives false, even though that member stays.
    return added >= 2;
}

bool TcMergedItem::addOutput()
{
    // The outputs node takes its place after the members.
    return m_pOutputs && m_pOutputs->addOutputNotify(this, memberCount());
}

TcMediaInputItem* TcMergedItem::firstMemberWithVideo(int* index) const
{
    for (int i = 0; i < memberCount(); ++i) {
        TcMediaInputItem* input = member(i);
        const TcEditSettings* settings = input ? input->editSettings() : nullptr;
        // *index is written only when a member is found.
        if (settings && settings->selectedVideoStream()) {
            if (index) {
                *index = i;
            }
            return input;
        }
    }
    return nullptr;
}

bool TcMergedItem::isAudioOnly() const
{
    // An item with no members also counts as audio-only.
    return firstMemberWithVideo(nullptr) == nullptr;
}
