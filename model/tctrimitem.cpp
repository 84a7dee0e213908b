/*
 * Implements a trim row that works in one of two ways, chosen by m_bMergeIntoOneFile. Merged, it
 * routes profile, output and validation calls to its own outputs node, and hands joined values to
 * TcMergedItem helpers over the segment list. Not merged, it answers those calls with 0, null,
 * true or an empty variant and leaves each segment to act as a row. setFromMediaItem and
 * setFromTrimItem set the merge flag and the segment name base. Every removal or move then calls
 * renameSegments, so the names keep following the order.
 */
#include "model/tctrimitem.h"

#include "model/tccolumnkey.h"
#include "model/tcmediainputitem.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcmediaoutputitemcontainer.h"
#include "model/tcmergeditem.h"
#include "model/tctrimmediaitem.h"
#include "model/tcvideomodel.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"

namespace {

bool isKey(const QString& key, const char* constant)
{
    return key == QLatin1String(constant);
}

} // namespace

// The source copy and the outputs node get the row's QObject parent but are deleted in the
// destructor; the source copy points back at this row though it is not in m_lstChildren.
TcTrimItem::TcTrimItem(TcVideoModel* model, QObject* parent)
    : TcVideoModelItemContainer(model, parent), m_pSourceInput(new TcMediaInputItem(model, parent)),
      m_pOutputs(TcMediaOutputItemContainer::createFor(this, model, parent))
{
    m_pSourceInput->setParentItem(this);
}

TcTrimItem::~TcTrimItem()
{
    // std::exchange clears each member before its delete runs, so a call reached during that
    // deletion finds null instead of the object being destroyed.
    delete std::exchange(m_pSourceInput, nullptr);
    delete std::exchange(m_pOutputs, nullptr);
}

TcMediaOutputItem* TcTrimItem::firstOutput() const
{
    return m_pOutputs ? m_pOutputs->output(0) : nullptr;
}

TcMediaOutputItem* TcTrimItem::singleOutput() const
{
    return m_pOutputs ? m_pOutputs->singleOutput() : nullptr;
}

TcTrimMediaItem* TcTrimItem::segment(int i) const
{
    // value(i) gives null for an index out of range, and qobject_cast gives null for a child that
    // is not a segment.
    return qobject_cast<TcTrimMediaItem*>(m_lstChildren.value(i));
}

TcEditSettings* TcTrimItem::sourceEditSettings() const
{
    return m_pSourceInput ? m_pSourceInput->editSettings() : nullptr;
}

QString TcTrimItem::withoutExtension(const QString& name)
{
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    // Worked: "a.b.mkv" gives "a.b"; ".hidden" (dot at 0) and "noext" (dot at -1) come back
    // unchanged.
    return dot > 0 ? name.left(dot) : name;
}

void TcTrimItem::onChildCheckStateChanged(TcVideoModelItem* child, int state)
{
    // The outputs node is not a child row, so its check changes are caught here instead of going
    // to the container's tally; a non-merging row drops them.
    if (child && child == m_pOutputs) {
        // Only a row merged into one file has outputs that speak for it.
        if (m_bMergeIntoOneFile) {
            setCheckState(state);
        }
        return;
    }
    TcVideoModelItemContainer::onChildCheckStateChanged(child, state);
}

int TcTrimItem::type() const
{
    return TrimItemType;
}

bool TcTrimItem::isInput3D() const
{
    return m_pSourceInput && m_pSourceInput->isInput3D();
}

void TcTrimItem::setCheckState(int state)
{
    // An unchanged state does nothing, and no child or output is touched.
    if (state == checkState()) {
        return;
    }
    // Only the two definite states are pushed down; a partial state is only stored on the row
    // itself.
    if (state == Unchecked || state == Checked) {
        if (m_bMergeIntoOneFile) {
            if (m_pOutputs) {
                m_pOutputs->setCheckState(state);
            }
        } else {
            m_bUpdating = true;
            for (TcVideoModelItem* item : qAsConst(m_lstChildren)) {
                item->setCheckState(state);
            }
            m_bUpdating = false;
        }
    }
    TcVideoModelItem::setCheckState(state);
}

QModelIndex TcTrimItem::profileIndex() const
{
    // Only a merged row has a profile of its own, and only when the outputs node yields a single
    // output.
    const TcMediaOutputItem* output = m_bMergeIntoOneFile ? singleOutput() : nullptr;
    return output ? output->profileIndex() : QModelIndex();
}

