/*
 * Holds the title bar and menu strip from its form, and adds two frames at its top-left corner: a
 * large icon and a user logo. setLogoShowMode shows at most one of them and hides the title bar's
 * own icon while either is shown. On each resize both frames are kept square to the bar's height.
 * The large icon label is centred in its frame and shows the picture at m_largeIconPath scaled to
 * m_largeIconSize. Calls for the top window, menu and user widget are passed to the contained
 * title bar and menu strip.
 */
#include "widgets/kxwintitlebarex.h"

#include "app/kxsrcmgr.h"
#include "widgets/kxwinmenubarex.h"
#include "widgets/kxwintitlebar.h"

#include "ui_kxwintitlebarex.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QSpacerItem>

kxWinTitleBarEx::kxWinTitleBarEx(QWidget* parent) : QFrame(parent), m_form(new Ui::kxWinTitleBarEx)
{
    // The size is set before setupUi, for example 72 by 72 at a scale of 1.5.
    const int side = int(48 * kxSrcMgr::dpiScale());
    m_largeIconSize = QSize(side, side);
    m_form->setupUi(this);

    m_largeIconFrame = new QFrame(this);
    m_largeIconFrame->setObjectName(QStringLiteral("kxWinTitleBarExLargeIcon"));
    m_largeIconFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_largeIconLabel = new QLabel(m_largeIconFrame);
    m_largeIconLabel->setGeometry(QRect(QPoint(0, 0), m_largeIconSize));
    m_largeIconLabel->setFixedSize(m_largeIconSize);
    auto* grid = new QGridLayout(m_largeIconFrame);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    // Expanding spacers above, left of, below and right of cell (1,1) keep the label centred
    // whatever the frame's size.
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    grid->addWidget(m_largeIconLabel, 1, 1);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    // The frame is raised above its siblings now and again whenever setLogoShowMode shows it.
    m_largeIconFrame->raise();
    m_largeIconFrame->hide();

    m_userLogoFrame = new QFrame(this);
    m_userLogoFrame->setObjectName(QStringLiteral("kxWinTitleBarExUserLogo"));
    m_userLogoFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_userLogoFrame->raise();
    m_userLogoFrame->hide();
}

kxWinTitleBarEx::~kxWinTitleBarEx()
{
    delete m_form;
}

kxWinTitleBar* kxWinTitleBarEx::titleBar() const
{
    return m_form->frmTitleBar;
}

kxWinMenuBarEx* kxWinTitleBarEx::menuBar() const
{
    return m_form->frmMenuBar;
}

void kxWinTitleBarEx::setTopWindow(QWidget* top)
{
    m_form->frmTitleBar->setTopWindow(top);
}

void kxWinTitleBarEx::setMenuBar(QWidget* menu)
{
    m_form->frmMenuBar->setMenuWidget(menu);
}

void kxWinTitleBarEx::setMenuBarUserWidget(QWidget* widget)
{
    m_form->frmMenuBar->setUserWidget(widget);
}

void kxWinTitleBarEx::showLargeIconPicture()
{
    // Every attempt is counted, failed ones included.
    ++m_largeIconLoads;
    QPixmap picture(m_largeIconPath);
    // An unloadable path clears the label so the old picture does not linger.
    if (picture.isNull()) {
        m_largeIconLabel->clear();
        return;
    }
    // The picture is stretched to the exact size, for example a 100 by 50 picture is drawn at 48
    // by 48.
    m_largeIconLabel->setPixmap(
        picture.scaled(m_largeIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void kxWinTitleBarEx::setLargeIcon(const QString& path)
{
    // Setting the same path again does not reload the file.
    if (path == m_largeIconPath)
        return;
    m_largeIconPath = path;
    showLargeIconPicture();
}

void kxWinTitleBarEx::setLogoShowMode(int mode)
{
    if (mode == m_logoShowMode)
        return;
    // Values other than the three modes are stored but change no frame.
    m_logoShowMode = LogoShowMode(mode);
    switch (mode) {
    case LogoMode_StandardIcon:
        m_largeIconFrame->hide();
        m_userLogoFrame->hide();
        m_form->frmTitleBar->setShowIcon(true);
        break;
    case LogoMode_LargeIcon:
        m_largeIconFrame->show();
        m_largeIconFrame->raise();
        m_userLogoFrame->hide();
        m_form->frmTitleBar->setShowIcon(false);
        break;
    case LogoMode_UserDefined:
        m_largeIconFrame->hide();
        m_userLogoFrame->show();
        m_userLogoFrame->raise();
        m_form->frmTitleBar->setShowIcon(false);
        break;
    default:
        break;
    }
}

void kxWinTitleBarEx::setLargeIconSize(const QSize& size)
{
    if (size == m_largeIconSize)
        return;
    m_largeIconSize = size;
    m_largeIconLabel->resize(size);
    m_largeIconLabel->setFixedSize(size);
    // The picture is reloaded and scaled from the file, not from the label's pixmap; without a
    // path only the label's size changes.
    if (!m_largeIconPath.isEmpty())
        showLargeIconPicture();
}

void kxWinTitleBarEx::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int h = event->size().height();
    // For example, an 80-pixel-high bar gives two 80 by 80 frames at its left edge, with a smaller
    // large icon staying centred.
    m_largeIconFrame->setGeometry(0, 0, h, h);
    m_userLogoFrame->setGeometry(0, 0, h, h);
}
