/*
 * The title bar binds itself once to a top window in setTopWindow. Its four signals drive that
 * window's minimise, restore, maximise and close, and an event filter on the window keeps the
 * title, the icon and the Restore/Maximise pair in step. Flags come from the window's
 * "windowFlags" property, or from the Qt window flags when it has none. Every change of flags or
 * of the "SysBtnSpaceStyle" skin value reshows the buttons and recomputes their "ButtonSkinFlag"
 * codes. A single click on the icon is delayed by a timer so that a double click can close the
 * window instead of opening the window menu, which is built fresh for each showing and deleted
 * afterwards.
 */
#include "widgets/kxwintitlebar.h"

#include "app/kxframework.h"
#include "app/kxsrcmgr.h"
#include "widgets/kxskinproperty.h"

#include "ui_kxwintitlebar.h"

#include <QDynamicPropertyChangeEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

namespace {
// Name of the top window's property, declared or dynamic, whose true value selects the spaced
// button style; it is also matched in DynamicPropertyChange events.
const char kSysBtnSpaceStyle[] = "SysBtnSpaceStyle";
// Skin property written on each system button with its place code from updateButtonSkinFlags.
const char kButtonSkinFlag[] = "ButtonSkinFlag";
} // namespace

kxWinTitleBar::kxWinTitleBar(QWidget* parent) : QFrame(parent), m_form(new Ui::kxWinTitleBar)
{
    m_form->setupUi(this);
    // The icon label starts hidden when aboutIconShown() is false; setShowIcon can still show it
    // later.
    if (!aboutIconShown())
        m_form->lblAppIcon->hide();
    // Both alignment members start at Undef, so these calls pass the equal-value check and really
    // arrange the spacers: Left drops the left spacer, Middle keeps both vertical ones.
    setTitleAlign(TitleAlign_Left);
    setSysBtnAlign(SysBtnAlign_Middle);
    m_form->btnMenu->hide();

    // One pending single-click timer: a second press restarts it instead of queueing another
    // menu.
    m_iconClickTimer = new QTimer(this);
    m_iconClickTimer->setSingleShot(true);
    // The interval is not fixed here; mousePressEvent sets it on each start.
    connect(m_iconClickTimer, &QTimer::timeout, this, &kxWinTitleBar::onAppIconClicked);
}

kxWinTitleBar::~kxWinTitleBar()
{
    // Spacers taken out of their layout by the alignment are ours to delete.
    if (m_form->titleHLayout->indexOf(m_form->leftSpacer) < 0)
        delete m_form->leftSpacer;
    if (m_form->titleHLayout->indexOf(m_form->rightSpacer) < 0)
        delete m_form->rightSpacer;
    if (m_form->sysBtnVLayout->indexOf(m_form->topSpacer) < 0)
        delete m_form->topSpacer;
    if (m_form->sysBtnVLayout->indexOf(m_form->bottomSpacer) < 0)
        delete m_form->bottomSpacer;
    delete m_form;
}

