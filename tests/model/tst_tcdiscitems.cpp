/*
 * Tests for the disc and sheet rows of the list model: DVD titles and chapters, Blu-ray playlists
 * and stream files, and CUE tracks. Each slot gets a fresh model over the standard profile
 * catalogue from KxModelTestBase. The slots pin type codes, the output base names the rows derive
 * from paths and URIs, the rows new titles and stream files are placed at, and the DVD title tree
 * with its lazily made chapter list. They also cover how check states spread up and down the tree,
 * which roles and flags a node answers, what syncParts copies into a parts item, and which
 * children a row deletes with itself.
 */
#include "tests/support/kxtestharness.h"

#include "model/tcbditem.h"
#include "model/tcbdmediaitem.h"
#include "model/tccolumnkey.h"
#include "model/tccueitem.h"
#include "model/tccuemediaitem.h"
#include "model/tcdvdchapteritem.h"
#include "model/tcdvdchapteritemcontainer.h"
#include "model/tcdvditem.h"
#include "model/tcdvdtitleitem.h"
#include "model/tcmediainputitem.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcmediaoutputitemcontainer.h"
#include "model/tcmergeditem.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "tests/model/modelfixtures.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>

namespace {

// A media record whose last argument is a length in seconds; titlePlacement uses it to give titles
// the durations the time rule orders by.
TcMediaInfo infoOfLength(double seconds)
{
    return kxMediaInfo(1, 1, 0, seconds);
}
} // namespace

// Every slot runs between init and cleanup, so rows inserted into m_model are deleted with the
// model at teardown, while rows never inserted must be deleted by the slot itself.
class TestTcDiscItems : public KxModelTestBase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typeCodes();
    void fileOutputBaseNames_data();
    void fileOutputBaseNames();
    void discOutputBaseNames_data();
    void discOutputBaseNames();
    void cueTracks();
    void titlePlacement_data();
    void titlePlacement();
    void streamFilePlacement();
    void dvdTitleTree();
    void dvdTitleCheckStates();
    void nodeRules();
    void syncParts();
    void rowsDeleteWhatTheyOwn();

private:
    QList<int> numberedTitles(TcDVDItem* dvd, const QList<int>& numbers);
};

// A fresh model, catalogue and scripted user for every slot, so no slot sees rows or answers left
// over by another.
void TestTcDiscItems::init()
{
    setUpModel();
}

// The slot fails if any question reached the scripted user without a scripted answer.
void TestTcDiscItems::cleanup()
{
    QCOMPARE(tearDownModel(), 0);
}

// The numeric type codes are pinned, along with which classes count as DVD or Blu-ray sources; CUE
// rows and plain file rows count as neither.
void TestTcDiscItems::typeCodes()
{
    TcVideoModel* m = m_model.get();
    QCOMPARE(TcVideoItem(m).type(), 6);
    QCOMPARE(TcDVDItem(m).type(), 10);
    QCOMPARE(TcDVDTitleItem(m).type(), 5);
    QCOMPARE(TcDVDChapterItemContainer(m).type(), 9);
    QCOMPARE(TcDVDChapterItem(m).type(), 4);
    QCOMPARE(TcBDItem(m).type(), 13);
    QCOMPARE(TcBDMediaItem(m).type(), 14);
    QCOMPARE(TcCUEItem(m).type(), 15);
    QCOMPARE(TcCUEMediaItem(m).type(), 16);
    QCOMPARE(TcMediaOutputItem(m).type(), 7);
    QCOMPARE(TcMediaOutputItemContainer(m).type(), 11);
    QCOMPARE(TcMediaInputItem(m).type(), 2);
    QCOMPARE(TcMediaItem(m).type(), 3);
    QCOMPARE(TcVideoModelItemContainer(m).type(), 8);
    QVERIFY(TcDVDItem(m).isDVDSource());
    QVERIFY(TcDVDTitleItem(m).isDVDSource());
    QVERIFY(TcDVDChapterItem(m).isDVDSource());
    QVERIFY(TcDVDChapterItemContainer(m).isDVDSource());
    QVERIFY(TcBDItem(m).isBDSource());
    QVERIFY(TcBDMediaItem(m).isBDSource());
    QVERIFY(!TcCUEItem(m).isDVDSource() && !TcCUEItem(m).isBDSource());
    QVERIFY(!TcCUEMediaItem(m).isDVDSource() && !TcCUEMediaItem(m).isBDSource());
    QVERIFY(!TcVideoItem(m).isDVDSource() && !TcVideoItem(m).isBDSource());
    QCOMPARE(TcDVDChapterItemContainer(m).name(), QStringLiteral("Chapters"));
}

