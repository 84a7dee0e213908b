#pragma once

#include <QFrame>
#include <QSize>
#include <QString>

class QLabel;
class kxWinTitleBar;
class kxWinMenuBarEx;
namespace Ui {
class kxWinTitleBarEx;
}

// The main window's tall title bar: a plain title bar above the menu strip, with an optional
// logo square (the application's large icon, or a skin-drawn logo) over their left ends.
class kxWinTitleBarEx : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(LogoShowMode logoShowMode READ logoShowMode WRITE setLogoShowMode)
    Q_PROPERTY(QSize largeIconSize READ largeIconSize WRITE setLargeIconSize)
public:
    // Fixed underlying types: a skin may store any number here.
    enum LogoShowMode : int
    {
        LogoMode_StandardIcon = 0,
        LogoMode_LargeIcon = 1,
        LogoMode_UserDefined = 2
    };
    Q_ENUM(LogoShowMode)

    explicit kxWinTitleBarEx(QWidget* parent = nullptr);
    ~kxWinTitleBarEx() override;

    void setTopWindow(QWidget* top);
    void setMenuBar(QWidget* menu);
    void setMenuBarUserWidget(QWidget* widget);
    void setLargeIcon(const QString& path);
    QString largeIcon() const { return m_largeIconPath; }

    LogoShowMode logoShowMode() const { return m_logoShowMode; }
    void setLogoShowMode(int mode);
    QSize largeIconSize() const { return m_largeIconSize; }
    void setLargeIconSize(const QSize& size);

    kxWinTitleBar* titleBar() const;
    kxWinMenuBarEx* menuBar() const;
    QWidget* largeIconFrame() const { return m_largeIconFrame; }
    QLabel* largeIconLabel() const { return m_largeIconLabel; }
    QWidget* userLogoFrame() const { return m_userLogoFrame; }
    // How often a large-icon picture was read from disk (a repeated path reads nothing).
    int largeIconLoads() const { return m_largeIconLoads; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showLargeIconPicture();

    Ui::kxWinTitleBarEx* m_form;
    LogoShowMode m_logoShowMode = LogoMode_StandardIcon;
    QFrame* m_largeIconFrame = nullptr;
    QLabel* m_largeIconLabel = nullptr;
    QString m_largeIconPath;
    QSize m_largeIconSize;
    QFrame* m_userLogoFrame = nullptr;
    int m_largeIconLoads = 0;
};
