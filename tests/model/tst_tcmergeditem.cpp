/*
 * Tests for TcMergedItem, a list row that joins several input rows into one output. Each slot
 * builds its rows through the harness helpers (addRow, addTrim, addDvd, addMerged) on a fresh
 * list, then checks the merged item directly or through the model. The slots cover how members are
 * copied and flattened, when addMembers reports success, the outputs node that appears as the last
 * child once there are two outputs, check state, summed times, validation reasons, edit settings
 * and profiles spreading to members, source kinds, member moves, and deletion of the whole
 * subtree.
 */
#include "tests/support/kxtestharness.h"

#include "model/tccolumnkey.h"
#include "model/tcmediainputitem.h"
#include "model/tcvideoitem.h"
#include "records/tceditsettings.h"
#include "tests/model/listfixtures.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Column keys are wrapped once as QString so the data, flags and setData calls below can take them
// directly.
const QString kFileName = QLatin1String(TcColumnKey::FileName);
const QString kDuration = QLatin1String(TcColumnKey::Duration);
const QString kOriginal = QLatin1String(TcColumnKey::OriginalLength);
const QString kProfile = QLatin1String(TcColumnKey::Profile);
const QString kOutputName = QLatin1String(TcColumnKey::OutputName);

} // namespace

class TestTcMergedItem : public KxListTestBase
{
    Q_OBJECT

private slots:
    // init gives every slot a fresh list, and cleanup fails the slot unless tearDownList reports 0
    // afterwards.
    void init() { setUpList(); }
    void cleanup() { QCOMPARE(tearDownList(), 0); }
    void membersAreFlattenedCopies();
    void addMembersNeedsTwo_data();
    void addMembersNeedsTwo();
    void outputsNodeIsTheLastChild();
    void checkStateFollowsOutputs();
    void timesAreSummed();
    void validation();
    void editsNeed3DOutput();
    void profileGoesToOutputAndMembers();
    void sourceKinds();
    void editSettingsList();
    void membersMoveAmongThemselves();
    void deletingFreesEverything();
};

void TestTcMergedItem::membersAreFlattenedCopies()
{
    TcVideoItem* a = addRow(QStringLiteral("/v/a.mp4"));
    TcVideoItem* b = addRow(QStringLiteral("/v/b.mp4"));
    TcVideoItem* c = addRow(QStringLiteral("/v/c.mp4"));
    TcVideoItem* d = addRow(QStringLiteral("/v/d.mp4"));
    TcVideoItem* e = addRow(QStringLiteral("/v/e.mp4"));
    // The first merged row in the list takes the plain name "Merge".
    TcMergedItem* three = addMerged({c, d, e});
    QVERIFY(three);
    QCOMPARE(three->name(), QStringLiteral("Merge"));
    QCOMPARE(three->memberCount(), 3);

    // Merging a merged item flattens it: its three members are copied in after a and b, so the new
    // item has five direct children and no nested merge. The name becomes "Merge(1)" because
    // "Merge" is already taken.
    TcMergedItem* five = addMerged({a, b, three});
    QVERIFY(five);
    QCOMPARE(five->name(), QStringLiteral("Merge(1)"));
    QCOMPARE(kxChildNames(five), QStringList({"a.mp4", "b.mp4", "c.mp4", "d.mp4", "e.mp4"}));
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(five->child(i)->type(), int(TcVideoModelItem::MediaInputItemType));
        QCOMPARE(five->child(i)->parentItem(), five);
    }
    // The members are copies: later edits of the rows do not reach them.
    a->editSettings()->volume = 5;
    QVERIFY(five->member(0)->editSettings()->volume != 5);
    QCOMPARE(five->member(0)->sourceUri(), QStringLiteral("/v/a.mp4"));
    // The output is named after the item; the rows that were merged stay in the list.
    QCOMPARE(five->firstOutput()->baseName(), QStringLiteral("Merge(1)"));
    // Seven root rows: the five plain rows plus both merged rows, since merging removes nothing
    // from the list.
    QCOMPARE(m_model->rootItem()->childCount(), 7);
    QCOMPARE(m_model->rowCount(indexOf(five)), 5);
}

