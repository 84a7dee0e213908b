/*
 * Declares the framework's modal message box on top of kxDialogBase. A kind from IconKind picks
 * one of six skin icons, and the text and a set of QMessageBox standard buttons fill the form from
 * the generated Ui class. The statics create the box, show it and return the answer in one call.
 * The six icons and their size are Qt properties, so a skin's style sheet can replace them with
 * qproperty- rules instead of code. Kinds travel as plain ints, and the enum names their values.
 */
#pragma once

#include "widgets/kxdialogbase.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QMessageBox>
#include <QSize>

class QAbstractButton;
namespace Ui {
class kxMessageBox;
}

// The framework's modal message box: one icon, one word-wrapped text and a row of standard
// buttons in a skinned frameless dialog kept above other windows. Callers use the statics; each
// returns the standard button pressed (QMessageBox values), or 0 when the box was closed or
// escaped.
class kxMessageBox : public kxDialogBase
{
    Q_OBJECT
    Q_PROPERTY(QIcon iconInformation READ iconInformation WRITE setIconInformation)
    Q_PROPERTY(QIcon iconWarning READ iconWarning WRITE setIconWarning)
    Q_PROPERTY(QIcon iconCritical READ iconCritical WRITE setIconCritical)
    Q_PROPERTY(QIcon iconQuestion READ iconQuestion WRITE setIconQuestion)
    Q_PROPERTY(QIcon iconOK READ iconOK WRITE setIconOK)
    Q_PROPERTY(QIcon iconWrong READ iconWrong WRITE setIconWrong)
    Q_PROPERTY(QSize iconSize READ iconSize WRITE setIconSize)
public:
    // Kind_None (0) is also the starting value of m_iconKind. The other six match the six icon
    // properties one for one, Information through Wrong.
    enum IconKind
    {
        Kind_None = 0,
        Kind_Information = 1,
        Kind_Warning = 2,
        Kind_Critical = 3,
        Kind_Question = 4,
        Kind_OK = 5,
        Kind_Wrong = 6
    };

    explicit kxMessageBox(QWidget* parent = nullptr);
    ~kxMessageBox() override;

    // The four shortcuts take the same arguments as showMessage except the kind. Only question has
    // a different default, offering Yes and No instead of Ok.
    static int information(QWidget* parent, const QString& title, const QString& text,
                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                           int escapeValue = QMessageBox::Cancel);
    static int warning(QWidget* parent, const QString& title, const QString& text,
                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                       QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                       int escapeValue = QMessageBox::Cancel);
    static int critical(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                        int escapeValue = QMessageBox::Cancel);
    static int question(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                        int escapeValue = QMessageBox::Cancel);
    // The general form: the kind is passed as an int, and every button argument must be given
    // because none has a default.
    static int showMessage(QWidget* parent, const QString& title, const QString& text, int kind,
                           QMessageBox::StandardButtons buttons,
                           QMessageBox::StandardButton defaultButton, int escapeValue);

    // Text that came from a file, a disc or the network, made safe to show: escaped so it can
    // never become markup or a link, with its line breaks kept.
    static QString fromPlainText(const QString& text);

    void setIconKind(int kind);
    int iconKind() const { return m_iconKind; }
    QIcon iconForKind(int kind) const;
    void setDefaultButton(int button);
    void setText(const QString& text);
    void setStandardButtons(QMessageBox::StandardButtons buttons);
    QDialogButtonBox* buttonBox() const;

    QIcon iconInformation() const { return m_iconInformation; }
    void setIconInformation(const QIcon& icon);
    QIcon iconWarning() const { return m_iconWarning; }
    void setIconWarning(const QIcon& icon);
    QIcon iconCritical() const { return m_iconCritical; }
    void setIconCritical(const QIcon& icon);
    QIcon iconQuestion() const { return m_iconQuestion; }
    void setIconQuestion(const QIcon& icon);
    QIcon iconOK() const { return m_iconOK; }
    void setIconOK(const QIcon& icon);
    QIcon iconWrong() const { return m_iconWrong; }
    void setIconWrong(const QIcon& icon);
    QSize iconSize() const { return m_iconSize; }
    void setIconSize(const QSize& size);

private slots:
    void buttonClicked(QAbstractButton* button);

private:
    // Receives the member to write by reference, together with the kind that member belongs to.
    void storeIcon(QIcon& member, const QIcon& icon, int kind);

    // Generated form that holds the box's child widgets.
    Ui::kxMessageBox* m_form;
    // Starts as Kind_None, so a box whose kind is never set has kind 0.
    int m_iconKind = 0;
    QIcon m_iconInformation;
    QIcon m_iconWarning;
    QIcon m_iconCritical;
    QIcon m_iconQuestion;
    QIcon m_iconOK;
    QIcon m_iconWrong;
    // Default-constructed, so it is an invalid size (-1 by -1) until a skin or a caller sets one.
    QSize m_iconSize;
};
