/*
 * The trim dialog fixture, KxTrimDialog, is driven over list rows of a 10-second video and a
 * 10-second tone that initTestCase makes and probes once. Each test opens the dialog through
 * open(), which sets the row, shows the dialog and waits for the first preview opening. Most tests
 * then script the preview through dialog.fake(): reach() reports a position, deliver() hands over
 * a frame at a time, and the fake records seeks, opens, plays, stops and volumes for the checks.
 * Segments are read back as whole-second pairs through pieces(). A gate semaphore lets two tests
 * hold the first opening open, and only the tests that set realPreview use the real player.
 */
#include "tests/support/kxtestharness.h"

#include "loading/tcmediaprobe.h"
#include "loading/wvvideoviewer.h"
#include "model/tctrimitem.h"
#include "model/tctrimmediaitem.h"
#include "platform/player/yqplayer.h"
#include "records/tcinputfile.h"
#include "records/tcmediainfo.h"
#include "tests/editing/trimdialogfixture.h"
#include "tests/loading/kxmediafixtures.h"
#include "tests/model/listfixtures.h"
#include "widgets/kxmessagebox.h"
#include "widgets/wvslider.h"
#include "widgets/wvtrimseekingbar.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimeEdit>
#include <QTimer>

using Pieces = QList<std::pair<int, int>>;
// Registered so that Pieces can be a column of the data-driven tests.
Q_DECLARE_METATYPE(Pieces)

namespace {
// Answers the next framework question with the button of that text, noting its title and text.
void answerQuestion(const QString& answer, QString* title, QString* text)
{
    // The lambda copies the two pointers, so the strings they point at must still exist when the
    // box finally appears; if no button text matches, nothing is clicked and the box stays open.
    kxTestOnNextModal<kxMessageBox>([=](kxMessageBox* box) {
        *title = box->windowTitle();
        const auto labels = box->findChildren<QLabel*>();
        for (QLabel* label : labels) {
            // The longest label is kept as the message, which passes over shorter labels in the
            // box.
            if (label->text().size() > text->size())
                *text = label->text();
        }
        const auto buttons = box->buttonBox()->buttons();
        for (QAbstractButton* button : buttons) {
            // Mnemonic ampersands are removed first, so "&Yes" matches "Yes".
            if (button->text().remove(QLatin1Char('&')) == answer) {
                button->click();
                return;
            }
        }
    });
}

// A solid 64 x 48 frame; the tests read pixel (5, 5) to tell which delivered frame a row kept.
QImage picture(const QColor& color)
{
    QImage image(64, 48, QImage::Format_RGB888);
    image.fill(color);
    return image;
}
} // namespace

// The trim editor over rows of a generated 10-second clip (and a 10-second tone), probed for
// real; the preview is scripted unless a test asks for the player.
class TestTcTrimEditDialog : public KxListTestBase
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Each test gets a fresh list, and its teardown must return 0.
    void init() { setUpList(); }
    void cleanup() { QCOMPARE(tearDownList(), 0); }

    void opening_data();
    void opening();
    void trimButtons_data();
    void trimButtons();
    void segmentEditing();
    void rowButtonsMoveAndRemove();
    void deleteKey();
    void newClipAtTheEnd();
    void changeQuestion_data();
    void changeQuestion();
    void builtTrimItem_data();
    void builtTrimItem();
    void frameWindow_data();
    void frameWindow();
    void thumbnailsFromFrames();
    void volume();
    void audioOnlySource();
    void closingDuringFirstOpening_data();
    void closingDuringFirstOpening();
    void destroyedDuringFirstOpening();
    void realPreviewOpensInItsThread();
    void modalRun();
    void playSection();
    void segmentRowsLockedWhileSectionPlays_data();
    void segmentRowsLockedWhileSectionPlays();

private:
    // Every such row uses the Mp4 profile and the probe result made once in initTestCase.
    TcVideoItem* videoRow() { return addRow(m_video, KxProfileFixture::Mp4, m_videoInfo); }
    // Opens the dialog on the row, shown, and waits until the first opening has finished.
    bool open(KxTrimDialog& dialog, TcVideoModelItem* item);

    QString m_video;
    QString m_tone;
    TcMediaInfo m_videoInfo;
    TcMediaInfo m_toneInfo;
};

void TestTcTrimEditDialog::initTestCase()
{
    QVERIFY2(KxMediaFixtures::haveFfmpeg(), "the ffmpeg program makes the clips");
    // Called once for the run, before any dialog is made.
    YqPlayer::init();
    const QString dir = KxTestEnvironment::root() + QStringLiteral("/media");
    m_video = KxMediaFixtures::mp4(dir, QStringLiteral("clip.mp4"), QStringLiteral("160x120"), 10);
    m_tone = KxMediaFixtures::audioOnly(dir, QStringLiteral("tone.wav"), 10);
    QVERIFY(!m_video.isEmpty());
    QVERIFY(!m_tone.isEmpty());
    QVERIFY(getMediaFileInfo(m_video, &m_videoInfo));
    QVERIFY(getMediaFileInfo(m_tone, &m_toneInfo));
    // The tests below count in whole seconds up to 10, so the probed duration must fall in [10,
    // 11).
    QVERIFY(m_videoInfo.duration >= 10 && m_videoInfo.duration < 11);
}