void TestTcMergedItem::addMembersNeedsTwo_data()
{
    QTest::addColumn<int>("plainRows");
    QTest::addColumn<int>("trimSegments"); // one trim row of that many segments, 0: none
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("members");

    // Each row gives the plain rows, the trim segments, the expected return of addMembers and the
    // expected member count. The return is true only when at least two members result, yet a
    // single member is still added when it is false.
    QTest::newRow("one plain row") << 1 << 0 << false << 1;
    QTest::newRow("two plain rows") << 2 << 0 << true << 2;
    // A trim row adds one member per segment, so three segments alone are enough.
    QTest::newRow("one trim row of three") << 0 << 3 << true << 3;
    QTest::newRow("one trim row of one") << 0 << 1 << false << 1;
    QTest::newRow("nothing") << 0 << 0 << false << 0;
}

void TestTcMergedItem::addMembersNeedsTwo()
{
    QFETCH(int, plainRows);
    QFETCH(int, trimSegments);
    QFETCH(bool, result);
    QFETCH(int, members);
    // The list starts with a null entry, and the expected counts show that addMembers adds nothing
    // for it.
    QList<TcVideoModelItem*> rows{nullptr};
    for (int i = 0; i < plainRows; ++i) {
        rows.append(addRow(QStringLiteral("/v/%1.mp4").arg(i)));
    }
    if (trimSegments > 0) {
        TcVideoItem* source = addRow(QStringLiteral("/v/source.mp4"));
        QList<std::pair<int, int>> pieces;
        for (int i = 0; i < trimSegments; ++i) {
            // Segment i runs from i*10 to i*10+5. With three segments the last starts at 20, and
            // every segment has length 5, which the checks below expect.
            pieces.append({i * 10, i * 10 + 5});
        }
        rows.append(addTrim(source, pieces, false));
    }
    // An outputs node has no source: it adds no member.
    TcVideoItem* twoOutputs = addRow(QStringLiteral("/v/outputs.mp4"));
    // The second output makes outputsItem available, so a node without a source is passed in too.
    twoOutputs->addOutput();
    rows.append(twoOutputs->outputsItem());

    // The item is built on the stack and is not in the list. Its name is set before addMembers,
    // and the output base name follows it even when addMembers returns false or adds nothing.
    TcMergedItem merged(m_model.get());
    merged.setName(QStringLiteral("Joined"));
    QCOMPARE(merged.addMembers(rows), result);
    QCOMPARE(merged.memberCount(), members);
    if (trimSegments > 0) {
        QCOMPARE(merged.member(0)->editSettings()->trim.trimLength, 5.0);
        QCOMPARE(merged.member(trimSegments - 1)->editSettings()->trim.trimStart,
                 (trimSegments - 1) * 10.0);
    }
    QCOMPARE(merged.firstOutput()->baseName(), QStringLiteral("Joined"));
}

void TestTcMergedItem::outputsNodeIsTheLastChild()
{
    TcMergedItem* merged =
        addMerged({addRow(QStringLiteral("/v/a.mp4")), addRow(QStringLiteral("/v/b.mp4"))});
    const QModelIndex index = indexOf(merged);
    // With a single output the outputs node is hidden, so only the two members count as children,
    // and child() gives null outside 0..1.
    QCOMPARE(merged->childCount(), 2);
    QVERIFY(!merged->child(2));
    QVERIFY(!merged->child(-1));
    QCOMPARE(merged->flags(kProfile), Qt::ItemIsEditable);

    // Adding the second output inserts one row at position 2 under the merged row: the outputs
    // node appears after the members.
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QVERIFY(m_model->addOutput(index));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(0).value<QModelIndex>(), index);
    QCOMPARE(inserted.at(0).at(1).toInt(), 2);
    QCOMPARE(merged->childCount(), 3);
    QCOMPARE(merged->child(2), merged->outputsItem());
    QCOMPARE(merged->indexOfChild(merged->outputsItem()), 2);
    QCOMPARE(m_model->indexFromItem(merged->outputsItem()).row(), 2);
    // With two outputs the row stands for none of them.
    QVERIFY(!merged->data(kProfile, Qt::DisplayRole).isValid());
    QVERIFY(!merged->data(kOutputName, Qt::DisplayRole).isValid());
    QCOMPARE(merged->flags(kProfile), Qt::NoItemFlags);
    QVERIFY(!merged->profileIndex().isValid());
    QVERIFY(!merged->setProfile(mp4(), nullptr, true, true, nullptr));
    // The third output is inserted under the outputs node, not under the merged row.
    QVERIFY(m_model->addOutput(index));
    QCOMPARE(inserted.last().at(0).value<QModelIndex>(), indexOf(merged->outputsItem()));
    QCOMPARE(merged->outputCount(false), 3);

    // Removing outputs down to one hides the node again.
    TcVideoModelItem* next = nullptr;
    // After removing the last output, next points to the output that is now last.
    QVERIFY(m_model->removeItems({indexOf(merged->outputsItem()->child(2))}, &next));
    QCOMPARE(next, merged->outputsItem()->child(1));
    QVERIFY(m_model->removeItems({indexOf(merged->outputsItem()->child(1))}, &next));
    // Once only one output is left, the outputs node drops out of the model again. The row shows
    // the output name and takes profile edits once more.
    QCOMPARE(merged->childCount(), 2);
    QCOMPARE(merged->outputCount(false), 1);
    QVERIFY(!m_model->indexFromItem(merged->outputsItem()).isValid());
    QCOMPARE(merged->data(kOutputName, Qt::DisplayRole).toString(), QStringLiteral("Merge"));
    QCOMPARE(merged->flags(kProfile), Qt::ItemIsEditable);
}

