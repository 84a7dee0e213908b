#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_types.h>

// An opened DVD (a folder holding VIDEO_TS, a disc's mount point or its device) read through
// libdvdread: the titles of its title sets with their chapters, cells and streams. Encrypted
// discs are not descrambled. Not thread-safe; use one object per thread.
class kxDvdDisc
{
public:
    // The stream ids are those FFmpeg's MPEG program stream reader gives the same streams.
    enum AudioFormat
    {
        AudioNone = 0,
        AudioAc3 = 1,
        AudioMpeg1 = 2,
        AudioMpeg2 = 3,
        AudioLpcm = 4,
        AudioDts = 5,
    };
    struct AudioStream
    {
        int format = AudioNone;
        int id = 0;
        int channels = 0;
        int sampleRate = 0;
        std::string language; // the disc's two-letter code, empty when it names none
    };
    struct SubpictureStream
    {
        int id = 0;
        std::string language;
    };
    // A run of sectors of the title set's title VOBs.
    struct Cell
    {
        uint32_t firstSector = 0;
        uint32_t lastSector = 0;
        double seconds = 0;
    };
    struct Chapter
    {
        std::vector<Cell> cells;
        double seconds = 0;
    };
    struct Title
    {
        int number = 0;   // on the disc, from 1
        int titleSet = 0; // VTS number, from 1
        double seconds = 0;
        std::vector<Chapter> chapters;
        std::vector<AudioStream> audio;
        std::vector<SubpictureStream> subpictures;
        // The cells of the whole title in playing order (every chapter's, each cell once).
        std::vector<Cell> cells() const;
    };
    struct Video
    {
        int width = 0;
        int height = 0;
        bool pal = false;
        bool wide = false; // 16:9 display
        int mpegVersion = 0;
    };

    kxDvdDisc() = default;
    ~kxDvdDisc();
    kxDvdDisc(const kxDvdDisc&) = delete;
    kxDvdDisc& operator=(const kxDvdDisc&) = delete;

    // root: the folder that holds VIDEO_TS (its letter case does not matter), a mount point
    // or a device. False with *error set when it is no readable DVD.
    bool open(const std::string& root, std::string* error = nullptr);
    void close();
    bool isOpen() const { return m_vmg != nullptr; }

    // Titles on the disc and the title set of each.
    int titleCount() const;
    int titleSetOf(int title) const;
    int titleSetCount() const;
    // The menus of the disc and of a title set (how many program chains they hold).
    int menuCount(int titleSet) const;

    // Reads the titles of one title set, in disc order. keepGoing is asked between titles and
    // cells; when it answers false the read stops with false.
    bool readTitleSet(int titleSet, std::vector<Title>& titles, Video* video = nullptr,
                      const std::function<bool()>& keepGoing = {});
    bool readTitle(int title, Title& out);

    dvd_reader_t* reader() const { return m_reader; }

    // Seconds of a DVD time (hours, minutes, seconds and frames in BCD; the frame rate in the
    // two high bits of the frame byte).
    static double timeSeconds(uint8_t hour, uint8_t minute, uint8_t second, uint8_t frames);

private:
    dvd_reader_t* m_reader = nullptr;
    ifo_handle_t* m_vmg = nullptr;
};
