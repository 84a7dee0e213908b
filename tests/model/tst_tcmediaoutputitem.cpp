/*
 * Tests how output items turn a profile into an output settings block, keep output names unique
 * across the model, and prepare each row for conversion by checking for existing files, asking
 * about overwrites and building the final path and extra arguments. Rows are made with addRow on a
 * model set up in init, and each test gets a fresh temporary folder to write into. Overwrite
 * answers and questions go through m_user, so each test scripts the answers and counts the
 * questions. cleanup tears the model down and also resets the GPU probes, the framework and the
 * stores, so state changed by one test does not reach the next.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "model/tccolumnkey.h"
#include "model/tcmediainputitem.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcmediaoutputitemcontainer.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "tests/model/modelfixtures.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {

// Creates or truncates a one-byte file at path; if the file cannot be opened, QVERIFY2 returns
// from this helper only, and the calling test carries on.
void touch(const QString& path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("x");
}

// Returns output i of a row through its outputs container, or null when that child is not an
// output item.
TcMediaOutputItem* outputOf(TcMediaItem* row, int i = 0)
{
    return qobject_cast<TcMediaOutputItem*>(row->outputsItem()->child(i));
}
} // namespace

// Test case for TcMediaOutputItem and its container, built on the shared model fixture plus a
// temporary output folder.
class TestTcMediaOutputItem : public KxModelTestBase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void setProfileFillsTheBlock();
    void audioProfileAndTrimmedTexts();
    void namesStayUnique();
    void refusedProfileChangesNothing();
    void typedNames_data();
    void typedNames();
    void outputValues();
    void prepare_data();
    void prepare();
    void secondRunDropsEarlierSuffix();
    void renameSkipsNamesOfOtherOutputs();
    void answersForAllHoldForOneCollection_data();
    void answersForAllHoldForOneCollection();
    void sourceIsNeverReplaced_data();
    void sourceIsNeverReplaced();
    void prepareRefusals();
    void gpuSwitches_data();
    void gpuSwitches();
    void outputsOfARow();
    void outputsNodeRemoveAndMove();
    void validateOutput();
    void rowValuesAndEdits();

private:
    // A fresh temporary folder for each test, deleted with its contents in cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTcMediaOutputItem::init()
{
    setUpModel();
    // The model is set up before the folder, and QVERIFY stops init when the folder cannot be
    // created.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestTcMediaOutputItem::cleanup()
{
    // The teardown result must be 0; the folder goes after the model, then the global state that
    // gpuSwitches changes is reset.
    QCOMPARE(tearDownModel(), 0);
    m_dir.reset();
    TcMediaOutputItem::setGpuProbes(nullptr, nullptr);
    kxTestResetFramework();
    kxTestClearStores();
}

void TestTcMediaOutputItem::setProfileFillsTheBlock()
{
    // addRow gives the row the MP4 fixture profile by default, and setProfile fills the block with
    // that profile's values.
    TcVideoItem* row = addRow(QStringLiteral("/v/clip.mkv"));
    const TcOutputSettings* block = row->outputSettings(0, false);
    QVERIFY(block);
    QCOMPARE(block->formatText(), QStringLiteral("mp4"));
    // outputControl is 0 for this profile, against 1 for the profile added as audio-only in the
    // next test.
    QCOMPARE(block->outputControl, 0);
    QCOMPARE(block->videoCodecText(), QStringLiteral("libx264"));
    QCOMPARE(block->width, 1280);
    QCOMPARE(block->height, 720);
    QCOMPARE(block->frameRate, 25000);
    QCOMPARE(block->videoBitRate, 1500000);
    QCOMPARE(block->displayRatioWidth, 16);
    QCOMPARE(block->displayRatioHeight, 9);
    QCOMPARE(block->audioCodecText(), QStringLiteral("aac"));
    QCOMPARE(block->sampleRate, 44100);
    QCOMPARE(block->channels, 2);
    QCOMPARE(block->audioBitRate, 128000);
    QCOMPARE(block->outputPathText(), QString());
    QCOMPARE(block->extraArgsText(), QString());
    TcMediaOutputItem* output = outputOf(row);
    QCOMPARE(output->extension(), QStringLiteral(".mp4"));
    QCOMPARE(output->profileIndex(), m_profiles->index(KxProfileFixture::Mp4));
    QCOMPARE(row->profileIndex(), m_profiles->index(KxProfileFixture::Mp4));
    // The output is owned by the row it was created for.
    QCOMPARE(output->owner(), row);

    QSignalSpy reports(row, &TcVideoModelItem::videoItemDataChanged);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    // Switching the row to the six-channel profile rewrites the same block in place, so the
    // pointer taken above sees the new values.
    QVERIFY(row->setProfile(m_profiles->index(KxProfileFixture::SixChannels), nullptr, false, true,
                            nullptr));
    QCOMPARE(block->channels, 6);
    QCOMPARE(block->width, 1920);
    QCOMPARE(output->extension(), QStringLiteral(".mkv"));
    QStringList keys;
    for (const QList<QVariant>& report : reports) {
        keys << QLatin1String(report.at(0).value<const char*>());
    }
    // The row reports its changes in the order Profile, Output Name, Type.
    QCOMPARE(keys, QStringList({QStringLiteral("Profile"), QStringLiteral("Output Name"),
                                QStringLiteral("Type")}));
    QCOMPARE(changed.count(), 1); // the row's "Profile" change
}

void TestTcMediaOutputItem::audioProfileAndTrimmedTexts()
{
    // The format and audio codec texts carry surrounding spaces and a tab, and the last argument
    // adds the profile as audio-only.
    TcProfileItem* p = m_profiles->add(30, QStringLiteral("Odd"), QStringLiteral(".m4a"),
                                       QStringLiteral("  ipod "), QString(), 0, 0,
                                       QStringLiteral(" aac\t"), 2, true);
    p->frame_rate = -1;
    p->extra_param = QStringLiteral("  -movflags faststart ");
    TcVideoItem* row = addRow(QStringLiteral("/a/song.flac"), 30, kxMediaInfo(0, 1));
    const TcOutputSettings* block = row->outputSettings(0, false);
    // The audio-only profile sets outputControl to 1, the format and codec texts are trimmed, and
    // a frame rate of -1 is kept as given.
    QCOMPARE(block->outputControl, 1);
    QCOMPARE(block->formatText(), QStringLiteral("ipod"));
    QCOMPARE(block->audioCodecText(), QStringLiteral("aac"));
    QCOMPARE(block->frameRate, -1);
    // Extra arguments are trimmed and the output path is filled in only when the conversion is
    // prepared, not when the profile is set.
    QVERIFY(row->prepareConversion(m_dir->path(), nullptr));
    QCOMPARE(block->extraArgsText(), QStringLiteral("-movflags faststart"));
    // The output path is the folder plus the source base name with the profile's extension, behind
    // the "ufile:" prefix.
    QCOMPARE(block->outputPathText(),
             QStringLiteral("ufile:") + m_dir->path() + QStringLiteral("/song.m4a"));
}

void TestTcMediaOutputItem::namesStayUnique()
{
    TcVideoItem* a = addRow(QStringLiteral("/a/clip.mkv"));
    TcVideoItem* b = addRow(QStringLiteral("/b/clip.avi"));
    TcVideoItem* c = addRow(QStringLiteral("/c/CLIP.mov"));
    const QString name = QLatin1String(TcColumnKey::OutputName);
    // Names compare without regard to case, so "CLIP" collides with both "clip" and "clip(1)" and
    // is given the next number, 2.
    QCOMPARE(a->data(name, Qt::DisplayRole).toString(), QStringLiteral("clip.mp4"));
    QCOMPARE(b->data(name, Qt::DisplayRole).toString(), QStringLiteral("clip(1).mp4"));
    QCOMPARE(c->data(name, Qt::DisplayRole).toString(), QStringLiteral("CLIP(2).mp4"));
    QCOMPARE(c->data(name, Qt::EditRole).toString(), QStringLiteral("CLIP(2)"));
    // A different extension makes a different file.
    TcVideoItem* d = addRow(QStringLiteral("/d/clip.wav"), KxProfileFixture::Mp3);
    QCOMPARE(d->data(name, Qt::DisplayRole).toString(), QStringLiteral("clip.mp3"));
    // Applying the same profile again keeps a row's own name.
    QVERIFY(b->setProfile(m_profiles->index(KxProfileFixture::Mp4), nullptr, true, true, nullptr));
    QCOMPARE(b->data(name, Qt::DisplayRole).toString(), QStringLiteral("clip(1).mp4"));
    // With "clip", "clip(1)" and "CLIP(2)" already taken under ".mp4", "Clip" becomes "Clip(3)";
    // the ".MP4" extension matches ".mp4" and "clip.mp3" does not count.
    QCOMPARE(m_model->uniqueOutputName(nullptr, QStringLiteral("Clip"), QStringLiteral(".MP4")),
             QStringLiteral("Clip(3)"));
    QCOMPARE(m_model->uniqueOutputName(nullptr, QStringLiteral("other"), QStringLiteral(".mp4")),
             QStringLiteral("other"));
}

void TestTcMediaOutputItem::refusedProfileChangesNothing()
{
    TcVideoItem* row =
        addRow(QStringLiteral("/v/silent.mkv"), KxProfileFixture::Mp4, kxMediaInfo(1, 0));
    TcMediaOutputItem* output = outputOf(row);
    const TcOutputSettings before = *row->outputSettings(0, false);
    QString why;
    QVERIFY(
        !row->setProfile(m_profiles->index(KxProfileFixture::Mp3), nullptr, false, false, &why));
    QVERIFY(why.contains(QStringLiteral("doesn't have a audio stream")));
    QCOMPARE(m_user->messages.size(), 1);
    QCOMPARE(output->extension(), QStringLiteral(".mp4"));
    QCOMPARE(output->profileIndex(), m_profiles->index(KxProfileFixture::Mp4));
    // The byte-for-byte comparison with the copy taken before shows that the refusal left the
    // settings block untouched.
    QCOMPARE(std::memcmp(&before, row->outputSettings(0, false), sizeof(before)), 0);
    // A group entry and an invalid index are refused as profiles.
    QVERIFY(!output->setProfile(m_profiles->groupIndex(), nullptr, true, true, nullptr));
    QVERIFY(!output->setProfile(QModelIndex(), nullptr, true, true, nullptr));
}

void TestTcMediaOutputItem::typedNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("baseName");

    QTest::newRow("plain") << "holiday" << true << "holiday";
    // Characters that cannot appear in a file name are removed and the rest is kept.
    QTest::newRow("forbidden characters") << "a/b\\c:d*e?f\"g<h>i|j" << true << "abcdefghij";
    QTest::newRow("control characters") << "tab\there\x01" << true << "tabhere";
    // A typed name taken by another output in the model gets a number, even when it differs only
    // in case.
    QTest::newRow("taken by another output") << "other" << true << "other(1)";
    QTest::newRow("taken, other case") << "OTHER" << true << "OTHER(1)";
    // Typing the name the output already has is accepted but does not count as a rename by the
    // user.
    QTest::newRow("unchanged") << "clip" << true << "clip";
    // Names that come out empty, or as "." or "..", after cleaning are refused, and the output
    // keeps "clip".
    QTest::newRow("empty") << "" << false << "clip";
    QTest::newRow("only forbidden") << "///" << false << "clip";
    QTest::newRow("dot") << "." << false << "clip";
    QTest::newRow("dot dot") << ".." << false << "clip";
    // 252 characters plus ".mp4" make 256, one more than a file name may have; 251 make exactly
    // 255.
    QTest::newRow("too long") << QString(252, QLatin1Char('n')) << false << "clip";
    QTest::newRow("longest") << QString(251, QLatin1Char('n')) << true
                             << QString(251, QLatin1Char('n'));
}

void TestTcMediaOutputItem::typedNames()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, baseName);
    addRow(QStringLiteral("/v/other.mkv"));
    TcVideoItem* row = addRow(QStringLiteral("/v/clip.mkv"));
    TcMediaOutputItem* output = outputOf(row);
    QSignalSpy reports(row, &TcVideoModelItem::videoItemDataChanged);
    const QModelIndex index = m_model->indexFromItem(row);
    // The model index of a row points at its File Name column, so model-level editing does not
    // reach the output name.
    QCOMPARE(m_model->setData(index, typed, Qt::EditRole), false); // the column is "File Name"
    QCOMPARE(row->setData(QLatin1String(TcColumnKey::OutputName), typed, Qt::EditRole), accepted);
    QCOMPARE(output->baseName(), baseName);
    // Only an accepted name that differs from the current one marks the output as renamed by the
    // user.
    QCOMPARE(output->isRenamedByUser(), accepted && typed != QLatin1String("clip"));
    // One change report is sent when the typed name is accepted, and none when it is refused.
    QCOMPARE(reports.count(), accepted ? 1 : 0);
    if (output->isRenamedByUser()) {
        // Automatic names no longer replace a typed one.
        output->setBaseName(QStringLiteral("automatic"));
        QCOMPARE(output->baseName(), baseName);
    }
}

void TestTcMediaOutputItem::outputValues()
{
    TcMediaOutputItem output(m_model.get());
    const QString fileName = QLatin1String(TcColumnKey::FileName);
    QVERIFY(!output.data(QLatin1String(TcColumnKey::Resolution), Qt::DisplayRole).isValid());
    QVERIFY(!output.data(QLatin1String(TcColumnKey::Profile), Qt::DisplayRole).isValid());
    QCOMPARE(output.outputSettings(0, true)->width, 0);
    // An output with no profile has an empty settings block; setting a base name removes ':' and
    // '?', so "my:clip?" becomes "myclip".
    output.setBaseNameAndProfile(m_profiles->index(KxProfileFixture::Mp4),
                                 QStringLiteral("my:clip?"));
    QCOMPARE(output.baseName(), QStringLiteral("myclip"));
    QCOMPARE(output.data(QLatin1String(TcColumnKey::Profile), Qt::DisplayRole).toString(),
             QStringLiteral("MP4 Video"));
    QCOMPARE(output.data(QLatin1String(TcColumnKey::Resolution), Qt::ToolTipRole).toString(),
             QStringLiteral("1280*720"));
    QCOMPARE(output.data(QLatin1String(TcColumnKey::Status), Qt::DisplayRole).toInt(), 36);
    QCOMPARE(output.data(QLatin1String(TcColumnKey::Status), Qt::TextAlignmentRole).toInt(), 129);
    // A new output starts checked (Qt::Checked, 2), and the File Name column is only
    // user-checkable.
    QCOMPARE(output.data(fileName, Qt::CheckStateRole).toInt(), 2);
    QVERIFY(!output.data(QLatin1String(TcColumnKey::Duration), Qt::DisplayRole).isValid());
    QCOMPARE(output.flags(fileName), Qt::ItemIsUserCheckable);
    QCOMPARE(output.flags(QLatin1String(TcColumnKey::Profile)), Qt::ItemIsEditable);
    QCOMPARE(output.flags(QLatin1String(TcColumnKey::OutputName)), Qt::ItemIsEditable);
    QCOMPARE(output.flags(QLatin1String(TcColumnKey::Status)), Qt::NoItemFlags);
    // Once unchecked, the output is left out of the checked count, so outputSettings(0, true) has
    // nothing to return.
    QVERIFY(output.setData(fileName, 0, Qt::CheckStateRole));
    QCOMPARE(output.outputCount(true), 0);
    QCOMPARE(output.outputCount(false), 1);
    QVERIFY(!output.outputSettings(0, true));
    // Index 1 is beyond the only block this output has.
    QVERIFY(!output.outputSettings(1, false));
    QVERIFY(!output.setData(fileName, 2, Qt::DisplayRole));
    QVERIFY(!output.setData(QLatin1String(TcColumnKey::Profile), 2, Qt::EditRole));

    TcMediaOutputItem copy(m_model.get());
    QVERIFY(!copy.copyFrom(nullptr));
    // copyFrom carries the name, extension and settings block but not the owner, so the copy
    // stands free of any row.
    QVERIFY(copy.copyFrom(&output));
    QCOMPARE(copy.fileName(), QStringLiteral("myclip.mp4"));
    QCOMPARE(copy.outputSettings(0, false)->width, 1280);
    QVERIFY(!copy.owner());
}

void TestTcMediaOutputItem::prepare_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<int>("questions");

    using I = TcModelInteraction;
    QTest::newRow("no file") << QStringList() << QList<int>() << true << "clip" << 0;
    // Answering No picks the first free numbered name, and each existing file costs one question.
    QTest::newRow("no") << QStringList{"clip.mp4"} << QList<int>{I::No} << true << "clip(1)" << 1;
    QTest::newRow("no, first number taken")
        << QStringList{"clip.mp4", "clip(1).mp4"} << QList<int>{I::No} << true << "clip(2)" << 1;
    QTest::newRow("yes") << QStringList{"clip.mp4"} << QList<int>{I::Yes} << true << "clip" << 1;
    // Cancel, or 0 for a closed dialog, makes prepareConversion fail and leaves the output path
    // empty.
    QTest::newRow("cancel") << QStringList{"clip.mp4"} << QList<int>{I::Cancel} << false << "clip"
                            << 1;
    QTest::newRow("closed") << QStringList{"clip.mp4"} << QList<int>{0} << false << "clip" << 1;
    // Only a file with the exact output name triggers a question.
    QTest::newRow("other file only")
        << QStringList{"clip(1).mp4"} << QList<int>() << true << "clip" << 0;
}

void TestTcMediaOutputItem::prepare()
{
    QFETCH(QStringList, existing);
    QFETCH(QList<int>, answers);
    QFETCH(bool, result);
    QFETCH(QString, baseName);
    QFETCH(int, questions);
    for (const QString& name : existing) {
        touch(m_dir->filePath(name));
    }
    TcVideoItem* row = addRow(QStringLiteral("/elsewhere/clip.mkv"));
    // The scripted answers are given to the questions in order.
    m_user->overwriteAnswers = answers;
    QCOMPARE(row->prepareConversion(m_dir->path(), nullptr), result);
    QCOMPARE(outputOf(row)->baseName(), baseName);
    QCOMPARE(m_user->overwriteQuestions.size(), questions);
    if (questions > 0) {
        // The question names the full path of the existing file.
        QCOMPARE(m_user->overwriteQuestions.first(),
                 QStringLiteral("File \"%1\" exists, Would you like to replace it?")
                     .arg(m_dir->filePath(QStringLiteral("clip.mp4"))));
    }
    // On success the output path uses whatever base name was settled on, so "No" leads to
    // clip(1).mp4.
    if (result) {
        QCOMPARE(row->outputSettings(0, false)->outputPathText(),
                 QStringLiteral("ufile:") + m_dir->filePath(baseName + QStringLiteral(".mp4")));
    } else {
        QCOMPARE(row->outputSettings(0, false)->outputPathText(), QString());
    }
}

void TestTcMediaOutputItem::secondRunDropsEarlierSuffix()
{
    touch(m_dir->filePath(QStringLiteral("clip.mp4")));
    TcVideoItem* row = addRow(QStringLiteral("/elsewhere/clip.mkv"));
    TcMediaOutputItem* output = outputOf(row);
    // renameCounter records the number the last rename used.
    m_user->overwriteAnswers = {TcModelInteraction::No};
    QVERIFY(row->prepareConversion(m_dir->path(), nullptr));
    QCOMPARE(output->baseName(), QStringLiteral("clip(1)"));
    QCOMPARE(output->renameCounter(), 1);
    // The first run wrote clip(1).mp4; the next run starts numbering afresh from "clip".
    touch(m_dir->filePath(QStringLiteral("clip(1).mp4")));
    m_user->overwriteAnswers = {TcModelInteraction::No};
    // Numbering restarts from the plain name each run, so clip.mp4 and clip(1).mp4 both being
    // present leads to clip(2).
    QVERIFY(row->prepareConversion(m_dir->path(), nullptr));
    QCOMPARE(output->baseName(), QStringLiteral("clip(2)"));
    QCOMPARE(output->renameCounter(), 2);
    // With clip(1).mp4 gone, the third run takes that number again.
    QFile::remove(m_dir->filePath(QStringLiteral("clip(1).mp4")));
    touch(m_dir->filePath(QStringLiteral("clip(2).mp4")));
    m_user->overwriteAnswers = {TcModelInteraction::No};
    QVERIFY(row->prepareConversion(m_dir->path(), nullptr));
    QCOMPARE(output->baseName(), QStringLiteral("clip(1)"));
}

void TestTcMediaOutputItem::renameSkipsNamesOfOtherOutputs()
{
    touch(m_dir->filePath(QStringLiteral("clip.mp4")));
    TcVideoItem* row = addRow(QStringLiteral("/elsewhere/clip.mkv"));
    TcVideoItem* other = addRow(QStringLiteral("/elsewhere/x.mkv"));
    // The other row's typed name differs only in case, yet it still blocks "clip(1)".
    QVERIFY(other->setData(QLatin1String(TcColumnKey::OutputName), QStringLiteral("Clip(1)"),
                           Qt::EditRole));
    QSignalSpy reports(row, &TcVideoModelItem::videoItemDataChanged);
    m_user->overwriteAnswers = {TcModelInteraction::No};
    QVERIFY(row->prepareConversion(m_dir->path(), nullptr));
    // The rename skips to clip(2) and sends a single OutputName report.
    QCOMPARE(outputOf(row)->baseName(), QStringLiteral("clip(2)"));
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).value<const char*>(), TcColumnKey::OutputName);
}

void TestTcMediaOutputItem::answersForAllHoldForOneCollection_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("second");
    QTest::newRow("yes to all") << int(TcModelInteraction::YesToAll) << "b";
    QTest::newRow("no to all") << int(TcModelInteraction::NoToAll) << "b(1)";
}

void TestTcMediaOutputItem::answersForAllHoldForOneCollection()
{
    QFETCH(int, answer);
    QFETCH(QString, second);
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) {
        touch(m_dir->filePath(QLatin1String(name)));
    }
    TcVideoItem* a = addRow(QStringLiteral("/in/a.mkv"));
    TcVideoItem* b = addRow(QStringLiteral("/in/b.mkv"));
    TcVideoItem* c = addRow(QStringLiteral("/in/c.mkv"));
    m_model->clearOverwriteAnswerForAll();
    m_user->overwriteAnswers = {answer};
    // The "for all" answer given for a is reused for b, so only one question is asked.
    QVERIFY(a->prepareConversion(m_dir->path(), nullptr));
    QVERIFY(b->prepareConversion(m_dir->path(), nullptr));
    QCOMPARE(m_user->overwriteQuestions.size(), 1);
    QCOMPARE(outputOf(b)->baseName(), second);
    // YesToAll keeps both names, while NoToAll numbers both.
    QCOMPARE(outputOf(a)->baseName(),
             second == QLatin1String("b") ? QStringLiteral("a") : QStringLiteral("a(1)"));
    // A new collection asks again.
    m_model->clearOverwriteAnswerForAll();
    m_user->overwriteAnswers = {TcModelInteraction::Yes};
    QVERIFY(c->prepareConversion(m_dir->path(), nullptr));
    QCOMPARE(m_user->overwriteQuestions.size(), 2);
}

void TestTcMediaOutputItem::sourceIsNeverReplaced_data()
{
    QTest::addColumn<QString>("folderForm");
    QTest::newRow("same text") << "";
    QTest::newRow("dot") << "/.";
    QTest::newRow("dot dot") << "/sub/..";
    // Each form gives another spelling of the source folder; the link form points a symbolic link
    // at it.
    QTest::newRow("symbolic link") << "link";
}

void TestTcMediaOutputItem::sourceIsNeverReplaced()
{
    QFETCH(QString, folderForm);
    const QString sourceFolder = m_dir->filePath(QStringLiteral("media"));
    QVERIFY(QDir().mkpath(sourceFolder + QStringLiteral("/sub")));
    const QString source = sourceFolder + QStringLiteral("/clip.mp4");
    touch(source);
    QString outputFolder = sourceFolder + folderForm;
    if (folderForm == QLatin1String("link")) {
        outputFolder = m_dir->filePath(QStringLiteral("link"));
        // The test fails on systems where the link cannot be created.
        QVERIFY(QFile::link(sourceFolder, outputFolder));
    }
    TcVideoItem* row = addRow(source);
    QCOMPARE(row->data(QLatin1String(TcColumnKey::OutputName), Qt::DisplayRole).toString(),
             QStringLiteral("clip.mp4"));
    // Even a "replace all" given earlier in the collection never replaces a source.
    m_model->setOverwriteAnswerForAll(true, true);
    QVERIFY(row->prepareConversion(outputFolder, nullptr));
    QCOMPARE(m_user->overwriteQuestions.size(), 0);
    // Writing to the source's own folder under its own name would replace the source, so the
    // output is renamed without asking, even with "replace all" in force.
    QCOMPARE(outputOf(row)->baseName(), QStringLiteral("clip(1)"));
    // hasSourceFile recognises the source through the different spelling of its folder.
    QVERIFY(m_model->hasSourceFile(outputFolder + QStringLiteral("/clip.mp4")));
}

void TestTcMediaOutputItem::prepareRefusals()
{
    TcVideoItem* row = new TcVideoItem(m_model.get());
    const TcMediaInfo info = kxMediaInfo(1, 1);
    // The row is given an invalid profile index and is inserted directly at the end of the root
    // item.
    row->setSource(QStringLiteral("/in/x.mkv"), QModelIndex(), &info, QImage(), false);
    m_model->rootItem()->insertChildAt(row, -1);
    // A row without a profile stops the run with a single "Profile" message.
    QVERIFY(!row->prepareConversion(m_dir->path(), nullptr));
    QCOMPARE(m_user->messages.size(), 1);
    QCOMPARE(m_user->messages.at(0).title, QStringLiteral("Profile"));
    QCOMPARE(m_user->messages.at(0).text,
             QStringLiteral("There are items without profile specified. Please specify "
                            "profile(s) for them."));

    // An output path that the converter's field cannot hold is refused, not cut.
    QVERIFY(
        row->setProfile(m_profiles->index(KxProfileFixture::Mp4), nullptr, true, true, nullptr));
    const QString deep = m_dir->path() + QLatin1Char('/') +
                         QStringList(3, QString(200, QLatin1Char('d'))).join(QLatin1Char('/'));
    QVERIFY(!row->prepareConversion(deep, nullptr));
    QCOMPARE(m_user->messages.size(), 2);
    QCOMPARE(m_user->messages.at(1).text,
             QStringLiteral("File path surpass the limitation of system."));
    // A refused path is left empty rather than cut short.
    QCOMPARE(row->outputSettings(0, false)->outputPathText(), QString());

    // A profile that left the catalogue stops the run silently.
    QVERIFY(m_profiles->model.deleteProfile(m_profiles->model.profileById(KxProfileFixture::Mp4)));
    // The run fails and the message count stays at 2, so no new message is shown.
    QVERIFY(!row->prepareConversion(m_dir->path(), nullptr));
    QCOMPARE(m_user->messages.size(), 2);
}

void TestTcMediaOutputItem::gpuSwitches_data()
{
    QTest::addColumn<bool>("cuda");
    QTest::addColumn<bool>("cudaEnabled");
    QTest::addColumn<bool>("ati");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("profileRate");
    QTest::addColumn<int>("sourceRateNum");
    QTest::addColumn<int>("sourceRateDen");
    QTest::addColumn<QString>("extra");

    // With a CUDA device, CUDA switched on in settings and libx264 as codec, "-flags2 cudae" is
    // added after the profile's own extra arguments.
    QTest::newRow("cuda") << true << true << true << "libx264" << 25000 << 25 << 1
                          << "-vb 1 -flags2 cudae";
    QTest::newRow("cuda, profile without")
        << true << true << true << "mpeg4" << 25000 << 25 << 1 << "-vb 1";
    // With CUDA switched off in settings, the ATI switch is used instead when an ATI device is
    // reported.
    QTest::newRow("cuda off in settings")
        << true << false << true << "libx264" << 25000 << 25 << 1 << "-vb 1 -flags2 +atie";
    // When the profile rate is -1 the source's rate decides, and the ATI switch is left out for a
    // 24000/1001 source but added for a 25 fps one.
    QTest::newRow("ati, source 23.976")
        << false << true << true << "libx264" << -1 << 24000 << 1001 << "-vb 1";
    QTest::newRow("ati, source 25")
        << false << true << true << "libx264" << -1 << 25 << 1 << "-vb 1 -flags2 +atie";
    // A profile rate of 23976 also leaves the ATI switch out, whatever the source rate.
    QTest::newRow("ati, profile 23.976")
        << false << true << true << "libx264" << 23976 << 25 << 1 << "-vb 1";
    QTest::newRow("nothing") << false << true << false << "libx264" << 25000 << 25 << 1 << "-vb 1";
}

void TestTcMediaOutputItem::gpuSwitches()
{
    QFETCH(bool, cuda);
    QFETCH(bool, cudaEnabled);
    QFETCH(bool, ati);
    QFETCH(QString, codec);
    QFETCH(int, profileRate);
    QFETCH(int, sourceRateNum);
    QFETCH(int, sourceRateDen);
    QFETCH(QString, extra);
    // Both GPU control groups are switched on through the product's extension XML, since the test
    // needs both paths enabled.
    QVERIFY(kxProductInfo::instance()->loadProductExtendXml(
        QStringLiteral("<Extend><Param name=\"showCUDAControls\" value=\"1\"/>"
                       "<Param name=\"showATIControls\" value=\"1\"/></Extend>")));
    kxSettings::instance()->setValue(QStringLiteral("Conversion/CUDAEnabled"), cudaEnabled);
    // The probes are replaced by lambdas returning the row's flags, and cleanup puts the defaults
    // back.
    TcMediaOutputItem::setGpuProbes([cuda] { return cuda; }, [ati] { return ati; });
    TcProfileItem* p =
        m_profiles->add(50, QStringLiteral("GPU"), QStringLiteral(".mp4"), QStringLiteral("mp4"),
                        codec, 1280, 720, QStringLiteral("aac"), 2);
    p->frame_rate = profileRate;
    p->extra_param = QStringLiteral("-vb 1");
    TcMediaInfo info = kxMediaInfo(1, 1);
    info.videoStreams[0].frameRateNum = sourceRateNum;
    info.videoStreams[0].frameRateDen = sourceRateDen;
    TcVideoItem* row = addRow(QStringLiteral("/in/gpu.mkv"), 50, info);
    QVERIFY(row->prepareConversion(m_dir->path(), nullptr));
    QCOMPARE(row->outputSettings(0, false)->extraArgsText(), extra);
}

void TestTcMediaOutputItem::outputsOfARow()
{
    TcVideoItem* row = addRow(QStringLiteral("/v/clip.mkv"));
    const QModelIndex rowIndex = m_model->indexFromItem(row);
    const QString profile = QLatin1String(TcColumnKey::Profile);
    QCOMPARE(row->childCount(), 0);
    QCOMPARE(row->data(profile, Qt::DisplayRole).toString(), QStringLiteral("MP4 Video"));
    QCOMPARE(row->flags(profile), Qt::ItemIsEditable);

    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    // The first added output turns the row's single output into an "Outputs" container inserted as
    // child 0 of the row, and one dataChanged follows.
    QVERIFY(row->addOutput());
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(0).value<QModelIndex>(), rowIndex);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(row->childCount(), 1);
    QCOMPARE(row->child(0), row->outputsItem());
    // Once a row has several outputs, its profile and output name columns go empty and read-only,
    // and setProfile on the row is refused.
    QVERIFY(!row->data(profile, Qt::DisplayRole).isValid());
    QVERIFY(!row->data(QLatin1String(TcColumnKey::OutputName), Qt::DisplayRole).isValid());
    QCOMPARE(row->flags(profile), Qt::NoItemFlags);
    QVERIFY(!row->profileIndex().isValid());
    QVERIFY(
        !row->setProfile(m_profiles->index(KxProfileFixture::Mp3), nullptr, true, true, nullptr));
    QCOMPARE(outputOf(row)->extension(), QStringLiteral(".mp4"));
    // The second output sits at index 1, and the first keeps its MP4 extension.
    QVERIFY(!outputOf(row, 1)->profileIndex().isValid()); // a new output has no profile yet
    QCOMPARE(row->outputsItem()->name(), QStringLiteral("Outputs"));

    QVERIFY(row->addOutput());
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.at(1).at(0).value<QModelIndex>(), m_model->indexFromItem(row->outputsItem()));
    // Later outputs are appended under the container, here at row 2, making three in all.
    QCOMPARE(inserted.at(1).at(1).toInt(), 2);
    QCOMPARE(row->outputCount(false), 3);

    // Check states: the row mirrors its outputs.
    outputOf(row, 1)->setCheckState(0);
    // With one of three outputs unchecked the row shows partly checked (1), and only two outputs
    // count as checked.
    QCOMPARE(row->checkState(), 1);
    QCOMPARE(row->outputCount(true), 2);
    // With the checked filter, index 1 skips the unchecked output 1 and lands on output 2.
    QCOMPARE(row->outputSettings(1, true), outputOf(row, 2)->outputSettings(0, false));
    QVERIFY(!row->outputSettings(2, true));
    row->setCheckState(0);
    QCOMPARE(row->outputsItem()->checkState(), 0);
    QCOMPARE(outputOf(row, 2)->checkState(), 0);
    // Checking the row through the model checks all of its outputs and the root.
    QVERIFY(m_model->setData(rowIndex, 2, Qt::CheckStateRole));
    QCOMPARE(outputOf(row, 1)->checkState(), 2);
    QCOMPARE(m_model->rootItem()->checkState(), 2);
    // A checked output added to an unchecked row shows as partly checked.
    row->setCheckState(0);
    QVERIFY(row->addOutput());
    QCOMPARE(row->checkState(), 1);
}

void TestTcMediaOutputItem::outputsNodeRemoveAndMove()
{
    TcVideoItem* row = addRow(QStringLiteral("/v/clip.mkv"));
    TcMediaOutputItemContainer* node = row->outputsItem();
    row->addOutput();
    row->addOutput();
    TcMediaOutputItem* first = outputOf(row, 0);
    TcMediaOutputItem* second = outputOf(row, 1);
    TcMediaOutputItem* third = outputOf(row, 2);

    QSignalSpy moved(m_model.get(), &QAbstractItemModel::rowsMoved);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    // The move calls return the output's new position, or -1 when it cannot move further.
    QCOMPARE(node->moveToTop(second), 0);
    QCOMPARE(node->child(0), second);
    QCOMPARE(node->child(1), first);
    QCOMPARE(node->child(2), third);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(node->moveToBottom(second), 2);
    QCOMPARE(node->moveDown(second), -1);
    QCOMPARE(node->moveUp(second), 1);

    // removeChildNotify detaches the output without deleting it, so the test deletes it itself.
    QVERIFY(node->removeChildNotify(third));
    delete third;
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.last().at(0).value<QModelIndex>(), m_model->indexFromItem(node));
    QVERIFY(node->removeChildNotify(second));
    delete second;
    QCOMPARE(removed.count(), 2);
    // Removing the second-to-last output removes the container from the row, and the row goes back
    // to a single output.
    QCOMPARE(removed.last().at(0).value<QModelIndex>(), m_model->indexFromItem(row));
    QCOMPARE(row->childCount(), 0);
    QVERIFY(!node->removeChildNotify(first)); // the last output stays
    QCOMPARE(removed.count(), 2);
    // With one output left, the row shows that output's profile again.
    QCOMPARE(row->data(QLatin1String(TcColumnKey::Profile), Qt::DisplayRole).toString(),
             QStringLiteral("MP4 Video"));
}

void TestTcMediaOutputItem::validateOutput()
{
    TcVideoItem* row = addRow(QStringLiteral("/v/clip.mkv"));
    QString why;
    QVERIFY(row->validateOutput(&why, m_dir->path()));
    // 255 bytes per name: 251 + ".mp4" fits, one more does not.
    QVERIFY(row->setData(QLatin1String(TcColumnKey::OutputName), QString(251, QLatin1Char('n')),
                         Qt::EditRole));
    // 251 characters plus ".mp4" make 255 bytes and pass.
    QVERIFY(row->validateOutput(&why, m_dir->path()));
    // A folder part of 256 characters is over the 255-byte limit for one path part.
    QVERIFY(!row->validateOutput(&why, QStringLiteral("/") + QString(256, QLatin1Char('f'))));
    QCOMPARE(why, QStringLiteral("File path surpass the limitation of system."));
    // Two-byte characters count twice.
    QVERIFY(
        row->setData(QLatin1String(TcColumnKey::OutputName), QStringLiteral("clip"), Qt::EditRole));
    // 'é' takes two bytes in UTF-8, so 127 of them make 254 bytes and pass, while 128 make 256 and
    // fail.
    QVERIFY(row->validateOutput(&why, QStringLiteral("/") + QString(127, QChar(0xe9))));
    QVERIFY(!row->validateOutput(&why, QStringLiteral("/") + QString(128, QChar(0xe9))));

    TcVideoItem* silent =
        addRow(QStringLiteral("/v/silent.mkv"), KxProfileFixture::Mp4, kxMediaInfo(1, 0));
    // setProfile is passed true in its fourth argument here, so the profile is set despite the
    // missing audio stream, and validateOutput catches it.
    QVERIFY(
        silent->setProfile(m_profiles->index(KxProfileFixture::Mp3), nullptr, true, true, nullptr));
    QVERIFY(!silent->validateOutput(&why, m_dir->path()));
    QVERIFY(why.contains(QStringLiteral("doesn't have a audio stream")));

    auto* bare = new TcVideoItem(m_model.get());
    m_model->rootItem()->insertChildAt(bare, -1);
    // A row inserted with no source and no profile fails with "Output profile is empty."
    QVERIFY(!bare->validateOutput(&why, m_dir->path()));
    QCOMPARE(why, QStringLiteral("Output profile is empty."));
}

void TestTcMediaOutputItem::rowValuesAndEdits()
{
    TcMediaInfo info = kxMediaInfo(1, 1, 0, 100);
    TcVideoItem* row = addRow(QStringLiteral("/v/clip.mkv"), KxProfileFixture::Mp4, info);
    row->editSettings()->trim.trimLength = 0.4;
    // As with the input item, a trim length below 0.5 leaves the full duration, while 0.5 replaces
    // it.
    QCOMPARE(row->duration(), 100.0);
    row->editSettings()->trim.trimLength = 0.5;
    QCOMPARE(row->duration(), 0.5);
    QCOMPARE(row->data(QLatin1String(TcColumnKey::Status), Qt::DisplayRole).toInt(), 36);
    QCOMPARE(row->data(QLatin1String(TcColumnKey::Resolution), Qt::DisplayRole).toString(),
             QStringLiteral("640*480"));
    QCOMPARE(row->flags(QLatin1String(TcColumnKey::FileName)), Qt::ItemIsUserCheckable);
    QVERIFY(!row->hasThumbnail());
    QVERIFY(!row->setData(QLatin1String(TcColumnKey::Profile), 1, Qt::EditRole));
    QSignalSpy reports(row, &TcVideoModelItem::videoItemDataChanged);
    row->setName(QStringLiteral("Renamed"));
    QCOMPARE(reports.count(), 1);
    QCOMPARE(m_model->data(m_model->indexFromItem(row), Qt::DisplayRole).toString(),
             QStringLiteral("Renamed"));
    // The model shows the row's name and gives it a size hint of 0 by 40.
    QCOMPARE(m_model->data(m_model->indexFromItem(row), Qt::SizeHintRole).toSize(), QSize(0, 40));
    // Edits reach the source, and the "Type" change is reported.
    TcEditSettings edited(*row->editSettings());
    edited.volume = 64;
    edited.flags = TcEditSettings::VolumeFlag;
    reports.clear();
    // Edits on a row go to its input item's settings, and the row reports a "Type" change.
    QVERIFY(row->applyEditSettings(&edited, nullptr, nullptr));
    QCOMPARE(row->editSettings()->volume, 64);
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).value<const char*>(), TcColumnKey::Type);
    TcEditSettings* records[2] = {nullptr, nullptr};
    // editSettingsList fills at most the given count of slots and returns how many it filled, here
    // the single input's settings.
    QCOMPARE(row->editSettingsList(records, 2), 1);
    QCOMPARE(records[0], row->editSettings());
    // The input item is a child of the row.
    QCOMPARE(row->inputItem()->parentItem(), row);
}

KX_TEST_MAIN(TestTcMediaOutputItem)
#include "tst_tcmediaoutputitem.moc"
