#pragma once

#include "widgets/kxmainwindowbase.h"

#include <QStringList>

class MainWindow;
class kxMountTable;
namespace Ui {
class MainWindowBase;
}

// The application's top-level window: the framework main window whose only content is the
// MainWindow. It hands the main window's menu bar to the framework's title bar, turns the
// removal of a disc into the main window's disc event, and asks before the program quits with
// rows in the list.
class MainWindowBase : public kxMainWindowBase
{
    Q_OBJECT
public:
    explicit MainWindowBase(QWidget* parent = nullptr);
    ~MainWindowBase() override;

    MainWindow* mainWindow() const { return m_pMainWindow; }
    // The main window builds the "More Deals" link of the title bar; called once at start-up.
    QWidget* moreDealsWidget();
    // The watcher of the mount table whose changes are the disc events.
    kxMountTable* mountTable() const { return m_pMountTable; }

signals:
    // A volume appeared.
    void DeviecArriveal();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onMountPointAdded(const QString& mountPoint);
    void onMountPointRemoved(const QString& mountPoint);

private:
    // The mount points of the optical drives' discs.
    static QStringList discMountPoints();

    Ui::MainWindowBase* m_form;
    MainWindow* m_pMainWindow = nullptr;
    kxMountTable* m_pMountTable = nullptr;
    QStringList m_discMounts;
};
