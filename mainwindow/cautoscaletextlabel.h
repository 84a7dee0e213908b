#pragma once

#include <QLabel>

class QFontMetrics;

// A one-line label that shows as much of its text as fits: a text wider than the label is
// elided in the middle and shown whole in the tooltip. It reports double clicks when asked to.
class CAutoScaleTextLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CAutoScaleTextLabel(QWidget* parent = nullptr);
    ~CAutoScaleTextLabel() override;

    void setFullText(const QString& text);
    // The text a label of the given width shows: the whole text when it fits, else the text
    // elided in the middle (then *elided is set).
    static QString fittedText(const QFontMetrics& metrics, const QString& text, int width,
                              bool* elided = nullptr);
    QString fullText() const { return m_strFullText; }
    void setDoubleClickEnabled(bool enabled) { m_bDoubleClickEnabled = enabled; }
    bool isDoubleClickEnabled() const { return m_bDoubleClickEnabled; }

    // The label gives up width to its neighbours: it elides rather than pushing them aside.
    QSize minimumSizeHint() const override;
    // The width of the whole text, also while an elided text is shown, so that a layout gives
    // the label its room back when there is room again.
    QSize sizeHint() const override;

signals:
    void doubleCliked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_strFullText;
    bool m_bDoubleClickEnabled = false;
};
