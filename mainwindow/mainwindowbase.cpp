#include "mainwindow/mainwindowbase.h"

#include "app/kxmounttable.h"
#include "app/kxproductinfo.h"
#include "mainwindow/mainwindow.h"
#include "widgets/frmurllable.h"
#include "widgets/kxmessagebox.h"

#include "ui_mainwindowbase.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLayout>
#include <QMenuBar>

MainWindowBase::MainWindowBase(QWidget* parent)
    : kxMainWindowBase(parent, Qt::WindowFlags()), m_form(new Ui::MainWindowBase)
{
    m_form->setupUi(this);

    m_pMainWindow = new MainWindow(nullptr);
    m_pMainWindow->setParent(this);
    m_pMainWindow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pMainWindow->setFrameWindow(this);
    m_form->kxMainWindowClient->layout()->addWidget(m_pMainWindow);

    // The framework finds the main window's File, Tools and Help menus by their names and adds
    // its own entries; the menu bar then moves into the title bar.
    QMenuBar* bar = m_pMainWindow->menuBar();
    createMenus(bar);
    createFrame(true, true, bar);

    // Discs leaving their drives: the rows loaded from them go.
    m_pMountTable = new kxMountTable(this);
    m_discMounts = discMountPoints();
    connect(m_pMountTable, &kxMountTable::mountPointAdded, this,
            &MainWindowBase::onMountPointAdded);
    connect(m_pMountTable, &kxMountTable::mountPointRemoved, this,
            &MainWindowBase::onMountPointRemoved);
}

MainWindowBase::~MainWindowBase()
{
    delete m_form;
}

QStringList MainWindowBase::discMountPoints()
{
    QStringList drives;
    kxMountTable::opticalDrives(&drives);
    // A drive without a disc is listed by its device node; only mount points count.
    QStringList mounts;
    for (const QString& drive : qAsConst(drives)) {
        if (!drive.startsWith(QLatin1String("/dev/")))
            mounts << drive;
    }
    return mounts;
}

void MainWindowBase::onMountPointAdded(const QString&)
{
    m_discMounts = discMountPoints();
    emit DeviecArriveal();
}

void MainWindowBase::onMountPointRemoved(const QString& mountPoint)
{
    // Only a disc leaving an optical drive counts; other volumes (a USB stick) do not.
    const bool disc = m_discMounts.contains(mountPoint);
    m_discMounts = discMountPoints();
    if (disc && m_pMainWindow)
        m_pMainWindow->onDiscMoveComplete(mountPoint);
}

void MainWindowBase::closeEvent(QCloseEvent* event)
{
    if (!isForcedClose() && m_pMainWindow && m_pMainWindow->listRowCount() > 0) {
        const int answer = kxMessageBox::question(
            this, kxProductInfo::instance()->productTitle(), tr("Are you sure to quit?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Cancel);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    if (m_pMainWindow) {
        m_pMainWindow->saveLastProfile();
        m_pMainWindow->savePreviewVolume();
    }
    event->accept();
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
