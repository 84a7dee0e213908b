/*
 * Shows a row's input/output summary (source name, resolution and length, kind pictures, output
 * name, output resolution, duration, and a rename button) by drawing it instead of holding child
 * widgets. A hidden template widget for each combination of list viewport, level and profile mode,
 * built by the tag constructor and found by templateFor, carries the skinned labels. layoutParts
 * writes this row's texts and pictures into the template, runs its layouts at the cell's size and
 * copies out each part's rectangle, and paintEvent then draws each part through the template
 * widgets' styles at those rectangles. createWidget fills the texts and pictures from the item and
 * onVideoItemDataChanged keeps them current, while setPartText and invalidateLayout mark the
 * cached layout stale. Only renaming makes a real widget, a QLineEdit placed where the template's
 * editor sits; mouse handlers act as the rename button, and the accessibility classes expose the
 * drawn parts.
 */
#include "mainwindow/itemwidgetioinfocell.h"

#include "app/kxsrcmgr.h"
#include "mainwindow/cautoscaletextlabel.h"
#include "mainwindow/itemwidgetlabelcell.h"
#include "mainwindow/itemwidgetpartaccessible.h"
#include "mainwindow/tcvideoview.h"
#include "model/tccolumnkey.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

const char ItemWidgetIOInfoCell::NamePattern[] = "[^?\\\\/:\"|*<>\\x{0}-\\x{1F}\\x{7F}]{0,256}";

namespace {
QFrame* plainFrame(QWidget* parent)
{
    // The template frames draw no frame of their own, only what the style sheet gives PE_Widget.
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Plain);
    return frame;
}

QSpacerItem* expanding()
{
    // Takes spare width: in the outer layout, the two spacers around the kind frame keep it
    // between the columns, and in the name row one spacer packs the name and button to the start.
    return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The template's rename button hands out the style option it would paint itself with.
class EditButtonTemplate : public QToolButton
{
public:
    using QToolButton::initStyleOption;
    using QToolButton::QToolButton;
};

QRect rectIn(const QWidget* widget, const QWidget* root)
{
    // A part hidden relative to the root gets an empty rect, so painting and hit tests skip it; in
    // no-profile mode, for example, the target name and button have none.
    return widget->isVisibleTo(root) ? QRect(widget->mapTo(root, QPoint(0, 0)), widget->size())
                                     : QRect();
}

// Where a label draws its contents inside its rectangle.
QRect labelContents(const QLabel* label, const QRect& rect)
{
    // Takes away the label's contents margins and then its margin on every side, the area QLabel
    // itself draws in.
    QRect contents = rect.marginsRemoved(label->contentsMargins());
    const int margin = label->margin();
    return contents.adjusted(margin, margin, -margin, -margin);
}
} // namespace

// The styled widgets a cell used to be made of, laid out with a row's texts to place its parts.
struct ItemWidgetIOInfoCell::Template
{
    QWidget* host = nullptr;
    int level = 1;
    bool noProfile = false;
    QFrame* sourceFrm = nullptr;
    QFrame* typeFrm = nullptr;
    QFrame* targetFrm = nullptr;
    QFrame* nameRow = nullptr;
    CAutoScaleTextLabel* sourceName = nullptr;
    QLabel* resolution = nullptr;
    QLabel* sourceLength = nullptr;
    ItemWidgetLabelCell* sourceType = nullptr;
    ItemWidgetLabelCell* arrow = nullptr;
    ItemWidgetLabelCell* targetType = nullptr;
    CAutoScaleTextLabel* targetName = nullptr;
    QLineEdit* nameEdit = nullptr;
    EditButtonTemplate* editBtn = nullptr;
    QLabel* outputResolution = nullptr;
    QLabel* duration = nullptr;
    qint64 sourcePictureKey = 0;
    qint64 targetPictureKey = 0;

    // Maps a Part to the template widget that stands for it; any other value gives null.
    QWidget* part(int which) const
    {
        switch (which) {
        case SourceName:
            return sourceName;
        case Resolution:
            return resolution;
        case SourceLength:
            return sourceLength;
        case SourceType:
            return sourceType;
        case Arrow:
            return arrow;
        case TargetType:
            return targetType;
        case TargetName:
            return targetName;
        case EditButton:
            return editBtn;
        case OutputResolution:
            return outputResolution;
        case Duration:
            return duration;
        default:
            return nullptr;
        }
    }
    // Null for parts that are not QLabels, such as the rename button.
    QLabel* label(int which) const { return qobject_cast<QLabel*>(part(which)); }
};

namespace {
// Every template there is, each a hidden child of its list's viewport (so that it takes the
// fonts and style sheets the rows of that list take), or a window of its own for cells shown
// by no list.
QList<ItemWidgetIOInfoCell*>& templateRoots()
{
    // Holds only template cells: the template constructor's instances are added by templateFor and
    // removed in the destructor.
    static QList<ItemWidgetIOInfoCell*> roots;
    return roots;
}
} // namespace

