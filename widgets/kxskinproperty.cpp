/*
 * Updates a skin property and repolishes the widget only when the value changes.
 */
#include "widgets/kxskinproperty.h"

#include <QStyle>
#include <QWidget>

void kxSetSkinProperty(QWidget* widget, const char* name, const QVariant& value)
{
    if (!widget)
        return;
    const QVariant old = widget->property(name);
    if (old.isValid() && old == value)
        return;
    widget->setProperty(name, value);
    QStyle* style = widget->style();
    // Unpolishing and then polishing re-evaluates the style sheet's selectors against the new
    // value.
    style->unpolish(widget);
    style->polish(widget);
    widget->update();
}
