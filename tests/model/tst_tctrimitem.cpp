/*
 * Tests trim rows: a source row cut into segment rows, either merged into one output file or kept
 * as one row per segment. Each test builds its rows with the list fixture's helpers (addRow,
 * addTrim, makeTrim, addDvd, makeBd). It then checks the naming of clips and segments, renumbering
 * after moves and removals, and what a merged row shows and accepts compared with its segments. It
 * also checks how edit records, check states and profiles spread between the row, its segments and
 * its outputs. init builds a fresh list before every test, and cleanup fails the test unless
 * tearDownList() reports 0.
 */
#include "tests/support/kxtestharness.h"

#include "model/tccolumnkey.h"
#include "model/tcmediainputitem.h"
#include "model/tcvideoitem.h"
#include "records/tceditsettings.h"
#include "tests/model/listfixtures.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// The column keys as QString, the form that data() and flags() take, so every check below names
// its cell the same way.
const QString kFileName = QLatin1String(TcColumnKey::FileName);
const QString kDuration = QLatin1String(TcColumnKey::Duration);
const QString kOriginal = QLatin1String(TcColumnKey::OriginalLength);
const QString kProfile = QLatin1String(TcColumnKey::Profile);
const QString kOutputName = QLatin1String(TcColumnKey::OutputName);
// Each pair is a start and an end in seconds, giving segments of 60, 90 and 1 second
// (segmentFillers shows {10, 70} becoming start 10, length 60).
const QList<std::pair<int, int>> kThreePieces{{0, 60}, {100, 190}, {300, 301}};

// Reads each segment's first output name in child order, so a test can see that output names are
// renumbered together with the segment names.
QStringList segmentOutputNames(const TcTrimItem* trim)
{
    QStringList names;
    for (int i = 0; i < trim->childCount(); ++i) {
        names.append(trim->segment(i)->firstOutput()->baseName());
    }
    return names;
}

} // namespace

class TestTcTrimItem : public KxListTestBase
{
    Q_OBJECT

private slots:
    void init() { setUpList(); }
    void cleanup() { QCOMPARE(tearDownList(), 0); }
    void clipNames_data();
    void clipNames();
    void sameFileTwice();
    void segmentsFollowTheOrder();
    void segmentFillers();
    void sourceBaseName_data();
    void sourceBaseName();
    void mergedRow();
    void mergedRowCheckState();
    void mergedRowProfile();
    void mergedRowValidation();
    void unmergedRow();
    void discSources();
    void editRecords();
    void fromEarlierTrimRow();
};

// Each row picks a source kind; the path is only used for "file". The clip name is "Clip-" plus a
// base name, and the segment names are that base plus "-Segment N". The rows show that only the
// last extension is cut, that a name which is nothing but ".mkv" is kept whole, and that "%1"
// stays literal.
void TestTcTrimItem::clipNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("clipName");
    QTest::addColumn<QString>("firstSegment");

    QTest::newRow("file") << "file"
                          << "/v/holiday.mp4"
                          << "Clip-holiday"
                          << "holiday-Segment 1";
    QTest::newRow("last extension only") << "file"
                                         << "/v/a.b.mkv"
                                         << "Clip-a.b"
                                         << "a.b-Segment 1";
    QTest::newRow("leading dot kept") << "file"
                                      << "/v/.mkv"
                                      << "Clip-.mkv"
                                      << ".mkv-Segment 1";
    QTest::newRow("percent kept") << "file"
                                  << "/v/50%1.mp4"
                                  << "Clip-50%1"
                                  << "50%1-Segment 1";
    QTest::newRow("dvd title") << "title"
                               << ""
                               << "Clip-DISC_Title_1"
                               << "DISC_Title_1-Segment 1";
    QTest::newRow("dvd chapter") << "chapter"
                                 << ""
                                 << "Clip-DISC_Chapter_1_2"
                                 << "DISC_Chapter_1_2-Segment 1";
    QTest::newRow("blu-ray") << "bd"
                             << ""
                             << "Clip-MOVIE_Playlist_800"
                             << "MOVIE_Playlist_800-Segment 1";
}