// A non-null m_pTemplate marks this instance as a template, which makes sizeHint, the layout and
// the editor code take their template paths.
ItemWidgetIOInfoCell::ItemWidgetIOInfoCell(TemplateTag, int level, bool noProfile)
    : m_bNoProfile(noProfile), m_nLevel(level), m_pTemplate(new Template)
{
    Template& t = *m_pTemplate;
    t.level = level;
    t.noProfile = noProfile;
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    // Named by level, as createWidget names row cells, so that the same level-specific style rules
    // match both.
    setObjectName(levelledName(QStringLiteral("listIOInfoFrm"), level));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The template is laid out at any size a row's cell has, also below its minimum.
    layout->setSizeConstraint(QLayout::SetNoConstraint);

    t.sourceFrm = plainFrame(this);
    t.sourceFrm->setObjectName(levelledName(QStringLiteral("listSrcInfoFrm"), level));
    auto* source = new QVBoxLayout(t.sourceFrm);
    source->setContentsMargins(0, 0, 0, 0);
    source->setSpacing(0);
    t.sourceName = new CAutoScaleTextLabel(t.sourceFrm);
    t.sourceName->setObjectName(QStringLiteral("listSrclbl"));
    t.resolution = new QLabel(t.sourceFrm);
    t.resolution->setObjectName(QStringLiteral("listDetailLbl"));
    t.sourceLength = new QLabel(t.sourceFrm);
    t.sourceLength->setObjectName(QStringLiteral("listDetailLbl"));
    source->addWidget(t.sourceName);
    source->addWidget(t.resolution);
    source->addWidget(t.sourceLength);

    t.typeFrm = plainFrame(this);
    t.typeFrm->setObjectName(QStringLiteral("listTypeFrm"));
    auto* types = new QHBoxLayout(t.typeFrm);
    types->setContentsMargins(0, 0, 0, 0);
    t.sourceType = new ItemWidgetLabelCell(ItemWidgetLabelCell::SourceType, t.typeFrm);
    t.arrow = new ItemWidgetLabelCell(ItemWidgetLabelCell::Arrow, t.typeFrm);
    t.targetType = new ItemWidgetLabelCell(ItemWidgetLabelCell::TargetType, t.typeFrm);
    types->addItem(expanding());
    types->addWidget(t.sourceType);
    types->addWidget(t.arrow);
    types->addWidget(t.targetType);
    types->addItem(expanding());

    t.targetFrm = plainFrame(this);
    t.targetFrm->setObjectName(levelledName(QStringLiteral("listTarInfoFrm"), level));
    auto* target = new QVBoxLayout(t.targetFrm);
    target->setContentsMargins(0, 0, 0, 0);
    target->setSpacing(0);
    t.nameRow = plainFrame(t.targetFrm);
    t.nameRow->setObjectName(QStringLiteral("listNameRowFrm"));
    auto* nameRow = new QHBoxLayout(t.nameRow);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(4);
    t.targetName = new CAutoScaleTextLabel(t.nameRow);
    t.targetName->setObjectName(levelledName(QStringLiteral("listTarlbl"), level));
    t.nameEdit = new QLineEdit(t.nameRow);
    t.nameEdit->setObjectName(levelledName(QStringLiteral("listNameEdit"), level));
    // The editor and the button start hidden; layoutParts switches them for whichever row is being
    // laid out.
    t.nameEdit->hide();
    t.editBtn = new EditButtonTemplate(t.nameRow);
    t.editBtn->setObjectName(levelledName(QStringLiteral("listEditBtn"), level));
    t.editBtn->setFocusPolicy(Qt::NoFocus);
    t.editBtn->hide();
    nameRow->addWidget(t.targetName);
    nameRow->addWidget(t.nameEdit);
    nameRow->addWidget(t.editBtn);
    nameRow->addItem(expanding());
    t.outputResolution = new QLabel(t.targetFrm);
    t.outputResolution->setObjectName(QStringLiteral("listDetailLbl"));
    t.duration = new QLabel(t.targetFrm);
    t.duration->setObjectName(QStringLiteral("listDetailLbl"));
    target->addWidget(t.nameRow);
    target->addWidget(t.outputResolution);
    target->addWidget(t.duration);

    layout->addWidget(t.sourceFrm);
    layout->addItem(expanding());
    layout->addWidget(t.typeFrm);
    layout->addItem(expanding());
    layout->addWidget(t.targetFrm);

    // The two columns share the width equally, whatever the names, so that the kind pictures of
    // every row line up; long names are elided rather than widening the row.
    t.sourceFrm->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    t.targetFrm->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->setStretchFactor(t.sourceFrm, 1);
    layout->setStretchFactor(t.targetFrm, 1);

    // No-profile templates keep only the source column and the duration; the target name row,
    // output resolution and kind pictures do not take part in the layout.
    if (noProfile) {
        t.nameRow->hide();
        t.outputResolution->hide();
        t.typeFrm->hide();
    }
    // The template itself is never shown; its parts count in its layout all the same.
    for (QWidget* child : findChildren<QWidget*>()) {
        // hide() sets the explicit flag, so the editor, the button and the parts hidden for
        // no-profile stay hidden. The others are shown so that isVisibleTo the template is true,
        // which rectIn needs to give them a rect.
        if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
    }
}

