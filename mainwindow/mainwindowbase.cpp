#include "mainwindow/mainwindowbase.h"

#include "app/kxproductinfo.h"

MainWindowBase::MainWindowBase(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainWindowBase"));
    setWindowTitle(kxProductInfo::instance()->productTitle());
    setMinimumSize(800, 560);
}

MainWindowBase::~MainWindowBase() = default;
