/*
 * Implements one segment of a trim row. m_pOwner is read from the QObject parent at construction,
 * and ownerMerges decides whether the segment acts as a media row or hides its output side. While
 * the owner does not merge, profile, output, validation and data calls pass on to TcMediaItem.
 * While it merges, or when there is no owner, those calls get empty, zero or true answers, and the
 * segment takes only 3D and watermark values. The three setters all go through fill, which copies
 * a source input, writes the trim range and sets up the first output.
 */
#include "model/tctrimmediaitem.h"

#include "model/tccolumnkey.h"
#include "model/tcmediainputitem.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcmediaoutputitemcontainer.h"
#include "model/tctrimitem.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"

#include <QFileInfo>

namespace {

bool isKey(const QString& key, const char* constant)
{
    return key == QLatin1String(constant);
}

// The values a segment of a merged trim row does not show: its row shows them for all.
bool isOutputKey(const QString& key)
{
    return isKey(key, TcColumnKey::Profile) || isKey(key, TcColumnKey::Status) ||
           isKey(key, TcColumnKey::OutputName) || isKey(key, TcColumnKey::Type);
}

} // namespace

TcTrimMediaItem::TcTrimMediaItem(TcVideoModel* model, QObject* parent)
    : TcMediaItem(model, parent), m_pOwner(qobject_cast<TcTrimItem*>(parent))
{
}

TcTrimMediaItem::~TcTrimMediaItem() = default;

bool TcTrimMediaItem::ownerMerges() const
{
    return m_pOwner && m_pOwner->mergeIntoOneFile();
}

int TcTrimMediaItem::type() const
{
    return TrimMediaItemType;
}

// A segment is a row of its own only while its trim row does not merge; a segment without a
// trim row (never built so) answers as one of a merged row: it has no output to speak of.

QModelIndex TcTrimMediaItem::profileIndex() const
{
    return (m_pOwner && !ownerMerges()) ? TcMediaItem::profileIndex() : QModelIndex();
}

bool TcTrimMediaItem::setProfile(const QModelIndex& profileIndex, TcProfileItem* profile,
                                 bool skipCheck, bool quiet, QString* reason)
{
    if (m_pOwner && !ownerMerges()) {
        return TcMediaItem::setProfile(profileIndex, profile, skipCheck, quiet, reason);
    }
    // A merged or ownerless segment passes the profile to its input only as 3D values, and this
    // branch always reports success.
    if (m_pInputItem) {
        m_pInputItem->applyProfile3D(profileIndex, profile);
    }
    return true;
}

void TcTrimMediaItem::updateWatermarkGeometry(const TcEditSettings* source,
                                              const TcWatermarkInfo* watermark)
{
    if (!m_pOwner) {
        return;
    }
    if (!ownerMerges()) {
        TcMediaItem::updateWatermarkGeometry(source, watermark);
        return;
    }
    // A merged segment has no output of its own to size by, so the watermark is fitted to the
    // owner's first output, read with checkedOnly false.
    const TcOutputSettings* block = m_pOwner->outputSettings(0, false);
    if (block && m_pInputItem) {
        m_pInputItem->applyWatermark(source, watermark, block->width, block->height);
    }
}

int TcTrimMediaItem::outputCount(bool checkedOnly) const
{
    return (m_pOwner && !ownerMerges()) ? TcMediaItem::outputCount(checkedOnly) : 0;
}

TcOutputSettings* TcTrimMediaItem::outputSettings(int n, bool checkedOnly)
{
    return (m_pOwner && !ownerMerges()) ? TcMediaItem::outputSettings(n, checkedOnly) : nullptr;
}

QVariant TcTrimMediaItem::data(const QString& key, int role) const
{
    if (!m_pOwner) {
        return QVariant();
    }
    // Merged: the output columns and the file-name check box are empty, while the file-name text
    // and the other columns still come from the media item.
    if (ownerMerges() &&
        (isOutputKey(key) || (isKey(key, TcColumnKey::FileName) && role == Qt::CheckStateRole))) {
        return QVariant();
    }
    return TcMediaItem::data(key, role);
}

bool TcTrimMediaItem::setData(const QString& key, const QVariant& value, int role)
{
    // With no owner every edit is refused; a merged segment refuses only the output columns.
    if (!m_pOwner || (ownerMerges() && isOutputKey(key))) {
        return false;
    }
    return TcMediaItem::setData(key, value, role);
}

Qt::ItemFlags TcTrimMediaItem::flags(const QString& key) const
{
    // A merged segment's file-name cell loses even its check box, which matches the two-state box
    // on the trim row.
    if (!m_pOwner || (ownerMerges() && (isOutputKey(key) || isKey(key, TcColumnKey::FileName)))) {
        return Qt::NoItemFlags;
    }
    return TcMediaItem::flags(key);
}