namespace {
// A part the cell draws, as assistive tools see it: a text, or the rename button they can press.
class IOInfoPartAccessible : public ItemWidgetPartAccessible
{
public:
    IOInfoPartAccessible(ItemWidgetIOInfoCell* cell, ItemWidgetIOInfoCell::Part part)
        : ItemWidgetPartAccessible(cell), m_cell(cell), m_part(part)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // A part counts as invisible when the cell has gone, is hidden, or has no rect in the
        // current layout.
        state.invisible = !m_cell || !m_cell->isVisible() || !m_cell->isPartVisible(m_part);
        state.disabled = m_cell && !m_cell->isEnabled();
        return state;
    }

protected:
    bool isButton() const override { return m_part == ItemWidgetIOInfoCell::EditButton; }
    // The button is named by its tooltip; texts by the whole text, also where elided.
    QString partName() const override { return m_cell->partText(m_part); }
    QRect partRect() const override { return m_cell->partRect(m_part); }
    void press() override
    {
        if (!m_cell->isEditing())
            m_cell->onEditBtnClicked();
    }

private:
    QPointer<ItemWidgetIOInfoCell> m_cell;
    ItemWidgetIOInfoCell::Part m_part;
};

// The cell as assistive tools see it: its drawn parts that show, then its rename editor.
class IOInfoCellAccessible : public QAccessibleWidget
{
public:
    explicit IOInfoCellAccessible(ItemWidgetIOInfoCell* cell)
        : QAccessibleWidget(cell, QAccessible::Grouping)
    {
    }
    ~IOInfoCellAccessible() override
    {
        // Each part interface this object registered is destroyed with it.
        for (QAccessible::Id id : m_partIds)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override
    {
        // Drawn parts come first, then real child widgets such as the name editor once it has been
        // made.
        return shownParts().size() + QAccessibleWidget::childCount();
    }
    QAccessibleInterface* child(int index) const override
    {
        const QList<ItemWidgetIOInfoCell::Part> parts = shownParts();
        if (index < 0)
            return nullptr;
        // Indexes past the drawn parts are shifted down to the widget's own children.
        if (index >= parts.size())
            return QAccessibleWidget::child(index - parts.size());
        const ItemWidgetIOInfoCell::Part part = parts.at(index);
        // One interface is registered per part on first request and cached by part, so a tool gets
        // the same object every time it asks.
        if (!m_partIds.contains(part)) {
            m_partIds.insert(part,
                             QAccessible::registerAccessibleInterface(new IOInfoPartAccessible(
                                 static_cast<ItemWidgetIOInfoCell*>(widget()), part)));
        }
        return QAccessible::accessibleInterface(m_partIds.value(part));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QList<ItemWidgetIOInfoCell::Part> parts = shownParts();
        for (int i = 0; i < parts.size(); ++i) {
            if (m_partIds.contains(parts.at(i)) &&
                QAccessible::accessibleInterface(m_partIds.value(parts.at(i))) == child)
                return i;
        }
        const int widgetIndex = QAccessibleWidget::indexOfChild(child);
        // Real children are numbered after the drawn parts, the same order that child uses.
        return widgetIndex < 0 ? -1 : widgetIndex + parts.size();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Children are tested in index order and the first whose rect holds the point wins.
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* part = child(i);
            if (part && part->rect().contains(x, y))
                return part;
        }
        return nullptr;
    }

private:
    QList<ItemWidgetIOInfoCell::Part> shownParts() const
    {
        auto* cell = static_cast<ItemWidgetIOInfoCell*>(widget());
        QList<ItemWidgetIOInfoCell::Part> parts;
        for (int i = 0; i < ItemWidgetIOInfoCell::PartCount; ++i) {
            const auto part = ItemWidgetIOInfoCell::Part(i);
            const bool picture = part == ItemWidgetIOInfoCell::SourceType ||
                                 part == ItemWidgetIOInfoCell::Arrow ||
                                 part == ItemWidgetIOInfoCell::TargetType;
            // The pictures have no text to offer, and empty or hidden texts are left out; which
            // parts show can therefore change between calls.
            if (!picture && cell->isPartVisible(part) && !cell->partText(part).isEmpty())
                parts << part;
        }
        return parts;
    }

    mutable QHash<int, QAccessible::Id> m_partIds;
};

QAccessibleInterface* ioInfoAccessibleFactory(const QString& className, QObject* object)
{
    auto* cell = qobject_cast<ItemWidgetIOInfoCell*>(object);
    // Templates fall back to the default accessible handling; only real cells get the part view.
    if (className == QLatin1String("ItemWidgetIOInfoCell") && cell && !cell->isTemplate())
        return new IOInfoCellAccessible(cell);
    return nullptr;
}
} // namespace

