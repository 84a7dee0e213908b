/*
 * Lays the page out with no margins or spacing around one TcClipwright, created with this widget
 * as parent so the page owns and deletes it.
 */
#include "conversion/tcclipwrightpagewidget.h"

#include "conversion/tcclipwright.h"

#include <QHBoxLayout>

TcClipwrightPageWidget::TcClipwrightPageWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TcClipwrightPageWidget"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pClipwright = new TcClipwright(this);
    layout->addWidget(m_pClipwright);
}
