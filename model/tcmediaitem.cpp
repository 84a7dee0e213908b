/*
 * Joins one source item and a container of outputs into a single list row, and answers the item
 * interface by forwarding. Source-side calls such as name, images, edit settings, tracks and
 * profile checks go to the input item. Profile, output name and output settings go to the
 * container or to the single output. Column data is routed by key: FileName and the source columns
 * come from the input item, and Profile, Status and OutputName come from the single output. A
 * definite check state set on the row is pushed down to the outputs, a state reported by a child
 * is taken on by the row, and the row deletes both parts itself.
 */
#include "model/tcmediaitem.h"

#include "model/tccolumnkey.h"
#include "model/tcmediainputitem.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcmediaoutputitemcontainer.h"
#include "model/tcvideomodel.h"

// The input item gets the caller's QObject parent but this row as its item parent; the container
// is built by createFor, which receives the row itself.
TcMediaItem::TcMediaItem(TcVideoModel* model, QObject* parent)
    : TcVideoModelItem(model, parent), m_pInputItem(new TcMediaInputItem(model, parent)),
      m_pOutputs(TcMediaOutputItemContainer::createFor(this, model, parent))
{
    m_pInputItem->setParentItem(this);
}

// Deletes the input first, then the container. std::exchange nulls each member before its object
// is deleted, so a forwarder reached during that deletion takes its null branch.
TcMediaItem::~TcMediaItem()
{
    delete std::exchange(m_pInputItem, nullptr);
    delete std::exchange(m_pOutputs, nullptr);
}

TcMediaOutputItem* TcMediaItem::firstOutput() const
{
    // Index 0 of the container, returned even while there are several outputs; null without a
    // container.
    return m_pOutputs ? m_pOutputs->output(0) : nullptr;
}

TcMediaOutputItem* TcMediaItem::singleOutput() const
{
    return m_pOutputs ? m_pOutputs->singleOutput() : nullptr;
}

int TcMediaItem::childCount() const
{
    // Example: one output gives 0, because the row itself shows it; three outputs give 1, the
    // container row.
    return (m_pOutputs && m_pOutputs->childCount() > 1) ? 1 : 0;
}

TcVideoModelItem* TcMediaItem::child(int row) const
{
    // The node is a row only while it is shown.
    return (row == 0 && TcMediaItem::childCount() == 1) ? m_pOutputs : nullptr;
}

int TcMediaItem::indexOfChild(const TcVideoModelItem* item) const
{
    // Only the container can be a child, at row 0; null or any other item gives -1.
    return (item && item == m_pOutputs) ? 0 : -1;
}

void TcMediaItem::onChildCheckStateChanged(TcVideoModelItem*, int state)
{
    // The row takes any state a child reports, partial included. setCheckState returns early when
    // nothing changes and pushes only Checked or Unchecked down, so a partial state stays on the
    // row.
    setCheckState(state);
}

int TcMediaItem::type() const
{
    return MediaItemType;
}

bool TcMediaItem::isInput3D() const
{
    return m_pInputItem && m_pInputItem->isInput3D();
}

void TcMediaItem::setCheckState(int state)
{
    if (state == checkState()) {
        return;
    }
    // Partially checked is kept on the row alone. A definite state goes to the container first and
    // is stored on the row after.
    if ((state == Unchecked || state == Checked) && m_pOutputs) {
        m_pOutputs->setCheckState(state);
    }
    TcVideoModelItem::setCheckState(state);
}

QString TcMediaItem::name() const
{
    return m_pInputItem ? m_pInputItem->name() : QString();
}

void TcMediaItem::setName(const QString& name)
{
    if (m_pInputItem) {
        m_pInputItem->setName(name);
    }
    // Reported even without an input item; the row's FileName text is the input item's name.
    emit videoItemDataChanged(TcColumnKey::FileName, Qt::DisplayRole, QVariant());
}

QImage TcMediaItem::thumbnail() const
{
    return m_pInputItem ? m_pInputItem->thumbnail() : QImage();
}

void TcMediaItem::setThumbnail(const QImage& image)
{
    if (m_pInputItem) {
        m_pInputItem->setThumbnail(image);
    }
}

void TcMediaItem::setThumbnailFromFile(const QString& path)
{
    if (m_pInputItem) {
        m_pInputItem->setThumbnailFromFile(path);
    }
}

QImage TcMediaItem::image() const
{
    return m_pInputItem ? m_pInputItem->image() : QImage();
}

void TcMediaItem::setImage(const QImage& image)
{
    if (m_pInputItem) {
        m_pInputItem->setImage(image);
    }
}

void TcMediaItem::setImageFromFile(const QString& path)
{
    if (m_pInputItem) {
        m_pInputItem->setImageFromFile(path);
    }
}

QModelIndex TcMediaItem::profileIndex() const
{
    // With several outputs there is no single output, so the row has no profile and returns an
    // invalid index.
    const TcMediaOutputItem* output = singleOutput();
    return output ? output->profileIndex() : QModelIndex();
}