bool kxWinTitleBar::setTopWindow(QWidget* top)
{
    // m_topWindow is a QPointer, so once the first window is destroyed it reads null and another
    // window can be attached.
    if (m_topWindow || !top)
        return false;
    m_topWindow = top;
    connect(this, &kxWinTitleBar::sig_windowMinimize, top, &QWidget::showMinimized);
    connect(this, &kxWinTitleBar::sig_windowRestore, top, &QWidget::showNormal);
    connect(this, &kxWinTitleBar::sig_windowMaximize, top, &QWidget::showMaximized);
    connect(this, &kxWinTitleBar::sig_windowClose, top, &QWidget::close);

    const QMetaObject* meta = top->metaObject();
    // The optional signals are found by signature, so any widget class can be a top window;
    // without them the buttons only follow what is read below and the event filter.
    if (meta->indexOfSignal("windowFlagsChanged(int)") >= 0)
        connect(top, SIGNAL(windowFlagsChanged(int)), this, SLOT(onTopWindowFlagsChanged(int)));
    if (meta->indexOfSignal("windowFlagsExChanged(int)") >= 0)
        connect(top, SIGNAL(windowFlagsExChanged(int)), this, SLOT(onTopWindowFlagsExChanged(int)));
    // A skin sets "SysBtnSpaceStyle" through a declared property when the window has one; follow
    // its changes so the button labels match the skin.
    const int spaceStyle = meta->indexOfProperty(kSysBtnSpaceStyle);
    if (spaceStyle >= 0 && meta->property(spaceStyle).hasNotifySignal()) {
        // The slot takes no arguments, so it fits whatever parameters the property's notify signal
        // has.
        const QMetaMethod slot =
            metaObject()->method(metaObject()->indexOfSlot("onTopWindowSkinValueChanged()"));
        connect(top, meta->property(spaceStyle).notifySignal(), this, slot);
    }

    // Brings buttons, skin codes and Close's enabled state in line with the window before any
    // change signal arrives.
    onTopWindowFlagsChanged(top->property("windowFlags").toInt());
    // Bit 1 of "windowFlagsEx" greys out Close without hiding it, the same test
    // onTopWindowFlagsExChanged applies later.
    m_form->btnClose->setEnabled((top->property("windowFlagsEx").toInt() & 1) == 0);
    top->installEventFilter(this);
    m_form->lblAppTitle->setText(top->windowTitle());
    setIcon(top->windowIcon());
    return true;
}

int kxWinTitleBar::topWindowFlags() const
{
    if (!m_topWindow)
        return 0;
    const QVariant flags = m_topWindow->property("windowFlags");
    // With no window the result is 0, which reads as no buttons and no system menu.
    return flags.isValid() ? flags.toInt() : int(m_topWindow->windowFlags());
}

void kxWinTitleBar::onTopWindowFlagsChanged(int flags)
{
    Ui::kxWinTitleBar& f = *m_form;
    f.btnMinimize->setVisible(flags & Qt::WindowMinimizeButtonHint);
    // Restore and Maximise share one place: only the one fitting the current state is shown, so a
    // maximised window shows Restore.
    if (flags & Qt::WindowMaximizeButtonHint) {
        const bool maximized = m_topWindow && m_topWindow->isMaximized();
        f.btnRestore->setVisible(maximized);
        f.btnMaximize->setVisible(!maximized);
    } else {
        f.btnRestore->hide();
        f.btnMaximize->hide();
    }
    f.btnClose->setVisible(flags & Qt::WindowCloseButtonHint);
    // The skin codes are recomputed from topWindowFlags(), not from the flags argument.
    updateButtonSkinFlags();
    const bool single = !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    kxSetSkinProperty(f.btnClose, "singleButton", single ? QStringLiteral("1") : QString());
}