bool TcTrimMediaItem::isDVDSource() const
{
    // The trim row answers for the disc its segments come from.
    return false;
}

bool TcTrimMediaItem::isBDSource() const
{
    return false;
}

bool TcTrimMediaItem::checkOutputNameUnique(const TcVideoModelItem* except,
                                            const QString& fileName) const
{
    return (m_pOwner && !ownerMerges()) ? TcMediaItem::checkOutputNameUnique(except, fileName)
                                        : true;
}

bool TcTrimMediaItem::validateOutput(QString* reason, const QString& outputFolder)
{
    return (m_pOwner && !ownerMerges()) ? TcMediaItem::validateOutput(reason, outputFolder) : true;
}

bool TcTrimMediaItem::prepareConversion(const QString& outputFolder, QWidget* parent)
{
    return (m_pOwner && !ownerMerges()) ? TcMediaItem::prepareConversion(outputFolder, parent)
                                        : true;
}

QString TcTrimMediaItem::sourceBaseName(const QString& path)
{
    // For paths with this scheme, the name runs from after the last slash to the last dot if that
    // dot follows the slash, else to the end. Without a slash the scheme prefix itself is kept.
    if (path.startsWith(QLatin1String("apple:"), Qt::CaseInsensitive)) {
        const int slash = int(path.lastIndexOf(QLatin1Char('/')));
        const int dot = int(path.lastIndexOf(QLatin1Char('.')));
        const int end = dot > slash ? dot : int(path.size());
        return path.mid(slash + 1, end - slash - 1);
    }
    // Other paths lose only their last suffix: "/v/a.b.mp4" gives "a.b".
    return QFileInfo(path).completeBaseName();
}

void TcTrimMediaItem::setOutputBaseName(const QString& text)
{
    if (TcMediaOutputItem* output = firstOutput()) {
        output->setBaseName(text);
    }
    // Emitted whether or not an output exists, with an empty value, so views reread the file-name
    // cell.
    emit videoItemDataChanged(TcColumnKey::FileName, Qt::DisplayRole, QVariant());
}

bool TcTrimMediaItem::fill(TcVideoModelItem* inputSource, TcVideoModelItem* subtitleSource,
                           int start, int end, const TcMediaOutputItem* outputToCopy,
                           const QModelIndex& profileIndex, bool takeProfile3D)
{
    if (!inputSource || !m_pInputItem || !firstOutput() || !m_pInputItem->copyFrom(inputSource)) {
        return false;
    }
    TcEditSettings* settings = m_pInputItem->editSettings();
    // Worked: start 1200 and end 3000 give trimStart 1200 and trimLength 1800, in whatever unit
    // the callers pass.
    settings->trim.trimStart = start;
    settings->trim.trimLength = end - start;
    // The converter cuts only a record that says so; a copied record may not.
    settings->flags |= TcEditSettings::TrimFlag;
    // A copied output keeps its own base name and profile; otherwise the base name is the source
    // file's name from sourceBaseName.
    if (outputToCopy) {
        firstOutput()->copyFrom(outputToCopy);
    } else {
        firstOutput()->setBaseNameAndProfile(profileIndex,
                                             sourceBaseName(m_pInputItem->sourceUri()));
    }
    // The 3D values are taken only when the caller asks for them.
    if (takeProfile3D) {
        m_pInputItem->applyProfile3D(profileIndex, nullptr);
    }
    bool enabled = false;
    bool checked = false;
    subtitleSource->subtitleCheckState(&enabled, &checked);
    setSubtitleCheckState(enabled, checked);
    return true;
}

bool TcTrimMediaItem::setFromMediaItem(TcMediaItem* earlier, int start, int end, bool copyOutput,
                                       const QModelIndex& profileIndex)
{
    if (!earlier) {
        return false;
    }
    const TcMediaOutputItem* copied = copyOutput ? earlier->firstOutput() : nullptr;
    // 3D values come from profileIndex only when no output was copied; with copyOutput set but no
    // earlier output, a fresh output is built instead.
    return fill(earlier->inputItem(), earlier, start, end, copied, profileIndex, !copied);
}

bool TcTrimMediaItem::setFromTrimItem(TcTrimItem* trimRow, int start, int end,
                                      const QModelIndex& profileIndex)
{
    // The trim row's source copy already carries the profile's 3D values.
    return trimRow &&
           fill(trimRow->sourceInput(), trimRow, start, end, nullptr, profileIndex, false);
}

bool TcTrimMediaItem::setFromSource(TcVideoModelItem* source, int start, int end,
                                    const QModelIndex& profileIndex)
{
    // For a fresh cut of a list row, the same row supplies the input and the subtitle choice, and
    // the profile's 3D values are taken. A null source fails before the subtitle step.
    return fill(source, source, start, end, nullptr, profileIndex, true);
}
