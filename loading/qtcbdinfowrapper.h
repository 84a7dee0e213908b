#pragma once

#include <QObject>
#include <QString>

struct TcAudioTrackEntry;

// Loads the Blu-ray information library ("bdprobe" in the application folder) once per process and
// finds its functions by name; a library that cannot be loaded is tried again at the next call.
void loadBDInfoLibrary();
// The library's cache: switched on (or off) before a Blu-ray is loaded again, emptied when no
// Blu-ray row is left. Both do nothing without the library.
void initBDCache(bool on);
void resetBDCache();

// One reader of the Blu-ray structure: the open disc, its open stream file and the counts needed
// to check indexes. Every operation answers 0, false or "" when the library (or the function it
// needs) is missing. Playlist handles belong to the caller, who closes them.
class QTCBDInfoWrapper : public QObject
{
    Q_OBJECT
public:
    explicit QTCBDInfoWrapper(QObject* parent = nullptr);
    // Closes the open disc and the open stream file.
    ~QTCBDInfoWrapper() override;

    bool openDisc(const QString& path);
    int playlistCount();
    QString playlistName(int index) const;
    bool openPlaylist(const QString& name, int* playlist);
    void closePlaylist(int playlist);
    bool playlistHas3D(int playlist) const;
    // Seconds.
    double playlistDuration(int playlist) const;
    int playlistVideoStreamCount(int playlist) const;
    int playlistAudioStreamCount(int playlist) const;
    int playlistSubtitleStreamCount(int playlist) const;
    bool playlistAudioStream(int playlist, int index, TcAudioTrackEntry* entry) const;
    bool playlistSubtitleStream(int playlist, int index, TcAudioTrackEntry* entry) const;

    bool openFile(const QString& folderPath, const QString& fileName);
    void closeFile();
    int fileVideoStreamCount();
    int fileAudioStreamCount();
    int fileSubtitleStreamCount();
    bool fileAudioStream(int index, TcAudioTrackEntry* entry) const;
    bool fileSubtitleStream(int index, TcAudioTrackEntry* entry) const;

    // The name of an audio coding code of the library ("" above 8).
    static QString codingTypeName(int code);

private:
    void closeDisc();

    int m_nDisc = 0;
    int m_nPlaylistCount = 0;
    int m_nFile = 0;
    int m_nFileVideoCount = 0;
    int m_nFileAudioCount = 0;
    int m_nFileSubtitleCount = 0;
};
