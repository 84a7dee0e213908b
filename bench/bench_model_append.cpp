// Appends file rows to the conversion list (no view attached), one at a time as the file loader
// hands them over, each filled with its source and profile, and reports the time and the heap
// memory per row, beside the anchor: as many rows of the same texts appended to a
// QStandardItemModel. Run: build/bench/bench_model_append [rows] (default 10000).
#include "bench/benchmedia.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"
#include "profiles/tcprofilegroup.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>

#include <cstdio>
#include <cstring>

// The anchor runs first and its model is freed before the list's heap reading, so neither figure
// holds the other's rows; the list's destruction is timed last.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A count that is not a positive number falls back to one row: atoi gives 0 for "abc" and -5
    // for "-5", and both become 1.
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;

    // The catalogue holds one group with one MP4 profile, both with id 1; profileIndex, looked up
    // by these ids, is the profile every row is given.
    TcProfileModel profiles;
    auto* group = new TcProfileGroup(1, QStringLiteral("Video"), &profiles);
    group->setModel(&profiles);
    profiles.rootGroup()->addChildGroup(group, 1);
    profiles.addGroup(group);
    auto* profile = new TcProfileItem(&profiles);
    profile->setId(1);
    profile->setName(QStringLiteral("MP4"));
    profile->setModel(&profiles);
    profile->format_ext = QStringLiteral(".mp4");
    profile->format_name = QStringLiteral("mp4");
    profile->video_codec_name = QStringLiteral("libx264");
    profile->audio_codec_name = QStringLiteral("aac");
    profile->width = 1280;
    profile->height = 720;
    profile->channel = 2;
    group->addMember(profile, 1);
    group->finalize();
    profiles.addProfile(profile);
    const QModelIndex profileIndex = profiles.indexOf(1, 1);

    // Sixteen media descriptions are used in turn: row i takes entry i % 16, so row 20 takes entry
    // 4. The list is not changed afterwards, so the pointers handed to the rows stay on these
    // entries.
    QList<TcMediaInfo> media;
    for (int i = 0; i < 16; ++i) {
        media.append(kxBenchTypicalMedia(i));
    }

    // The anchor: Qt's own item model given one row of the same texts each time.
    double anchorUs = 0, anchorBytes = 0;
    {
        const size_t before = kxBenchHeapInUse();
        QElapsedTimer clock;
        clock.start();
        // Built inside the timed span and still alive at the second heap reading, so its rows
        // count in both figures.
        QStandardItemModel plain;
        for (int i = 0; i < rows; ++i) {
            const TcMediaInfo& info = media.at(i % media.size());
            // The same three texts a list row carries: path, duration and profile name; the path
            // pads i to five digits, so row 42 reads clip00042.mkv.
            plain.appendRow(
                {new QStandardItem(
                     QStringLiteral("/media/videos/clip%1.mkv").arg(i, 5, 10, QLatin1Char('0'))),
                 new QStandardItem(QString::number(info.duration)),
                 new QStandardItem(QStringLiteral("MP4"))});
        }
        // Microseconds per row: 50,000,000 ns over 10000 rows gives 5.0.
        anchorUs = clock.nsecsElapsed() / 1e3 / rows;
        const size_t after = kxBenchHeapInUse();
        // A heap that shrank between the readings counts as zero growth instead of wrapping the
        // unsigned difference.
        anchorBytes = double(after > before ? after - before : 0) / rows;
    }

    const size_t heapBefore = kxBenchHeapInUse();
    QElapsedTimer timer;
    timer.start();
    {
        TcVideoModel model;
        const char* const keys[] = {"File Name", nullptr};
        model.setColumnKeys(keys);
        model.setProfileModel(&profiles);
        qint64 lastReport = 0;
        for (int i = 0; i < rows; ++i) {
            auto* row = new TcVideoItem(&model);
            row->setSource(
                QStringLiteral("/media/videos/clip%1.mkv").arg(i, 5, 10, QLatin1Char('0')),
                profileIndex, &media.at(i % media.size()), QImage(), false);
            model.rootItem()->insertChildAt(row, -1);
            // Progress goes to stderr after the last row and whenever more than 2000 ms passed
            // since the last report, keeping stdout for results; the printing falls inside the
            // timed span.
            if (i + 1 == rows || timer.elapsed() - lastReport > 2000) {
                lastReport = timer.elapsed();
                std::fprintf(stderr, "  %d rows, %lld ms\n", i + 1, (long long)lastReport);
            }
        }
        const qint64 elapsed = timer.nsecsElapsed();
        const size_t heapAfter = kxBenchHeapInUse();
        std::printf("rows: %d\n", model.rowCount());
        std::printf("total: %.1f ms\n", elapsed / 1e6);
        const double us = elapsed / 1e3 / rows;
        const double bytes = double(heapAfter > heapBefore ? heapAfter - heapBefore : 0) / rows;
        std::printf("time per row: %.1f us, anchor a QStandardItemModel row %.1f us, ratio %.1f\n",
                    us, anchorUs, anchorUs > 0 ? us / anchorUs : 0.0);
        std::printf("memory per row: %.0f bytes, anchor %.0f bytes, ratio %.1f\n", bytes,
                    anchorBytes, anchorBytes > 0 ? bytes / anchorBytes : 0.0);
        // Restarted here, the timer covers only leaving the block, which destroys the model with
        // all its rows.
        timer.restart();
    }
    std::printf("removal of the list: %.1f ms\n", timer.nsecsElapsed() / 1e6);
    return 0;
}
