#pragma once

#include <QFrame>
#include <QIcon>
#include <QPointer>
#include <QString>

class QMenu;
class QTimer;
class QToolButton;
namespace Ui {
class kxWinTitleBar;
}

// The custom title bar of a frameless window: icon, title, the minimise, restore, maximise and
// close buttons, and the window menu. It follows its top window's "windowFlags" property, title,
// icon and maximised state, and labels its buttons with "ButtonSkinFlag" (their place in the
// row of visible buttons) for the skin.
class kxWinTitleBar : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(TitleAlign titleAlign READ titleAlign WRITE setTitleAlign)
    Q_PROPERTY(SysBtnAlign sysBtnAlign READ sysBtnAlign WRITE setSysBtnAlign)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString iconPath READ iconPath WRITE setIconPath)
    Q_PROPERTY(bool showIcon READ showIcon WRITE setShowIcon)
public:
    // Fixed underlying types: a skin may store any number here.
    enum TitleAlign : int
    {
        TitleAlign_Undef = 0,
        TitleAlign_Left = 1,
        TitleAlign_Center = 2,
        TitleAlign_Right = 3
    };
    Q_ENUM(TitleAlign)
    enum SysBtnAlign : int
    {
        SysBtnAlign_Undef = 0,
        SysBtnAlign_Top = 1,
        SysBtnAlign_Middle = 2,
        SysBtnAlign_Bottom = 3
    };
    Q_ENUM(SysBtnAlign)

    explicit kxWinTitleBar(QWidget* parent = nullptr);
    ~kxWinTitleBar() override;

    bool setTopWindow(QWidget* top);
    QWidget* topWindow() const { return m_topWindow; }

    TitleAlign titleAlign() const { return m_titleAlign; }
    void setTitleAlign(int align);
    SysBtnAlign sysBtnAlign() const { return m_sysBtnAlign; }
    void setSysBtnAlign(int align);
    QString title() const;
    void setTitle(const QString& title);
    QString iconPath() const { return m_iconPath; }
    void setIconPath(const QString& path);
    bool showIcon() const;
    void setShowIcon(bool show);
    void setIcon(const QIcon& icon);

    // Opens the window menu at pos (title-bar coordinates); blocks until it closes.
    void showSystemMenu(const QPoint& pos);
    // The window menu with its entries greyed for the top window's flags and state; the caller
    // owns it. Null without a top window or when its flags lack the system-menu hint.
    QMenu* createSystemMenu(QWidget* parent = nullptr);

signals:
    void sig_windowMinimize();
    void sig_windowRestore();
    void sig_windowMaximize();
    void sig_windowClose();

public slots:
    void updateButtonsState();
    void onAppIconClicked();
    void onSysMenuShow();
    void onSysMenuHide();

private slots:
    void on_btnMinimize_clicked();
    void on_btnRestore_clicked();
    void on_btnMaximize_clicked();
    void on_btnClose_clicked();
    void onTopWindowFlagsChanged(int flag);
    void onTopWindowFlagsExChanged(int flag);
    void onTopWindowSkinValueChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int topWindowFlags() const;
    void updateButtonSkinFlags();
    bool onAppIcon(const QPoint& pos) const;

    Ui::kxWinTitleBar* m_form;
    QPointer<QWidget> m_topWindow;
    TitleAlign m_titleAlign = TitleAlign_Undef;
    SysBtnAlign m_sysBtnAlign = SysBtnAlign_Undef;
    QString m_iconPath;
    QIcon m_icon;
    bool m_skipNextIconClick = false;
    QTimer* m_iconClickTimer = nullptr;
};