// Returns false when setItem refuses the index or the first opening has not finished within 30 s.
bool TestTcTrimEditDialog::open(KxTrimDialog& dialog, TcVideoModelItem* item)
{
    dialog.resize(760, 620);
    if (!dialog.setItem(m_model->indexFromItem(item)))
        return false;
    dialog.show();
    return QTest::qWaitFor([&] { return dialog.isPreviewOpened(); }, 30000);
}

void TestTcTrimEditDialog::opening_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("trimStart");
    QTest::addColumn<double>("trimLength");
    QTest::addColumn<Pieces>("segments");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<int>("selected");
    QTest::addColumn<Pieces>("shown");
    QTest::addColumn<QString>("summary");

    // Columns: the kind of row opened, its own trim, the segments of a trim row and its merge
    // flag, the index expected to be current, the segments shown and the summary label.
    QTest::newRow("plain row, whole")
        << "plain" << 0.0 << 10.0 << Pieces() << false << 0 << Pieces{{0, 10}}
        << "1 Segment(s) / Total Duration 00:00:10";
    // The seconds are truncated: start 2.9 gives 2 and end 2.9 + 4.5 = 7.4 gives 7, so the summary
    // is 7 - 2 = 5 s.
    QTest::newRow("plain row, trimmed, truncated")
        << "plain" << 2.9 << 4.5 << Pieces() << false << 0 << Pieces{{2, 7}}
        << "1 Segment(s) / Total Duration 00:00:05";
    // Two 2 s segments give a total of 4 s.
    QTest::newRow("trim row") << "trim" << 0.0 << 0.0 << Pieces{{1, 3}, {6, 8}} << true << 0
                              << Pieces{{1, 3}, {6, 8}} << "2 Segment(s) / Total Duration 00:00:04";
    // Opening child 2 makes index 2 current; 2 + 1 + 2 gives 5 s.
    QTest::newRow("segment of a trim row")
        << "segment" << 0.0 << 0.0 << Pieces{{1, 3}, {4, 5}, {6, 8}} << false << 2
        << Pieces{{1, 3}, {4, 5}, {6, 8}} << "3 Segment(s) / Total Duration 00:00:05";
}

void TestTcTrimEditDialog::opening()
{
    QFETCH(QString, kind);
    QFETCH(double, trimStart);
    QFETCH(double, trimLength);
    QFETCH(Pieces, segments);
    QFETCH(bool, merge);
    QFETCH(int, selected);
    QFETCH(Pieces, shown);
    QFETCH(QString, summary);

    TcVideoItem* row = videoRow();
    row->editSettings()->trim.trimStart = trimStart;
    row->editSettings()->trim.trimLength = trimLength;
    TcVideoModelItem* opened = row;
    TcTrimItem* trim = nullptr;
    // A plain row has no trim item; "trim" opens the trim item itself and "segment" opens one of
    // its children.
    if (kind != QLatin1String("plain")) {
        trim = addTrim(row, segments, merge);
        opened = kind == QLatin1String("trim") ? static_cast<TcVideoModelItem*>(trim)
                                               : trim->child(selected);
    }

    KxTrimDialog dialog;
    QVERIFY(open(dialog, opened));
    QCOMPARE(dialog.pieces(), shown);
    QCOMPARE(dialog.currentPieceIndex(), selected);
    QCOMPARE(dialog.findChild<QCheckBox*>(QStringLiteral("chkMerge"))->isChecked(), merge);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("labelPiecesInfo"))->text(), summary);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("labelTotalTime"))->text(),
             QStringLiteral("00:00:10"));
    // The seeking bar covers the source and marks the current segment.
    auto* bar = dialog.findChild<WvTrimSeekingBar*>(QStringLiteral("trimSeekingBar"));
    // The bar takes the current segment's bounds, not those of the first segment.
    QCOMPARE(bar->trimStart(), shown.at(selected).first);
    QCOMPARE(bar->trimEnd(), shown.at(selected).second);
    for (int i = 0; i < dialog.list()->count(); ++i) {
        QCOMPARE(dialog.piece(i)->name(), QStringLiteral("Segment %1").arg(i + 1));
        // Each row refers back to the matching child of the trim item, or to nothing when a plain
        // row was opened.
        QCOMPARE(dialog.piece(i)->sourceItem(), trim ? trim->child(i) : nullptr);
        // Only the current row can be edited.
        QCOMPARE(dialog.piece(i)->isEditable(), i == selected);
    }
    // Nothing changed yet: no question; confirming a plain row still makes a trim row.
    QVERIFY(!dialog.hasChanges(true));
    QCOMPARE(dialog.hasChanges(false), trim == nullptr);
    // The preview opens the whole source, whatever the row's own trim.
    QCOMPARE(dialog.fake()->lastOpenTrimLength.load(), 0.0);
}

void TestTcTrimEditDialog::trimButtons_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("split");
    QTest::addColumn<bool>("setStart");
    QTest::addColumn<bool>("setEnd");
    // The current segment is 2 to 8.
    QTest::newRow("before it") << 1 << false << true << false;
    QTest::newRow("at its start") << 2 << false << false << false;
    QTest::newRow("a second in") << 3 << true << true << true;
    QTest::newRow("a second before its end") << 7 << true << true << true;
    QTest::newRow("at its end") << 8 << false << false << false;
    QTest::newRow("after it") << 9 << false << false << true;
}

