#pragma once

// Blu-ray folders made at test time: BDMV/index.bdmv, MovieObject.bdmv, PLAYLIST/*.mpls,
// CLIPINF/*.clpi and STREAM/*.m2ts (plus STREAM/SSIF/*.ssif where a clip is asked for in 3D),
// written after the published layouts of those files. Each clip is an MPEG-TS the ffmpeg program
// makes with the PIDs of a Blu-ray (video 0x1011, audio 0x1100 and 0x1101, and where asked a
// presentation graphics subtitle 0x1200 written here segment by segment), written with 192-byte
// packets and padded to whole aligned units of 32 packets; the clip information holds the
// entry-point map of the video's random access points. Only QtCore is used, so tools can make
// folders too.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace KxBdFixtures {

// The streams every generated clip carries.
struct StreamSpec
{
    uint16_t pid;
    uint8_t codingType; // 0x02 MPEG-2 video, 0x81 AC-3 audio, 0x90 presentation graphics
    uint8_t formatAndRate;
    const char* language;
};
// The presentation graphics subtitle of a clip that asks for one: a white box (palette entry 1,
// Y 235, opaque) on a 64x48 canvas, shown from kSubtitleFrom to kSubtitleUntil seconds of the clip.
constexpr uint16_t kSubtitlePid = 0x1200;
constexpr const char* kSubtitleLanguage = "fra";
constexpr double kSubtitleFrom = 1.0;
constexpr double kSubtitleUntil = 3.0;
inline QRect subtitleBox()
{
    return QRect(16, 16, 32, 16);
}
inline QList<StreamSpec> clipStreams(bool subtitles = false)
{
    QList<StreamSpec> streams = {
        {0x1011, 0x02, 0x13, ""}, {0x1100, 0x81, 0x31, "eng"}, {0x1101, 0x81, 0x11, "deu"}};
    if (subtitles)
        streams.append({kSubtitlePid, 0x90, 0, kSubtitleLanguage});
    return streams;
}
constexpr int kAudioChannels[2] = {2, 1}; // the channels of audio PID 0x1100 and 0x1101

struct ClipSpec
{
    // A constructor rather than member defaults, so that the short forms ({1, 12, false}) need
    // not name every member.
    ClipSpec(int number = 1, double seconds = 12, bool ssif = false, bool subtitles = false,
             const QString& colour = QString())
        : number(number), seconds(seconds), ssif(ssif), subtitles(subtitles), colour(colour)
    {
    }
    int number;
    double seconds;
    bool ssif;      // a 3D (SSIF) file beside the stream file
    bool subtitles; // a presentation graphics stream (kSubtitlePid)
    QString colour; // a picture of one colour ("red") in place of the test pattern
};

struct PlaylistSpec
{
    int number = 800;
    QList<int> clips;
    // The playing time of a one-clip playlist (0: the whole clip); a longer list plays its
    // clips whole.
    double seconds = 0;
};

namespace detail {

inline void put8(QByteArray& b, unsigned v)
{
    b.append(char(v & 0xff));
}
inline void put16(QByteArray& b, unsigned v)
{
    put8(b, v >> 8);
    put8(b, v);
}
inline void put32(QByteArray& b, uint32_t v)
{
    put16(b, v >> 16);
    put16(b, v);
}
inline void putZeros(QByteArray& b, int n)
{
    b.append(QByteArray(n, '\0'));
}
inline void putText(QByteArray& b, const char* text, int n)
{
    QByteArray t(text);
    t = t.left(n);
    t.append(QByteArray(n - t.size(), '\0'));
    b.append(t);
}
inline void set32(QByteArray& b, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (24 - 8 * i)) & 0xff);
}
inline void set16(QByteArray& b, int at, unsigned v)
{
    b[at] = char((v >> 8) & 0xff);
    b[at + 1] = char(v & 0xff);
}

