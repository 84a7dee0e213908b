#pragma once

#include "profiles/tcprofilegroup.h"

// "All Profiles": every catalogue and user profile, in the model's order.
class TcProfileAllGroup : public TcProfileGroup
{
    Q_OBJECT
public:
    TcProfileAllGroup(int id, const QString& name, QObject* parent = nullptr);

    bool finalize() override { return true; }
    int itemCount() const override;
    int indexOfItem(const TcProfileItem* profile) const override;
    TcProfileItem* itemAt(int position) const override;
};
