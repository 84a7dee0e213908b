/*
 * Exercises how the list model collects rows for conversion. collectConvertItems gathers the
 * checked rows into an index list, adds their durations to a running total, and prepares each
 * checked output's path under a temporary folder. checkOutputs, buildMergedOutputItem and the disc
 * queries are tested beside it. The fixture holds scripted answers for the questions the list
 * would ask the user (overwriteAnswers, onlyTitleAnswers) and records the questions it got, so
 * tests can check both. Each test starts with a fresh list, a new folder and the DVD title
 * question switched off.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsettings.h"
#include "model/tccolumnkey.h"
#include "model/tcmediainputitem.h"
#include "model/tcvideoitem.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "tests/model/listfixtures.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

namespace {

// Settings keys: the first controls whether the only-title question is shown, and the second
// stores the titles-only choice. onlyTitleQuestion checks both after the question is accepted.
const QString kShowQuestion = QStringLiteral("DVD/onlytitledlgshow");
const QString kTitlesOnly = QStringLiteral("DVD/onlytitleout");

} // namespace

class TestTcRunList : public KxListTestBase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void checkedOutputs();
    void rowsAndTotal();
    void failingRowEndsTheCollection();
    void overwriteAnswerLastsOneCollection();
    void dvdTitles_data();
    void dvdTitles();
    void onlyTitleQuestion();
    void joinedRows();
    void refusedOutputs();
    void mergedOutputItem();
    void mergedOutputItemRefusals();
    void discRules();

private:
    // Names of the listed rows, in order.
    QStringList names(const QModelIndexList& list) const;
    // Returns the prepared output path text. It stays empty when collection never prepared that
    // output.
    QString outputPath(TcVideoModelItem* row, int output = 0) const;
    // Creates an empty file in the folder, so a conversion target already exists and the overwrite
    // question comes up.
    void touch(const QString& fileName);

    // Made fresh for each test, so files touched in one test cannot raise overwrite questions in
    // another.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTcRunList::init()
{
    setUpList();
    m_dir = std::make_unique<QTemporaryDir>();
    // The question is off here so that collections run without asking; onlyTitleQuestion turns it
    // back on.
    kxSettings::instance()->setValue(kShowQuestion, false);
}

void TestTcRunList::cleanup()
{
    m_dir.reset();
    kxTestClearStores();
    QCOMPARE(tearDownList(), 0);
}

QStringList TestTcRunList::names(const QModelIndexList& list) const
{
    QStringList result;
    for (const QModelIndex& index : list) {
        // The model's data at the default role gives the row's name text.
        result.append(m_model->data(index).toString());
    }
    return result;
}

QString TestTcRunList::outputPath(TcVideoModelItem* row, int output) const
{
    // The prepared text is the folder path behind a "ufile:" prefix, as the comparisons below
    // expect.
    return row->outputSettings(output, false)->outputPathText();
}

void TestTcRunList::touch(const QString& fileName)
{
    QFile file(m_dir->filePath(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestTcRunList::checkedOutputs()
{
    // An empty list has no checked output, and a newly added row is checked.
    QVERIFY(!m_model->hasCheckedOutput());
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mp4"));
    QVERIFY(m_model->hasCheckedOutput());
    // Check states used throughout: 0 unchecked, 1 partly, 2 checked.
    row->setCheckState(0);
    QVERIFY(!m_model->hasCheckedOutput());
    // A merged trim row whose output is unchecked: its segments have no outputs to count.
    TcTrimItem* trim = addTrim(row, {{0, 5}, {5, 9}}, true);
    trim->setCheckState(0);
    QVERIFY(!m_model->hasCheckedOutput());
    // One checked chapter below a partly checked title.
    TcDVDItem* dvd = addDvd({100}, 2);
    dvd->setCheckState(0);
    QVERIFY(!m_model->hasCheckedOutput());
    auto* title = qobject_cast<TcDVDTitleItem*>(dvd->child(0));
    // Checking one chapter of an unchecked title makes the title partly checked, and that is
    // enough to count as a checked output.
    title->chapterContainer()->child(1)->setCheckState(2);
    QCOMPARE(title->checkState(), 1);
    QVERIFY(m_model->hasCheckedOutput());
}

void TestTcRunList::rowsAndTotal()
{
    TcVideoItem* a =
        addRow(QStringLiteral("/v/a.mp4"), KxProfileFixture::Mp4, kxMediaInfo(1, 1, 0, 60));
    TcVideoItem* b =
        addRow(QStringLiteral("/v/b.mkv"), KxProfileFixture::Mp4, kxMediaInfo(1, 1, 0, 30));
    TcVideoItem* skipped = addRow(QStringLiteral("/v/c.mp4"));
    TcVideoItem* partly =
        addRow(QStringLiteral("/v/d.mkv"), KxProfileFixture::Mp4, kxMediaInfo(1, 1, 0, 10));
    // A second output with the Mp3 profile. Both of a's outputs are checked, so its 60 seconds
    // count twice.
    a->addOutput();
    a->outputsItem()->output(1)->setProfile(m_profiles->index(KxProfileFixture::Mp3), nullptr, true,
                                            true, nullptr);
    skipped->setCheckState(0);
    partly->addOutput();
    partly->outputsItem()->output(1)->setProfile(mp4(), nullptr, true, true, nullptr);
    // With its first output unchecked, d stays partly checked. Only its second output is prepared
    // and counted.
    partly->outputsItem()->output(0)->setCheckState(0);
    QCOMPARE(partly->checkState(), 1);

    QModelIndexList list;
    // Starting at 5 shows that collection adds to the total: 5 + 2*60 + 30 + 10 = 155.
    double total = 5; // added to, not reset
    QVERIFY(m_model->collectConvertItems(&list, &total, nullptr, m_dir->path()));
    // One entry per row, however many outputs it converts: each output counts in the time.
    QCOMPARE(names(list), QStringList({"a.mp4", "b.mkv", "d.mkv"}));
    QCOMPARE(list.at(0), indexOf(a));
    QCOMPARE(total, 5 + 2 * 60.0 + 30 + 10);
    // Every checked output is prepared for the folder; unchecked ones are left alone.
    QCOMPARE(outputPath(a, 0), QStringLiteral("ufile:") + m_dir->filePath("a.mp4"));
    // Only the folder and the .mp3 extension of a's second output are fixed here.
    QVERIFY(outputPath(a, 1).startsWith(QStringLiteral("ufile:") + m_dir->path()));
    QVERIFY(outputPath(a, 1).endsWith(QStringLiteral(".mp3")));
    QCOMPARE(outputPath(b), QStringLiteral("ufile:") + m_dir->filePath("b.mp4"));
    QCOMPARE(outputPath(partly, 0), QString());
    QVERIFY(outputPath(partly, 1).startsWith(QStringLiteral("ufile:") + m_dir->path()));
    QCOMPARE(outputPath(skipped), QString());

    // A part of the tree on its own.
    QModelIndexList part;
    double partTotal = 0;
    QVERIFY(m_model->collectConvertRows(indexOf(a), &part, &partTotal, nullptr, m_dir->path()));
    QVERIFY(part.isEmpty()); // outputs are converted with their row, never as rows
}

void TestTcRunList::failingRowEndsTheCollection()
{
    // Rows made without media info count as 60 seconds, which is the total checked below.
    TcVideoItem* a = addRow(QStringLiteral("/v/a.mp4"));
    addRow(QStringLiteral("/v/b.mp4"));
    TcVideoItem* c = addRow(QStringLiteral("/v/c.mp4"));
    // b's target already exists, so b raises the overwrite question. The scripted Cancel makes the
    // collection return false.
    touch(QStringLiteral("b.mp4"));
    m_list->overwriteAnswers = {TcModelInteraction::Cancel};
    QModelIndexList list;
    double total = 0;
    QVERIFY(!m_model->collectConvertItems(&list, &total, nullptr, m_dir->path()));
    // The collection ends at b. Row a, collected before b, stays in the list and the total. Row c
    // is never visited, so its path stays empty.
    QCOMPARE(list, QModelIndexList{indexOf(a)});
    QCOMPARE(total, 60.0);
    QCOMPARE(m_list->overwriteQuestions.size(), 1);
    QCOMPARE(outputPath(a), QStringLiteral("ufile:") + m_dir->filePath("a.mp4"));
    QCOMPARE(outputPath(c), QString()); // never reached
}

void TestTcRunList::overwriteAnswerLastsOneCollection()
{
    addRow(QStringLiteral("/v/a.mp4"));
    addRow(QStringLiteral("/v/b.mp4"));
    touch(QStringLiteral("a.mp4"));
    touch(QStringLiteral("b.mp4"));
    // YesToAll answers the first collection's only question. NoToAll is left for the second
    // collection.
    m_list->overwriteAnswers = {TcModelInteraction::YesToAll, TcModelInteraction::NoToAll};
    QModelIndexList list;
    double total = 0;
    QVERIFY(m_model->collectConvertItems(&list, &total, nullptr, m_dir->path()));
    // After YesToAll, b's existing file raises no question of its own.
    QCOMPARE(m_list->overwriteQuestions.size(), 1);
    bool replace = false;
    // The answer for all is still readable after the collection returns.
    QVERIFY(m_model->overwriteAnswerForAll(&replace));
    QVERIFY(replace);
    // The next collection asks again.
    list.clear();
    QVERIFY(m_model->collectConvertItems(&list, &total, nullptr, m_dir->path()));
    QCOMPARE(m_list->overwriteQuestions.size(), 2);
    QCOMPARE(names(list).size(), 2);
    QVERIFY(m_model->overwriteAnswerForAll(&replace));
    QVERIFY(!replace);
}

// Columns: the first title's check state, chapters per title, the titles-only setting, the names
// expected in order, and the expected total.
void TestTcRunList::dvdTitles_data()
{
    QTest::addColumn<QString>("state"); // of the first title
    QTest::addColumn<int>("chapters");
    QTest::addColumn<bool>("titlesOnly");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<double>("total");

    // Titles of 100 and 200 seconds, chapters a tenth of their title.
    QTest::newRow("titles only") << "checked" << 2 << true << QStringList{"Title_1", "Title_2"}
                                 << 300.0;
    // Chapters of 10, 10, 20 and 20 seconds make 60.
    QTest::newRow("by chapters") << "checked" << 2 << false
                                 << QStringList{"Chapter_1_1", "Chapter_1_2", "Chapter_2_1",
                                                "Chapter_2_2"}
                                 << 60.0;
    // The first title, missing its first chapter, lists its remaining chapter even with titles
    // only on. The whole second title follows: 10 + 200 = 210.
    QTest::newRow("partly checked title")
        << "partly" << 2 << true << QStringList{"Chapter_1_2", "Title_2"} << 210.0;
    // Only the second title's chapters are listed: 20 + 20 = 40.
    QTest::newRow("unchecked title")
        << "unchecked" << 2 << false << QStringList{"Chapter_2_1", "Chapter_2_2"} << 40.0;
    // With no chapters, the chapter mode falls back to whole titles: 100 + 200 = 300.
    QTest::newRow("no chapters, by chapters")
        << "checked" << 0 << false << QStringList{"Title_1", "Title_2"} << 300.0;
}

void TestTcRunList::dvdTitles()
{
    QFETCH(QString, state);
    QFETCH(int, chapters);
    QFETCH(bool, titlesOnly);
    QFETCH(QStringList, listed);
    QFETCH(double, total);
    TcDVDItem* dvd = addDvd({100, 200}, chapters);
    auto* first = qobject_cast<TcDVDTitleItem*>(dvd->child(0));
    if (state == QLatin1String("partly")) {
        first->chapterContainer()->child(0)->setCheckState(0);
    } else if (state == QLatin1String("unchecked")) {
        first->setCheckState(0);
    }
    // The DVD reads fully checked only when its first title is; otherwise it is partly checked.
    QCOMPARE(dvd->checkState(), state == QLatin1String("checked") ? 2 : 1);
    m_model->setDvdOnlyTitleOutput(titlesOnly);
    QModelIndexList list;
    double sum = 0;
    QVERIFY(m_model->collectConvertItems(&list, &sum, nullptr, m_dir->path()));
    QCOMPARE(names(list), listed);
    QCOMPARE(sum, total);
    QVERIFY(m_list->onlyTitlePresets.isEmpty()); // the question is switched off

    // The merged output takes the same rows.
    m_profiles->model.setCurrentIndex(mp4());
    int reason = 0;
    QVERIFY(m_model->buildMergedOutputItem(&reason));
    const TcMergedItem* merged = m_model->mergedOutputItem(&reason);
    // For every data row the merged item's members, in order, and its duration match the
    // collection.
    QCOMPARE(merged->memberCount(), listed.size());
    for (int i = 0; i < listed.size(); ++i) {
        QCOMPARE(merged->member(i)->name(), listed.at(i));
    }
    QCOMPARE(merged->duration(), total);
}

void TestTcRunList::onlyTitleQuestion()
{
    // Two DVDs: the first has two titles of two chapters each, the second one 50-second title with
    // no chapters.
    addDvd({100, 200}, 2);
    addDvd({50}, 0, QStringLiteral("OTHER"));
    kxSettings::instance()->setValue(kShowQuestion, true);
    m_model->setDvdOnlyTitleOutput(true);
    // Rejected: the earlier choice holds and nobody asks again in this collection.
    m_list->onlyTitleAnswers = {{false, false, false}};
    QModelIndexList list;
    double total = 0;
    QVERIFY(m_model->collectConvertItems(&list, &total, nullptr, m_dir->path()));
    // Only one question is asked although two DVDs are listed. It was given the titles-only
    // setting in force, true.
    QCOMPARE(m_list->onlyTitlePresets, QList<bool>{true});
    // Titles only stays: both titles of the first DVD, then the second DVD's single title.
    QCOMPARE(names(list), QStringList({"Title_1", "Title_2", "Title_1"}));
    QVERIFY(kxSettings::instance()->value(kShowQuestion).toBool());

    // Accepted with chapters and "do not ask again": both settings are written.
    m_list->onlyTitleAnswers = {{true, false, false}};
    list.clear();
    QVERIFY(m_model->collectConvertItems(&list, &total, nullptr, m_dir->path()));
    QCOMPARE(m_list->onlyTitlePresets, QList<bool>({true, true}));
    // Accepted with chapters, the first DVD splits into its chapters. The chapterless second DVD
    // still lists its title.
    QCOMPARE(names(list),
             QStringList({"Chapter_1_1", "Chapter_1_2", "Chapter_2_1", "Chapter_2_2", "Title_1"}));
    QVERIFY(!m_model->dvdOnlyTitleOutput());
    QCOMPARE(kxSettings::instance()->value(kShowQuestion).toBool(), false);
    QCOMPARE(kxSettings::instance()->value(kTitlesOnly).toBool(), false);
    list.clear();
    // With the question no longer shown, a third collection records no new preset.
    QVERIFY(m_model->collectConvertItems(&list, &total, nullptr, m_dir->path()));
    QCOMPARE(m_list->onlyTitlePresets.size(), 2);
}

void TestTcRunList::joinedRows()
{
    TcVideoItem* source =
        addRow(QStringLiteral("/v/holiday.mp4"), KxProfileFixture::Mp4, kxMediaInfo(1, 1, 0, 600));
    // The source row is unchecked, but its trims and merges below are still collected.
    source->setCheckState(0);
    // A joined trim is one entry, 60 + 30 = 90 seconds, with a "Clip-" file name.
    TcTrimItem* joined = addTrim(source, {{0, 60}, {100, 130}}, true);
    // A separate trim lists each segment. With the first unchecked, only the 30-second second
    // segment counts.
    TcTrimItem* separate = addTrim(source, {{0, 60}, {100, 130}}, false);
    separate->child(0)->setCheckState(0);
    // Merging the 600-second source twice gives 1200.
    TcMergedItem* merged = addMerged({source, source});
    merged->setProfile(mp4(), nullptr, true, true, nullptr);
    QModelIndexList list;
    double total = 0;
    QVERIFY(m_model->collectConvertItems(&list, &total, nullptr, m_dir->path()));
    QCOMPARE(list,
             QModelIndexList({indexOf(joined), indexOf(separate->child(1)), indexOf(merged)}));
    QCOMPARE(total, 90.0 + 30 + 1200);
    QCOMPARE(outputPath(joined), QStringLiteral("ufile:") + m_dir->filePath("Clip-holiday.mp4"));
    QCOMPARE(outputPath(merged), QStringLiteral("ufile:") + m_dir->filePath("Merge.mp4"));
}

void TestTcRunList::refusedOutputs()
{
    // An empty list passes the check.
    QVERIFY(m_model->checkOutputs(nullptr, m_dir->path()));
    TcVideoItem* silent =
        addRow(QStringLiteral("/v/silent.mp4"), KxProfileFixture::Mp4, kxMediaInfo(1, 0));
    QVERIFY(m_model->checkOutputs(nullptr, m_dir->path()));
    // An audio output for a row without sound, partly checked: not looked at.
    silent->outputsItem()->output(0)->setProfile(m_profiles->index(KxProfileFixture::Mp3), nullptr,
                                                 true, true, nullptr);
    silent->addOutput();
    silent->outputsItem()->output(1)->setCheckState(0);
    QCOMPARE(silent->checkState(), 1);
    // A merged row without a profile, fully checked: refused.
    addMerged({addRow(QStringLiteral("/v/a.mp4")), addRow(QStringLiteral("/v/b.mp4"))});
    QVERIFY(!m_model->checkOutputs(nullptr, m_dir->path()));
    // Each refusal holds parallel lists of row names and reasons.
    QCOMPARE(m_list->refused.size(), 1);
    QCOMPARE(m_list->refused.first().names, QStringList{QStringLiteral("Merge")});
    QCOMPARE(m_list->refused.first().reasons,
             QStringList{QStringLiteral("Output profile is empty.")});
    // Fully checked, the silent row is refused too, with its own reason.
    silent->outputsItem()->output(1)->setCheckState(2);
    QVERIFY(!m_model->checkOutputs(nullptr, m_dir->path()));
    // The later check appends a new refusal, which lists the silent row before the merged row.
    QCOMPARE(m_list->refused.last().names, QStringList({"silent.mp4", "Merge"}));
}

void TestTcRunList::mergedOutputItem()
{
    TcVideoItem* a =
        addRow(QStringLiteral("/v/a.mp4"), KxProfileFixture::Mp4, kxMediaInfo(1, 1, 0, 60));
    TcVideoItem* b =
        addRow(QStringLiteral("/v/b.mp4"), KxProfileFixture::Mp4, kxMediaInfo(1, 1, 0, 30));
    // The checked merged row adds its members a and b again: 60 + 30 + 60 + 30 = 180.
    addMerged({a, b}); // a merged row of the list: checked, it is a row to join as well
    addRow(QStringLiteral("/v/c.mp4"))->setCheckState(0);
    // This bit rate on a's first output is carried into the built item.
    a->outputSettings(0, false)->videoBitRate = 777;
    m_profiles->model.setCurrentIndex(m_profiles->index(KxProfileFixture::Mono));
    // An overwrite answer is set before the build; building clears it, as checked below.
    m_model->setOverwriteAnswerForAll(true, true);
    const int rows = m_model->rowCount();

    int reason = 0;
    QVERIFY(m_model->buildMergedOutputItem(&reason));
    QPointer<TcMergedItem> built = m_model->mergedOutputItem(&reason);
    QVERIFY(built);
    // The built item stays outside the list, so the row count is unchanged.
    QCOMPARE(m_model->rowCount(), rows); // not part of the list
    QVERIFY(!m_model->overwriteAnswerForAll(nullptr));
    // "Merge(1)", not "Merge", which the list's merged row already uses.
    QCOMPARE(built->name(), QStringLiteral("Merge(1)"));
    QCOMPARE(built->memberCount(), 4); // a, b and the merged row's two members
    QCOMPARE(built->duration(), 180.0);
    QCOMPARE(built->profileIndex(), m_profiles->index(KxProfileFixture::Mono));
    // The first row's current output values over the current profile's container.
    const TcOutputSettings* block = built->outputSettings(0, false);
    QCOMPARE(block->videoBitRate, 777);
    QCOMPARE(block->width, 1280);
    QCOMPARE(block->channels, 2);
    QCOMPARE(built->firstOutput()->fileName(), QStringLiteral("Merge(1).mp4"));
    QVERIFY(built->validateOutput(nullptr, m_dir->path()));
    // Validation and preparation work on the built item directly and write its path into the
    // folder.
    QVERIFY(built->prepareConversion(m_dir->path(), nullptr));
    QCOMPARE(block->outputPathText(), QStringLiteral("ufile:") + m_dir->filePath("Merge(1).mp4"));
    QCOMPARE(m_model->mergedOutputItem(&reason), built.data()); // kept until the next build

    // A rebuild destroys the earlier item, which the QPointer shows by turning null.
    QVERIFY(m_model->buildMergedOutputItem(&reason));
    QVERIFY(!built);
}

void TestTcRunList::mergedOutputItemRefusals()
{
    int reason = 0;
    QVERIFY(!m_model->buildMergedOutputItem(&reason));
    QVERIFY(!m_model->mergedOutputItem(&reason));
    QCOMPARE(reason, 0); // nothing checked: no reason
    TcVideoItem* a = addRow(QStringLiteral("/v/a.mp4"));
    addRow(QStringLiteral("/v/b.mp4"))->setCheckState(0);
    QVERIFY(!m_model->buildMergedOutputItem(&reason));
    // With a single checked row the refusal reason is 1.
    QCOMPARE(reason, 1);
    // A checked row whose media info marks a multi-stream 3D source makes the reason 2.
    addRow(QStringLiteral("/v/3d.mkv"), KxProfileFixture::Mp4,
           kxMediaInfo(2, 1, 0, 60, TcMediaInfo::MultiStream3D));
    QVERIFY(!m_model->buildMergedOutputItem(&reason));
    QCOMPARE(reason, 2);
    QVERIFY(!m_model->mergedOutputItem(&reason));
    // Without a current profile no item is left behind.
    m_model->rootItem()->child(2)->setCheckState(0);
    m_model->rootItem()->child(1)->setCheckState(2);
    reason = 0;
    QVERIFY(!m_model->buildMergedOutputItem(&reason));
    QVERIFY(!m_model->mergedOutputItem(&reason));
    QCOMPARE(reason, 0);
    // A group entry is not a profile and is refused as well.
    m_profiles->model.setCurrentIndex(m_profiles->groupIndex());
    QVERIFY(!m_model->buildMergedOutputItem(&reason));
    m_profiles->model.setCurrentIndex(mp4());
    // Once a profile is current, mergedOutputItem gives an item of the two checked rows with no
    // further build call.
    QVERIFY(m_model->mergedOutputItem(&reason));
    QCOMPARE(m_model->mergedOutputItem(&reason)->memberCount(), 2);
    Q_UNUSED(a);
}

void TestTcRunList::discRules()
{
    TcDVDItem* dvd = addDvd({100});
    dvd->setCheckState(0);
    TcBDItem* bd = makeBd(1);
    m_model->rootItem()->insertChildAt(bd, -1);
    bd->setCheckState(0);
    TcVideoItem* file = addRow(QStringLiteral("/v/a.mp4"));
    // Unchecked discs are not checked sources, but the DVD still counts as a DVD source.
    QVERIFY(!m_model->hasCheckedDvdSource());
    QVERIFY(!m_model->hasCheckedBdSource());
    QVERIFY(m_model->hasDvdSource());
    // A checked merge using a DVD title makes the DVD a checked source although the DVD row is
    // unchecked. Unchecking the merge takes that away.
    TcMergedItem* merged = addMerged({file, dvd->child(0)});
    QVERIFY(m_model->hasCheckedDvdSource());
    merged->setCheckState(0);
    QVERIFY(!m_model->hasCheckedDvdSource());
    // A trim of a BD title works the same way for BD sources.
    TcTrimItem* trim = addTrim(bd->child(0), {{0, 5}}, false);
    QVERIFY(m_model->hasCheckedBdSource());
    trim->setCheckState(0);
    QVERIFY(!m_model->hasCheckedBdSource());
    bd->child(0)->setCheckState(2);
    QVERIFY(m_model->hasCheckedBdSource());

    // Both from-disc flags start false and read back what was set.
    QVERIFY(!m_model->isDvdFromDisc() && !m_model->isBdFromDisc());
    m_model->setDvdFromDisc(true);
    m_model->setBdFromDisc(true);
    QVERIFY(m_model->isDvdFromDisc() && m_model->isBdFromDisc());
}

KX_TEST_MAIN(TestTcRunList)
#include "tst_tcrunlist.moc"
