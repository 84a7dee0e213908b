/*
 * Keeps the chosen profile as a model index and paints it in the closed box. The TcProfileView
 * drop-down is created on the first showPopup and reports picks through its
 * currentItemIndexChanged. A pick closes the popup, is moved out of "Recent Used" by
 * reanchoredPick, becomes current, and is then recorded with addRecent. setCurrentItemIndex keeps
 * the combo's row on the profile's group and keeps the view's index in step.
 */
#include "profiles/tcprofilebox.h"

#include "profiles/tcprofileallgroup.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilerecentgroup.h"
#include "profiles/tcprofileview.h"

#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {
const int kMaxVisibleItems = 13;
} // namespace

TcProfileBox::TcProfileBox(QWidget* parent) : QComboBox(parent) {}

TcProfileBox::~TcProfileBox() = default;

bool TcProfileBox::setProfileModel(TcProfileModel* model, const QModelIndex& index)
{
    m_model = model;
    // The combo lists the model's top-level rows, so setCurrentItemIndex can use the parent's row
    // as the group's combo row.
    setModel(model);
    setCurrentItemIndex(index);
    return true;
}

bool TcProfileBox::setCurrentItemIndex(const QModelIndex& index)
{
    // When the index is the same, nothing is emitted or repainted and the answer is false.
    if (index == m_currentItemIndex)
        return false;
    m_currentItemIndex = index;
    const QModelIndex group = index.parent();
    // An index without a valid parent, such as a group or an invalid index, leaves the combo's row
    // as it was.
    if (group.isValid())
        setCurrentIndex(group.row());
    if (m_view)
        m_view->setCurrentItemIndex(index);
    emit currentItemIndexChanged(index);
    update();
    return true;
}

void TcProfileBox::setArrowMode(int mode)
{
    if (mode == m_arrowMode)
        return;
    m_arrowMode = mode;
    update();
}

void TcProfileBox::showPopup()
{
    if (!m_view) {
        // Created on the first opening only. setView gives the combo box ownership of the view.
        m_view = new TcProfileView(this);
        setView(m_view);
        setMaxVisibleItems(kMaxVisibleItems);
        connect(m_view, &TcProfileView::currentItemIndexChanged, this,
                &TcProfileBox::on_view_currentItemIndexChanged);
    }
    // The view gets the current pick before the base class sizes the container and shows it.
    m_view->preparePopup(m_currentItemIndex);
    QComboBox::showPopup();
    // The combo box sizes its drop-down for a plain list; the picker needs its own room.
    if (QWidget* container = m_view->parentWidget()) {
        // expandedTo only grows: a 200×300 container with a 480×320 minimum becomes 480×320, and a
        // larger container keeps its size.
        const QSize needed = container->size().expandedTo(m_view->minimumSize());
        if (needed != container->size())
            container->resize(needed);
    }
}

QModelIndex TcProfileBox::reanchoredPick(const QModelIndex& index) const
{
    const TcProfileRecentGroup* recent = m_model ? m_model->recentGroup() : nullptr;
    const quintptr id = index.internalId();
    // Only an index inside "Recent Used" is changed. An invalid index, any other index, or any
    // index while there is no model or no recent group comes back as given.
    if (!recent || !index.isValid() || TcProfileModel::groupIdOf(id) != recent->id())
        return index;
    const int profileId = TcProfileModel::profileIdOf(id);
    const TcProfileItem* profile = m_model->profileById(profileId);
    // The group the pick was recorded from; when the catalogue no longer holds it (or the entry
    // names "Recent Used" itself), "All Profiles", which shows every profile.
    QList<const TcProfileGroup*> candidates{m_model->groupById(recent->groupIdOf(profileId)),
                                            m_model->allProfilesGroup()};
    for (const TcProfileGroup* group : candidates) {
        // A missing group and "Recent Used" itself are skipped, so the result never lands back
        // inside it.
        if (!group || group == recent)
            continue;
        const QModelIndex groupIndex = m_model->indexOfGroup(group);
        // A group that does not hold the profile answers a negative row, and the next candidate is
        // tried. When no candidate fits, the recent index itself is returned.
        const int row = group->indexOfItem(profile);
        if (groupIndex.isValid() && row >= 0)
            return m_model->index(row, 0, groupIndex);
    }
    return index;
}

void TcProfileBox::on_view_currentItemIndexChanged(const QModelIndex& index)
{
    // The popup is hidden before the index changes, so handlers of currentItemIndexChanged run
    // with it closed.
    hidePopup();
    setCurrentItemIndex(reanchoredPick(index));
    // addRecent receives the re-anchored index, and it runs even when the pick equals the current
    // index.
    if (m_model)
        m_model->addRecent(m_currentItemIndex);
}

void TcProfileBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Without a model, the option keeps what initStyleOption filled in from the combo's own row.
    if (m_model) {
        const TcProfileModelItem* node =
            m_currentItemIndex.isValid()
                ? m_model->nodeFromInternalId(m_currentItemIndex.internalId())
                : nullptr;
        // Only a profile node shows an icon and a name. A group node or an invalid index paints an
        // empty label.
        if (node && node->nodeType() == TcProfileModelItem::ProfileNode) {
            if (m_arrowMode == LargeIconOnly) {
                const QPixmap large = node->largeIcon();
                option.currentIcon = QIcon(large);
                option.currentText.clear();
                // Sized in device-independent pixels, which is the pixel size divided by the
                // picture's device pixel ratio.
                option.iconSize = large.deviceIndependentSize().toSize();
            } else {
                option.currentIcon = QIcon(node->smallIcon());
                option.currentText = node->displayName();
            }
        } else {
            option.currentIcon = QIcon();
            option.currentText.clear();
        }
    }
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (m_arrowMode == LargeIconOnly) {
        QRect area = option.rect;
        const QRect arrow =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
        // The icon is centred in the frame minus the arrow's width. For a 200-wide box with a
        // 20-wide arrow, it is centred in the left 180.
        area.setRight(area.right() - arrow.width());
        option.currentIcon.paint(&painter, area, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    } else {
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
}
