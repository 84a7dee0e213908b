/*
 * Builds the drop-down view for a profile combo box from two lists: groups on the left, shown
 * straight from the profile model, and on the right the profiles of one group. The right list
 * reads through TcProfileItemModel, rooted at the shown group, and then through a case-insensitive
 * QSortFilterProxyModel fed by the search box. As a QAbstractItemView over the profile model it
 * translates model indexes to rows of either list in visualRect, scrollTo and indexAt. Hover,
 * clicks and arrow signals switch the shown group or move the focus; focusing the search box
 * switches to the All Profiles group and filters it. A rich-text label over the search box serves
 * as placeholder, tracked by m_placeholderShown and m_searchEmpty.
 */
#include "profiles/tcprofileview.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "profiles/tcprofileallgroup.h"
#include "profiles/tcprofilegroup.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofileitemdelegate.h"
#include "profiles/tcprofileitemmodel.h"
#include "profiles/tcprofilemodel.h"

#include "ui_tcprofileview.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTimer>

namespace {
// Delay between hovering a group and showing its profiles; showGroup checks afterwards whether the
// pointer has moved on to the profiles.
const int kHoverDelayMs = 500;
// Pixels between the search box's left edge and the placeholder label.
const int kPlaceholderLeft = 5;
// Matches any text; the search text is wrapped in it so it may match anywhere in a name.
const QString kMatchAll = QStringLiteral(".*");
} // namespace

TcProfileView::TcProfileView(QWidget* parent)
    : QAbstractItemView(parent), m_form(new Ui::TcProfileView),
      m_itemModel(new TcProfileItemModel(this)), m_filter(new QSortFilterProxyModel(this)),
      m_delegate(new TcProfileItemDelegate(this))
{
    m_form->setupUi(this);
    // The designer height is scaled by kxSrcMgr::dpiScale() to give the minimum height.
    setMinimumHeight(int(height() * kxSrcMgr::dpiScale()));
    // Scrolling happens inside the two lists and through the page buttons, never in this outer
    // view.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The combo box hands the keyboard to the drop-down view; the profiles list takes it.
    setFocusProxy(m_form->lstItem);

    // Profiles flow from the profile model through m_itemModel, which holds one group's rows, into
    // m_filter and then lstItem; filtering uses the display text of column 0.
    m_filter->setSourceModel(m_itemModel);
    m_filter->setFilterKeyColumn(0);
    m_filter->setFilterRole(Qt::DisplayRole);
    m_form->lstItem->setModel(m_filter);
    // Both lists share one delegate; the group list gets its model only in setModel.
    m_form->lstGroup->setItemDelegate(m_delegate);
    m_form->lstItem->setItemDelegate(m_delegate);
    // The 3D link frame stays hidden until showGroupItems finds bit 0 set in a group's flags.
    m_form->frmAbout3DUrl->hide();

    // As a child of the search box the label moves with it; placePlaceholder sizes it.
    m_placeholder = new QLabel(m_form->editSearch);
    m_placeholder->setObjectName(QStringLiteral("lblSearchPlaceholder"));
    m_placeholder->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_placeholder->setTextFormat(Qt::RichText);
    // A click on the placeholder reaches the search box underneath, which then takes the focus.
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);

    WvAutoScrollListView* groups = m_form->lstGroup;
    WvAutoScrollListView* items = m_form->lstItem;
    connect(groups, &QAbstractItemView::clicked, this, &TcProfileView::on_profileGroup_clicked);
    connect(groups, &WvAutoScrollListView::enteredSignal, this,
            &TcProfileView::on_profileGroup_entered);
    // The right arrow in the groups moves into the profiles, and the left arrow in the profiles
    // moves back.
    connect(groups, &WvAutoScrollListView::cursorMoveRight, this,
            &TcProfileView::on_profileGroup_more);
    connect(items, &QAbstractItemView::clicked, this, &TcProfileView::on_profileItem_clicked);
    connect(items, &WvAutoScrollListView::enteredSignal, this,
            &TcProfileView::on_profileItem_entered);
    connect(items, &WvAutoScrollListView::cursorMoveLeft, this,
            &TcProfileView::on_profileItem_parent);
    connect(m_form->editSearch, &QLineEdit::textChanged, this,
            &TcProfileView::on_editSearch_textChanged);
    connect(m_form->btnCleanSearch, &QToolButton::clicked, this,
            &TcProfileView::on_btnCleanSearch_clicked);
    // Each list reports whether it can still scroll either way, and the matching page button is
    // enabled to match.
    connect(groups, &WvAutoScrollListView::needAutoScrollUp, m_form->btnLstGroupUp,
            &QWidget::setEnabled);
    connect(groups, &WvAutoScrollListView::needAutoScrollDown, m_form->btnLstGroupDown,
            &QWidget::setEnabled);
    connect(items, &WvAutoScrollListView::needAutoScrollUp, m_form->btnLstItemUp,
            &QWidget::setEnabled);
    connect(items, &WvAutoScrollListView::needAutoScrollDown, m_form->btnLstItemDown,
            &QWidget::setEnabled);
    connect(m_form->btnLstGroupUp, &QToolButton::clicked, this, &TcProfileView::on_btnGroupPageUp);
    connect(m_form->btnLstGroupDown, &QToolButton::clicked, this,
            &TcProfileView::on_btnGroupPageDown);
    connect(m_form->btnLstItemUp, &QToolButton::clicked, this, &TcProfileView::on_btnItemPageUp);
    connect(m_form->btnLstItemDown, &QToolButton::clicked, this,
            &TcProfileView::on_btnItemPageDown);

    // Filters: the search box for focus, keys and resizing, the four page buttons for hover
    // scrolling, and the two frames to swallow clicks.
    for (QObject* watched :
         {static_cast<QObject*>(m_form->editSearch), static_cast<QObject*>(m_form->btnLstGroupUp),
          static_cast<QObject*>(m_form->btnLstGroupDown),
          static_cast<QObject*>(m_form->btnLstItemUp),
          static_cast<QObject*>(m_form->btnLstItemDown), static_cast<QObject*>(m_form->frmSearch),
          static_cast<QObject*>(m_form->frmAbout3DUrl)})
        watched->installEventFilter(this);

    // Sets the placeholder text and link, then installs the match-all filter so every row shows
    // before any search.
    retranslate();
    applyFilter(QString());
}