void TestTcMergedItem::checkStateFollowsOutputs()
{
    TcMergedItem* merged =
        addMerged({addRow(QStringLiteral("/v/a.mp4")), addRow(QStringLiteral("/v/b.mp4"))});
    // Unchecking the merged row unchecks its first output, while members keep state 2 because they
    // have no check box.
    QVERIFY(m_model->setData(indexOf(merged), 0, Qt::CheckStateRole));
    QCOMPARE(merged->checkState(), 0);
    QCOMPARE(merged->firstOutput()->checkState(), 0);
    QCOMPARE(merged->member(0)->checkState(), 2); // members have no check box
    QCOMPARE(merged->data(kFileName, Qt::CheckStateRole).toInt(), 0);
    // The file name column takes check state only through CheckStateRole; DisplayRole is refused.
    QVERIFY(!merged->setData(kFileName, 2, Qt::DisplayRole));
    QVERIFY(merged->setData(kFileName, 2, Qt::CheckStateRole));
    QCOMPARE(merged->outputCount(true), 1);

    merged->addOutput();
    merged->outputsItem()->output(1)->setCheckState(0);
    // One of two outputs checked gives the partial state 1.
    QCOMPARE(merged->checkState(), 1);
    QCOMPARE(merged->outputCount(true), 1);
    // With true, outputSettings counts only checked outputs, so index 1 finds nothing while index
    // 1 over all outputs does.
    QCOMPARE(merged->outputSettings(0, true), merged->firstOutput()->outputSettings(0, false));
    QVERIFY(!merged->outputSettings(1, true));
    QVERIFY(merged->outputSettings(1, false));
    // Reports of members do not count.
    merged->member(0)->setCheckState(0);
    // Unchecking a member leaves the row state at 1, and the file name column offers only the
    // check box flag.
    QCOMPARE(merged->checkState(), 1);
    QCOMPARE(merged->flags(kFileName), Qt::ItemIsUserCheckable);
}

void TestTcMergedItem::timesAreSummed()
{
    TcVideoItem* a =
        addRow(QStringLiteral("/v/a.mp4"), KxProfileFixture::Mp4, kxMediaInfo(1, 1, 0, 60));
    TcVideoItem* b =
        addRow(QStringLiteral("/v/b.mp4"), KxProfileFixture::Mp4, kxMediaInfo(1, 1, 0, 90));
    a->editSettings()->trim.trimLength = 10;
    // The expected duration is 10 + 90 = 100 seconds, shown as 00:01:40, and the original length
    // is 60 + 90 = 150 seconds, shown as 00:02:30.
    b->editSettings()->trim.trimLength = 0.3; // below half a second: the whole source
    TcMergedItem* merged = addMerged({a, b});
    QCOMPARE(merged->duration(), 100.0);
    QCOMPARE(merged->data(kDuration, Qt::DisplayRole).toString(), QStringLiteral("00:01:40"));
    QCOMPARE(merged->data(kDuration, Qt::ToolTipRole).toString(), QStringLiteral("00:01:40"));
    QCOMPARE(merged->data(kDuration, TcVideoModelItem::RawValueRole).toDouble(), 100.0);
    QCOMPARE(merged->data(kDuration, Qt::TextAlignmentRole).toInt(), 129);
    QCOMPARE(merged->data(kOriginal, Qt::DisplayRole).toString(), QStringLiteral("00:02:30"));
    // The original length has a display value but no raw value, and the resolution and file path
    // columns are empty for a merged row.
    QVERIFY(!merged->data(kOriginal, TcVideoModelItem::RawValueRole).isValid());
    QVERIFY(!merged->data(QLatin1String(TcColumnKey::Resolution), Qt::DisplayRole).isValid());
    QVERIFY(!merged->data(QLatin1String(TcColumnKey::FilePath), Qt::DisplayRole).isValid());
    QCOMPARE(merged->frameRateX1000(), 25000);
    // An item without members reports zero duration and zero frame rate instead of failing.
    TcMergedItem empty(m_model.get());
    QCOMPARE(empty.duration(), 0.0);
    QCOMPARE(empty.frameRateX1000(), 0);
}

