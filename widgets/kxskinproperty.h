#pragma once

#include <QVariant>

class QWidget;

// Sets a dynamic property that a style sheet selects on and repolishes the widget when the
// value changed, so that the matching rules apply at once.
void kxSetSkinProperty(QWidget* widget, const char* name, const QVariant& value);
