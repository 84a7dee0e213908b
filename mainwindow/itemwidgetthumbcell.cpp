/*
 * Draws a row's thumbnail at a size set by the row level and the screen scale. For playable rows
 * under the pointer it also draws a play or pause button, and a release on that button requests
 * play. createWidget must run first: it stores the item, treats rows with edit settings as
 * playable, and sets the level-based name and picture size. Painting asks the list view which row
 * is under the cursor; mouse moves only trigger a repaint.
 */
#include "mainwindow/itemwidgetthumbcell.h"

#include "app/kxsrcmgr.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "widgets/specialskinwidget.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

ItemWidgetThumbCell::ItemWidgetThumbCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("listThumb"));
}

ItemWidgetThumbCell::~ItemWidgetThumbCell() = default;

QString ItemWidgetThumbCell::cellTypeName() const
{
    return QStringLiteral("thumbnail");
}

void ItemWidgetThumbCell::createWidget(TcVideoModelItem* item)
{
    m_pItem = item;
    if (item && item->editSettings()) {
        m_bPlayable = true;
        setMouseTracking(true);
    }
    m_nLevel = rowLevel(item);
    setObjectName(levelledName(QStringLiteral("listThumb"), m_nLevel));
    const double f = kxSrcMgr::dpiScale();
    const bool small = m_nLevel >= 4;
    // Rows of level 4 and deeper use 108×81. At scale 1.5 a level 1 row gets 174×130, since 87 ×
    // 1.5 = 130.5 is truncated.
    m_nPictureWidth = int(std::trunc((small ? 108 : 116) * f));
    m_nPictureHeight = int(std::trunc((small ? 81 : 87) * f));
    setMinimumWidth(m_nPictureWidth);
}

QPixmap ItemWidgetThumbCell::playPicture(int position) const
{
    using Prop = SpecialSkinWidget::Prop;
    const bool playing = m_pItem && m_pItem->playState() == 1;
    Prop prop = playing ? Prop::itemPauseImageLV1 : Prop::itemPlayImageLV1;
    // Only levels 2 and 4 have pictures of their own; every other level uses the level 1 pictures.
    if (m_nLevel == 2)
        prop = playing ? Prop::itemPauseImageLV2 : Prop::itemPlayImageLV2;
    else if (m_nLevel == 4)
        prop = playing ? Prop::itemPauseImageLV4 : Prop::itemPlayImageLV4;
    return SpecialSkinWidget::instance()->pixmap(prop, position);
}

QRect ItemWidgetThumbCell::playRect() const
{
    // Sized from the normal picture only, so the hit area stays the same while hovering.
    const QSize size = playPicture(0).deviceIndependentSize().toSize();
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

bool ItemWidgetThumbCell::isUnderPointer() const
{
    TcVideoView* view = listView(m_pItem);
    return view && m_pItem && TcVideoModel::itemFromIndex(view->indexUnderCursor()) == m_pItem;
}

void ItemWidgetThumbCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_pItem) {
        const QImage image = m_pItem->image();
        if (!image.isNull()) {
            // Scaled again on each paint, stretched to fill the size without smoothing, then
            // centred.
            const QImage scaled = image.scaled(m_nPictureWidth, m_nPictureHeight,
                                               Qt::IgnoreAspectRatio, Qt::FastTransformation);
            painter.drawImage((width() - scaled.width()) / 2, (height() - scaled.height()) / 2,
                              scaled);
        }
    }
    if (m_bPlayable && isUnderPointer()) {
        const QRect normal = playRect();
        const bool inside = normal.contains(mapFromGlobal(QCursor::pos()));
        const QPixmap picture = playPicture(inside ? 1 : 0);
        if (!picture.isNull()) {
            const QSize size = picture.deviceIndependentSize().toSize();
            painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2,
                               picture);
        }
    }
}

void ItemWidgetThumbCell::mouseMoveEvent(QMouseEvent* event)
{
    // Each move repaints, so the hover picture follows the pointer.
    update();
    QWidget::mouseMoveEvent(event);
}

void ItemWidgetThumbCell::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_bPlayable || event->button() != Qt::LeftButton)
        return;
    // Only a release inside the button requests play; where the press landed doesn't matter.
    if (playRect().contains(event->position().toPoint())) {
        TcVideoView* view = listView(m_pItem);
        if (view && m_pItem)
            view->requestPlay(m_pItem->model()->indexFromItem(m_pItem));
    }
    // The release is accepted even when it falls outside the button.
    event->accept();
}