void TestTcTrimEditDialog::trimButtons()
{
    QFETCH(int, position);
    QFETCH(bool, split);
    QFETCH(bool, setStart);
    QFETCH(bool, setEnd);
    TcVideoItem* row = videoRow();
    row->editSettings()->trim.trimStart = 2;
    row->editSettings()->trim.trimLength = 6;
    KxTrimDialog dialog;
    QVERIFY(open(dialog, row));
    // Reports the position as if the player had reached it; the buttons follow that report.
    dialog.fake()->reach(position);
    QCOMPARE(dialog.button("btnPieceSplit")->isEnabled(), split);
    QCOMPARE(dialog.button("btnTrimStart")->isEnabled(), setStart);
    QCOMPARE(dialog.button("btnTrimEnd")->isEnabled(), setEnd);
}

void TestTcTrimEditDialog::segmentEditing()
{
    TcVideoItem* row = videoRow();
    KxTrimDialog dialog;
    QVERIFY(open(dialog, row));
    KxScriptedTrimWrapper* preview = dialog.fake();
    auto* bar = dialog.findChild<WvTrimSeekingBar*>(QStringLiteral("trimSeekingBar"));
    auto* startLabel = dialog.findChild<QLabel*>(QStringLiteral("labelTrimStart"));
    auto* endLabel = dialog.findChild<QLabel*>(QStringLiteral("labelTrimEnd"));

    // Start and end from the preview's position.
    preview->reach(2);
    // The start and the end each come from the last reported position.
    dialog.button("btnTrimStart")->click();
    preview->reach(8);
    dialog.button("btnTrimEnd")->click();
    QCOMPARE(dialog.pieces(), (Pieces{{2, 8}}));
    QCOMPARE(bar->trimStart(), 2);
    QCOMPARE(bar->trimEnd(), 8);
    QCOMPARE(startLabel->text(), QStringLiteral("00:00:02"));
    QCOMPARE(endLabel->text(), QStringLiteral("00:00:08"));
    QVERIFY(dialog.hasChanges(true));

    // A split ends the second part where the segment ended, not at the end of the source.
    preview->reach(5);
    dialog.button("btnPieceSplit")->click();
    // Splitting {2, 8} at 5 makes the second half current, and the summary shows 3 + 3 = 6 s.
    QCOMPARE(dialog.pieces(), (Pieces{{2, 5}, {5, 8}}));
    QCOMPARE(dialog.currentPieceIndex(), 1);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("labelPiecesInfo"))->text(),
             QStringLiteral("2 Segment(s) / Total Duration 00:00:06"));
    QCOMPARE(bar->trimStart(), 5);
    QCOMPARE(bar->trimEnd(), 8);

    // A new clip runs from the position to the end of the source and becomes current.
    preview->reach(9);
    dialog.button("btnPieceNew2")->click();
    // From 9 to the end of the 10 s source.
    QCOMPARE(dialog.pieces(), (Pieces{{2, 5}, {5, 8}, {9, 10}}));
    QCOMPARE(dialog.currentPieceIndex(), 2);

    // The handles of the seeking bar move the current segment and seek there.
    dialog.onTrimSeekingBarTrimStartChanged(7);
    dialog.onTrimSeekingBarTrimEndChanged(9);
    QCOMPARE(dialog.pieces(), (Pieces{{2, 5}, {5, 8}, {7, 9}}));
    QCOMPARE(preview->seeks.last(), 9);
    QCOMPARE(preview->seeksWithCookie.last().first, 7.0);
    QCOMPARE(preview->seeksWithCookie.last().second, static_cast<void*>(dialog.piece(2)));

    // The current row's time fields reach the dialog and its seeking bar.
    auto* endField = dialog.piece(2)->findChild<QTimeEdit*>(QStringLiteral("tmTrimEnd"));
    QVERIFY(endField->isVisibleTo(&dialog));
    // Setting the field to 10 moves the end of the segment, the bar and the end label all to 10.
    endField->setTime(QTime(0, 0, 10));
    QCOMPARE(dialog.pieces().last(), (std::pair<int, int>(7, 10)));
    QCOMPARE(bar->trimEnd(), 10);
    QCOMPARE(endLabel->text(), QStringLiteral("00:00:10"));
}

void TestTcTrimEditDialog::rowButtonsMoveAndRemove()
{
    TcVideoItem* row = videoRow();
    TcTrimItem* trim = addTrim(row, {{0, 2}, {3, 5}, {6, 8}}, false);
    KxTrimDialog dialog;
    QVERIFY(open(dialog, trim));
    auto rowButton = [&](int i, const char* name) {
        return dialog.piece(i)->findChild<QToolButton*>(QLatin1String(name));
    };
    // The first row cannot go up, the last cannot go down.
    QVERIFY(!rowButton(0, "btnPUp")->isEnabled());
    QVERIFY(!rowButton(2, "btnPDown")->isEnabled());
    // Moving the last row up swaps it with the middle one and makes it current; the names follow
    // the positions, not the segments.
    rowButton(2, "btnPUp")->click();
    QCOMPARE(dialog.pieces(), (Pieces{{0, 2}, {6, 8}, {3, 5}}));
    QCOMPARE(dialog.currentPieceIndex(), 1);
    QCOMPARE(dialog.piece(1)->name(), QStringLiteral("Segment 2"));
    QCOMPARE(dialog.piece(2)->name(), QStringLiteral("Segment 3"));
    QVERIFY(dialog.hasChanges(true));
    // The row {6, 8} moves down again and stays current at index 1.
    rowButton(0, "btnPDown")->click();
    QCOMPARE(dialog.pieces(), (Pieces{{6, 8}, {0, 2}, {3, 5}}));
    QCOMPARE(dialog.currentPieceIndex(), 1);

    // Removing the last row selects the one before it, any other row the one after it.
    rowButton(2, "btnPRemove")->click();
    QCOMPARE(dialog.pieces(), (Pieces{{6, 8}, {0, 2}}));
    QCOMPARE(dialog.currentPieceIndex(), 1);
    rowButton(0, "btnPRemove")->click();
    QCOMPARE(dialog.pieces(), (Pieces{{0, 2}}));
    QCOMPARE(dialog.currentPieceIndex(), 0);
    QCOMPARE(dialog.piece(0)->name(), QStringLiteral("Segment 1"));
    // The one left cannot go.
    QVERIFY(!rowButton(0, "btnPRemove")->isEnabled());
}