ItemWidgetIOInfoCell::ItemWidgetIOInfoCell(bool noProfile, QWidget* parent)
    : QFrame(parent), m_bNoProfile(noProfile)
{
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setObjectName(QStringLiteral("listIOInfoFrm"));
    // The rename button's hover look follows the pointer.
    setMouseTracking(true);
    // The static runs its lambda once, so the factory is installed a single time, when the first
    // real cell is made.
    static const bool accessible = [] {
        QAccessible::installFactory(&ioInfoAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    connect(kxSrcMgr::instance(), &kxSrcMgr::languageChanged, this,
            &ItemWidgetIOInfoCell::updateLanguage);
}

ItemWidgetIOInfoCell::~ItemWidgetIOInfoCell()
{
    // Only templates own a Template and appear in the roots list.
    if (m_pTemplate) {
        templateRoots().removeOne(this);
        delete m_pTemplate;
    }
}

void ItemWidgetIOInfoCell::dropTemplates()
{
    // Templates of no list are windows of their own: they go before the application does.
    const QList<ItemWidgetIOInfoCell*> roots = templateRoots();
    for (ItemWidgetIOInfoCell* root : roots) {
        // Templates parented to a viewport are deleted with it; only parentless ones are left to
        // delete here.
        if (!root->parentWidget())
            delete root;
    }
}

ItemWidgetIOInfoCell::Template* ItemWidgetIOInfoCell::templateFor(QWidget* host, int level,
                                                                  bool noProfile)
{
    // A linear search keyed by host, level and profile mode; two lists showing two levels each in
    // both modes make eight templates.
    for (ItemWidgetIOInfoCell* root : templateRoots()) {
        const Template& t = *root->m_pTemplate;
        if (t.host == host && t.level == level && t.noProfile == noProfile)
            return root->m_pTemplate;
    }
    static bool dropRegistered = false;
    // The post routine deletes parentless templates before QApplication goes away, and it is
    // registered only once.
    if (!dropRegistered) {
        qAddPostRoutine(&ItemWidgetIOInfoCell::dropTemplates);
        dropRegistered = true;
    }
    auto* root = new ItemWidgetIOInfoCell(TemplateTag(), level, noProfile);
    root->m_pTemplate->host = host;
    // Parented to the viewport, the template takes the same fonts and style sheets as that list's
    // rows.
    if (host) {
        root->setParent(host);
        root->hide();
    }
    // A parentless template is a top-level window; this attribute keeps it off screen even though
    // its layouts run.
    root->setAttribute(Qt::WA_DontShowOnScreen);
    // Polishing applies the style sheet now, so the first measurement already sees the skin.
    root->ensurePolished();
    templateRoots().append(root);
    return root->m_pTemplate;
}

QWidget* ItemWidgetIOInfoCell::templateHost() const
{
    // Null for a cell that no list shows, which selects a parentless template.
    TcVideoView* view = listView(m_pItem);
    return view ? view->viewport() : nullptr;
}

ItemWidgetIOInfoCell::Template* ItemWidgetIOInfoCell::currentTemplate() const
{
    // Looked up on every call, since reparenting the cell into a list changes the host;
    // ParentChange invalidates the layout to match.
    return templateFor(templateHost(), m_nLevel, m_bNoProfile);
}

QString ItemWidgetIOInfoCell::cellTypeName() const
{
    return QStringLiteral("ioinfo");
}

QString ItemWidgetIOInfoCell::displayValue(const char* key) const
{
    // The display-role text of a column, or empty with no item.
    return m_pItem ? m_pItem->data(QLatin1String(key), Qt::DisplayRole).toString() : QString();
}

void ItemWidgetIOInfoCell::createWidget(TcVideoModelItem* item)
{
    m_pItem = item;
    const int level = rowLevel(item);
    m_nLevel = level;
    setObjectName(levelledName(QStringLiteral("listIOInfoFrm"), level));
    // The source name is the item's own name, the other texts are the item's display values, and
    // the button's text doubles as its tooltip and accessible name.
    m_texts[SourceName] = item ? item->name() : QString();
    m_texts[Resolution] = displayValue(TcColumnKey::Resolution);
    m_texts[SourceLength] = displayValue(TcColumnKey::OriginalLength);
    m_texts[TargetName] = displayValue(TcColumnKey::OutputName);
    m_texts[Duration] = displayValue(TcColumnKey::Duration);
    m_texts[EditButton] = tr("Rename");
    m_texts[OutputResolution] = outputResolutionText();
    refreshPictures();
    // The editor takes the new level's object name so that its style rules follow the row.
    if (m_pNameEdit)
        m_pNameEdit->setObjectName(levelledName(QStringLiteral("listNameEdit"), level));
    if (item)
        connect(item, &TcVideoModelItem::videoItemDataChanged, this,
                &ItemWidgetIOInfoCell::onVideoItemDataChanged);
    invalidateLayout();
}

void ItemWidgetIOInfoCell::refreshPictures()
{
    m_pictures[SourceType] =
        ItemWidgetLabelCell::typePicture(ItemWidgetLabelCell::SourceType, m_pItem, m_nLevel);
    m_pictures[TargetType] =
        ItemWidgetLabelCell::typePicture(ItemWidgetLabelCell::TargetType, m_pItem, m_nLevel);
    m_pictures[Arrow] =
        ItemWidgetLabelCell::typePicture(ItemWidgetLabelCell::Arrow, m_pItem, m_nLevel);
}

void ItemWidgetIOInfoCell::setPartText(Part part, const QString& text)
{
    // An unchanged text costs no relayout or repaint.
    if (m_texts[part] == text)
        return;
    m_texts[part] = text;
    invalidateLayout();
}

QString ItemWidgetIOInfoCell::partText(Part part) const
{
    return part >= 0 && part < PartCount ? m_texts[part] : QString();
}

QImage ItemWidgetIOInfoCell::partPicture(Part part) const
{
    return part >= 0 && part < PartCount ? m_pictures[part] : QImage();
}

QString ItemWidgetIOInfoCell::shownText(Part part) const
{
    // Only the two names can be elided; every other part's text is returned in full.
    if (part != SourceName && part != TargetName)
        return partText(part);
    const QRect rect = partRect(part);
    // Before any layout, or while the part is hidden, the full text stands.
    if (rect.isEmpty())
        return m_texts[part];
    QLabel* label = currentTemplate()->label(part);
    // The text the template label would show within the width left after its contents margins,
    // measured with its font.
    return CAutoScaleTextLabel::fittedText(QFontMetrics(label->font()), m_texts[part],
                                           rect.marginsRemoved(label->contentsMargins()).width());
}

QString ItemWidgetIOInfoCell::toolTipAt(const QPoint& pos) const
{
    // The button is tested first, so where its rect overlaps a name, the button's tip wins.
    for (Part part : {EditButton, SourceName, TargetName}) {
        if (!partRect(part).contains(pos))
            continue;
        if (part == EditButton)
            return m_texts[EditButton];
        // A name shows a tooltip only when the drawn text differs from the full one, meaning it
        // was cut short.
        return shownText(part) != m_texts[part] ? m_texts[part] : QString();
    }
    return QString();
}

QRect ItemWidgetIOInfoCell::partRect(Part part) const
{
    if (part < 0 || part >= PartCount)
        return QRect();
    // Lays the parts out first if the size, button or editing state changed since the last layout.
    layoutParts();
    return m_rects[part];
}

QSize ItemWidgetIOInfoCell::sizeHint() const
{
    // A template answers through its real QLayout; a row cell answers with the hints copied from
    // its template.
    if (m_pTemplate)
        return QFrame::sizeHint();
    layoutParts();
    return m_sizeHint;
}

QSize ItemWidgetIOInfoCell::minimumSizeHint() const
{
    if (m_pTemplate)
        return QFrame::minimumSizeHint();
    layoutParts();
    return m_minimumSizeHint;
}

bool ItemWidgetIOInfoCell::editButtonWanted() const
{
    // The button never shows while the name is being edited, or in no-profile mode, where the name
    // row is hidden.
    if (m_bEditing || m_bNoProfile)
        return false;
    return m_bPointerInside || m_bRowUnderPointer;
}

void ItemWidgetIOInfoCell::invalidateLayout()
{
    // A template is laid out by its own layouts, not by this cache.
    if (m_pTemplate)
        return;
    m_bLaidOut = false;
    updateGeometry();
    update();
}

void ItemWidgetIOInfoCell::layoutParts() const
{
    if (m_pTemplate)
        return;
    const bool withButton = editButtonWanted();
    // The cache is reused only while the size, button and editing state match the last layout and
    // nothing has marked it stale; a text change comes through setPartText, which clears
    // m_bLaidOut.
    if (m_bLaidOut && m_laidOutSize == size() && m_bLaidOutWithButton == withButton &&
        m_bLaidOutEditing == m_bEditing)
        return;
    Template& t = *currentTemplate();
    QWidget* root = t.sourceFrm->parentWidget();
    // The template is shared by every row of its kind, so it takes this cell's direction before
    // measuring.
    if (root->layoutDirection() != layoutDirection())
        root->setLayoutDirection(layoutDirection());

    // The names keep the rename editor's height, so that a row does not change its height when
    // one is renamed.
    const int nameHeight = t.nameEdit->sizeHint().height();
    t.sourceName->setMinimumHeight(nameHeight);
    t.targetName->setMinimumHeight(nameHeight);
    t.sourceName->setFullText(m_texts[SourceName]);
    t.resolution->setText(m_texts[Resolution]);
    t.sourceLength->setText(m_texts[SourceLength]);
    t.targetName->setFullText(m_texts[TargetName]);
    t.outputResolution->setText(m_texts[OutputResolution]);
    t.duration->setText(m_texts[Duration]);
    // The template keeps the cache key of the last picture it was given, so rows showing the same
    // image skip the conversion to a pixmap.
    if (t.sourcePictureKey != m_pictures[SourceType].cacheKey()) {
        t.sourcePictureKey = m_pictures[SourceType].cacheKey();
        t.sourceType->setPixmap(QPixmap::fromImage(m_pictures[SourceType]));
    }
    if (t.targetPictureKey != m_pictures[TargetType].cacheKey()) {
        t.targetPictureKey = m_pictures[TargetType].cacheKey();
        t.targetType->setPixmap(QPixmap::fromImage(m_pictures[TargetType]));
    }
    // The arrow is painted directly by paintEvent; its label only holds a place as wide as the
    // picture.
    t.arrow->setMinimumWidth(m_pictures[Arrow].deviceIndependentSize().toSize().width());
    t.editBtn->setVisible(withButton);
    t.targetName->setVisible(!m_bEditing);
    t.nameEdit->setVisible(m_bEditing);

    // The template is never shown, so its frames get no resize events that would lay out their
    // contents: each layout is run here, the inner ones first for the sizes they ask, then
    // from the outside in at the sizes they got.
    QWidget* const frames[] = {t.nameRow, t.sourceFrm, t.typeFrm, t.targetFrm};
    for (QWidget* frame : frames) {
        frame->layout()->invalidate();
        frame->layout()->activate();
    }
    // The root is sized to this cell so that the parts land where the cell will draw them.
    root->resize(size());
    root->layout()->invalidate();
    root->layout()->activate();
    // The hints are read while the root still holds this row's texts and button state, which is
    // why the button's coming or going can change them.
    m_sizeHint = root->sizeHint();
    m_minimumSizeHint = root->minimumSizeHint();
    for (QWidget* frame : {t.sourceFrm, t.typeFrm, t.targetFrm, t.nameRow}) {
        frame->layout()->invalidate();
        frame->layout()->activate();
    }
    // Each rect is in the root's coordinates, which are the cell's own, since the root has the
    // cell's size.
    for (int part = 0; part < PartCount; ++part)
        m_rects[part] = rectIn(t.part(part), root);
    // These four rects follow the frame order paintEvent uses for backgrounds.
    m_frameRects[0] = rectIn(t.sourceFrm, root);
    m_frameRects[1] = rectIn(t.typeFrm, root);
    m_frameRects[2] = rectIn(t.targetFrm, root);
    m_frameRects[3] = rectIn(t.nameRow, root);
    // The real editor follows the template editor's place, which is visible only while editing.
    if (m_pNameEdit && m_bEditing)
        m_pNameEdit->setGeometry(rectIn(t.nameEdit, root));

    m_bLaidOut = true;
    m_laidOutSize = size();
    m_bLaidOutWithButton = withButton;
    m_bLaidOutEditing = m_bEditing;
}

QString ItemWidgetIOInfoCell::outputResolutionText() const
{
    if (!m_pItem)
        return QString();
    // No text for an item without video, or without output settings.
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
    // A trim item without its own edit settings borrows those of its first child.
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
    // A 0 by 0 output shows nothing; otherwise 1920 by 1080 shows as "1920*1080".
    if (width == 0 && height == 0)
        return QString();
    return QStringLiteral("%1*%2").arg(width).arg(height);
}

void ItemWidgetIOInfoCell::refreshOutputResolution()
{
    setPartText(OutputResolution, outputResolutionText());
}

void ItemWidgetIOInfoCell::onVideoItemDataChanged(const char* key, int role, const QVariant&)
{
    // A rename request from the item opens the editor as the button would.
    if (key == TcColumnKey::OutputName && role == TcVideoModelItem::RenameRole) {
        onEditBtnClicked();
    } else if (key == TcColumnKey::Profile) {
        setPartText(TargetName, displayValue(TcColumnKey::OutputName));
        refreshOutputResolution();
    } else if (key == TcColumnKey::Resolution) {
        refreshOutputResolution();
    } else if (key == TcColumnKey::Type) {
        // The layout is redone only when the target picture really changed, as its cache key
        // shows.
        const QImage before = m_pictures[TargetType];
        refreshPictures();
        if (before.cacheKey() != m_pictures[TargetType].cacheKey())
            invalidateLayout();
    }
    // For trim media items, a file name change renames both the source and the output.
    if (m_pItem && m_pItem->type() == TcVideoModelItem::TrimMediaItemType &&
        key == TcColumnKey::FileName) {
        setPartText(SourceName, m_pItem->name());
        setPartText(TargetName, displayValue(TcColumnKey::OutputName));
    }
}

QLineEdit* ItemWidgetIOInfoCell::nameEditor()
{
    // Templates never get an editor, and a row cell makes its editor only once.
    if (m_pNameEdit || m_pTemplate)
        return m_pNameEdit;
    m_pNameEdit = new QLineEdit(this);
    m_pNameEdit->setObjectName(levelledName(QStringLiteral("listNameEdit"), m_nLevel));
    m_pNameEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString::fromUtf8(NamePattern)), m_pNameEdit));
    m_pNameEdit->hide();
    // editingFinished comes with Return or with the loss of focus.
    connect(m_pNameEdit, &QLineEdit::editingFinished, this, &ItemWidgetIOInfoCell::onEditFinished);
    return m_pNameEdit;
}

