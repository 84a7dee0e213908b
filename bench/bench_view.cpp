// Adds file rows to the conversion list while the list view shows it (each row gets its row
// widget of cells as it arrives, as with the file loader), and reports the time until the view
// has laid the rows out and painted, and the heap memory per row. The shipped product, skin and
// profile catalogue of the built application folder are used.
// Run: build/bench/bench_view [rows ...] (default 1000 and 5000; each count in a fresh process).
#include "app/kxframework.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "bench/benchmedia.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"
#include "profiles/tcprofilemodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The loader's 160x120 thumbnail.
QImage thumbnail(int i)
{
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 120, 160));
    QPainter painter(&image);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(i));
    return image;
}

int runOnce(int rows)
{
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    char name[] = "bench_view";
    char* frameworkArgv[] = {name, nullptr};
    initFramework(1, frameworkArgv);
    kxSrcMgr* resources = kxSrcMgr::instance();
    kxProductInfo* product = kxProductInfo::instance();
    resources->setCurrentSkin(kxSettings::instance()->skin(product->defaultSkin()));

    TcProfileModel profiles;
    profiles.load(resources->profileDatabasePath(),
                  product->extendParam(QStringLiteral("profile_set_id")).toInt(),
                  resources->profileIconsDir(), resources->userProfilePath(),
                  resources->recentProfilePath());
    const QModelIndex profileIndex =
        profiles.indexOf(product->extendParam(QStringLiteral("profile_group_id")).toInt(),
                         product->extendParam(QStringLiteral("profile_item_id")).toInt());
    if (!profileIndex.isValid()) {
        std::fprintf(stderr, "the product's default profile is not in the catalogue\n");
        return 1;
    }

    QList<TcMediaInfo> media;
    QList<QImage> pictures;
    for (int i = 0; i < 16; ++i) {
        media.append(kxBenchTypicalMedia(i));
        pictures.append(thumbnail(i));
    }

    int result = 0;
    {
        TcVideoModel model;
        TcVideoView view;
        view.setModel(&model);
        model.setView(&view);
        model.setProfileModel(&profiles);
        view.resize(760, 560);
        view.show();
        QApplication::processEvents();

        const size_t heapBefore = kxBenchHeapInUse();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < rows; ++i) {
            auto* row = new TcVideoItem(&model);
            row->setSource(
                QStringLiteral("/media/videos/clip%1.mkv").arg(i, 5, 10, QLatin1Char('0')),
                profileIndex, &media.at(i % media.size()), pictures.at(i % pictures.size()), false);
            model.rootItem()->insertChildAt(row, -1);
        }
        const qint64 inserted = timer.nsecsElapsed();
        // The view lays its rows out when the event loop next runs; the paint that follows
        // places the visible rows' widgets.
        QApplication::processEvents();
        view.viewport()->repaint();
        const qint64 laidOut = timer.nsecsElapsed();
        const size_t heapAfter = kxBenchHeapInUse();

        const QModelIndex last = model.index(rows - 1, 0);
        const int withWidgets = view.rowWidgetCount();
        if (model.rowCount() != rows || !view.indexWidget(model.index(0, 0)) ||
            view.verticalScrollBar()->maximum() <= 0) {
            std::fprintf(stderr, "the view did not take the rows in\n");
            result = 1;
        }
        // Scrolling to the end shows that the layout reaches the last row.
        timer.restart();
        view.scrollToBottom();
        view.viewport()->repaint();
        const qint64 scrolled = timer.nsecsElapsed();
        if (!view.viewport()->rect().intersects(view.visualRect(last)) || !view.indexWidget(last)) {
            std::fprintf(stderr, "the last row is not where the view scrolled to\n");
            result = 1;
        }

        // The cost of one row widget: rows given their widgets directly.
        const int buildCount = qMin(rows, 50);
        const size_t heapBeforeWidgets = kxBenchHeapInUse();
        timer.restart();
        for (int i = 0; i < buildCount; ++i)
            view.ensureRowWidget(model.index(rows - 1 - i, 0));
        QApplication::processEvents();
        const qint64 built = timer.nsecsElapsed();
        const size_t heapAfterWidgets = kxBenchHeapInUse();

        std::printf("rows: %d\n", rows);
        std::printf("  rows added (row widgets built): %.1f ms\n", inserted / 1e6);
        std::printf("  until laid out and painted: %.1f ms (%.1f us per row)\n", laidOut / 1e6,
                    laidOut / 1e3 / rows);
        std::printf("  scroll to the last row and paint: %.1f ms\n", scrolled / 1e6);
        std::printf("  memory per row: %.0f bytes (%d rows in and near sight hold their row "
                    "widgets)\n",
                    double(heapAfter > heapBefore ? heapAfter - heapBefore : 0) / rows,
                    withWidgets);
        std::printf("  one row widget: %.2f ms, %.0f bytes (%d built)\n", built / 1e6 / buildCount,
                    double(heapAfterWidgets > heapBeforeWidgets
                               ? heapAfterWidgets - heapBeforeWidgets
                               : 0) /
                        buildCount,
                    buildCount);
    }
    cleanupFramework();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::string(argv[1]) == "--child") {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return runOnce(std::max(1, std::atoi(argv[2])));
    }

    QStringList counts;
    for (int i = 1; i < argc; ++i)
        counts << QString::fromLocal8Bit(argv[i]);
    if (counts.isEmpty())
        counts = {QStringLiteral("1000"), QStringLiteral("5000")};
    // Each count runs in a fresh process with its own settings, so that one run's heap does
    // not serve the next.
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    int result = 0;
    for (const QString& count : counts) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            env.insert(QString::fromLatin1(var), home.path() + QLatin1Char('/') + var);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), count});
        child.waitForFinished(-1);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            result = 1;
    }
    return result;
}