// Builds the source for the row's kind, cuts it into two pieces without merging, and checks every
// place the clip and segment names appear, plus where the new trim row lands in the list.
void TestTcTrimItem::clipNames()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);
    QFETCH(QString, clipName);
    QFETCH(QString, firstSegment);
    TcVideoModelItem* source = nullptr;
    if (kind == QLatin1String("file")) {
        source = addRow(path, KxProfileFixture::Mp4, kxMediaInfo(1, 1, 0, 600));
    } else if (kind == QLatin1String("bd")) {
        // The Blu-ray item is appended at the end of the root (-1), and its first child is the
        // source.
        TcBDItem* bd = makeBd(1);
        m_model->rootItem()->insertChildAt(bd, -1);
        source = bd->child(0);
    } else {
        // For the chapter case, the chapter container's child(1) is the row named ..._Chapter_1_2.
        TcDVDItem* dvd = addDvd({600}, 2);
        auto* title = qobject_cast<TcDVDTitleItem*>(dvd->child(0));
        // The static_cast gives both branches of the conditional the same type.
        source = kind == QLatin1String("title") ? static_cast<TcVideoModelItem*>(title)
                                                : title->chapterContainer()->child(1);
    }
    TcTrimItem* trim = addTrim(source, {{0, 60}, {100, 200}}, false);
    QCOMPARE(trim->name(), clipName);
    QCOMPARE(trim->data(kFileName, Qt::DisplayRole).toString(), clipName);
    // No name here holds a character a file name cannot: the output's name is the clip's.
    QCOMPARE(trim->firstOutput()->baseName(), clipName);
    QCOMPARE(trim->child(0)->name(), firstSegment);
    QCOMPARE(trim->segment(0)->firstOutput()->baseName(), firstSegment);
    // The second segment is named like the first but ends in '2' instead of '1'.
    QCOMPARE(trim->child(1)->name(), firstSegment.chopped(1) + QLatin1Char('2'));
    // segmentNameBase() is exactly the part of a segment name before "-Segment 1".
    QCOMPARE(trim->segmentNameBase() + QStringLiteral("-Segment 1"), firstSegment);
    // A new trim row is appended as the last top-level row.
    QCOMPARE(indexOf(trim).row(), m_model->rootItem()->childCount() - 1);
}

// A second clip of the same file gets "(1)" added to its base name. That decorated base is also
// used for its segment names.
void TestTcTrimItem::sameFileTwice()
{
    TcVideoItem* first = addRow(QStringLiteral("/v/holiday.mp4"));
    TcVideoItem* second = addRow(QStringLiteral("/v/holiday.mp4"));
    TcTrimItem* a = addTrim(first, kThreePieces, false);
    TcTrimItem* b = addTrim(second, kThreePieces, false);
    QCOMPARE(a->name(), QStringLiteral("Clip-holiday"));
    QCOMPARE(b->name(), QStringLiteral("Clip-holiday(1)"));
    QCOMPARE(kxChildNames(b),
             QStringList({"holiday(1)-Segment 1", "holiday(1)-Segment 2", "holiday(1)-Segment 3"}));
    QString decorated;
    // uniqueClipName returns the next free clip name and writes the decorated base through the
    // pointer. Two clips already exist, so the answer is "(2)".
    QCOMPARE(m_model->uniqueClipName(QStringLiteral("holiday"), &decorated),
             QStringLiteral("Clip-holiday(2)"));
    QCOMPARE(decorated, QStringLiteral("holiday(2)"));
}

// Segment names follow the current order, while each segment's edit record moves with the item.
// The order goes [third, first, second] after moveTop, [first, third, second] after moveDown,
// [first, second, third] after moveBottom, then [first, third, second] again after moveUp. Each
// move call returns the new row.
void TestTcTrimItem::segmentsFollowTheOrder()
{
    TcVideoItem* source =
        addRow(QStringLiteral("/v/holiday.mp4"), KxProfileFixture::Mp4, kxMediaInfo(1, 1, 0, 600));
    TcTrimItem* trim = addTrim(source, kThreePieces, false);
    TcVideoModelItem* third = trim->child(2);
    QCOMPARE(third->editSettings()->trim.trimStart, 300.0);
    // Moving a segment must emit rowsMoved exactly once, so views follow the move.
    QSignalSpy moved(m_model.get(), &QAbstractItemModel::rowsMoved);
    QCOMPARE(m_model->moveTop(indexOf(third)), 0);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(trim->child(0), third);
    QCOMPARE(third->name(), QStringLiteral("holiday-Segment 1"));
    QCOMPARE(segmentOutputNames(trim),
             QStringList({"holiday-Segment 1", "holiday-Segment 2", "holiday-Segment 3"}));
    QCOMPARE(trim->child(1)->editSettings()->trim.trimStart, 0.0);
    QCOMPARE(m_model->moveDown(indexOf(third)), 1);
    QCOMPARE(trim->child(0)->editSettings()->trim.trimStart, 0.0);
    QCOMPARE(trim->child(0)->name(), QStringLiteral("holiday-Segment 1"));
    QCOMPARE(m_model->moveBottom(indexOf(third)), 2);
    QCOMPARE(m_model->moveUp(indexOf(third)), 1);
    QCOMPARE(third->name(), QStringLiteral("holiday-Segment 2"));

    TcVideoModelItem* next = nullptr;
    // Removing the first segment hands back, through next, the segment that takes its place. That
    // is third, which is renumbered to Segment 1.
    QVERIFY(m_model->removeItems({indexOf(trim->child(0))}, &next));
    QCOMPARE(next, third);
    QCOMPARE(kxChildNames(trim), QStringList({"holiday-Segment 1", "holiday-Segment 2"}));
    QCOMPARE(third->name(), QStringLiteral("holiday-Segment 1"));
}

