#pragma once

#include "tests/support/kxtestharness.h"
#include "widgets/kxmessagebox.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStringList>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTimer>

#include <functional>

// A style with fixed, hand-checkable metrics for the custom controls' tests: a slider's groove is
// its rectangle less `inset` pixels at both ends along its orientation, its handle is
// `handleLength` long and placed by the value over the groove, a tool button is exactly as big
// as its icon, and a slider is 84 by 16 pixels by its size hint. It remembers which slider parts
// it was asked to draw.
class KxFixedStyle : public QProxyStyle
{
public:
    explicit KxFixedStyle(int inset = 10, int handleLength = 20)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_inset(inset),
          m_handleLength(handleLength)
    {
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_Slider || !slider)
            return QProxyStyle::subControlRect(control, option, sub, widget);
        const bool horizontal = slider->orientation == Qt::Horizontal;
        const QRect groove = horizontal ? slider->rect.adjusted(m_inset, 0, -m_inset, 0)
                                        : slider->rect.adjusted(0, m_inset, 0, -m_inset);
        if (sub == SC_SliderGroove)
            return groove;
        if (sub == SC_SliderHandle) {
            const int length = horizontal ? groove.width() : groove.height();
            const int pos =
                sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderPosition,
                                        length - m_handleLength, slider->upsideDown);
            return horizontal ? QRect(groove.left() + pos, slider->rect.top(), m_handleLength,
                                      slider->rect.height())
                              : QRect(slider->rect.left(), groove.top() + pos, slider->rect.width(),
                                      m_handleLength);
        }
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_SliderLength)
            return m_handleLength;
        if (metric == PM_SliderThickness)
            return 16;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        if (type == CT_ToolButton || type == CT_Slider)
            return size;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        if (control == CC_Slider)
            drawnSliderParts.append(option->subControls);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    mutable QList<QStyle::SubControls> drawnSliderParts;

private:
    int m_inset;
    int m_handleLength;
};

// Saves a picture of one colour at `path` and returns the path.
inline QString kxMakeSolidPicture(const QString& path, const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    image.save(path);
    return path;
}

// The sheet text as the skin manager composes it for a skin folder: resource references lead
// into the sheet's folder and marked pixel sizes are taken at the factor 1.
inline QString kxComposedSkinSheet(const QString& folder)
{
    QFile file(folder + QStringLiteral("/skin.css"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral(":/"), folder + QLatin1Char('/'));
    text.replace(QRegularExpression(QStringLiteral("\\{\\{(\\d+)\\}\\}")), QStringLiteral("\\1"));
    return text;
}

// Collects, while it lives, what the style sheet engine says about rules it cannot apply.
class KxStyleSheetWarnings
{
public:
    KxStyleSheetWarnings()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&KxStyleSheetWarnings::handle);
    }
    ~KxStyleSheetWarnings()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QString text() const { return warnings.join(QLatin1Char('\n')); }

    QStringList warnings;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtWarningMsg &&
            (text.contains(QLatin1String("property"), Qt::CaseInsensitive) ||
             text.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive) ||
             text.contains(QLatin1String("style sheet"), Qt::CaseInsensitive)))
            s_current->warnings << text;
        s_current->m_previous(type, context, text);
    }

    inline static KxStyleSheetWarnings* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

// Runs the action on the next framework message box as soon as it shows.
inline void kxOnNextMessageBox(const std::function<void(kxMessageBox*)>& action)
{
    kxTestOnNextModal<kxMessageBox>(action);
}
