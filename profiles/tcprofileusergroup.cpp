/*
 * Implements the user-defined group, whose items are simply its members in stored order.
 * takeNextId hands out ids from FirstId to LastId using m_nextId as a cursor: it scans upward past
 * ids the model already holds and, once past LastId, wraps to FirstId a single time. noteId moves
 * the cursor past an id taken elsewhere.
 */
#include "profiles/tcprofileusergroup.h"

#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"

TcProfileUserGroup::TcProfileUserGroup(int id, const QString& name, QObject* parent)
    : TcProfileGroup(id, name, parent)
{
}

int TcProfileUserGroup::indexOfItem(const TcProfileItem* profile) const
{
    return indexOfMember(profile);
}

TcProfileItem* TcProfileUserGroup::itemAt(int position) const
{
    return memberAt(position);
}

int TcProfileUserGroup::takeNextId()
{
    // Without a model no id counts as used.
    const auto isUsed = [this](int id) { return model() && model()->profileById(id); };
    int candidate = m_nextId;
    while (candidate <= LastId && isUsed(candidate))
        ++candidate;
    if (candidate > LastId) {
        // The top of the range is taken: reuse the lowest id nobody holds.
        candidate = FirstId;
        while (candidate <= LastId && isUsed(candidate))
            ++candidate;
        if (candidate > LastId)
            return -1;
    }
    m_nextId = candidate + 1;
    return candidate;
}

void TcProfileUserGroup::noteId(int id)
{
    // Ids below the cursor or above LastId leave it alone; noting 12000 with the cursor at 10005
    // moves it to 12001.
    if (id >= m_nextId && id <= LastId)
        m_nextId = id + 1;
}
