/*
 * Holds one catalogue group's child groups and member profiles, each tagged with its catalogue
 * sequence, and builds from them the flat list of profiles the group shows. The model adds
 * children and members while loading, then calls finalize(). finalize() walks the nesting depth
 * first and appends each reachable profile once, in sequence order. dropExcludedProfiles() may
 * then trim that list using the store. The item accessors serve the model's rows, and rowHeight(),
 * nameRect() and paint() draw the group's own row for the delegate.
 */
#include "profiles/tcprofilegroup.h"

#include "app/kxsrcmgr.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilestore.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <algorithm>

TcProfileGroup::TcProfileGroup(QObject* parent) : TcProfileModelItem(parent) {}

TcProfileGroup::TcProfileGroup(int id, const QString& name, QObject* parent)
    : TcProfileModelItem(parent), m_id(id)
{
    setName(name);
}

TcProfileGroup::~TcProfileGroup() = default;

// Flattens this group's own tree into its own shown items; addItem() skips profiles already there,
// so calling it again adds nothing twice.
bool TcProfileGroup::finalize()
{
    collectItems(this, this);
    return true;
}

int TcProfileGroup::itemCount() const
{
    return m_items.size();
}

int TcProfileGroup::indexOfItem(const TcProfileItem* profile) const
{
    return m_items.indexOf(const_cast<TcProfileItem*>(profile));
}

TcProfileItem* TcProfileGroup::itemAt(int position) const
{
    // Positions out of range, negative ones included, give null instead of asserting.
    return position >= 0 && position < m_items.size() ? m_items.at(position) : nullptr;
}

int TcProfileGroup::indexOfChildGroup(const TcProfileGroup* group) const
{
    for (int i = 0; i < m_childGroups.size(); ++i) {
        if (m_childGroups.at(i).group == group)
            return i;
    }
    return -1;
}

TcProfileGroup* TcProfileGroup::childGroupAt(int position) const
{
    return position >= 0 && position < m_childGroups.size() ? m_childGroups.at(position).group
                                                            : nullptr;
}

int TcProfileGroup::childGroupCount() const
{
    return m_childGroups.size();
}

bool TcProfileGroup::addChildGroup(TcProfileGroup* group, int sequence)
{
    if (!group)
        return false;
    // The order of adding does not matter because collectItems() sorts by sequence; the same group
    // added twice is not refused here.
    m_childGroups.append({group, sequence});
    return true;
}

int TcProfileGroup::memberCount() const
{
    return m_members.size();
}

bool TcProfileGroup::addMember(TcProfileItem* profile, int sequence)
{
    if (!profile)
        return false;
    m_members.append({profile, sequence});
    return true;
}

bool TcProfileGroup::removeMember(TcProfileItem* profile)
{
    const int position = indexOfMember(profile);
    if (!profile || position < 0)
        return false;
    // Only the first entry of a profile that was added twice is removed.
    m_members.removeAt(position);
    return true;
}

// Linear search over the shown items, so it finds nothing before finalize() and returns the first
// of several profiles with the same display name.
TcProfileItem* TcProfileGroup::itemByName(const QString& text) const
{
    const int count = itemCount();
    for (int i = 0; i < count; ++i) {
        TcProfileItem* profile = itemAt(i);
        if (profile && profile->displayName() == text)
            return profile;
    }
    return nullptr;
}

TcProfileItem* TcProfileGroup::memberAt(int position) const
{
    return position >= 0 && position < m_members.size() ? m_members.at(position).profile : nullptr;
}

int TcProfileGroup::indexOfMember(const TcProfileItem* profile) const
{
    for (int i = 0; i < m_members.size(); ++i) {
        if (m_members.at(i).profile == profile)
            return i;
    }
    return -1;
}

bool TcProfileGroup::addItem(TcProfileItem* profile)
{
    // Keeps the shown list free of duplicates when one profile is reachable through several child
    // groups; the result is true even when nothing is appended.
    if (profile && !m_items.contains(profile))
        m_items.append(profile);
    return true;
}

bool TcProfileGroup::collectItems(TcProfileGroup* target, const TcProfileGroup* source)
{
    // The walk starts with an empty path of ancestors.
    QList<const TcProfileGroup*> path;
    return collectItems(target, source, path);
}

