/*
 * Drives QTCPreviewWrapper over the real player library on a short MP4 generated into a temporary
 * folder, and checks composePreviewArguments, which turns edit settings into an argument list plus
 * an AVPreviewContext. record builds the one-input TcEditSettings every case starts from,
 * openRender opens it with fixed sizes, and openPausedAtFirstFrame waits for the first rendered
 * picture before a case feeds frames by hand through onOutputRender. The cases cover the command
 * rules in each state, the end of playback, seeking and stepping, the stored pixel order, frames
 * racing a reading thread, stereo originals, open and close cycles, and watermark file copies.
 */
#include "tests/support/kxtestharness.h"

#include "loading/qtcpreviewwrapper.h"
#include "loading/tcmediaprobe.h"
#include "model/tcmediainputitem.h"
#include "records/tceditsettings.h"
#include "records/tcpreviewarguments.h"
#include "tests/loading/kxmediafixtures.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

// The preview wrapper over the real player library on a generated clip, and the preview's
// argument list.
class TestQTCPreviewWrapper : public QObject
{
    Q_OBJECT

private:
    // Holds the generated clip and the watermark images; the folder and its files go away with the
    // test object.
    QTemporaryDir m_dir;
    // Path of the generated clip, set once in initTestCase and shared by every case.
    QString m_clip;

    // Builds settings for one file with its engine URI, media info probed from the file itself and
    // full volume, so the argument tests see the clip's real streams.
    TcEditSettings record(const QString& path) const
    {
        TcEditSettings settings;
        TcInputFile* input = TcInputFile::create(TcInputFile::OwnSource);
        input->setUri(TcMediaInputItem::engineUri(path));
        getMediaFileInfo(path, &input->info);
        settings.addInput(input, true);
        settings.volume = TcEditSettings::FullVolume;
        return settings;
    }

    // Judged by the cases below, the first size pair asks for originals (0, 0 asks for none), the
    // second sets the rendered frame to 160x120 and the third sets the snapshot picture to
    // 320x240.
    static bool openRender(QTCPreviewWrapper& wrapper, const TcEditSettings& settings)
    {
        return wrapper.openInput(0, 0, 160, 120, 320, 240, 4, 3, 0, 0, &settings);
    }

    // The clip opened paused, once its first picture has come (the wrapper then keeps frames).
    void openPausedAtFirstFrame(QTCPreviewWrapper& wrapper)
    {
        QVERIFY(openRender(wrapper, record(m_clip)));
        // The spy is attached before openPaused, so a first frame that arrives straight away is
        // still counted.
        QSignalSpy rendered(&wrapper, &QTCPreviewWrapper::gotOutputRender);
        QVERIFY(wrapper.openPaused());
        QTRY_COMPARE_WITH_TIMEOUT(rendered.size(), 1, 5000);
    }

private slots:
    void initTestCase()
    {
        // A machine without ffmpeg fails the run instead of skipping it.
        if (!KxMediaFixtures::haveFfmpeg())
            QFAIL("ffmpeg is not installed");
        QVERIFY(m_dir.isValid());
        // The 160x120 frame size here is what the render and original size checks below compare
        // against.
        m_clip = KxMediaFixtures::mp4(m_dir.path(), QStringLiteral("clip.mp4"),
                                      QStringLiteral("160x120"), 3);
        QVERIFY(!m_clip.isEmpty());
    }

    void argumentsOfAPlainFile()
    {
        TcEditSettings settings = record(m_clip);
        // Trim and crop are set with their flags, yet the spec below must carry neither: they
        // travel in the context instead.
        settings.trim = {1.5, 0.5};
        settings.crop = {2, 4, 60, 40, 1};
        settings.flags = TcEditSettings::TrimFlag | TcEditSettings::CropFlag;
        // A value already in the list must stay first, because the function appends to the list
        // instead of replacing it, giving five entries.
        QStringList arguments{QStringLiteral("kept")};
        AVPreviewContext context{};
        composePreviewArguments(settings, arguments, context);
        QCOMPARE(arguments.size(), 5);
        QCOMPARE(arguments.mid(0, 4),
                 (QStringList{QStringLiteral("kept"), QStringLiteral("dummy"),
                              QStringLiteral("-report"), QStringLiteral("-i")}));
        const QString spec = arguments.at(4);
        // The input spec is the last entry; the message prints it when the prefix check fails.
        QVERIFY2(spec.startsWith(QStringLiteral("normal=raw:ffmpeg,probep:")), qPrintable(spec));
        QVERIFY(spec.contains(QStringLiteral(",fn:ufile:")));
        QVERIFY(!spec.contains(QStringLiteral("trim:")));
        QVERIFY(!spec.contains(QStringLiteral("crop")));
        QCOMPARE(context.trimStart, 1.5);
        QCOMPARE(context.crop.w, 60);
        QCOMPARE(context.crop.zoom, 1);
        QCOMPARE(context.flags, int(settings.flags));
        // Full volume in the settings is expected to come out as 256 in the context.
        QCOMPARE(context.volume, 256);
        // The generated clip is expected to map to video stream 0, audio stream 1 and no subtitle
        // stream (-1).
        QCOMPARE(context.videoStream, 0);
        QCOMPARE(context.audioStream, 1);
        QCOMPARE(context.subtitleStream, -1);
    }