inline bool writeFile(const QString& path, const QByteArray& data, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

inline QString name5(int number, const char* suffix)
{
    return QStringLiteral("%1%2").arg(number, 5, 10, QLatin1Char('0')).arg(QLatin1String(suffix));
}

// The earliest presentation time stamp (90 kHz) of the first PES packets of the listed PIDs.
inline int64_t firstPts(const QByteArray& m2ts)
{
    int64_t first = -1;
    QList<int> seen;
    const QList<StreamSpec> streams = clipStreams();
    for (int at = 0; at + 192 <= m2ts.size(); at += 192) {
        const auto* p = reinterpret_cast<const uint8_t*>(m2ts.constData()) + at + 4;
        if (p[0] != 0x47 || !(p[1] & 0x40))
            continue;
        const int pid = ((p[1] & 0x1f) << 8) | p[2];
        const bool listed = std::any_of(streams.begin(), streams.end(),
                                        [pid](const StreamSpec& s) { return s.pid == pid; });
        if (!listed || seen.contains(pid))
            continue;
        seen.append(pid);
        int payload = 4;
        if (p[3] & 0x20)
            payload += 1 + p[4];
        if (payload + 14 > 188)
            continue;
        const uint8_t* pes = p + payload;
        if (pes[0] != 0 || pes[1] != 0 || pes[2] != 1 || !(pes[7] & 0x80))
            continue;
        const uint8_t* t = pes + 9;
        const int64_t pts = (int64_t((t[0] >> 1) & 7) << 30) | (int64_t(t[1]) << 22) |
                            (int64_t(t[2] >> 1) << 15) | (int64_t(t[3]) << 7) | (t[4] >> 1);
        if (first < 0 || pts < first)
            first = pts;
    }
    return first;
}

struct EntryPoint
{
    int64_t pts90k;
    uint32_t packet;
};

// The random access points of the video: packets that start a PES of the video PID and carry the
// random access indicator.
inline QList<EntryPoint> entryPoints(const QByteArray& m2ts)
{
    QList<EntryPoint> points;
    const int video = clipStreams().first().pid;
    for (int at = 0; at + 192 <= m2ts.size(); at += 192) {
        const auto* p = reinterpret_cast<const uint8_t*>(m2ts.constData()) + at + 4;
        if (p[0] != 0x47 || !(p[1] & 0x40) || (((p[1] & 0x1f) << 8) | p[2]) != video)
            continue;
        if (!(p[3] & 0x20) || p[4] == 0 || !(p[5] & 0x40))
            continue;
        const uint8_t* pes = p + 5 + p[4];
        if (pes + 14 > p + 188 || pes[0] != 0 || pes[1] != 0 || pes[2] != 1 || !(pes[7] & 0x80))
            continue;
        const uint8_t* t = pes + 9;
        const int64_t pts = (int64_t((t[0] >> 1) & 7) << 30) | (int64_t(t[1]) << 22) |
                            (int64_t(t[2] >> 1) << 15) | (int64_t(t[3]) << 7) | (t[4] >> 1);
        points.append({pts, uint32_t(at / 192)});
    }
    return points;
}

// CPI with the entry-point map of the video: coarse entries where the high bits of the time or
// of the packet number change, one fine entry per entry point.
inline QByteArray cpi(const QList<EntryPoint>& points)
{
    QByteArray coarse, fine;
    int coarseCount = 0;
    int64_t lastHigh = -1;
    for (int i = 0; i < points.size(); ++i) {
        const EntryPoint& e = points[i];
        const int64_t high = ((e.pts90k >> 19) & 0x3fff) | (int64_t(e.packet >> 17) << 14);
        if (high != lastHigh) {
            put32(coarse, (uint32_t(i) << 14) | uint32_t((e.pts90k >> 19) & 0x3fff));
            put32(coarse, e.packet);
            ++coarseCount;
            lastHigh = high;
        }
        put32(fine, (uint32_t((e.pts90k >> 9) & 0x7ff) << 17) | (e.packet & 0x1ffff));
    }
    QByteArray map;
    put8(map, 0);
    put8(map, 1); // one stream PID
    put16(map, clipStreams().first().pid);
    // 10 reserved bits, EP stream type 1, coarse count (16 bits), fine count (18 bits)
    const uint64_t packed =
        (uint64_t(1) << 34) | (uint64_t(coarseCount) << 18) | uint64_t(points.size());
    put16(map, uint32_t(packed >> 32));
    put32(map, uint32_t(packed));
    const int streamStart = map.size() + 4;
    put32(map, uint32_t(streamStart));
    put32(map, uint32_t(4 + coarse.size())); // fine table, from the stream's start
    map.append(coarse);
    map.append(fine);
    QByteArray b;
    put32(b, uint32_t(2 + map.size()));
    put16(b, 0x0001); // EP map
    b.append(map);
    return b;
}

// Null packets up to a whole number of aligned units (32 packets of 192 bytes).
inline void padToAlignedUnits(QByteArray& m2ts)
{
    if (m2ts.size() < 192)
        return;
    const QByteArray header = m2ts.right(192).left(4);
    while ((m2ts.size() / 192) % 32 != 0) {
        QByteArray packet = header;
        packet.append(char(0x47));
        packet.append(char(0x1f));
        packet.append(char(0xff));
        packet.append(char(0x10));
        packet.append(QByteArray(184, char(0xff)));
        m2ts.append(packet);
    }
}

// One display set of presentation graphics at the time (90 kHz): with the box shown, or an
// empty composition that takes it away.
inline QByteArray pgsDisplaySet(uint32_t pts, bool shown, unsigned number)
{
    const QRect box = subtitleBox();
    auto segment = [pts](unsigned type, const QByteArray& data) {
        QByteArray b("PG");
        put32(b, pts);
        put32(b, 0);
        put8(b, type);
        put16(b, unsigned(data.size()));
        return b + data;
    };
    QByteArray composition;
    put16(composition, 64); // the video's size
    put16(composition, 48);
    put8(composition, 0x10); // frame rate code
    put16(composition, number);
    put8(composition, shown ? 0x80 : 0x00); // epoch start, or a normal case
    put8(composition, 0);                   // no palette-only update
    put8(composition, 0);                   // palette 0
    put8(composition, shown ? 1 : 0);
    if (shown) {
        put16(composition, 0); // object 0 in window 0, not cropped
        put8(composition, 0);
        put8(composition, 0);
        put16(composition, unsigned(box.x()));
        put16(composition, unsigned(box.y()));
    }
    QByteArray window;
    put8(window, 1);
    put8(window, 0);
    put16(window, unsigned(box.x()));
    put16(window, unsigned(box.y()));
    put16(window, unsigned(box.width()));
    put16(window, unsigned(box.height()));
    QByteArray set = segment(0x16, composition) + segment(0x17, window);
    if (shown) {
        QByteArray palette;
        put8(palette, 0); // palette 0, version 0
        put8(palette, 0);
        for (unsigned v : {1u, 235u, 128u, 128u, 255u}) // entry 1: Y, Cr, Cb, alpha
            put8(palette, v);
        // Run-length lines: one run of entry 1 across the box (0x00, 0x80 | length, entry),
        // then the end of the line (0x00, 0x00).
        QByteArray lines;
        for (int y = 0; y < box.height(); ++y)
            for (unsigned v : {0x00u, 0x80u | unsigned(box.width()), 1u, 0x00u, 0x00u})
                put8(lines, v);
        QByteArray object;
        put16(object, 0);
        put8(object, 0);
        put8(object, 0xc0); // first and last part of the object
        const unsigned length = unsigned(lines.size()) + 4;
        put8(object, length >> 16);
        put16(object, length);
        put16(object, unsigned(box.width()));
        put16(object, unsigned(box.height()));
        object.append(lines);
        set += segment(0x14, palette) + segment(0x15, object);
    }
    return set + segment(0x80, QByteArray());
}

// The subtitle stream as a file of display sets. It opens with an empty one at 0, so that its
// times keep their place against the picture when they are multiplexed.
inline QByteArray pgsStream()
{
    return pgsDisplaySet(0, false, 0) + pgsDisplaySet(uint32_t(kSubtitleFrom * 90000), true, 1) +
           pgsDisplaySet(uint32_t(kSubtitleUntil * 90000), false, 2);
}

inline bool makeClipStream(const QString& path, const ClipSpec& clip, QString* error)
{
    const QString d = QString::number(clip.seconds);
    const QString picture =
        clip.colour.isEmpty()
            ? QStringLiteral("testsrc=size=64x48:rate=25:duration=%1").arg(d)
            : QStringLiteral("color=c=%1:size=64x48:rate=25:duration=%2").arg(clip.colour, d);
    QStringList args = {QStringLiteral("-nostdin"),
                        QStringLiteral("-hide_banner"),
                        QStringLiteral("-v"),
                        QStringLiteral("error"),
                        QStringLiteral("-y"),
                        QStringLiteral("-f"),
                        QStringLiteral("lavfi"),
                        QStringLiteral("-i"),
                        picture,
                        QStringLiteral("-f"),
                        QStringLiteral("lavfi"),
                        QStringLiteral("-i"),
                        QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(d),
                        QStringLiteral("-f"),
                        QStringLiteral("lavfi"),
                        QStringLiteral("-i"),
                        QStringLiteral("sine=frequency=880:sample_rate=48000:duration=%1").arg(d)};
    const QString sup = path + QStringLiteral(".sup");
    if (clip.subtitles) {
        if (!writeFile(sup, pgsStream(), error))
            return false;
        args << QStringLiteral("-f") << QStringLiteral("sup") << QStringLiteral("-i") << sup;
    }
    args << QStringLiteral("-map") << QStringLiteral("0:v") << QStringLiteral("-map")
         << QStringLiteral("1:a") << QStringLiteral("-map") << QStringLiteral("2:a");
    if (clip.subtitles)
        args << QStringLiteral("-map") << QStringLiteral("3:s") << QStringLiteral("-c:s")
             << QStringLiteral("copy");
    args << QStringLiteral("-c:v") << QStringLiteral("mpeg2video") << QStringLiteral("-bf")
         << QStringLiteral("0") << QStringLiteral("-g") << QStringLiteral("12")
         << QStringLiteral("-c:a") << QStringLiteral("ac3") << QStringLiteral("-ac:a:0")
         << QString::number(kAudioChannels[0]) << QStringLiteral("-ac:a:1")
         << QString::number(kAudioChannels[1]) << QStringLiteral("-metadata:s:a:0")
         << QStringLiteral("language=eng") << QStringLiteral("-metadata:s:a:1")
         << QStringLiteral("language=deu");
    const QList<StreamSpec> streams = clipStreams(clip.subtitles);
    for (int i = 0; i < streams.size(); ++i)
        args << QStringLiteral("-streamid") << QStringLiteral("%1:%2").arg(i).arg(streams[i].pid);
    args << QStringLiteral("-mpegts_pmt_start_pid") << QStringLiteral("256")
         << QStringLiteral("-mpegts_m2ts_mode") << QStringLiteral("1") << QStringLiteral("-f")
         << QStringLiteral("mpegts") << path;
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    const bool made = ffmpeg.waitForFinished(120000) &&
                      ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
    QFile::remove(sup);
    if (!made) {
        *error = QStringLiteral("ffmpeg failed: %1").arg(QString::fromLocal8Bit(ffmpeg.readAll()));
        return false;
    }
    return true;
}

inline QByteArray indexBdmv()
{
    QByteArray b("INDX0200");
    put32(b, 78); // the indexes
    put32(b, 0);  // no extension data
    putZeros(b, 24);
    put32(b, 34); // AppInfoBDMV
    putZeros(b, 34);
    QByteArray indexes;
    // First play and top menu: HDMV objects that name no movie object.
    for (int i = 0; i < 2; ++i) {
        put32(indexes, 0x40000000u);
        put16(indexes, 0);
        put16(indexes, 0xffff);
        put32(indexes, 0);
    }
    put16(indexes, 1); // one title: movie object 0
    put32(indexes, 0x40000000u);
    put16(indexes, 0);
    put16(indexes, 0);
    put32(indexes, 0);
    put32(b, uint32_t(indexes.size()));
    b.append(indexes);
    return b;
}

inline QByteArray movieObjectBdmv()
{
    QByteArray b("MOBJ0200");
    put32(b, 0); // no extension data
    putZeros(b, 28);
    QByteArray objects;
    put32(objects, 0); // reserved
    put16(objects, 1); // one movie object without commands
    put16(objects, 0);
    put16(objects, 0);
    put32(b, uint32_t(objects.size()));
    b.append(objects);
    return b;
}

inline QByteArray stnTable(bool subtitles)
{
    QByteArray stn;
    put16(stn, 0);                // reserved
    put8(stn, 1);                 // video
    put8(stn, 2);                 // audio
    put8(stn, subtitles ? 1 : 0); // presentation graphics
    putZeros(stn, 4);             // IG, secondary audio, secondary video, PiP PG
    putZeros(stn, 5);
    for (const StreamSpec& s : clipStreams(subtitles)) {
        put8(stn, 9); // stream entry: played by the play item, its PID
        put8(stn, 1);
        put16(stn, s.pid);
        putZeros(stn, 6);
        // Attributes: coding type, then format and rate except for graphics, then language.
        const bool graphics = s.codingType == 0x90;
        put8(stn, graphics ? 4 : 5);
        put8(stn, s.codingType);
        if (!graphics)
            put8(stn, s.formatAndRate);
        putText(stn, s.language, 3);
    }
    QByteArray b;
    put16(b, uint32_t(stn.size()));
    b.append(stn);
    return b;
}

struct ClipTimes
{
    uint32_t in45k = 0;
    uint32_t length45k = 0;
    bool subtitles = false;
};

inline QByteArray mpls(const PlaylistSpec& playlist, const QMap<int, ClipTimes>& clips)
{
    QByteArray items;
    for (int i = 0; i < playlist.clips.size(); ++i) {
        const ClipTimes times = clips.value(playlist.clips[i]);
        uint32_t length = times.length45k;
        if (playlist.clips.size() == 1 && playlist.seconds > 0)
            length = uint32_t(playlist.seconds * 45000 + 0.5);
        QByteArray item;
        item.append(name5(playlist.clips[i], "").toLatin1());
        item.append("M2TS");
        put16(item, 0x0001); // one angle, connection condition 1
        put8(item, 0);       // STC id
        put32(item, times.in45k);
        put32(item, times.in45k + length);
        putZeros(item, 8); // user operation mask
        put8(item, 0);
        put8(item, 0); // no still
        put16(item, 0);
        item.append(stnTable(times.subtitles));
        put16(items, uint32_t(item.size()));
        items.append(item);
    }
    QByteArray b("MPLS0200");
    const int header = b.size();
    put32(b, 0); // PlayList, PlayListMark and extension data addresses, set below
    put32(b, 0);
    put32(b, 0);
    putZeros(b, 20);
    put32(b, 14); // AppInfoPlayList: sequential playback
    put8(b, 0);
    put8(b, 1);
    put16(b, 0);
    putZeros(b, 8);
    put16(b, 0);
    set32(b, header, uint32_t(b.size()));
    QByteArray list;
    put16(list, 0);
    put16(list, uint32_t(playlist.clips.size()));
    put16(list, 0); // no sub-paths
    list.append(items);
    put32(b, uint32_t(list.size()));
    b.append(list);
    set32(b, header + 4, uint32_t(b.size()));
    QByteArray marks;
    put16(marks, 1); // one entry mark at the start
    put8(marks, 0);
    put8(marks, 1);
    put16(marks, 0);
    put32(marks, playlist.clips.isEmpty() ? 0 : clips.value(playlist.clips[0]).in45k);
    put16(marks, 0xffff);
    put32(marks, 0);
    put32(b, uint32_t(marks.size()));
    b.append(marks);
    return b;
}

inline QByteArray clpi(uint32_t packets, const ClipTimes& times, const QList<EntryPoint>& points)
{
    QByteArray b("HDMV0200");
    const int header = b.size();
    putZeros(b, 20); // sequence, program, CPI, clip mark and extension data addresses
    putZeros(b, 12);
    QByteArray info;
    put16(info, 0);
    put8(info, 1); // clip stream type: AV stream
    put8(info, 1); // application type: main TS of a movie
    put32(info, 0);
    put32(info, 6000000); // recording rate, bytes per second
    put32(info, packets);
    putZeros(info, 128);
    put16(info, 30); // TS type info
    put8(info, 0x80);
    info.append("HDMV");
    putZeros(info, 25);
    put32(b, uint32_t(info.size()));
    b.append(info);

    set32(b, header, uint32_t(b.size()));
    QByteArray seq;
    put8(seq, 0);
    put8(seq, 1); // one ATC sequence from packet 0
    put32(seq, 0);
    put8(seq, 1); // with one STC sequence
    put8(seq, 0);
    put16(seq, clipStreams().first().pid); // the PCR travels with the video
    put32(seq, 0);
    put32(seq, times.in45k);
    put32(seq, times.in45k + times.length45k);
    put32(b, uint32_t(seq.size()));
    b.append(seq);

    set32(b, header + 4, uint32_t(b.size()));
    QByteArray prog;
    put8(prog, 0);
    put8(prog, 1); // one program
    put32(prog, 0);
    put16(prog, 0x100);
    const QList<StreamSpec> streams = clipStreams(times.subtitles);
    put8(prog, uint32_t(streams.size()));
    put8(prog, 0);
    for (const StreamSpec& s : streams) {
        put16(prog, s.pid);
        QByteArray attr;
        put8(attr, s.codingType);
        if (s.codingType != 0x90)
            put8(attr, s.formatAndRate);
        if (s.codingType == 0x02) {
            put8(attr, 0x30); // 16:9
            putZeros(attr, 2);
        } else {
            putText(attr, s.language, 3);
        }
        attr.append(QByteArray(21 - attr.size(), '\0'));
        put8(prog, 21);
        prog.append(attr);
    }
    put32(b, uint32_t(prog.size()));
    b.append(prog);

    set32(b, header + 8, uint32_t(b.size()));
    b.append(cpi(points));
    set32(b, header + 12, uint32_t(b.size()));
    put32(b, 0); // no clip marks
    return b;
}

} // namespace detail