// Examples: "C:/v/a.b.mp4" gives "a.b", so only the last suffix is dropped. An apple: entry, in
// any letter case, gives the part after the last slash even when the folder has a dot. With the
// profile in the name, "a.b" becomes "a.b-MP4 Video(libx264-aac)", which is the profile name
// followed by its video and audio codecs. A "%1" in the path is kept as text.
void TestTcDiscItems::fileOutputBaseNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("profileInName");
    QTest::addColumn<int>("profile"); // 0: the group node
    QTest::addColumn<QString>("baseName");

    QTest::newRow("last suffix only") << "C:/v/a.b.mp4" << false << 10 << "a.b";
    QTest::newRow("apple entry") << "apple:lib/Song.m4a" << false << 10 << "Song";
    QTest::newRow("apple, dot in folder") << "apple:lib.x/Song" << false << 10 << "Song";
    QTest::newRow("APPLE entry") << "APPLE:lib/Song.m4a" << false << 10 << "Song";
    QTest::newRow("with profile") << "/v/a.b.mp4" << true << 10 << "a.b-MP4 Video(libx264-aac)";
    QTest::newRow("percent kept") << "/v/50%1.mp4" << true << 10 << "50%1-MP4 Video(libx264-aac)";
    QTest::newRow("group node: no profile") << "/v/a.mp4" << true << 0 << "a";
}

// The base name is checked twice: from outputBaseName directly, and on the first output that
// setSource builds.
void TestTcDiscItems::fileOutputBaseNames()
{
    QFETCH(QString, path);
    QFETCH(bool, profileInName);
    QFETCH(int, profile);
    QFETCH(QString, baseName);
    // A profile of 0 selects the group node, which is not a profile, so no profile part may be
    // added to the name.
    const QModelIndex index = profile ? m_profiles->index(profile) : m_profiles->groupIndex();
    TcVideoItem row(m_model.get());
    row.setProfileInName(profileInName);
    QCOMPARE(row.outputBaseName(path, index), baseName);
    const TcMediaInfo info = kxMediaInfo(1, 1);
    QCOMPARE(row.setSource(path, index, &info, QImage(), false), true);
    // With the group node, only the return value of setSource is checked, not an output.
    if (profile) {
        QCOMPARE(qobject_cast<TcMediaOutputItem*>(row.outputsItem()->child(0))->baseName(),
                 baseName);
    }
    // With an invalid profile index the name has no profile part, so a parenthesis can only come
    // from the path itself.
    QVERIFY(!row.outputBaseName(path, QModelIndex()).contains(QLatin1Char('(')) ||
            path.contains(QLatin1Char('(')));
}

// Worked names: a title with URI "udvd:/d/VIDEO_TS/3" on disc MOVIE gives "MOVIE_Title_3". Without
// a disc name, the prefix and its underscore go away. Chapter "3:2" gives "Chapter_3_2". The ubf3d
// number 800 is written as "00800", a ubd URI gives "Playlist_1", and a ubf stream file gives
// "m2ts_17".
void TestTcDiscItems::discOutputBaseNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("disc");
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("baseName");

    QTest::newRow("title") << "title"
                           << "MOVIE"
                           << "udvd:/d/VIDEO_TS/3"
                           << "MOVIE_Title_3";
    QTest::newRow("title, no disc name") << "title"
                                         << ""
                                         << "udvd:/d/VIDEO_TS/3"
                                         << "Title_3";
    QTest::newRow("chapter") << "chapter"
                             << "MOVIE"
                             << "udvd:/d/VIDEO_TS/3:2"
                             << "MOVIE_Chapter_3_2";
    QTest::newRow("ssif") << "bd"
                          << "MOVIE"
                          << "ubf3d:/b/800"
                          << "MOVIE_00800";
    QTest::newRow("ssif, no disc name") << "bd"
                                        << ""
                                        << "ubf3d:/b/800"
                                        << "00800";
    QTest::newRow("playlist") << "bd"
                              << "MOVIE"
                              << "ubd:/b/1"
                              << "MOVIE_Playlist_1";
    QTest::newRow("stream file") << "bd"
                                 << ""
                                 << "ubf:/b/17"
                                 << "m2ts_17";
}