void TestTcMergedItem::validation()
{
    QTemporaryDir dir;
    TcVideoItem* silent =
        addRow(QStringLiteral("/v/silent.mp4"), KxProfileFixture::Mp4, kxMediaInfo(1, 0));
    TcMergedItem* merged = addMerged({addRow(QStringLiteral("/v/a.mp4")), silent});
    QString why;
    // Built from a selection, the row has no profile yet.
    QVERIFY(!merged->validateOutput(&why, dir.path()));
    QCOMPARE(why, QStringLiteral("Output profile is empty."));
    QVERIFY(merged->setProfile(mp4(), nullptr, false, true, nullptr));
    why.clear();
    QVERIFY(merged->validateOutput(&why, dir.path()));
    // A successful validation leaves why untouched, which is why it was cleared first.
    QVERIFY(why.isEmpty());
    // A name the file system cannot hold.
    QVERIFY(!merged->setData(kOutputName, QString(300, QLatin1Char('n')), Qt::EditRole));
    QVERIFY(!merged->validateOutput(&why, dir.path() + QLatin1Char('/') + QString(256, 'd')));
    QCOMPARE(why, QStringLiteral("File path surpass the limitation of system."));
    // A member that does not suit the output gives its own reason.
    QVERIFY(
        merged->setProfile(m_profiles->index(KxProfileFixture::Mp3), nullptr, true, true, nullptr));
    QVERIFY(!merged->validateOutput(&why, dir.path()));
    QVERIFY2(why.contains(QStringLiteral("silent.mp4")), qPrintable(why));
    // The check of the profile against the members refuses it in the first place.
    QVERIFY(
        !merged->setProfile(m_profiles->index(KxProfileFixture::Mp3), nullptr, false, true, &why));
    QCOMPARE(m_list->messages.size(), 0);
}

void TestTcMergedItem::editsNeed3DOutput()
{
    TcMergedItem* merged =
        addMerged({addRow(QStringLiteral("/v/a.mp4")), addRow(QStringLiteral("/v/b.mp4"))});
    TcEditSettings edit = *merged->member(0)->editSettings();
    edit.volume = 100;
    edit.flags &= ~uint32_t(TcEditSettings::Video3DFlag);
    TcKeepAspect aspect{};
    TcWatermarkInfo watermark;
    // A record without the 3D flag is refused, as is a null record, and no member changes.
    QVERIFY(!merged->applyEditSettings(&edit, &aspect, &watermark));
    QVERIFY(!merged->applyEditSettings(nullptr, &aspect, &watermark));
    QVERIFY(merged->member(1)->editSettings()->volume != 100);

    // The record comes from the member the editor showed: the other members keep their own
    // crop, effect and volume, and every member takes only the 3D output.
    merged->member(1)->editSettings()->crop = TcCropBlock{8, 6, 64, 48, 1};
    merged->member(1)->editSettings()->effect.brightness = -20;
    const int ownVolume = merged->member(1)->editSettings()->volume;
    edit.flags |= TcEditSettings::Video3DFlag;
    edit.video3D.outputType = 10;
    edit.video3D.depth = 7;
    edit.video3D.swapLeftRight = 1;
    edit.effect.brightness = 40;
    // Every member takes the 3D output fields and flag from the record, but not its volume,
    // brightness or crop. Member 0 also keeps its own volume.
    QVERIFY(merged->applyEditSettings(&edit, &aspect, &watermark));
    for (int i = 0; i < 2; ++i) {
        const TcEditSettings* member = merged->member(i)->editSettings();
        QCOMPARE(member->video3D.outputType, 10);
        QCOMPARE(member->video3D.depth, 7);
        QCOMPARE(member->video3D.swapLeftRight, 1);
        QVERIFY(member->flags & TcEditSettings::Video3DFlag);
    }
    const TcEditSettings* second = merged->member(1)->editSettings();
    QCOMPARE(second->volume, ownVolume);
    QCOMPARE(second->effect.brightness, -20.0);
    QCOMPARE(second->crop.x, 8);
    QCOMPARE(second->crop.w, 64);
    QVERIFY(merged->member(0)->editSettings()->volume != 100);
    // The merged row keeps no edit, aspect or watermark record of its own; these live only in the
    // members.
    QVERIFY(!merged->editSettings());
    QVERIFY(!merged->aspectSettings());
    QVERIFY(!merged->watermarkInfo());
}

