/*
 * Builds and serves the two-level profile tree: top-level groups under a hidden root, each with
 * its shown profiles as rows. load() fills groups and profiles from the store, adds user and
 * recent entries from the per-user files, and then has each top-level group build and trim its
 * shown list. A group index carries the group id in its upper 16 bits with GroupMark set; a
 * profile index keeps its group's upper bits and puts the profile id in the lower 16.
 * nodeFromInternalId(), parent() and the flat list model rely on that layout. Edits to user and
 * recent profiles notify views with row signals or resets.
 */
#include "profiles/tcprofilemodel.h"

#include "profiles/tcprofileallgroup.h"
#include "profiles/tcprofilefile.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilerecentgroup.h"
#include "profiles/tcprofilestore.h"
#include "profiles/tcprofileusergroup.h"

namespace {
quintptr groupInternalId(int groupId)
{
    // Only the low 16 bits of the id are kept, so ids 1 and 65537 give the same internal id.
    return quintptr((quint32(groupId & 0xFFFF) << 16) | TcProfileModel::GroupMark);
}
} // namespace

TcProfileModel::TcProfileModel(QObject* parent)
    : QAbstractItemModel(parent),
      m_root(new TcProfileGroup(0, QStringLiteral("Virtual Root"), this))
{
    m_root->setModel(this);
}

TcProfileModel::~TcProfileModel() = default;

bool TcProfileModel::load(const QString& databasePath, int setId, const QString& iconRoot,
                          const QString& userProfilePath, const QString& recentProfilePath)
{
    // The three mark pictures are set first, so they are in place even when the store load fails.
    setGroupMoreIcon(iconRoot + QStringLiteral("/group_more.png"));
    setCudaFlagIcon(iconRoot + QStringLiteral("/flag_cuda.png"));
    setAtiFlagIcon(iconRoot + QStringLiteral("/flag_ati.png"));

    {
        // The store lives in its own scope and is gone before the files are read; a failed load
        // returns at once and reads neither file.
        TcProfileStore store;
        if (!store.load(databasePath, setId, iconRoot, this))
            return false;
    }
    // The special groups are found by name, so a catalogue without a user or recent group skips
    // that file, and the read results are ignored.
    if (TcProfileUserGroup* user = userGroup())
        TcProfileFile().readUserProfiles(user, userProfilePath, iconRoot);
    if (TcProfileRecentGroup* recent = recentGroup())
        TcProfileFile().readRecentProfiles(recent, recentProfilePath);

    // Shown lists are built only after both files have added their members, and exclusions are
    // applied to the built lists.
    for (int row = 0; row < m_root->childGroupCount(); ++row) {
        TcProfileGroup* group = m_root->childGroupAt(row);
        group->finalize();
        group->dropExcludedProfiles(databasePath, setId);
    }
    return true;
}

bool TcProfileModel::saveUserProfiles(const QString& path)
{
    // A write failure is not reported; the result is always true.
    if (const TcProfileUserGroup* user = userGroup())
        TcProfileFile().writeUserProfiles(user, path);
    return true;
}

bool TcProfileModel::saveRecentProfiles(const QString& path)
{
    if (const TcProfileRecentGroup* recent = recentGroup())
        TcProfileFile().writeRecentProfiles(recent, path);
    return true;
}

bool TcProfileModel::addGroup(TcProfileGroup* group)
{
    // There is no duplicate check: groupById() finds only the first group with a given id.
    m_groups.append(group);
    return true;
}

bool TcProfileModel::addProfile(TcProfileItem* profile)
{
    m_profiles.append(profile);
    return true;
}

TcProfileGroup* TcProfileModel::groupById(int id) const
{
    for (TcProfileGroup* group : m_groups) {
        if (group->id() == id)
            return group;
    }
    return nullptr;
}

TcProfileItem* TcProfileModel::profileById(int id) const
{
    for (TcProfileItem* profile : m_profiles) {
        if (profile->id() == id)
            return profile;
    }
    return nullptr;
}

TcProfileGroup* TcProfileModel::groupByName(const QString& name) const
{
    // The match is exact and case-sensitive; the three special groups below depend on their
    // catalogue names.
    for (TcProfileGroup* group : m_groups) {
        if (group->name() == name)
            return group;
    }
    return nullptr;
}

TcProfileAllGroup* TcProfileModel::allProfilesGroup() const
{
    // qobject_cast gives null when the group with that name is not of the expected class.
    return qobject_cast<TcProfileAllGroup*>(groupByName(QStringLiteral("All Profiles")));
}

TcProfileRecentGroup* TcProfileModel::recentGroup() const
{
    return qobject_cast<TcProfileRecentGroup*>(groupByName(QStringLiteral("Recent Used")));
}

TcProfileUserGroup* TcProfileModel::userGroup() const
{
    return qobject_cast<TcProfileUserGroup*>(groupByName(QStringLiteral("User Defined")));
}

