#pragma once

#include <QListView>

class QToolButton;

// A list without scroll bars: a scroll-up button along the top edge and a scroll-down button
// along the bottom edge show while rows lie beyond that edge, resting the mouse on one scrolls,
// and the owner is told whenever scrolling becomes possible or impossible.
class WvAutoScrollListView : public QListView
{
    Q_OBJECT
public:
    explicit WvAutoScrollListView(QWidget* parent = nullptr);
    ~WvAutoScrollListView() override;

signals:
    void cursorMoveLeft();
    void cursorMoveRight();
    void enteredSignal(const QModelIndex& index);
    void needAutoScrollUp(bool needed);
    void needAutoScrollDown(bool needed);
    void scrollUp();
    void scrollDown();

public slots:
    void on_btnScrollUp_clicked();
    void on_btnScrollDown_clicked();
    void on_btnPageUp_clicked();
    void on_btnPageDown_clicked();
    void autoScrollUp(bool on);
    void autoScrollDown(bool on);
    bool scrollButtonVisual() const { return m_scrollButtonVisual; }
    void setScrollButtonVisual(bool on) { m_scrollButtonVisual = on; }

private slots:
    void on_entered_emit(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void updateScrollButtons();
    void scrollBy(int action);
    static void stopTimer(QObject* owner, int* id);

    QToolButton* m_upButton;
    QToolButton* m_downButton;
    int m_updateTimer = 0;
    int m_autoUpTimer = 0;
    int m_autoDownTimer = 0;
    bool m_keyNavigation = false;
    bool m_scrollButtonVisual = false;
};
