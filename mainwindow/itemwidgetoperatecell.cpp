#include "mainwindow/itemwidgetoperatecell.h"

#include "mainwindow/tcvideoview.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"

#include <QToolButton>
#include <QVBoxLayout>

ItemWidgetOperateCell::ItemWidgetOperateCell(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setObjectName(QStringLiteral("btnOperateFrm"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto makeButton = [&](const char* name, void (ItemWidgetOperateCell::*slot)()) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, slot);
        return button;
    };
    m_pRemove = makeButton("listRemoveBtn", &ItemWidgetOperateCell::onRemove);
    m_pUp = makeButton("listUpBtn", &ItemWidgetOperateCell::onUp);
    m_pDown = makeButton("listDownBtn", &ItemWidgetOperateCell::onDown);
    layout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

ItemWidgetOperateCell::~ItemWidgetOperateCell() = default;

QString ItemWidgetOperateCell::cellTypeName() const
{
    return QStringLiteral("operation");
}

void ItemWidgetOperateCell::createWidget(TcVideoModelItem* item)
{
    m_pItem = item;
    const int level = rowLevel(item);
    setObjectName(levelledName(QStringLiteral("btnOperateFrm"), level));
    m_pRemove->setObjectName(levelledName(QStringLiteral("listRemoveBtn"), level));
    m_pUp->setObjectName(levelledName(QStringLiteral("listUpBtn"), level));
    m_pDown->setObjectName(levelledName(QStringLiteral("listDownBtn"), level));
    if (item && item->type() == TcVideoModelItem::DVDChapterItemType)
        m_pRemove->hide();
    m_pRemove->setToolTip(tr("Remove"));
    m_pUp->setToolTip(tr("Move Up"));
    m_pDown->setToolTip(tr("Move Down"));
}

QModelIndex ItemWidgetOperateCell::rowIndex() const
{
    return m_pItem && m_pItem->model() ? m_pItem->model()->indexFromItem(m_pItem) : QModelIndex();
}

void ItemWidgetOperateCell::paintEvent(QPaintEvent* event)
{
    TcVideoModel* model = m_pItem ? m_pItem->model() : nullptr;
    const QModelIndex index = rowIndex();
    const bool movable = model && model->isMovableIndex(index);
    m_pUp->setEnabled(movable && !model->isFirstRow(index));
    m_pDown->setEnabled(movable && !model->isLastRow(index));
    QFrame::paintEvent(event);
}

void ItemWidgetOperateCell::onProperty()
{
    if (TcVideoView* view = m_pItem ? listView(m_pItem) : nullptr)
        view->requestProfileSetting(rowIndex());
}

void ItemWidgetOperateCell::onRemove()
{
    if (TcVideoView* view = m_pItem ? listView(m_pItem) : nullptr)
        view->requestDelete(rowIndex());
}

void ItemWidgetOperateCell::onUp()
{
    if (TcVideoView* view = m_pItem ? listView(m_pItem) : nullptr)
        view->requestMoveUp(rowIndex());
}

void ItemWidgetOperateCell::onDown()
{
    if (TcVideoView* view = m_pItem ? listView(m_pItem) : nullptr)
        view->requestMoveDown(rowIndex());
}
