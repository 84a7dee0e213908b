#pragma once

#include <QProxyStyle>

// A proxy style that draws disabled text without the etched (light, offset) shadow some base
// styles give it, so greyed labels and buttons look flat like the rest of the skin.
class kxCustomStyleNoEtch : public QProxyStyle
{
    Q_OBJECT
public:
    // Built over a copy of the application's current style unless a base is given; the proxy
    // owns its base.
    explicit kxCustomStyleNoEtch(QStyle* base = nullptr);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;

    // The one shared instance, created on first use and kept for the life of the process.
    static kxCustomStyleNoEtch* sharedInstance();
};

// Gives the widget the shared no-etch style when start-up found the current style etches
// disabled text; otherwise leaves the widget's style alone.
void applyNoEtchStyle(QWidget* widget);
