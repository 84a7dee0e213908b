#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// Paints a widget at most once per interval while a burst of changes arrives. A list that gets
// thousands of rows one at a time would otherwise repaint every row widget in sight for each row,
// which costs more than placing the row itself. While paced, the widget's updates are held; each
// interval they are let through for one paint, and stop() lets them through for good (one full
// paint follows). A widget whose updates someone else holds is left alone.
class TcPaintPacer : public QObject
{
    Q_OBJECT

public:
    explicit TcPaintPacer(int intervalMs, QObject* parent = nullptr);
    ~TcPaintPacer() override;

    void start(QWidget* widget);
    void stop();
    bool isPacing() const { return m_widget != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openForPaint();
    void hold();

    QPointer<QWidget> m_widget;
    QTimer m_timer;
    bool m_open = false;
};
