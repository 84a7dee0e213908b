/*
 * Applies the no-etch style as soon as the container is built, before any children exist.
 */
#include "widgets/kxnoetchwidget.h"

#include "widgets/kxcustomstylenoetch.h"

kxNoEtchWidget::kxNoEtchWidget(QWidget* parent) : QWidget(parent)
{
    applyNoEtchStyle(this);
}
