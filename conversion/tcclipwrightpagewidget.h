#pragma once

#include <QWidget>

class TcClipwright;

// The scheduler's stack page of one row: a widget holding exactly one conversion page.
class TcClipwrightPageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TcClipwrightPageWidget(QWidget* parent = nullptr);

    TcClipwright* clipwright() const { return m_pClipwright; }

private:
    TcClipwright* m_pClipwright;
};
