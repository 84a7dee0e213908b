#pragma once

#include <QMargins>
#include <QPixmap>
#include <QSlider>
#include <QString>

class QStyleOptionSlider;

// The play-position bar of the preview panes and editors. Over the groove the style draws it
// paints the trim range with a skinned nine-slice picture; a click beside the handle jumps to the
// clicked place (only inside the trim range unless jumping anywhere is allowed). Hiding the handle
// also makes the bar ignore left clicks.
class WvPlaySeekingBar : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(QString trimRangeImage READ trimRangeImage WRITE setTrimRangeImage DESIGNABLE true)
    Q_PROPERTY(
        QString trimRangeMargin READ trimRangeMargin WRITE setTrimRangeMargin DESIGNABLE true)
    Q_PROPERTY(
        QString grooveOutterSpace READ grooveOutterSpace WRITE setGrooveOutterSpace DESIGNABLE true)
public:
    explicit WvPlaySeekingBar(QWidget* parent = nullptr);

    void setTrimRange(int start, int end);
    void setTrimStart(int value);
    void setTrimEnd(int value);
    int trimStart() const { return m_trimStart; }
    int trimEnd() const { return m_trimEnd; }
    void setJumpAnywhere(bool on) { m_jumpAnywhere = on; }
    bool jumpAnywhere() const { return m_jumpAnywhere; }
    void setHandleHidden(bool hidden) { m_handleHidden = hidden; }
    bool isHandleHidden() const { return m_handleHidden; }

    // Mapping between slider values and positions along the bar (x when horizontal, y when
    // vertical), in the bar's own coordinates, over the groove less the outer spaces.
    int valueFromPixel(int coordinate) const;
    int pixelFromValue(int value) const;
    int valueFromGlobalPos(const QPoint& globalPos) const;
    int globalPosFromValue(int value) const;

    QString trimRangeImage() const { return m_trimRangeImage; }
    void setTrimRangeImage(const QString& path);
    QString trimRangeMargin() const;
    void setTrimRangeMargin(const QString& text);
    QString grooveOutterSpace() const;
    void setGrooveOutterSpace(const QString& text);
    int grooveSpaceBefore() const { return m_spaceBefore; }
    int grooveSpaceAfter() const { return m_spaceAfter; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintTrimRange(QPainter* painter, const QRect& target) const;

private:
    QStyleOptionSlider styleOption() const;
    QRect grooveRect(const QStyleOptionSlider& option) const;
    void mappingSpan(int* first, int* span, bool* upsideDown) const;

    int m_trimStart = 0;
    int m_trimEnd = 0;
    bool m_jumpAnywhere = false;
    QString m_trimRangeImage;
    QPixmap m_trimRangePicture;
    // Nine-slice margins of the picture; right and bottom start at -1 (unset).
    QMargins m_margins{0, 0, -1, -1};
    int m_spaceBefore = 0;
    int m_spaceAfter = 0;
    bool m_handleHidden = false;
};