void TestTcTrimEditDialog::deleteKey()
{
    TcVideoItem* row = videoRow();
    TcTrimItem* trim = addTrim(row, {{0, 2}, {3, 5}, {6, 8}}, false);
    KxTrimDialog dialog;
    QVERIFY(open(dialog, trim->child(2)));
    QCOMPARE(dialog.currentPieceIndex(), 2);
    // Delete removes the current row, here index 2, and index 1 becomes current.
    QTest::keyClick(&dialog, Qt::Key_Delete);
    QCOMPARE(dialog.pieces(), (Pieces{{0, 2}, {3, 5}}));
    QCOMPARE(dialog.currentPieceIndex(), 1);
    // Makes the first row current, so the next Delete removes {0, 2}.
    dialog.list()->selectPiece(dialog.piece(0));
    QTest::keyClick(&dialog, Qt::Key_Delete);
    QCOMPARE(dialog.pieces(), (Pieces{{3, 5}}));
    QCOMPARE(dialog.currentPieceIndex(), 0);
    // One segment always stays, and the key does not close the dialog.
    QTest::keyClick(&dialog, Qt::Key_Delete);
    QCOMPARE(dialog.pieces(), (Pieces{{3, 5}}));
    QVERIFY(dialog.isVisible());
}

void TestTcTrimEditDialog::newClipAtTheEnd()
{
    TcVideoItem* row = videoRow();
    KxTrimDialog dialog;
    QVERIFY(open(dialog, row));
    // At the very end a new segment still lasts a second.
    dialog.fake()->reach(10);
    dialog.button("btnPieceNew2")->click();
    QCOMPARE(dialog.pieces(), (Pieces{{0, 10}, {9, 10}}));
}

void TestTcTrimEditDialog::changeQuestion_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    // A result of 0 is Rejected and 1 is Accepted.
    QTest::addColumn<int>("result"); // -1: still open

    QTest::newRow("plain, unchanged") << "plain" << false << "" << false << 0;
    // No rejects the dialog; Yes accepts it even though Cancel was pressed; Cancel in the question
    // keeps the dialog open.
    QTest::newRow("plain, changed, No") << "plain" << true << "No" << true << 0;
    QTest::newRow("plain, changed, Yes") << "plain" << true << "Yes" << true << 1;
    QTest::newRow("plain, changed, Cancel") << "plain" << true << "Cancel" << true << -1;
    QTest::newRow("trim, unchanged") << "trim" << false << "" << false << 0;
    QTest::newRow("trim, moved, Yes") << "trim" << true << "Yes" << true << 1;
}

void TestTcTrimEditDialog::changeQuestion()
{
    QFETCH(QString, kind);
    QFETCH(bool, change);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(int, result);
    TcVideoItem* row = videoRow();
    TcVideoModelItem* opened = row;
    if (kind == QLatin1String("trim"))
        opened = addTrim(row, {{1, 3}, {6, 8}}, false);
    KxTrimDialog dialog;
    QVERIFY(open(dialog, opened));
    if (change) {
        if (kind == QLatin1String("trim")) {
            // For a trim row a moved segment counts as a change; for a plain row a new start at 4
            // does.
            dialog.list()->movePieceDown(dialog.piece(0));
        } else {
            dialog.fake()->reach(4);
            dialog.button("btnTrimStart")->click();
        }
    }
    QString title, text;
    if (asked)
        answerQuestion(answer, &title, &text);
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    if (asked) {
        // Waits until the handler has run and stored the message.
        QTRY_COMPARE(text, QStringLiteral("You have changed some settings, do you want to save?"));
        QCOMPARE(title, QStringLiteral("Clip"));
    }
    if (result < 0) {
        QVERIFY(dialog.isVisible());
        // The next close asks again.
        QString againTitle, again;
        answerQuestion(QStringLiteral("No"), &againTitle, &again);
        dialog.close();
        QTRY_VERIFY(!again.isEmpty());
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        return;
    }
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
    QCOMPARE(text.isEmpty(), !asked);
}

void TestTcTrimEditDialog::builtTrimItem_data()
{
    QTest::addColumn<bool>("merge");
    QTest::newRow("one output per segment") << false;
    QTest::newRow("merged into one file") << true;
}

