// Adds file rows to the conversion list while the list view shows it (each row gets its row
// widget of cells as it arrives, as with the file loader), and reports the time until the view
// has laid the rows out and painted, and the heap memory per row. The shipped product, skin and
// profile catalogue of the built application folder are used.
// Goals: one row widget built in at most 2 ms and at most 150 KB (anchor: a plain row of as many
// bare Qt widgets); scrolling the list page by page never takes longer than 16 ms for a frame
// (anchor: the same pages of a plain QTreeView over the same model).
// Run: build/bench/bench_view [rows ...] (default 1000 and 5000; each count in a fresh process).
#include "bench/benchapp.h"
#include "bench/benchmedia.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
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

// What scrolling the view from top to bottom one page at a time, a page every 50 ms, costs
// the GUI thread: a fast timer sees how long the thread stayed away from its event loop while
// the pages scroll and the rows they bring settle.
struct PageFrames
{
    double slowestMs = 0;
    int frames = 0;
    int overGoal = 0; // frames over 16 ms
};

PageFrames scrollPageByPage(QAbstractScrollArea* view)
{
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(0);
    QApplication::processEvents();
    PageFrames result;
    qint64 slowest = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 frame = sinceTick.nsecsElapsed();
        slowest = std::max(slowest, frame);
        ++result.frames;
        if (frame > 16000000)
            ++result.overGoal;
        sinceTick.start();
    });
    QEventLoop loop;
    QTimer pager;
    pager.setTimerType(Qt::PreciseTimer);
    pager.setInterval(50);
    int settle = 0;
    QObject::connect(&pager, &QTimer::timeout, [&] {
        if (bar->value() < bar->maximum())
            bar->setValue(std::min(bar->maximum(), bar->value() + bar->pageStep()));
        else if (++settle > 10)
            loop.quit();
    });
    sinceTick.start();
    ticker.start();
    pager.start();
    loop.exec();
    result.slowestMs = slowest / 1e6;
    return result;
}

// The heap's growth between two readings, per item built (the heap may shrink meanwhile).
double grownPer(size_t before, size_t after, int count)
{
    return double(after > before ? after - before : 0) / count;
}

// A row of bare widgets with as many children as a row widget has: what Qt itself costs.
QWidget* plainRow(int children)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    for (int i = 1; i < children; ++i)
        layout->addWidget(new QLabel(QStringLiteral("cell %1").arg(i)));
    return row;
}

