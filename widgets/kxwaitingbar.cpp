/*
 * Implements the animation helpers shared by the busy indicators, and the label-based kxWaitingBar
 * that uses them. Setting movieImage replaces the label's QMovie at the label's current size. Each
 * resize restarts the movie at the new size, and the destructor drops it.
 */
#include "widgets/kxwaitingbar.h"

#include <QMovie>
#include <QResizeEvent>

QMovie* kxReplaceAnimation(QLabel* label, QMovie* old, const QString& path, const QSize& size)
{
    kxDropAnimation(label, old);
    auto* animation = new QMovie(path);
    animation->setScaledSize(size);
    label->setMovie(animation);
    animation->start();
    return animation;
}

void kxRescaleAnimation(QLabel* label, QMovie* animation, const QSize& size)
{
    if (!animation)
        return;
    animation->stop();
    label->setMovie(nullptr);
    animation->setScaledSize(size);
    label->setMovie(animation);
    animation->start();
}

void kxDropAnimation(QLabel* label, QMovie* animation)
{
    if (!animation)
        return;
    animation->stop();
    // Detaches only when the label still shows this movie, so a movie set on the label since then
    // stays in place.
    if (label->movie() == animation)
        label->setMovie(nullptr);
    delete animation;
}

kxWaitingBar::kxWaitingBar(QWidget* parent) : QLabel(parent) {}

kxWaitingBar::~kxWaitingBar()
{
    kxDropAnimation(this, m_animation);
}

void kxWaitingBar::setMovieImage(const QString& path)
{
    m_movieImage = path;
    m_animation = kxReplaceAnimation(this, m_animation, path, size());
}

void kxWaitingBar::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    kxRescaleAnimation(this, m_animation, event->size());
}
