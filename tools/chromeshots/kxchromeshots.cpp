// Shows the skinned window chrome, the framework windows and every message-box kind on the screen
// and saves a screenshot of each (the splash, a framework dialog, the application's main-window
// frame, the About, input and busy boxes, message boxes of kinds 1 to 6).
// Run it under Xvfb through tools/chrome_screenshots.sh:
//
//   kx_chrome_shots <output folder> [skin folder]

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "mainwindow/atisupportnotifydlg.h"
#include "mainwindow/mainwindowbase.h"
#include "tools/shotsupport/kxshotsupport.h"
#include "widgets/kxaboutdlg.h"
#include "widgets/kxdialogbase.h"
#include "widgets/kxinputdialog.h"
#include "widgets/kxmessagebox.h"
#include "widgets/kxsplashscreen.h"
#include "widgets/kxwaitingbar.h"
#include "widgets/kxwaitingwidget.h"
#include "widgets/kxwidgetframe.h"
#include "widgets/kxwintitlebarex.h"

#include <QApplication>
#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

namespace {
using KxShots::shoot;

// Gives the scratch application folder the shipped product configuration (with a "More Deals"
// address, so the menu strip shows its link), the product pictures and the splash files.
void prepareProduct(const QString& dataDir, const QString& appDir)
{
    // Points the source manager at the scratch folder, so product and splash lookups find the
    // files linked in below.
    kxSrcMgr::setApplicationDirForTest(appDir);
    const QString cfg = appDir + QStringLiteral("/cfg");
    QDir().mkpath(cfg);
    const QStringList productFiles =
        QDir(dataDir + QStringLiteral("/product")).entryList(QDir::Files);
    for (const QString& file : productFiles)
        QFile::link(dataDir + QStringLiteral("/product/") + file, cfg + QLatin1Char('/') + file);
    for (const char* file : {"splashscreen.png", "splashscreen.xml", "appLarge.png"})
        QFile::link(dataDir + QStringLiteral("/app/") + QLatin1String(file),
                    appDir + QLatin1Char('/') + QLatin1String(file));
    // If a file cannot be opened, readAll yields nothing and the loader receives empty text.
    auto read = [&dataDir](const char* name) {
        QFile file(dataDir + QStringLiteral("/product/") + QLatin1String(name));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    };
    kxProductInfo::instance()->loadProductXml(read("product.xml"));
    QString extend = read("product_extend.xml");
    // Only an exactly empty MoreDealsUrl entry is replaced; if the shipped file already names an
    // address, the text stays as it is.
    extend.replace(QStringLiteral("name=\"MoreDealsUrl\" value=\"\""),
                   QStringLiteral("name=\"MoreDealsUrl\" value=\"https://example.com/deals\""));
    kxProductInfo::instance()->loadProductExtendXml(extend);
}

// A framework dialog as the system's own dialogs build it.
class DemoDialog : public kxDialogBase
{
public:
    explicit DemoDialog(QWidget* parent) : kxDialogBase(parent, Qt::WindowFlags())
    {
        setWindowTitle(QStringLiteral("Output Settings"));
        // The returned layout belongs to the client area, so that area is found as its parent
        // widget and the body is built inside it.
        QVBoxLayout* clientLayout = KxShots::addClientFrame(this);
        QWidget* client = clientLayout->parentWidget();

        auto* body = new QWidget(client);
        auto* bodyLayout = new QVBoxLayout(body);
        bodyLayout->setContentsMargins(20, 18, 20, 18);
        bodyLayout->setSpacing(12);
        auto* form = new QFormLayout;
        form->setHorizontalSpacing(12);
        form->setVerticalSpacing(10);
        auto* folderRow = new QHBoxLayout;
        folderRow->setSpacing(8);
        auto* folder = new QLineEdit(QStringLiteral("/home/user/Videos/Clipwright"), body);
        folder->setMinimumWidth(260);
        folderRow->addWidget(folder);
        folderRow->addWidget(new QPushButton(QStringLiteral("Browse..."), body));
        form->addRow(QStringLiteral("Output folder:"), folderRow);
        auto* after = new QComboBox(body);
        after->addItems({QStringLiteral("Do nothing"), QStringLiteral("Shut down computer")});
        form->addRow(QStringLiteral("When done:"), after);
        bodyLayout->addLayout(form);
        auto* open = new QCheckBox(QStringLiteral("Open the output folder when done"), body);
        open->setChecked(true);
        bodyLayout->addWidget(open);
        auto* merge = new QCheckBox(QStringLiteral("Merge all files into one"), body);
        // One enabled and one disabled check box, so the shot shows both states.
        merge->setEnabled(false);
        bodyLayout->addWidget(merge);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, body);
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        bodyLayout->addSpacing(6);
        bodyLayout->addWidget(buttons);
        clientLayout->addWidget(body);
        createFrame(true, false, nullptr);
    }
};

