#include "mainwindow/itemwidgetioinfocell.h"

#include "app/kxsrcmgr.h"
#include "mainwindow/cautoscaletextlabel.h"
#include "mainwindow/itemwidgetlabelcell.h"
#include "mainwindow/tcvideoview.h"
#include "model/tccolumnkey.h"
#include "model/tceditsettings.h"
#include "model/tcoutputsettings.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

const char ItemWidgetIOInfoCell::NamePattern[] = "[^?\\\\/:\"|*<>\\x{0}-\\x{1F}\\x{7F}]{0,256}";

namespace {
QFrame* plainFrame(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Plain);
    return frame;
}

QSpacerItem* expanding()
{
    return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The height a rename editor has: the names keep it, so that a row does not change its height
// when one is renamed. One editor that is never shown answers for every row, whose own editors
// are made only when a row is renamed.
int nameEditorHeight()
{
    static QPointer<QLineEdit> probe;
    if (!probe) {
        probe = new QLineEdit;
        probe->setObjectName(QStringLiteral("listNameEdit"));
    }
    return probe->sizeHint().height();
}
} // namespace

ItemWidgetIOInfoCell::ItemWidgetIOInfoCell(bool noProfile, QWidget* parent)
    : QFrame(parent), m_bNoProfile(noProfile)
{
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setObjectName(QStringLiteral("listIOInfoFrm"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pSourceFrm = plainFrame(this);
    m_pSourceFrm->setObjectName(QStringLiteral("listSrcInfoFrm"));
    auto* source = new QVBoxLayout(m_pSourceFrm);
    source->setContentsMargins(0, 0, 0, 0);
    source->setSpacing(0);
    m_pSourceName = new CAutoScaleTextLabel(m_pSourceFrm);
    m_pSourceName->setObjectName(QStringLiteral("listSrclbl"));
    m_pResolution = new QLabel(m_pSourceFrm);
    m_pResolution->setObjectName(QStringLiteral("listDetailLbl"));
    m_pSourceLength = new QLabel(m_pSourceFrm);
    m_pSourceLength->setObjectName(QStringLiteral("listDetailLbl"));
    source->addWidget(m_pSourceName);
    source->addWidget(m_pResolution);
    source->addWidget(m_pSourceLength);

    m_pTypeFrm = plainFrame(this);
    m_pTypeFrm->setObjectName(QStringLiteral("listTypeFrm"));
    auto* types = new QHBoxLayout(m_pTypeFrm);
    types->setContentsMargins(0, 0, 0, 0);
    m_pSourceType = new ItemWidgetLabelCell(ItemWidgetLabelCell::SourceType, m_pTypeFrm);
    m_pArrow = new ItemWidgetLabelCell(ItemWidgetLabelCell::Arrow, m_pTypeFrm);
    m_pTargetType = new ItemWidgetLabelCell(ItemWidgetLabelCell::TargetType, m_pTypeFrm);
    types->addItem(expanding());
    types->addWidget(m_pSourceType);
    types->addWidget(m_pArrow);
    types->addWidget(m_pTargetType);
    types->addItem(expanding());

    m_pTargetFrm = plainFrame(this);
    m_pTargetFrm->setObjectName(QStringLiteral("listTarInfoFrm"));
    auto* target = new QVBoxLayout(m_pTargetFrm);
    target->setContentsMargins(0, 0, 0, 0);
    target->setSpacing(0);
    m_pNameRow = plainFrame(m_pTargetFrm);
    m_pNameRow->setObjectName(QStringLiteral("listNameRowFrm"));
    auto* nameRow = new QHBoxLayout(m_pNameRow);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(4);
    m_pTargetName = new CAutoScaleTextLabel(m_pNameRow);
    m_pTargetName->setObjectName(QStringLiteral("listTarlbl"));
    m_pTargetName->setDoubleClickEnabled(true);
    m_pEditBtn = new QToolButton(m_pNameRow);
    m_pEditBtn->setObjectName(QStringLiteral("listEditBtn"));
    m_pEditBtn->setFocusPolicy(Qt::NoFocus);
    m_pEditBtn->hide();
    nameRow->addWidget(m_pTargetName);
    nameRow->addWidget(m_pEditBtn);
    nameRow->addItem(expanding());
    m_pOutputResolution = new QLabel(m_pTargetFrm);
    m_pOutputResolution->setObjectName(QStringLiteral("listDetailLbl"));
    m_pDuration = new QLabel(m_pTargetFrm);
    m_pDuration->setObjectName(QStringLiteral("listDetailLbl"));
    target->addWidget(m_pNameRow);
    target->addWidget(m_pOutputResolution);
    target->addWidget(m_pDuration);

    layout->addWidget(m_pSourceFrm);
    layout->addItem(expanding());
    layout->addWidget(m_pTypeFrm);
    layout->addItem(expanding());
    layout->addWidget(m_pTargetFrm);

    const int nameHeight = nameEditorHeight();
    m_pSourceName->setMinimumHeight(nameHeight);
    m_pTargetName->setMinimumHeight(nameHeight);
    // The two columns share the width equally, whatever the names, so that the kind pictures of
    // every row line up; long names are elided rather than widening the row.
    m_pSourceFrm->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_pTargetFrm->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->setStretchFactor(m_pSourceFrm, 1);
    layout->setStretchFactor(m_pTargetFrm, 1);

    if (m_bNoProfile) {
        m_pNameRow->hide();
        m_pOutputResolution->hide();
        m_pTypeFrm->hide();
    }

    connect(kxSrcMgr::instance(), &kxSrcMgr::languageChanged, this,
            &ItemWidgetIOInfoCell::updateLanguage);
    connect(m_pEditBtn, &QToolButton::clicked, this, &ItemWidgetIOInfoCell::onEditBtnClicked);
    connect(m_pTargetName, &CAutoScaleTextLabel::doubleCliked, this,
            &ItemWidgetIOInfoCell::onEditBtnClicked);
}

ItemWidgetIOInfoCell::~ItemWidgetIOInfoCell() = default;

QString ItemWidgetIOInfoCell::cellTypeName() const
{
    return QStringLiteral("ioinfo");
}

QString ItemWidgetIOInfoCell::displayValue(const char* key) const
{
    return m_pItem ? m_pItem->data(QLatin1String(key), Qt::DisplayRole).toString() : QString();
}

void ItemWidgetIOInfoCell::createWidget(TcVideoModelItem* item)
{
    m_pItem = item;
    m_pTargetType->createWidget(item);
    m_pSourceType->createWidget(item);
    m_pArrow->createWidget(item);
    m_pSourceName->setFullText(item ? item->name() : QString());
    m_pResolution->setText(displayValue(TcColumnKey::Resolution));
    m_pSourceLength->setText(displayValue(TcColumnKey::OriginalLength));
    m_pTargetName->setFullText(displayValue(TcColumnKey::OutputName));
    m_pDuration->setText(displayValue(TcColumnKey::Duration));
    refreshOutputResolution();
    if (item)
        connect(item, &TcVideoModelItem::videoItemDataChanged, this,
                &ItemWidgetIOInfoCell::onVideoItemDataChanged);
    const int level = rowLevel(item);
    setObjectName(levelledName(QStringLiteral("listIOInfoFrm"), level));
    m_pSourceFrm->setObjectName(levelledName(QStringLiteral("listSrcInfoFrm"), level));
    m_pTargetFrm->setObjectName(levelledName(QStringLiteral("listTarInfoFrm"), level));
    m_pTargetName->setObjectName(levelledName(QStringLiteral("listTarlbl"), level));
    m_nLevel = level;
    if (m_pNameEdit)
        m_pNameEdit->setObjectName(levelledName(QStringLiteral("listNameEdit"), level));
    m_pEditBtn->setObjectName(levelledName(QStringLiteral("listEditBtn"), level));
    if (TcVideoView* view = listView(item))
        m_pEditBtn->installEventFilter(view);
    m_pEditBtn->setToolTip(tr("Rename"));
}

QString ItemWidgetIOInfoCell::outputResolutionText() const
{
    if (!m_pItem)
        return QString();
    bool hasVideo = false;
    TcVideoModel::sourceKind(m_pItem, &hasVideo, nullptr);
    if (!hasVideo)
        return QString();
    const TcOutputSettings* output = m_pItem->outputSettings(0, false);
    if (!output)
        return QString();
    int width = output->width;
    int height = output->height;
    const TcEditSettings* settings = m_pItem->editSettings();
    if (!settings && m_pItem->type() == TcVideoModelItem::TrimItemType && m_pItem->childCount() > 0)
        settings = m_pItem->child(0)->editSettings();
    if (output->outputControl != TcOutputSettings::AudioOnly && settings &&
        (settings->flags & TcEditSettings::Video3DFlag)) {
        // Full-size split-screen 3D doubles the frame in the direction of the split.
        if (settings->video3D.outputType == 1)
            width *= 2;
        else if (settings->video3D.outputType == 3)
            height *= 2;
    }
    if (width == 0 && height == 0)
        return QString();
    return QStringLiteral("%1*%2").arg(width).arg(height);
}

void ItemWidgetIOInfoCell::refreshOutputResolution()
{
    m_pOutputResolution->setText(outputResolutionText());
}

void ItemWidgetIOInfoCell::onVideoItemDataChanged(const char* key, int role, const QVariant&)
{
    if (key == TcColumnKey::OutputName && role == TcVideoModelItem::RenameRole) {
        onEditBtnClicked();
    } else if (key == TcColumnKey::Profile) {
        m_pTargetName->setFullText(displayValue(TcColumnKey::OutputName));
        refreshOutputResolution();
    } else if (key == TcColumnKey::Resolution) {
        refreshOutputResolution();
    }
    if (m_pItem && m_pItem->type() == TcVideoModelItem::TrimMediaItemType &&
        key == TcColumnKey::FileName) {
        m_pSourceName->setFullText(m_pItem->name());
        m_pTargetName->setFullText(displayValue(TcColumnKey::OutputName));
    }
}

QLineEdit* ItemWidgetIOInfoCell::nameEditor()
{
    if (m_pNameEdit)
        return m_pNameEdit;
    m_pNameEdit = new QLineEdit(m_pNameRow);
    m_pNameEdit->setObjectName(levelledName(QStringLiteral("listNameEdit"), m_nLevel));
    m_pNameEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString::fromUtf8(NamePattern)), m_pNameEdit));
    m_pNameEdit->hide();
    // In the name's place, before the rename button.
    if (auto* nameRow = qobject_cast<QHBoxLayout*>(m_pNameRow->layout()))
        nameRow->insertWidget(nameRow->indexOf(m_pTargetName) + 1, m_pNameEdit);
    connect(m_pNameEdit, &QLineEdit::editingFinished, this, &ItemWidgetIOInfoCell::onEditFinished);
    return m_pNameEdit;
}

