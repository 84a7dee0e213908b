/*
 * Reads groups, profiles and input-format filters from an SQLite catalogue opened read-only
 * through one named Qt connection, and builds them into a TcProfileModel or a TcInputFormatSet.
 * load opens the connection, runs loadGroups before loadProfiles, and closes it again;
 * loadInputFilters does the same around readInputSet. m_setId, m_setGroupIds, m_iconRoot and
 * m_model are set by load and read by both loaders, so the loaders only work after load has filled
 * them. Group and profile rows are skipped when isOsAllowed rejects them, when their id cannot be
 * packed, or when the model already holds that id, so repeated rows never add a second object. The
 * static excludedProfileIds opens its own connection under the same name.
 */
#include "profiles/tcprofilestore.h"

#include "profiles/tcinputformatset.h"
#include "profiles/tcprofileallgroup.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilerecentgroup.h"
#include "profiles/tcprofileusergroup.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>

// The single connection name shared by load, loadInputFilters and excludedProfileIds;
// addConnection drops any earlier connection of this name, so only one is registered at a time.
const char* const TcProfileStore::ConnectionName = "Profile";

namespace {
QString connectionName()
{
    return QString::fromLatin1(TcProfileStore::ConnectionName);
}

// Ids only ever enter a query as integers written by us, never as text taken from a row.
QString joinIds(const QList<int>& ids)
{
    // Turns {3, 7, 12} into "3, 7, 12" for an SQL "in (...)" list; an empty list gives an empty
    // string, so each caller checks for no ids before building such a clause.
    QStringList parts;
    parts.reserve(ids.size());
    for (int id : ids)
        parts.append(QString::number(id));
    return parts.join(QStringLiteral(", "));
}

// Every query runs forward-only; a failing one (a missing table or column) yields no rows.
QSqlQuery run(const QSqlDatabase& database, const QString& text)
{
    QSqlQuery query(database);
    // Forward-only lets the driver hand out rows without caching them, which is enough because
    // every caller reads each row once, in order.
    query.setForwardOnly(true);
    query.exec(text);
    return query;
}

QSqlDatabase addConnection(const QString& databasePath)
{
    // An earlier connection of this name, left by another store or a previous load, is removed
    // first, so the returned handle always refers to databasePath.
    if (QSqlDatabase::contains(connectionName()))
        QSqlDatabase::removeDatabase(connectionName());
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName());
    database.setDatabaseName(databasePath);
    // Read-only: a missing file is not created and the catalogue is never changed.
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    return database;
}

void removeConnection(QSqlDatabase& database)
{
    // The handle is reset before removeDatabase because Qt warns when a connection is removed
    // while a QSqlDatabase still refers to it; for the same reason callers keep their QSqlQuery
    // objects in inner blocks that end before this runs.
    database.close();
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName());
}

// The model packs ids into 16 bits, 0xFFFF marking a group row.
bool isPackableId(int id)
{
    // Ids 1 to 65534 pass; 0, negative ids and 65535 itself are refused.
    return id > 0 && id < 0xFFFF;
}

// One profile_group_item row: profile profileId sits in group groupId at position sequence. Rows
// are collected first and applied only after exclusions are removed and the profiles exist.
struct Membership
{
    int groupId;
    int profileId;
    int sequence;
};
} // namespace

TcProfileStore::TcProfileStore() = default;

TcProfileStore::~TcProfileStore()
{
    // After close the handle is empty and no longer valid, so this only closes a connection that
    // open left registered.
    if (m_database.isValid())
        close();
}

void TcProfileStore::close()
{
    removeConnection(m_database);
}

bool TcProfileStore::open(const QString& databasePath)
{
    // With the read-only option a missing file makes open fail instead of creating one; the
    // connection is registered even then, so callers close it on failure too.
    m_database = addConnection(databasePath);
    return m_database.open();
}

bool TcProfileStore::load(const QString& databasePath, int setId, const QString& iconRoot,
                          TcProfileModel* model)
{
    // State from an earlier load on the same object is dropped before anything else.
    m_setGroupIds.clear();
    m_iconRoot = iconRoot;
    m_model = model;
    m_setId = setId;
    // A null model fails before any database work; when open fails, the connection it registered
    // is removed here.
    if (!model || !open(databasePath)) {
        if (m_database.isValid())
            close();
        return false;
    }
    // The order matters: loadProfiles reads m_setGroupIds filled here and attaches profiles only
    // to groups already in the model.
    loadGroups();
    loadProfiles();
    close();
    return true;
}