void TestTcTrimEditDialog::builtTrimItem()
{
    QFETCH(bool, merge);
    TcVideoItem* row = videoRow();
    const Pieces wanted{{1, 3}, {6, 8}};
    TcTrimItem* built = nullptr;
    {
        KxTrimDialog dialog;
        QVERIFY(open(dialog, row));
        KxScriptedTrimWrapper* preview = dialog.fake();
        // Start 1 and end 3 make the first segment; the new clip at 6 runs to 10 until its end is
        // set to 8.
        preview->reach(1);
        dialog.button("btnTrimStart")->click();
        preview->reach(3);
        dialog.button("btnTrimEnd")->click();
        preview->reach(6);
        dialog.button("btnPieceNew2")->click();
        preview->reach(8);
        dialog.button("btnTrimEnd")->click();
        dialog.findChild<QCheckBox*>(QStringLiteral("chkMerge"))->setChecked(merge);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The opened row was plain, so the accepted dialog still counts as changed.
        QVERIFY(dialog.hasChanges(false));
        bool replaces = true;
        // replaces comes back false because a plain row, not a trim row, was opened.
        QVERIFY(dialog.buildTrimItem(&built, &replaces, mp4()));
        QVERIFY(!replaces);
        // Asked a second time for the same out pointer, nothing is built.
        QVERIFY(!dialog.buildTrimItem(&built, &replaces, mp4()));
        QCOMPARE(dialog.currentPieceIndex(), 1);
    }
    QVERIFY(built);
    QCOMPARE(built->mergeIntoOneFile(), merge);
    QCOMPARE(built->childCount(), 2);
    for (int i = 0; i < wanted.size(); ++i) {
        const TcEditSettings* record = built->segment(i)->editSettings();
        QCOMPARE(record->trim.trimStart, double(wanted.at(i).first));
        QCOMPARE(record->trim.trimLength, double(wanted.at(i).second - wanted.at(i).first));
        // Each segment keeps the probed duration of the whole source, not its own length.
        QCOMPARE(record->firstInput()->info.duration, m_videoInfo.duration);
    }
    // The built item is appended after the list row, not put in its place.
    QVERIFY(m_model->appendTrimItem(built));
    // The list row stays; the trim row follows it.
    QCOMPARE(m_model->rootItem()->childCount(), 2);
    QCOMPARE(m_model->rootItem()->child(1), built);

    // Opening the trim row again shows its segments; cutting it again replaces it.
    TcTrimItem* again = nullptr;
    {
        KxTrimDialog dialog;
        // Opening the second segment makes index 1 current.
        QVERIFY(open(dialog, built->child(1)));
        QCOMPARE(dialog.pieces(), wanted);
        QCOMPARE(dialog.currentPieceIndex(), 1);
        QCOMPARE(dialog.findChild<QCheckBox*>(QStringLiteral("chkMerge"))->isChecked(), merge);
        QVERIFY(!dialog.hasChanges(false));
        dialog.fake()->reach(7);
        // Splitting {6, 8} at 7 gives {6, 7} and {7, 8}.
        dialog.button("btnPieceSplit")->click();
        bool replaces = false;
        QVERIFY(dialog.hasChanges(false));
        // replaces is true now because a trim row was opened; editedTrimItem gives the row to swap
        // out.
        QVERIFY(dialog.buildTrimItem(&again, &replaces, mp4()));
        QVERIFY(replaces);
        TcTrimItem* earlier = dialog.editedTrimItem();
        QVERIFY(m_model->replaceWithTrimItem(earlier, again));
        // The earlier row is the caller's to delete; the dialog holds it only by guarded
        // pointers.
        delete earlier;
        // After the delete both guarded pointers read null.
        QVERIFY(!dialog.editedTrimItem());
        QVERIFY(!dialog.piece(0)->sourceItem());
    }
    QCOMPARE(m_model->rootItem()->childCount(), 2);
    QCOMPARE(m_model->rootItem()->child(1), again);
    QCOMPARE(again->childCount(), 3);
    const Pieces cut{{1, 3}, {6, 7}, {7, 8}};
    for (int i = 0; i < cut.size(); ++i) {
        const TcEditSettings* record = again->segment(i)->editSettings();
        QCOMPARE(record->trim.trimStart, double(cut.at(i).first));
        QCOMPARE(record->trim.trimLength, double(cut.at(i).second - cut.at(i).first));
    }
}

void TestTcTrimEditDialog::frameWindow_data()
{
    QTest::addColumn<double>("frameTime");
    QTest::addColumn<double>("position");
    QTest::addColumn<bool>("usable");
    // A frame counts for a position when it is at most 0.2 s before it and less than 1 s after it:
    // 9.7 fails, 9.8 passes, 10.96 passes and 11.0 fails.
    QTest::newRow("0.3 s early") << 9.7 << 10.0 << false;
    QTest::newRow("0.2 s early") << 9.8 << 10.0 << true;
    QTest::newRow("0.1 s early") << 9.9 << 10.0 << true;
    QTest::newRow("on time") << 10.0 << 10.0 << true;
    QTest::newRow("within the second") << 10.96 << 10.0 << true;
    QTest::newRow("a second late") << 11.0 << 10.0 << false;
    QTest::newRow("far later") << 40.0 << 10.0 << false;
}

void TestTcTrimEditDialog::frameWindow()
{
    QFETCH(double, frameTime);
    QFETCH(double, position);
    QFETCH(bool, usable);
    QCOMPARE(TcTrimEditDialog::isFrameUsable(frameTime, position), usable);
}