// Checks what a single segment takes from its source row, and that the source row itself is left
// untouched. Then it checks each setFrom* entry point with a null source and with an earlier
// segment.
void TestTcTrimItem::segmentFillers()
{
    TcVideoItem* source =
        addRow(QStringLiteral("/v/holiday.mp4"), KxProfileFixture::Mp4, kxMediaInfo(1, 1, 0, 600));
    source->setSubtitleCheckState(true, true);
    // The trim flag is cleared on the source so the check below shows that the segment sets it on
    // its own record.
    source->editSettings()->flags &= ~uint32_t(TcEditSettings::TrimFlag);
    const double wholeLength = source->editSettings()->trim.trimLength;
    // makeTrim does not list the row, so this unique_ptr owns it and deletes it at the end of the
    // test.
    auto trim = std::unique_ptr<TcTrimItem>(makeTrim(source, {{10, 70}}, false));
    TcTrimMediaItem* segment = trim->segment(0);
    QCOMPARE(segment->type(), 18);
    QCOMPARE(segment->owner(), trim.get());
    const TcEditSettings* settings = segment->editSettings();
    QCOMPARE(settings->trim.trimStart, 10.0);
    QCOMPARE(settings->trim.trimLength, 60.0);
    QVERIFY(settings->flags & TcEditSettings::TrimFlag);
    QCOMPARE(segment->inputItem()->sourceUri(), QStringLiteral("/v/holiday.mp4"));
    QCOMPARE(segment->profileIndex(), mp4());
    bool enabled = false;
    bool checked = false;
    segment->subtitleCheckState(&enabled, &checked);
    QVERIFY(enabled && checked);
    QCOMPARE(source->editSettings()->trim.trimLength, wholeLength); // the row cut stays whole
    QVERIFY(!(source->editSettings()->flags & TcEditSettings::TrimFlag));

    // Without a source nothing changes.
    TcTrimMediaItem loose(m_model.get(), trim.get());
    QVERIFY(!loose.setFromSource(nullptr, 0, 1, mp4()));
    QVERIFY(!loose.setFromTrimItem(nullptr, 0, 1, mp4()));
    QVERIFY(!loose.setFromMediaItem(nullptr, 0, 1, false, mp4()));
    QVERIFY(!loose.inputItem()->editSettings()->firstInput());

    // A segment re-cut from an earlier one keeps that one's output when asked.
    segment->firstOutput()->setData(kOutputName, QStringLiteral("Mine"), Qt::EditRole);
    TcTrimMediaItem copied(m_model.get(), trim.get());
    // With keep set to true, the copy takes the earlier segment's output name "Mine" and its MP4
    // profile, ignoring the DV profile passed in. Its length is 30 - 20 = 10.
    QVERIFY(
        copied.setFromMediaItem(segment, 20, 30, true, m_profiles->index(KxProfileFixture::Dv)));
    QCOMPARE(copied.firstOutput()->baseName(), segment->firstOutput()->baseName());
    QCOMPARE(copied.firstOutput()->profileIndex(), mp4());
    QCOMPARE(copied.editSettings()->trim.trimLength, 10.0);
    TcTrimMediaItem fresh(m_model.get(), trim.get());
    // With keep set to false, the output is named from the source file ("holiday") and uses the
    // profile passed in, so its extension is ".dv".
    QVERIFY(
        fresh.setFromMediaItem(segment, 20, 30, false, m_profiles->index(KxProfileFixture::Dv)));
    QCOMPARE(fresh.firstOutput()->baseName(), QStringLiteral("holiday"));
    QCOMPARE(fresh.firstOutput()->extension(), QStringLiteral(".dv"));
    TcTrimMediaItem fromRow(m_model.get(), trim.get());
    QVERIFY(fromRow.setFromTrimItem(trim.get(), 5, 6, mp4()));
    QCOMPARE(fromRow.editSettings()->trim.trimStart, 5.0);
    // The listed row already holds "holiday.mp4".
    QCOMPARE(fromRow.firstOutput()->baseName(), QStringLiteral("holiday(1)"));
}