void ItemWidgetIOInfoCell::onEditBtnClicked()
{
    if (m_pTemplate)
        return;
    nameEditor();
    // The button is hidden while editing, so any press or hover it had is dropped.
    m_bEditing = true;
    m_bEditPressed = false;
    m_bEditDown = false;
    m_bEditHovered = false;
    // The layout runs before show, because layoutParts places the real editor only while
    // m_bEditing is set.
    invalidateLayout();
    layoutParts();
    m_pNameEdit->setFocus();
    // The editable value comes from the edit role, which can differ from the displayed output
    // name.
    m_pNameEdit->setText(
        m_pItem ? m_pItem->data(QLatin1String(TcColumnKey::OutputName), Qt::EditRole).toString()
                : QString());
    m_pNameEdit->show();
    m_pNameEdit->selectAll();
}

void ItemWidgetIOInfoCell::onEditFinished()
{
    // The flag is cleared before hide, because hiding the focused editor emits editingFinished
    // again; this guard ends that second call.
    if (!m_bEditing)
        return;
    m_bEditing = false;
    m_pNameEdit->hide();
    const QString text = m_pNameEdit->text().trimmed();
    // Empty input and an unchanged name leave the item as it is.
    if (m_pItem && !text.isEmpty() &&
        text != m_pItem->data(QLatin1String(TcColumnKey::OutputName), Qt::EditRole).toString()) {
        m_pItem->setData(QLatin1String(TcColumnKey::OutputName), text, Qt::EditRole);
        // The shown name is read back from the item's display role rather than taken from what was
        // typed.
        m_texts[TargetName] = displayValue(TcColumnKey::OutputName);
    }
    invalidateLayout();
}