void TestTcTrimEditDialog::thumbnailsFromFrames()
{
    TcVideoItem* row = videoRow();
    row->editSettings()->trim.trimStart = 4;
    row->editSettings()->trim.trimLength = 4;
    KxTrimDialog dialog;
    QVERIFY(open(dialog, row));
    KxScriptedTrimWrapper* preview = dialog.fake();
    TcTrimPieceWidget* first = dialog.piece(0);
    // The row of a plain source waits for a frame of its start; earlier ones do not do.
    QVERIFY(!first->ownThumbnail());
    // Red at 0.0 is outside the window of the start at 4; green at 4.04 lies within it.
    preview->deliver(picture(Qt::red), 0.0);
    QVERIFY(!first->ownThumbnail());
    preview->deliver(picture(Qt::green), 4.04);
    QVERIFY(first->ownThumbnail());
    QCOMPARE(first->thumbnail().pixelColor(5, 5), QColor(Qt::green));

    // A new clip with a usable last frame takes it at once ...
    preview->reach(4);
    dialog.button("btnPieceSplit")->setEnabled(true);
    preview->reach(6);
    // Blue at 6.0 is the last frame when the split at 6 is made, so the new row takes it without a
    // seek.
    preview->deliver(picture(Qt::blue), 6.0);
    dialog.button("btnPieceSplit")->click();
    QCOMPARE(dialog.pieces(), (Pieces{{4, 6}, {6, 8}}));
    QVERIFY(dialog.piece(1)->ownThumbnail());
    QCOMPARE(dialog.piece(1)->thumbnail().pixelColor(5, 5), QColor(Qt::blue));
    // ... otherwise it seeks with the row as cookie and takes the first suitable frame after.
    preview->reach(9);
    // No frame has come for 9, so the new row seeks with itself as cookie.
    dialog.button("btnPieceNew2")->click();
    TcTrimPieceWidget* third = dialog.piece(2);
    QVERIFY(!third->ownThumbnail());
    QCOMPARE(preview->seeksWithCookie.last().second, static_cast<void*>(third));
    // Reports that the seek with this cookie has finished.
    emit preview->hasSeekDone(third);
    preview->deliver(picture(Qt::yellow), 12.0); // too late for 9
    QVERIFY(!third->ownThumbnail());
    preview->deliver(picture(Qt::cyan), 9.0);
    QVERIFY(third->ownThumbnail());
    QCOMPARE(third->thumbnail().pixelColor(5, 5), QColor(Qt::cyan));

    // A segment starting where another with its own picture starts shares that picture.
    preview->reach(6);
    // Index 1 starts at 6 and owns the blue picture, so the new row at 6 shares it.
    dialog.button("btnPieceNew2")->click();
    QVERIFY(dialog.piece(3)->ownThumbnail());
    QCOMPARE(dialog.piece(3)->thumbnail().pixelColor(5, 5), QColor(Qt::blue));

    // A row that left the list while its seek ran is forgotten, not painted.
    preview->reach(2);
    // Makes the new row at 2 current; onPieceRemove then removes it, and the later seek report and
    // frame are ignored, leaving four rows.
    dialog.button("btnPieceNew2")->click();
    TcTrimPieceWidget* gone = dialog.piece(4);
    emit preview->hasSeekDone(gone);
    dialog.onPieceRemove();
    emit preview->hasSeekDone(gone);
    preview->deliver(picture(Qt::magenta), 2.0);
    QCOMPARE(dialog.list()->count(), 4);

    // The built segments carry the rows' own pictures.
    TcTrimItem* built = nullptr;
    bool replaces = false;
    QVERIFY(dialog.buildTrimItem(&built, &replaces, mp4()));
    // Child 0 keeps green and child 2 keeps cyan, the frames those rows took.
    QCOMPARE(built->child(0)->image().pixelColor(5, 5), QColor(Qt::green));
    QCOMPARE(built->child(2)->image().pixelColor(5, 5), QColor(Qt::cyan));
    // This item never reaches the model, so the test deletes it.
    delete built;
}

void TestTcTrimEditDialog::volume()
{
    TcVideoItem* row = videoRow();
    KxTrimDialog dialog;
    // Set before the dialog opens, so the first opening already uses it.
    dialog.setPreviewVolume(true, 50);
    QVERIFY(open(dialog, row));
    KxScriptedTrimWrapper* preview = dialog.fake();
    // Half of the record's full volume (256), also for the first opening.
    QCOMPARE(preview->lastOpenVolume.load(), 128);
    QCOMPARE(preview->volumes.last(), 128);
    dialog.button("btnSpeakerOn")->click();
    // The speaker-on button mutes the preview; previewVolume then returns false but still reports
    // 50.
    QCOMPARE(preview->volumes.last(), 0);
    int volume = -1;
    QVERIFY(!dialog.previewVolume(&volume));
    QCOMPARE(volume, 50);
    dialog.button("btnSpeakerOff")->click();
    dialog.findChild<WvSlider*>(QStringLiteral("previewVolume"))->setValue(25);
    // 25 % of 256 gives 64.
    QCOMPARE(preview->volumes.last(), 64);
    QVERIFY(dialog.previewVolume(&volume));
    QCOMPARE(volume, 25);
}