// The base name drops the folders and only the last suffix. A leading "apple:" prefix, in any
// letter case, is stripped too, and a dot in a folder name is not taken as a suffix.
void TestTcTrimItem::sourceBaseName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    QTest::newRow("file") << "/v/a.b.mkv"
                          << "a.b";
    QTest::newRow("no suffix") << "/v/clip"
                               << "clip";
    QTest::newRow("apple") << "apple:lib/x.y/Song.m4a"
                           << "Song";
    QTest::newRow("APPLE, dot in folder") << "APPLE:lib.x/Song"
                                          << "Song";
}

void TestTcTrimItem::sourceBaseName()
{
    QFETCH(QString, path);
    QFETCH(QString, base);
    QCOMPARE(TcTrimMediaItem::sourceBaseName(path), base);
}

// A merged trim row is one row of type 17 with a single output. The segments under it only lend
// their edit records and show no output cells of their own.
void TestTcTrimItem::mergedRow()
{
    TcVideoItem* source =
        addRow(QStringLiteral("/v/holiday.mp4"), KxProfileFixture::Mp4, kxMediaInfo(1, 1, 0, 600));
    TcTrimItem* trim = addTrim(source, kThreePieces, true);
    trim->child(1)->editSettings()->trim.trimLength = 90.5;
    // Lengths 60, 90.5 and 0.2 are set; the 0.2 segment counts as the full 600-second source, so
    // the duration is 60 + 90.5 + 600 = 750.5.
    trim->child(2)->editSettings()->trim.trimLength = 0.2; // the whole source counts
    QVERIFY(trim->mergeIntoOneFile());
    QCOMPARE(trim->type(), 17);
    QCOMPARE(trim->duration(), 750.5);
    // 750.5 seconds is shown as 00:12:30 with the fraction dropped; RawValueRole still gives
    // 750.5.
    QCOMPARE(trim->data(kDuration, Qt::DisplayRole).toString(), QStringLiteral("00:12:30"));
    QCOMPARE(trim->data(kDuration, TcVideoModelItem::RawValueRole).toDouble(), 750.5);
    // The original length is 00:30:00, which is 1800 seconds, or three times the 600-second
    // source.
    QCOMPARE(trim->data(kOriginal, Qt::DisplayRole).toString(), QStringLiteral("00:30:00"));
    // 129 is Qt::AlignLeft (0x01) | Qt::AlignVCenter (0x80).
    QCOMPARE(trim->data(kOriginal, Qt::TextAlignmentRole).toInt(), 129);
    QCOMPARE(trim->data(kProfile, Qt::DisplayRole).toString(), QStringLiteral("MP4 Video"));
    QCOMPARE(trim->data(kOutputName, Qt::DisplayRole).toString(),
             QStringLiteral("Clip-holiday.mp4"));
    QCOMPARE(trim->flags(kFileName), Qt::ItemIsUserCheckable);
    QCOMPARE(trim->flags(kProfile), Qt::ItemIsEditable);
    QCOMPARE(trim->outputCount(false), 1);
    QCOMPARE(trim->profileIndex(), mp4());
    // The frame rate is stored times 1000, so 25000 means 25 frames per second.
    QCOMPARE(trim->frameRateX1000(), 25000);
    // A merged row keeps no edit record or audio track table of its own; these belong to its
    // source and segments.
    QVERIFY(!trim->editSettings());
    QVERIFY(!trim->audioTrackTable());

    // The segments only lend their records.
    TcTrimMediaItem* segment = trim->segment(0);
    QVERIFY(!segment->data(kFileName, Qt::CheckStateRole).isValid());
    QCOMPARE(segment->data(kFileName, Qt::DecorationRole).typeId(), int(QMetaType::QImage));
    QCOMPARE(segment->data(kFileName, Qt::DisplayRole).toString(),
             QStringLiteral("holiday-Segment 1"));
    QCOMPARE(segment->data(kDuration, Qt::DisplayRole).toString(), QStringLiteral("00:01:00"));
    QVERIFY(!segment->data(kProfile, Qt::DisplayRole).isValid());
    QVERIFY(!segment->data(kOutputName, Qt::DisplayRole).isValid());
    QCOMPARE(segment->flags(kFileName), Qt::NoItemFlags);
    QCOMPARE(segment->flags(kProfile), Qt::NoItemFlags);
    QVERIFY(!segment->profileIndex().isValid());
    QCOMPARE(segment->outputCount(false), 0);
    QVERIFY(!segment->outputSettings(0, false));
    QVERIFY(!segment->setData(kOutputName, QStringLiteral("x"), Qt::EditRole));
    // With no output of their own, a segment's validateOutput, prepareConversion and
    // checkOutputNameUnique all pass, even with null arguments.
    QVERIFY(segment->validateOutput(nullptr, QString()));
    QVERIFY(segment->prepareConversion(QString(), nullptr));
    QVERIFY(segment->checkOutputNameUnique(nullptr, QStringLiteral("holiday-Segment 2.mp4")));
    // addOutput is refused for a merged segment, so it stays childless.
    QVERIFY(!m_model->addOutput(indexOf(segment)));
    QCOMPARE(segment->childCount(), 0);

    // The Output Name cell is not told of success, but the name is taken.
    QVERIFY(!trim->setData(kOutputName, QStringLiteral("Best"), Qt::EditRole));
    QCOMPARE(trim->data(kOutputName, Qt::DisplayRole).toString(), QStringLiteral("Best.mp4"));
    QVERIFY(!m_model->addOutput(indexOf(trim)));
}