void ItemWidgetIOInfoCell::updateLanguage(const QString&)
{
    // setPartText relayouts only if the name or the button text actually changed.
    setPartText(SourceName, m_pItem ? m_pItem->name() : QString());
    setPartText(EditButton, tr("Rename"));
}

void ItemWidgetIOInfoCell::setEditHovered(bool hovered)
{
    if (m_bEditHovered == hovered)
        return;
    m_bEditHovered = hovered;
    // Only the button's rect is repainted for the hover look.
    update(m_rects[EditButton]);
}

bool ItemWidgetIOInfoCell::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !m_pTemplate) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        if (!tip.isEmpty()) {
            QRect area;
            // The tip stays up while the pointer is within the part it belongs to.
            for (Part part : {EditButton, SourceName, TargetName}) {
                if (m_rects[part].contains(help->pos()))
                    area = m_rects[part];
            }
            QToolTip::showText(help->globalPos(), tip, this, area);
            return true;
        }
        // Elsewhere the list shows its own tooltip.
        QToolTip::hideText();
        // Ignored, so that the event goes on to the list, which shows its own tooltip.
        event->ignore();
        return false;
    }
    return QFrame::event(event);
}

void ItemWidgetIOInfoCell::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ParentChange:
        // Each of these changes how the template measures or, for ParentChange, which template the
        // cell uses.
        invalidateLayout();
        break;
    default:
        break;
    }
    QFrame::changeEvent(event);
}

