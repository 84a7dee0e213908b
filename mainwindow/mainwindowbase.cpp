#include "mainwindow/mainwindowbase.h"

#include "app/kxproductinfo.h"
#include "widgets/frmurllable.h"

#include "ui_mainwindowbase.h"

#include <QEvent>
#include <QMenuBar>
#include <QVBoxLayout>

MainWindowBase::MainWindowBase(QWidget* parent)
    : kxMainWindowBase(parent, Qt::WindowFlags()), m_form(new Ui::MainWindowBase)
{
    m_form->setupUi(this);

    // The main window's place: its only child, in a layout without margins.
    m_clientArea = new QWidget(m_form->kxMainWindowClient);
    m_clientArea->setObjectName(QStringLiteral("MainWindow"));
    m_clientArea->setMinimumSize(800, 520);
    auto* layout = new QVBoxLayout(m_clientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    m_form->kxMainWindowClient->layout()->addWidget(m_clientArea);

    m_menuBar = new QMenuBar(m_clientArea);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    createMenus(m_menuBar);
    createFrame(true, true, m_menuBar);
}

MainWindowBase::~MainWindowBase()
{
    delete m_form;
}

QString MainWindowBase::moreDealsText() const
{
    const QString address =
        kxProductInfo::instance()->extendParam(QStringLiteral("MoreDealsUrl")).trimmed();
    return QStringLiteral("<a href=\"%1\" style=\"color:#9cff01\">%2</a>")
        .arg(address.toHtmlEscaped(), tr("More Deals").toHtmlEscaped());
}

QWidget* MainWindowBase::moreDealsWidget()
{
    if (m_moreDeals)
        return m_moreDeals;
    if (kxProductInfo::instance()->extendParam(QStringLiteral("MoreDealsUrl")).trimmed().isEmpty())
        return nullptr;
    m_moreDeals = new frmUrlLable(this);
    m_moreDeals->setText(moreDealsText());
    setMenuBarUserWidget(m_moreDeals);
    return m_moreDeals;
}

void MainWindowBase::changeEvent(QEvent* event)
{
    kxMainWindowBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_moreDeals)
        m_moreDeals->setText(moreDealsText());
}