// Each kind has its own setSource. The row is never inserted into the model, so the unique_ptr
// deletes it through its TcMediaItem base.
void TestTcDiscItems::discOutputBaseNames()
{
    QFETCH(QString, kind);
    QFETCH(QString, disc);
    QFETCH(QString, uri);
    QFETCH(QString, baseName);
    const TcMediaInfo info = kxMediaInfo(1, 1);
    const QModelIndex profile = m_profiles->index(KxProfileFixture::Mp4);
    std::unique_ptr<TcMediaItem> row;
    if (kind == QLatin1String("title")) {
        auto* title = new TcDVDTitleItem(m_model.get());
        row.reset(title);
        QVERIFY(title->setSource(disc, uri, profile, &info, QImage(), false));
    } else if (kind == QLatin1String("chapter")) {
        auto* chapter = new TcDVDChapterItem(m_model.get());
        row.reset(chapter);
        QVERIFY(chapter->setSource(disc, uri, profile, &info, QImage(), false));
    } else {
        auto* bd = new TcBDMediaItem(m_model.get());
        row.reset(bd);
        QVERIFY(bd->setSource(disc, uri, profile, &info, QImage(), false));
    }
    // The same URI must come back as the text of the row's first input, and the profile index must
    // be kept as given.
    QCOMPARE(row->firstOutput()->baseName(), baseName);
    QCOMPARE(row->editSettings()->firstInput()->uriText(), uri);
    QCOMPARE(row->profileIndex(), profile);
}

// Two tracks of one sheet share the file /m/album.wav. The named track uses its title as base name
// and display text, while the unnamed one falls back to the file name with its suffix. The output
// column joins the name with the Mp3 profile's ".mp3" extension.
void TestTcDiscItems::cueTracks()
{
    auto* sheet = new TcCUEItem(m_model.get());
    sheet->setName(QStringLiteral("album.cue"));
    auto* named = new TcCUEMediaItem(m_model.get());
    auto* unnamed = new TcCUEMediaItem(m_model.get());
    TcMediaInfo info = kxMediaInfo(0, 1, 0, 200);
    const QModelIndex mp3 = m_profiles->index(KxProfileFixture::Mp3);
    QVERIFY(named->setSource(QStringLiteral("Intro"), QStringLiteral("/m/album.wav"), mp3, &info,
                             QImage(), false));
    QVERIFY(
        unnamed->setSource(QString(), QStringLiteral("/m/album.wav"), mp3, &info, QImage(), false));
    QCOMPARE(named->firstOutput()->baseName(), QStringLiteral("Intro"));
    QCOMPARE(unnamed->firstOutput()->baseName(), QStringLiteral("album.wav"));
    const QString fileName = QLatin1String(TcColumnKey::FileName);
    QCOMPARE(named->data(fileName, Qt::DisplayRole).toString(), QStringLiteral("Intro"));
    QCOMPARE(named->data(fileName, Qt::ToolTipRole).toString(), QStringLiteral("Intro"));
    // A new track starts checked, so this value is 2.
    QCOMPARE(named->data(fileName, Qt::CheckStateRole).toInt(), 2);
    QCOMPARE(named->data(QLatin1String(TcColumnKey::OutputName), Qt::DisplayRole).toString(),
             QStringLiteral("Intro.mp3"));
    // Both tracks join the sheet before the sheet enters the model, so the model sees them through
    // the sheet's single insertion.
    sheet->appendChildren({named, unnamed});
    m_model->rootItem()->insertChildAt(sheet, -1);
    QCOMPARE(m_model->rowCount(m_model->indexFromItem(sheet)), 2);
    // With one of two tracks unchecked, the sheet reads 1, partly checked.
    named->setCheckState(0);
    QCOMPARE(sheet->checkState(), 1);
    QCOMPARE(sheet->data(fileName, Qt::DisplayRole).toString(), QStringLiteral("album.cue"));
    // A track row is found as the source of its file.
    QVERIFY(m_model->findItemBySource(QStringLiteral("/m/album.wav")) == named);
}

