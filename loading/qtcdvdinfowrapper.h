#pragma once

#include "model/tcdvdstructurereader.h"

#include <QObject>

#include <atomic>
#include <memory>

class DvdInfoLibrary;
struct DvdAudioStreamInfo;
struct DvdSubpictureStreamInfo;
struct DvdVideoInfo;

// The DVD structure of one load, read through the DVD information library. The loader thread
// asks the queries; construction, unloading, destruction and the slots belong to the GUI
// thread. The library reports menu analysis and asks whether to go on through two callbacks
// that reach this object by a context pointer, so a cancel stops only this wrapper's load.
class QTCDVDInfoWrapper : public QObject, public TcDvdStructureReader
{
    Q_OBJECT
public:
    explicit QTCDVDInfoWrapper(QObject* parent = nullptr);
    // Closes the disc when it is still open, also after a failed or cancelled load.
    ~QTCDVDInfoWrapper() override;

    // path: the DVD root ("\" taken as "/"). False when the disc cannot be opened.
    bool loadDVD(QString path);
    void unloadDVD() override;
    // The library's answer; kept for callers that look at it.
    int unloadResult() const { return m_unloadResult; }
    bool isLoaded() const;

    int setParseMode(int mode);
    bool loadIfo(int titleSet);
    int titleCount();
    int titleId(int index);
    double titleTime(int index);
    int partCount(int index);
    double partTime(int index, int part);
    bool videoInfo(DvdVideoInfo* info);
    int audioStreamCount(int index);
    bool audioStreamInfo(int index, int stream, DvdAudioStreamInfo* info);
    int subpictureStreamCount(int index);
    bool subpictureStreamInfo(int index, int stream, DvdSubpictureStreamInfo* info);

    bool isUserCanceled() const { return m_canceled; }

public slots:
    void userCanceled();
    void setUserCanceled(bool bUserCanceled);

signals:
    void displayDVDMenu(int nCur, int nTotal);

private slots:
    void PaserMenu(int nCur, int nTotal);

private:
    static int dvdParseCallback(void* context);
    static int dvdMenuParseCallback(void* context, int current, int total);

    std::unique_ptr<DvdInfoLibrary> m_library;
    std::atomic<bool> m_canceled{false};
    int m_unloadResult = 0;
};
