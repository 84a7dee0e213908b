/*
 * Draws one list cell as a label of one kind: the item's name, the source or target kind picture,
 * or the arrow between them. createWidget records the item and its row level, which every later
 * picture lookup uses. Kind pictures are the skin's per-level images, chosen by whether the item
 * has video and is 3D. The target picture is redrawn when the item's type changes, while the arrow
 * is painted centred instead of being set as a pixmap.
 */
#include "mainwindow/itemwidgetlabelcell.h"

#include "model/tccolumnkey.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "widgets/specialskinwidget.h"

#include <QFontMetrics>
#include <QPainter>

ItemWidgetLabelCell::ItemWidgetLabelCell(int kind, QWidget* parent) : QLabel(parent), m_nKind(kind)
{
}

ItemWidgetLabelCell::~ItemWidgetLabelCell() = default;

// Any kind other than the three picture kinds, Description included, reports "describle".
QString ItemWidgetLabelCell::cellTypeName() const
{
    switch (m_nKind) {
    case SourceType:
        return QStringLiteral("videoSourceType");
    case TargetType:
        return QStringLiteral("videoTargetType");
    case Arrow:
        return QStringLiteral("videoArrow");
    default:
        return QStringLiteral("describle");
    }
}

void ItemWidgetLabelCell::createWidget(TcVideoModelItem* item)
{
    m_pItem = item;
    if (m_nKind == Description) {
        setText(item ? item->name() : QString());
        // A long name is elided in the middle rather than widening the row.
        setMinimumWidth(1);
        return;
    }
    m_nLevel = rowLevel(item);
    if (m_nKind == Arrow) {
        // Only the width is reserved here, because paintEvent draws the arrow itself.
        setMinimumWidth(typePicture().deviceIndependentSize().toSize().width());
        return;
    }
    updateTypePicture();
    // Only target pictures follow data changes; the source picture is fixed when the cell is made.
    if (m_nKind == TargetType && item)
        connect(item, &TcVideoModelItem::videoItemDataChanged, this,
                &ItemWidgetLabelCell::onVideoItemDataChanged);
}

QImage ItemWidgetLabelCell::typePicture() const
{
    return typePicture(m_nKind, m_pItem, m_nLevel);
}

QImage ItemWidgetLabelCell::typePicture(int kind, TcVideoModelItem* item, int level)
{
    using Prop = SpecialSkinWidget::Prop;
    SpecialSkinWidget* skin = SpecialSkinWidget::instance();
    if (kind == Arrow) {
        // The first picture serves level 1 and every level beyond the fourth.
        return skin->levelImage(Prop::thumbArrow, level >= 2 && level <= 4 ? level : 1);
    }
    // Description and any unknown kind get a null image.
    if (kind != SourceType && kind != TargetType)
        return QImage();
    // Without an item, or for a target whose item has no model, both flags stay false and the
    // audio picture is used.
    bool hasVideo = false;
    bool is3D = false;
    if (item) {
        if (kind == SourceType)
            TcVideoModel::sourceKind(item, &hasVideo, &is3D);
        else if (TcVideoModel* model = item->model())
            model->targetKind(model->indexFromItem(item), &hasVideo, &is3D);
    }
    const Prop prop = !hasVideo ? Prop::thumbAudioTypeImage
                      : is3D    ? Prop::thumb3DTypeImage
                                : Prop::thumb2DTypeImage;
    // One picture per level 1 to 3; the fourth serves every deeper level.
    return skin->levelImage(prop, level >= 1 && level <= 3 ? level : 4);
}

void ItemWidgetLabelCell::updateTypePicture()
{
    setPixmap(QPixmap::fromImage(typePicture()));
}

void ItemWidgetLabelCell::onVideoItemDataChanged(const char* key, int, const QVariant&)
{
    if (m_nKind == TargetType && key == TcColumnKey::Type)
        updateTypePicture();
}

void ItemWidgetLabelCell::paintEvent(QPaintEvent* event)
{
    if (m_nKind == Arrow) {
        const QImage arrow = typePicture();
        if (!arrow.isNull()) {
            QPainter painter(this);
            const QSize size = arrow.deviceIndependentSize().toSize();
            // Integer halving centres the picture; in a cell smaller than the picture the offsets
            // go negative and it is clipped on both sides.
            painter.drawImage((width() - size.width()) / 2, (height() - size.height()) / 2, arrow);
        }
        return;
    }
    // The name is read and measured only at the first paint while the cached name is empty, so
    // later resizes keep that text. For example, a 180 px name in a 100 px cell is elided in the
    // middle to 100 px and gets the whole name as its tooltip. A name that fits keeps the text
    // from createWidget and gets no tooltip.
    if (m_nKind == Description && m_strDescription.isEmpty() && m_pItem) {
        m_strDescription = m_pItem->name();
        const QFontMetrics metrics(font());
        if (width() < metrics.boundingRect(m_strDescription).width()) {
            setText(metrics.elidedText(m_strDescription, Qt::ElideMiddle, width()));
            setToolTip(m_strDescription);
        }
    }
    QLabel::paintEvent(event);
}
