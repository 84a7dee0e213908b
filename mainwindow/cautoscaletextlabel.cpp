#include "mainwindow/cautoscaletextlabel.h"

#include <QFontMetrics>
#include <QMouseEvent>

CAutoScaleTextLabel::CAutoScaleTextLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

CAutoScaleTextLabel::~CAutoScaleTextLabel() = default;

void CAutoScaleTextLabel::setFullText(const QString& text)
{
    m_strFullText = text;
    setText(text);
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
    if (!m_strFullText.isEmpty()) {
        const QFontMetrics metrics(font());
        const int available = contentsRect().width();
        QString shown = m_strFullText;
        QString tip;
        if (available < metrics.boundingRect(m_strFullText).width()) {
            shown = metrics.elidedText(m_strFullText, Qt::ElideMiddle, available);
            tip = m_strFullText;
        }
        // Unchanged texts are left alone: setting a label's text schedules another paint.
        if (text() != shown)
            setText(shown);
        if (toolTip() != tip)
            setToolTip(tip);
    }
    QLabel::paintEvent(event);
}