// A merged row's check state is stored on its single output. The segments keep their own state (2)
// when the row is unchecked.
void TestTcTrimItem::mergedRowCheckState()
{
    TcTrimItem* trim = addTrim(addRow(QStringLiteral("/v/holiday.mp4")), kThreePieces, true);
    // Unchecking through the model sets the output to 0, so no checked output is counted.
    QVERIFY(m_model->setData(indexOf(trim), 0, Qt::CheckStateRole));
    QCOMPARE(trim->firstOutput()->checkState(), 0);
    QCOMPARE(trim->segment(0)->checkState(), 2);
    QCOMPARE(trim->outputCount(true), 0);
    // A change reported by the outputs is taken over by the row.
    trim->firstOutput()->setCheckState(2);
    QCOMPARE(trim->checkState(), 2);
    QCOMPARE(trim->outputCount(true), 1);
    // Removing a segment leaves the state to the outputs.
    trim->firstOutput()->setCheckState(0);
    TcVideoModelItem* next = nullptr;
    // After the removal the row reads its state back from the output (0), and two segments remain.
    QVERIFY(m_model->removeItems({indexOf(trim->child(1))}, &next));
    QCOMPARE(trim->checkState(), 0);
    QCOMPARE(trim->childCount(), 2);
}

// Setting a profile on a merged row goes to its output, and the profile's 3D output type (11) is
// copied into the source's and every segment's edit record. The segments still get no profile
// index.
void TestTcTrimItem::mergedRowProfile()
{
    TcProfileItem* threeD = m_profiles->add(40, QStringLiteral("3D"), QStringLiteral(".mkv"),
                                            QStringLiteral("matroska"), QStringLiteral("libx264"),
                                            1280, 720, QStringLiteral("aac"), 2);
    threeD->a3d_output = 11;
    TcTrimItem* trim = addTrim(addRow(QStringLiteral("/v/holiday.mp4")), kThreePieces, true);
    QVERIFY(trim->setProfile(m_profiles->index(40), nullptr, false, true, nullptr));
    QCOMPARE(trim->profileIndex(), m_profiles->index(40));
    QCOMPARE(trim->sourceEditSettings()->video3D.outputType, 11);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(trim->child(i)->editSettings()->video3D.outputType, 11);
        QVERIFY(!trim->segment(i)->profileIndex().isValid());
    }
    QVERIFY(trim->checkProfile(threeD, false, false, nullptr));
    QVERIFY(trim->acceptProfile(trim->firstOutput(), threeD, false, true, nullptr));

    // With two outputs nothing is shown or changed, and the answers are neutral.
    // (No list operation gives a trim row a second output; its outputs are never rows.)
    trim->outputsItem()->addOutputNotify(nullptr, 0);
    QCOMPARE(trim->outputCount(false), 2);
    QVERIFY(!trim->data(kProfile, Qt::DisplayRole).isValid());
    QVERIFY(!trim->data(kOutputName, Qt::DisplayRole).isValid());
    QCOMPARE(trim->flags(kProfile), Qt::NoItemFlags);
    QCOMPARE(trim->flags(kOutputName), Qt::NoItemFlags);
    QVERIFY(!trim->profileIndex().isValid());
    QVERIFY(trim->setProfile(mp4(), nullptr, false, true, nullptr));
    QCOMPARE(trim->firstOutput()->profileIndex(), m_profiles->index(40));
    QCOMPARE(trim->sourceEditSettings()->video3D.outputType, 11);
}

