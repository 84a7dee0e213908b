/*
 * Declares the viewer that keeps two focus screens in step over a video. Callers set the layout
 * and focus geometry here, and its slots fan each focus value out to both screens.
 */
#pragma once

#include "loading/wvvideoviewer.h"

class WvOperationScreen;

// A video viewer over which the user draws the crop (focus) rectangle; one screen per view of
// a split 3D picture, the second following the first.
class WvVideoOperationViewer : public WvVideoViewer
{
    Q_OBJECT

public:
    explicit WvVideoOperationViewer(QWidget* parent = nullptr);
    ~WvVideoOperationViewer() override;

    void setSourceLayout(const QSize& source, bool split, bool vertical, bool half);
    void setSplitLayout(bool split, bool vertical, bool half);
    void setFocusGeometry(const QSize& source, int num, int den, const QRect& focus,
                          const QSize& minimumSize);
    void resetScreens();
    void setFocusRectVisible(bool visible);
    void setMaskOutsideFocus(bool mask);
    void setFocusAspectRatio(bool keep, int num, int den, bool noAdjust);
    void setFocusAspectSize(bool keep, int width, int height, bool noAdjust);
    QRect focusRect() const;
    double pixelAspect() const { return m_pixelAspect; }
    // Any index other than 0 returns the second screen.
    WvOperationScreen* screen(int i) const { return i == 0 ? m_first : m_second; }

signals:
    void focusRectChanged(QRect rcFocus);

public slots:
    void onFocusLeftChanged(int nValue);
    void onFocusTopChanged(int nValue);
    void onFocusWidthChanged(int nValue);
    void onFocusHeightChanged(int nValue);
    void onFocusRectChanged(QRect rcFocus);

protected slots:
    void onVideoRectChanged(QRect rcVideo);
    void onScreenFocusRectChanged(QRect rcFocus);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Copies of the split flags given to the layout setters. onVideoRectChanged needs them to cut
    // the video rectangle, and the base class keeps its own copies private.
    bool m_split = false;
    bool m_vertical = false;
    // The display ratio over the source's width:height ratio, as set by setFocusGeometry. It is
    // 1.0 when unknown or after resetScreens.
    double m_pixelAspect = 1.0;
    WvOperationScreen* m_first;
    WvOperationScreen* m_second;
};
