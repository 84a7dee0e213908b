/*
 * Declares a two-level Qt item model over the lists of groups and profiles it holds, plus view
 * state: a current index, two flag switches, a flag color and three icons read on first use. Rows
 * are addressed through packed internal ids, which the static helpers split back into a group id
 * and a profile id. nodeFromInternalId, profileFromIndex and groupFromIndex turn an index back
 * into a node. Loading takes a database path, a set id, an icon root and two profile files. User
 * profiles and recent profiles are saved back through separate calls.
 */
#pragma once

#include "profiles/tcdeferredpicture.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QList>
#include <QPixmap>

class TcProfileAllGroup;
class TcProfileGroup;
class TcProfileItem;
class TcProfileModelItem;
class TcProfileRecentGroup;
class TcProfileUserGroup;

// The profile catalogue as a two-level item model: top-level groups, and under each group the
// profiles it shows. An index carries (group id << 16) | 0xFFFF for a group row and
// (group id << 16) | (profile id & 0xFFFF) for a profile row, so an index that a caller keeps
// resolves through its internal id alone, across resets and list changes.
class TcProfileModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // A low half equal to this marks a group row; any other low half is a profile id cut to its
    // low 16 bits.
    static constexpr quint32 GroupMark = 0xFFFF;

    explicit TcProfileModel(QObject* parent = nullptr);
    ~TcProfileModel() override;

    bool load(const QString& databasePath, int setId, const QString& iconRoot,
              const QString& userProfilePath, const QString& recentProfilePath);
    bool saveUserProfiles(const QString& path);
    bool saveRecentProfiles(const QString& path);
    bool addGroup(TcProfileGroup* group);
    bool addProfile(TcProfileItem* profile);

    TcProfileGroup* rootGroup() const { return m_root; }
    TcProfileGroup* groupById(int id) const;
    TcProfileItem* profileById(int id) const;
    TcProfileGroup* groupByName(const QString& name) const;
    TcProfileAllGroup* allProfilesGroup() const;
    TcProfileRecentGroup* recentGroup() const;
    TcProfileUserGroup* userGroup() const;
    bool isUserProfile(const TcProfileItem* profile) const;
    // Counts the flat profile list, not the rows under any one group.
    int profileCount() const { return m_profiles.size(); }
    int groupCount() const { return m_groups.size(); }
    TcProfileItem* profileAt(int position) const;
    int indexOfProfile(const TcProfileItem* profile) const;
    TcProfileModelItem* nodeFromInternalId(quintptr internalId) const;
    TcProfileItem* profileFromIndex(const QModelIndex& index) const;
    TcProfileGroup* groupFromIndex(const QModelIndex& index) const;
    QModelIndex indexOfGroup(const TcProfileGroup* group) const;
    QModelIndex indexOf(int groupId, int profileId) const;

    QModelIndex currentIndex() const { return m_currentIndex; }
    // Only stores the index: no signal is emitted and the index is not checked against this model.
    void setCurrentIndex(const QModelIndex& index) { m_currentIndex = index; }
    bool showCudaFlags() const { return m_showCudaFlags; }
    void setShowCudaFlags(bool show) { m_showCudaFlags = show; }
    bool showAtiFlags() const { return m_showAtiFlags; }
    void setShowAtiFlags(bool show) { m_showAtiFlags = show; }
    QColor flagColor() const { return m_flagColor; }
    void setFlagColor(const QColor& color) { m_flagColor = color; }
    // Read when first asked for (GUI thread only), like the nodes' icons.
    QPixmap groupMoreIcon() const { return m_groupMoreIcon.picture(); }
    QPixmap cudaFlagIcon() const { return m_cudaFlagIcon.picture(); }
    QPixmap atiFlagIcon() const { return m_atiFlagIcon.picture(); }
    void setGroupMoreIcon(const QString& path);
    void setCudaFlagIcon(const QString& path);
    void setAtiFlagIcon(const QString& path);

    void addRecent(const QModelIndex& index);
    bool removeRecent(const QModelIndex& index);
    QModelIndex addUserProfile(TcProfileItem* profile);
    bool removeUserProfile(TcProfileItem* profile);
    bool deleteProfile(TcProfileItem* profile);

    // Only the low 32 bits count. For example 0x0003FFFF gives group 3 and isGroupId true, while
    // 0x00030012 gives group 3 and profile 18.
    static int groupIdOf(quintptr internalId) { return int((quint32(internalId) >> 16) & 0xFFFF); }
    static int profileIdOf(quintptr internalId) { return int(quint32(internalId) & 0xFFFF); }
    static bool isGroupId(quintptr internalId)
    {
        return (quint32(internalId) & 0xFFFF) == GroupMark;
    }

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;

signals:
    // Carries the index of a user profile being deleted.
    void userprofileDelete(QModelIndex idxItem);

private:
    // Top of the node tree; rootGroup hands it out without a null check, so it is null until
    // something sets it.
    TcProfileGroup* m_root = nullptr;
    // Picture shown to offer more entries of a group; read only when groupMoreIcon first asks for
    // it.
    TcDeferredPicture m_groupMoreIcon;
    TcDeferredPicture m_cudaFlagIcon;
    // Both flag switches start on, so the CUDA and ATI flags show until a caller turns them off.
    bool m_showCudaFlags = true;
    TcDeferredPicture m_atiFlagIcon;
    bool m_showAtiFlags = true;
    // Defaults to opaque red.
    QColor m_flagColor = QColor(255, 0, 0, 255);
    // Flat lists behind groupCount, profileCount and profileAt, kept apart from the row order the
    // groups show.
    QList<TcProfileGroup*> m_groups;
    QList<TcProfileItem*> m_profiles;
    // A plain QModelIndex held between calls, read back through currentIndex by the dialogs.
    QModelIndex m_currentIndex;
};
