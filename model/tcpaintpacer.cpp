#include "model/tcpaintpacer.h"

#include <QEvent>
#include <QWidget>

TcPaintPacer::TcPaintPacer(int intervalMs, QObject* parent) : QObject(parent)
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TcPaintPacer::openForPaint);
}

TcPaintPacer::~TcPaintPacer()
{
    stop();
}

void TcPaintPacer::start(QWidget* widget)
{
    stop();
    if (!widget || !widget->updatesEnabled())
        return;
    m_widget = widget;
    m_widget->installEventFilter(this);
    m_open = true;
    hold();
    m_timer.start();
}

void TcPaintPacer::stop()
{
    m_timer.stop();
    if (QWidget* widget = m_widget.data()) {
        widget->removeEventFilter(this);
        // Lets every update through again and paints the whole widget once.
        widget->setUpdatesEnabled(true);
    }
    m_widget = nullptr;
    m_open = false;
}

void TcPaintPacer::openForPaint()
{
    if (!m_widget || m_open)
        return;
    m_open = true;
    m_widget->setUpdatesEnabled(true);
}

void TcPaintPacer::hold()
{
    if (!m_widget || !m_open)
        return;
    m_open = false;
    m_widget->setUpdatesEnabled(false);
}

bool TcPaintPacer::eventFilter(QObject* watched, QEvent* event)
{
    // The paint runs to its end (children included) before a queued call: the updates are held
    // again once this paint is on the screen.
    if (watched == m_widget && event->type() == QEvent::Paint && m_open)
        QMetaObject::invokeMethod(this, &TcPaintPacer::hold, Qt::QueuedConnection);
    return false;
}