bool TcProfileStore::loadGroups()
{
    QList<int> visibleIds;
    {
        // First pass: the set's groups in sequence order, each id kept once, noting which of them
        // the set marks visible.
        QSqlQuery query = run(
            m_database, QStringLiteral("select group_id, visible from profile_set_group_inclusive "
                                       "where set_id=%1 order by sequence")
                            .arg(m_setId));
        while (query.next()) {
            const int groupId = query.value(0).toInt();
            // A group listed twice in a set is taken once.
            if (!m_setGroupIds.contains(groupId))
                m_setGroupIds.append(groupId);
            if (query.value(1).toInt() != 0)
                visibleIds.append(groupId);
        }
    }

    // Each group row is fetched on its own, in set order, so groups reach the model in the set's
    // sequence.
    for (int groupId : std::as_const(m_setGroupIds)) {
        QSqlQuery query =
            run(m_database,
                QStringLiteral("select id, name, description, icon, os_restraint, flags from "
                               "profile_group where id=(%1)")
                    .arg(groupId));
        while (query.next()) {
            const int id = query.value(0).toInt();
            // Column 4 is os_restraint; a group already in the model is not built a second time.
            if (!isOsAllowed(query.value(4).toInt()) || !isPackableId(id) || m_model->groupById(id))
                continue;
            const QString name = query.value(1).toString();
            TcProfileGroup* group = nullptr;
            // Three exact, case-sensitive names get their own group classes; every other name
            // becomes a plain TcProfileGroup.
            if (name == QLatin1String("All Profiles"))
                group = new TcProfileAllGroup(id, name, m_model);
            else if (name == QLatin1String("Recent Used"))
                group = new TcProfileRecentGroup(id, name, m_model);
            else if (name == QLatin1String("User Defined"))
                group = new TcProfileUserGroup(id, name, m_model);
            else
                group = new TcProfileGroup(id, name, m_model);
            group->setModel(m_model);
            // Icon names are relative to the icon root: root "/res/icons" and icon "all.png" give
            // "/res/icons/all.png".
            group->setIconFile(m_iconRoot + QLatin1Char('/') + query.value(3).toString());
            group->setDescription(query.value(2).toString());
            group->setFlags(query.value(5).toInt());
            m_model->addGroup(group);
            // Visible groups hang directly under the root group, each passed sequence 0.
            if (visibleIds.contains(id))
                m_model->rootGroup()->addChildGroup(group, 0);
        }
    }

    // With no set groups the "in ()" list would be empty, so nesting is not queried.
    if (m_setGroupIds.isEmpty())
        return true;
    const QString ids = joinIds(m_setGroupIds);
    // Nesting is read only among the set's own groups: both parent and child ids must belong to
    // the set.
    QSqlQuery query = run(
        m_database, QStringLiteral("select parent_id, child_id, sequence from profile_group_group "
                                   "where parent_id in (%1) and child_id in (%2) order by sequence")
                        .arg(ids, ids));
    while (query.next()) {
        TcProfileGroup* parent = m_model->groupById(query.value(0).toInt());
        TcProfileGroup* child = m_model->groupById(query.value(1).toInt());
        // A pair whose parent or child was skipped above, by OS, id range or an existing id, is
        // ignored.
        if (parent && child)
            parent->addChildGroup(child, query.value(2).toInt());
    }
    return true;
}