// Checks when a merged row's output fails validation and which reason it gives, and that an
// unmerged row has nothing of its own to fail on.
void TestTcTrimItem::mergedRowValidation()
{
    QTemporaryDir dir;
    TcTrimItem* trim = addTrim(addRow(QStringLiteral("/v/holiday.mp4")), kThreePieces, true);
    QString why;
    QVERIFY(trim->validateOutput(&why, dir.path()));
    // A 256-character name under the temporary folder is rejected with the system path-length
    // message written into why.
    QVERIFY(!trim->validateOutput(&why, dir.path() + QLatin1Char('/') + QString(256, 'd')));
    QCOMPARE(why, QStringLiteral("File path surpass the limitation of system."));
    // An audio-only output for a source without sound: the source's own reason.
    TcVideoItem* silent =
        addRow(QStringLiteral("/v/silent.mp4"), KxProfileFixture::Mp4, kxMediaInfo(1, 0));
    TcTrimItem* quiet = addTrim(silent, kThreePieces, true);
    // An MP3 (audio-only) profile on a source that has no audio stream makes validation fail. The
    // reason names the source file.
    QVERIFY(quiet->firstOutput()->setProfile(m_profiles->index(KxProfileFixture::Mp3), nullptr,
                                             true, true, nullptr));
    QVERIFY(!quiet->validateOutput(&why, dir.path()));
    QVERIFY2(why.contains(QStringLiteral("silent.mp4")), qPrintable(why));
    // Without a profile.
    auto bare = std::make_unique<TcTrimItem>(m_model.get());
    // setFromMediaItem takes the source, whether to merge, and a profile index. An invalid index
    // leaves the merged row without a profile.
    bare->setFromMediaItem(silent, true, QModelIndex());
    QVERIFY(!bare->validateOutput(&why, dir.path()));
    QCOMPARE(why, QStringLiteral("Output profile is empty."));
    QVERIFY(!bare->prepareConversion(dir.path(), nullptr));
    // Not merged: nothing of its own to check.
    bare = std::make_unique<TcTrimItem>(m_model.get());
    bare->setFromMediaItem(silent, false, QModelIndex());
    QVERIFY(bare->validateOutput(&why, dir.path()));
    QVERIFY(bare->prepareConversion(dir.path(), nullptr));
}

