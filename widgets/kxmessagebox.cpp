/*
 * Shows a framed, always-on-top message dialog whose result is the standard button the user
 * clicked. Each static helper calls showMessage, which builds a box on the stack, sets title,
 * text, icon, buttons and default button, then runs exec. buttonClicked ends the loop with the
 * clicked button's standard value. Icons come from the custom setters, or from the style for the
 * four standard kinds, sized by m_iconSize or 32 pixels scaled by DPI.
 */
#include "widgets/kxmessagebox.h"

#include "app/kxsrcmgr.h"

#include "ui_kxmessagebox.h"

#include <QPushButton>
#include <QStyle>
#include <QTextDocument>

kxMessageBox::kxMessageBox(QWidget* parent)
    : kxDialogBase(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_form(new Ui::kxMessageBox)
{
    m_form->setupUi(this);
    connect(m_form->buttonBox, &QDialogButtonBox::clicked, this, &kxMessageBox::buttonClicked);
    // createFrame follows setupUi because the frame needs the client frame the form built.
    createFrame(true, false, nullptr);
}

kxMessageBox::~kxMessageBox()
{
    delete m_form;
}

int kxMessageBox::information(QWidget* parent, const QString& title, const QString& text,
                              QMessageBox::StandardButtons buttons,
                              QMessageBox::StandardButton defaultButton, int escapeValue)
{
    return showMessage(parent, title, text, Kind_Information, buttons, defaultButton, escapeValue);
}

int kxMessageBox::warning(QWidget* parent, const QString& title, const QString& text,
                          QMessageBox::StandardButtons buttons,
                          QMessageBox::StandardButton defaultButton, int escapeValue)
{
    return showMessage(parent, title, text, Kind_Warning, buttons, defaultButton, escapeValue);
}

int kxMessageBox::critical(QWidget* parent, const QString& title, const QString& text,
                           QMessageBox::StandardButtons buttons,
                           QMessageBox::StandardButton defaultButton, int escapeValue)
{
    return showMessage(parent, title, text, Kind_Critical, buttons, defaultButton, escapeValue);
}

int kxMessageBox::question(QWidget* parent, const QString& title, const QString& text,
                           QMessageBox::StandardButtons buttons,
                           QMessageBox::StandardButton defaultButton, int escapeValue)
{
    return showMessage(parent, title, text, Kind_Question, buttons, defaultButton, escapeValue);
}

int kxMessageBox::showMessage(QWidget* parent, const QString& title, const QString& text, int kind,
                              QMessageBox::StandardButtons buttons,
                              QMessageBox::StandardButton defaultButton, int escapeValue)
{
    kxMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIconKind(kind);
    box.setStandardButtons(buttons);
    box.setDefaultButton(defaultButton);
    box.adjustSize();
    const int result = box.exec();
    // A result of -1 becomes escapeValue. Any other result, normally the clicked standard button
    // such as QMessageBox::Ok, is returned unchanged.
    return result == -1 ? escapeValue : result;
}

QString kxMessageBox::fromPlainText(const QString& text)
{
    // Escapes the text and turns its line breaks into HTML, so setText's AutoText shows it
    // literally.
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QDialogButtonBox* kxMessageBox::buttonBox() const
{
    return m_form->buttonBox;
}

void kxMessageBox::setText(const QString& text)
{
    // AutoText lets the label guess: text that looks like markup is rendered as rich text.
    m_form->labelinfo->setTextFormat(Qt::AutoText);
    m_form->labelinfo->setText(text);
}

void kxMessageBox::setStandardButtons(QMessageBox::StandardButtons buttons)
{
    // The int cast carries QMessageBox's button flags over to QDialogButtonBox, whose values for
    // the same buttons are equal.
    m_form->buttonBox->setStandardButtons(QDialogButtonBox::StandardButtons(int(buttons)));
    // Only the default-button rule decides what Enter presses; Qt would otherwise promote the
    // first button (a "Yes") when the box shows.
    for (QAbstractButton* button : m_form->buttonBox->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setAutoDefault(false);
    }
}

void kxMessageBox::setIconKind(int kind)
{
    m_iconKind = kind;
    const QIcon icon = iconForKind(kind);
    // m_iconSize's width is used for both sides. Without a valid size the side is 32 scaled, for
    // example 48 pixels at scale 1.5. A later setIconSize applies from the next call here.
    const int side = m_iconSize.isValid() ? m_iconSize.width() : int(32 * kxSrcMgr::dpiScale());
    m_form->labelicon->setPixmap(icon.pixmap(side, side, QIcon::Normal, QIcon::Off));
}

QIcon kxMessageBox::iconForKind(int kind) const
{
    // The four standard kinds fall back to the style's icons when none was set. OK and Wrong
    // return their stored icon, null if never set, and any other kind a null icon.
    switch (kind) {
    case Kind_Information:
        return m_iconInformation.isNull() ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                          : m_iconInformation;
    case Kind_Warning:
        return m_iconWarning.isNull() ? style()->standardIcon(QStyle::SP_MessageBoxWarning)
                                      : m_iconWarning;
    case Kind_Critical:
        return m_iconCritical.isNull() ? style()->standardIcon(QStyle::SP_MessageBoxCritical)
                                       : m_iconCritical;
    case Kind_Question:
        return m_iconQuestion.isNull() ? style()->standardIcon(QStyle::SP_MessageBoxQuestion)
                                       : m_iconQuestion;
    case Kind_OK:
        return m_iconOK;
    case Kind_Wrong:
        return m_iconWrong;
    default:
        return QIcon();
    }
}

void kxMessageBox::setDefaultButton(int button)
{
    QDialogButtonBox* box = m_form->buttonBox;
    auto makeDefault = [](QPushButton* push) {
        push->setDefault(true);
        push->setFocus(Qt::OtherFocusReason);
    };
    // A nonzero button becomes default only if the box holds it. Otherwise nothing is made
    // default, and the accept-role search is not tried.
    if (button != 0) {
        QPushButton* push = box->button(QDialogButtonBox::StandardButton(button));
        if (push && box->buttons().contains(push))
            makeDefault(push);
        return;
    }
    // With no button given, the held buttons are scanned from Ok upward and the first with the
    // accept role becomes default. With Ok | Cancel that is Ok; with Yes | No neither has that
    // role, so no button is default.
    const int held = int(box->standardButtons());
    for (unsigned value = QDialogButtonBox::Ok; value <= QDialogButtonBox::RestoreDefaults;
         value <<= 1) {
        if (!(held & int(value)))
            continue;
        QPushButton* push = box->button(QDialogButtonBox::StandardButton(value));
        if (push && box->buttonRole(push) == QDialogButtonBox::AcceptRole) {
            makeDefault(push);
            return;
        }
    }
}

void kxMessageBox::buttonClicked(QAbstractButton* button)
{
    // The clicked button's standard value becomes exec's result; a button that is not standard
    // gives NoButton, which is 0.
    done(int(m_form->buttonBox->standardButton(button)));
}

void kxMessageBox::storeIcon(QIcon& member, const QIcon& icon, int kind)
{
    member = icon;
    // The shown pixmap is refreshed only when the replaced icon belongs to the kind now displayed.
    if (m_iconKind == kind)
        setIconKind(kind);
}

void kxMessageBox::setIconInformation(const QIcon& icon)
{
    storeIcon(m_iconInformation, icon, Kind_Information);
}

void kxMessageBox::setIconWarning(const QIcon& icon)
{
    storeIcon(m_iconWarning, icon, Kind_Warning);
}

void kxMessageBox::setIconCritical(const QIcon& icon)
{
    storeIcon(m_iconCritical, icon, Kind_Critical);
}

void kxMessageBox::setIconQuestion(const QIcon& icon)
{
    storeIcon(m_iconQuestion, icon, Kind_Question);
}

void kxMessageBox::setIconOK(const QIcon& icon)
{
    storeIcon(m_iconOK, icon, Kind_OK);
}

void kxMessageBox::setIconWrong(const QIcon& icon)
{
    storeIcon(m_iconWrong, icon, Kind_Wrong);
}

void kxMessageBox::setIconSize(const QSize& size)
{
    m_iconSize = size;
}