bool TcProfileStore::loadProfiles()
{
    // Without set groups there are no memberships to read, so no profile is loaded.
    if (m_setGroupIds.isEmpty())
        return true;
    QList<Membership> memberships;
    {
        QSqlQuery query = run(
            m_database, QStringLiteral("select group_id, item_id, sequence from profile_group_item "
                                       "where group_id in (%1) order by sequence")
                            .arg(joinIds(m_setGroupIds)));
        while (query.next())
            memberships.append(
                {query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt()});
    }
    {
        // The set's exclusions remove exact group/profile pairs; a profile excluded from one group
        // keeps its place in the others.
        QSqlQuery query =
            run(m_database,
                QStringLiteral(
                    "select group_id, item_id from profile_set_item_exclusive where set_id=%1")
                    .arg(m_setId));
        while (query.next()) {
            const int groupId = query.value(0).toInt();
            const int profileId = query.value(1).toInt();
            // Erase-remove drops every membership matching the excluded pair, duplicates included.
            memberships.erase(std::remove_if(memberships.begin(), memberships.end(),
                                             [groupId, profileId](const Membership& m) {
                                                 return m.groupId == groupId &&
                                                        m.profileId == profileId;
                                             }),
                              memberships.end());
        }
    }

    // Distinct profile ids in first-seen order, so a profile in several groups is fetched once.
    QList<int> profileIds;
    for (const Membership& membership : std::as_const(memberships)) {
        if (!profileIds.contains(membership.profileId))
            profileIds.append(membership.profileId);
    }
    if (!profileIds.isEmpty()) {
        QSqlQuery query = run(
            m_database,
            QStringLiteral(
                "select id, name, description, icon, icon_large, format_ext, format_name, "
                "audio_format, video_codec_name, width, height, keep_ori_frame_rate, frame_rate, "
                "video_bitrate, audio_codec_name, sample_rate, channel, audio_bitrate, "
                "extra_param, video_codecs, resolutions, frame_rates, video_bitrates, "
                "audio_codecs, sample_rates, channels, audio_bitrates, os_restraint, "
                "\"3d_output\", \"3d_depth\", \"3d_switch_LR\", flags from profile_item where id "
                "in (%1)")
                .arg(joinIds(profileIds)));
        while (query.next()) {
            const int id = query.value(0).toInt();
            // Column 27 is os_restraint, which sits between the string lists and the 3D columns in
            // the select list above.
            if (!isOsAllowed(query.value(27).toInt()) || !isPackableId(id) ||
                m_model->profileById(id))
                continue;
            auto* profile = new TcProfileItem(m_model);
            profile->setModel(m_model);
            profile->setId(id);
            // Name and description lose surrounding whitespace; the other text columns are kept as
            // stored.
            profile->setName(query.value(1).toString().trimmed());
            profile->setDescription(query.value(2).toString().trimmed());
            // The raw icon names are kept alongside the full paths built under the icon root.
            profile->icon = query.value(3).toString();
            profile->setIconFile(m_iconRoot + QLatin1Char('/') + profile->icon);
            profile->icon_large = query.value(4).toString();
            profile->setLargeIconFile(m_iconRoot + QLatin1Char('/') + profile->icon_large);
            profile->format_ext = query.value(5).toString();
            profile->format_name = query.value(6).toString();
            profile->audio_format = query.value(7).toInt();
            profile->video_codec_name = query.value(8).toString();
            profile->width = query.value(9).toInt();
            profile->height = query.value(10).toInt();
            profile->keep_ori_frame_rate = query.value(11).toInt();
            profile->frame_rate = query.value(12).toInt();
            profile->video_bitrate = query.value(13).toInt();
            profile->audio_codec_name = query.value(14).toString();
            profile->sample_rate = query.value(15).toInt();
            profile->channel = query.value(16).toInt();
            profile->audio_bitrate = query.value(17).toInt();
            profile->extra_param = query.value(18).toString();
            profile->video_codecs = query.value(19).toString();
            profile->resolutions = query.value(20).toString();
            profile->frame_rates = query.value(21).toString();
            profile->video_bitrates = query.value(22).toString();
            profile->audio_codecs = query.value(23).toString();
            profile->sample_rates = query.value(24).toString();
            profile->channels = query.value(25).toString();
            profile->audio_bitrates = query.value(26).toString();
            profile->a3d_output = query.value(28).toInt();
            profile->a3d_depth = query.value(29).toInt();
            // Only a stored 1 sets the switch; 0, 2 or any other value reads as false.
            profile->a3d_switch_LR = query.value(30).toInt() == 1;
            profile->setFlags(query.value(31).toInt());
            m_model->addProfile(profile);
        }
    }

    // Memberships are applied last, in sequence order, once every profile exists; a pair whose
    // group or profile was skipped is dropped.
    for (const Membership& membership : std::as_const(memberships)) {
        TcProfileGroup* group = m_model->groupById(membership.groupId);
        TcProfileItem* profile = m_model->profileById(membership.profileId);
        if (group && profile)
            group->addMember(profile, membership.sequence);
    }
    return true;
}

