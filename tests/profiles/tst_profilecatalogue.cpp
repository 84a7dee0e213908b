/*
 * Checks the shipped profile catalogue against the loaded model, the raw SQLite file and the local
 * ffmpeg build. initTestCase loads the shipped product and the catalogue for the product's profile
 * set into a TcProfileModel, collects every profile, and opens the read-only "check" connection
 * used by query(). The test slots read that shared state, and cleanupTestCase closes the
 * connection. The ffmpeg helpers run the ffmpeg binary and parse its muxer, encoder and
 * encoder-help listings; per-encoder limits are cached so each encoder is asked only once. Profile
 * choice lists are comma-separated "value$label" entries, and only their values are compared.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "profiles/tcinputformatset.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilerecentgroup.h"
#include "profiles/tcprofilestore.h"
#include "profiles/tcprofileusergroup.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
const QString kCatalogue = QStringLiteral(KX_APP_DIR "/cfg/profile.data");
const QString kIcons = QStringLiteral(KX_APP_DIR "/cfg/profile/icons");

// The converter hands "libfaac" to ffmpeg as its own AAC encoder.
QString ffmpegEncoderName(const QString& name)
{
    return name == QLatin1String("libfaac") ? QStringLiteral("aac") : name;
}

// Runs ffmpeg from the search path with the banner and stdin disabled, waiting up to 60 seconds;
// on timeout the process is killed and reaped. When requested, exitCode gets -1 for an abnormal
// exit and the real code otherwise. Standard output and error are joined so that text on either
// stream is parsed.
QString runFfmpeg(const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.setProgram(QStringLiteral("ffmpeg"));
    process.setArguments(QStringList({"-hide_banner", "-nostdin"}) + arguments);
    process.start();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// Names of one kind from "ffmpeg -encoders" (kind 'V' or 'A') or "ffmpeg -muxers" (kind 'E').
QSet<QString> ffmpegNames(const QString& listOption, QChar kind)
{
    QSet<QString> names;
    const QRegularExpression line(listOption == QLatin1String("-muxers")
                                      ? QStringLiteral("^ [ D]([ E]) (\\S+)")
                                      : QStringLiteral("^ ([VAS])\\S{5} (\\S+)"));
    for (const QString& text : runFfmpeg({listOption}).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch() && match.captured(1) == QString(kind)) {
            for (const QString& name : match.captured(2).split(QLatin1Char(',')))
                names.insert(name);
        }
    }
    return names;
}

// What "ffmpeg -h encoder=NAME" says the encoder takes; an empty list means "not restricted".
struct EncoderLimits
{
    QStringList sampleRates;
    QStringList channelLayouts;
    QStringList frameRates;
};

// Parses lines such as "Supported sample rates: 44100 48000" into space-separated lists. When a
// line is absent, that list stays empty, which callers read as no restriction. Results, empty ones
// included, are kept in a function-local static map for the whole run.
EncoderLimits encoderLimits(const QString& encoder)
{
    static QMap<QString, EncoderLimits> cache;
    if (cache.contains(encoder))
        return cache.value(encoder);
    EncoderLimits limits;
    for (const QString& text :
         runFfmpeg({"-h", QStringLiteral("encoder=") + encoder}).split(QLatin1Char('\n'))) {
        const QString trimmed = text.trimmed();
        // Strips the key by its length and trims what follows, e.g. "Supported framerates: 24 30"
        // gives "24 30".
        const auto after = [&trimmed](const char* key) {
            return trimmed.mid(int(qstrlen(key))).trimmed();
        };
        if (trimmed.startsWith(QLatin1String("Supported sample rates:")))
            limits.sampleRates = after("Supported sample rates:").split(QLatin1Char(' '));
        else if (trimmed.startsWith(QLatin1String("Supported channel layouts:")))
            limits.channelLayouts = after("Supported channel layouts:").split(QLatin1Char(' '));
        else if (trimmed.startsWith(QLatin1String("Supported framerates:")))
            limits.frameRates = after("Supported framerates:").split(QLatin1Char(' '));
    }
    cache.insert(encoder, limits);
    return limits;
}

// Only 1, 2 and 6 channels are mapped: 1 to "mono", 2 to "stereo" and 6 to any layout starting
// "5.1", such as "5.1(side)". Any other count is rejected unless the encoder lists no layouts at
// all.
bool takesChannels(const EncoderLimits& limits, int channels)
{
    if (limits.channelLayouts.isEmpty())
        return true;
    for (const QString& layout : limits.channelLayouts) {
        if ((channels == 1 && layout == QLatin1String("mono")) ||
            (channels == 2 && layout == QLatin1String("stereo")) ||
            (channels == 6 && layout.startsWith(QLatin1String("5.1"))))
            return true;
    }
    return false;
}

// A frame rate in thousandths as ffmpeg writes it: 25000 -> 25/1, 29970 -> 30000/1001.
QString rationalRate(int thousandths)
{
    // For 29970, which is not a multiple of 1000, 29970 * 1.001 = 29999.97 rounds to 30000, giving
    // "30000/1001"; 23976 gives 23999.976, so "24000/1001".
    if (thousandths % 1000 == 0)
        return QStringLiteral("%1/1").arg(thousandths / 1000);
    return QStringLiteral("%1/1001").arg(qRound(thousandths * 1.001));
}

// Keeps the text before the first '$' of each comma-separated entry, so "25000$25,30000$30" gives
// 25000 and 30000. An empty list yields one empty string rather than no values.
QStringList choiceValues(const QString& list)
{
    QStringList values;
    for (const QString& entry : list.split(QLatin1Char(',')))
        values.append(entry.section(QLatin1Char('$'), 0, 0));
    return values;
}

// Wraps an item only to build the "id name" tag used in failure messages; it does not own the
// item.
struct Profile
{
    const TcProfileItem* item;
    QString tag() const { return QStringLiteral("%1 %2").arg(item->id()).arg(item->name()); }
};
} // namespace

class TestProfileCatalogue : public QObject
{
    Q_OBJECT

private:
    TcProfileModel* m_model = nullptr;
    int m_setId = 0;
    QList<const TcProfileItem*> m_profiles;

    // Runs text on the read-only "check" connection opened in initTestCase. A failure is only
    // logged as a warning, and the failed query is still returned to the caller.
    QSqlQuery query(const QString& text)
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("check")));
        if (!q.exec(text))
            qWarning("query failed: %s", qPrintable(text));
        return q;
    }

private slots:
    // The shipped product must be loaded first, because the profile set id passed to load comes
    // from its extendParam values.
    void initTestCase()
    {
        QVERIFY2(QFileInfo::exists(kCatalogue), qPrintable(kCatalogue));
        kxSrcMgr::setDpiScaleForTest(1.0);
        kxTestLoadShippedProduct();
        m_setId = kxProductInfo::instance()
                      ->extendParam(QStringLiteral("profile_set_id"), QString())
                      .toInt(nullptr, 10);
        m_model = new TcProfileModel(this);
        const QString none = KxTestEnvironment::root() + QStringLiteral("/none.data");
        QVERIFY(m_model->load(kCatalogue, m_setId, kIcons, none, none));
        for (int i = 0; i < m_model->profileCount(); ++i)
            m_profiles.append(m_model->profileAt(i));
        // Requiring at least 40 profiles catches a load of the wrong set or a nearly empty one.
        QVERIFY(m_profiles.size() >= 40);

        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        database.setDatabaseName(kCatalogue);
        // Opened read-only, so the checks cannot change the shipped catalogue.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(database.open());
    }

    void cleanupTestCase()
    {
        QSqlDatabase::database(QStringLiteral("check")).close();
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
    }

    void productConfigurationMatchesTheCatalogue()
    {
        kxProductInfo* product = kxProductInfo::instance();
        const int groupId =
            product->extendParam(QStringLiteral("profile_group_id"), QString()).toInt();
        const int profileId =
            product->extendParam(QStringLiteral("profile_item_id"), QString()).toInt();
        // The product's default group and profile must resolve to a valid model index.
        QVERIFY(m_model->indexOf(groupId, profileId).isValid());
        QVERIFY(m_model->allProfilesGroup());
        QVERIFY(m_model->recentGroup());
        QVERIFY(m_model->userGroup());
        QVERIFY(m_model->indexOfGroup(m_model->userGroup()).isValid());
        QVERIFY(m_model->indexOfGroup(m_model->recentGroup()).isValid());

        // Every profile of the file is reachable, and every top-level group shows something
        // (the recent and user groups start empty).
        QSqlQuery count = query(QStringLiteral("select count(*) from profile_item"));
        QVERIFY(count.next());
        // Compares against the whole profile_item table, not only the rows of the product's set.
        QCOMPARE(m_model->profileCount(), count.value(0).toInt());
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const QModelIndex group = m_model->index(row, 0);
            if (m_model->groupFromIndex(group) == m_model->groupById(2) ||
                m_model->groupFromIndex(group) == m_model->groupById(3))
                continue;
            QVERIFY2(m_model->rowCount(group) > 0, qPrintable(m_model->data(group).toString()));
        }

        TcInputFormatSet formats;
        const int inputSet =
            product->extendParam(QStringLiteral("input_set_id"), QString()).toInt();
        QVERIFY(TcProfileStore().loadInputFilters(kCatalogue, inputSet, &formats));
        QVERIFY(formats.videoFormatCount > 5);
        QVERIFY(formats.audioFormatCount > 5);
        for (const char* suffix : {"mp4", "mkv", "avi", "mov", "ts", "mp3", "flac", "wav", "cue"})
            QVERIFY2(formats.suffixes.contains(QString::fromLatin1(suffix)), suffix);
        QVERIFY(!formats.suffixes.contains(QString()));
    }

    void idsAndSequencesKeepTheInvariants()
    {
        for (const char* table : {"profile_group", "profile_item"}) {
            QSqlQuery bad = query(QStringLiteral("select id from %1 where id < 1 or id > 65534")
                                      .arg(QString::fromLatin1(table)));
            QVERIFY2(!bad.next(), table);
        }
        // Within one group, child-group and member sequences together are distinct and >= 0.
        QSqlQuery sequences = query(QStringLiteral(
            "select g, s, count(*) from (select parent_id as g, sequence as s from "
            "profile_group_group union all select group_id, sequence from profile_group_item) "
            "group by g, s having count(*) > 1 or s < 0"));
        const bool repeated = sequences.next();
        QVERIFY2(!repeated, qPrintable(repeated ? sequences.value(0).toString() : QString()));
        // No nesting cycle: walk down from every group.
        QMap<int, QList<int>> children;
        QSqlQuery nesting =
            query(QStringLiteral("select parent_id, child_id from profile_group_group"));
        while (nesting.next())
            children[nesting.value(0).toInt()].append(nesting.value(1).toInt());
        // For each parent, walks its descendants breadth-first; meeting the parent again means a
        // cycle. seen stops loops that do not include the start: with 10→11, 11→12 and 12→11, the
        // walk from 10 visits 11 and 12 once and ends, while the walk from 11 reports the cycle.
        for (auto it = children.cbegin(); it != children.cend(); ++it) {
            QList<int> pending = it.value();
            QSet<int> seen;
            while (!pending.isEmpty()) {
                const int group = pending.takeFirst();
                QVERIFY2(group != it.key(), "nesting cycle");
                if (!seen.contains(group)) {
                    seen.insert(group);
                    pending += children.value(group);
                }
            }
        }
        // Every profile is a member of a group; every user profile id stays free.
        QSqlQuery orphans = query(QStringLiteral("select id from profile_item where id not in "
                                                 "(select item_id from profile_group_item)"));
        QVERIFY(!orphans.next());
        QSqlQuery userRange =
            query(QStringLiteral("select id from profile_item where id >= 10000"));
        QVERIFY(!userRange.next());
    }

    void picturesExist()
    {
        // The extra pictures are loaded straight from kIcons. Profile icons are checked through
        // the loaded items, and group icons through the decoration of the model's top-level rows.
        for (const char* name : {"group_more.png", "flag_cuda.png", "flag_ati.png"})
            QVERIFY2(!QPixmap(kIcons + QLatin1Char('/') + QLatin1String(name)).isNull(), name);
        for (const TcProfileItem* profile : std::as_const(m_profiles)) {
            QVERIFY2(!profile->smallIcon().isNull(), qPrintable(Profile{profile}.tag()));
            QVERIFY2(!profile->largeIcon().isNull(), qPrintable(Profile{profile}.tag()));
            QVERIFY(!profile->name().isEmpty());
            QVERIFY(!profile->description().isEmpty());
        }
        for (int row = 0; row < m_model->rowCount(); ++row)
            QVERIFY(!m_model->data(m_model->index(row, 0), Qt::DecorationRole)
                         .value<QPixmap>()
                         .isNull());
    }

    void namesAreKnownToFfmpeg()
    {
        const QSet<QString> muxers = ffmpegNames(QStringLiteral("-muxers"), QLatin1Char('E'));
        const QSet<QString> video = ffmpegNames(QStringLiteral("-encoders"), QLatin1Char('V'));
        const QSet<QString> audio = ffmpegNames(QStringLiteral("-encoders"), QLatin1Char('A'));
        // These checks come first, so an ffmpeg that is missing or lists nothing fails here rather
        // than at every profile.
        QVERIFY(muxers.contains(QStringLiteral("mp4")));
        QVERIFY(video.contains(QStringLiteral("mpeg4")));
        QVERIFY(audio.contains(QStringLiteral("aac")));
        for (const TcProfileItem* profile : std::as_const(m_profiles)) {
            const QString tag = Profile{profile}.tag();
            QVERIFY2(muxers.contains(profile->format_name), qPrintable(tag));
            QVERIFY2(!profile->format_ext.isEmpty(), qPrintable(tag));
            // Audio-only profiles skip the video codec check; defaultsAreAmongTheirChoices
            // requires their video fields to be empty.
            if (!profile->audio_format) {
                const QStringList codecs = choiceValues(profile->video_codecs)
                                           << profile->video_codec_name;
                for (const QString& codec : codecs)
                    QVERIFY2(video.contains(codec), qPrintable(tag + QLatin1Char(' ') + codec));
            }
            // The default codec is appended to the choice values, so it is checked even when it is
            // absent from the list. Audio names go through ffmpegEncoderName, so "libfaac" is
            // looked up as "aac".
            const QStringList codecs = choiceValues(profile->audio_codecs)
                                       << profile->audio_codec_name;
            for (const QString& codec : codecs)
                QVERIFY2(audio.contains(ffmpegEncoderName(codec)),
                         qPrintable(tag + QLatin1Char(' ') + codec));
        }
    }

    void defaultsAreAmongTheirChoices()
    {
        // Accepts "W*H" with positive integers and no leading zero, e.g. "1280*720". "0640*480"
        // and "640x480" fail.
        const QRegularExpression size(QStringLiteral("^([1-9]\\d*)\\*([1-9]\\d*)$"));
        for (const TcProfileItem* profile : std::as_const(m_profiles)) {
            const QString tag = Profile{profile}.tag();
            QStringList lists = {profile->audio_codecs, profile->sample_rates, profile->channels,
                                 profile->audio_bitrates};
            if (profile->audio_format) {
                QVERIFY2(profile->video_codec_name.isEmpty() && profile->video_codecs.isEmpty() &&
                             profile->resolutions.isEmpty() && profile->a3d_output == 0,
                         qPrintable(tag));
            } else {
                lists += {profile->video_codecs, profile->frame_rates, profile->video_bitrates};
                QVERIFY2(choiceValues(profile->video_codecs).contains(profile->video_codec_name),
                         qPrintable(tag));
                // The default size is matched as the text "width*height" against the raw
                // resolution entries. These carry no "$label", so resolutions stay out of the
                // value$label checks below.
                QVERIFY2(
                    profile->resolutions.split(QLatin1Char(','))
                        .contains(QStringLiteral("%1*%2").arg(profile->width).arg(profile->height)),
                    qPrintable(tag));
                QVERIFY2(choiceValues(profile->frame_rates)
                             .contains(QString::number(profile->frame_rate)),
                         qPrintable(tag));
                QVERIFY2(choiceValues(profile->video_bitrates)
                             .contains(QString::number(profile->video_bitrate)),
                         qPrintable(tag));
                // keep_ori_frame_rate must be set exactly when frame_rate is 0. For example, keep
                // 1 with frame_rate 25000 fails, and keep 0 with frame_rate 0 fails too.
                QCOMPARE(profile->keep_ori_frame_rate != 0, profile->frame_rate == 0);
                // The sizes the settings dialog accepts: even, 64*64 up to 4096*2160.
                for (const QString& entry : profile->resolutions.split(QLatin1Char(','))) {
                    const QRegularExpressionMatch match = size.match(entry);
                    QVERIFY2(match.hasMatch(), qPrintable(tag + QLatin1Char(' ') + entry));
                    const int width = match.captured(1).toInt();
                    const int height = match.captured(2).toInt();
                    QVERIFY2(width % 2 == 0 && height % 2 == 0 && width >= 64 && width <= 4096 &&
                                 height >= 64 && height <= 2160,
                             qPrintable(tag + QLatin1Char(' ') + entry));
                }
                const int type = profile->a3d_output;
                QVERIFY2(type == 0 || (type >= 1 && type <= 4) || (type >= 10 && type <= 19),
                         qPrintable(tag));
            }
            QVERIFY2(choiceValues(profile->audio_codecs).contains(profile->audio_codec_name),
                     qPrintable(tag));
            QVERIFY2(
                choiceValues(profile->sample_rates).contains(QString::number(profile->sample_rate)),
                qPrintable(tag));
            QVERIFY2(choiceValues(profile->channels).contains(QString::number(profile->channel)),
                     qPrintable(tag));
            QVERIFY2(choiceValues(profile->audio_bitrates)
                         .contains(QString::number(profile->audio_bitrate)),
                     qPrintable(tag));
            // Every entry is "value$label" with both parts, values unique within a list.
            for (const QString& list : std::as_const(lists)) {
                const QStringList entries = list.split(QLatin1Char(','));
                const QStringList values = choiceValues(list);
                // Duplicate values shrink the set below the entry count: "1$a,1$b" gives 1 unique
                // value against 2 entries.
                QCOMPARE(QSet<QString>(values.cbegin(), values.cend()).size(), entries.size());
                for (const QString& entry : entries) {
                    // "a$b$c" has three parts and fails, as do "a$" and "a", which lack a
                    // non-empty label.
                    const QStringList parts = entry.split(QLatin1Char('$'));
                    QVERIFY2(parts.size() == 2 && !parts.at(0).isEmpty() && !parts.at(1).isEmpty(),
                             qPrintable(tag + QLatin1Char(' ') + entry));
                }
            }
        }
    }

    // Tests every listed choice with every listed encoder, not just the defaults. Each sample rate
    // and channel count must suit each audio encoder choice, and for non-audio profiles each frame
    // rate must suit each video encoder choice.
    void choicesSuitEveryEncoderOfTheProfile()
    {
        for (const TcProfileItem* profile : std::as_const(m_profiles)) {
            const QString tag = Profile{profile}.tag();
            for (const QString& codec : choiceValues(profile->audio_codecs)) {
                const EncoderLimits limits = encoderLimits(ffmpegEncoderName(codec));
                for (const QString& rate : choiceValues(profile->sample_rates))
                    QVERIFY2(limits.sampleRates.isEmpty() || limits.sampleRates.contains(rate),
                             qPrintable(tag + QLatin1Char(' ') + codec + QLatin1Char(' ') + rate));
                for (const QString& channels : choiceValues(profile->channels))
                    QVERIFY2(
                        takesChannels(limits, channels.toInt()),
                        qPrintable(tag + QLatin1Char(' ') + codec + QLatin1Char(' ') + channels));
            }
            if (profile->audio_format)
                continue;
            for (const QString& codec : choiceValues(profile->video_codecs)) {
                const EncoderLimits limits = encoderLimits(codec);
                for (const QString& rate : choiceValues(profile->frame_rates)) {
                    // Non-positive rates, including text that does not parse as a number and so
                    // gives 0, are skipped. Positive ones are turned into ffmpeg's rational form
                    // before the lookup, e.g. 25000 becomes "25/1".
                    if (rate.toInt() > 0)
                        QVERIFY2(
                            limits.frameRates.isEmpty() ||
                                limits.frameRates.contains(rationalRate(rate.toInt())),
                            qPrintable(tag + QLatin1Char(' ') + codec + QLatin1Char(' ') + rate));
                }
            }
        }
    }
};

KX_TEST_MAIN(TestProfileCatalogue)
#include "tst_profilecatalogue.moc"
