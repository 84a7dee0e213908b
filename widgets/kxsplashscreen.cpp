#include "widgets/kxsplashscreen.h"

#include "app/kxsrcmgr.h"

#include "ui_kxsplashscreen.h"

#include <cmath>
#include <QApplication>
#include <QColor>
#include <QDomDocument>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QScreen>

namespace {
// Where one label goes, in unscaled layout pixels, with its colour text as written and its
// alignment. The alignment defaults to left and vertically centred.
struct LabelLayout
{
    QRect rect;
    QString color;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// Only the first element of that name counts; a missing element reads as all defaults.
LabelLayout readLabel(const QDomElement& layout, const char* name)
{
    LabelLayout result;
    const QDomElement e = layout.firstChildElement(QString::fromLatin1(name));
    // Missing or non-numeric attributes read as 0.
    auto number = [&e](const char* attribute) {
        return e.attribute(QString::fromLatin1(attribute)).toInt();
    };
    result.rect = QRect(number("x"), number("y"), number("width"), number("height"));
    result.color = e.attribute(QStringLiteral("color"));
    const QString valign = e.attribute(QStringLiteral("valign"));
    const QString halign = e.attribute(QStringLiteral("halign"));
    // Any valign other than top or bottom, including none, keeps the vertical centre. halign
    // likewise falls back to left for anything but center or right.
    Qt::Alignment vertical = Qt::AlignVCenter;
    if (valign == QLatin1String("top"))
        vertical = Qt::AlignTop;
    else if (valign == QLatin1String("bottom"))
        vertical = Qt::AlignBottom;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (halign == QLatin1String("center"))
        horizontal = Qt::AlignHCenter;
    else if (halign == QLatin1String("right"))
        horizontal = Qt::AlignRight;
    result.alignment = vertical | horizontal;
    return result;
}

void placeLabel(QLabel* label, const LabelLayout& layout, double s)
{
    const QRect& r = layout.rect;
    // Each scaled value is truncated: at scale 1.5, an x of 15 gives 22.
    label->setGeometry(int(s * r.x()), int(s * r.y()), int(s * r.width()), int(s * r.height()));
    label->setAlignment(layout.alignment);
}
} // namespace

kxSplashScreen::kxSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_form(new Ui::kxSplashScreen)
{
    m_form->setupUi(this);
    const double s = kxSrcMgr::dpiScale();
    // The .ui size is scaled first, so an absent or unreadable layout file still leaves a scaled
    // splash. std::lround rounds halves away from zero: 400 by 300 at 1.25 becomes 500 by 375.
    resize(int(std::lround(width() * s)), int(std::lround(height() * s)));
    applyLayoutFile();
}

kxSplashScreen::~kxSplashScreen()
{
    // The movie is detached from the label before it is deleted, so the label is never left
    // pointing at a deleted movie. The label itself is a child widget and goes with the splash.
    if (m_movieLabel)
        m_movieLabel->setMovie(nullptr);
    delete m_movie;
    delete m_form;
}

bool kxSplashScreen::applyLayoutFile()
{
    QFile file(kxSrcMgr::applicationDir() + QStringLiteral("/splashscreen.xml"));
    // Returns false, leaving the built-in layout untouched, when the file is absent or is not
    // well-formed XML.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDomDocument document;
    if (!document.setContent(&file))
        return false;
    file.close();

    // The layout is the first child element: a comment before it does not count.
    const QDomElement layout = document.documentElement().firstChildElement();
    // Width and Height are element texts, not attributes. Missing ones read as 0 and count as
    // unsized below.
    const int layoutWidth = layout.firstChildElement(QStringLiteral("Width")).text().toInt();
    const int layoutHeight = layout.firstChildElement(QStringLiteral("Height")).text().toInt();
    const LabelLayout message = readLabel(layout, "Message");
    const LabelLayout version = readLabel(layout, "Version");
    const LabelLayout copyRight = readLabel(layout, "CopyRight");
    // The colours are only stored here, for the colour getters; no label is recoloured.
    m_messageColor = message.color;
    m_versionColor = version.color;
    m_copyRightColor = copyRight.color;

    const double s = kxSrcMgr::dpiScale();
    // Falls back to the primary screen when the widget has none yet. With neither, area is an
    // empty QRect and the centre works out to (0,0).
    QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = shown ? shown->geometry() : QRect();
    // QRect::right() is left + width - 1, so a 1920-wide screen at x 0 gives cx = 1919 / 2 = 959.
    const int cx = (area.left() + area.right()) / 2;
    const int cy = (area.top() + area.bottom()) / 2;
    // A size that is not positive would hide the splash: the built-in size stays, centred.
    const bool sized = layoutWidth > 0 && layoutHeight > 0;
    const double w = sized ? s * layoutWidth : width();
    const double h = sized ? s * layoutHeight : height();
    // Centring example: a 600 by 400 layout at scale 1 on that screen gives x = 959 - 300 = 659.
    setGeometry(int(cx - w * 0.5), int(cy - h * 0.5), int(w), int(h));

    // The labels use the same scaled coordinates as the window, measured from its top-left corner.
    placeLabel(m_form->lblVersion, version, s);
    placeLabel(m_form->lblCopyRight, copyRight, s);
    placeLabel(m_form->lblMessage, message, s);
    return true;
}

void kxSplashScreen::setMovie(const QString& path)
{
    // The movie label is created on first use and reused afterwards, so repeated calls never stack
    // labels.
    if (!m_movieLabel) {
        m_movieLabel = new QLabel(this);
        m_movieLabel->setObjectName(QStringLiteral("lblSplashPicture"));
    }
    m_movieLabel->setGeometry(rect());
    // Covers the current area and is lowered behind the three text labels, serving as the
    // background.
    m_movieLabel->lower();
    // The label is detached before the old movie is deleted. On the first call m_movie is null and
    // the delete does nothing.
    m_movieLabel->setMovie(nullptr);
    delete m_movie;
    m_movie = new QMovie(path);
    // Frames are scaled to the size the splash has at this moment.
    m_movie->setScaledSize(size());
    m_movieLabel->setMovie(m_movie);
    m_movie->start();
}

QString kxSplashScreen::coloredText(const QString& color, const QString& text)
{
    // The colour comes from the layout file as written: anything but a colour would become
    // markup of its own inside the tag.
    if (!QColor::isValidColor(color))
        return text;
    // Example: ("red", "Loading") gives "<font color = red>Loading</font>", while a colour text
    // such as "abc" returns "Loading" unchanged.
    return QStringLiteral("<font color = %1>%2</font>").arg(color, text);
}

void kxSplashScreen::setMessage(const QString& text)
{
    m_form->lblMessage->setText(text);
}

void kxSplashScreen::setVersion(const QString& text)
{
    m_form->lblVersion->setText(text);
}

void kxSplashScreen::setCopyRight(const QString& text)
{
    m_form->lblCopyRight->setText(text);
}

namespace {
// Process-wide: once set, it applies to every splash screen until it is reset to null.
kxSplashScreen::AlertFunction g_alertForTest = nullptr;
} // namespace

void kxSplashScreen::setAlertForTest(AlertFunction alert)
{
    g_alertForTest = alert;
}

void kxSplashScreen::finish(QWidget* mainWindow)
{
    if (mainWindow) {
        // window() makes a child widget passed in raise its top-level window.
        QWidget* top = mainWindow->window();
        top->raise();
        top->activateWindow();
        // Where the desktop keeps the focus elsewhere (its focus-stealing rules), the window asks
        // for the user's attention until it is activated; an active window is not alerted.
        (g_alertForTest ? g_alertForTest : &QApplication::alert)(top, 0);
    }
    // The splash closes whether or not a main window was given.
    close();
}

QLabel* kxSplashScreen::messageLabel() const
{
    return m_form->lblMessage;
}

QLabel* kxSplashScreen::versionLabel() const
{
    return m_form->lblVersion;
}

QLabel* kxSplashScreen::copyRightLabel() const
{
    return m_form->lblCopyRight;
}

void kxSplashScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Re-applies the form's translated texts after a language change.
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslateUi(this);
}