void kxWinTitleBar::updateButtonSkinFlags()
{
    Ui::kxWinTitleBar& f = *m_form;
    const int flags = topWindowFlags();
    const bool hasMin = flags & Qt::WindowMinimizeButtonHint;
    const bool hasMax = flags & Qt::WindowMaximizeButtonHint;
    const bool hasClose = flags & Qt::WindowCloseButtonHint;
    // The menu button joins the row only in MenuButtonPopup mode with no menu or an empty one; it
    // then takes the first place.
    const bool menuGroup = f.btnMenu->popupMode() == QToolButton::MenuButtonPopup &&
                           (!f.btnMenu->menu() || f.btnMenu->menu()->isEmpty());
    const bool spaced = m_topWindow && m_topWindow->property(kSysBtnSpaceStyle).toBool();

    // Values for btnMenu, btnMinimize, btnRestore, btnMaximize, btnClose; null = unchanged.
    const char* values[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    auto set = [&values](const char* menu, const char* min, const char* restoreMax,
                         const char* close) {
        values[0] = menu;
        values[1] = min;
        values[2] = values[3] = restoreMax;
        values[4] = close;
    };
    // Codes: "2" first of several, "0" middle, "1" last, "3" alone, "" not in the row. For
    // example, with a menu group and minimise, maximise and close hints, the menu gets "2",
    // Minimize, Restore and Maximize "0", and Close "1".
    if (menuGroup && !spaced) {
        if (hasClose)
            set("2", "0", "0", "1");
        else if (hasMax)
            set("2", "0", "1", "");
        else if (hasMin)
            set("2", "1", "", "");
        else
            set("3", "", "", "");
    } else {
        if (hasMin && hasClose)
            set("", "2", "0", "1");
        else if (hasMin && hasMax)
            set("", "2", "1", "");
        else if (hasMin)
            set("", "3", "", "");
        else if (hasMax && hasClose)
            set("", "", "2", "1");
        else if (hasMax)
            set("", "", "3", "");
        else if (hasClose)
            set("", "", "", "3");
    }
    // In spaced style the menu button stands apart ("3" when grouped, cleared otherwise), and the
    // system buttons were coded by the second branch as if no menu were there.
    if (spaced)
        values[0] = menuGroup ? "3" : "";

    QToolButton* buttons[5] = {f.btnMenu, f.btnMinimize, f.btnRestore, f.btnMaximize, f.btnClose};
    for (int i = 0; i < 5; ++i) {
        // An empty string is still written, while a null entry leaves that button's earlier code
        // in place.
        if (values[i])
            kxSetSkinProperty(buttons[i], kButtonSkinFlag, QString::fromLatin1(values[i]));
    }
}

void kxWinTitleBar::onTopWindowFlagsExChanged(int flags)
{
    if (m_topWindow)
        m_form->btnClose->setEnabled((flags & 1) == 0);
}

// Reached from the declared property's notify signal or from a dynamic-property event in
// eventFilter.
void kxWinTitleBar::onTopWindowSkinValueChanged()
{
    if (m_topWindow)
        onTopWindowFlagsChanged(topWindowFlags());
}

void kxWinTitleBar::updateButtonsState()
{
    // Windows without the maximise hint keep both buttons hidden, as onTopWindowFlagsChanged left
    // them.
    if (!m_topWindow || !(topWindowFlags() & Qt::WindowMaximizeButtonHint))
        return;
    const bool maximized = m_topWindow->isMaximized();
    m_form->btnRestore->setVisible(maximized);
    m_form->btnMaximize->setVisible(!maximized);
}

void kxWinTitleBar::on_btnMinimize_clicked()
{
    // The signal was connected to the window's showMinimized in setTopWindow; the refresh
    // afterwards keeps Restore and Maximise matching the window.
    emit sig_windowMinimize();
    updateButtonsState();
}

void kxWinTitleBar::on_btnRestore_clicked()
{
    emit sig_windowRestore();
    updateButtonsState();
}

void kxWinTitleBar::on_btnMaximize_clicked()
{
    emit sig_windowMaximize();
    updateButtonsState();
}

void kxWinTitleBar::on_btnClose_clicked()
{
    emit sig_windowClose();
    updateButtonsState();
}

void kxWinTitleBar::setTitleAlign(int align)
{
    if (align == m_titleAlign)
        return;
    m_titleAlign = TitleAlign(align);
    QHBoxLayout* layout = m_form->titleHLayout;
    // Both spacers are first put back at their places, left at index 0 and right at 3. Then Right
    // drops the right spacer, Center keeps both, and any other value, Undef or out of range
    // included, drops the left one. Removed spacers are deleted by the destructor.
    if (layout->indexOf(m_form->leftSpacer) < 0)
        layout->insertItem(0, m_form->leftSpacer);
    if (layout->indexOf(m_form->rightSpacer) < 0)
        layout->insertItem(3, m_form->rightSpacer);
    if (align == TitleAlign_Right)
        layout->removeItem(m_form->rightSpacer);
    else if (align != TitleAlign_Center)
        layout->removeItem(m_form->leftSpacer);
    layout->invalidate();
}

void kxWinTitleBar::setSysBtnAlign(int align)
{
    if (align == m_sysBtnAlign)
        return;
    m_sysBtnAlign = SysBtnAlign(align);
    QVBoxLayout* layout = m_form->sysBtnVLayout;
    if (layout->indexOf(m_form->topSpacer) < 0)
        layout->insertItem(0, m_form->topSpacer);
    if (layout->indexOf(m_form->bottomSpacer) < 0)
        layout->insertItem(2, m_form->bottomSpacer);
    // Top drops the top spacer so the buttons rise, Bottom drops the bottom one, and Middle or any
    // other value keeps both.
    if (align == SysBtnAlign_Top)
        layout->removeItem(m_form->topSpacer);
    else if (align == SysBtnAlign_Bottom)
        layout->removeItem(m_form->bottomSpacer);
    layout->invalidate();
}

QString kxWinTitleBar::title() const
{
    return m_form->lblAppTitle->text();
}

void kxWinTitleBar::setTitle(const QString& title)
{
    m_form->lblAppTitle->setText(title);
}

void kxWinTitleBar::setIconPath(const QString& path)
{
    m_iconPath = path;
    // A path that fails to load leaves the label empty, but m_iconPath still keeps the path.
    m_form->lblAppIcon->setPixmap(QPixmap(path));
}

bool kxWinTitleBar::showIcon() const
{
    // This reads the label's own hidden flag, so the answer does not depend on whether the bar
    // itself is on screen.
    return !m_form->lblAppIcon->isHidden();
}

void kxWinTitleBar::setShowIcon(bool show)
{
    m_form->lblAppIcon->setVisible(show);
}

void kxWinTitleBar::setIcon(const QIcon& icon)
{
    m_icon = icon;
    // For example, the icon is drawn at 24 by 24 pixels at a scale of 1.5.
    const int side = int(16 * kxSrcMgr::dpiScale());
    m_form->lblAppIcon->setPixmap(icon.pixmap(side, side));
}

void kxWinTitleBar::onAppIconClicked()
{
    // If a double click closed the window while the timer ran, the flag swallows this expiry so no
    // menu opens.
    if (m_skipNextIconClick) {
        m_skipNextIconClick = false;
        return;
    }
    showSystemMenu(QPoint(0, height()));
}

void kxWinTitleBar::onSysMenuShow()
{
    // The drop-down under btnMenu: shown only when a menu was given to the button.
    m_form->btnMenu->setChecked(true);
    // The checked state marks the button pressed until onSysMenuHide.
    if (QMenu* menu = m_form->btnMenu->menu())
        menu->popup(m_form->btnMenu->mapToGlobal(QPoint(0, m_form->btnMenu->height())));
}

void kxWinTitleBar::onSysMenuHide()
{
    m_form->btnMenu->setChecked(false);
}

QMenu* kxWinTitleBar::createSystemMenu(QWidget* parent)
{
    if (!m_topWindow)
        return nullptr;
    const int flags = topWindowFlags();
    if (!(flags & Qt::WindowSystemMenuHint))
        return nullptr;
    // For example, a maximised window with all hints gets Restore and Minimize active, and Move,
    // Size and Maximize greyed.
    const bool minimized = m_topWindow->isMinimized();
    const bool maximized = m_topWindow->isMaximized();
    const bool hasMin = flags & Qt::WindowMinimizeButtonHint;
    const bool hasMax = flags & Qt::WindowMaximizeButtonHint;
    const bool fixedSize = flags & Qt::MSWindowsFixedSizeDialogHint;

    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("kxWinTitleBarSystemMenu"));
    // Captured as a QPointer so that Move or Size chosen after the window is gone does nothing.
    QPointer<QWidget> top = m_topWindow;
    auto add = [menu](const char* name, const QString& text, bool greyed) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(!greyed);
        return action;
    };
    QAction* restore = add("actRestore", tr("&Restore"), !maximized && !minimized);
    QAction* move = add("actMove", tr("&Move"), minimized || maximized);
    // Size also needs the maximise hint; a window that cannot maximise counts as fixed-size here.
    QAction* size = add("actSize", tr("&Size"), minimized || maximized || fixedSize || !hasMax);
    QAction* minimize = add("actMinimize", tr("Mi&nimize"), minimized || !hasMin);
    QAction* maximize = add("actMaximize", tr("Ma&ximize"), (maximized && !minimized) || !hasMax);
    menu->addSeparator();
    QAction* close = add("actClose", tr("&Close"), !(flags & Qt::WindowCloseButtonHint));

    connect(restore, &QAction::triggered, this, &kxWinTitleBar::on_btnRestore_clicked);
    connect(minimize, &QAction::triggered, this, &kxWinTitleBar::on_btnMinimize_clicked);
    connect(maximize, &QAction::triggered, this, &kxWinTitleBar::on_btnMaximize_clicked);
    connect(close, &QAction::triggered, this, &kxWinTitleBar::on_btnClose_clicked);
    // Moving and sizing from the menu are handed to the window system; where it refuses,
    // the window is moved by dragging as usual.
    connect(move, &QAction::triggered, this, [top]() {
        if (top && top->windowHandle())
            top->windowHandle()->startSystemMove();
    });
    connect(size, &QAction::triggered, this, [top]() {
        if (top && top->windowHandle())
            top->windowHandle()->startSystemResize(Qt::RightEdge | Qt::BottomEdge);
    });
    return menu;
}

