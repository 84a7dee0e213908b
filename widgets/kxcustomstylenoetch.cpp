/*
 * Draws disabled item text in three palette roles with the palette's Light brush made transparent,
 * leaving no light etched shadow under greyed text. Other text goes to the base style unchanged.
 * The base is a fresh style created by the application style's name unless one is passed in.
 * applyNoEtchStyle hands widgets one lazily created shared instance, but only when
 * noEtchStyleEnabled() allows.
 */
#include "widgets/kxcustomstylenoetch.h"

#include "app/kxframework.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

namespace {
QStyle* copyOfApplicationStyle()
{
    QStyle* current = QApplication::style();
    // This asks the factory for a new instance by name, giving the proxy its own base. The result
    // is null when there is no application style or the factory does not know the name.
    return current ? QStyleFactory::create(current->name()) : nullptr;
}

kxCustomStyleNoEtch* g_sharedNoEtchStyle = nullptr;
} // namespace

kxCustomStyleNoEtch::kxCustomStyleNoEtch(QStyle* base)
    : QProxyStyle(base ? base : copyOfApplicationStyle())
{
}

void kxCustomStyleNoEtch::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                       const QPalette& pal, bool enabled, const QString& text,
                                       QPalette::ColorRole textRole) const
{
    const bool textRoleEtched = textRole == QPalette::WindowText || textRole == QPalette::Text ||
                                textRole == QPalette::ButtonText;
    // Enabled text, empty text and other roles take the unchanged palette.
    if (!enabled && !text.isEmpty() && textRoleEtched) {
        // The base style draws the shadow in the Light colour; a transparent Light leaves only
        // the disabled text colour.
        QPalette flat(pal);
        // Only the copy is changed, across all colour groups, so the caller's palette is
        // untouched.
        flat.setBrush(QPalette::All, QPalette::Light, QBrush(QColor(0, 0, 0, 0)));
        QProxyStyle::drawItemText(painter, rect, flags, flat, enabled, text, textRole);
        return;
    }
    QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
}

kxCustomStyleNoEtch* kxCustomStyleNoEtch::sharedInstance()
{
    // The instance is created on first call without locking and is never deleted here.
    if (!g_sharedNoEtchStyle)
        g_sharedNoEtchStyle = new kxCustomStyleNoEtch;
    return g_sharedNoEtchStyle;
}

void applyNoEtchStyle(QWidget* widget)
{
    // The shared instance is created even when the widget is null or the style is not applied.
    kxCustomStyleNoEtch* style = kxCustomStyleNoEtch::sharedInstance();
    if (widget && noEtchStyleEnabled())
        widget->setStyle(style);
}
