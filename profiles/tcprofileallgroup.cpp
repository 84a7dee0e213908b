/*
 * Shows the model's whole profile list as a group by passing the count, the lookups by position
 * and the index queries to the model. While no model is set it answers 0, -1 or null.
 */
#include "profiles/tcprofileallgroup.h"

#include "profiles/tcprofilemodel.h"

TcProfileAllGroup::TcProfileAllGroup(int id, const QString& name, QObject* parent)
    : TcProfileGroup(id, name, parent)
{
}

int TcProfileAllGroup::itemCount() const
{
    return model() ? model()->profileCount() : 0;
}

int TcProfileAllGroup::indexOfItem(const TcProfileItem* profile) const
{
    return model() ? model()->indexOfProfile(profile) : -1;
}

TcProfileItem* TcProfileAllGroup::itemAt(int position) const
{
    return model() ? model()->profileAt(position) : nullptr;
}
