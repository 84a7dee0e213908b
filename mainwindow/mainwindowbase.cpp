#include "mainwindow/mainwindowbase.h"

#include "app/kxmounttable.h"
#include "app/kxproductinfo.h"
#include "mainwindow/mainwindow.h"
#include "widgets/kxmessagebox.h"

#include "ui_mainwindowbase.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>

MainWindowBase::MainWindowBase(QWidget* parent)
    : kxMainWindowBase(parent, Qt::WindowFlags()), m_form(new Ui::MainWindowBase)
{
    m_form->setupUi(this);

    // Built in its place: moving the built tree would apply the style sheet to every widget in
    // it once more.
    m_pMainWindow = new MainWindow(m_form->kxMainWindowClient);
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
    if (m_pMainWindow && m_pMainWindow->listRowCount() > 0) {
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

QWidget* MainWindowBase::moreDealsWidget()
{
    return m_pMainWindow ? m_pMainWindow->moreDealsWidget() : nullptr;
}
