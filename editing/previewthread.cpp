#include "editing/previewthread.h"

#include "loading/qtcpreviewwrapper.h"

PreviewThread::PreviewThread(QObject* parent) : QThread(parent) {}

PreviewThread::~PreviewThread()
{
    // Never left running: the wrapper would stay on a thread that is gone.
    wait();
}

void PreviewThread::setup(const OpenArgs& args, const TcEditSettings* record,
                          QTCPreviewWrapper* preview, QThread* ownerThread)
{
    m_args = args;
    m_record = record;
    m_preview = preview;
    m_ownerThread = ownerThread;
}

void PreviewThread::run()
{
    if (!m_preview || !m_ownerThread)
        return;
    m_opened =
        m_record && m_preview->openInput(m_args.widthOri, m_args.heightOri, m_args.widthRender,
                                         m_args.heightRender, m_args.widthOutput,
                                         m_args.heightOutput, m_args.ratioNum, m_args.ratioDen,
                                         m_args.reserved, m_args.windowHandle, m_record);
    if (m_opened)
        m_preview->openPaused();
    // Timers the wrapper started here move along with it.
    m_preview->moveToThread(m_ownerThread);
}
