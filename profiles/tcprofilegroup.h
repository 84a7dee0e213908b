#pragma once

#include "profiles/tcprofilemodelitem.h"

#include <QFont>
#include <QList>
#include <QRect>

class TcProfileItem;

// A group of the catalogue. Its child groups and members carry their catalogue sequence; the
// items it shows are built once by finalize() from both, in sequence order.
class TcProfileGroup : public TcProfileModelItem
{
    Q_OBJECT
public:
    explicit TcProfileGroup(QObject* parent = nullptr);
    TcProfileGroup(int id, const QString& name, QObject* parent = nullptr);
    ~TcProfileGroup() override;

    int nodeType() const override { return GroupNode; }
    int rowHeight(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QPixmap decoration() const override { return smallIcon(); }

    virtual bool finalize();
    virtual int itemCount() const;
    virtual int indexOfItem(const TcProfileItem* profile) const;
    virtual TcProfileItem* itemAt(int position) const;
    virtual int indexOfChildGroup(const TcProfileGroup* group) const;
    virtual TcProfileGroup* childGroupAt(int position) const;
    virtual int childGroupCount() const;
    virtual bool addChildGroup(TcProfileGroup* group, int sequence);
    virtual int memberCount() const;
    virtual bool addMember(TcProfileItem* profile, int sequence);
    virtual bool removeMember(TcProfileItem* profile);
    virtual TcProfileItem* itemByName(const QString& text) const;

    int id() const { return m_id; }
    // Appends the profile to the shown items unless it is already there.
    bool addItem(TcProfileItem* profile);
    bool collectItems(TcProfileGroup* target, const TcProfileGroup* source);
    // Where the name is drawn: right of the icon, left of the "more" arrow, leaving room for a
    // "New" mark when flag bit 0 is set.
    QRect nameRect(const QStyleOptionViewItem& option, const QFont& boldFont) const;
    // Hides the profiles the set excludes from this group (also those taken over from children).
    void dropExcludedProfiles(const QString& databasePath, int setId);

protected:
    struct GroupEntry
    {
        TcProfileGroup* group;
        int sequence;
    };
    struct MemberEntry
    {
        TcProfileItem* profile;
        int sequence;
    };
    TcProfileItem* memberAt(int position) const;
    int indexOfMember(const TcProfileItem* profile) const;

private:
    bool collectItems(TcProfileGroup* target, const TcProfileGroup* source,
                      QList<const TcProfileGroup*>& path);

    int m_id = 0;
    QList<GroupEntry> m_childGroups;
    QList<MemberEntry> m_members;
    QList<TcProfileItem*> m_items;
};
