#pragma once

#include "profiles/tcprofilegroup.h"

// "User Defined": the profiles the user saved. User profile ids run from FirstId to LastId, so
// they never meet the catalogue's ids and fit the 16 bits the profile model packs them into.
class TcProfileUserGroup : public TcProfileGroup
{
    Q_OBJECT
public:
    static constexpr int FirstId = 10000;
    static constexpr int LastId = 65534;

    TcProfileUserGroup(int id, const QString& name, QObject* parent = nullptr);

    bool finalize() override { return true; }
    int itemCount() const override { return memberCount(); }
    int indexOfItem(const TcProfileItem* profile) const override;
    TcProfileItem* itemAt(int position) const override;

    // The next free id (skipping ids the model already uses); -1 when the range is exhausted.
    int takeNextId();
    void noteId(int id);
    int nextId() const { return m_nextId; }

private:
    int m_nextId = FirstId;
};
