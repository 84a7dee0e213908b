/*
 * Keeps the whole text apart from the text actually shown. setFullText stores it, and each paint
 * fits it to the contents width through fittedText. The elided text and the tooltip are set just
 * before QLabel draws.
 */
#include "mainwindow/cautoscaletextlabel.h"

#include <QFontMetrics>
#include <QMouseEvent>

CAutoScaleTextLabel::CAutoScaleTextLabel(QWidget* parent) : QLabel(parent)
{
    // Plain text keeps characters such as < literal, so what is measured is what is drawn.
    setTextFormat(Qt::PlainText);
}

CAutoScaleTextLabel::~CAutoScaleTextLabel() = default;

void CAutoScaleTextLabel::setFullText(const QString& text)
{
    m_strFullText = text;
    setText(text);
}

QString CAutoScaleTextLabel::fittedText(const QFontMetrics& metrics, const QString& text, int width,
                                        bool* elided)
{
    // Only the width is compared. Any text wider than the given width, even by one pixel, is
    // elided.
    const bool tooWide = width < metrics.boundingRect(text).width();
    if (elided)
        *elided = tooWide;
    return tooWide ? metrics.elidedText(text, Qt::ElideMiddle, width) : text;
}

QSize CAutoScaleTextLabel::minimumSizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}

QSize CAutoScaleTextLabel::sizeHint() const
{
    QSize size = QLabel::sizeHint();
    if (!m_strFullText.isEmpty()) {
        const QMargins margins = contentsMargins();
        // For example, a text 200 px wide with side margins of 2 each and a margin() of 1 asks for
        // 200 + 4 + 2 + 1 = 207.
        const int whole = QFontMetrics(font()).boundingRect(m_strFullText).width() +
                          margins.left() + margins.right() + 2 * margin() + 1;
        size.setWidth(qMax(size.width(), whole));
    }
    return size;
}

void CAutoScaleTextLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_bDoubleClickEnabled) {
        QLabel::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    emit doubleCliked();
}

void CAutoScaleTextLabel::paintEvent(QPaintEvent* event)
{
    // With no full text set, the label paints like a plain QLabel showing whatever setText gave
    // it.
    if (!m_strFullText.isEmpty()) {
        bool elided = false;
        const QString shown =
            fittedText(QFontMetrics(font()), m_strFullText, contentsRect().width(), &elided);
        // The tooltip is cleared whenever the whole text fits.
        const QString tip = elided ? m_strFullText : QString();
        // Unchanged texts are left alone: setting a label's text schedules another paint.
        if (text() != shown)
            setText(shown);
        if (toolTip() != tip)
            setToolTip(tip);
    }
    QLabel::paintEvent(event);
}