bool TcMediaItem::checkProfile(TcProfileItem* profile, bool autoSelectAudio, bool showMessage,
                               QString* reason)
{
    return m_pInputItem &&
           m_pInputItem->checkProfile(profile, autoSelectAudio, showMessage, reason);
}

bool TcMediaItem::setProfile(const QModelIndex& profileIndex, TcProfileItem* profile,
                             bool skipCheck, bool quiet, QString* reason)
{
    // Only the single output takes the profile. With several outputs, or when the output refuses
    // it, false is returned and the source is left unchanged.
    TcMediaOutputItem* output = singleOutput();
    if (!output || !output->setProfile(profileIndex, profile, skipCheck, quiet, reason)) {
        return false;
    }
    // After success the source takes the profile's 3D values, and the row reports the columns it
    // shows on behalf of its output.
    if (m_pInputItem) {
        m_pInputItem->applyProfile3D(profileIndex, profile);
    }
    reportChange(TcColumnKey::Profile);
    reportChange(TcColumnKey::OutputName);
    reportChange(TcColumnKey::Type);
    return true;
}

TcEditSettings* TcMediaItem::editSettings()
{
    return m_pInputItem ? m_pInputItem->editSettings() : nullptr;
}

TcKeepAspect* TcMediaItem::aspectSettings()
{
    return m_pInputItem ? m_pInputItem->aspectSettings() : nullptr;
}

TcWatermarkInfo* TcMediaItem::watermarkInfo()
{
    return m_pInputItem ? m_pInputItem->watermarkInfo() : nullptr;
}

TcAudioTrackTable* TcMediaItem::audioTrackTable()
{
    return m_pInputItem ? m_pInputItem->audioTrackTable() : nullptr;
}

TcSubtitleTrackTable* TcMediaItem::subtitleTrackTable()
{
    return m_pInputItem ? m_pInputItem->subtitleTrackTable() : nullptr;
}

bool TcMediaItem::applyEditSettings(const TcEditSettings* settings, const TcKeepAspect* aspect,
                                    const TcWatermarkInfo* watermark)
{
    if (!m_pInputItem || !m_pInputItem->applyEditSettings(settings, aspect, watermark)) {
        return false;
    }
    reportChange(TcColumnKey::Type);
    return true;
}

void TcMediaItem::updateWatermarkGeometry(const TcEditSettings* source,
                                          const TcWatermarkInfo* watermark)
{
    // The watermark is fitted to the first output's frame size whether or not that output is
    // checked; with no output or no input nothing happens.
    const TcOutputSettings* block = outputSettings(0, false);
    if (block && m_pInputItem) {
        m_pInputItem->applyWatermark(source, watermark, block->width, block->height);
    }
}

int TcMediaItem::editSettingsList(TcEditSettings** out, int max)
{
    // A row has one source, so one block is always counted; out is written only when there is room
    // for it.
    if (out && max > 0) {
        out[0] = editSettings();
    }
    return 1;
}

int TcMediaItem::outputCount(bool checkedOnly) const
{
    return m_pOutputs ? m_pOutputs->countOutputs(checkedOnly) : 0;
}

TcOutputSettings* TcMediaItem::outputSettings(int n, bool checkedOnly)
{
    return m_pOutputs ? m_pOutputs->settingsOf(n, checkedOnly) : nullptr;
}

bool TcMediaItem::acceptProfile(TcVideoModelItem* output, TcProfileItem* profile,
                                bool autoSelectAudio, bool quiet, QString* reason)
{
    return m_pInputItem &&
           m_pInputItem->acceptProfile(output, profile, autoSelectAudio, quiet, reason);
}

int TcMediaItem::frameRateX1000() const
{
    return m_pInputItem ? m_pInputItem->frameRateX1000() : 0;
}

void TcMediaItem::saveSnapshot(const QImage& frame, bool usePictures)
{
    if (m_pInputItem) {
        // QImage::copy() hands the input item its own pixel data, detached from the caller's
        // frame.
        m_pInputItem->saveSnapshot(frame.copy(), usePictures);
    }
}

bool TcMediaItem::selectAudioTrack(int index)
{
    return m_pInputItem && m_pInputItem->selectAudioTrack(index);
}

bool TcMediaItem::selectSubtitleTrack(int index)
{
    return m_pInputItem && m_pInputItem->selectSubtitleTrack(index);
}