void TestTcTrimEditDialog::audioOnlySource()
{
    TcVideoItem* row = addRow(m_tone, KxProfileFixture::Mp3, m_toneInfo);
    KxTrimDialog dialog;
    QVERIFY(open(dialog, row));
    // With no video stream, stepping by frame is off and the viewer shows a still image.
    QVERIFY(!dialog.button("btnStepFrame")->isEnabled());
    QVERIFY(dialog.findChild<WvVideoViewer*>(QStringLiteral("wdgOrgVideo"))->isShowingStillImage());
    dialog.fake()->reach(5);
    dialog.button("btnPieceNew2")->click();
    // No frame is waited for: the row keeps the audio picture.
    QVERIFY(!dialog.piece(1)->ownThumbnail());
    QVERIFY(dialog.fake()->seeksWithCookie.isEmpty());
    QCOMPARE(dialog.piece(1)->thumbnail(), TcVideoModel::thumbAudioImage());
}

void TestTcTrimEditDialog::closingDuringFirstOpening_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "ok" << int(QDialog::Accepted);
    QTest::newRow("Cancel, unchanged") << "cancel" << int(QDialog::Rejected);
    QTest::newRow("window closed, unchanged") << "close" << int(QDialog::Rejected);
}

void TestTcTrimEditDialog::closingDuringFirstOpening()
{
    QFETCH(QString, kind);
    QFETCH(int, result);
    TcVideoItem* row = videoRow();
    // The fixture's first opening waits on this semaphore until the test releases it.
    QSemaphore gate;
    KxTrimDialog dialog;
    dialog.gate = &gate;
    QVERIFY(dialog.setItem(m_model->indexFromItem(row)));
    dialog.show();
    // The gate is still closed, so the opening is running and Play stays disabled.
    QTRY_VERIFY(dialog.isFirstOpenRunning());
    QVERIFY(!dialog.button("btnPlay")->isEnabled());
    if (kind == QLatin1String("ok"))
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    else if (kind == QLatin1String("cancel"))
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    else
        dialog.close();
    // The close waits for the opening, with the controls out of reach.
    QTRY_VERIFY(!dialog.findChild<QFrame*>(QStringLiteral("frmControlPanel"))->isEnabled());
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.list()->isEnabled());
    // Letting the opening finish lets the pending close go ahead with the button's result.
    gate.release();
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
    QVERIFY(dialog.isPreviewOpened());
    // The preview was opened exactly once, even though the close came during that opening.
    QCOMPARE(dialog.fake()->opens.load(), 1);
}

void TestTcTrimEditDialog::destroyedDuringFirstOpening()
{
    // Tells when its destruction begins: the dialog's own clean-up runs after this.
    struct GoingDialog : KxTrimDialog
    {
        QSemaphore* going = nullptr;
        // A derived destructor runs before the base class's, so this release comes before
        // KxTrimDialog's own clean-up.
        ~GoingDialog() override { going->release(); }
    };
    TcVideoItem* row = videoRow();
    QSemaphore gate, going;
    std::atomic<bool> releasedAfterGoing{false};
    std::unique_ptr<QThread> releaser;
    {
        GoingDialog dialog;
        dialog.gate = &gate;
        dialog.going = &going;
        QVERIFY(dialog.setItem(m_model->indexFromItem(row)));
        dialog.show();
        QTRY_VERIFY(dialog.isFirstOpenRunning());
        // The opening ends only after the dialog has begun to go away (released all the same
        // when that never comes, so the test fails rather than hangs).
        releaser.reset(QThread::create([&gate, &going, &releasedAfterGoing] {
            // Waits up to 30 s for the destruction to begin, records whether it did, and only then
            // releases the gate.
            releasedAfterGoing = going.tryAcquire(1, 30000);
            gate.release();
        }));
        releaser->start();
    }
    // The releaser runs on its own thread, so the join waits for it.
    QVERIFY(releaser->wait(30000));
    QVERIFY(releasedAfterGoing);
    // The one permit was taken, so the held opening did consume it and nothing was left over.
    QCOMPARE(gate.available(), 0);
}

