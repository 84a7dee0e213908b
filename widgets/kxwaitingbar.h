#pragma once

#include <QLabel>
#include <QString>

class QMovie;

// An inline busy indicator: plays the skin's animation (property movieImage) scaled to the
// label's size.
class kxWaitingBar : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString movieImage READ movieImage WRITE setMovieImage DESIGNABLE true)
public:
    explicit kxWaitingBar(QWidget* parent = nullptr);
    ~kxWaitingBar() override;

    QString movieImage() const { return m_movieImage; }
    void setMovieImage(const QString& path);
    QMovie* animation() const { return m_animation; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_movieImage;
    QMovie* m_animation = nullptr;
};

// The steps both busy indicators share. kxReplaceAnimation stops, detaches and deletes the old
// animation of the label and plays a new one from path scaled to size; kxRescaleAnimation
// restarts the label's animation from its first frame at a new size; kxDropAnimation stops,
// detaches and deletes it.
QMovie* kxReplaceAnimation(QLabel* label, QMovie* old, const QString& path, const QSize& size);
void kxRescaleAnimation(QLabel* label, QMovie* animation, const QSize& size);
void kxDropAnimation(QLabel* label, QMovie* animation);