void TestTcMergedItem::profileGoesToOutputAndMembers()
{
    TcMergedItem* merged =
        addMerged({addRow(QStringLiteral("/v/a.mp4")), addRow(QStringLiteral("/v/b.mp4"))});
    TcProfileItem* threeD = m_profiles->add(40, QStringLiteral("3D"), QStringLiteral(".mkv"),
                                            QStringLiteral("matroska"), QStringLiteral("libx264"),
                                            1280, 720, QStringLiteral("aac"), 2);
    // The 3D fields of the profile are copied into every member's video3D record when the profile
    // is set.
    threeD->a3d_output = 10;
    threeD->a3d_depth = 3;
    QSignalSpy reports(merged, &TcVideoModelItem::videoItemDataChanged);
    QVERIFY(merged->setProfile(m_profiles->index(40), nullptr, false, true, nullptr));
    QCOMPARE(merged->profileIndex(), m_profiles->index(40));
    QCOMPARE(merged->data(kProfile, Qt::DisplayRole).toString(), QStringLiteral("3D"));
    QCOMPARE(merged->data(kOutputName, Qt::DisplayRole).toString(), QStringLiteral("Merge.mkv"));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(merged->member(i)->editSettings()->video3D.outputType, 10);
        QCOMPARE(merged->member(i)->editSettings()->video3D.depth, 3);
    }
    QCOMPARE(reports.count(), 3);                             // profile, output name, type
    QVERIFY(!merged->setData(kProfile, mp4(), Qt::EditRole)); // profiles change by setProfile
    QVERIFY(merged->setData(kOutputName, QStringLiteral("Holiday"), Qt::EditRole));
    QCOMPARE(merged->data(kOutputName, Qt::DisplayRole).toString(), QStringLiteral("Holiday.mkv"));
    QCOMPARE(merged->flags(kOutputName), Qt::ItemIsEditable);
    // The Type column cannot be edited.
    QVERIFY(!merged->setData(QLatin1String(TcColumnKey::Type), 1, Qt::EditRole));
    // The merged row itself never blocks its own name; other rows' names are checked.
    QVERIFY(merged->checkOutputNameUnique(merged, QStringLiteral("holiday.mkv")));
    // Passing nullptr excludes no row, so the merged row's own "Holiday.mkv" clashes, and the
    // check ignores case.
    QVERIFY(!merged->checkOutputNameUnique(nullptr, QStringLiteral("holiday.MKV")));
}

void TestTcMergedItem::sourceKinds()
{
    TcDVDItem* dvd = addDvd({120});
    TcVideoItem* plain = addRow(QStringLiteral("/v/a.mp4"));
    // One DVD title among the members is enough to make the row a DVD source; it is still not a BD
    // source.
    TcMergedItem* withDvd = addMerged({plain, dvd->child(0)});
    QVERIFY(withDvd->isDVDSource());
    QVERIFY(!withDvd->isBDSource());
    TcMergedItem* plainOnly = addMerged({plain, addRow(QStringLiteral("/v/b.mp4"))});
    QVERIFY(!plainOnly->isDVDSource());

    TcVideoItem* left = addRow(QStringLiteral("/v/3d-1.mkv"), KxProfileFixture::Mp4,
                               kxMediaInfo(2, 1, 0, 60, TcMediaInfo::MultiStream3D));
    TcVideoItem* right = addRow(QStringLiteral("/v/3d-2.mkv"), KxProfileFixture::Mp4,
                                kxMediaInfo(2, 1, 0, 60, TcMediaInfo::MultiStream3D));
    // isInput3D holds only when every member is 3D: a mix is false, and so is an item with no
    // members.
    TcMergedItem all3D(m_model.get());
    QVERIFY(all3D.addMembers({left, right}));
    QVERIFY(all3D.isInput3D());
    TcMergedItem mixed(m_model.get());
    QVERIFY(mixed.addMembers({left, plain}));
    QVERIFY(!mixed.isInput3D());
    QVERIFY(!TcMergedItem(m_model.get()).isInput3D());

    TcVideoItem* song =
        addRow(QStringLiteral("/v/song.mp3"), KxProfileFixture::Mp3, kxMediaInfo(0, 1));
    TcMergedItem audio(m_model.get());
    // The same row passed twice gives two members. With audio only, firstMemberWithVideo finds
    // nothing.
    QVERIFY(audio.addMembers({song, song}));
    QVERIFY(audio.isAudioOnly());
    int at = -1;
    QVERIFY(!audio.firstMemberWithVideo(&at));
    // This call adds a single member, so it returns false, yet the member is appended and the
    // count becomes 3.
    QCOMPARE(mixed.addMembers({song}), false); // one more member only
    QCOMPARE(mixed.memberCount(), 3);
    QVERIFY(!mixed.isAudioOnly());
    // The first member with video is returned and its position is written to at.
    QCOMPARE(mixed.firstMemberWithVideo(&at), mixed.member(0));
    QCOMPARE(at, 0);
}