TcProfileView::~TcProfileView()
{
    delete m_form;
}

WvAutoScrollListView* TcProfileView::groupList() const
{
    return m_form->lstGroup;
}

WvAutoScrollListView* TcProfileView::itemList() const
{
    return m_form->lstItem;
}

void TcProfileView::setModel(QAbstractItemModel* model)
{
    // Only a TcProfileModel is taken; any other model, or the one already set, changes nothing.
    auto* profileModel = qobject_cast<TcProfileModel*>(model);
    if (!profileModel || profileModel == m_model)
        return;
    QAbstractItemView::setModel(model);
    m_model = profileModel;
    m_delegate->setProfileModel(profileModel);
    m_form->lstGroup->setModel(profileModel);
    m_itemModel->setSourceModel(profileModel);
    // Connected after lstGroup gets its model, because setting a model gives a view a new
    // selection model.
    connect(m_form->lstGroup->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TcProfileView::on_profileGroup_currentChanged);
}

void TcProfileView::setCurrentItemIndex(const QModelIndex& index)
{
    // An unchanged index returns early; an invalid one is stored but leaves both panes as they
    // are.
    if (index == m_currentItemIndex)
        return;
    m_currentItemIndex = index;
    if (!index.isValid())
        return;
    const QModelIndex group = index.parent();
    m_form->lstGroup->setCurrentIndex(group);
    // The profile's parent group goes to both panes with the search filter cleared, and then its
    // row is marked in the filtered list.
    showGroupItems(group, false, QString());
    m_form->lstItem->setCurrentIndex(itemRowOf(index));
}

void TcProfileView::setClrSerchDefault(const QString& colour)
{
    m_placeholderColour = colour;
    retranslate();
}

void TcProfileView::preparePopup(const QModelIndex& index)
{
    if (!index.isValid() || !m_model)
        return;
    {
        // Exactly one pass of the search rules with an empty text, even when it already was.
        const QSignalBlocker blocker(m_form->editSearch);
        m_form->editSearch->clear();
    }
    // Called by hand because the blocker swallowed the textChanged signal; it runs with the old
    // m_placeholderShown, before the flag is set below.
    on_editSearch_textChanged(QString());
    const QModelIndex group = index.parent();
    showGroupItems(group, false, QString());
    m_placeholderShown = true;
    placePlaceholder();
    m_placeholder->show();
    m_placeholder->raise();
    // Focusing the groups and then the profiles leaves the keyboard in the profile list, with both
    // panes' current rows on the given profile.
    m_form->lstGroup->setFocus();
    m_form->lstGroup->setCurrentIndex(group);
    m_form->lstItem->setFocus();
    m_form->lstItem->setCurrentIndex(itemRowOf(index));
}