void shootMessageBox(const QString& name, const std::function<void()>& show)
{
    // The static message-box calls run their own modal loop and return only when the box closes,
    // so the shot is armed on a timer before show() is called and fires from inside that loop.
    QTimer::singleShot(50, [name]() {
        // Only a kxMessageBox that is the active modal widget is shot.
        auto* box = qobject_cast<kxMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shoot(box, name);
        // Rejecting closes the box, which ends the modal loop and lets show() return for the next
        // shot.
        box->reject();
    });
    show();
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kx_chrome_shots <output folder> [skin folder]\n");
        // Exit code 2 marks a usage error.
        return 2;
    }
    KxShots::setOutputFolder(QString::fromLocal8Bit(argv[1]));
    const QString skinDir =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(KX_DEFAULT_SKIN_DIR);
    // The scratch application folder and its links stay for the whole run and are deleted when
    // main returns.
    QTemporaryDir appDir;
    prepareProduct(QStringLiteral(KX_DATA_DIR), appDir.path());
    // The splash as start-up shows it, before the skin is applied.
    const auto shootSplash = [](const QString& company, const QString& name) {
        kxSplashScreen splash;
        splash.setMovie(kxSrcMgr::splashImagePath(QStringLiteral("en")));
        splash.setCopyRight(kxSplashScreen::coloredText(
            splash.copyRightColor(),
            QStringLiteral("Copyright (C) %1 %2")
                .arg(kxProductInfo::instance()->copyrightYears().toHtmlEscaped(),
                     company.toHtmlEscaped())));
        splash.setVersion(QStringLiteral("<b>") +
                          kxSplashScreen::coloredText(
                              splash.versionColor(),
                              QStringLiteral("Version: ") +
                                  kxProductInfo::instance()->productVersion().toHtmlEscaped()));
        splash.setMessage(
            kxSplashScreen::coloredText(splash.messageColor(), QStringLiteral("Loading skin...")));
        splash.show();
        shoot(&splash, name);
    };
    // Both splash shots come before applySkin, matching start-up.
    shootSplash(kxProductInfo::instance()->companyName(), QStringLiteral("splash"));
    {
        // A layout that gives the lines no colour, and a company whose name holds an ampersand
        // and a bracket: the rights line still shows the name as written.
        const QString layoutPath = appDir.path() + QStringLiteral("/splashscreen.xml");
        QFile shipped(QStringLiteral(KX_DATA_DIR "/app/splashscreen.xml"));
        shipped.open(QIODevice::ReadOnly);
        QString layout = QString::fromUtf8(shipped.readAll());
        // Every colour attribute is stripped from the shipped layout, leaving the lines with no
        // colour of their own.
        layout.remove(QRegularExpression(QStringLiteral(" color=\"[^\"]*\"")));
        // The layout path is a symbolic link to the shipped file; removing the link first makes
        // the write below create a new file, leaving the shipped layout unchanged.
        QFile::remove(layoutPath); // a link to the shipped file
        QFile written(layoutPath);
        written.open(QIODevice::WriteOnly);
        written.write(layout.toUtf8());
        written.close();
        shootSplash(QStringLiteral("Smith & Sons <Films>"), QStringLiteral("splash_no_colours"));
    }
    KxShots::applySkin(QDir(skinDir).absolutePath(), appDir.path(),
                       {QStringLiteral("en"), QStringLiteral("de")});
    // The icon comes from the chosen skin folder, so the window chrome shows that skin's icon.
    app.setWindowIcon(QIcon(skinDir + QStringLiteral("/Framework/appLarge.png")));

    // Covers the primary screen as the parent of the dialogs and message boxes, so they have an
    // owner on screen.
    KxShotBackdrop backdrop;
    backdrop.setGeometry(app.primaryScreen()->geometry());
    backdrop.show();

    {
        DemoDialog dialog(&backdrop);
        dialog.adjustSize();
        dialog.move(60, 60);
        dialog.show();
        shoot(&dialog, QStringLiteral("dialog"));
        // A title from outside text shows as written, never as markup.
        dialog.setWindowTitle(QStringLiteral("<b>Output</b> &amp; <i>Settings</i>"));
        shoot(&dialog, QStringLiteral("dialog_title_as_written"));
    }
    {
        MainWindowBase main;
        main.setLogoImage(kxSrcMgr::instance()->appLargeIconPath());
        main.moreDealsWidget();
        main.setGeometry(60, 60, 900, 600);
        main.show();
        shoot(&main, QStringLiteral("mainwindow"));
        // Shot once the About box runs its own modal loop.
        auto* poll = new QTimer(&main);
        // The About box blocks in on_about, so the shot is taken from this timer, every 20 ms,
        // once a modal widget is active and the framework reports an open modal dialog.
        QObject::connect(poll, &QTimer::timeout, [poll]() {
            QWidget* about = QApplication::activeModalWidget();
            if (!about || kxDialogBase::openModalCount() == 0)
                return;
            // Stopping first keeps the shot from being taken twice; closing the box lets on_about
            // return.
            poll->stop();
            shoot(about, QStringLiteral("about"));
            about->close();
        });
        poll->start(20);
        main.on_about();
    }
    {
        kxInputDialog input(&backdrop);
        input.setWindowTitle(QStringLiteral("Save As..."));
        input.setNotice(QStringLiteral("Please input the new profile's name:"));
        input.setText(QStringLiteral("MP4 1080p (my settings)"));
        input.setMaxLength(255);
        input.adjustSize();
        input.move(60, 60);
        input.show();
        shoot(&input, QStringLiteral("input"));
    }
    {
        ATISupportNotifyDlg notice(&backdrop);
        notice.setWindowTitle(kxProductInfo::instance()->productTitle());
        notice.adjustSize();
        notice.move(60, 60);
        notice.show();
        shoot(&notice, QStringLiteral("ati_notice"));
    }
    {
        kxWaitingWidget waiting(&backdrop);
        waiting.move(60, 60);
        waiting.show();
        shoot(&waiting, QStringLiteral("waiting"));
        // The waiting widget is finished right after its shot.
        waiting.finish();
    }

    const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
    // Each call blocks until the timer in shootMessageBox rejects the box, so the boxes are shot
    // one after another.
    shootMessageBox(QStringLiteral("msgbox_information"), [&]() {
        kxMessageBox::information(&backdrop, QStringLiteral("Clipwright"),
                                  QStringLiteral("All files were converted."), QMessageBox::Ok,
                                  QMessageBox::Ok);
    });
    shootMessageBox(QStringLiteral("msgbox_warning"), [&]() {
        kxMessageBox::warning(&backdrop, QStringLiteral("Clipwright"),
                              QStringLiteral("The output folder is on a FAT file system, which "
                                             "cannot hold files larger than 4 GB."));
    });
    shootMessageBox(QStringLiteral("msgbox_critical"), [&]() {
        kxMessageBox::critical(&backdrop, QStringLiteral("Load DVD Failed"),
                               QStringLiteral("The disc could not be read."));
    });
    shootMessageBox(QStringLiteral("msgbox_question"), [&]() {
        kxMessageBox::question(&backdrop, QStringLiteral("Clipwright"),
                               QStringLiteral("Are you sure to quit?"), yesNo, QMessageBox::Yes);
    });
    shootMessageBox(QStringLiteral("msgbox_ok"), [&]() {
        kxMessageBox::showMessage(&backdrop, QStringLiteral("Clipwright"),
                                  QStringLiteral("The profile was saved."), kxMessageBox::Kind_OK,
                                  QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Cancel);
    });
    shootMessageBox(QStringLiteral("msgbox_wrong"), [&]() {
        kxMessageBox::showMessage(&backdrop, QStringLiteral("Clipwright"),
                                  kxMessageBox::fromPlainText(
                                      QStringLiteral("Failed: <clip & one>.mkv\nNo video stream.")),
                                  kxMessageBox::Kind_Wrong, QMessageBox::Ok | QMessageBox::Cancel,
                                  QMessageBox::NoButton, QMessageBox::Cancel);
    });
    // Each shot is taken as it is reached, so the program ends without entering the event loop.
    return 0;
}
