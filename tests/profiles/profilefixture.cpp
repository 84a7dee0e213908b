/*
 * Builds small SQLite catalogue databases for tests. The shipped schema script is split into
 * statements and run on a fresh file through a temporary "fixture" connection, followed by the
 * caller's insert statements. profileRow writes the insert for one profile_item row with fixed
 * format and icon values plus optional extra columns. standardDatabase combines such rows with
 * group, set, exclusion and input-filter rows to write the standard set-7 fixture once under the
 * test environment root, and reuses that file on later calls. iconRoot writes the coloured
 * placeholder pictures that the rows name.
 */
#include "tests/profiles/profilefixture.h"

#include "tests/support/kxtestharness.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace ProfileFixture {

namespace {
// Splits the schema script into statements. A line whose trimmed text starts with "--" is dropped;
// other lines collect until one whose trimmed text ends with ';', so multi-line CREATE statements
// stay whole, while a ';' in mid-line does not end a statement. Text after the last ';' is
// discarded. A missing or unreadable file yields an empty list, and makeDatabase then runs only
// the caller's statements.
QStringList schemaStatements()
{
    QFile file(QStringLiteral(KX_SOURCE_ROOT "/data/profiles/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList statements;
    QString text;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("--")))
            continue;
        text += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            statements.append(text);
            text.clear();
        }
    }
    return statements;
}
} // namespace

