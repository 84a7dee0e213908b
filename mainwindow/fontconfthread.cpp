/*
 * Runs the cancellable, time-limited font cache build inside run.
 */
#include "mainwindow/fontconfthread.h"

#include "loading/tcplayerfontconfig.h"

FontConfThread::FontConfThread() : QThread(nullptr) {}

void FontConfThread::run()
{
    m_result = buildPlayerFontConfig(&m_cancel, m_timeoutMs);
}