bool TcProfileView::showGroupItems(const QModelIndex& groupIndex, bool useSearchText,
                                   const QString& text)
{
    // The profile pane is rooted at the group; text filters only when useSearchText is true,
    // otherwise the filter matches all. The result is always true.
    m_itemModel->setRootIndex(groupIndex);
    const TcProfileGroup* group = m_model ? m_model->groupFromIndex(groupIndex) : nullptr;
    m_form->frmAbout3DUrl->setVisible(group && (group->flags() & 1));
    applyFilter(useSearchText ? text : QString());
    return true;
}

QString TcProfileView::searchPattern(const QString& text, bool* empty)
{
    // The typed text is taken literally: every character that means something in a pattern
    // is escaped, so "(", "[" or "." find themselves.
    const QString trimmed = text.trimmed();
    if (empty)
        *empty = trimmed.isEmpty();
    if (trimmed.isEmpty())
        return kMatchAll;
    // Example: "a.b" becomes ".*a\.b.*", so only a literal dot matches.
    return kMatchAll + QRegularExpression::escape(trimmed) + kMatchAll;
}

void TcProfileView::applyFilter(const QString& text)
{
    // Matching ignores case: "MP4" finds "mp4".
    m_filter->setFilterRegularExpression(QRegularExpression(
        searchPattern(text, nullptr), QRegularExpression::CaseInsensitiveOption));
}

QModelIndex TcProfileView::itemRowOf(const QModelIndex& profileIndex) const
{
    // A profile's internal id names both its group and the profile; group indexes give no row.
    if (!m_model || !profileIndex.isValid() || TcProfileModel::isGroupId(profileIndex.internalId()))
        return QModelIndex();
    const TcProfileGroup* group =
        m_model->groupById(TcProfileModel::groupIdOf(profileIndex.internalId()));
    // A profile whose group is not the one on the right pane has no row there.
    if (!group || group != m_model->groupFromIndex(m_itemModel->rootIndex()))
        return QModelIndex();
    // The row is looked up afresh: an index kept across a change of the group may name an old
    // row, while its internal id still names the profile.
    const int row = group->indexOfItem(m_model->profileFromIndex(profileIndex));
    if (row < 0)
        return QModelIndex();
    // mapFromSource gives an invalid index when the filter hides the row.
    return m_filter->mapFromSource(m_itemModel->index(row, profileIndex.column()));
}

QModelIndex TcProfileView::profileIndexOfRow(const QModelIndex& filterIndex) const
{
    if (!m_model || !filterIndex.isValid())
        return QModelIndex();
    // The reverse of itemRowOf: the filtered row goes back to m_itemModel's row, then becomes the
    // profile-model index with that row and column under the shown group.
    const QModelIndex row = m_filter->mapToSource(filterIndex);
    return m_model->index(row.row(), row.column(), m_itemModel->rootIndex());
}

void TcProfileView::selectAlone(QAbstractItemView* list, const QModelIndex& index)
{
    // The index becomes the only selected item; the current index does not move.
    if (QItemSelectionModel* selection = list->selectionModel())
        selection->select(index, QItemSelectionModel::ClearAndSelect);
}

void TcProfileView::focusCurrentRow(QAbstractItemView* list)
{
    list->setFocus();
    const QModelIndex current = list->currentIndex();
    // The current row is scrolled into view and selected alone, so the keyboard user sees where
    // the focus landed.
    list->scrollTo(current, EnsureVisible);
    selectAlone(list, current);
}

void TcProfileView::on_profileGroup_clicked(const QModelIndex& index)
{
    if (index.isValid())
        showGroupItems(index, false, QString());
}

void TcProfileView::on_profileGroup_entered(const QModelIndex& index)
{
    // Hovering selects the group at once but shows its profiles only after kHoverDelayMs, in
    // showGroup, which reads the selection again then.
    if (!index.isValid() || !m_model)
        return;
    m_form->lstGroup->setFocus();
    selectAlone(m_form->lstGroup, index);
    QTimer::singleShot(kHoverDelayMs, this, &TcProfileView::showGroup);
}

void TcProfileView::showGroup()
{
    QItemSelectionModel* selection = m_form->lstGroup->selectionModel();
    const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
    // Nothing happens unless exactly one group row is selected when the timer fires.
    if (rows.size() != 1 || !m_model)
        return;
    const QPoint pointer = m_form->lstItem->mapFromGlobal(QCursor::pos());
    if (m_form->lstItem->rect().contains(pointer)) {
        // The pointer went on to the profiles: the right pane keeps its group, and the left
        // pane marks that group again.
        const QModelIndex shown =
            m_model->indexOfGroup(m_model->groupFromIndex(m_itemModel->rootIndex()));
        selectAlone(m_form->lstGroup, shown);
        return;
    }
    showGroupItems(rows.first(), false, QString());
}

