/*
 * Qt Test cases for the widgets drawn in each column of a video-list row: audio and subtitle combo
 * boxes, check boxes, the name and info cell with its rename editor, the profile box and the drawn
 * move and remove buttons. Each case builds rows in m_model through the fixture's addRow or
 * addBdRow helpers, or inserts hand-made items under the root. It then looks up that row's cell
 * with cellOf, acts on the cell or on the item, and checks the other side. A change made in a cell
 * must reach the item and the model's edit signals, and a change made on the item must show in its
 * cell without sending a new request. init and cleanup rebuild the view around every case, so no
 * rows or spies carry over between cases.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "mainwindow/cautoscaletextlabel.h"
#include "mainwindow/ccombobox.h"
#include "mainwindow/itemwidgetaudiotrackcell.h"
#include "mainwindow/itemwidgetcheckboxcell.h"
#include "mainwindow/itemwidgetioinfocell.h"
#include "mainwindow/itemwidgetlabelcell.h"
#include "mainwindow/itemwidgetoperatecell.h"
#include "mainwindow/itemwidgetprofilecell.h"
#include "mainwindow/itemwidgetrowframe.h"
#include "mainwindow/itemwidgetsubtitlecell.h"
#include "mainwindow/itemwidgetthumbcell.h"
#include "model/tccolumnkey.h"
#include "model/tcdvditem.h"
#include "model/tcdvdtitleitem.h"
#include "profiles/tcprofilebox.h"
#include "profiles/tcprofileview.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "tests/mainwindow/viewfixture.h"
#include "widgets/specialskinwidget.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QToolTip>

// Registers the audio spec list with Qt's meta-type system so addColumn and QFETCH can carry it as
// test data; the subtitle spec list on the next line needs the same.
Q_DECLARE_METATYPE(QList<KxAudioSpec>)
Q_DECLARE_METATYPE(QList<KxSubtitleSpec>)

class TestItemWidgetCells : public KxViewTestBase
{
    Q_OBJECT

    // Two rows in the shown list, and their button cells.
    struct TwoRows
    {
        // The row added first, at the top of the list, so its Up button is expected to be
        // disabled.
        TcVideoItem* first = nullptr;
        // The row added second, at the bottom of the list, so its Down button is expected to be
        // disabled.
        TcVideoItem* last = nullptr;
        // Button cell of the first row; it may be null, so callers verify it before use.
        ItemWidgetOperateCell* top = nullptr;
        // Button cell of the last row; it may be null as well.
        ItemWidgetOperateCell* bottom = nullptr;
    };
    // Adds both rows before showing the view so the view lays out both of them. Only after that
    // does it fetch each row's button cell.
    TwoRows showTwoRows()
    {
        TwoRows rows;
        rows.first = addRow(QStringLiteral("/v/a.mp4"));
        rows.last = addRow(QStringLiteral("/v/b.mp4"));
        showView();
        rows.top = cellOf<ItemWidgetOperateCell>(rows.first);
        rows.bottom = cellOf<ItemWidgetOperateCell>(rows.last);
        return rows;
    }

private slots:
    // Runs before every test function, so each case starts with a fresh view and model.
    void init() { setUpView(); }
    // Runs after every test function and drops what init built, so rows and skin state from one
    // case do not reach the next.
    void cleanup() { tearDownView(); }

    void audioEntryTexts_data();
    void audioEntryTexts();
    void audioTrackTableNumbers();
    void refusedAudioChoiceIsTakenBack();
    void subtitleEntryTexts_data();
    void subtitleEntryTexts();
    void noSubtitleClearsForcedSubtitles();
    void subtitleResetShowsNoSubtitle();
    void checkBoxNeverLeavesRowPartlyChecked();
    void forcedSubtitleBoxFollowsItem();
    void renameEditorRefusesFileNameCharacters_data();
    void renameEditorRefusesFileNameCharacters();
    void renameKeepsOldNameWhenLeftEmpty();
    void outputResolution_data();
    void outputResolution();
    void typePictures();
    void operateButtons();
    void operateButtonsFollowSkinAndPointer();
    void profileBoxAppliesToItsRow();
    void levelledObjectNames();
    void rowMakesListsAndEditorOnlyWhenUsed();
};

void TestItemWidgetCells::audioEntryTexts_data()
{
    // Whether the row is a Blu-ray item made by addBdRow rather than a plain file made by addRow.
    QTest::addColumn<bool>("bluRay");
    // Count of video streams; zero makes an audio-only source, and then the list has no No Audio
    // entry.
    QTest::addColumn<int>("videos");
    QTest::addColumn<QList<KxAudioSpec>>("audios");
    QTest::addColumn<QStringList>("texts");
    // Whether the combo box should accept input, false when there is nothing to choose.
    QTest::addColumn<bool>("enabled");

    // Language codes become language names, and each stream's fifth field is shown in hex. A
    // source with video ends the list with a No Audio entry.
    QTest::newRow("two languages")
        << false << 1
        << QList<KxAudioSpec>{{"eng", "aac", "stereo", 2, 1, 1},
                              {"de", "ac3", "5.1(side)", 6, 2, 2}}
        << QStringList{"English aac stereo (0x1)", "German ac3 5.1(side) (0x2)", "No Audio"}
        << true;
    // A code with no known name is shown raw. An empty code leaves out the language word without
    // leaving a blank: "aac stereo", not " aac stereo".
    QTest::newRow("unknown code kept, empty code dropped")
        << false << 1
        << QList<KxAudioSpec>{{"xyz", "mp3", "mono", 1, 1, 1}, {"", "aac", "stereo", 2, 2, 2}}
        << QStringList{"xyz mp3 mono (0x1)", "aac stereo (0x2)", "No Audio"} << true;
    // The second stream's own number, 3, is below the first's, 11, so it is shown as 11 + 1 = 12,
    // that is 0xc, and the numbers keep rising down the list.
    QTest::newRow("numbers never go back")
        << false << 1
        << QList<KxAudioSpec>{{"eng", "aac", "stereo", 2, 11, 0}, {"eng", "aac", "stereo", 2, 3, 0}}
        << QStringList{"English aac stereo (0xb)", "English aac stereo (0xc)", "No Audio"} << true;
    // With no video only the audio stream is listed, and a number of 0 is still shown, as 0x0.
    QTest::newRow("audio only: no No Audio")
        << false << 0 << QList<KxAudioSpec>{{"fra", "flac", "stereo", 2, 0, 0}}
        << QStringList{"French flac stereo (0x0)"} << true;
    // A video with no audio leaves only No Audio, and the box is disabled.
    QTest::newRow("video without audio")
        << false << 1 << QList<KxAudioSpec>{} << QStringList{"No Audio"} << false;
    // On Blu-ray an empty language is named Unknown rather than dropped as in the file case. With
    // no audio table entry set, the number comes from the stream's own field, 1.
    QTest::newRow("Blu-ray stream without language")
        << true << 1 << QList<KxAudioSpec>{{"", "dts", "5.1", 6, 1, 0x1100}}
        << QStringList{"Unknown dts 5.1 (0x1)", "No Audio"} << true;
    // The file's own texts are shown as they stand.
    QTest::newRow("stream texts holding %1 and %2")
        << false << 1 << QList<KxAudioSpec>{{"Director %1", "aac", "%2 stereo", 2, 1, 1}}
        << QStringList{"Director %1 aac %2 stereo (0x1)", "No Audio"} << true;
}

void TestItemWidgetCells::audioEntryTexts()
{
    QFETCH(bool, bluRay);
    QFETCH(int, videos);
    QFETCH(QList<KxAudioSpec>, audios);
    QFETCH(QStringList, texts);
    QFETCH(bool, enabled);
    // Builds stream info from the row's counts and specs. A Blu-ray row is cast to the common base
    // type so both kinds go through the same checks below.
    const TcMediaInfo info = kxStreamsInfo(videos, audios);
    TcVideoModelItem* row = bluRay
                                ? static_cast<TcVideoModelItem*>(addBdRow(info))
                                : addRow(QStringLiteral("/v/a.mp4"), KxProfileFixture::Mp4, info);
    auto* cell = cellOf<ItemWidgetAudioTrackCell>(row);
    QVERIFY(cell);
    QStringList shown;
    // Collects every entry text in order, so the whole list, its length included, is compared in
    // one step.
    for (int i = 0; i < cell->comboBox()->count(); ++i)
        shown << cell->comboBox()->itemText(i);
    QCOMPARE(shown, texts);
    QCOMPARE(cell->comboBox()->isEnabled(), enabled);
    // The No Audio entry exists exactly when the source has at least one video stream.
    QCOMPARE(cell->holdsNoAudioEntry(), videos > 0);
    // The first (selected) stream is the current entry; a source without audio shows No Audio.
    QCOMPARE(cell->comboBox()->currentIndex(), 0);
}

void TestItemWidgetCells::audioTrackTableNumbers()
{
    // Four streams. The sixth field ties the first two to table id 0x1100; the third has 0x1200
    // and the fourth 0x1300.
    const TcMediaInfo info = kxStreamsInfo(1, {{"", "ac3", "5.1", 6, 1, 0x1100},
                                               {"", "ac3", "stereo", 2, 2, 0x1100},
                                               {"", "aac", "stereo", 2, 3, 0x1200},
                                               {"", "ac3", "stereo", 2, 4, 0x1300}});
    // The Blu-ray item is built by hand so its audio table can be filled before insertChildAt puts
    // the row in the model.
    TcBDMediaItem* row = new TcBDMediaItem(m_model.get());
    row->setSource(QStringLiteral("Disc"), QStringLiteral("ubd:/media/disc/1"),
                   m_profiles->index(KxProfileFixture::Mp4), &info, QImage(), false);
    TcAudioTrackEntry entry;
    entry.streamId = 0x1100;
    // text32 holds the codec word and text64 the language code. The expected texts show "AC3" and
    // "jpn" coming out as "AC3" and "Japanese".
    std::strcpy(entry.text32, "AC3");
    std::strcpy(entry.text64, "jpn");
    (*row->audioTrackTable())[0x1100] = entry;
    // A disc's language text that is no language code is shown as it stands.
    TcAudioTrackEntry commentary;
    commentary.streamId = 0x1300;
    std::strcpy(commentary.text32, "AC%2");
    std::strcpy(commentary.text64, "Director %1");
    (*row->audioTrackTable())[0x1300] = commentary;
    // Inserting at -1 appends the disc row under the model's root.
    m_model->rootItem()->insertChildAt(row, -1);
    auto* cell = cellOf<ItemWidgetAudioTrackCell>(row);
    QVERIFY(cell);
    // Two streams under one table entry get consecutive numbers; a stream the table does not
    // know is numbered by its index.
    QCOMPARE(cell->comboBox()->itemText(0), QStringLiteral("Japanese AC3 6ch (0x1100)"));
    // The second stream under table id 0x1100 is numbered 0x1100 + 1 = 0x1101.
    QCOMPARE(cell->comboBox()->itemText(1), QStringLiteral("Japanese AC3 2ch (0x1101)"));
    QCOMPARE(cell->comboBox()->itemText(2), QStringLiteral("Unknown aac stereo (0x3)"));
    // The %1 and %2 in the table texts stay literal, so no argument substitution is run over them.
    QCOMPARE(cell->comboBox()->itemText(3), QStringLiteral("Director %1 AC%2 2ch (0x1300)"));
}

void TestItemWidgetCells::refusedAudioChoiceIsTakenBack()
{
    const TcMediaInfo info =
        kxStreamsInfo(1, {{"eng", "aac", "stereo", 2, 1, 1}, {"ger", "aac", "stereo", 2, 2, 2}});
    // The Psp profile is used because it refuses a choice without sound, which the second step
    // checks.
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mp4"), KxProfileFixture::Psp, info);
    auto* cell = cellOf<ItemWidgetAudioTrackCell>(row);
    QVERIFY(cell);
    CComboBox* combo = cell->comboBox();
    // Counts the model's edit notices: an accepted choice adds one and a refused choice adds none.
    QSignalSpy edits(m_model.get(), &TcVideoModel::editDataChanged);

    // The second stream passes the profile's rules.
    combo->setCurrentIndex(1);
    // Emitting activated by hand after setting the index drives the cell's handler as a user's
    // pick would.
    emit combo->activated(1);
    QCOMPARE(edits.count(), 1);
    // The item's first selected audio is now the second stream, at selection index 1.
    QCOMPARE(row->editSettings()->firstSelectedAudio(), row->editSettings()->audioSelection(1));

    // PSP output needs sound: "No Audio" is refused, the second stream comes back.
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    // The count stays at 1, so the refused choice sent no edit notice.
    QCOMPARE(edits.count(), 1);
    // The box is put back on entry 1, and the item's selection is unchanged.
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(row->editSettings()->firstSelectedAudio(), row->editSettings()->audioSelection(1));
    // One message is sent to the user about the refusal.
    QCOMPARE(m_user->messages.size(), 1);

    // Another language fills the made box again: it still shows the chosen stream.
    emit kxSrcMgr::instance()->languageChanged(QString());
    // Refilling keeps all three entries and returns the box to index 1 rather than index 0.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentIndex(), 1);
    // The cell's own record of the chosen entry must agree with the box.
    QCOMPARE(cell->currentEntry(), 1);
}

void TestItemWidgetCells::subtitleEntryTexts_data()
{
    QTest::addColumn<bool>("bluRay");
    QTest::addColumn<QList<KxSubtitleSpec>>("subtitles");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("enabled");

    // A file stream with an empty language shows only its hex number, "(0x3)". The list ends with
    // No Subtitle.
    QTest::newRow("file") << false << QList<KxSubtitleSpec>{{"eng", 2, 0}, {"", 3, 0}}
                          << QStringList{"English (0x2)", "(0x3)", "No Subtitle"} << true;
    // On Blu-ray an empty subtitle language becomes Unknown.
    QTest::newRow("Blu-ray without language")
        << true << QList<KxSubtitleSpec>{{"", 4, 0x1200}}
        << QStringList{"Unknown (0x4)", "No Subtitle"} << true;
    // With no subtitle streams only No Subtitle is left, and the box is disabled.
    QTest::newRow("none") << false << QList<KxSubtitleSpec>{} << QStringList{"No Subtitle"}
                          << false;
    // A title holding %1 is shown unchanged.
    QTest::newRow("title holding %1") << false << QList<KxSubtitleSpec>{{"Signs %1", 2, 0}}
                                      << QStringList{"Signs %1 (0x2)", "No Subtitle"} << true;
}

void TestItemWidgetCells::subtitleEntryTexts()
{
    QFETCH(bool, bluRay);
    QFETCH(QList<KxSubtitleSpec>, subtitles);
    QFETCH(QStringList, texts);
    QFETCH(bool, enabled);
    // One audio stream is always given, so only the subtitle list differs between data rows.
    const TcMediaInfo info = kxStreamsInfo(1, {{"eng", "aac", "stereo", 2, 1, 1}}, subtitles);
    TcVideoModelItem* row = bluRay
                                ? static_cast<TcVideoModelItem*>(addBdRow(info))
                                : addRow(QStringLiteral("/v/a.mkv"), KxProfileFixture::Mp4, info);
    auto* cell = cellOf<ItemWidgetSubtitleCell>(row);
    QVERIFY(cell);
    QStringList shown;
    for (int i = 0; i < cell->comboBox()->count(); ++i)
        shown << cell->comboBox()->itemText(i);
    QCOMPARE(shown, texts);
    QCOMPARE(cell->comboBox()->isEnabled(), enabled);
    // Nothing is selected yet: "No Subtitle" is current.
    QCOMPARE(cell->comboBox()->currentIndex(), shown.size() - 1);
}

void TestItemWidgetCells::noSubtitleClearsForcedSubtitles()
{
    const TcMediaInfo info =
        kxStreamsInfo(1, {{"eng", "aac", "stereo", 2, 1, 1}}, {{"eng", 2, 0}, {"fre", 3, 0}});
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mkv"), KxProfileFixture::Mp4, info);
    auto* cell = cellOf<ItemWidgetSubtitleCell>(row);
    QVERIFY(cell);
    // Detail notices are counted apart from plain edit notices, so a request can be told from an
    // applied change.
    QSignalSpy details(m_model.get(), &TcVideoModel::editDataChangedDetail);
    QSignalSpy edits(m_model.get(), &TcVideoModel::editDataChanged);

    // A stream is the main window's to apply: only the request goes out.
    emit cell->comboBox()->activated(1);
    // The detail arguments are the row's model index and then two ints; the third equals the
    // chosen entry, 1.
    QCOMPARE(details.count(), 1);
    QCOMPARE(details.at(0).at(1).toInt(), 35);
    QCOMPARE(details.at(0).at(2).toInt(), 1);
    QCOMPARE(details.at(0).at(0).value<QModelIndex>(), indexOf(row));

    // Selects stream 1 and turns forced subtitles on directly on the item, so the No Subtitle
    // choice below has state to clear.
    row->selectSubtitleTrack(1);
    row->setSubtitleCheckState(true, true);
    // Entry 2 is No Subtitle. Unlike a stream pick, it is applied by the cell itself.
    emit cell->comboBox()->activated(2);
    bool enabled = true, checked = true;
    row->subtitleCheckState(&enabled, &checked);
    // Both forced-subtitle flags are cleared along with the subtitle selection.
    QVERIFY(!enabled && !checked);
    QVERIFY(!row->editSettings()->firstSelectedSubtitle());
    // One applied edit, and still only the earlier detail request, so No Subtitle sent no new
    // request.
    QCOMPARE(edits.count(), 1);
    QCOMPARE(details.count(), 1);
}

void TestItemWidgetCells::subtitleResetShowsNoSubtitle()
{
    const TcMediaInfo info = kxStreamsInfo(1, {{"eng", "aac", "stereo", 2, 1, 1}}, {{"eng", 2, 0}});
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mkv"), KxProfileFixture::Mp4, info);
    auto* cell = cellOf<ItemWidgetSubtitleCell>(row);
    QVERIFY(cell);
    // Puts the box on the stream entry so the reset has a visible change to make.
    cell->comboBox()->setCurrentIndex(0);
    QSignalSpy details(m_model.get(), &TcVideoModel::editDataChangedDetail);
    row->resetSubtitleSelection();
    // With one stream, index 1 is No Subtitle.
    QCOMPARE(cell->comboBox()->currentIndex(), 1);
    // A reset coming from the item updates the box without asking for a change.
    QCOMPARE(details.count(), 0);
}

void TestItemWidgetCells::checkBoxNeverLeavesRowPartlyChecked()
{
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mp4"));
    ItemWidgetCheckBoxCell* cell = nullptr;
    // A row holds more than one check-box cell. The one in CheckStateMode reflects the row's own
    // check state.
    for (auto* c : row->cachedRowWidget()->findChildren<ItemWidgetCheckBoxCell*>()) {
        if (c->mode() == ItemWidgetCheckBoxCell::CheckStateMode)
            cell = c;
    }
    QVERIFY(cell);
    QCheckBox* box = cell->checkBox();
    // A newly added row starts checked.
    QCOMPARE(box->checkState(), Qt::Checked);

    box->click(); // checked -> unchecked
    // Item states follow Qt::CheckState numbering: 0 unchecked, 1 partial, 2 checked.
    QCOMPARE(row->checkState(), 0);
    QCOMPARE(box->checkState(), Qt::Unchecked);
    box->click(); // the tristate box would go to partial: the row is checked instead
    QCOMPARE(box->checkState(), Qt::Checked);
    // The row and the box agree on the full check, state 2.
    QCOMPARE(row->checkState(), 2);

    // The item's own change reaches the box.
    row->setCheckState(0);
    // The item's own change reaches the box without a click.
    QCOMPARE(box->checkState(), Qt::Unchecked);

    // A container partly checked through its children shows the partial state; a click on it
    // checks it whole.
    const TcMediaInfo info = kxMediaInfo(1, 1);
    // A disc item with two titles. Unchecking one title leaves the disc partly checked, state 1.
    auto* dvd = new TcDVDItem(m_model.get());
    QList<TcDVDTitleItem*> titles;
    for (int i = 1; i <= 2; ++i) {
        auto* title = new TcDVDTitleItem(m_model.get());
        // Each title gets its own path, suffixed 1 and 2, and the same profile and stream info.
        title->setSource(QString(), QStringLiteral("udvd:/d/VIDEO_TS/%1").arg(i),
                         m_profiles->index(KxProfileFixture::Mp4), &info, QImage(), false);
        dvd->appendChild(title);
        titles << title;
    }
    m_model->rootItem()->insertChildAt(dvd, -1);
    // findChild returns the first check-box cell it finds in the disc row.
    ItemWidgetCheckBoxCell* dvdCell = dvd->cachedRowWidget()->findChild<ItemWidgetCheckBoxCell*>();
    QVERIFY(dvdCell);
    QCheckBox* dvdBox = dvdCell->checkBox();
    QVERIFY(dvdBox);
    titles[1]->setCheckState(0);
    QCOMPARE(dvd->checkState(), 1);
    QCOMPARE(dvdBox->checkState(), Qt::PartiallyChecked);
    // A click on the partial box checks the whole disc, and the check spreads to the title that
    // was unchecked.
    dvdBox->click();
    QCOMPARE(dvdBox->checkState(), Qt::Checked);
    QCOMPARE(dvd->checkState(), 2);
    QCOMPARE(titles[1]->checkState(), 2);
}

void TestItemWidgetCells::forcedSubtitleBoxFollowsItem()
{
    const TcMediaInfo info = kxStreamsInfo(1, {{"eng", "aac", "stereo", 2, 1, 1}}, {{"eng", 2, 0}});
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mkv"), KxProfileFixture::Mp4, info);
    ItemWidgetCheckBoxCell* cell = nullptr;
    // Picks the forced-subtitle box from the row's check-box cells by its mode.
    for (auto* c : row->cachedRowWidget()->findChildren<ItemWidgetCheckBoxCell*>()) {
        if (c->mode() == ItemWidgetCheckBoxCell::ForcedSubtitleMode)
            cell = c;
    }
    QVERIFY(cell);
    QCheckBox* box = cell->checkBox();
    QCOMPARE(box->text(), QStringLiteral("Forced Subtitles"));
    // It starts disabled because the item's subtitle check state is not enabled yet.
    QVERIFY(!box->isEnabled());

    QSignalSpy details(m_model.get(), &TcVideoModel::editDataChangedDetail);
    // Enabling it on the item only updates the box; no detail request goes out.
    row->setSubtitleCheckState(true, false);
    QVERIFY(box->isEnabled());
    QCOMPARE(details.count(), 0);
    // A user click sets both the enabled and checked flags on the item and sends one detail
    // request.
    box->click();
    bool enabled = false, checked = false;
    row->subtitleCheckState(&enabled, &checked);
    QVERIFY(enabled && checked);
    QCOMPARE(details.count(), 1);
    // The detail values differ from those of the stream request in
    // noSubtitleClearsForcedSubtitles; here the third is 2.
    QCOMPARE(details.at(0).at(1).toInt(), 34);
    QCOMPARE(details.at(0).at(2).toInt(), 2);

    // The item's own change is shown without a new request.
    row->setSubtitleCheckState(true, false);
    QVERIFY(!box->isChecked());
    QCOMPARE(details.count(), 1);
}

void TestItemWidgetCells::renameEditorRefusesFileNameCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "My clip (final)" << true;
    // 256 characters is the longest name accepted; 257 is refused.
    QTest::newRow("256 characters") << QString(256, QLatin1Char('a')) << true;
    QTest::newRow("257 characters") << QString(257, QLatin1Char('a')) << false;
    // Each character is placed between "a" and "b". The data row is named by the character's code
    // so each row name stays unique and printable.
    for (const char* bad : {"?", "\\", "/", ":", "\"", "|", "*", "<", ">", "\t", "\n", "\x7f"})
        QTest::newRow(qPrintable(QStringLiteral("refuses %1").arg(int(bad[0]))))
            << QStringLiteral("a%1b").arg(QLatin1String(bad)) << false;
}

void TestItemWidgetCells::renameEditorRefusesFileNameCharacters()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mp4"));
    auto* cell = cellOf<ItemWidgetIOInfoCell>(row);
    QVERIFY(cell);
    // validate takes its text and position by reference and may change them, so a copy of the text
    // and a local position are passed.
    int pos = 0;
    QString input = text;
    const QValidator::State state = cell->nameEditor()->validator()->validate(input, pos);
    // Only Acceptable counts as accepted; Intermediate and Invalid both count as refused.
    QCOMPARE(state == QValidator::Acceptable, accepted);
}

void TestItemWidgetCells::renameKeepsOldNameWhenLeftEmpty()
{
    TcVideoItem* row = addRow(QStringLiteral("/v/clip.mp4"));
    auto* cell = cellOf<ItemWidgetIOInfoCell>(row);
    QVERIFY(cell);
    const QString key = QLatin1String(TcColumnKey::OutputName);
    const QString before = row->data(key, Qt::EditRole).toString();
    // The stored output name is the source's base name without extension: clip.mp4 gives clip.
    QCOMPARE(before, QStringLiteral("clip"));
    // The cell shows the display-role text, which can hold more than the bare name, such as the
    // .dv ending checked in profileBoxAppliesToItsRow.
    QCOMPARE(cell->partText(ItemWidgetIOInfoCell::TargetName),
             row->data(key, Qt::DisplayRole).toString());

    // The item asks its cell to start renaming.
    row->requestRename(TcColumnKey::OutputName);
    // While editing, the editor holds the current name and takes the target name's place in the
    // cell.
    QVERIFY(cell->isEditing());
    QCOMPARE(cell->nameEditor()->text(), before);
    QVERIFY(cell->nameEditor()->isVisibleTo(cell));
    QVERIFY(!cell->isPartVisible(ItemWidgetIOInfoCell::TargetName));
    // A name of only spaces counts as empty once trimmed, so the old name is kept and editing
    // ends.
    cell->nameEditor()->setText(QStringLiteral("   "));
    emit cell->nameEditor()->editingFinished();
    QVERIFY(!cell->isEditing());
    QCOMPARE(row->data(key, Qt::EditRole).toString(), before);
    QVERIFY(cell->isPartVisible(ItemWidgetIOInfoCell::TargetName));
    QVERIFY(!cell->nameEditor()->isVisibleTo(cell));

    // The edit button starts the same editing as the item's rename request.
    cell->onEditBtnClicked();
    cell->nameEditor()->setText(QStringLiteral(" holiday "));
    emit cell->nameEditor()->editingFinished();
    // Spaces around the name are trimmed: " holiday " is stored as "holiday".
    QCOMPARE(row->data(key, Qt::EditRole).toString(), QStringLiteral("holiday"));
    QCOMPARE(cell->partText(ItemWidgetIOInfoCell::TargetName),
             row->data(key, Qt::DisplayRole).toString());
    // The shown target name begins with the new name.
    QVERIFY(cell->partText(ItemWidgetIOInfoCell::TargetName).startsWith(QStringLiteral("holiday")));
}

void TestItemWidgetCells::outputResolution_data()
{
    QTest::addColumn<int>("videos");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("type3D");
    QTest::addColumn<QString>("text");
    QTest::newRow("2D") << 1 << 1280 << 720 << 0 << "1280*720";
    // Side by side at full size doubles the width: 1280 becomes 2560.
    QTest::newRow("side by side, full") << 1 << 1280 << 720 << 1 << "2560*720";
    // Side by side at half size keeps the source width, 1280.
    QTest::newRow("side by side, half") << 1 << 1280 << 720 << 2 << "1280*720";
    // Top and bottom at full size doubles the height: 720 becomes 1440.
    QTest::newRow("top and bottom, full") << 1 << 1280 << 720 << 3 << "1280*1440";
    // A width and height of 0 leave the text empty.
    QTest::newRow("source's size") << 1 << 0 << 0 << 0 << "";
    // An audio-only source shows no output resolution, even with a size set.
    QTest::newRow("audio source") << 0 << 1280 << 720 << 0 << "";
}

void TestItemWidgetCells::outputResolution()
{
    QFETCH(int, videos);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, type3D);
    QFETCH(QString, text);
    TcVideoItem* row =
        addRow(QStringLiteral("/v/a.mp4"), KxProfileFixture::Mp4, kxMediaInfo(videos, 1));
    TcOutputSettings* output = row->outputSettings(0, false);
    QVERIFY(output);
    output->width = width;
    output->height = height;
    // For the 3D data rows, the 3D flag and the output type are set together on the item's edit
    // settings.
    if (type3D) {
        row->editSettings()->flags |= TcEditSettings::Video3DFlag;
        row->editSettings()->video3D.outputType = type3D;
    }
    auto* cell = cellOf<ItemWidgetIOInfoCell>(row);
    QVERIFY(cell);
    // The computed text is checked first. The label part in the cell is checked after a Resolution
    // notice.
    QCOMPARE(cell->outputResolutionText(), text);
    // The label follows a "Resolution" report.
    row->notifyDataChanged(TcColumnKey::Resolution, 0, QVariant());
    QCOMPARE(cell->partText(ItemWidgetIOInfoCell::OutputResolution), text);
}

void TestItemWidgetCells::typePictures()
{
    SpecialSkinWidget* skin = SpecialSkinWidget::instance();
    // Pictures are written under the test root, so the skin paths point to real files.
    const QString dir = QDir(KxTestEnvironment::root()).filePath(QStringLiteral("pictures"));
    QDir().mkpath(dir);
    auto picture = [&](const QString& name, int w) {
        const QString path = dir + QLatin1Char('/') + name;
        // Every picture is 10 pixels high and filled in one colour; only its width tells one
        // picture from another.
        QImage image(w, 10, QImage::Format_ARGB32);
        image.fill(Qt::red);
        image.save(path);
        return path;
    };
    // Writes four files, stem1 to stem4, with widths w+1 to w+4, and joins their paths with '*',
    // one picture per level.
    auto levels = [&](const QString& stem, int w) {
        QStringList parts;
        for (int i = 1; i <= 4; ++i)
            parts << picture(QStringLiteral("%1%2.png").arg(stem).arg(i), w + i);
        return parts.join(QLatin1Char('*'));
    };
    // 2D video pictures are 11 to 14 wide, audio pictures 21 to 24 and arrows 31 to 34, so a
    // measured width shows which set and level a part uses.
    skin->setThumb2DTypeImage(levels(QStringLiteral("v2d"), 10));
    skin->setThumbAudioTypeImage(levels(QStringLiteral("audio"), 20));
    skin->setThumbArrow(levels(QStringLiteral("arrow"), 30));

    TcVideoItem* video = addRow(QStringLiteral("/v/a.mp4"));
    TcVideoItem* audio =
        addRow(QStringLiteral("/v/b.mp3"), KxProfileFixture::Mp3, kxMediaInfo(0, 1));
    using Io = ItemWidgetIOInfoCell;
    auto* videoCell = cellOf<Io>(video);
    auto* audioCell = cellOf<Io>(audio);
    QVERIFY(videoCell && audioCell);
    // Level-1 pictures: the first of each set, each in a place of its own size.
    QCOMPARE(videoCell->partPicture(Io::SourceType).width(), 11);
    QCOMPARE(videoCell->partPicture(Io::TargetType).width(), 11);
    QCOMPARE(audioCell->partPicture(Io::SourceType).width(), 21);
    QCOMPARE(audioCell->partPicture(Io::TargetType).width(), 21);
    QCOMPARE(audioCell->partRect(Io::SourceType).width(), 21);
    QCOMPARE(videoCell->partRect(Io::TargetType).width(), 11);
    QCOMPARE(videoCell->partRect(Io::Arrow).width(), 31);
    // Source picture, arrow and target picture side by side in that order.
    QVERIFY(videoCell->partRect(Io::SourceType).right() < videoCell->partRect(Io::Arrow).left());
    QVERIFY(videoCell->partRect(Io::Arrow).right() < videoCell->partRect(Io::TargetType).left());

    // The target follows a profile change that drops the video.
    QVERIFY(
        video->setProfile(m_profiles->index(KxProfileFixture::Mp3), nullptr, false, true, nullptr));
    QCOMPARE(videoCell->partPicture(Io::TargetType).width(), 21);
    QCOMPARE(videoCell->partRect(Io::TargetType).width(), 21);
    QCOMPARE(videoCell->partPicture(Io::SourceType).width(), 11);
    // Empty paths clear the skin pictures again so later cases do not see them.
    skin->setThumb2DTypeImage(QString());
    skin->setThumbAudioTypeImage(QString());
    skin->setThumbArrow(QString());
}

void TestItemWidgetCells::operateButtons()
{
    using Cell = ItemWidgetOperateCell;
    const TwoRows rows = showTwoRows();
    TcVideoItem *first = rows.first, *last = rows.last;
    Cell *top = rows.top, *bottom = rows.bottom;
    QVERIFY(top && bottom);
    // The cell draws its buttons: no child widget per button.
    QCOMPARE(top->findChildren<QWidget*>().size(), 0);
    // The top row cannot move up and the bottom row cannot move down; Remove is shown and enabled.
    QVERIFY(!top->isButtonEnabled(Cell::UpButton));
    QVERIFY(top->isButtonEnabled(Cell::DownButton));
    QVERIFY(bottom->isButtonEnabled(Cell::UpButton));
    QVERIFY(!bottom->isButtonEnabled(Cell::DownButton));
    QVERIFY(top->isButtonShown(Cell::RemoveButton));
    QVERIFY(top->isButtonEnabled(Cell::RemoveButton));
    QCOMPARE(top->buttonToolTip(Cell::RemoveButton), QStringLiteral("Remove"));
    QCOMPARE(top->buttonToolTip(Cell::UpButton), QStringLiteral("Move Up"));
    QCOMPARE(top->buttonToolTip(Cell::DownButton), QStringLiteral("Move Down"));

    // A click on a drawn button runs its command for its own row.
    QSignalSpy moveDown(m_view.get(), &TcVideoView::triggerCurItemMoveDown);
    QSignalSpy remove(m_view.get(), &TcVideoView::triggerCurItemDelete);
    // Clicking Down on the top row makes that row current, so the command acts on it.
    QTest::mouseClick(top, Qt::LeftButton, {}, top->buttonRect(Cell::DownButton).center());
    // wait() is used because the signal may arrive after the click returns.
    QVERIFY(moveDown.wait());
    QCOMPARE(m_view->currentIndex(), indexOf(first));
    QTest::mouseClick(bottom, Qt::LeftButton, {}, bottom->buttonRect(Cell::RemoveButton).center());
    // Remove on the bottom row makes the bottom row current, and move-down is not triggered again.
    QTRY_COMPARE(remove.count(), 1);
    QCOMPARE(m_view->currentIndex(), indexOf(last));
    QCOMPARE(moveDown.count(), 1);

    // Assistive tools see the drawn buttons as buttons, in their state, and can press them.
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(top);
    QVERIFY(group);
    // Three button children; index 1 is Move Up, the middle of the three boxes.
    QCOMPARE(group->childCount(), 3);
    QAccessibleInterface* upButton = group->child(1);
    QVERIFY(upButton);
    QCOMPARE(upButton->role(), QAccessible::Button);
    QCOMPARE(upButton->text(QAccessible::Name), QStringLiteral("Move Up"));
    // The accessible Up button of the top row reports the disabled state its drawn button has.
    QVERIFY(upButton->state().disabled);
    QCOMPARE(group->indexOfChild(upButton), 1);
    const QRect downArea = top->buttonRect(Cell::DownButton);
    // childAt takes global coordinates, so the Down button's centre is mapped from cell
    // coordinates first.
    QAccessibleInterface* downButton = group->childAt(top->mapToGlobal(downArea.center()).x(),
                                                      top->mapToGlobal(downArea.center()).y());
    QVERIFY(downButton);
    QCOMPARE(downButton->text(QAccessible::Name), QStringLiteral("Move Down"));
    // The accessible rect is the drawn button's area moved into global coordinates.
    QCOMPARE(downButton->rect(), QRect(top->mapToGlobal(downArea.topLeft()), downArea.size()));
    QVERIFY(!downButton->state().disabled);
    // Pressing through the accessible action runs the same command as a click, making a second
    // move-down.
    downButton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(moveDown.wait());
    QCOMPARE(moveDown.count(), 2);

    // The tooltip is the button's under the pointer.
    const QPoint up = bottom->buttonRect(Cell::UpButton).center();
    // A tooltip event at the centre of the bottom row's Up button, which is enabled.
    QHelpEvent help(QEvent::ToolTip, up, bottom->mapToGlobal(up));
    QApplication::sendEvent(bottom, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Move Up"));
    QToolTip::hideText();
}

void TestItemWidgetCells::operateButtonsFollowSkinAndPointer()
{
    using Cell = ItemWidgetOperateCell;
    // Each state of a button has its own colour; the sizes are the skin's.
    const QString sheet = QStringLiteral(
        "ItemWidgetOperateCell QToolButton { border: none; padding: 0; margin: 1px 3px 0 2px;"
        " min-width: 12px; max-width: 12px; min-height: 10px; max-height: 10px;"
        " background: #0000ff; }"
        "QToolButton#listUpBtn:hover { background: #00ff00; }"
        "QToolButton#listUpBtn:pressed { background: #ffff00; }"
        "QToolButton#listUpBtn:disabled { background: #ff0000; }");
    const KxScopedAppStyleSheet skin(sheet);
    const QColor blue(0, 0, 255), green(0, 255, 0), yellow(255, 255, 0), red(255, 0, 0);

    const TwoRows rows = showTwoRows();
    TcVideoItem *first = rows.first, *last = rows.last;
    Cell *top = rows.top, *cell = rows.bottom;
    QVERIFY(top && cell);
    // Grabs the cell and reads the pixel at a button's centre. The point is scaled by the device
    // pixel ratio so a high-DPI grab is sampled at the same spot.
    const auto colour = [](Cell* c, Cell::Button button) {
        const QImage image = c->grab().toImage();
        return image.pixelColor(
            (QPointF(c->buttonRect(button).center()) * image.devicePixelRatio()).toPoint());
    };

    // 12 x 10 pictures with 2 + 3 pixels beside and 1 above: 17 x 11 boxes, one under the other.
    QCOMPARE(cell->buttonRect(Cell::RemoveButton), QRect(0, 0, 17, 11));
    QCOMPARE(cell->buttonRect(Cell::UpButton), QRect(0, 11, 17, 11));
    QCOMPARE(cell->buttonRect(Cell::DownButton), QRect(0, 22, 17, 11));
    // The size hint is one box wide and three boxes high: 3 × 11 = 33.
    QCOMPARE(cell->sizeHint(), QSize(17, 33));
    QTRY_COMPARE(cell->width(), 17);
    // y 10 is the last pixel row of Remove's box, which spans 0 to 10.
    QCOMPARE(cell->buttonAt(QPoint(0, 10)), int(Cell::RemoveButton));
    // The point x 16, y 11 is the top-right pixel of Up's box.
    QCOMPARE(cell->buttonAt(QPoint(16, 11)), int(Cell::UpButton));
    // y 33 is just below Down's box, which ends at 32, so no button is hit and the result is -1.
    QCOMPARE(cell->buttonAt(QPoint(8, 33)), -1);

    // The bottom row's Up is enabled and shows the base blue; the top row's Up is disabled and
    // shows the red rule.
    QCOMPARE(colour(cell, Cell::UpButton), blue);
    QCOMPARE(colour(top, Cell::UpButton), red);

    // Hover follows the pointer.
    const QPoint up = cell->buttonRect(Cell::UpButton).center();
    const QPoint remove = cell->buttonRect(Cell::RemoveButton).center();
    QTest::mouseMove(cell, up);
    QTRY_COMPARE(cell->hoveredButton(), int(Cell::UpButton));
    // Hovering switches Up to the green hover rule.
    QCOMPARE(colour(cell, Cell::UpButton), green);

    QSignalSpy moveUp(m_view.get(), &TcVideoView::triggerCurItemMoveUp);
    QSignalSpy removed(m_view.get(), &TcVideoView::triggerCurItemDelete);
    // Pressed while the pointer stays on it; released elsewhere it runs nothing.
    QTest::mousePress(cell, Qt::LeftButton, {}, up);
    QCOMPARE(cell->pressedButton(), int(Cell::UpButton));
    QCOMPARE(colour(cell, Cell::UpButton), yellow);
    // Moving off Up drops the pressed state, hover moves to Remove, and Up goes back to blue.
    QTest::mouseMove(cell, remove);
    QCOMPARE(cell->pressedButton(), -1);
    QCOMPARE(cell->hoveredButton(), int(Cell::RemoveButton));
    QCOMPARE(colour(cell, Cell::UpButton), blue);
    // Releasing over Remove runs neither command; the counts checked further down stay at 0 for
    // Remove.
    QTest::mouseRelease(cell, Qt::LeftButton, {}, remove);
    QCOMPARE(cell->pressedButton(), -1);

    // A press on a disabled button, or beside the buttons, goes to the row: it is selected and
    // nothing runs.
    m_view->setCurrentIndex(indexOf(last));
    // The top row's Up is disabled, so the press selects the top row and no button is pressed.
    QTest::mouseClick(top, Qt::LeftButton, {}, top->buttonRect(Cell::UpButton).center());
    QCOMPARE(top->pressedButton(), -1);
    QTRY_COMPARE(m_view->currentIndex(), indexOf(first));
    // The cell is taller than its 33 pixels of buttons, leaving room below them.
    QVERIFY(cell->height() > 40);
    // A click 2 pixels above the cell's bottom edge hits no button and selects the bottom row.
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(8, cell->height() - 2));
    QTRY_COMPARE(m_view->currentIndex(), indexOf(last));

    // Pressed and released on it: the one command runs (after the refused ones, had any been
    // queued).
    QTest::mouseClick(cell, Qt::LeftButton, {}, up);
    QVERIFY(moveUp.wait());
    QCOMPARE(moveUp.count(), 1);
    QCOMPARE(removed.count(), 0);

    // The pointer leaving the cell takes the hover look away.
    QTest::mouseMove(m_view->viewport(), QPoint(1, m_view->viewport()->height() - 2));
    QTRY_COMPARE(cell->hoveredButton(), -1);
}

void TestItemWidgetCells::profileBoxAppliesToItsRow()
{
    TcVideoItem* one = addRow(QStringLiteral("/v/a.mp4"));
    TcVideoItem* two = addRow(QStringLiteral("/v/b.mp4"));
    auto* cell = cellOf<ItemWidgetProfileCell>(one);
    auto* io = cellOf<ItemWidgetIOInfoCell>(one);
    QVERIFY(cell && io);
    QCOMPARE(cell->profileBox()->currentItemIndex(), m_profiles->index(KxProfileFixture::Mp4));
    // The box inside a row uses the large-icon-only arrow mode.
    QCOMPARE(cell->profileBox()->arrowMode(), int(TcProfileBox::LargeIconOnly));

    // Setting the box's index changes only its own row's profile; the second row keeps Mp4.
    cell->profileBox()->setCurrentItemIndex(m_profiles->index(KxProfileFixture::Dv));
    QCOMPARE(one->profileIndex(), m_profiles->index(KxProfileFixture::Dv));
    QCOMPARE(two->profileIndex(), m_profiles->index(KxProfileFixture::Mp4));
    // The info cell's target text follows the new profile and ends in .dv.
    QCOMPARE(io->partText(ItemWidgetIOInfoCell::TargetName),
             one->data(QLatin1String(TcColumnKey::OutputName), Qt::DisplayRole).toString());
    QVERIFY(io->partText(ItemWidgetIOInfoCell::TargetName).endsWith(QStringLiteral(".dv")));

    // A profile set from elsewhere reaches the box.
    two->setProfile(m_profiles->index(KxProfileFixture::Psp), nullptr, false, true, nullptr);
    QCOMPARE(cellOf<ItemWidgetProfileCell>(two)->profileBox()->currentItemIndex(),
             m_profiles->index(KxProfileFixture::Psp));
}

void TestItemWidgetCells::levelledObjectNames()
{
    const TcMediaInfo info = kxMediaInfo(1, 1);
    auto* dvd = new TcDVDItem(m_model.get());
    auto* title = new TcDVDTitleItem(m_model.get());
    title->setSource(QString(), QStringLiteral("udvd:/d/VIDEO_TS/1"),
                     m_profiles->index(KxProfileFixture::Mp4), &info, QImage(), false);
    dvd->appendChild(title);
    m_model->rootItem()->insertChildAt(dvd, -1);
    // The title shows once its disc row is opened.
    QVERIFY(!title->cachedRowWidget());
    m_view->expand(indexOf(dvd));
    // ensureRowWidget makes the title's row widget after the expand.
    m_view->ensureRowWidget(indexOf(title));
    auto* titleRow = qobject_cast<ItemWidgetRowFrame*>(title->cachedRowWidget());
    QVERIFY(titleRow);
    // realiseControls makes the row's child cells so they can be found by name.
    titleRow->realiseControls();
    // The cells of the child row carry the suffix _1 in their object names.
    QVERIFY(titleRow->findChild<ItemWidgetThumbCell*>(QStringLiteral("listThumb_1")));
    QVERIFY(titleRow->findChild<QWidget*>(QStringLiteral("listIOInfoFrm_1")));
    QVERIFY(titleRow->findChild<QWidget*>(QStringLiteral("listAudioCombox_1")));
    QVERIFY(titleRow->findChild<QWidget*>(QStringLiteral("listProfileCombox_1")));
    auto* buttons = titleRow->findChild<ItemWidgetOperateCell*>(QStringLiteral("btnOperateFrm_1"));
    QVERIFY(buttons);
    {
        // Its buttons are drawn with the skin's rules for that level.
        const KxScopedAppStyleSheet skin(QStringLiteral(
            "QToolButton#listRemoveBtn_1 { border: none; margin: 0; min-width: 9px; max-width: 9px;"
            " min-height: 7px; max-height: 7px; background: #00ff00; }"));
        const QRect remove = buttons->buttonRect(ItemWidgetOperateCell::RemoveButton);
        QCOMPARE(remove.size(), QSize(9, 7));
        const QImage image = buttons->grab().toImage();
        QCOMPARE(image.pixelColor((QPointF(remove.center()) * image.devicePixelRatio()).toPoint()),
                 QColor(0, 255, 0));
    }
    // The check box keeps its name on every level.
    QVERIFY(titleRow->findChild<QCheckBox*>(QStringLiteral("listCheckBox")));
    // The top-level disc row keeps its names without a suffix.
    QVERIFY(dvd->cachedRowWidget()->findChild<ItemWidgetThumbCell*>(QStringLiteral("listThumb")));
}

KX_TEST_MAIN(TestItemWidgetCells)
void TestItemWidgetCells::rowMakesListsAndEditorOnlyWhenUsed()
{
    // A style sheet reaching the rows restyles every box in them.
    m_view->setStyleSheet(QStringLiteral("QWidget { font-size: 13px; }"));
    const TcMediaInfo info = kxStreamsInfo(1, {{"eng", "aac", "stereo", 2, 1, 1}}, {{"eng", 2, 0}});
    TcVideoModelItem* row = addRow(QStringLiteral("/v/a.mkv"), KxProfileFixture::Mp4, info);
    m_view->ensureRowWidget(indexOf(row));
    auto* rowWidget = qobject_cast<ItemWidgetRowFrame*>(row->cachedRowWidget());
    QVERIFY(rowWidget);
    // The row has taken the view's style (its boxes, once made, got their style and font
    // changes).
    rowWidget->ensurePolished();
    rowWidget->realiseControls();
    // The combo's font takes the 13-pixel size from the view's sheet.
    QCOMPARE(rowWidget->findChild<CComboBox*>()->font().pixelSize(), 13);
    // After realising the controls, no list views, menus or line edits exist yet; they are made
    // only when needed.
    QCOMPARE(rowWidget->findChildren<QAbstractItemView*>().size(), 0);
    QCOMPARE(rowWidget->findChildren<QMenu*>().size(), 0);
    QCOMPARE(rowWidget->findChildren<QLineEdit*>().size(), 0);

    // The lists still open on demand with the boxes' entries and choose from them.
    auto* subtitles = cellOf<ItemWidgetSubtitleCell>(row);
    QVERIFY(subtitles);
    CComboBox* combo = subtitles->comboBox();
    // One subtitle stream plus No Subtitle gives two entries.
    QCOMPARE(combo->count(), 2);
    QSignalSpy activated(combo, &CComboBox::activated);
    // A click on the combo makes its popup.
    QTest::mouseClick(combo, Qt::LeftButton);
    QVERIFY(combo->popup());
    QTRY_VERIFY(combo->popup()->isVisible());
    // The popup holds one action per combo entry, with the same texts.
    const QList<QAction*> entries = combo->popup()->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0)->text(), combo->itemText(0));
    QVERIFY(entries.at(1)->isChecked()); // "No Subtitle" is current
    // Triggering the first action emits activated with 0 once and makes entry 0 current.
    entries.at(0)->trigger();
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 0);
    QCOMPARE(combo->currentIndex(), 0);

    // Renaming makes the editor in the name's place.
    auto* io = cellOf<ItemWidgetIOInfoCell>(row);
    // Renaming creates the row's only line edit, which is the cell's name editor.
    io->onEditBtnClicked();
    QLineEdit* editor = rowWidget->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor, io->nameEditor());
    QVERIFY(editor->isVisibleTo(rowWidget));
    QVERIFY(!io->isPartVisible(ItemWidgetIOInfoCell::TargetName));
    // In the name's place.
    QVERIFY(io->partRect(ItemWidgetIOInfoCell::SourceName).right() < editor->geometry().left());
    QVERIFY(io->rect().contains(editor->geometry()));

    TcProfileBox* profile = cellOf<ItemWidgetProfileCell>(row)->profileBox();
    // The profile box has no popup view until it is first opened.
    QVERIFY(!profile->popupView());
    profile->showPopup();
    QVERIFY(profile->popupView());
    QTRY_VERIFY(profile->popupView()->isVisible());
    // Closes the popup so it does not stay open after the case.
    profile->hidePopup();
}

#include "tst_itemwidgetcells.moc"
