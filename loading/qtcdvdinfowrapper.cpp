/*
 * Forwards every DVD query by name to the DVD information library, passing the handle that loadDVD
 * stored in the library object. loadDVD comes first: it closes any earlier disc, opens the new one
 * and registers two static callbacks with this object as their context; unloadDVD and the
 * destructor close the disc again. The cancel flag set through the slots is an atomic shared with
 * the loader thread, where the callbacks read it.
 */
#include "loading/qtcdvdinfowrapper.h"

#include "loading/dvdinfolibrary.h"
#include "platform/dvdinfo/dvdinfo.h"

QTCDVDInfoWrapper::QTCDVDInfoWrapper(QObject* parent)
    : QObject(parent), m_library(std::make_unique<DvdInfoLibrary>())
{
    // Set once per wrapper, before any disc is opened; loadDVD always passes its path as UTF-8.
    m_library->callVoid("set_use_utf8_file_name", 1);
}

QTCDVDInfoWrapper::~QTCDVDInfoWrapper()
{
    if (isLoaded())
        unloadDVD();
}

bool QTCDVDInfoWrapper::isLoaded() const
{
    // A handle of 0 means no disc is open; loadDVD and unloadDVD keep it current.
    return m_library->handle() != 0;
}

bool QTCDVDInfoWrapper::loadDVD(QString path)
{
    // A second load closes the first disc, so one wrapper never holds two handles.
    if (isLoaded())
        unloadDVD();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QByteArray utf8 = path.toUtf8();
    const int handle = m_library->call<int>("dvdinfo_load_dvd", utf8.constData());
    // Stored even when it is 0, so after a failed load isLoaded reports false and unloadDVD does
    // nothing.
    m_library->setHandle(handle);
    if (handle == 0)
        return false;
    // The callbacks are registered only for a disc that opened, and each receives this wrapper as
    // context.
    m_library->callVoid("dvdinfo_set_parse_cb", handle, &QTCDVDInfoWrapper::dvdParseCallback,
                        static_cast<void*>(this));
    m_library->callVoid("dvdinfo_set_menu_parse_cb", handle,
                        &QTCDVDInfoWrapper::dvdMenuParseCallback, static_cast<void*>(this));
    return true;
}

void QTCDVDInfoWrapper::unloadDVD()
{
    const int handle = m_library->handle();
    if (handle == 0)
        return;
    // The handle is reset after the library's answer is kept, so a second unload returns early.
    m_unloadResult = m_library->call<int>("dvdinfo_unload_dvd", handle);
    m_library->setHandle(0);
}

int QTCDVDInfoWrapper::setParseMode(int mode)
{
    return m_library->call<int>("dvdinfo_set_parse_mode", m_library->handle(), mode);
}

bool QTCDVDInfoWrapper::loadIfo(int titleSet)
{
    // The library's int answer is read as a truth value: any non-zero result is true. The other
    // bool queries below work the same way.
    return m_library->call<int>("dvdinfo_load_ifo", m_library->handle(), titleSet) != 0;
}

int QTCDVDInfoWrapper::titleCount()
{
    return m_library->call<int>("dvdinfo_get_title_num", m_library->handle());
}

int QTCDVDInfoWrapper::titleId(int index)
{
    return m_library->call<int>("dvdinfo_get_title_id", m_library->handle(), index);
}

double QTCDVDInfoWrapper::titleTime(int index)
{
    return m_library->call<double>("dvdinfo_get_title_time", m_library->handle(), index);
}

int QTCDVDInfoWrapper::partCount(int index)
{
    return m_library->call<int>("dvdinfo_get_title_parts_num", m_library->handle(), index);
}

double QTCDVDInfoWrapper::partTime(int index, int part)
{
    return m_library->call<double>("dvdinfo_get_title_part_time", m_library->handle(), index, part);
}

bool QTCDVDInfoWrapper::videoInfo(DvdVideoInfo* info)
{
    return m_library->call<int>("dvdinfo_get_video_info", m_library->handle(), info) != 0;
}

int QTCDVDInfoWrapper::audioStreamCount(int index)
{
    return m_library->call<int>("dvdinfo_get_audio_stream_cnt", m_library->handle(), index);
}

bool QTCDVDInfoWrapper::audioStreamInfo(int index, int stream, DvdAudioStreamInfo* info)
{
    return m_library->call<int>("dvdinfo_get_audio_stream_info", m_library->handle(), index, stream,
                                info) != 0;
}

int QTCDVDInfoWrapper::subpictureStreamCount(int index)
{
    return m_library->call<int>("dvdinfo_get_subp_stream_cnt", m_library->handle(), index);
}

bool QTCDVDInfoWrapper::subpictureStreamInfo(int index, int stream, DvdSubpictureStreamInfo* info)
{
    return m_library->call<int>("dvdinfo_get_subp_stream_info", m_library->handle(), index, stream,
                                info) != 0;
}

void QTCDVDInfoWrapper::userCanceled()
{
    m_canceled = true;
}

void QTCDVDInfoWrapper::setUserCanceled(bool bUserCanceled)
{
    // Unlike userCanceled this can also clear the flag, as needed before a new load on the same
    // wrapper.
    m_canceled = bUserCanceled;
}

void QTCDVDInfoWrapper::PaserMenu(int nCur, int nTotal)
{
    // Re-emits the menu progress as displayDVDMenu.
    emit displayDVDMenu(nCur, nTotal);
}

int QTCDVDInfoWrapper::dvdParseCallback(void* context)
{
    auto* self = static_cast<QTCDVDInfoWrapper*>(context);
    // Answers 1 when the load was cancelled and 0 otherwise; a null context answers 0.
    return self && self->m_canceled ? 1 : 0;
}

int QTCDVDInfoWrapper::dvdMenuParseCallback(void* context, int current, int total)
{
    auto* self = static_cast<QTCDVDInfoWrapper*>(context);
    if (!self)
        return 1;
    // Emitted on the calling (loader) thread; receivers elsewhere get it queued.
    emit self->displayDVDMenu(current, total);
    // The opposite values of dvdParseCallback: 1 while not cancelled, 0 once cancelled; a null
    // context answers 1.
    return self->m_canceled ? 0 : 1;
}