    void argumentsOfATrackAnd3D()
    {
        TcEditSettings settings = record(m_clip);
        // With a start offset of 120 and a duration of 60, the spec gets trim:120000:180000, that
        // is 120 times 1000 and (120 + 60) times 1000.
        settings.inputs[0]->startOffset = 120;
        settings.inputs[0]->info.duration = 60;
        settings.video3D = {TcVideo3DBlock::MultiStreamInput, 1, 2, 0, 5, 1};
        settings.flags = TcEditSettings::Video3DFlag;
        QStringList arguments;
        AVPreviewContext context{};
        composePreviewArguments(settings, arguments, context);
        QVERIFY2(arguments.last().contains(QStringLiteral(",trim:120000:180000,fn:")),
                 qPrintable(arguments.last()));
        // The stereo block is set with nonzero leading fields, but the context is expected to hold
        // 0 for input type and layout, while the depth of 5 passes through.
        QCOMPARE(context.stereo.inputType, 0);
        QCOMPARE(context.stereo.inputLayout, 0);
        QCOMPARE(context.stereo.depth, 5);
        // The 3D flag is dropped from the context's flags even though the settings set it.
        QCOMPARE(context.flags & int(TcEditSettings::Video3DFlag), 0);
    }

    void swapRedBlue_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("byteCount");
        QTest::addColumn<bool>("swapped");
        // For 3 by 2, a count of 24 means rows of 12 bytes, 9 of pixels and 3 of padding; 4 by 1
        // with 12 bytes has no padding.
        QTest::newRow("padded rows") << 3 << 2 << 24 << true;
        QTest::newRow("exact rows") << 4 << 1 << 12 << true;
        // The same 3 by 2 frame with rows of exactly 9 bytes (18 in all) is refused and left
        // untouched, as is zero width.
        QTest::newRow("unpadded count") << 3 << 2 << 18 << false;
        QTest::newRow("zero width") << 0 << 2 << 0 << false;
    }
    void swapRedBlue()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, byteCount);
        QFETCH(bool, swapped);
        // At least one byte is allocated so data() points into a real buffer for the zero row; the
        // byteCount passed below stays the table's value.
        QByteArray bytes(qMax(byteCount, 1), '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i);
        const QByteArray before = bytes;
        QCOMPARE(QTCPreviewWrapper::swapRedBlue(reinterpret_cast<uchar*>(bytes.data()), byteCount,
                                                width, height),
                 swapped);
        if (!swapped) {
            QCOMPARE(bytes, before);
            return;
        }
        // Only the first pixel is checked: its first and third bytes trade places and the middle
        // one stays.
        QCOMPARE(bytes.at(0), before.at(2));
        QCOMPARE(bytes.at(2), before.at(0));
        QCOMPARE(bytes.at(1), before.at(1));
        // For the padded row, 24 / 2 = 12 is more than 9, so byte 9, the first padding byte, must
        // be unchanged.
        const int rowStep = byteCount / height;
        if (rowStep > width * 3) // padding stays
            QCOMPARE(bytes.at(width * 3), before.at(width * 3));
    }

    void commandsFollowTheStateTable()
    {
        const TcEditSettings settings = record(m_clip);
        QTCPreviewWrapper wrapper;
        // Each command answers false when the state does not allow it; here nothing is open yet.
        QVERIFY(!wrapper.play()); // nothing open
        // Settings are required; a null pointer makes the open fail.
        QVERIFY(!wrapper.openInput(0, 0, 160, 120, 0, 0, 1, 1, 0, 0, nullptr));
        QVERIFY(openRender(wrapper, settings));
        QSignalSpy started(&wrapper, &QTCPreviewWrapper::previewStarted);
        QSignalSpy paused(&wrapper, &QTCPreviewWrapper::previewPaused);
        QSignalSpy stopped(&wrapper, &QTCPreviewWrapper::previewStopped);
        QSignalSpy rendered(&wrapper, &QTCPreviewWrapper::gotOutputRender);
        QSignalSpy progress(&wrapper, &QTCPreviewWrapper::progressChanged);
        // Once opened but not yet playing, pause and snapshot are refused.
        QVERIFY(!wrapper.pause());
        QVERIFY(!wrapper.snapshot());
        QVERIFY(wrapper.play());
        // A second play while playing is refused and emits no second previewStarted.
        QVERIFY(!wrapper.play());
        QCOMPARE(started.size(), 1);
        QCOMPARE(wrapper.previewState(), int(QTCPreviewWrapper::Playing));
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty(), 10000);
        // The first progress value reported is 1.
        QCOMPARE(progress.first().first().toInt(), 1);
        QImage frame;
        // Asked again after a wait, the read could meet a frame being stored: keep its answer.
        QVERIFY(QTest::qWaitFor([&] { return wrapper.renderImage(frame); }, 5000));
        QCOMPARE(frame.size(), QSize(160, 120));
        // openRender passed 0, 0 for the original size, so no original frame is kept.
        QVERIFY(!wrapper.originalImage(frame)); // none asked for

        QVERIFY(wrapper.pause());
        QCOMPARE(paused.size(), 1);
        // A snapshot is allowed while paused; its picture arrives later at the third size pair,
        // 320x240.
        QVERIFY(wrapper.snapshot());
        QTRY_VERIFY_WITH_TIMEOUT(wrapper.pictureImage(frame), 5000);
        QCOMPARE(frame.size(), QSize(320, 240));
        // Play from paused resumes and emits previewStarted a second time.
        QVERIFY(wrapper.play()); // resumes
        QCOMPARE(started.size(), 2);

        // stop is idempotent and may be called from a slot of its own signal.
        connect(&wrapper, &QTCPreviewWrapper::previewStopped, &wrapper,
                [&wrapper] { QVERIFY(!wrapper.stop()); });
        // The first stop succeeds and emits once; the nested call from the slot above returns
        // false.
        QVERIFY(wrapper.stop());
        QCOMPARE(stopped.size(), 1);
        QVERIFY(!wrapper.stop());
        // Once stopped, play and seek are refused until the wrapper is opened again.
        QVERIFY(!wrapper.play());
        QVERIFY(!wrapper.seek(1));
        // The stopped count is read through kxTestSettled so that a late second signal would still
        // be caught.
        QCOMPARE(kxTestSettled([&] { return stopped.size(); }), 1);
        QCOMPARE(wrapper.previewState(), int(QTCPreviewWrapper::Stopped));
    }

    void endStopsOnce()
    {
        TcEditSettings settings = record(m_clip);
        // Starting the trim at 2.7 lets playback reach the clip's end on its own, without a stop
        // call.
        settings.trim = {2.7, 0};
        QTCPreviewWrapper wrapper;
        QVERIFY(openRender(wrapper, settings));
        QSignalSpy stopped(&wrapper, &QTCPreviewWrapper::previewStopped);
        QVERIFY(wrapper.play());
        QTRY_COMPARE_WITH_TIMEOUT(stopped.size(), 1, 10000);
        QCOMPARE(wrapper.previewState(), int(QTCPreviewWrapper::Stopped));
        // After the end has already stopped the wrapper, stop returns false and adds no signal.
        QVERIFY(!wrapper.stop()); // closes, emits nothing
        QCOMPARE(kxTestSettled([&] { return stopped.size(); }), 1);
    }

    void openPausedSeeksAndSteps()
    {
        const TcEditSettings settings = record(m_clip);
        QTCPreviewWrapper wrapper;
        QVERIFY(openRender(wrapper, settings));
        QSignalSpy seekDone(&wrapper, &QTCPreviewWrapper::hasSeekDone);
        QSignalSpy rendered(&wrapper, &QTCPreviewWrapper::gotOutputRender);
        QVERIFY(wrapper.openPaused());
        QTRY_COMPARE_WITH_TIMEOUT(rendered.size(), 1, 5000);
        // hasSeekDone hands the cookie's address back unchanged, so a caller can match the answer
        // to its request.
        int cookie = 0;
        QVERIFY(wrapper.seekTo(2.0, &cookie));
        QTRY_COMPARE_WITH_TIMEOUT(seekDone.size(), 1, 5000);
        QCOMPARE(seekDone.first().first().value<void*>(), static_cast<void*>(&cookie));
        // The seek also renders a new frame, whose time (first argument) must lie within 0.2 of
        // 2.0.
        QTRY_COMPARE_WITH_TIMEOUT(rendered.size(), 2, 5000);
        QVERIFY(std::abs(rendered.last().first().toDouble() - 2.0) <= 0.2);
        QVERIFY(wrapper.stepFrame());
        QTRY_COMPARE_WITH_TIMEOUT(rendered.size(), 3, 5000);
        // A step renders a frame with a later time than the one reached by the seek.
        QVERIFY(rendered.last().first().toDouble() > rendered.at(1).first().toDouble());
        QVERIFY(wrapper.stop());
    }

    // The player's blue-green-red rows (padded past their pixels) become red-green-blue pixels.
    void storedFramesAreRedGreenBlue()
    {
        QTCPreviewWrapper wrapper;
        openPausedAtFirstFrame(wrapper);
        // A QVERIFY inside the helper only returns from the helper, so its failure is checked
        // here.
        if (QTest::currentTestFailed())
            return;
        // Rows are 22 bytes: 15 of pixels and 7 of padding filled with 0xee. Pixel bytes count y *
        // 50 + x, at most 114.
        const int width = 5, height = 3, lineSize = width * 3 + 7;
        std::vector<uint8_t> pixels(size_t(lineSize) * height, 0xee);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width * 3; ++x)
                pixels[size_t(y) * lineSize + x] = uint8_t(y * 50 + x);
        // Called directly, as the player's callback would be, with a stride wider than the pixels.
        wrapper.onOutputRender(pixels.data(), width, height, lineSize, 1.0);
        QImage shown;
        QVERIFY(wrapper.renderImage(shown));
        QCOMPARE(shown.size(), QSize(width, height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* bgr = pixels.data() + y * lineSize + x * 3;
                // Each stored pixel takes red from the third source byte and blue from the first,
                // and the padding never shows.
                QCOMPARE(shown.pixel(x, y), qRgb(bgr[2], bgr[1], bgr[0]));
            }
        QVERIFY(wrapper.stop());
    }

    // A frame that arrives while the view copies the last one replaces it all the same: paused,
    // that frame (an edit shown, a step) may be the last one to come.
    void framesArrivingWhileTheViewReadsAreKept()
    {
        QTCPreviewWrapper wrapper;
        openPausedAtFirstFrame(wrapper);
        if (QTest::currentTestFailed())
            return;

        // A second thread copies the stored frame in a tight loop to contend with the writes
        // below.
        std::atomic<bool> reading{true};
        std::thread view([&] {
            QImage copy;
            while (reading.load())
                wrapper.renderImage(copy);
        });
        const int width = 320, height = 240;
        std::vector<uint8_t> pixels(size_t(width) * height * 3);
        int lost = 0;
        bool unreadable = false;
        for (int i = 1; i <= 200 && !unreadable; ++i) {
            std::fill(pixels.begin(), pixels.end(), uint8_t(i));
            // Every frame is filled with its own number, 1 to 200, so the first byte of a read
            // copy tells which frame it is.
            wrapper.onOutputRender(pixels.data(), width, height, width * 3, i / 25.0);
            // The read gives way while the view holds the frame; it must get its turn.
            QImage shown;
            const QDeadlineTimer deadline(30000);
            // A failed read is retried; the deadline is only checked after a failure, and once it
            // has passed the loop ends.
            while (!wrapper.renderImage(shown) && !(unreadable = deadline.hasExpired()))
                std::this_thread::yield();
            // A read that succeeds but shows an older frame counts as lost.
            if (!unreadable && shown.constBits()[0] != uint8_t(i))
                ++lost;
        }
        reading = false;
        view.join();
        QVERIFY2(!unreadable, "the frame could not be read for 30 s");
        QCOMPARE(lost, 0);
        QVERIFY(wrapper.stop());
    }

    void doubleWidthOriginals()
    {
        TcEditSettings settings = record(m_clip);
        settings.video3D.inputType = TcVideo3DBlock::MultiStreamInput;
        QTCPreviewWrapper wrapper;
        // Only the first size pair is set here, 160x120, so the wrapper keeps originals and no
        // render frames.
        QVERIFY(wrapper.openInput(160, 120, 0, 0, 0, 0, 1, 1, 0, 0, &settings));
        QSignalSpy originals(&wrapper, &QTCPreviewWrapper::gotOutputOriginal);
        QVERIFY(wrapper.openPaused());
        QTRY_VERIFY_WITH_TIMEOUT(!originals.isEmpty(), 5000);
        QImage frame;
        QVERIFY(QTest::qWaitFor([&] { return wrapper.originalImage(frame); }, 5000));
        QCOMPARE(frame.size(), QSize(160, 120));
        // For this stereo input type, the left 80 pixels of each checked row equal its right 80
        // pixels, at 3 bytes each.
        for (int y : {0, 60, 119})
            QCOMPARE(std::memcmp(frame.constScanLine(y), frame.constScanLine(y) + 80 * 3, 80 * 3),
                     0);
        AVPreview3D stereo{4097, 1, 1, 2, 3, 0};
        // update3D is expected to accept a new stereo block while the clip is open and paused.
        QVERIFY(wrapper.update3D(&stereo));
    }

    // Opening, playing with sound and letting go in every state leaves nothing behind (the
    // sanitizers watch); a stopped wrapper can open again.
    void openCloseLoops()
    {
        const TcEditSettings settings = record(m_clip);
        // The clip must carry audio, or the play cases would not exercise sound.
        QVERIFY(settings.firstSelectedAudio());
        for (int i = 0; i < 6; ++i) {
            auto wrapper = std::make_unique<QTCPreviewWrapper>();
            QVERIFY(openRender(*wrapper, settings));
            // i % 3 picks the state reached: 0 only opened, 1 playing, 2 opened paused. Odd passes
            // also let 40 ms go by.
            if (i % 3 == 1)
                QVERIFY(wrapper->play());
            else if (i % 3 == 2)
                QVERIFY(wrapper->openPaused());
            if (i % 2)
                QTest::qWait(40);
            // On pass 4, which is playing, the wrapper is stopped, opened again and played,
            // showing that a stopped wrapper can be reused.
            if (i == 4) {
                QVERIFY(wrapper->stop());
                QVERIFY(openRender(*wrapper, settings));
                QVERIFY(wrapper->play());
            }
            wrapper.reset();
            QCoreApplication::processEvents(); // queued callbacks of a wrapper that is gone
        }
    }

    void watermarkCopies()
    {
        // Three images are made: one with a plain name, one with a printf-style %03d and one with
        // %d.
        const QString plain = m_dir.filePath(QStringLiteral("mark.png"));
        const QString percent = m_dir.filePath(QStringLiteral("mark%03d.png"));
        const QString other = m_dir.filePath(QStringLiteral("other%d.png"));
        for (const QString& path : {plain, percent, other}) {
            QImage image(8, 8, QImage::Format_RGB888);
            image.fill(Qt::red);
            QVERIFY(image.save(path));
        }
        auto markOf = [](const QString& path) {
            // mark{} zeroes the buffer, so the copied UTF-8 bytes end in a zero.
            AVPreviewMark mark{};
            const QByteArray utf8 = path.toUtf8();
            std::memcpy(mark.mark_file, utf8.constData(), size_t(utf8.size()));
            return mark;
        };
        QString firstCopy;
        {
            QTCPreviewWrapper wrapper;
            AVPreviewMark mark = markOf(plain);
            wrapper.applyWatermarkCopy(mark);
            // A name with no percent sign is used as it is.
            QCOMPARE(QString::fromUtf8(mark.mark_file), plain);

            mark = markOf(percent);
            wrapper.applyWatermarkCopy(mark);
            firstCopy = QString::fromUtf8(mark.mark_file);
            // A name with a percent sign is replaced by a copy whose path has none and keeps the
            // .png ending.
            QVERIFY(firstCopy != percent);
            QVERIFY(!firstCopy.contains(QLatin1Char('%')));
            QVERIFY(firstCopy.endsWith(QStringLiteral(".png")));
            QVERIFY(QFile::exists(firstCopy));

            mark = markOf(percent);
            wrapper.applyWatermarkCopy(mark);
            // The same source given again gets the same copy, not a new one.
            QCOMPARE(QString::fromUtf8(mark.mark_file), firstCopy); // reused

            mark = markOf(other);
            wrapper.applyWatermarkCopy(mark);
            const QString secondCopy = QString::fromUtf8(mark.mark_file);
            QVERIFY(secondCopy != firstCopy);
            // A different source makes a new copy and deletes the previous one.
            QVERIFY(!QFile::exists(firstCopy));
            QVERIFY(QFile::exists(secondCopy));
            firstCopy = secondCopy;

            AVPreviewMark missing = markOf(m_dir.filePath(QStringLiteral("gone%d.png")));
            wrapper.applyWatermarkCopy(missing);
            // A missing source is left as it was, percent sign and all.
            QVERIFY(QString::fromUtf8(missing.mark_file).endsWith(QStringLiteral("gone%d.png")));
        }
        // Destroying the wrapper removes its last copy.
        QVERIFY(!QFile::exists(firstCopy)); // no copy is left behind
    }
};

KX_TEST_MAIN(TestQTCPreviewWrapper)
#include "tst_qtcpreviewwrapper.moc"