bool TcProfileGroup::collectItems(TcProfileGroup* target, const TcProfileGroup* source,
                                  QList<const TcProfileGroup*>& path)
{
    // A nesting cycle in the catalogue must not recurse for ever: a group already on the way
    // down contributes nothing more.
    if (!target || !source || path.contains(source))
        return true;
    // The group stays on the path only while its children are walked, so a group reached by two
    // separate branches is walked both times; only a true cycle is cut.
    path.append(source);

    // Child groups and members are merged by their sequence; on equal numbers the child group
    // comes first. Sorting the copies keeps the walk finite whatever order the rows came in.
    QList<GroupEntry> groups = source->m_childGroups;
    QList<MemberEntry> members = source->m_members;
    std::stable_sort(groups.begin(), groups.end(), [](const GroupEntry& a, const GroupEntry& b) {
        return a.sequence < b.sequence;
    });
    std::stable_sort(
        members.begin(), members.end(),
        [](const MemberEntry& a, const MemberEntry& b) { return a.sequence < b.sequence; });
    // Example: a child group at sequence 2 and members at 1 and 2 are taken as member 1, then the
    // group (2 <= 2), then member 2.
    int g = 0;
    int m = 0;
    while (g < groups.size() || m < members.size()) {
        const bool takeGroup =
            g < groups.size() &&
            (m >= members.size() || groups.at(g).sequence <= members.at(m).sequence);
        if (takeGroup)
            collectItems(target, groups.at(g++).group, path);
        else
            target->addItem(members.at(m++).profile);
    }
    path.removeLast();
    return true;
}

void TcProfileGroup::dropExcludedProfiles(const QString& databasePath, int setId)
{
    // The excluded ids are asked of the store for this set and this group's id; the remaining
    // profiles keep their order.
    const QList<int> excluded = TcProfileStore::excludedProfileIds(databasePath, setId, m_id);
    if (excluded.isEmpty())
        return;
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [&excluded](const TcProfileItem* profile) {
                                     return excluded.contains(profile->id());
                                 }),
                  m_items.end());
}

int TcProfileGroup::rowHeight(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Example at scale 1.5: without a small icon the row is 30 pixels; with a 16-pixel icon it is
    // 6 + 16 = 22.
    const double scale = kxSrcMgr::dpiScale();
    if (smallIcon().isNull())
        return int(20 * scale);
    return int(4 * scale) + smallIcon().height();
}

QRect TcProfileGroup::nameRect(const QStyleOptionViewItem& option, const QFont& boldFont) const
{
    const QPixmap more = model() ? model()->groupMoreIcon() : QPixmap();
    const QRect& rect = option.rect;
    // The arrow's width is reserved from the right edge; without a model the null pixmap has width
    // 0 and nothing is reserved.
    int right = rect.right() - more.width();
    if (flags() & 1) {
        // Room for a "New" mark beside the name.
        QFont small = boldFont;
        // A point size of 2 or less is kept as it is, so the reduced size stays positive.
        if (small.pointSizeF() > 2)
            small.setPointSizeF(small.pointSizeF() - 2);
        right -= QFontMetrics(small).horizontalAdvance(QStringLiteral(" ") + tr("New"));
    }
    // The left edge is the icon width plus 10 pixels, counted from 0 and not from rect.left().
    return QRect(QPoint(smallIcon().width() + 10, rect.top()), QPoint(right, rect.bottom()));
}

void TcProfileGroup::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex&) const
{
    painter->save();
    QFont bold = painter->font();
    bold.setWeight(QFont::Bold);
    painter->setFont(bold);
    // The rectangle is measured with the same bold font that draws the text, so the elision width
    // matches what is drawn.
    const QRect textRect = nameRect(option, bold);
    const QString text =
        painter->fontMetrics().elidedText(displayName(), option.textElideMode, textRect.width());
    painter->drawText(textRect, int(option.displayAlignment), text);
    const QPixmap more = model() ? model()->groupMoreIcon() : QPixmap();
    // The arrow sits flush right and is centred vertically; integer halving can move it by a
    // pixel.
    if (!more.isNull())
        painter->drawPixmap(option.rect.right() - more.width(),
                            (option.rect.top() + option.rect.bottom()) / 2 - more.height() / 2,
                            more);
    // Restoring puts the caller's font back before the next row is drawn.
    painter->restore();
}