// By number, titles run in ascending order. A new title goes before the first existing one whose
// number is not lower: {1,3,7} with 5 gives row 2, and with 3 gives row 1, ahead of the old 3. By
// time, titles run from longest to shortest: {120,90,60} with 90 gives row 1. The value -1 means
// after all rows, which is also the answer for an empty DVD.
void TestTcDiscItems::titlePlacement_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<int>("newKey");
    QTest::addColumn<int>("row");

    QTest::newRow("number between") << "number" << QList<int>{1, 3, 7} << 5 << 2;
    QTest::newRow("number equal goes ahead") << "number" << QList<int>{1, 3, 7} << 3 << 1;
    QTest::newRow("number after all") << "number" << QList<int>{1, 3, 7} << 8 << -1;
    QTest::newRow("number first") << "number" << QList<int>{1, 3, 7} << 0 << 0;
    QTest::newRow("number into empty") << "number" << QList<int>{} << 4 << -1;
    QTest::newRow("time equal goes ahead") << "time" << QList<int>{120, 90, 60} << 90 << 1;
    QTest::newRow("time longest") << "time" << QList<int>{120, 90, 60} << 200 << 0;
    QTest::newRow("time shortest") << "time" << QList<int>{120, 90, 60} << 30 << -1;
    QTest::newRow("time into empty") << "time" << QList<int>{} << 30 << -1;
}

void TestTcDiscItems::titlePlacement()
{
    QFETCH(QString, rule);
    QFETCH(QList<int>, existing);
    QFETCH(int, newKey);
    QFETCH(int, row);
    const bool byNumber = rule == QLatin1String("number");
    auto* dvd = new TcDVDItem(m_model.get());
    // Only the key under test varies. By number, every title is 60 seconds long and the key is the
    // title number. By time, every title is number 1 and the key is the length.
    auto makeTitle = [&](int key) {
        auto* title = new TcDVDTitleItem(m_model.get());
        const TcMediaInfo info = infoOfLength(byNumber ? 60 : key);
        title->setSource(QStringLiteral("DISC"),
                         QStringLiteral("udvd:/d/VIDEO_TS/%1").arg(byNumber ? key : 1),
                         m_profiles->index(KxProfileFixture::Mp4), &info, QImage(), false);
        return title;
    };
    for (int key : existing) {
        dvd->appendChild(makeTitle(key));
    }
    m_model->rootItem()->insertChildAt(dvd, -1);
    // The unique_ptr deletes the fresh title if a check fails before the DVD takes it.
    std::unique_ptr<TcDVDTitleItem> fresh(makeTitle(newKey));
    QCOMPARE(byNumber ? dvd->rowForTitleNumber(fresh.get()) : dvd->rowForTitleDuration(fresh.get()),
             row);
    // A null title has no place, which reads as -1.
    QCOMPARE(dvd->rowForTitleNumber(nullptr), -1);
    // The list model then places it there.
    QVERIFY(dvd->insertChildAt(fresh.release(), row));
    QCOMPARE(dvd->childCount(), existing.size() + 1);
}

// The rows are ordered by the number at the end of the stream-file URI. Against children 5, 20 and
// x (x reads as 0), the number 9 goes to row 1, ahead of 20, and 0 goes to row 0, ahead of 5. An
// empty node answers -1.
void TestTcDiscItems::streamFilePlacement()
{
    auto* bd = new TcBDItem(m_model.get());
    bd->setPath(QStringLiteral("/media/bd"));
    const TcMediaInfo info = kxMediaInfo(1, 1);
    auto makeRow = [&](const QString& uri) {
        auto* row = new TcBDMediaItem(m_model.get());
        row->setSource(QStringLiteral("MOVIE"), uri, m_profiles->index(KxProfileFixture::Mp4),
                       &info, QImage(), false);
        return row;
    };
    std::unique_ptr<TcBDMediaItem> first(makeRow(QStringLiteral("ubf:/media/bd/5")));
    QCOMPARE(bd->rowForStreamFile(first.get()), -1);
    bd->appendChild(first.release());
    bd->appendChild(makeRow(QStringLiteral("ubf:/media/bd/20")));
    bd->appendChild(makeRow(QStringLiteral("ubf:/media/bd/x"))); // no number reads as 0
    m_model->rootItem()->insertChildAt(bd, -1);
    std::unique_ptr<TcBDMediaItem> row(makeRow(QStringLiteral("ubf:/media/bd/9")));
    QCOMPARE(bd->rowForStreamFile(row.get()), 1);
    std::unique_ptr<TcBDMediaItem> zero(makeRow(QStringLiteral("ubf:/media/bd/0")));
    QCOMPARE(bd->rowForStreamFile(zero.get()), 0);
    // findBdItem finds the Blu-ray node among the top-level rows; with no DVD row, findDvdItem
    // gives null.
    QCOMPARE(m_model->findBdItem(), bd);
    QVERIFY(!m_model->findDvdItem());
}