void TcProfileView::on_profileGroup_more()
{
    focusCurrentRow(m_form->lstItem);
}

void TcProfileView::on_profileGroup_currentChanged(const QModelIndex& current, const QModelIndex&)
{
    // A reset of the model leaves the list without a current row; the right pane keeps its group.
    if (current.isValid())
        showGroupItems(current, false, QString());
}

void TcProfileView::on_profileItem_clicked(const QModelIndex& index)
{
    // The emitted index belongs to the profile model, not to the filtered list.
    const QModelIndex picked = profileIndexOfRow(index);
    if (!picked.isValid())
        return;
    setCurrentItemIndex(picked);
    emit currentItemIndexChanged(picked);
}

void TcProfileView::on_profileItem_entered(const QModelIndex& index)
{
    if (!index.isValid() || !m_model)
        return;
    // Hovering a profile only focuses and selects it; a click makes it current.
    m_form->lstItem->setFocus();
    selectAlone(m_form->lstItem, index);
}

void TcProfileView::on_profileItem_parent()
{
    focusCurrentRow(m_form->lstGroup);
}

void TcProfileView::on_editSearch_textChanged(const QString& text)
{
    // The clear button is usable only for typed text, not while the placeholder is up.
    const bool clearable = !text.isEmpty() && !m_placeholderShown;
    m_form->btnCleanSearch->setEnabled(clearable);
    m_form->btnCleanSearch->setToolTip(clearable ? tr("Clear search box") : QString());
    // The placeholder never lies over typed text (after the clear button it may still show
    // while the box keeps the focus).
    if (!text.isEmpty())
        m_placeholder->hide();
    // searchPattern is called only for its flag: text of spaces alone counts as empty.
    bool empty = true;
    searchPattern(text, &empty);
    // While the placeholder is up the search counts as empty and the filter matches all rows.
    m_searchEmpty = empty || m_placeholderShown;
    applyFilter(m_searchEmpty ? QString() : text);
}

void TcProfileView::on_btnCleanSearch_clicked()
{
    // Clearing emits textChanged, so the filter and the clear button are reset before the
    // placeholder returns.
    m_form->editSearch->clear();
    m_placeholder->show();
    m_placeholder->raise();
}

void TcProfileView::on_btnGroupPageDown()
{
    m_form->lstGroup->on_btnPageDown_clicked();
}

void TcProfileView::on_btnGroupPageUp()
{
    m_form->lstGroup->on_btnPageUp_clicked();
}

void TcProfileView::on_btnItemPageDown()
{
    m_form->lstItem->on_btnPageDown_clicked();
}

void TcProfileView::on_btnItemPageUp()
{
    m_form->lstItem->on_btnPageUp_clicked();
}

void TcProfileView::onlblsearchpClicked()
{
    // Once the box has the focus, its FocusIn handling switches the right pane to All Profiles.
    m_placeholder->hide();
    m_form->editSearch->setFocus();
}

void TcProfileView::placePlaceholder()
{
    const QLineEdit* edit = m_form->editSearch;
    // Covers the box from kPlaceholderLeft to its right edge at full height; a box 3 pixels wide
    // gives width 0 instead of -2.
    m_placeholder->setGeometry(kPlaceholderLeft, 0, qMax(0, edit->width() - kPlaceholderLeft),
                               edit->height());
}

void TcProfileView::retranslate()
{
    placePlaceholder();
    // The colour and the URL are HTML-escaped, so quotes or angle brackets in them stay literal
    // text inside the rich text.
    m_placeholder->setText(tr("<span style=\" color:%1;\">Search Profile...</span>")
                               .arg(m_placeholderColour.toHtmlEscaped()));
    const QString url = kxProductInfo::instance()->extendParam(QStringLiteral("about3DUrl"));
    m_form->labelAbout3DUrl->setText(
        QStringLiteral("<a href=\"%1\">%2</a>")
            .arg(url.toHtmlEscaped(), tr("Learn more about 3D format").toHtmlEscaped()));
}