void kxWinTitleBar::showSystemMenu(const QPoint& pos)
{
    QMenu* menu = createSystemMenu(this);
    if (!menu)
        return;
    // m_topWindow is non-null here because createSystemMenu returned a menu.
    m_topWindow->activateWindow();
    // A release left of or above the bar is clamped to its edge.
    const QPoint global = mapToGlobal(QPoint(qMax(0, pos.x()), qMax(0, pos.y())));
    QPointer<QMenu> guard(menu);
    menu->exec(global);
    // exec blocks until the menu closes. If the menu was destroyed meanwhile, the QPointer reads
    // null and nothing is deleted twice.
    delete guard.data();
}

bool kxWinTitleBar::onAppIcon(const QPoint& pos) const
{
    // A hidden icon never matches, so clicks there act as plain title-bar clicks.
    return !m_form->lblAppIcon->isHidden() && m_form->lblAppIcon->geometry().contains(pos);
}

void kxWinTitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onAppIcon(event->position().toPoint())) {
        // For example, with a 400 ms double-click interval the menu opens 500 ms after the last
        // press. A second press of a double click restarts the timer, giving mouseDoubleClickEvent
        // time to set the skip flag.
        m_iconClickTimer->start(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void kxWinTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        showSystemMenu(event->position().toPoint());
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void kxWinTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // On the icon a double click closes the window when it has the close hint, without passing the
    // event on. Elsewhere it toggles maximise and restore when the window can maximise, and the
    // event then also reaches QFrame.
    if (m_topWindow) {
        const int flags = topWindowFlags();
        if (onAppIcon(event->position().toPoint()) && (flags & Qt::WindowCloseButtonHint)) {
            m_skipNextIconClick = true;
            emit sig_windowClose();
            updateButtonsState();
            event->accept();
            return;
        }
        if (!onAppIcon(event->position().toPoint()) && (flags & Qt::WindowMaximizeButtonHint)) {
            if (m_topWindow->isMaximized())
                emit sig_windowRestore();
            else
                emit sig_windowMaximize();
            updateButtonsState();
        }
    }
    QFrame::mouseDoubleClickEvent(event);
}

bool kxWinTitleBar::eventFilter(QObject* watched, QEvent* event)
{
    // Nothing is consumed; every event goes on to the base filter and so to the window.
    if (watched == m_topWindow) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            updateButtonsState();
            break;
        case QEvent::WindowTitleChange:
            m_form->lblAppTitle->setText(m_topWindow->windowTitle());
            break;
        case QEvent::WindowIconChange:
            setIcon(m_topWindow->windowIcon());
            break;
        case QEvent::DynamicPropertyChange: {
            // Windows without a declared property carry the skin value as a dynamic one.
            const QByteArray name =
                static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
            if (name == kSysBtnSpaceStyle)
                onTopWindowSkinValueChanged();
            break;
        }
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void kxWinTitleBar::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslateUi(this);
}