// Covers a DVD title's children: the chapter list alone at first, then the outputs item put ahead
// of it at row 0. It also checks that a new output name clashing with chapter 2's "Chapter_1_2"
// gets "(1)" appended.
void TestTcDiscItems::dvdTitleTree()
{
    auto* dvd = new TcDVDItem(m_model.get());
    auto* title = new TcDVDTitleItem(m_model.get());
    const TcMediaInfo info = kxMediaInfo(1, 1);
    title->setSource(QString(), QStringLiteral("udvd:/d/VIDEO_TS/1"),
                     m_profiles->index(KxProfileFixture::Mp4), &info, QImage(), false);
    dvd->appendChild(title);
    m_model->rootItem()->insertChildAt(dvd, -1);
    QCOMPARE(title->childCount(), 0);
    // A title with no chapters has no children and no chapter list until one is asked for.
    QVERIFY(!title->hasChapterContainer());

    // The DVD loader fills the chapter list before it hands the title over; here the title is
    // already shown, so the list is announced like any row.
    m_model->rootItem()->removeChildNotify(dvd);
    // hasChapterContainer was false above. The first call returns a list whose parent is the
    // title, and later calls return that same list.
    TcDVDChapterItemContainer* chapters = title->chapterContainer();
    QCOMPARE(title->chapterContainer(), chapters);
    QCOMPARE(chapters->parentItem(), title);
    for (int i = 1; i <= 3; ++i) {
        auto* chapter = new TcDVDChapterItem(m_model.get());
        chapter->setSource(QString(), QStringLiteral("udvd:/d/VIDEO_TS/1:%1").arg(i),
                           m_profiles->index(KxProfileFixture::Mp4), &info, QImage(), false);
        chapters->appendChild(chapter);
    }
    m_model->rootItem()->insertChildAt(dvd, -1);
    QCOMPARE(title->childCount(), 1);
    QCOMPARE(title->child(0), chapters);
    QCOMPARE(title->indexOfChild(chapters), 0);
    QVERIFY(!title->child(1));
    // The chapter list cannot be moved, but its title can.
    QVERIFY(!m_model->isMovableIndex(m_model->indexFromItem(chapters)));
    QVERIFY(m_model->isMovableIndex(m_model->indexFromItem(title)));
    QCOMPARE(m_model->findDvdItem(), dvd);

    // addOutput must announce exactly one insertion. The second argument of rowsInserted is the
    // first row, 0, because the outputs item goes ahead of the chapters.
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    title->addOutput();
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(title->childCount(), 2);
    QCOMPARE(title->child(0), title->outputsItem());
    QCOMPARE(title->child(1), chapters);
    QCOMPARE(title->indexOfChild(chapters), 1);
    QCOMPARE(m_model->indexFromItem(chapters).row(), 1);

    // Output names are unique across titles and chapters.
    QCOMPARE(
        m_model->uniqueOutputName(nullptr, QStringLiteral("Chapter_1_2"), QStringLiteral(".mp4")),
        QStringLiteral("Chapter_1_2(1)"));
}