bool TcProfileModel::isUserProfile(const TcProfileItem* profile) const
{
    const TcProfileUserGroup* user = userGroup();
    // A profile counts as user-defined only while it is among the user group's shown items.
    return user && user->indexOfItem(profile) != -1;
}

TcProfileItem* TcProfileModel::profileAt(int position) const
{
    return position >= 0 && position < m_profiles.size() ? m_profiles.at(position) : nullptr;
}

int TcProfileModel::indexOfProfile(const TcProfileItem* profile) const
{
    return m_profiles.indexOf(const_cast<TcProfileItem*>(profile));
}

TcProfileModelItem* TcProfileModel::nodeFromInternalId(quintptr internalId) const
{
    // The group bit decides which list is searched.
    if (isGroupId(internalId))
        return groupById(groupIdOf(internalId));
    return profileById(profileIdOf(internalId));
}

TcProfileItem* TcProfileModel::profileFromIndex(const QModelIndex& index) const
{
    if (!index.isValid() || isGroupId(index.internalId()))
        return nullptr;
    return profileById(profileIdOf(index.internalId()));
}

TcProfileGroup* TcProfileModel::groupFromIndex(const QModelIndex& index) const
{
    if (!index.isValid() || !isGroupId(index.internalId()))
        return nullptr;
    return groupById(groupIdOf(index.internalId()));
}

QModelIndex TcProfileModel::indexOfGroup(const TcProfileGroup* group) const
{
    // Only top-level groups get an index; a nested or unknown group gives an invalid one.
    const int row = group ? m_root->indexOfChildGroup(group) : -1;
    if (row < 0)
        return QModelIndex();
    return createIndex(row, 0, groupInternalId(group->id()));
}

QModelIndex TcProfileModel::indexOf(int groupId, int profileId) const
{
    const TcProfileGroup* group = groupById(groupId);
    const TcProfileItem* profile = profileById(profileId);
    if (!group || !profile)
        return QModelIndex();
    const QModelIndex groupIndex = indexOfGroup(group);
    // The row is the profile's position in the group's shown items, so a profile not shown there
    // yields no index.
    const int row = group->indexOfItem(profile);
    if (!groupIndex.isValid() || row < 0)
        return QModelIndex();
    return index(row, 0, groupIndex);
}

void TcProfileModel::setGroupMoreIcon(const QString& path)
{
    m_groupMoreIcon.setFile(path, TcDeferredPicture::AsStored);
}

void TcProfileModel::setCudaFlagIcon(const QString& path)
{
    m_cudaFlagIcon.setFile(path, TcDeferredPicture::AsStored);
}

void TcProfileModel::setAtiFlagIcon(const QString& path)
{
    m_atiFlagIcon.setFile(path, TcDeferredPicture::AsStored);
}

void TcProfileModel::addRecent(const QModelIndex& index)
{
    // The recent group's rows change as a whole, so views are reset around the change; both ids
    // are taken from the picked index.
    beginResetModel();
    if (TcProfileRecentGroup* recent = recentGroup())
        recent->add(groupIdOf(index.internalId()), profileIdOf(index.internalId()));
    endResetModel();
}

bool TcProfileModel::removeRecent(const QModelIndex& index)
{
    beginResetModel();
    if (TcProfileRecentGroup* recent = recentGroup())
        recent->remove(groupIdOf(index.internalId()), profileIdOf(index.internalId()));
    endResetModel();
    return true;
}

QModelIndex TcProfileModel::addUserProfile(TcProfileItem* profile)
{
    TcProfileUserGroup* user = userGroup();
    // Without a user group or a profile, nothing is added and an invalid index comes back.
    if (!user || !profile)
        return QModelIndex();
    // "All Profiles" shows the profile list itself, so its views hear of the new last row.
    const QModelIndex allIndex = indexOfGroup(allProfilesGroup());
    if (allIndex.isValid())
        beginInsertRows(allIndex, m_profiles.size(), m_profiles.size());
    addProfile(profile);
    if (allIndex.isValid())
        endInsertRows();

    QModelIndex result;
    const QModelIndex groupIndex = indexOfGroup(user);
    if (groupIndex.isValid()) {
        // The new row goes at the end of the group's shown items, and the member takes sequence 0.
        const int row = user->itemCount();
        beginInsertRows(groupIndex, row, row);
        user->addMember(profile, 0);
        endInsertRows();
        result = index(row, 0, groupIndex);
    }
    // A recent entry kept from an earlier run may name this id: its row shows from now on.
    const TcProfileRecentGroup* recent = recentGroup();
    if (recent && recent->groupIdOf(profile->id()) != -1) {
        // An empty reset tells views to reread every row; the returned index is then looked up
        // again, because indexes from before the reset may no longer hold.
        beginResetModel();
        endResetModel();
        result =
            groupIndex.isValid() ? index(user->indexOfItem(profile), 0, groupIndex) : QModelIndex();
    }
    return result;
}

