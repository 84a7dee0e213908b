#pragma once

#include <QDialog>

class kxBackgroundWidget;
class kxWidgetFrame;

// The base of every dialog: a frameless dialog whose title bar, shaped outline, moving and
// edge resizing come from a kxWidgetFrame. A subclass builds its form (holding the QFrame
// "kxDialogExClient" with a vertical layout), then calls createFrame.
class kxDialogBase : public QDialog
{
    Q_OBJECT
    // Set by the skin: the title bar labels its buttons for spaced-out drawing.
    Q_PROPERTY(bool SysBtnSpaceStyle READ sysBtnSpaceStyle WRITE setSysBtnSpaceStyle NOTIFY
                   sysBtnSpaceStyleChanged)
public:
    explicit kxDialogBase(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~kxDialogBase() override;

    void createFrame(bool showTitleBar = true, bool useTitleBarEx = false,
                     QWidget* menuWidget = nullptr);
    static int openModalCount();
    void showCentered(QWidget* anchor);
    // Adds Dialog | FramelessWindowHint, applies the flags, records them in "windowFlags" and
    // tells the title bar. Call it before the dialog is shown.
    void setWindowFlags(Qt::WindowFlags flags);
    void updateMask();

    kxWidgetFrame* frame() const { return m_frame; }
    kxBackgroundWidget* background() const { return m_background; }

    bool sysBtnSpaceStyle() const { return m_sysBtnSpaceStyle; }
    void setSysBtnSpaceStyle(bool spaced);

signals:
    void windowFlagsChanged(int flag);
    void windowFlagsExChanged(int flag);
    void sysBtnSpaceStyleChanged(bool spaced);

public slots:
    // Returns at once with the answer when the dialog was already answered while it was being
    // shown (showCentered lets events through, and a click or a key can end it then); running
    // the modal loop afterwards would show the answered dialog again and wait for ever.
    int exec() override;
    void done(int result) override;
    void on_skinChanged(const QString& strSkinName);
    void on_languageChanged(const QString& strLangName);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    kxWidgetFrame* m_frame = nullptr;
    kxBackgroundWidget* m_background = nullptr;
    bool m_sysBtnSpaceStyle = false;
    // Shown by showCentered for a modal run that has not started yet, and the answer given
    // meanwhile.
    bool m_bShownForExec = false;
    bool m_bInExec = false;
    bool m_bAnsweredEarly = false;
};

// Makes and attaches the frame of a framework window and puts its title bar at the top of the
// vertical layout of the window's client frame (named clientName), or hides it. Shared by the
// dialog and main-window bases.
kxWidgetFrame* kxAttachWindowFrame(QWidget* window, const QString& clientName, bool showTitleBar,
                                   bool useTitleBarEx, QWidget* menuWidget);

// Refreshes a framework window's mask from its frame's mask picture (shared by the dialog and
// main-window bases).
void kxUpdateWindowMask(QWidget* window, kxWidgetFrame* frame);
