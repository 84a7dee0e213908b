#pragma once

#include <QPixmap>
#include <QToolButton>

// A tool button that draws a skinned arrow picture centred over itself, with a second picture
// while it is disabled.
class WvScrollButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QString arrowImage READ arrowImage WRITE setArrowImage DESIGNABLE true)
    Q_PROPERTY(
        QString arrowDisableImage READ arrowDisableImage WRITE setArrowDisableImage DESIGNABLE true)
public:
    explicit WvScrollButton(QWidget* parent = nullptr);

    QString arrowImage() const { return m_arrowImage; }
    void setArrowImage(const QString& path);
    QString arrowDisableImage() const { return m_arrowDisableImage; }
    void setArrowDisableImage(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_arrowImage;
    QPixmap m_arrow;
    QString m_arrowDisableImage;
    QPixmap m_arrowDisabled;
};