int runOnce(int rows)
{
    kxBenchStartFramework("bench_view");
    TcProfileModel profiles;
    const QModelIndex profileIndex = kxBenchLoadProfiles(profiles);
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
        kxBenchShowList(model, view, profiles);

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
        if (model.rowCount() != rows || !view.rowWidget(model.index(0, 0)) ||
            view.verticalScrollBar()->maximum() <= 0) {
            std::fprintf(stderr, "the view did not take the rows in\n");
            result = 1;
        }
        // Scrolling to the end shows that the layout reaches the last row.
        timer.restart();
        view.scrollToBottom();
        view.viewport()->repaint();
        const qint64 scrolled = timer.nsecsElapsed();
        // Rows that came into view get their widgets over the next turns of the event loop.
        QElapsedTimer settle;
        settle.start();
        while (!view.rowWidget(last) && settle.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!view.viewport()->rect().intersects(view.visualRect(last)) || !view.rowWidget(last)) {
            std::fprintf(stderr, "the last row is not where the view scrolled to\n");
            result = 1;
        }

        // The cost of one row widget: rows given their widgets (styled and laid out) directly,
        // and the events that showing them posts. The timers do not run yet: in the pauses the
        // view lets rows far out of sight go of their widgets. Rows near the end that already
        // have theirs cost nothing here and are not counted.
        QList<QModelIndex> fresh;
        for (int i = 0; i < qMin(rows, 50); ++i) {
            if (!view.rowWidget(model.index(rows - 1 - i, 0)))
                fresh << model.index(rows - 1 - i, 0);
        }
        if (fresh.isEmpty()) {
            std::fprintf(stderr, "every row near the end already has its widget: give more rows\n");
            result = 1;
        }
        const int buildCount = qMax(1, int(fresh.size()));
        const size_t heapBeforeWidgets = kxBenchHeapInUse();
        timer.restart();
        for (const QModelIndex& index : std::as_const(fresh))
            view.ensureRowWidget(index);
        QCoreApplication::sendPostedEvents();
        const qint64 built = timer.nsecsElapsed();
        const size_t heapAfterWidgets = kxBenchHeapInUse();
        // A row in sight is also painted; its first paint lets the style work out how each part
        // looks, which it keeps.
        QImage scratch(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        const size_t heapBeforePaint = kxBenchHeapInUse();
        for (const QModelIndex& index : std::as_const(fresh)) {
            if (QWidget* widget = view.rowWidget(index))
                widget->render(&scratch);
        }
        const size_t heapAfterPaint = kxBenchHeapInUse();
        QApplication::processEvents();

        // The anchor of one row widget: as many bare widgets, built and laid out the same way.
        QWidget* sample = view.rowWidget(model.index(rows - 1, 0));
        const int children = sample ? sample->findChildren<QWidget*>().size() + 1 : 1;

        QList<QWidget*> plain;
        const size_t heapBeforePlain = kxBenchHeapInUse();
        timer.restart();
        for (int i = 0; i < buildCount; ++i) {
            plain << plainRow(children);
            plain.last()->resize(view.viewport()->width(), 60);
            plain.last()->ensurePolished();
            plain.last()->layout()->activate();
        }
        const qint64 plainBuilt = timer.nsecsElapsed();
        const size_t heapAfterPlain = kxBenchHeapInUse();
        for (QWidget* row : std::as_const(plain))
            row->render(&scratch);
        const size_t heapAfterPlainPaint = kxBenchHeapInUse();
        qDeleteAll(plain);

        const PageFrames frames = scrollPageByPage(&view);
        QTreeView plainView;
        plainView.setModel(&model);
        plainView.resize(view.size());
        plainView.show();
        QApplication::processEvents();
        const PageFrames plainFrames = scrollPageByPage(&plainView);

        std::printf("rows: %d\n", rows);
        std::printf("  rows added (row widgets built): %.1f ms\n", inserted / 1e6);
        std::printf("  until laid out and painted: %.1f ms (%.1f us per row)\n", laidOut / 1e6,
                    laidOut / 1e3 / rows);
        std::printf("  scroll to the last row and paint: %.1f ms\n", scrolled / 1e6);
        std::printf("  memory per row: %.0f bytes (%d rows in and near sight hold their row "
                    "widgets)\n",
                    grownPer(heapBefore, heapAfter, rows), withWidgets);
        const double widgetMs = built / 1e6 / buildCount;
        const double plainMs = plainBuilt / 1e6 / buildCount;
        const double widgetBytes = grownPer(heapBeforeWidgets, heapAfterWidgets, buildCount);
        const double plainBytes = grownPer(heapBeforePlain, heapAfterPlain, buildCount);
        std::printf("  one row widget: %.2f ms, %.0f bytes (%d built)\n", widgetMs, widgetBytes,
                    buildCount);
        std::printf("  one row widget (%d widgets): %.2f ms, anchor a plain row of as many bare "
                    "widgets %.2f ms, ratio %.1f (goal <= 2 ms)\n",
                    children, widgetMs, plainMs, plainMs > 0 ? widgetMs / plainMs : 0.0);
        std::printf("  one row widget's memory: %.0f KB, anchor the plain row %.0f KB, ratio %.1f "
                    "(goal <= 150 KB)\n",
                    widgetBytes / 1024, plainBytes / 1024,
                    plainBytes > 0 ? widgetBytes / plainBytes : 0.0);
        const double paintedBytes =
            widgetBytes + grownPer(heapBeforePaint, heapAfterPaint, buildCount);
        const double plainPaintedBytes =
            plainBytes + grownPer(heapAfterPlain, heapAfterPlainPaint, buildCount);
        std::printf("  the same after its first paint: %.0f KB, anchor %.0f KB, ratio %.1f\n",
                    paintedBytes / 1024, plainPaintedBytes / 1024,
                    plainPaintedBytes > 0 ? paintedBytes / plainPaintedBytes : 0.0);
        std::printf("  scrolling page by page, slowest frame: %.1f ms, anchor a plain QTreeView "
                    "over the same rows %.1f ms, ratio %.1f (goal <= 16 ms)\n",
                    frames.slowestMs, plainFrames.slowestMs,
                    plainFrames.slowestMs > 0 ? frames.slowestMs / plainFrames.slowestMs : 0.0);
        // One slow frame in a thousand reads differently from many: how often the goal was
        // missed, beside the anchor's count.
        std::printf("  frames over 16 ms: %d of %d, anchor %d of %d\n", frames.overGoal,
                    frames.frames, plainFrames.overGoal, plainFrames.frames);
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