// An unmerged trim row has no duration, output or profile; setProfile on it returns true but
// leaves the segments' profiles alone. Each segment acts as a full row with its own output. Check
// states flow both ways between the row and its segments.
void TestTcTrimItem::unmergedRow()
{
    TcVideoItem* source =
        addRow(QStringLiteral("/v/holiday.mp4"), KxProfileFixture::Mp4, kxMediaInfo(1, 1, 0, 600));
    TcTrimItem* trim = addTrim(source, kThreePieces, false);
    QCOMPARE(trim->duration(), 0.0);
    QCOMPARE(trim->outputCount(false), 0);
    QVERIFY(!trim->outputSettings(0, false));
    QVERIFY(!trim->data(kProfile, Qt::DisplayRole).isValid());
    QVERIFY(!trim->data(kDuration, Qt::DisplayRole).isValid());
    // Only the unmerged row is tristate, because its state is gathered from several segments.
    QCOMPARE(trim->flags(kFileName), Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate);
    QCOMPARE(trim->flags(kProfile), Qt::NoItemFlags);
    QVERIFY(!trim->profileIndex().isValid());
    QVERIFY(!trim->checkProfile(nullptr, false, false, nullptr));
    QVERIFY(
        trim->setProfile(m_profiles->index(KxProfileFixture::Mp3), nullptr, false, true, nullptr));
    QCOMPARE(trim->segment(0)->profileIndex(), mp4()); // nothing changed

    // Each segment is a row of its own.
    TcTrimMediaItem* segment = trim->segment(1);
    QCOMPARE(segment->data(kProfile, Qt::DisplayRole).toString(), QStringLiteral("MP4 Video"));
    QCOMPARE(segment->data(kOutputName, Qt::DisplayRole).toString(),
             QStringLiteral("holiday-Segment 2.mp4"));
    QCOMPARE(segment->flags(kFileName), Qt::ItemIsUserCheckable);
    QCOMPARE(segment->outputCount(false), 1);
    QVERIFY(segment->setProfile(m_profiles->index(KxProfileFixture::Mp3), nullptr, false, true,
                                nullptr));
    QCOMPARE(segment->firstOutput()->extension(), QStringLiteral(".mp3"));
    // Unlike a merged segment, this one accepts addOutput and gains one child.
    QVERIFY(m_model->addOutput(indexOf(segment)));
    QCOMPARE(segment->childCount(), 1);

    QVERIFY(m_model->setData(indexOf(trim), 0, Qt::CheckStateRole));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(trim->child(i)->checkState(), 0);
    }
    QVERIFY(m_model->setData(indexOf(trim), 2, Qt::CheckStateRole));
    QVERIFY(m_model->setData(indexOf(trim->child(0)), 0, Qt::CheckStateRole));
    // With one segment unchecked and two checked, the row reports 1 (partly checked), also through
    // CheckStateRole.
    QCOMPARE(trim->checkState(), 1);
    QCOMPARE(trim->data(kFileName, Qt::CheckStateRole).toInt(), 1);
}

// Only the trim row reports a DVD or Blu-ray source; its segments answer false, though their input
// item still carries a DVD URI. A plain file row answers false to both.
void TestTcTrimItem::discSources()
{
    TcDVDItem* dvd = addDvd({600});
    TcTrimItem* fromDvd = addTrim(dvd->child(0), kThreePieces, false);
    QVERIFY(fromDvd->isDVDSource());
    QVERIFY(!fromDvd->isBDSource());
    QVERIFY(!fromDvd->segment(0)->isDVDSource());
    QVERIFY(fromDvd->segment(0)->inputItem()->hasDvdUri());
    TcBDItem* bd = makeBd(1);
    m_model->rootItem()->insertChildAt(bd, -1);
    TcTrimItem* fromBd = addTrim(bd->child(0), kThreePieces, true);
    QVERIFY(fromBd->isBDSource());
    QVERIFY(!fromBd->segment(0)->isBDSource());
    TcTrimItem* plain = addTrim(addRow(QStringLiteral("/v/a.mp4")), kThreePieces, true);
    QVERIFY(!plain->isDVDSource() && !plain->isBDSource());
}

// editSettingsList reports how many records a trim row lends: 3 for merged and 0 for separate.
// With room for only 2 it still returns 3 but writes nothing, so records[0] stays null.
// applyEditSettings on a merged row copies only the 3D settings to the source and the segments.
void TestTcTrimItem::editRecords()
{
    TcTrimItem* merged = addTrim(addRow(QStringLiteral("/v/a.mp4")), kThreePieces, true);
    TcTrimItem* separate = addTrim(addRow(QStringLiteral("/v/b.mp4")), kThreePieces, false);
    TcEditSettings* records[3] = {};
    QCOMPARE(separate->editSettingsList(records, 3), 0);
    QCOMPARE(merged->editSettingsList(records, 2), 3);
    QVERIFY(!records[0]);
    QCOMPARE(merged->editSettingsList(records, 3), 3);
    QCOMPARE(records[2], merged->child(2)->editSettings());

    TcEditSettings edit = *merged->sourceEditSettings();
    edit.volume = 99;
    TcKeepAspect aspect{};
    TcWatermarkInfo watermark;
    QVERIFY(!merged->applyEditSettings(&edit, &aspect, &watermark)); // no 3D output
    edit.flags |= TcEditSettings::Video3DFlag;
    edit.video3D.outputType = 3;
    edit.video3D.depth = 9;
    // A separate row refuses the edit even when it carries a 3D output, and its segments keep both
    // their volume and a 3D output type of 0.
    QVERIFY(!separate->applyEditSettings(&edit, &aspect, &watermark));
    QVERIFY(merged->applyEditSettings(&edit, &aspect, &watermark));
    // The source and every segment take the 3D output and keep their own volume.
    const TcEditSettings* taken[] = {merged->sourceEditSettings(), merged->child(0)->editSettings(),
                                     merged->child(2)->editSettings()};
    for (const TcEditSettings* record : taken) {
        QCOMPARE(record->video3D.outputType, 3);
        QCOMPARE(record->video3D.depth, 9);
        QVERIFY(record->flags & TcEditSettings::Video3DFlag);
        QVERIFY(record->volume != 99);
    }
    QVERIFY(separate->child(1)->editSettings()->volume != 99);
    QCOMPARE(separate->child(1)->editSettings()->video3D.outputType, 0);
}

