#pragma once

#include "widgets/kxmainwindowbase.h"

class QMenuBar;
class frmUrlLable;
namespace Ui {
class MainWindowBase;
}

// The application's frame window: the framework main window holding the main window as its
// only child in the client frame "kxMainWindowClient".
class MainWindowBase : public kxMainWindowBase
{
    Q_OBJECT
public:
    explicit MainWindowBase(QWidget* parent = nullptr);
    ~MainWindowBase() override;

    // Adds the "More Deals" link to the menu strip when the product names an address for it;
    // returns the link frame, or null when there is none.
    QWidget* moreDealsWidget();
    QWidget* clientArea() const { return m_clientArea; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QString moreDealsText() const;

    Ui::MainWindowBase* m_form;
    QWidget* m_clientArea = nullptr;
    QMenuBar* m_menuBar = nullptr;
    frmUrlLable* m_moreDeals = nullptr;
};
