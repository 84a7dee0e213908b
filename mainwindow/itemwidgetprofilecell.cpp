#include "mainwindow/itemwidgetprofilecell.h"

#include "mainwindow/tcvideoview.h"
#include "model/tccolumnkey.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "profiles/tcprofilebox.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"

#include <QEvent>

ItemWidgetProfileCell::ItemWidgetProfileCell()
{
    m_pBox = new TcProfileBox(nullptr);
    m_pBox->setObjectName(QStringLiteral("listProfileCombox"));
    setParent(m_pBox);
    m_pBox->installEventFilter(this);
}

ItemWidgetProfileCell::~ItemWidgetProfileCell() = default;

QString ItemWidgetProfileCell::cellTypeName() const
{
    return QStringLiteral("profile");
}

QWidget* ItemWidgetProfileCell::widget()
{
    return m_pBox;
}

TcProfileItem* ItemWidgetProfileCell::profileOf(TcVideoModelItem* item)
{
    TcVideoModel* model = item ? item->model() : nullptr;
    TcProfileModel* profiles = model ? model->profileModel() : nullptr;
    const QModelIndex index = item ? item->profileIndex() : QModelIndex();
    if (!profiles || !index.isValid())
        return nullptr;
    TcProfileModelItem* node = profiles->nodeFromInternalId(index.internalId());
    return node && node->nodeType() == TcProfileModelItem::ProfileNode
               ? static_cast<TcProfileItem*>(node)
               : nullptr;
}

void ItemWidgetProfileCell::createWidget(TcVideoModelItem* item)
{
    m_pItem = item;
    m_pBox->setObjectName(levelledName(QStringLiteral("listProfileCombox"), rowLevel(item)));
    if (!item)
        return;
    connect(item, &TcVideoModelItem::videoItemDataChanged, this,
            &ItemWidgetProfileCell::onVideoItemDataChanged);
    connect(this, &ItemWidgetProfileCell::videoItemDataChanged, item,
            &TcVideoModelItem::onVideoItemDataChanged);
    m_pBox->setArrowMode(TcProfileBox::LargeIconOnly);
    TcVideoModel* model = item->model();
    m_pBox->setProfileModel(model ? model->profileModel() : nullptr, item->profileIndex());
    connect(m_pBox, &TcProfileBox::currentItemIndexChanged, this,
            &ItemWidgetProfileCell::onProfileItemChanged);
    updateToolTip();
    if (TcVideoView* view = listView(item))
        m_pBox->installEventFilter(view);
}

bool ItemWidgetProfileCell::eventFilter(QObject* watched, QEvent* event)
{
    // A combo box builds its drop-down (a frame with a list view, its scroll bars and scroll
    // buttons) as soon as a style or font change reaches it, only to hand the change on; a row
    // gets several while the list's style sheet takes hold, and a list holds thousands of rows.
    // Until the picker first opens there is no drop-down to restyle: the box only needs its new
    // size and a paint. The drop-down made when the picker opens takes the style it finds.
    const bool restyled =
        event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange;
    if (watched == m_pBox && restyled && !m_pBox->popupView()) {
        m_pBox->updateGeometry();
        m_pBox->update();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ItemWidgetProfileCell::onVideoItemDataChanged(const char* key, int, const QVariant&)
{
    if (key != TcColumnKey::Profile || !m_pItem)
        return;
    const QModelIndex index = m_pItem->profileIndex();
    if (index != m_pBox->currentItemIndex())
        m_pBox->setCurrentItemIndex(index);
    updateToolTip();
}

void ItemWidgetProfileCell::updateToolTip()
{
    // The closed box shows only the profile's picture; its name is a hover away.
    const TcProfileItem* profile = profileOf(m_pItem);
    m_pBox->setToolTip(profile ? profile->displayName() : QString());
}

void ItemWidgetProfileCell::onProfileItemChanged(const QModelIndex& index)
{
    if (!m_pItem || index == m_pItem->profileIndex())
        return;
    m_pItem->setProfile(index, nullptr, false, false, nullptr);
    if (TcVideoModel* model = m_pItem->model())
        model->itemDataChanged(m_pItem, TcColumnKey::Profile, 0, QVariant());
}
