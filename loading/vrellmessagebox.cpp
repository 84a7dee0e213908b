/*
 * Builds in code a dialog that lists three likely reasons a disc failed to load, with one button
 * that accepts and one that rejects. The constructor lays out the widgets and keeps pointers to
 * them in the Form struct, fills their text through retranslate, and connects the buttons to
 * accept and reject. retranslate runs again on each language change. showHelp makes a box on the
 * stack, titles it, sets an information icon and runs it modally; on acceptance it opens the
 * support address only when that address is a web URL.
 */
#include "loading/vrellmessagebox.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "app/kxwebrequest.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

// Pointers into the dialog's widget tree. The widgets are parented to the dialog, so the
// destructor deletes only this struct.
struct vrellMessageBox::Form
{
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* kxDialogExClient = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* frmContent = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* lblIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblInfo1 = nullptr;
    QLabel* lblInfo2 = nullptr;
    QLabel* lblInfo3 = nullptr;
    QFrame* frmButtonBoxBackGround = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

namespace {
// Sets the object name and returns the same object, so creating and naming fit in one expression.
// object must not be null.
template <typename T> T* named(T* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}
} // namespace

vrellMessageBox::vrellMessageBox(QWidget* parent) : kxDialogBase(parent), m_pForm(new Form)
{
    Form& f = *m_pForm;
    // Names the dialog only when nothing has named it yet.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("vrellMessageBox"));
    resize(500, 149);
    // The width can never go below 500, while the height is left free. The 149 in resize is only
    // the starting height.
    setMinimumSize(500, 0);
    f.verticalLayout = named(new QVBoxLayout(this), "verticalLayout");
    f.verticalLayout->setSpacing(20);
    f.verticalLayout->setContentsMargins(0, 0, 0, 0);
    f.kxDialogExClient = named(new QFrame(this), "kxDialogExClient");
    f.verticalLayout_2 = named(new QVBoxLayout(f.kxDialogExClient), "verticalLayout_2");
    f.verticalLayout_2->setSpacing(0);
    f.verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    f.frmContent = named(new QFrame(f.kxDialogExClient), "frmContent");
    f.gridLayout = named(new QGridLayout(f.frmContent), "gridLayout");
    f.lblIcon = named(new QLabel(f.frmContent), "lblIcon");
    f.gridLayout->addWidget(f.lblIcon, 0, 0);
    f.lblTitle = named(new QLabel(f.frmContent), "lblTitle");
    f.lblTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Text labels go in column 2 and the icon in column 0, so column 1 stays empty between them.
    f.gridLayout->addWidget(f.lblTitle, 0, 2);
    f.lblInfo1 = named(new QLabel(f.frmContent), "lblInfo1");
    f.lblInfo1->setWordWrap(true);
    f.gridLayout->addWidget(f.lblInfo1, 1, 2);
    f.lblInfo2 = named(new QLabel(f.frmContent), "lblInfo2");
    f.gridLayout->addWidget(f.lblInfo2, 2, 2);
    f.lblInfo3 = named(new QLabel(f.frmContent), "lblInfo3");
    f.lblInfo3->setWordWrap(true);
    f.gridLayout->addWidget(f.lblInfo3, 3, 2);
    f.verticalLayout_2->addWidget(f.frmContent);
    f.frmButtonBoxBackGround = named(new QFrame(f.kxDialogExClient), "frmButtonBoxBackGround");
    f.frmButtonBoxBackGround->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    f.horizontalLayout = named(new QHBoxLayout(f.frmButtonBoxBackGround), "horizontalLayout");
    f.horizontalLayout->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer pushes both buttons to the right end of the row.
    f.horizontalLayout->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    f.btnOK = named(new QPushButton(f.frmButtonBoxBackGround), "btnOK");
    f.horizontalLayout->addWidget(f.btnOK);
    f.btnCancel = named(new QPushButton(f.frmButtonBoxBackGround), "btnCancel");
    f.horizontalLayout->addWidget(f.btnCancel);
    f.verticalLayout_2->addWidget(f.frmButtonBoxBackGround);
    f.verticalLayout->addWidget(f.kxDialogExClient);
    // Runs after every label and button exists, since retranslate writes to each of them.
    retranslate();
    connect(f.btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(f.btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    createFrame(true, false);
}

vrellMessageBox::~vrellMessageBox()
{
    delete m_pForm;
}

void vrellMessageBox::retranslate()
{
    Form& f = *m_pForm;
    // The window title is cleared here, so showHelp sets its title after construction. A language
    // change while the box is open blanks the title again.
    setWindowTitle(QString());
    f.lblIcon->setText(QString());
    f.lblTitle->setText(tr("Failed to load Blu-ray, please try the following solutions:"));
    f.lblInfo1->setText(
        tr("1. Blu-ray Drive can not be read correctly, please make sure the "
           "Blu-ray Drive connection and your computer can identify it correctly."));
    f.lblInfo2->setText(tr("2. Blu-ray disc may be damaged, please check out."));
    f.lblInfo3->setText(tr("3. Blu-ray movie maybe the new Blu-ray version, please contact our "
                           "support team for help."));
    f.btnOK->setText(tr("Contact Us"));
    f.btnCancel->setText(tr("Cancel"));
}

void vrellMessageBox::setIcon(const QIcon& icon)
{
    // The icon side is 32 pixels times the DPI scale, truncated: a scale of 1.5 gives 48 pixels.
    const int side = int(32 * kxSrcMgr::dpiScale());
    m_pForm->lblIcon->setPixmap(icon.pixmap(side, side, QIcon::Normal, QIcon::Off));
}

void vrellMessageBox::changeEvent(QEvent* event)
{
    // Texts are refilled before the base class sees the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    kxDialogBase::changeEvent(event);
}

int vrellMessageBox::showHelp(QWidget* parent)
{
    vrellMessageBox box(parent);
    box.setWindowTitle(kxProductInfo::instance()->productTitle());
    box.setIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation));
    // exec blocks until one of the buttons, or closing the window, ends the dialog.
    const int result = box.exec();
    if (result == QDialog::Accepted) {
        // Only a web address is opened: the configuration could name any program or file.
        const QUrl url = kxWebUrl(kxProductInfo::instance()->supportUrl());
        if (kxIsWebUrl(url))
            QDesktopServices::openUrl(url);
    }
    // Returns the raw exec result, so callers can tell Contact Us (Accepted) apart from Cancel or
    // closing the window (Rejected).
    return result;
}
