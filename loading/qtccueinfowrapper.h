#pragma once

#include <QObject>
#include <QString>

struct Cd;
struct Track;

// One CUE sheet parsed with libcue, answering per-track questions in whole seconds and Qt texts.
// The sheet is read as UTF-8, or as Windows-1252 when it is not valid UTF-8 (sheets written by
// older ripping tools), so the file names and CD-TEXT it holds come out readable. libcue keeps
// global parser state: every call into it runs under one process-wide lock.
class QTCCUEInfoWrapper : public QObject
{
    Q_OBJECT

public:
    // CD frames per second: positions in a sheet are counted in frames.
    static constexpr int kFramesPerSecond = 75;
    // A sheet is a short text; anything longer is not one and is not read.
    static constexpr qint64 kMaxSheetBytes = 4 * 1024 * 1024;

    explicit QTCCUEInfoWrapper(const QString& sheetPath, QObject* parent = nullptr);
    ~QTCCUEInfoWrapper() override;

    bool isValid() const { return m_cd != nullptr; }
    // The sheet's text was read but libcue refused it.
    bool isRefused() const { return m_refused; }
    // What libcue said while parsing (one message a line), also written to the log.
    QString parseMessages() const { return m_parseMessages; }
    int trackCount() const;
    // The track's audio file as the sheet writes it; empty for a track that does not exist.
    QString trackFileName(int track) const;
    int trackStartSeconds(int track) const;
    double trackLengthSeconds(int track) const;
    // A CD-TEXT field (libcue's codes 0 to 15; 0 is the title); empty when absent.
    QString trackCdText(int track, int field) const;

    // The audio file of a track: the named file (backslashes read as folder separators, a
    // relative name taken from the sheet's folder, letter case ignored when the exact name is
    // missing), else the sheet's own base name with the named suffix, "wav", "ape" or "flac".
    // Empty when none of them exists.
    static QString locateAudioFile(const QString& sheetPath, const QString& name);
    // The path of an existing entry that matches relativePath below baseDir, comparing each
    // part without regard to letter case when the exact part is missing; empty when none.
    static QString findIgnoringCase(const QString& baseDir, const QString& relativePath);
    // The sheet's text as UTF-8: a byte-order mark dropped, Windows-1252 turned into UTF-8
    // when the bytes are not valid UTF-8.
    static QByteArray sheetText(const QByteArray& bytes);

private:
    // A position of the track in CD frames, read under the lock; 0 for a missing track.
    long trackFrames(int track, long (*read)(const Track*)) const;

    Cd* m_cd = nullptr;
    bool m_refused = false;
    QString m_parseMessages;
};

// The text of one CD-TEXT field of a track (index from 0), or null when it has none.
const char* cueTrackCdText(const Cd* cd, int track, int field);
