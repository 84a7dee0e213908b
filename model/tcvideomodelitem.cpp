/*
 * Implements the base row item. By default it is a leaf that gives neutral answers for children,
 * profiles, edits, outputs and tracks. It stores the check state, name, pictures, play state,
 * subtitle flags and row widget itself. A check-state change bumps the parent's child-state
 * counter, reports the File Name cell to the model, and then lets the parent recompute its own
 * state. Subtitle, rename and reset changes go out through the videoItemDataChanged signal. Model
 * row notifications pass through only when the item was built with a model.
 */
#include "model/tcvideomodelitem.h"

#include "app/kxsrcmgr.h"
#include "model/tccolumnkey.h"
#include "model/tcvideomodel.h"

#include <QWidget>

namespace {
// One factory shared by all items, held in a function-local static so it exists on first use; it
// stays empty until setRowWidgetFactory installs one, and until then rowWidget builds nothing.
TcVideoModelItem::RowWidgetFactory& rowWidgetFactory()
{
    static TcVideoModelItem::RowWidgetFactory factory;
    return factory;
}
} // namespace

TcVideoModelItem::TcVideoModelItem(TcVideoModel* model, QObject* parent)
    : QObject(parent), m_pModel(model)
{
}

TcVideoModelItem::~TcVideoModelItem() = default;

// The child methods below answer as a leaf: no children, index -1, and edits that change nothing;
// containers override them.
int TcVideoModelItem::childCount() const
{
    return 0;
}

TcVideoModelItem* TcVideoModelItem::child(int) const
{
    return nullptr;
}

int TcVideoModelItem::indexOfChild(const TcVideoModelItem*) const
{
    return -1;
}

void TcVideoModelItem::moveChild(TcVideoModelItem*, int) {}

void TcVideoModelItem::onChildCheckStateChanged(TcVideoModelItem*, int) {}

void TcVideoModelItem::appendChildren(const QList<TcVideoModelItem*>&) {}

void TcVideoModelItem::appendChild(TcVideoModelItem*) {}

void TcVideoModelItem::insertChildren(int, const QList<TcVideoModelItem*>&) {}

void TcVideoModelItem::insertChild(int, TcVideoModelItem*) {}

bool TcVideoModelItem::removeChild(TcVideoModelItem*)
{
    return false;
}

void TcVideoModelItem::removeChildAt(int) {}

void TcVideoModelItem::clearChildren(bool) {}

int TcVideoModelItem::type() const
{
    return VideoModelItemType;
}

bool TcVideoModelItem::isInput3D() const
{
    return false;
}

// Asks the parent for this item's index, so the result is -1 when there is no parent item or the
// parent does not list it.
int TcVideoModelItem::row() const
{
    return m_pParentItem ? m_pParentItem->indexOfChild(this) : -1;
}

// Delegates to the parent's moveChild, which in a container reorders without any model row
// notification; without a parent nothing happens.
void TcVideoModelItem::moveTo(int row)
{
    if (m_pParentItem) {
        m_pParentItem->moveChild(this, row);
    }
}

int TcVideoModelItem::checkState() const
{
    return m_nCheckState;
}

// An unchanged state returns early, so repeating a click neither reports a change nor makes the
// parent recompute.
void TcVideoModelItem::setCheckState(int state)
{
    if (state == m_nCheckState) {
        return;
    }
    storeCheckState(state);
}

// The order matters: the parent's epoch is bumped before the parent is told, so a container
// parent's kept childrenState answer no longer matches and is recomputed when
// onChildCheckStateChanged asks for it.
void TcVideoModelItem::storeCheckState(int state)
{
    m_nCheckState = state;
    if (m_pParentItem) {
        ++m_pParentItem->m_nChildStateEpoch;
    }
    reportChange(TcColumnKey::FileName);
    if (m_pParentItem) {
        m_pParentItem->onChildCheckStateChanged(this, state);
    }
}

QString TcVideoModelItem::name() const
{
    return m_strName;
}

// Stores only; unlike the check and play state, a new name reports nothing to the model.
void TcVideoModelItem::setName(const QString& name)
{
    if (name != m_strName) {
        m_strName = name;
    }
}

bool TcVideoModelItem::hasThumbnail() const
{
    return !m_imgThumbnail.isNull();
}

