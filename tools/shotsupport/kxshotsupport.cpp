#include "tools/shotsupport/kxshotsupport.h"

#include "app/kxsrcmgr.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdio>

namespace {
QString g_out;
} // namespace

namespace KxShots {

void setOutputFolder(const QString& folder)
{
    g_out = folder;
    QDir().mkpath(folder);
}

QString outputFolder()
{
    return g_out;
}

void applySkin(const QString& skinDir, const QString& appDir, const QStringList& languages)
{
    const QString name = QFileInfo(skinDir).fileName();
    QDir().mkpath(appDir + QStringLiteral("/cfg/skin"));
    QFile::link(skinDir, appDir + QStringLiteral("/cfg/skin/") + name);
    kxSrcMgr::setApplicationDirForTest(appDir);
    kxSrcMgr::instance()->setAvailableForTest({name}, languages);
    kxSrcMgr::instance()->setCurrentSkin(name);
    if (!qApp->styleSheet().isEmpty())
        return;
    // Where the manager composes no sheet, the sheets are read here the same way: ":/" names
    // the sheet's folder, "{{N}}" is a pixel size (factor 1 here).
    QString sheet;
    QStringList folders{skinDir};
    QDirIterator it(skinDir, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders << it.next();
    for (const QString& folder : folders) {
        QFile file(folder + QStringLiteral("/skin.css"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString text = QString::fromUtf8(file.readAll());
        text.replace(QStringLiteral(":/"), folder + QLatin1Char('/'));
        text.replace(QStringLiteral("{{"), QString()).replace(QStringLiteral("}}"), QString());
        sheet += text;
    }
    qApp->setStyleSheet(sheet);
    emit kxSrcMgr::instance()->skinChanged(name);
}

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void shootArea(const QRect& area, const QString& name)
{
    settle();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(),
                                                                      area.width(), area.height());
    const QString path = g_out + QLatin1Char('/') + name + QStringLiteral(".png");
    if (shot.save(path))
        std::printf("%s\n", qPrintable(path));
    else
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
}

void shoot(QWidget* window, const QString& name)
{
    const int margin = 28;
    shootArea(window->frameGeometry().adjusted(-margin, -margin, margin, margin), name);
}

QVBoxLayout* addClientFrame(QDialog* dialog)
{
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* client = new QFrame(dialog);
    client->setObjectName(QStringLiteral("kxDialogExClient"));
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    outer->addWidget(client);
    return clientLayout;
}

} // namespace KxShots

KxShotBackdrop::KxShotBackdrop()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint)
{
    // Only the backdrop itself: its dialogs are its children.
    setObjectName(QStringLiteral("kxShotBackdrop"));
    setStyleSheet(QStringLiteral("QWidget#kxShotBackdrop { background: qlineargradient("
                                 "x1:0, y1:0, x2:1, y2:1, stop:0 #9fb3c8, stop:1 #d7dee6); }"));
}
