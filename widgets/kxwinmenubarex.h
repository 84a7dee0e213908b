#pragma once

#include <QFrame>

namespace Ui {
class kxWinMenuBarEx;
}

// The menu strip under the main window's title bar: the menu bar on the left and the owner's
// extra widget on the right.
class kxWinMenuBarEx : public QFrame
{
    Q_OBJECT
public:
    explicit kxWinMenuBarEx(QWidget* parent = nullptr);
    ~kxWinMenuBarEx() override;

    void setMenuWidget(QWidget* widget);
    void setUserWidget(QWidget* widget);

    QWidget* menuBarContainer() const;
    QWidget* userWndContainer() const;

private:
    Ui::kxWinMenuBarEx* m_form;
};