bool TcProfileModel::removeUserProfile(TcProfileItem* profile)
{
    TcProfileUserGroup* user = userGroup();
    if (!user || !profile)
        return false;
    // A profile that is not among the user group's shown items, or a user group without a
    // top-level index, is refused before any signal is sent.
    const int row = user->indexOfItem(profile);
    const QModelIndex groupIndex = indexOfGroup(user);
    if (row < 0 || !groupIndex.isValid())
        return false;
    // The signal goes out while the row still exists, so receivers can still reach the profile
    // through the index.
    emit userprofileDelete(index(row, 0, groupIndex));

    // Every recent entry of the profile goes, whichever group it was picked in, so no recent
    // row is left naming a profile that no longer exists.
    beginResetModel();
    if (TcProfileRecentGroup* recent = recentGroup())
        recent->removeProfile(profile->id());
    endResetModel();

    // The row is read again after the reset instead of reusing the one found earlier.
    const int currentRow = user->indexOfItem(profile);
    beginRemoveRows(groupIndex, currentRow, currentRow);
    user->removeMember(profile);
    endRemoveRows();
    // deleteProfile() frees the profile, so the pointer must not be used afterwards.
    deleteProfile(profile);
    return true;
}

bool TcProfileModel::deleteProfile(TcProfileItem* profile)
{
    const int position = indexOfProfile(profile);
    if (position < 0)
        return false;
    // The full list is changed between row signals only when All Profiles has an index; the object
    // is deleted only after views have been told its row is gone.
    const QModelIndex allIndex = indexOfGroup(allProfilesGroup());
    if (allIndex.isValid())
        beginRemoveRows(allIndex, position, position);
    m_profiles.removeAt(position);
    if (allIndex.isValid())
        endRemoveRows();
    delete profile;
    return true;
}

QModelIndex TcProfileModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0)
        return QModelIndex();
    if (!parent.isValid()) {
        // Top-level rows are the root's child groups, in the order they were added.
        if (row >= m_root->childGroupCount())
            return QModelIndex();
        const TcProfileGroup* group = m_root->childGroupAt(row);
        return group ? createIndex(row, column, groupInternalId(group->id())) : QModelIndex();
    }
    const quintptr parentId = parent.internalId();
    if (!isGroupId(parentId))
        return QModelIndex();
    const TcProfileGroup* group = groupById(groupIdOf(parentId));
    const TcProfileItem* profile = group ? group->itemAt(row) : nullptr;
    if (!profile)
        return QModelIndex();
    // Example: under group 5 the parent id has 5 in bits 16 to 31, and profile 37 sets the low
    // half to 37, so the same profile in another group gets a different id; ids above 65535 wrap.
    const quint32 id = (quint32(parentId) & 0xFFFF0000u) | (quint32(profile->id()) & 0xFFFFu);
    return createIndex(row, column, quintptr(id));
}

QModelIndex TcProfileModel::parent(const QModelIndex& index) const
{
    // Group rows are top-level and have no parent.
    if (!index.isValid() || isGroupId(index.internalId()))
        return QModelIndex();
    const TcProfileGroup* group = groupById(groupIdOf(index.internalId()));
    const int row = group ? m_root->indexOfChildGroup(group) : -1;
    if (row < 0)
        return QModelIndex();
    // The parent id is the row's own id with GroupMark set, keeping the group's upper bits; its
    // row is looked up among the top-level groups.
    return createIndex(row, 0, quintptr(quint32(index.internalId()) | GroupMark));
}

int TcProfileModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_root->childGroupCount();
    // Profile rows, and columns past 0, have no children, which keeps the tree two levels deep.
    if (!isGroupId(parent.internalId()) || parent.column() > 0)
        return 0;
    const TcProfileGroup* group = groupById(groupIdOf(parent.internalId()));
    return group ? group->itemCount() : 0;
}

int TcProfileModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TcProfileModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const TcProfileModelItem* node = nodeFromInternalId(index.internalId());
    if (!node)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return node->displayName();
    case Qt::DecorationRole:
        // Groups and profiles both give their small icon here, while the delegate paints its own
        // picture from decoration().
        return node->smallIcon();
    case Qt::ToolTipRole:
        return node->displayDescription();
    default:
        return QVariant();
    }
}

QVariant TcProfileModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Profile");
    return QVariant();
}

bool TcProfileModel::insertRows(int row, int count, const QModelIndex& parent)
{
    // Only the view notifications are sent and no group or profile changes; count must be at least
    // 1 for the range to be valid.
    beginInsertRows(parent, row, row + count - 1);
    endInsertRows();
    return true;
}

bool TcProfileModel::insertColumns(int column, int count, const QModelIndex& parent)
{
    beginInsertColumns(parent, column, column + count - 1);
    endInsertColumns();
    return true;
}

bool TcProfileModel::removeRows(int row, int count, const QModelIndex& parent)
{
    beginRemoveRows(parent, row, row + count - 1);
    endRemoveRows();
    return true;
}

bool TcProfileModel::removeColumns(int column, int count, const QModelIndex& parent)
{
    beginRemoveColumns(parent, column, column + count - 1);
    endRemoveColumns();
    return true;
}
