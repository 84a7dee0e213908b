/*
 * Paints each cell of the conversion table on top of the default painting, reading the cell's
 * value from ValueRole. Column 0 shows a number, column 1 a name elided in the middle, column 2 a
 * progress bar in the style of a hidden QProgressBar, and column 3 a translated state text.
 * Nothing beyond the default painting appears until setTableModel has been called. barProgress and
 * stateText hold the value mapping and are static, so they work without an instance.
 */
#include "conversion/convertviewitemdelegate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionProgressBar>

// The bar has no parent and is never shown; it only lends its style, palette and size hint to the
// bars that are drawn.
ConvertViewItemDelegate::ConvertViewItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent), m_pProgressBar(new QProgressBar)
{
    m_pProgressBar->setObjectName(QStringLiteral("convertProgressBar"));
}

ConvertViewItemDelegate::~ConvertViewItemDelegate()
{
    // Having no parent, the bar is not deleted with the delegate and has to be released here.
    m_pProgressBar->deleteLater();
}

int ConvertViewItemDelegate::barProgress(int percent)
{
    // Zero, negative values and anything above 100 draw an empty bar. Values 1 to 100 shift up by
    // 3: for example 50 becomes 53 of 103, and 100 fills the bar at 103.
    if (percent <= 0 || percent > 100)
        return 0;
    return percent + 3;
}

QString ConvertViewItemDelegate::stateText(int state)
{
    static const char* const texts[] = {QT_TRANSLATE_NOOP("ConvertViewItemDelegate", "Waiting"),
                                        QT_TRANSLATE_NOOP("ConvertViewItemDelegate", "Running"),
                                        QT_TRANSLATE_NOOP("ConvertViewItemDelegate", "Paused"),
                                        QT_TRANSLATE_NOOP("ConvertViewItemDelegate", "Completed"),
                                        QT_TRANSLATE_NOOP("ConvertViewItemDelegate", "Canceled"),
                                        QT_TRANSLATE_NOOP("ConvertViewItemDelegate", "Failed")};
    // Codes outside 0 to 5 give an empty text instead of reading past the table.
    if (state < 0 || state > 5)
        return QString();
    return QCoreApplication::translate("ConvertViewItemDelegate", texts[state]);
}

void ConvertViewItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // Without a table model, or for a cell the model holds no item for, only the default painting
    // stays.
    if (index.row() < 0 || index.column() < 0 || !m_pTableModel ||
        !m_pTableModel->itemFromIndex(index))
        return;
    const QVariant value = index.data(ValueRole);
    const QRect cell = option.rect;
    // The texts are measured and drawn in the table's font, inside the cell's margins.
    painter->save();
    painter->setFont(option.font);
    const QRect textRect = cell.adjusted(kTextMargin, 0, -kTextMargin, 0);
    switch (index.column()) {
    case 0:
        painter->drawText(textRect, Qt::AlignCenter, QString::number(value.toInt()));
        break;
    case 1: {
        const QFontMetrics metrics(option.font);
        painter->drawText(textRect, Qt::AlignCenter,
                          metrics.elidedText(value.toString(), Qt::ElideMiddle, textRect.width()));
        break;
    }
    case 2: {
        const int percent = value.toInt();
        QStyleOptionProgressBar bar;
        bar.initFrom(m_pProgressBar);
        // A bar without this state is drawn upright: the fill rose from the bottom edge.
        bar.state |= QStyle::State_Horizontal;
        const int height = m_pProgressBar->sizeHint().height();
        // The bar keeps the hidden bar's natural height, is centred vertically and is inset 3
        // pixels on each side. For example, a 30-pixel cell with an 18-pixel hint places the bar 6
        // pixels below the cell's top.
        bar.rect = QRect(cell.left() + 3, cell.top() + (cell.height() - height) / 2,
                         cell.width() - 6, height);
        bar.minimum = 0;
        bar.maximum = BarMaximum;
        bar.progress = barProgress(percent);
        bar.text = QString::number(percent) + QLatin1Char('%');
        bar.textAlignment = Qt::AlignCenter;
        bar.textVisible = true;
        QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, painter, m_pProgressBar);
        break;
    }
    case 3:
        painter->drawText(textRect, Qt::AlignCenter, stateText(value.toInt()));
        break;
    default:
        break;
    }
    painter->restore();
}