void ItemWidgetIOInfoCell::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The parts are placed at the new size now rather than in the paint: a row built ahead of
    // a scroll comes into sight with its parts in place.
    const QSize hint = m_sizeHint;
    const QSize minimum = m_minimumSizeHint;
    layoutParts();
    // An invalid hint means there was no earlier layout, so there is nothing to compare against
    // yet.
    if (hint.isValid() && (hint != m_sizeHint || minimum != m_minimumSizeHint))
        updateGeometry();
}

void ItemWidgetIOInfoCell::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    m_bPointerInside = true;
    if (event->button() == Qt::LeftButton && partRect(EditButton).contains(pos)) {
        // As a press on any control of a row, the press selects the row first.
        if (TcVideoView* view = listView(m_pItem))
            view->selectRowUnder(
                view->viewport()->mapFromGlobal(event->globalPosition().toPoint()));
        // Pressed tracks the whole press, while down is whether the button is drawn sunken right
        // now.
        m_bEditPressed = true;
        m_bEditDown = true;
        update(m_rects[EditButton]);
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void ItemWidgetIOInfoCell::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // The first move inside repaints everything, because editButtonWanted now asks for the button.
    if (!m_bPointerInside) {
        m_bPointerInside = true;
        update();
    }
    const bool inside = partRect(EditButton).contains(pos);
    setEditHovered(inside);
    if (m_bEditPressed) {
        // While pressed, the button looks sunken only with the pointer over it, as a real button
        // does.
        if (m_bEditDown != inside) {
            m_bEditDown = inside;
            update(m_rects[EditButton]);
        }
        event->accept();
        return;
    }
    // The list follows the pointer too.
    QFrame::mouseMoveEvent(event);
}