void ItemWidgetIOInfoCell::onEditBtnClicked()
{
    nameEditor();
    m_bEditing = true;
    m_pEditBtn->hide();
    m_pTargetName->hide();
    m_pNameEdit->setFocus();
    m_pNameEdit->setText(
        m_pItem ? m_pItem->data(QLatin1String(TcColumnKey::OutputName), Qt::EditRole).toString()
                : QString());
    m_pNameEdit->show();
    m_pNameEdit->selectAll();
}

void ItemWidgetIOInfoCell::onEditFinished()
{
    if (!m_bEditing)
        return;
    m_bEditing = false;
    m_pNameEdit->hide();
    m_pTargetName->show();
    const QString text = m_pNameEdit->text().trimmed();
    if (m_pItem && !text.isEmpty() &&
        text != m_pItem->data(QLatin1String(TcColumnKey::OutputName), Qt::EditRole).toString()) {
        m_pItem->setData(QLatin1String(TcColumnKey::OutputName), text, Qt::EditRole);
        m_pTargetName->setFullText(displayValue(TcColumnKey::OutputName));
    }
    update();
}

void ItemWidgetIOInfoCell::updateLanguage(const QString&)
{
    m_pSourceName->setFullText(m_pItem ? m_pItem->name() : QString());
}

void ItemWidgetIOInfoCell::paintEvent(QPaintEvent* event)
{
    TcVideoView* view = listView(m_pItem);
    const bool underPointer =
        view && m_pItem && TcVideoModel::itemFromIndex(view->indexUnderCursor()) == m_pItem;
    m_pEditBtn->setVisible(underPointer && !m_bEditing && !m_bNoProfile);
    QFrame::paintEvent(event);
}