// Scales the base 48 x 36 by the screen factor and truncates: 1.5 gives 72 x 54, 1.25 gives 60 x
// 45.
QSize TcVideoModelItem::thumbnailSize()
{
    const double scale = kxSrcMgr::dpiScale();
    return QSize(int(48 * scale), int(36 * scale));
}

// A stored thumbnail wins; without one, the large picture is squeezed to thumbnailSize on every
// call, ignoring aspect; with neither, the empty stored thumbnail comes back.
QImage TcVideoModelItem::thumbnail() const
{
    if (!m_imgThumbnail.isNull() || m_imgLarge.isNull()) {
        return m_imgThumbnail.picture();
    }
    return m_imgLarge.picture().scaled(thumbnailSize(), Qt::IgnoreAspectRatio,
                                       Qt::FastTransformation);
}

// Scales once on the way in, so reads need no scaling; a null image empties the thumbnail, making
// thumbnail() fall back to the large picture.
void TcVideoModelItem::setThumbnail(const QImage& image)
{
    m_imgThumbnail.set(image.isNull() ? QImage()
                                      : image.scaled(thumbnailSize(), Qt::IgnoreAspectRatio,
                                                     Qt::FastTransformation));
}

// A path QImage cannot load gives a null image, which empties the thumbnail.
void TcVideoModelItem::setThumbnailFromFile(const QString& path)
{
    setThumbnail(QImage(path));
}

QImage TcVideoModelItem::image() const
{
    return m_imgLarge.picture();
}

void TcVideoModelItem::setImage(const QImage& image)
{
    m_imgLarge.set(image);
}

void TcVideoModelItem::setImageFromFile(const QString& path)
{
    setImage(QImage(path));
}

// The profile, edit, output and track answers below suit an item that has none: no index, null
// pointers, zero counts and checks that pass.
QModelIndex TcVideoModelItem::profileIndex() const
{
    return QModelIndex();
}

bool TcVideoModelItem::checkProfile(TcProfileItem*, bool, bool, QString*)
{
    return true;
}

bool TcVideoModelItem::setProfile(const QModelIndex&, TcProfileItem*, bool, bool, QString*)
{
    return true;
}

TcEditSettings* TcVideoModelItem::editSettings()
{
    return nullptr;
}

TcKeepAspect* TcVideoModelItem::aspectSettings()
{
    return nullptr;
}

TcWatermarkInfo* TcVideoModelItem::watermarkInfo()
{
    return nullptr;
}

bool TcVideoModelItem::applyEditSettings(const TcEditSettings*, const TcKeepAspect*,
                                         const TcWatermarkInfo*)
{
    return false;
}

void TcVideoModelItem::updateWatermarkGeometry(const TcEditSettings*, const TcWatermarkInfo*) {}

int TcVideoModelItem::editSettingsList(TcEditSettings**, int)
{
    return 0;
}

int TcVideoModelItem::outputCount(bool) const
{
    return 0;
}

TcOutputSettings* TcVideoModelItem::outputSettings(int, bool)
{
    return nullptr;
}

bool TcVideoModelItem::acceptProfile(TcVideoModelItem*, TcProfileItem*, bool, bool, QString*)
{
    return true;
}

int TcVideoModelItem::frameRateX1000() const
{
    return 0;
}

void TcVideoModelItem::saveSnapshot(const QImage&, bool) {}

int TcVideoModelItem::playState() const
{
    return m_nPlayState;
}

// Only a real change reports the File Name cell to the model.
void TcVideoModelItem::setPlayState(int state)
{
    if (state != m_nPlayState) {
        m_nPlayState = state;
        reportChange(TcColumnKey::FileName);
    }
}

bool TcVideoModelItem::selectAudioTrack(int)
{
    return true;
}

bool TcVideoModelItem::selectSubtitleTrack(int)
{
    return true;
}

TcAudioTrackTable* TcVideoModelItem::audioTrackTable()
{
    return nullptr;
}

TcSubtitleTrackTable* TcVideoModelItem::subtitleTrackTable()
{
    return nullptr;
}

bool TcVideoModelItem::isDVDSource() const
{
    return false;
}

bool TcVideoModelItem::isBDSource() const
{
    return false;
}

bool TcVideoModelItem::checkOutputNameUnique(const TcVideoModelItem*, const QString&) const
{
    return true;
}

bool TcVideoModelItem::validateOutput(QString*, const QString&)
{
    return true;
}