void TestTcMergedItem::editSettingsList()
{
    TcMergedItem* merged =
        addMerged({addRow(QStringLiteral("/v/a.mp4")), addRow(QStringLiteral("/v/b.mp4")),
                   addRow(QStringLiteral("/v/c.mp4"))});
    TcEditSettings* records[3] = {nullptr, nullptr, nullptr};
    // The member count comes back in every case. A null array, or one with room for fewer entries
    // than there are members, receives nothing.
    QCOMPARE(merged->editSettingsList(nullptr, 3), 3);
    QCOMPARE(merged->editSettingsList(records, 2), 3);
    QVERIFY(!records[0] && !records[1]);
    QCOMPARE(merged->editSettingsList(records, 3), 3);
    for (int i = 0; i < 3; ++i) {
        // The entries are the members' own records, not copies.
        QCOMPARE(records[i], merged->member(i)->editSettings());
    }
}

void TestTcMergedItem::membersMoveAmongThemselves()
{
    TcMergedItem* merged =
        addMerged({addRow(QStringLiteral("/v/a.mp4")), addRow(QStringLiteral("/v/b.mp4")),
                   addRow(QStringLiteral("/v/c.mp4"))});
    merged->addOutput(); // the outputs node is the fourth child
    TcVideoModelItem* first = merged->member(0);
    // Moves return the new row or -1. Moving to the bottom stops at row 2, just above the outputs
    // node, and moving the last member down gives -1.
    QCOMPARE(m_model->moveBottom(indexOf(first)), 2);
    QCOMPARE(kxChildNames(merged), QStringList({"b.mp4", "c.mp4", "a.mp4", "Outputs"}));
    QCOMPARE(m_model->moveDown(indexOf(first)), -1);
    QCOMPARE(m_model->moveUp(indexOf(first)), 1);
    QCOMPARE(m_model->moveTop(indexOf(first)), 0);
    QCOMPARE(merged->child(3), merged->outputsItem());
    // The outputs node cannot be moved and stays the fourth child.
    QCOMPARE(m_model->moveTop(indexOf(merged->outputsItem())), -1);
    QCOMPARE(m_model->moveUp(indexOf(merged->outputsItem())), -1);
    QCOMPARE(merged->child(3), merged->outputsItem());
}

void TestTcMergedItem::deletingFreesEverything()
{
    TcMergedItem* merged =
        addMerged({addRow(QStringLiteral("/v/a.mp4")), addRow(QStringLiteral("/v/b.mp4"))});
    merged->addOutput();
    QPointer<TcMediaInputItem> member = merged->member(1);
    QPointer<TcMediaOutputItemContainer> outputs = merged->outputsItem();
    QPointer<TcMediaOutputItem> second = merged->outputsItem()->output(1);
    TcVideoModelItem* next = nullptr;
    // QPointer turns null once its object is destroyed, so the checks show that removing the row
    // also deletes the members, the outputs node and its outputs.
    QVERIFY(m_model->removeItems({indexOf(merged)}, &next));
    QVERIFY(!member);
    QVERIFY(!outputs);
    QVERIFY(!second);
    // next is the row that ends up at root position 1, the second plain row.
    QCOMPARE(next, m_model->rootItem()->child(1));
}

KX_TEST_MAIN(TestTcMergedItem)
#include "tst_tcmergeditem.moc"