bool TcTrimItem::checkProfile(TcProfileItem* profile, bool autoSelectAudio, bool showMessage,
                              QString* reason)
{
    // The first segment answers for the merged file; a non-merging row, or one without segments,
    // rejects every profile.
    if (!m_bMergeIntoOneFile || m_lstChildren.isEmpty()) {
        return false;
    }
    return m_lstChildren.first()->checkProfile(profile, autoSelectAudio, showMessage, reason);
}

bool TcTrimItem::acceptProfile(TcVideoModelItem* output, TcProfileItem* profile,
                               bool autoSelectAudio, bool quiet, QString* reason)
{
    return m_bMergeIntoOneFile &&
           TcMergedItem::allAccept(m_lstChildren, output, profile, autoSelectAudio, quiet, reason);
}

bool TcTrimItem::setProfile(const QModelIndex& profileIndex, TcProfileItem* profile, bool skipCheck,
                            bool quiet, QString* reason)
{
    // A non-merging row reports success without changing anything: each segment takes profiles
    // through its own media-item path.
    if (!m_bMergeIntoOneFile) {
        return true;
    }
    TcMediaOutputItem* output = singleOutput();
    if (!output) {
        return true;
    }
    // The output is changed first; if it refuses, neither the source copy nor the segments change,
    // and the reason set by the output stands.
    if (!output->setProfile(profileIndex, profile, skipCheck, quiet, reason)) {
        return false;
    }
    if (m_pSourceInput) {
        m_pSourceInput->applyProfile3D(profileIndex, profile);
    }
    // Segments of a merged row only take the profile's 3D values.
    for (TcVideoModelItem* item : qAsConst(m_lstChildren)) {
        // A null reason keeps a segment's answer from overwriting the output's message; its result
        // is ignored.
        item->setProfile(profileIndex, profile, skipCheck, quiet, nullptr);
    }
    reportChange(TcColumnKey::Profile);
    reportChange(TcColumnKey::OutputName);
    reportChange(TcColumnKey::Type);
    return true;
}

bool TcTrimItem::applyEditSettings(const TcEditSettings* settings, const TcKeepAspect*,
                                   const TcWatermarkInfo*)
{
    // As for a merged row: the segments and the source they were cut from keep their own
    // edits and take only the 3D output of the one joined file.
    if (!m_bMergeIntoOneFile || !settings || !(settings->flags & TcEditSettings::Video3DFlag) ||
        !m_pSourceInput) {
        return false;
    }
    // If the segments refuse, the source copy is not changed and false is returned.
    if (!TcMergedItem::allTake3DOutput(m_lstChildren, *settings)) {
        return false;
    }
    m_pSourceInput->editSettings()->take3DOutput(*settings);
    reportChange(TcColumnKey::Type);
    return true;
}

void TcTrimItem::updateWatermarkGeometry(const TcEditSettings* source,
                                         const TcWatermarkInfo* watermark)
{
    // The watermark is fitted to the first output's frame size, read with checkedOnly false so an
    // unchecked output still counts; then the container's own handling runs.
    const TcOutputSettings* block = m_pOutputs ? m_pOutputs->settingsOf(0, false) : nullptr;
    if (block && m_pSourceInput) {
        m_pSourceInput->applyWatermark(source, watermark, block->width, block->height);
    }
    TcVideoModelItemContainer::updateWatermarkGeometry(source, watermark);
}

// A merged row always returns the segment count but fills out only when max is large enough. With
// 3 segments and max 2, nothing is written and 3 comes back, so a caller can size the array and
// call again.
int TcTrimItem::editSettingsList(TcEditSettings** out, int max)
{
    if (!m_bMergeIntoOneFile) {
        return 0;
    }
    const int count = int(m_lstChildren.size());
    if (out && max >= count) {
        for (int i = 0; i < count; ++i) {
            out[i] = m_lstChildren.at(i)->editSettings();
        }
    }
    return count;
}

int TcTrimItem::outputCount(bool checkedOnly) const
{
    return (m_bMergeIntoOneFile && m_pOutputs) ? m_pOutputs->countOutputs(checkedOnly) : 0;
}

TcOutputSettings* TcTrimItem::outputSettings(int n, bool checkedOnly)
{
    return (m_bMergeIntoOneFile && m_pOutputs) ? m_pOutputs->settingsOf(n, checkedOnly) : nullptr;
}

int TcTrimItem::frameRateX1000() const
{
    if (!m_bMergeIntoOneFile || m_lstChildren.isEmpty()) {
        return 0;
    }
    return m_lstChildren.first()->frameRateX1000();
}