// setFromTrimItem copies an earlier trim row. The two flags decide whether it merges and whether
// the earlier output's name and profile are kept. replaceWithTrimItem then swaps a listed trim row
// for a new one.
void TestTcTrimItem::fromEarlierTrimRow()
{
    TcVideoItem* source = addRow(QStringLiteral("/v/holiday.mp4"));
    TcTrimItem* earlier = addTrim(source, kThreePieces, true);
    earlier->setData(kOutputName, QStringLiteral("Mine"), Qt::EditRole);
    earlier->setSubtitleCheckState(true, false);

    auto copy = std::make_unique<TcTrimItem>(m_model.get());
    QVERIFY(!copy->setFromTrimItem(nullptr, true, true, mp4()));
    // Keeping the output means keeping "Mine" and the MP4 profile, whatever profile is passed. The
    // clip name, segment base and subtitle state come from the earlier row.
    QVERIFY(copy->setFromTrimItem(earlier, true, true, m_profiles->index(KxProfileFixture::Dv)));
    QCOMPARE(copy->name(), earlier->name());
    QCOMPARE(copy->segmentNameBase(), QStringLiteral("holiday"));
    QCOMPARE(copy->firstOutput()->baseName(), QStringLiteral("Mine"));
    QCOMPARE(copy->firstOutput()->profileIndex(), mp4());
    bool enabled = false;
    copy->subtitleCheckState(&enabled, nullptr);
    QVERIFY(enabled);

    auto plain = std::make_unique<TcTrimItem>(m_model.get());
    // Without keeping, the output is named after the clip and takes the DV profile passed in,
    // while the source input still points at the file.
    QVERIFY(plain->setFromTrimItem(earlier, false, false, m_profiles->index(KxProfileFixture::Dv)));
    QCOMPARE(plain->firstOutput()->baseName(), QStringLiteral("Clip-holiday"));
    QCOMPARE(plain->firstOutput()->extension(), QStringLiteral(".dv"));
    QCOMPARE(plain->sourceInput()->sourceUri(), QStringLiteral("/v/holiday.mp4"));

    // It takes the earlier row's place; the earlier row is handed back to the caller.
    auto* replacement = makeTrim(source, {{0, 5}}, false);
    const int row = indexOf(earlier).row();
    // The replacement can be named through a segment of the row it replaces.
    QVERIFY(m_model->replaceWithTrimItem(earlier->child(0), replacement));
    QCOMPARE(indexOf(replacement).row(), row);
    QVERIFY(!m_model->isInModel(earlier));
    // The removed row is now unlisted and owned by the test, so it is deleted when the test ends.
    std::unique_ptr<TcTrimItem> earlierOwned(earlier);
    // Not listed any more: nothing to replace.
    std::unique_ptr<TcTrimItem> unused(makeTrim(source, {}, false));
    // Each refusal leaves the list unchanged: a row that is no longer listed, a null replacement,
    // or a target that is not a trim row.
    QVERIFY(!m_model->replaceWithTrimItem(earlier, unused.get()));
    QVERIFY(!m_model->replaceWithTrimItem(replacement, nullptr));
    QVERIFY(!m_model->replaceWithTrimItem(source, unused.get()));
    QVERIFY(!m_model->isInModel(unused.get()));
}

KX_TEST_MAIN(TestTcTrimItem)
#include "tst_tctrimitem.moc"
