#pragma once

#include "profiles/tcprofilegroup.h"

#include <QPair>

// "Recent Used": the last picked profiles, newest first, each at most once. An entry records
// the group the profile was picked in. Entries whose profile no longer exists are kept (and
// saved) but not shown, so every counted row has a profile.
class TcProfileRecentGroup : public TcProfileGroup
{
    Q_OBJECT
public:
    static constexpr int MaxEntries = 5;

    TcProfileRecentGroup(int id, const QString& name, QObject* parent = nullptr);

    int itemCount() const override;
    int indexOfItem(const TcProfileItem* profile) const override;
    TcProfileItem* itemAt(int position) const override;

    void add(int groupId, int profileId);
    int remove(int groupId, int profileId);
    // Drops every entry of the profile, whatever group it was picked in.
    int removeProfile(int profileId);
    int entryCount() const { return m_entries.size(); }
    QPair<int, int> entryAt(int position) const;
    int groupIdOf(int profileId) const;

private:
    QList<TcProfileItem*> shownProfiles() const;

    QList<QPair<int, int>> m_entries;
};