bool TcVideoModelItem::prepareConversion(const QString&, QWidget*)
{
    return true;
}

double TcVideoModelItem::duration() const
{
    return 0;
}

void TcVideoModelItem::notifyDataChanged(TcColumnKey key, int role, const QVariant& value)
{
    emit videoItemDataChanged(key, role, value);
}

// The role alone carries the request; the value is left empty.
void TcVideoModelItem::requestRename(TcColumnKey key)
{
    emit videoItemDataChanged(key, RenameRole, QVariant());
}

void TcVideoModelItem::subtitleCheckState(bool* enabled, bool* checked) const
{
    if (enabled) {
        *enabled = m_bSubtitleEnabled;
    }
    if (checked) {
        *checked = m_bSubtitleChecked;
    }
}

// A disabled subtitle can never be checked: enabled false with checked true stores and signals
// false. Each flag is signalled only when it changed, enabled first.
void TcVideoModelItem::setSubtitleCheckState(bool enabled, bool checked)
{
    const bool newChecked = enabled && checked;
    const bool enabledChanged = enabled != m_bSubtitleEnabled;
    const bool checkedChanged = newChecked != m_bSubtitleChecked;
    m_bSubtitleEnabled = enabled;
    m_bSubtitleChecked = newChecked;
    if (enabledChanged) {
        emit videoItemDataChanged(TcColumnKey::FileName, SubtitleEnabledRole, enabled);
    }
    if (checkedChanged) {
        emit videoItemDataChanged(TcColumnKey::FileName, SubtitleCheckedRole, newChecked);
    }
}

void TcVideoModelItem::resetSubtitleSelection()
{
    emit videoItemDataChanged(TcColumnKey::FileName, SubtitleResetRole, -1);
}

// top goes by reference through the signal, so a directly connected receiver can set it before
// this returns; otherwise it keeps the caller's value.
void TcVideoModelItem::queryCheckBoxChildWidgetTop(int& top)
{
    emit needCheckBoxChildWidgetTop(top);
}

// Builds only when no widget is held and a factory is installed; m_pRowWidget is a QPointer, so it
// turns null when the widget is deleted and the next call builds a fresh one.
QWidget* TcVideoModelItem::rowWidget()
{
    if (!m_pRowWidget && rowWidgetFactory()) {
        m_pRowWidget = rowWidgetFactory()(this);
    }
    return m_pRowWidget;
}

QWidget* TcVideoModelItem::cachedRowWidget() const
{
    return m_pRowWidget;
}

void TcVideoModelItem::releaseRowWidget()
{
    m_pRowWidget = nullptr;
}

// Replaces the factory for every item; widgets already built stay as they are.
void TcVideoModelItem::setRowWidgetFactory(const RowWidgetFactory& factory)
{
    rowWidgetFactory() = factory;
}

// Turns the key text into a QString for the subclass's setData; its success result is dropped.
void TcVideoModelItem::onVideoItemDataChanged(const char* key, int role, QVariant value)
{
    setData(QString::fromUtf8(key), value, role);
}

void TcVideoModelItem::reportChange(TcColumnKey key, int role, const QVariant& value)
{
    if (m_pModel) {
        m_pModel->itemDataChanged(this, key, role, value);
    }
}

void TcVideoModelItem::beginInsertChildren(TcVideoModelItem* item, int first, int last)
{
    if (m_pModel) {
        m_pModel->beginInsertItems(item, first, last);
    }
}

void TcVideoModelItem::endInsertChildren()
{
    if (m_pModel) {
        m_pModel->endInsertItems();
    }
}

void TcVideoModelItem::beginRemoveChildren(TcVideoModelItem* item, int first, int last)
{
    if (m_pModel) {
        m_pModel->beginRemoveItems(item, first, last);
    }
}

void TcVideoModelItem::endRemoveChildren()
{
    if (m_pModel) {
        m_pModel->endRemoveItems();
    }
}

// Without a model the move is allowed, so the caller still reorders its list; with one, the
// model's answer decides.
bool TcVideoModelItem::beginMoveChildren(TcVideoModelItem* source, int first, int last,
                                         TcVideoModelItem* destination, int destinationRow)
{
    return m_pModel ? m_pModel->beginMoveItems(source, first, last, destination, destinationRow)
                    : true;
}

void TcVideoModelItem::endMoveChildren()
{
    if (m_pModel) {
        m_pModel->endMoveItems();
    }
}