void TestTcTrimEditDialog::realPreviewOpensInItsThread()
{
    TcVideoItem* row = videoRow();
    KxTrimDialog dialog;
    // Uses the real player instead of the scripted one.
    dialog.realPreview = true;
    QVERIFY(open(dialog, row));
    // Back on the GUI thread, paused on its first frame, which the first segment takes.
    QCOMPARE(dialog.preview()->thread(), dialog.thread());
    QVERIFY(dialog.button("btnPlay")->isEnabled());
    QVERIFY(dialog.button("btnStepFrame")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(dialog.piece(0)->ownThumbnail(), 30000);
    // The clip is 160 x 120, so the thumbnail is a whole frame at that size.
    QCOMPARE(dialog.piece(0)->thumbnail().size(), QSize(160, 120));
    // Playing and stopping reopens the preview on the GUI thread.
    dialog.button("btnPlay")->click();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.button("btnStop")->isEnabled(), 30000);
    dialog.button("btnStop")->click();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.preview()->previewState() == QTCPreviewWrapper::Paused, 30000);
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestTcTrimEditDialog::modalRun()
{
    // Run modally as the page runs it; OK pressed from inside the dialog's loop, after waiting
    // there for the preview, ends the run accepted.
    TcVideoItem* row = videoRow();
    KxTrimDialog dialog;
    dialog.realPreview = true;
    QVERIFY(dialog.setItem(m_model->indexFromItem(row)));
    bool pressed = false, playing = false;
    // A zero timer runs inside exec's event loop; qWaitFor keeps processing events while it waits.
    QTimer::singleShot(0, &dialog, [&] {
        if (!QTest::qWaitFor([&] { return dialog.isPreviewOpened(); }, 30000))
            return dialog.done(QDialog::Rejected);
        // OK comes while the section plays.
        QSignalSpy started(dialog.preview(), &QTCPreviewWrapper::previewStarted);
        dialog.button("btnPlayTrim")->click();
        playing = QTest::qWaitFor([&] { return !started.isEmpty(); }, 30000);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        pressed = true;
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(pressed);
    QVERIFY(playing);
}

void TestTcTrimEditDialog::playSection()
{
    TcVideoItem* row = videoRow();
    row->editSettings()->trim.trimStart = 2;
    row->editSettings()->trim.trimLength = 6;
    KxTrimDialog dialog;
    QVERIFY(open(dialog, row));
    KxScriptedTrimWrapper* preview = dialog.fake();
    // The end field was last set, so the player last reported the end.
    preview->reach(8);
    dialog.button("btnPlayTrim")->click();
    // Playing the section first seeks to its start, 2.
    QCOMPARE(preview->seeks.last(), 2);
    QTRY_COMPARE(preview->plays, 1);
    QVERIFY(!dialog.button("btnPieceNew2")->isEnabled());
    // A report left over from before the seek does not end the section ...
    preview->reach(8);
    QCOMPARE(preview->stops, 0);
    // ... reaching its end after playing inside it does, and the preview opens again at 0.
    preview->reach(3);
    QCOMPARE(preview->stops, 0);
    const int opens = preview->opens;
    preview->reach(8);
    QCOMPARE(preview->stops, 1);
    // The stop is followed by exactly one more opening, and the time label goes back to 0.
    QTRY_COMPARE(preview->opens.load(), opens + 1);
    QVERIFY(dialog.button("btnPieceNew2")->isEnabled());
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("labelCurrentTime"))->text(),
             QStringLiteral("00:00:00"));
}

void TestTcTrimEditDialog::segmentRowsLockedWhileSectionPlays_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("the section's end reached") << "end";
    QTest::newRow("Stop pressed") << "stop";
    QTest::newRow("paused, then Play pressed") << "play";
}

void TestTcTrimEditDialog::segmentRowsLockedWhileSectionPlays()
{
    QFETCH(QString, ending);
    TcVideoItem* row = videoRow();
    TcTrimItem* trim = addTrim(row, {{0, 2}, {3, 5}, {6, 8}}, false);
    KxTrimDialog dialog;
    QVERIFY(open(dialog, trim->child(1)));
    QCOMPARE(dialog.currentPieceIndex(), 1);
    KxScriptedTrimWrapper* preview = dialog.fake();
    auto rowButton = [&](int i, const char* name) {
        return dialog.piece(i)->findChild<QToolButton*>(QLatin1String(name));
    };
    // Whether each row's remove, up and down buttons can be pressed, row by row.
    auto usable = [&] {
        QList<bool> out;
        for (int i = 0; i < dialog.list()->count(); ++i) {
            for (const char* name : {"btnPRemove", "btnPUp", "btnPDown"})
                out.append(rowButton(i, name)->isEnabled());
        }
        return out;
    };
    // Per row the order is remove, up, down: the first row cannot go up and the last row cannot go
    // down.
    const QList<bool> unlocked{true, false, true, true, true, true, true, true, false};
    const QList<bool> locked(9, false);
    const Pieces segments{{0, 2}, {3, 5}, {6, 8}};
    QCOMPARE(usable(), unlocked);

    dialog.button("btnPlayTrim")->click();
    QCOMPARE(usable(), locked);
    QTRY_COMPARE(preview->plays, 1);
    // Playing inside the section: still locked, and neither a press nor the Delete key takes
    // a segment away or moves one.
    preview->reach(4);
    QCOMPARE(usable(), locked);
    // The buttons are disabled, so these clicks do nothing.
    QTest::mouseClick(rowButton(1, "btnPRemove"), Qt::LeftButton);
    QTest::mouseClick(rowButton(1, "btnPUp"), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Delete);
    QCOMPARE(dialog.pieces(), segments);

    const int opens = preview->opens;
    if (ending == QLatin1String("end")) {
        // 5 is the end of the current segment {3, 5}, so reaching it ends the section with one
        // stop.
        preview->reach(5);
        QCOMPARE(preview->stops, 1);
    } else if (ending == QLatin1String("stop")) {
        dialog.button("btnStop")->click();
        QCOMPARE(preview->stops, 1);
    } else {
        dialog.button("btnPause")->click();
        QVERIFY(dialog.button("btnPlay")->isVisible());
        QCOMPARE(usable(), locked); // a pause does not end the section
        // Play resumes the section: a second play and no stop.
        dialog.button("btnPlay")->click();
        QCOMPARE(preview->plays, 2);
        QCOMPARE(preview->stops, 0);
    }
    // The rows unlock as soon as the section ends, before any reopening.
    QCOMPARE(usable(), unlocked);
    if (preview->stops > 0)
        QTRY_COMPARE(preview->opens.load(), opens + 1); // the stop reopens the preview
    QCOMPARE(usable(), unlocked);
    // With the rows unlocked, moving {3, 5} up now takes effect.
    rowButton(1, "btnPUp")->click();
    QCOMPARE(dialog.pieces(), (Pieces{{3, 5}, {0, 2}, {6, 8}}));
}

KX_TEST_MAIN(TestTcTrimEditDialog)
#include "tst_tctrimeditdialog.moc"