void ItemWidgetIOInfoCell::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bEditPressed && event->button() == Qt::LeftButton) {
        // The click counts only if the button is released over the button.
        const bool clicked = partRect(EditButton).contains(event->position().toPoint());
        m_bEditPressed = false;
        m_bEditDown = false;
        update(m_rects[EditButton]);
        event->accept();
        if (clicked)
            onEditBtnClicked();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void ItemWidgetIOInfoCell::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double-click on the output name starts a rename too, unless one is already running.
    if (!m_bEditing && partRect(TargetName).contains(event->position().toPoint())) {
        event->accept();
        onEditBtnClicked();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

void ItemWidgetIOInfoCell::leaveEvent(QEvent* event)
{
    m_bPointerInside = false;
    m_bEditHovered = false;
    // A press still held keeps its down state, so the button can look sunken again if the pointer
    // comes back over it.
    if (!m_bEditPressed)
        m_bEditDown = false;
    update();
    QFrame::leaveEvent(event);
}

void ItemWidgetIOInfoCell::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // Templates paint as plain frames; only row cells draw the parts.
    if (m_pTemplate)
        return;
    // The button shows for the row under the pointer, wherever in the row the pointer is. The
    // list is asked here only: asking it while it lays its rows out would ask the rows again.
    TcVideoView* view = listView(m_pItem);
    m_bRowUnderPointer =
        view && m_pItem && TcVideoModel::itemFromIndex(view->indexUnderCursor()) == m_pItem;
    const QSize hint = m_sizeHint;
    const QSize minimum = m_minimumSizeHint;
    layoutParts();
    // The rename button appearing or going may change what the cell asks of its row.
    if (hint.isValid() && (hint != m_sizeHint || minimum != m_minimumSizeHint))
        updateGeometry();
    const Template& t = *currentTemplate();
    QPainter painter(this);

    // The styled backgrounds of the parts, as the widgets would draw them.
    const QWidget* frames[] = {t.sourceFrm, t.typeFrm, t.targetFrm, t.nameRow};
    // A frame hidden in this layout has an empty rect and gets no background.
    for (int i = 0; i < 4; ++i) {
        if (m_frameRects[i].isEmpty())
            continue;
        QStyleOption option;
        option.initFrom(frames[i]);
        option.rect = m_frameRects[i];
        frames[i]->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, frames[i]);
    }

    // Texts as a label draws its plain text.
    for (Part part :
         {SourceName, Resolution, SourceLength, TargetName, OutputResolution, Duration}) {
        const QRect rect = m_rects[part];
        // Parts outside the repainted area are skipped.
        if (rect.isEmpty() || !rect.intersects(event->rect()))
            continue;
        QLabel* label = t.label(part);
        const QString text = shownText(part);
        if (text.isEmpty())
            continue;
        // The direction follows the text itself, so right-to-left names align and run
        // right-to-left even in a left-to-right row.
        const Qt::LayoutDirection direction =
            text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        const int flags =
            QStyle::visualAlignment(direction, label->alignment()) |
            (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
        painter.setFont(label->font());
        label->style()->drawItemText(&painter, labelContents(label, rect), flags, label->palette(),
                                     isEnabled(), text, label->foregroundRole());
    }

    // Kind pictures as a label draws its picture.
    for (Part part : {SourceType, TargetType}) {
        const QRect rect = m_rects[part];
        const QImage& image = m_pictures[part];
        if (rect.isEmpty() || image.isNull())
            continue;
        QLabel* label = t.label(part);
        const QRect contents = labelContents(label, rect);
        const int align = QStyle::visualAlignment(layoutDirection(), label->alignment());
        // The picture is placed at its logical size, its pixel size divided by its ratio (64 by 64
        // at ratio 2 takes 32 by 32); inter crops it to the label's contents.
        const qreal scale = image.devicePixelRatio();
        const QRect aligned = QStyle::alignedRect(QGuiApplication::layoutDirection(), QFlag(align),
                                                  image.size() / scale, contents);
        const QRect inter = aligned.intersected(contents);
        if (isEnabled()) {
            painter.drawImage(inter.x(), inter.y(), image, inter.x() - aligned.x(),
                              inter.y() - aligned.y(), qRound(inter.width() * scale),
                              qRound(inter.height() * scale));
        } else {
            QStyleOption option;
            option.initFrom(label);
            // Disabled rows draw the pixmap the style generates for QIcon::Disabled.
            const QPixmap disabled = label->style()->generatedIconPixmap(
                QIcon::Disabled, QPixmap::fromImage(image), &option);
            painter.drawPixmap(inter.x(), inter.y(), disabled, inter.x() - aligned.x(),
                               inter.y() - aligned.y(), qRound(inter.width() * scale),
                               qRound(inter.height() * scale));
        }
    }

    // The arrow at its own size, centred in its place.
    const QImage& arrow = m_pictures[Arrow];
    if (!m_rects[Arrow].isEmpty() && !arrow.isNull()) {
        const QSize size = arrow.deviceIndependentSize().toSize();
        const QRect rect = m_rects[Arrow];
        // For example, a 16-pixel-wide arrow in a 40-pixel-wide place starts 12 pixels in.
        painter.drawImage(rect.x() + (rect.width() - size.width()) / 2,
                          rect.y() + (rect.height() - size.height()) / 2, arrow);
    }

    // The rename button with the skin's look for its state.
    if (!m_rects[EditButton].isEmpty()) {
        QStyleOptionToolButton option;
        // The template button gives the skin's icon, text and style; the cell's own flags then
        // replace the hover, press and enabled bits.
        t.editBtn->initStyleOption(&option);
        option.rect = m_rects[EditButton];
        option.direction = layoutDirection();
        option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On |
                          QStyle::State_HasFocus | QStyle::State_Enabled);
        if (isEnabled()) {
            option.state |= QStyle::State_Enabled;
            if (m_bEditHovered)
                option.state |= QStyle::State_MouseOver;
        }
        if (m_bEditDown) {
            option.state |= QStyle::State_Sunken;
            option.state &= ~QStyle::State_Raised;
        }
        t.editBtn->style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, t.editBtn);
    }
}
