#pragma once

#include <QFrame>

class QToolButton;
class WvPlaySeekingBar;

// The trim editor's bar: a play-position bar with two buttons the user drags along it to set the
// trim start and end. A drag keeps at least the minimum length between them; the new point is
// announced when the button is released.
class WvTrimSeekingBar : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int trimStart READ trimStart WRITE onTrimStartChanged)
    Q_PROPERTY(int trimEnd READ trimEnd WRITE onTrimEndChanged)
public:
    explicit WvTrimSeekingBar(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    void setValue(int value);
    void setTrim(int start, int end, int minimumLength);
    int trimStart() const { return m_trimStart; }
    int trimEnd() const { return m_trimEnd; }
    int minimumLength() const { return m_minimumLength; }
    WvPlaySeekingBar* seekingBar() const { return m_bar; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void onTrimStartChanged(int value);
    void onTrimEndChanged(int value);
    void onTrimLengthChanged(int length);

signals:
    void valueChanged(int value);
    void actionTriggered(int action);
    void trimStartChanged(int value);
    void trimEndChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void placeStartButton();
    void placeEndButton();
    int mappedX(int value) const;

    WvPlaySeekingBar* m_bar;
    QToolButton* m_startButton;
    QToolButton* m_endButton;
    int m_trimStart = 0;
    int m_trimEnd = 0;
    int m_minimumLength = 0;
    bool m_startDragging = false;
    bool m_endDragging = false;
};