// Unchecking a title unchecks its chapter list, each chapter, its outputs item and, as the DVD's
// only title, the DVD. One unchecked chapter of three makes the list, the title and the DVD read
// 1. Checking it again brings the title back to 2.
void TestTcDiscItems::dvdTitleCheckStates()
{
    auto* title = new TcDVDTitleItem(m_model.get());
    const TcMediaInfo info = kxMediaInfo(1, 1);
    title->setSource(QString(), QStringLiteral("udvd:/d/VIDEO_TS/1"),
                     m_profiles->index(KxProfileFixture::Mp4), &info, QImage(), false);
    TcDVDChapterItemContainer* chapters = title->chapterContainer();
    QList<TcDVDChapterItem*> list;
    for (int i = 1; i <= 3; ++i) {
        auto* chapter = new TcDVDChapterItem(m_model.get());
        chapter->setSource(QString(), QStringLiteral("udvd:/d/VIDEO_TS/1:%1").arg(i),
                           m_profiles->index(KxProfileFixture::Mp4), &info, QImage(), false);
        chapters->appendChild(chapter);
        list << chapter;
    }
    title->addOutput();
    auto* dvd = new TcDVDItem(m_model.get());
    dvd->appendChild(title);
    m_model->rootItem()->insertChildAt(dvd, -1);

    title->setCheckState(0);
    QCOMPARE(chapters->checkState(), 0);
    for (TcDVDChapterItem* chapter : list) {
        QCOMPARE(chapter->checkState(), 0);
    }
    QCOMPARE(title->outputsItem()->checkState(), 0);
    QCOMPARE(dvd->checkState(), 0);

    title->setCheckState(2);
    list.at(1)->setCheckState(0);
    QCOMPARE(chapters->checkState(), 1);
    QCOMPARE(title->checkState(), 1);
    QCOMPARE(dvd->checkState(), 1);
    list.at(1)->setCheckState(2);
    QCOMPARE(title->checkState(), 2);

    // An output of the title speaks for nothing but itself.
    title->outputsItem()->child(0)->setCheckState(0);
    QCOMPARE(title->outputsItem()->checkState(), 1);
    QCOMPARE(title->checkState(), 2);
}

