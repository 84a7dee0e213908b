#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

class TcInputFormatSet;
class TcProfileModel;

// Reads the read-only profile catalogue (cfg/profile.data) into the profile model, and the
// input formats of an input set. A short-lived object of one load; the "Profile" connection is
// open only while a load runs and removed afterwards.
class TcProfileStore
{
public:
    static const char* const ConnectionName;

    TcProfileStore();
    ~TcProfileStore();

    bool open(const QString& databasePath);
    bool load(const QString& databasePath, int setId, const QString& iconRoot,
              TcProfileModel* model);
    bool loadGroups();
    bool loadProfiles();
    bool loadInputFilters(const QString& databasePath, int inputSetId, TcInputFormatSet* filter);
    bool readInputSet(int inputSetId, TcInputFormatSet* filter);

    // The profile ids a set excludes from one group.
    static QList<int> excludedProfileIds(const QString& databasePath, int setId, int groupId);

    // Group and profile rows are used when os_restraint is 0 or allows this system (bit 0).
    static bool isOsAllowed(int osRestraint) { return osRestraint == 0 || (osRestraint & 1); }

private:
    void close();

    QSqlDatabase m_database;
    QList<int> m_setGroupIds;
    QString m_iconRoot;
    TcProfileModel* m_model = nullptr;
    int m_setId = -1;
};