QList<int> TcProfileStore::excludedProfileIds(const QString& databasePath, int setId, int groupId)
{
    QList<int> ids;
    // Uses the shared connection name, so it must not run while a load holds the connection, since
    // adding it removes that one. The connection is removed before returning, and a failed open
    // yields an empty list.
    QSqlDatabase database = addConnection(databasePath);
    if (database.open()) {
        // The query lives inside the block so it is destroyed before removeConnection.
        QSqlQuery query =
            run(database, QStringLiteral("select item_id from profile_set_item_exclusive where "
                                         "set_id=%1 and group_id=%2")
                              .arg(setId)
                              .arg(groupId));
        while (query.next())
            ids.append(query.value(0).toInt());
    }
    removeConnection(database);
    return ids;
}

bool TcProfileStore::loadInputFilters(const QString& databasePath, int inputSetId,
                                      TcInputFormatSet* filter)
{
    if (!filter)
        return false;
    // A failed open still registered the connection; close removes it.
    if (!open(databasePath)) {
        close();
        return false;
    }
    // The outcome of readInputSet does not change the result; only a missing filter or a failed
    // open gives false.
    readInputSet(inputSetId, filter);
    close();
    return true;
}

bool TcProfileStore::readInputSet(int inputSetId, TcInputFormatSet* filter)
{
    // Only the counters are reset; names, patterns and suffixes are appended to what the set
    // already holds.
    filter->formatCount = 0;
    filter->audioFormatCount = 0;
    filter->videoFormatCount = 0;
    {
        QSqlQuery query = run(
            m_database,
            QStringLiteral("select support_allfiles from input_set where id=%1").arg(inputSetId));
        // Without an input_set row allFilesAllowed keeps its previous value.
        if (query.next())
            filter->allFilesAllowed = query.value(0).toInt() != 0;
    }
    QList<int> filterIds;
    {
        QSqlQuery query =
            run(m_database, QStringLiteral("select filter_id from input_set_filter where set_id=%1")
                                .arg(inputSetId));
        while (query.next())
            filterIds.append(query.value(0).toInt());
    }
    // An input set without filters leaves every list unchanged and still succeeds.
    if (filterIds.isEmpty())
        return true;

    // Joins pattern lists with "; ": "*.mp4" followed by "*.mov;*.m4v" gives "*.mp4; *.mov;*.m4v".
    const auto appendPatterns = [](QString& text, const QString& patterns) {
        if (!text.isEmpty())
            text += QStringLiteral("; ");
        text += patterns;
    };
    QSqlQuery query =
        run(m_database,
            QStringLiteral("select name, extern_fmt, audio_fmt from input_filter where id in (%1)")
                .arg(joinIds(filterIds)));
    while (query.next()) {
        const QString name = query.value(0).toString();
        const QString patterns = query.value(1).toString();
        filter->formatNames.append(name);
        filter->patternsByName.insert(name, patterns);
        ++filter->formatCount;
        appendPatterns(filter->allPatterns, patterns);
        // A non-zero audio_fmt counts the filter as audio, otherwise as video, so each filter read
        // here adds to exactly one of the two counts.
        if (query.value(2).toInt() != 0) {
            ++filter->audioFormatCount;
            appendPatterns(filter->audioPatterns, patterns);
        } else {
            ++filter->videoFormatCount;
            appendPatterns(filter->videoPatterns, patterns);
        }
        // Suffixes come from the patterns: "*.mov;*.M4V" loses "*." to "mov;M4V" and splits into
        // "mov" and "m4v", trimmed and lower-cased; the set keeps each suffix once.
        QString suffixText = patterns;
        suffixText.remove(QStringLiteral("*."));
        const QStringList pieces = suffixText.split(QLatin1Char(';'));
        for (const QString& piece : pieces)
            filter->suffixes.insert(piece.trimmed().toLower());
    }
    return true;
}
