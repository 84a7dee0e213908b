/*
 * Gives every framework dialog a frameless window, a background frame, a skinned frame with an
 * optional title bar, and a shape mask. The mask is recomputed on resize and on skin change.
 * showCentered and exec work as a pair. showCentered shows the dialog modally, places it on its
 * anchor and clamps it to the screen's work area. If done() runs before exec starts, exec returns
 * the stored result at once instead of blocking on a closed dialog. A global counter tracks how
 * many dialogs are inside exec.
 */
#include "widgets/kxdialogbase.h"

#include "app/kxsrcmgr.h"
#include "platform/kxloghelper/kxloghelper.h"
#include "widgets/kxbackgroundwidget.h"
#include "widgets/kxskinproperty.h"
#include "widgets/kxwidgetframe.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

namespace {
int g_openModalCount = 0;

Qt::WindowFlags dialogFlags(Qt::WindowFlags flags)
{
    // With no flags given, a close button hint is added. Any flags given always gain Dialog and
    // FramelessWindowHint.
    if (!flags)
        return Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowCloseButtonHint;
    return flags | Qt::Dialog | Qt::FramelessWindowHint;
}
} // namespace

void kxUpdateWindowMask(QWidget* window, kxWidgetFrame* frame)
{
    if (!window || !frame)
        return;
    const QSize size = window->frameGeometry().size();
    // A window that has not been sized yet keeps its current mask, and the mask is only set when
    // buildMask reports success.
    if (size.isEmpty())
        return;
    QRegion mask;
    if (frame->buildMask(size, &mask))
        window->setMask(mask);
}

kxDialogBase::kxDialogBase(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, dialogFlags(flags))
{
    m_background = new kxBackgroundWidget(this);
    // This stores the flags as an int property, which setWindowFlags later keeps current through
    // kxSetSkinProperty.
    setProperty("windowFlags", int(windowFlags()));
    kxSrcMgr* resources = kxSrcMgr::instance();
    connect(resources, &kxSrcMgr::skinChanged, this, &kxDialogBase::on_skinChanged);
    connect(resources, &kxSrcMgr::languageChanged, this, &kxDialogBase::on_languageChanged);
}

kxDialogBase::~kxDialogBase() = default;

kxWidgetFrame* kxAttachWindowFrame(QWidget* window, const QString& clientName, bool showTitleBar,
                                   bool useTitleBarEx, QWidget* menuWidget)
{
    auto* frame = new kxWidgetFrame(window);
    frame->attach(window, useTitleBarEx, menuWidget);
    QWidget* titleBar = frame->titleBar();

    QVBoxLayout* layout = nullptr;
    // The client frame is looked up by object name, and its layout is used only if it is a
    // QVBoxLayout.
    if (auto* client = window->findChild<QFrame*>(clientName))
        layout = qobject_cast<QVBoxLayout*>(client->layout());
    if (!layout) {
        // A form without the client frame still gets its title bar on top when the window's
        // own layout is vertical; otherwise there is nowhere sensible to put it.
        layout = qobject_cast<QVBoxLayout*>(window->layout());
        if (!layout)
            logDone("kxAttachWindowFrame", 1, "no %s frame with a vertical layout in %s",
                    qPrintable(clientName), window->metaObject()->className());
    }
    // Inserting at index 0 with no stretch puts the title bar on top at its own height.
    if (showTitleBar && layout)
        layout->insertWidget(0, titleBar, 0);
    else
        titleBar->hide();
    return frame;
}

void kxDialogBase::createFrame(bool showTitleBar, bool useTitleBarEx, QWidget* menuWidget)
{
    // A second call does nothing, so a dialog never gets two frames.
    if (m_frame)
        return;
    m_frame = kxAttachWindowFrame(this, QStringLiteral("kxDialogExClient"), showTitleBar,
                                  useTitleBarEx, menuWidget);
    updateMask();
}

int kxDialogBase::openModalCount()
{
    return g_openModalCount;
}

int kxDialogBase::exec()
{
    m_bShownForExec = false;
    // std::exchange reads the flag and clears it in one step, so an early answer is consumed by
    // exactly one exec call.
    if (std::exchange(m_bAnsweredEarly, false))
        return result();
    ++g_openModalCount;
    m_bInExec = true;
    const int answer = QDialog::exec();
    m_bInExec = false;
    --g_openModalCount;
    return answer;
}

void kxDialogBase::done(int result)
{
    // This catches done() running between showCentered and exec, for example while showCentered
    // processes events.
    if (m_bShownForExec && !m_bInExec)
        m_bAnsweredEarly = true;
    QDialog::done(result);
}

void kxDialogBase::showCentered(QWidget* anchor)
{
    m_bShownForExec = true;
    m_bAnsweredEarly = false;
    // On a single screen no position is computed.
    if (QGuiApplication::screens().size() <= 1) {
        setModal(true);
        adjustSize();
        show();
        QCoreApplication::processEvents();
        return;
    }
    QWidget* target = anchor ? anchor : parentWidget();
    // The dialog is shown far off screen first, so it can settle its size before it is placed.
    move(-10000, -10000);
    setModal(true);
    adjustSize();
    show();
    QCoreApplication::processEvents();

    // Without an anchor, the primary screen's work area bounds the dialog, even when it centres on
    // its parent.
    QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    // Without any anchor the dialog centres on the screen's work area.
    const QRect anchorRect =
        target ? QRect(target->mapToGlobal(QPoint(0, 0)), target->size()) : area;
    const int w = width();
    const int h = height();
    // For example, with a work area 1920 wide, an anchor at x 1800 that is 400 wide and a dialog
    // 400 wide, x starts at 1800. It is then pulled back to 1520 so the dialog ends at 1920.
    int x = anchorRect.left() + (anchorRect.width() - w) / 2;
    int y = anchorRect.top() + (anchorRect.height() - h) / 2;
    // The area ends after its last pixel (bottom() and right() are that pixel): a dialog
    // pushed back in ends exactly at the edge.
    const int areaEndY = area.y() + area.height();
    const int areaEndX = area.x() + area.width();
    if (y + h > areaEndY)
        y = areaEndY - h;
    // The top and left edges are clamped last, so a dialog larger than the area keeps its top-left
    // corner visible.
    if (y < area.top())
        y = area.top();
    if (x + w > areaEndX)
        x = areaEndX - w;
    if (x < area.left())
        x = area.left();
    setGeometry(x, y, w, h);
}

void kxDialogBase::setWindowFlags(Qt::WindowFlags flags)
{
    // The same two flags as in the constructor are forced, so a caller can never bring back the
    // native frame.
    flags |= Qt::Dialog | Qt::FramelessWindowHint;
    QWidget::setWindowFlags(flags);
    const int value = int(windowFlags());
    kxSetSkinProperty(this, "windowFlags", value);
    emit windowFlagsChanged(value);
}

void kxDialogBase::updateMask()
{
    kxUpdateWindowMask(this, m_frame);
}

void kxDialogBase::setSysBtnSpaceStyle(bool spaced)
{
    if (spaced == m_sysBtnSpaceStyle)
        return;
    m_sysBtnSpaceStyle = spaced;
    emit sysBtnSpaceStyleChanged(spaced);
}

void kxDialogBase::on_skinChanged(const QString&)
{
    updateMask();
}

void kxDialogBase::on_languageChanged(const QString&)
{
    // Dialogs retranslate their own texts on QEvent::LanguageChange.
}

void kxDialogBase::resizeEvent(QResizeEvent* event)
{
    // The mask follows the new frame size before the base class handles the resize.
    updateMask();
    QDialog::resizeEvent(event);
}