QVariant TcTrimItem::data(const QString& key, int role) const
{
    // A non-merging row shows only its file-name cell; every other cell is empty because each
    // segment shows its own.
    if (!m_bMergeIntoOneFile && !isKey(key, TcColumnKey::FileName)) {
        return QVariant();
    }
    return TcMergedItem::joinedData(this, m_lstChildren, m_pOutputs, key, role);
}

bool TcTrimItem::setData(const QString& key, const QVariant& value, int role)
{
    // The file-name cell edits only the check box; any other role is refused.
    if (isKey(key, TcColumnKey::FileName)) {
        if (role != Qt::CheckStateRole) {
            return false;
        }
        setCheckState(value.toInt());
        return true;
    }
    TcMediaOutputItem* output = m_bMergeIntoOneFile ? singleOutput() : nullptr;
    if (!output) {
        return false;
    }
    if (isKey(key, TcColumnKey::Profile)) {
        return output->setData(key, value, role);
    }
    if (isKey(key, TcColumnKey::OutputName) && output->setData(key, value, role)) {
        // The row shows the new name; the cell that edited it is not told of success.
        reportChange(TcColumnKey::OutputName);
    }
    return false;
}

Qt::ItemFlags TcTrimItem::flags(const QString& key) const
{
    if (isKey(key, TcColumnKey::FileName)) {
        // Merged, the box has two states because the segments have none; otherwise it is
        // three-state, so a mix of checked segments reads as partial.
        return m_bMergeIntoOneFile ? Qt::ItemIsUserCheckable
                                   : (Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate);
    }
    if ((isKey(key, TcColumnKey::Profile) || isKey(key, TcColumnKey::OutputName)) &&
        m_bMergeIntoOneFile && singleOutput()) {
        return Qt::ItemIsEditable;
    }
    return Qt::NoItemFlags;
}

bool TcTrimItem::isDVDSource() const
{
    return m_pSourceInput && m_pSourceInput->hasDvdUri();
}

bool TcTrimItem::isBDSource() const
{
    return m_pSourceInput && m_pSourceInput->hasBdUri();
}

bool TcTrimItem::checkOutputNameUnique(const TcVideoModelItem* except,
                                       const QString& fileName) const
{
    if (!m_bMergeIntoOneFile) {
        return TcVideoModelItemContainer::checkOutputNameUnique(except, fileName);
    }
    if (except == this && singleOutput()) {
        return true;
    }
    return !m_pOutputs || m_pOutputs->checkOutputNameUnique(except, fileName);
}

bool TcTrimItem::validateOutput(QString* reason, const QString& outputFolder)
{
    if (!m_bMergeIntoOneFile) {
        return true;
    }
    TcMediaOutputItem* output =
        m_pOutputs
            ? m_pOutputs->validFirstOutput(outputFolder, tr("Output profile is empty."), reason)
            : nullptr;
    // The first output must be valid and the source copy must accept its settings; without an
    // outputs node the check fails and reason is left untouched.
    return output && m_pSourceInput && m_pSourceInput->checkOutputSettings(output, reason);
}

bool TcTrimItem::prepareConversion(const QString& outputFolder, QWidget* parent)
{
    // A non-merging row or one without outputs has nothing of its own to prepare.
    if (!m_bMergeIntoOneFile || !m_pOutputs) {
        return true;
    }
    return m_pOutputs->prepareOutputs(outputFolder, parent);
}

double TcTrimItem::duration() const
{
    // Merged, the duration is the sum of segment playing times: segments of 10.5 and 4.5 give 15.
    // A non-merging row reports 0 because each segment counts alone.
    if (!m_bMergeIntoOneFile) {
        return 0;
    }
    double sum = 0;
    for (const TcVideoModelItem* item : m_lstChildren) {
        sum += TcMergedItem::playingTime(item);
    }
    return sum;
}

bool TcTrimItem::removeChildNotify(TcVideoModelItem* item)
{
    bool removed = false;
    if (m_bMergeIntoOneFile) {
        // The segments of a merged row have no check box: the outputs keep the row's state.
        const int row = int(m_lstChildren.indexOf(item));
        // Begin and end wrap the one row so that attached views see it go; an item not among the
        // segments leaves the list unchanged and yields false.
        if (row >= 0) {
            beginRemoveChildren(this, row, row);
            removeChild(item);
            endRemoveChildren();
            removed = true;
        }
    } else {
        removed = TcVideoModelItemContainer::removeChildNotify(item);
    }
    // Renaming runs even when nothing was removed; it only rewrites the names from the current
    // order.
    renameSegments();
    return removed;
}

