/*
 * Keeps the recent list as (group id, profile id) pairs, newest first, capped at MaxEntries. The
 * row-facing calls (itemCount, itemAt, indexOfItem) rebuild the shown list on each call by
 * resolving every entry through the model, skipping profiles the model no longer has. The entry
 * calls work on the raw pairs.
 */
#include "profiles/tcprofilerecentgroup.h"

#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"

#include <algorithm>

TcProfileRecentGroup::TcProfileRecentGroup(int id, const QString& name, QObject* parent)
    : TcProfileGroup(id, name, parent)
{
}

// Empty without a model. Each call walks every entry, so a loop over itemAt does the lookups again
// for every row.
QList<TcProfileItem*> TcProfileRecentGroup::shownProfiles() const
{
    QList<TcProfileItem*> shown;
    if (!model())
        return shown;
    for (const auto& entry : m_entries) {
        if (TcProfileItem* profile = model()->profileById(entry.second))
            shown.append(profile);
    }
    return shown;
}

int TcProfileRecentGroup::itemCount() const
{
    return shownProfiles().size();
}

int TcProfileRecentGroup::indexOfItem(const TcProfileItem* profile) const
{
    if (!profile)
        return -1;
    return shownProfiles().indexOf(const_cast<TcProfileItem*>(profile));
}

TcProfileItem* TcProfileRecentGroup::itemAt(int position) const
{
    const QList<TcProfileItem*> shown = shownProfiles();
    return position >= 0 && position < shown.size() ? shown.at(position) : nullptr;
}

void TcProfileRecentGroup::add(int groupId, int profileId)
{
    // Dropping the profile first moves a repicked profile to the front instead of listing it
    // twice. Only then is the oldest entry cut: with 5 entries and a new profile, the last entry
    // goes and the new one leads.
    removeProfile(profileId);
    if (m_entries.size() >= MaxEntries)
        m_entries.removeLast();
    m_entries.prepend(qMakePair(groupId, profileId));
}

int TcProfileRecentGroup::remove(int groupId, int profileId)
{
    // Only an exact (group, profile) pair is removed; the same profile picked in another group
    // stays.
    return int(m_entries.removeAll(qMakePair(groupId, profileId)));
}

int TcProfileRecentGroup::removeProfile(int profileId)
{
    const auto before = m_entries.size();
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [profileId](const QPair<int, int>& entry) {
                                       return entry.second == profileId;
                                   }),
                    m_entries.end());
    return int(before - m_entries.size());
}

QPair<int, int> TcProfileRecentGroup::entryAt(int position) const
{
    // (-1, -1) marks a position outside the list.
    return position >= 0 && position < m_entries.size() ? m_entries.at(position)
                                                        : qMakePair(-1, -1);
}

int TcProfileRecentGroup::groupIdOf(int profileId) const
{
    // The list runs newest first, so the group of the latest pick of the profile is returned.
    for (const auto& entry : m_entries) {
        if (entry.second == profileId)
            return entry.first;
    }
    return -1;
}
