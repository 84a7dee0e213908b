/*
 * Builds the About dialog from the product configuration. The constructor fixes the picture area
 * to the DPI scale, loads the picture into it, then fills every text through refreshTexts and
 * attaches the window frame. refreshTexts is the one place that writes the labels, so changing the
 * link colour and switching language both re-run it. Configured values go into plain-text labels,
 * and only the link lines use rich text, built by link() from escaped addresses.
 */
#include "widgets/kxaboutdlg.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"

#include "ui_kxaboutdlg.h"

#include <QEvent>
#include <QPixmap>

kxAboutDlg::kxAboutDlg(QWidget* parent)
    : kxDialogBase(parent, Qt::WindowFlags()), m_form(new Ui::kxAboutDlg)
{
    m_form->setupUi(this);
    const double scale = kxSrcMgr::dpiScale();
    // The area scales with the screen, so at a scale of 1.5 it becomes 714 by 207 pixels.
    m_form->lblAboutImage->setFixedSize(int(scale * 476), int(scale * 138));
    // Only the horizontal frame shows at first, matching m_horzProductVersion's default of true.
    // This has to happen here because setHorzProductVersion returns early while the value is
    // unchanged.
    m_form->frmVertProductVersion->hide();
    showPicture();
    refreshTexts();
    // This attaches the frame with a title bar, no extended title bar and no menu widget, after
    // the texts are in place.
    createFrame(true, false, nullptr);
}

kxAboutDlg::~kxAboutDlg()
{
    delete m_form;
}

namespace {
// One brand's About box names its own rights holder and shows no product picture.
const char* const kPlainBrandTitle = "Tovrel";
const char* const kPlainBrandHolder = "Tovrelix";

bool isPlainBrand()
{
    return kxProductInfo::instance()->companyTitle() == QLatin1String(kPlainBrandTitle);
}
} // namespace

QString kxAboutDlg::rightsHolder()
{
    return isPlainBrand() ? QString::fromLatin1(kPlainBrandHolder)
                          : kxProductInfo::instance()->companyName();
}

void kxAboutDlg::showPicture()
{
    // A brand whose company title matches kPlainBrandTitle gets an empty picture area.
    if (isPlainBrand()) {
        m_form->lblAboutImage->clear();
        return;
    }
    const QPixmap picture(kxSrcMgr::instance()->aboutImagePath());
    if (picture.isNull()) {
        m_form->lblAboutImage->clear();
        return;
    }
    // The fixed, DPI-scaled size is the target. A 952 by 276 picture is smoothly halved to fit 476
    // by 138, and only a picture of exactly that size is used unscaled.
    const QSize area = m_form->lblAboutImage->size();
    m_form->lblAboutImage->setPixmap(
        picture.size() == area
            ? picture
            : picture.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QString kxAboutDlg::link(const QString& address) const
{
    // The addresses may come from an affiliate's file: they never become markup.
    const QString escaped = address.toHtmlEscaped();
    // An invalid colour, the default, adds no style attribute, so the label's own palette colours
    // the link. Either way the escaped address is both the href and the visible text, after a
    // leading space that separates it from the caption.
    if (m_linkFontColor.isValid())
        return QStringLiteral(" <a href=\"%1\" style=\"color:%2\">%1</a>")
            .arg(escaped, m_linkFontColor.name());
    return QStringLiteral(" <a href=\"%1\">%1</a>").arg(escaped);
}

QString kxAboutDlg::rightsLine()
{
    const kxProductInfo* product = kxProductInfo::instance();
    return tr("Copyright (C) %1 %2. All rights reserved.")
        .arg(product->copyrightYears(), rightsHolder());
}

void kxAboutDlg::refreshTexts()
{
    const kxProductInfo* product = kxProductInfo::instance();
    // Title and version come from the product's and affiliate's files: shown as text, never
    // read as markup.
    const QString title = product->productTitle();
    const QString version = tr("Version: %1").arg(product->productVersion());
    // The form's labels default to automatic format detection, so they are forced to plain text
    // before they take configured text.
    for (QLabel* label : {m_form->labelProduct, m_form->labelProduct_2, m_form->labelVersion,
                          m_form->labelVersion_2})
        label->setTextFormat(Qt::PlainText);
    m_form->labelProduct->setText(title);
    m_form->labelProduct_2->setText(title);
    m_form->labelVersion->setText(version);
    m_form->labelVersion_2->setText(version);

    // Only the link states decide which lines show, also for an empty address.
    const QString homePage = product->homePageUrl();
    if (product->homePageLinkState() != 0) {
        m_form->labelHomePage->setTextFormat(Qt::RichText);
        // The translated caption is escaped because it is joined into rich text, where a stray "&"
        // or "<" would otherwise be read as markup.
        m_form->labelHomePage->setText(tr("HomePage:").toHtmlEscaped() + link(homePage));
        m_form->labelHomePage->show();
    } else if (product->showHomePageLinkOnAbout()) {
        m_form->labelHomePage->setTextFormat(Qt::PlainText);
        m_form->labelHomePage->setText(homePage);
        m_form->labelHomePage->show();
    } else {
        m_form->labelHomePage->hide();
    }

    m_form->labelSupport->setTextFormat(Qt::RichText);
    m_form->labelSupport->setText(tr("Support:").toHtmlEscaped() + link(product->supportUrl()));
    // The text is always rebuilt, but only a non-zero support link state shows the line.
    m_form->labelSupport->setVisible(product->supportLinkState() != 0);

    m_form->labelCopyright->setTextFormat(Qt::PlainText);
    m_form->labelCopyright->setText(rightsLine());
}

void kxAboutDlg::setHorzProductVersion(bool horizontal)
{
    // Repeated calls with the same value skip the visibility changes.
    if (horizontal == m_horzProductVersion)
        return;
    m_horzProductVersion = horizontal;
    m_form->frmHorzProductVersion->setVisible(horizontal);
    m_form->frmVertProductVersion->setVisible(!horizontal);
}

void kxAboutDlg::setLinkFontColor(const QColor& color)
{
    m_linkFontColor = color;
    // The link markup embeds the colour, so the texts must be rebuilt for it to take effect.
    refreshTexts();
}

void kxAboutDlg::changeEvent(QEvent* event)
{
    kxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslateUi(this);
        // This runs after retranslateUi so that the configured titles, links and newly translated
        // captions are what remain shown.
        refreshTexts();
    }
}