int TcTrimItem::moveToTop(TcVideoModelItem* item)
{
    // The container moves the row and returns its row number. Renaming afterwards keeps numbers
    // matching positions: moving the third segment to the top makes it "-Segment 1" and the former
    // first two become 2 and 3.
    const int row = TcVideoModelItemContainer::moveToTop(item);
    renameSegments();
    return row;
}

int TcTrimItem::moveUp(TcVideoModelItem* item)
{
    const int row = TcVideoModelItemContainer::moveUp(item);
    renameSegments();
    return row;
}

int TcTrimItem::moveDown(TcVideoModelItem* item)
{
    const int row = TcVideoModelItemContainer::moveDown(item);
    renameSegments();
    return row;
}

int TcTrimItem::moveToBottom(TcVideoModelItem* item)
{
    const int row = TcVideoModelItemContainer::moveToBottom(item);
    renameSegments();
    return row;
}

bool TcTrimItem::setFromMediaItem(TcVideoModelItem* row, bool merge,
                                  const QModelIndex& profileIndex)
{
    // A missing row, source copy or first output, or a failed copy, returns false before the merge
    // flag, the names or the output are touched.
    if (!row || !m_pSourceInput || !firstOutput() || !m_pSourceInput->copyFrom(row)) {
        return false;
    }
    m_bMergeIntoOneFile = merge;
    QString base = withoutExtension(row->name());
    // Disc rows carry the disc's name: titles and stream files one level up, chapters three
    // (chapter list, title, disc). The root is no disc.
    TcVideoModelItem* disc = nullptr;
    if (row->type() == BDMediaItemType || row->type() == DVDTitleItemType) {
        disc = row->parentItem();
    } else if (row->type() == DVDChapterItemType) {
        TcVideoModelItem* title = row->parentItem() ? row->parentItem()->parentItem() : nullptr;
        disc = title ? title->parentItem() : nullptr;
    }
    // Example: a title row "T.m2ts" under a disc "D" that has a parent gives base "D_T"; a title
    // directly under the root keeps "T".
    if (disc && disc->parentItem()) {
        base = disc->name() + QLatin1Char('_') + base;
    }
    QString decorated = base;
    // The model is asked for a clip name unique in its list and may write a decorated base into
    // decorated; without a model the name is built here and decorated keeps the plain base.
    const QString clipName =
        model() ? model()->uniqueClipName(base, &decorated) : TcVideoModel::tr("Clip-%1").arg(base);
    m_strSegmentNameBase = decorated;
    setName(clipName);
    // The first output takes the clip name and the profile; then the source copy takes the
    // profile's 3D values from the index.
    firstOutput()->setBaseNameAndProfile(profileIndex, clipName);
    m_pSourceInput->applyProfile3D(profileIndex, nullptr);
    bool enabled = false;
    bool checked = false;
    // The subtitle choice is copied from the cut row, so the trim row starts out the same.
    row->subtitleCheckState(&enabled, &checked);
    setSubtitleCheckState(enabled, checked);
    return true;
}

bool TcTrimItem::setFromTrimItem(TcTrimItem* earlier, bool merge, bool copyOutput,
                                 const QModelIndex& profileIndex)
{
    if (!earlier || !m_pSourceInput || !firstOutput() ||
        !m_pSourceInput->copyFrom(earlier->m_pSourceInput)) {
        return false;
    }
    m_bMergeIntoOneFile = merge;
    // The earlier row's segment base and name are reused as they are, not made unique again, so
    // its segments and this row's read alike.
    m_strSegmentNameBase = earlier->m_strSegmentNameBase;
    setName(earlier->name());
    // A copied output is taken whole and the 3D step is skipped; otherwise the output is rebuilt
    // from profileIndex and the 3D values follow it.
    if (copyOutput && earlier->firstOutput()) {
        firstOutput()->copyFrom(earlier->firstOutput());
    } else {
        firstOutput()->setBaseNameAndProfile(profileIndex, name());
        m_pSourceInput->applyProfile3D(profileIndex, nullptr);
    }
    bool enabled = false;
    bool checked = false;
    earlier->subtitleCheckState(&enabled, &checked);
    setSubtitleCheckState(enabled, checked);
    return true;
}

void TcTrimItem::renameSegments()
{
    // Numbers follow child positions, so a child that is not a segment and is skipped by the null
    // check still uses up a number.
    for (int i = 0; i < m_lstChildren.size(); ++i) {
        TcTrimMediaItem* piece = segment(i);
        if (!piece) {
            continue;
        }
        const QString text = tr("%1-Segment %2").arg(m_strSegmentNameBase, QString::number(i + 1));
        piece->setName(text);
        // The output base name follows the shown name, so output files are numbered like the list.
        piece->setOutputBaseName(text);
    }
}