QVariant TcMediaItem::data(const QString& key, int role) const
{
    if (key == QLatin1String(TcColumnKey::FileName)) {
        // On FileName, the check role answers the row's own state, which mirrors the outputs;
        // other roles go to the input item.
        if (role == Qt::CheckStateRole) {
            return checkState();
        }
        return m_pInputItem ? m_pInputItem->data(key, role) : QVariant();
    }
    if (key == QLatin1String(TcColumnKey::Resolution) ||
        key == QLatin1String(TcColumnKey::OriginalLength) ||
        key == QLatin1String(TcColumnKey::Duration) ||
        key == QLatin1String(TcColumnKey::FilePath) || key == QLatin1String(TcColumnKey::Type)) {
        return m_pInputItem ? m_pInputItem->data(key, role) : QVariant();
    }
    // Output columns come from the single output, so they are empty while the row holds several.
    if (key == QLatin1String(TcColumnKey::Profile) || key == QLatin1String(TcColumnKey::Status) ||
        key == QLatin1String(TcColumnKey::OutputName)) {
        const TcMediaOutputItem* output = singleOutput();
        return output ? output->data(key, role) : QVariant();
    }
    return QVariant();
}

bool TcMediaItem::setData(const QString& key, const QVariant& value, int role)
{
    if (key == QLatin1String(TcColumnKey::FileName)) {
        // Only the check role is settable on FileName; it goes through setCheckState so the
        // outputs follow.
        if (role != Qt::CheckStateRole) {
            return false;
        }
        setCheckState(value.toInt());
        return true;
    }
    TcMediaOutputItem* output = singleOutput();
    // A rename goes to the single output; on success the row reports OutputName, since the row
    // displays that output's name.
    if (key == QLatin1String(TcColumnKey::OutputName)) {
        if (!output || !output->setData(key, value, role)) {
            return false;
        }
        reportChange(TcColumnKey::OutputName);
        return true;
    }
    if (key == QLatin1String(TcColumnKey::Profile) && output) {
        output->setData(key, value, role);
    }
    return false;
}

Qt::ItemFlags TcMediaItem::flags(const QString& key) const
{
    if (key == QLatin1String(TcColumnKey::FileName)) {
        return Qt::ItemIsUserCheckable;
    }
    // Profile and OutputName are editable on the row only while it stands for one output.
    if ((key == QLatin1String(TcColumnKey::Profile) ||
         key == QLatin1String(TcColumnKey::OutputName)) &&
        singleOutput()) {
        return Qt::ItemIsEditable;
    }
    return Qt::NoItemFlags;
}

bool TcMediaItem::checkOutputNameUnique(const TcVideoModelItem* except,
                                        const QString& fileName) const
{
    // When the skipped item is this row and it stands for one output, the name counts as unique
    // without asking the outputs. Otherwise a missing container means unique, and the container
    // decides the rest.
    if (except == this && singleOutput()) {
        return true;
    }
    return !m_pOutputs || m_pOutputs->checkOutputNameUnique(except, fileName);
}

bool TcMediaItem::validateOutput(QString* reason, const QString& outputFolder)
{
    // The container picks its first valid output, given the text to report for an empty profile;
    // the input item then checks that output's settings against the source. No container or no
    // valid output fails.
    TcMediaOutputItem* output =
        m_pOutputs
            ? m_pOutputs->validFirstOutput(outputFolder, tr("Output profile is empty."), reason)
            : nullptr;
    return output && m_pInputItem && m_pInputItem->checkOutputSettings(output, reason);
}

bool TcMediaItem::prepareConversion(const QString& outputFolder, QWidget* parent)
{
    // Without a container there is nothing to prepare, and the row succeeds.
    return !m_pOutputs || m_pOutputs->prepareOutputs(outputFolder, parent);
}

double TcMediaItem::duration() const
{
    return m_pInputItem
               ? m_pInputItem->data(QLatin1String(TcColumnKey::Duration), RawValueRole).toDouble()
               : 0;
}

bool TcMediaItem::addOutput()
{
    // The node is shown first below the row (a DVD title's chapter list follows it).
    return m_pOutputs && m_pOutputs->addOutputNotify(this, 0);
}

void TcMediaItem::takeOutputNameAndProfile(const QModelIndex& profileIndex, const QString& baseName)
{
    if (TcMediaOutputItem* output = firstOutput()) {
        output->setBaseNameAndProfile(profileIndex, baseName);
    }
    // Runs even when there is no first output, so the source still takes the profile's 3D values.
    m_pInputItem->applyProfile3D(profileIndex, nullptr);
}

bool TcMediaItem::setDiscSource(const QString& discName, const QString& uri,
                                const QModelIndex& profileIndex, const TcMediaInfo* info,
                                const QImage& thumbnail, bool useThumbnail, bool dropSsif,
                                QString* reason)
{
    // A failed source leaves the output's name and profile as they were.
    if (!m_pInputItem->setSource(uri, info, thumbnail, useThumbnail, reason)) {
        return false;
    }
    QString base = m_pInputItem->name();
    // Example: with dropSsif, "00001.SSIF" becomes "00001", five characters chopped with case
    // ignored; with disc name "MOVIE" the base then becomes "MOVIE_00001".
    if (dropSsif && base.endsWith(QLatin1String(".ssif"), Qt::CaseInsensitive)) {
        base.chop(5);
    }
    if (!discName.isEmpty()) {
        base = discName + QLatin1Char('_') + base;
    }
    takeOutputNameAndProfile(profileIndex, base);
    return true;
}