// The DVD, Blu-ray and CUE nodes answer only in the file name column: their name, their picture,
// checked by default, and no tooltip. Their only flags there are user-checkable and tristate, and
// the profile column has none. Setting a check state is accepted; setting display text is refused.
void TestTcDiscItems::nodeRules()
{
    QImage picture(48, 36, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    TcVideoModel* m = m_model.get();
    const QString fileName = QLatin1String(TcColumnKey::FileName);
    // The nodes never enter the model; the array of unique_ptr deletes them through their
    // container base.
    std::unique_ptr<TcVideoModelItemContainer> nodes[] = {std::make_unique<TcDVDItem>(m),
                                                          std::make_unique<TcBDItem>(m),
                                                          std::make_unique<TcCUEItem>(m)};
    for (const auto& node : nodes) {
        node->setName(QStringLiteral("Disc"));
        node->setThumbnail(picture);
        QCOMPARE(node->data(fileName, Qt::DisplayRole).toString(), QStringLiteral("Disc"));
        QCOMPARE(node->data(fileName, Qt::DecorationRole).value<QImage>().size(), picture.size());
        QCOMPARE(node->data(fileName, Qt::CheckStateRole).toInt(), 2);
        QVERIFY(!node->data(fileName, Qt::ToolTipRole).isValid());
        QVERIFY(!node->data(QLatin1String(TcColumnKey::Profile), Qt::DisplayRole).isValid());
        QCOMPARE(node->flags(fileName), Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate);
        QCOMPARE(node->flags(QLatin1String(TcColumnKey::Profile)), Qt::NoItemFlags);
        QVERIFY(node->setData(fileName, 0, Qt::CheckStateRole));
        QCOMPARE(node->checkState(), 0);
        QVERIFY(!node->setData(fileName, 2, Qt::DisplayRole));
    }
    // The chapter list has no check state and no flags, yet setData with a check state still
    // returns true.
    TcDVDChapterItemContainer chapters(m);
    QCOMPARE(chapters.data(fileName, Qt::DisplayRole).toString(), QStringLiteral("Chapters"));
    QVERIFY(!chapters.data(fileName, Qt::CheckStateRole).isValid());
    QCOMPARE(chapters.flags(fileName), Qt::NoItemFlags);
    QVERIFY(chapters.setData(fileName, 0, Qt::CheckStateRole));
    // A DVD row shows its disc's name; the folder it was read from is never shown.
    TcDVDItem dvd(m);
    QVERIFY(dvd.path().isEmpty());
    dvd.setName(QStringLiteral("HOLIDAY"));
    dvd.setPath(QStringLiteral("/media/dvd"));
    QCOMPARE(dvd.data(fileName, Qt::DisplayRole).toString(), QStringLiteral("HOLIDAY"));
    QVERIFY(!dvd.data(fileName, Qt::ToolTipRole).isValid());
}

// syncParts copies the row's edit settings into each part: a volume of 77, an audio selection
// count of 2, and the row's own URI "ubd:/b/800" in place of the part files. The row's output path
// and the MP4 profile's 1280 width and aac codec go into the parts item's output.
void TestTcDiscItems::syncParts()
{
    auto row = std::make_unique<TcBDMediaItem>(m_model.get());
    const TcMediaInfo info = kxMediaInfo(1, 2);
    row->setSource(QStringLiteral("MOVIE"), QStringLiteral("ubd:/b/800"),
                   m_profiles->index(KxProfileFixture::Mp4), &info, QImage(), false);
    // Without a parts item the call must do nothing and must not fail.
    row->syncParts(); // no parts: nothing
    // A parts item: a merged item whose members are the parts, next to its own output.
    auto* parts = new TcMergedItem(m_model.get());
    for (int i = 0; i < 2; ++i) {
        auto* part = new TcMediaInputItem(m_model.get());
        const TcMediaInfo partInfo = kxMediaInfo(1, 1);
        part->setSource(QStringLiteral("/b/part%1.m2ts").arg(i), &partInfo, QImage(), false);
        parts->appendChild(part);
    }
    row->setParts(parts);
    // 77 is a marker that shows whether the volume was copied.
    row->editSettings()->volume = 77;
    row->outputSettings(0, false)->setOutputPath(QStringLiteral("ufile:/out/MOVIE.mp4"));
    row->syncParts();
    for (int i = 0; i < 2; ++i) {
        const TcEditSettings* part = parts->child(i)->editSettings();
        QCOMPARE(part->volume, 77);
        QCOMPARE(part->audioSelectionCount, 2);
        QCOMPARE(part->firstInput()->uriText(), QStringLiteral("ubd:/b/800"));
    }
    const TcOutputSettings* block = parts->outputSettings(0, true);
    QCOMPARE(block->outputPathText(), QStringLiteral("ufile:/out/MOVIE.mp4"));
    QCOMPARE(block->width, 1280);
    QCOMPARE(block->audioCodecText(), QStringLiteral("aac"));
    // Nothing is copied into an unchecked output.
    row->outputSettings(0, false)->width = 1;
    parts->firstOutput()->setCheckState(0);
    row->syncParts();
    QCOMPARE(parts->firstOutput()->outputSettings(0, false)->width, 1280);
}

// A title is never inserted here, so deleting it directly must take its chapter list, the chapter,
// its input item and its outputs item with it. The QPointer fields turn null when their QObject is
// destroyed.
void TestTcDiscItems::rowsDeleteWhatTheyOwn()
{
    auto* title = new TcDVDTitleItem(m_model.get());
    QPointer<TcDVDChapterItemContainer> chapters = title->chapterContainer();
    QPointer<TcDVDChapterItem> chapter = new TcDVDChapterItem(m_model.get());
    chapters->appendChild(chapter);
    QPointer<TcMediaInputItem> input = title->inputItem();
    QPointer<TcMediaOutputItemContainer> outputs = title->outputsItem();
    delete title;
    QVERIFY(!chapters);
    QVERIFY(!chapter);
    QVERIFY(!input);
    QVERIFY(!outputs);

    // Rows made with a QObject parent are owned by the tree all the same.
    QObject owner;
    // A row with a QObject parent still deletes its outputs, here the second one made by
    // addOutput. Its destruction also leaves the owner with no children, as QObject destruction
    // takes a child out of its parent's list.
    auto* row = new TcVideoItem(m_model.get(), &owner);
    row->addOutput();
    QPointer<TcMediaOutputItem> second =
        qobject_cast<TcMediaOutputItem*>(row->outputsItem()->child(1));
    delete row;
    QVERIFY(!second);
    QVERIFY(owner.children().isEmpty());
}

KX_TEST_MAIN(TestTcDiscItems)
#include "tst_tcdiscitems.moc"