// Deletes any file at path first, so each call starts from an empty database. Statements run in
// order, schema first. After the first failure, or if the file cannot be opened, ok is false and
// every later statement is skipped, so at most one warning is printed. Returns whether opening and
// every statement succeeded.
bool makeDatabase(const QString& path, const QStringList& statements)
{
    QFile::remove(path);
    bool ok = true;
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        database.setDatabaseName(path);
        ok = database.open();
        QSqlQuery query(database);
        for (const QString& statement : schemaStatements() + statements) {
            if (ok && !query.exec(statement)) {
                qWarning("fixture statement failed: %s: %s", qPrintable(statement),
                         qPrintable(query.lastError().text()));
                ok = false;
            }
        }
        query.finish();
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// Builds an INSERT for profile_item with format 'mp4' and icons p.png and p_large.png. Single
// quotes in name are doubled for SQL, e.g. O'Neil is written as 'O''Neil'. extraColumns and
// extraValues are appended verbatim as comma-separated lists in matching order, and only when
// extraColumns is non-empty; extraValues must already be quoted SQL literals.
QString profileRow(int id, const QString& name, const QString& extraColumns,
                   const QString& extraValues)
{
    QString columns = QStringLiteral("id, name, format_ext, format_name, icon, icon_large");
    QString values = QStringLiteral("%1, '%2', 'mp4', 'mp4', 'p.png', 'p_large.png'")
                         .arg(id)
                         .arg(QString(name).replace(QLatin1Char('\''), QStringLiteral("''")));
    if (!extraColumns.isEmpty()) {
        columns += QStringLiteral(", ") + extraColumns;
        values += QStringLiteral(", ") + extraValues;
    }
    return QStringLiteral("INSERT INTO profile_item (%1) VALUES (%2)").arg(columns, values);
}

// Creates the icons folder under the test root only when p_large.png is missing, so all the
// pictures are written together on the first call. It writes 16x16 p.png and g.png, a 32x32
// p_large.png, an 8x12 group_more.png and two 30x12 flag pictures.
QString iconRoot()
{
    const QString root = KxTestEnvironment::root() + QStringLiteral("/icons");
    if (!QFile::exists(root + QStringLiteral("/p_large.png"))) {
        QDir().mkpath(root);
        QImage small(16, 16, QImage::Format_ARGB32);
        small.fill(Qt::blue);
        small.save(root + QStringLiteral("/p.png"));
        small.save(root + QStringLiteral("/g.png"));
        QImage large(32, 32, QImage::Format_ARGB32);
        large.fill(Qt::red);
        large.save(root + QStringLiteral("/p_large.png"));
        QImage more(8, 12, QImage::Format_ARGB32);
        more.fill(Qt::gray);
        more.save(root + QStringLiteral("/group_more.png"));
        QImage flag(30, 12, QImage::Format_ARGB32);
        flag.fill(Qt::green);
        flag.save(root + QStringLiteral("/flag_cuda.png"));
        flag.save(root + QStringLiteral("/flag_ati.png"));
    }
    return root;
}

// Set 7:
//   top level, in sequence order: "Recent Used" (2), "Video" (10), "Both Systems" (14),
//   "User Defined" (3), "All Profiles" (1); "Windows Only" (13, os_restraint 2) is skipped.
//   "Phones" (11) is not visible and nested in "Video" at sequence 1.
//   Video: 101 (seq 0), [Phones], 102 (seq 2), 109 (seq 5: a gap before it).
//   Phones: 103 (seq 0), 101 (seq 1: shown once in Video), 104 (seq 2, excluded for Video),
//           105 (seq 3, excluded for Phones).
//   Both Systems: 107 (os_restraint 3). 106 (os_restraint 2) is skipped everywhere.
//   Windows Only: 108, which still reaches the profile list.
// Set 8 has no rows.
QString standardDatabase()
{
    // An existing standard.data is returned unchanged, so edits to the rows below only take effect
    // once that file is gone from the test root.
    const QString path = KxTestEnvironment::root() + QStringLiteral("/standard.data");
    if (QFile::exists(path))
        return path;
    // Input set 5 allows all files and links filters 1 and 2. Set 9 links no filter. Filter 3 is
    // linked only to set 6, which has no input_set row. Set 8 appears only in one exclusion row.
    const QStringList rows = {
        QStringLiteral("INSERT INTO profile_group (id, name, description, icon, os_restraint, "
                       "flags) VALUES "
                       "(1, 'All Profiles', '', 'g.png', 0, 0),"
                       "(2, 'Recent Used', '', 'g.png', 0, 0),"
                       "(3, 'User Defined', '', 'g.png', 0, 0),"
                       "(10, 'Video', ' Video group ', 'g.png', 0, 1),"
                       "(11, 'Phones', '', 'g.png', 1, 0),"
                       "(13, 'Windows Only', '', 'g.png', 2, 0),"
                       "(14, ' Both Systems ', '', 'g.png', 3, 0)"),
        QStringLiteral("INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, "
                       "sequence) VALUES "
                       "(7, 1, 1, 9), (7, 2, 1, 0), (7, 3, 1, 8), (7, 10, 1, 1), (7, 11, 0, 2),"
                       "(7, 13, 1, 3), (7, 14, 1, 4)"),
        QStringLiteral("INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES "
                       "(10, 11, 1), (14, 12, 0)"),
        QStringLiteral("INSERT INTO profile_group_item (group_id, item_id, sequence) VALUES "
                       "(10, 101, 0), (10, 102, 2), (10, 109, 5),"
                       "(11, 103, 0), (11, 101, 1), (11, 104, 2), (11, 105, 3),"
                       "(14, 107, 0), (14, 106, 1), (13, 108, 0)"),
        QStringLiteral("INSERT INTO profile_set_item_exclusive (set_id, group_id, item_id) VALUES "
                       "(7, 10, 104), (7, 11, 105), (8, 10, 101)"),
        profileRow(101, QStringLiteral(" MP4 Video "),
                   QStringLiteral("description, video_codec_name, width, height, audio_codec_name, "
                                  "\"3d_switch_LR\""),
                   QStringLiteral("'  H.264 video  ', 'libx264', 1280, 720, 'libfaac', 1")),
        profileRow(102, QStringLiteral("MKV Video"), QStringLiteral("\"3d_switch_LR\", flags"),
                   QStringLiteral("2, 4")),
        profileRow(103, QStringLiteral("Phone Video")),
        profileRow(104, QStringLiteral("Excluded From Video")),
        profileRow(105, QStringLiteral("Excluded From Phones")),
        profileRow(106, QStringLiteral("Other System"), QStringLiteral("os_restraint"),
                   QStringLiteral("2")),
        profileRow(107, QStringLiteral("Both Systems Profile"), QStringLiteral("os_restraint"),
                   QStringLiteral("3")),
        profileRow(108, QStringLiteral("Windows Group Profile")),
        profileRow(
            109, QStringLiteral("After A Gap"),
            QStringLiteral("audio_format, video_codecs, resolutions, frame_rates, "
                           "video_bitrates, audio_codecs, sample_rates, channels, "
                           "audio_bitrates, \"3d_output\", \"3d_depth\", keep_ori_frame_rate, "
                           "frame_rate, video_bitrate, sample_rate, channel, audio_bitrate, "
                           "extra_param"),
            QStringLiteral("1, 'a$A', '640*480', '25000$25', '1000$1k', 'b$B', '44100$44k', "
                           "'2$Stereo', '128000$128k', 12, 7, 1, 25000, 1000, 44100, 2, "
                           "128000, '-x y'")),
        QStringLiteral("INSERT INTO input_set (id, support_allfiles) VALUES (5, 1), (9, 0)"),
        QStringLiteral("INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES "
                       "(1, 'AVI', '*.AVI; *.Divx', 0), (2, 'MP3', '*.mp3', 1),"
                       "(3, 'Other', '*.xyz', 0)"),
        QStringLiteral("INSERT INTO input_set_filter (set_id, filter_id) VALUES "
                       "(5, 1), (5, 2), (6, 3)"),
    };
    // An empty string means creation failed; callers must check for it before loading.
    return makeDatabase(path, rows) ? path : QString();
}

} // namespace ProfileFixture