// Writes a Blu-ray folder below root (root/BDMV/...). Answers an empty text on success, else the
// reason.
inline QString writeFolder(const QString& root, const QList<ClipSpec>& clips,
                           const QList<PlaylistSpec>& playlists)
{
    using namespace detail;
    QString error;
    const QString bdmv = root + QStringLiteral("/BDMV");
    for (const char* sub : {"PLAYLIST", "CLIPINF", "STREAM", "STREAM/SSIF", "BACKUP"})
        if (!QDir().mkpath(bdmv + QLatin1Char('/') + QLatin1String(sub)))
            return QStringLiteral("cannot make the folders below %1").arg(root);
    if (!writeFile(bdmv + QStringLiteral("/index.bdmv"), indexBdmv(), &error) ||
        !writeFile(bdmv + QStringLiteral("/MovieObject.bdmv"), movieObjectBdmv(), &error))
        return error;
    QMap<int, ClipTimes> times;
    for (const ClipSpec& clip : clips) {
        const QString stream = bdmv + QStringLiteral("/STREAM/") + name5(clip.number, ".m2ts");
        if (!makeClipStream(stream, clip, &error))
            return error;
        QFile file(stream);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot read %1").arg(stream);
        QByteArray data = file.readAll();
        file.close();
        const int64_t pts = firstPts(data);
        if (pts < 0)
            return QStringLiteral("no time stamp in %1").arg(stream);
        padToAlignedUnits(data);
        if (!writeFile(stream, data, &error))
            return error;
        ClipTimes t;
        t.in45k = uint32_t(pts / 2);
        t.length45k = uint32_t(clip.seconds * 45000 + 0.5);
        t.subtitles = clip.subtitles;
        times.insert(clip.number, t);
        if (!writeFile(bdmv + QStringLiteral("/CLIPINF/") + name5(clip.number, ".clpi"),
                       clpi(uint32_t(data.size() / 192), t, entryPoints(data)), &error))
            return error;
        if (clip.ssif &&
            !writeFile(bdmv + QStringLiteral("/STREAM/SSIF/") + name5(clip.number, ".ssif"),
                       QByteArray(), &error))
            return error;
    }
    for (const PlaylistSpec& playlist : playlists)
        if (!writeFile(bdmv + QStringLiteral("/PLAYLIST/") + name5(playlist.number, ".mpls"),
                       mpls(playlist, times), &error))
            return error;
    return QString();
}

// The folder most tests use: stream files 00001 (12 s) and 00002 (10 s, with an SSIF file when
// asked); playlists 00800 and 00801 (clip 1, 12 s each) and 00802 (clip 2 cut to 9.9 s).
inline QString writeStandardFolder(const QString& root, bool ssifOnFirst = false,
                                   bool ssifOnSecond = true)
{
    return writeFolder(root, {{1, 12, ssifOnFirst}, {2, 10, ssifOnSecond}},
                       {{800, {1}, 0}, {801, {1}, 0}, {802, {2}, 9.9}});
}

} // namespace KxBdFixtures
