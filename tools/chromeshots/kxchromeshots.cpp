// Shows the skinned window chrome and every message-box kind on the screen and saves a
// screenshot of each (a framework dialog, a main-window frame, message boxes of kinds 1 to 6).
// Run it under Xvfb through tools/chrome_screenshots.sh:
//
//   kx_chrome_shots <output folder> [skin folder]

#include "app/kxsrcmgr.h"
#include "tools/shotsupport/kxshotsupport.h"
#include "widgets/kxdialogbase.h"
#include "widgets/kxmessagebox.h"
#include "widgets/kxwidgetframe.h"
#include "widgets/kxwintitlebarex.h"

#include <QApplication>
#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

namespace {
using KxShots::shoot;

// A framework dialog as the system's own dialogs build it.
class DemoDialog : public kxDialogBase
{
public:
    explicit DemoDialog(QWidget* parent) : kxDialogBase(parent, Qt::WindowFlags())
    {
        setWindowTitle(QStringLiteral("Output Settings"));
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* client = new QFrame(this);
        client->setObjectName(QStringLiteral("kxDialogExClient"));
        auto* clientLayout = new QVBoxLayout(client);
        clientLayout->setContentsMargins(0, 0, 0, 0);
        clientLayout->setSpacing(0);
        outer->addWidget(client);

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

// The main window's chrome: tall title bar with the menu strip over a client frame.
class DemoMainFrame : public QWidget
{
public:
    DemoMainFrame()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                               Qt::WindowCloseButtonHint)
    {
        setProperty("windowFlags", int(windowFlags()));
        setWindowTitle(QStringLiteral("Clipwright"));
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* client = new QFrame(this);
        client->setObjectName(QStringLiteral("kxMainWindowClient"));
        auto* clientLayout = new QVBoxLayout(client);
        clientLayout->setContentsMargins(0, 0, 0, 0);
        clientLayout->setSpacing(0);
        outer->addWidget(client);
        auto* bar = new QMenuBar;
        for (const char* title : {"&File", "&Tools", "&Help"})
            bar->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Entry"));
        frame = new kxWidgetFrame(this);
        frame->attach(this, true, bar);
        clientLayout->addWidget(frame->titleBar());
        auto* page = new QLabel(QStringLiteral("Add files to start."), client);
        page->setAlignment(Qt::AlignCenter);
        page->setMinimumSize(560, 280);
        clientLayout->addWidget(page);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QPixmap mask(size());
        if (frame && frame->buildMask(mask, size()))
            setMask(mask.mask());
        QWidget::resizeEvent(event);
    }
    kxWidgetFrame* frame = nullptr;
};

void shootMessageBox(const QString& name, const std::function<void()>& show)
{
    QTimer::singleShot(50, [name]() {
        auto* box = qobject_cast<kxMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shoot(box, name);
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
        return 2;
    }
    KxShots::setOutputFolder(QString::fromLocal8Bit(argv[1]));
    const QString skinDir =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(KX_DEFAULT_SKIN_DIR);
    QTemporaryDir appDir;
    KxShots::applySkin(QDir(skinDir).absolutePath(), appDir.path());
    app.setWindowIcon(QIcon(skinDir + QStringLiteral("/Framework/appLarge.png")));

    KxShotBackdrop backdrop;
    backdrop.setGeometry(app.primaryScreen()->geometry());
    backdrop.show();

    {
        DemoDialog dialog(&backdrop);
        dialog.adjustSize();
        dialog.move(60, 60);
        dialog.show();
        shoot(&dialog, QStringLiteral("dialog"));
    }
    {
        DemoMainFrame main;
        main.setGeometry(60, 60, 640, 380);
        main.show();
        shoot(&main, QStringLiteral("mainwindow"));
    }

    const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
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
    return 0;
}