bool TcProfileView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_form->editSearch) {
        // Focusing the box hides the placeholder and shows All Profiles filtered by the box's
        // current text.
        if (type == QEvent::FocusIn) {
            if (m_searchEmpty)
                m_placeholder->hide();
            m_placeholderShown = false;
            if (m_model)
                showGroupItems(m_model->indexOfGroup(m_model->allProfilesGroup()), true,
                               m_form->editSearch->text());
        } else if (type == QEvent::FocusOut) {
            // Leaving the box with an empty search brings the placeholder back and marks it shown,
            // which keeps filtering at match-all until the focus returns.
            if (m_searchEmpty) {
                m_placeholder->show();
                m_placeholder->raise();
                m_placeholderShown = true;
            }
        } else if (type == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return and Enter in the search box are accepted at shortcut-override time, so no
            // shortcut runs for them.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                event->accept();
                return true;
            }
        } else if (type == QEvent::Resize) {
            placePlaceholder();
        }
    } else if (type == QEvent::Enter || type == QEvent::Leave) {
        const bool entering = type == QEvent::Enter;
        // A page button scrolls its list while the pointer stays on it and stops when the pointer
        // leaves.
        if (watched == m_form->btnLstGroupUp)
            m_form->lstGroup->autoScrollUp(entering);
        else if (watched == m_form->btnLstGroupDown)
            m_form->lstGroup->autoScrollDown(entering);
        else if (watched == m_form->btnLstItemUp)
            m_form->lstItem->autoScrollUp(entering);
        else if (watched == m_form->btnLstItemDown)
            m_form->lstItem->autoScrollDown(entering);
    } else if ((watched == m_form->frmSearch || watched == m_form->frmAbout3DUrl) &&
               (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                type == QEvent::MouseButtonDblClick)) {
        // Clicks between the controls must not reach the drop-down, which would close.
        event->accept();
        return true;
    }
    return QAbstractItemView::eventFilter(watched, event);
}

void TcProfileView::changeEvent(QEvent* event)
{
    QAbstractItemView::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // Designer texts are translated first; retranslate then rebuilds the placeholder and link
        // texts, which are made in code.
        m_form->retranslateUi(this);
        retranslate();
    }
}

QRect TcProfileView::visualRect(const QModelIndex& index) const
{
    if (!m_model || !index.isValid())
        return QRect();
    // Groups are looked up in the left list directly and profiles through itemRowOf, so a profile
    // outside the shown group, or filtered out, has an empty rect.
    const TcProfileModelItem* node = m_model->nodeFromInternalId(index.internalId());
    if (!node)
        return QRect();
    const bool group = node->nodeType() == TcProfileModelItem::GroupNode;
    const QAbstractItemView* list = group ? m_form->lstGroup : m_form->lstItem;
    const QRect rect = list->visualRect(group ? index : itemRowOf(index));
    if (rect.isEmpty())
        return QRect();
    // From the list's viewport into this view's viewport, where item views keep their rects.
    const QPoint topLeft = viewport()->mapFromGlobal(list->viewport()->mapToGlobal(rect.topLeft()));
    return QRect(topLeft, rect.size());
}

void TcProfileView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!m_model || !index.isValid())
        return;
    const TcProfileModelItem* node = m_model->nodeFromInternalId(index.internalId());
    if (!node)
        return;
    // A group scrolls only the left list; for a profile, its group is scrolled first, and the
    // profile list scrolls only when the row is shown.
    if (node->nodeType() == TcProfileModelItem::GroupNode) {
        m_form->lstGroup->scrollTo(index, hint);
        return;
    }
    m_form->lstGroup->scrollTo(index.parent(), hint);
    const QModelIndex row = itemRowOf(index);
    if (row.isValid())
        m_form->lstItem->scrollTo(row, hint);
}

QModelIndex TcProfileView::indexAt(const QPoint& point) const
{
    if (!m_model)
        return QModelIndex();
    // The point is in this view's viewport and is carried through global coordinates into each
    // list; the group list is checked first, and a profile hit is returned as a profile-model
    // index.
    const QPoint global = viewport()->mapToGlobal(point);
    const QPoint inGroups = m_form->lstGroup->viewport()->mapFromGlobal(global);
    if (m_form->lstGroup->viewport()->rect().contains(inGroups))
        return m_form->lstGroup->indexAt(inGroups);
    const QPoint inItems = m_form->lstItem->viewport()->mapFromGlobal(global);
    if (m_form->lstItem->viewport()->rect().contains(inItems))
        return profileIndexOfRow(m_form->lstItem->indexAt(inItems));
    return QModelIndex();
}

QRegion TcProfileView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    if (!model())
        return region;
    // The visual rects of all selected cells are joined; cells shown in neither list add empty
    // rects.
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            for (int column = range.left(); column <= range.right(); ++column)
                region += visualRect(model()->index(row, column, range.parent()));
        }
    }
    return region;
}

QModelIndex TcProfileView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    // Always returns an invalid index, so this outer view never moves a cursor of its own.
    return QModelIndex();
}
