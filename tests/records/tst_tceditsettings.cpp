/*
 * Tests TcEditSettings and the record types around it, using the builders from recordfixtures.h.
 * Covered are how addInput builds per-stream selections and how resetFromInput sets the edit
 * blocks from an input. Further tests cover deep copy and move of the inputs and of the crop and
 * option arrays that selections own, exclusive audio selection, range-checked getters, and
 * volume-percent conversion. The last group checks the fixed-size text fields of TcFieldText,
 * TcInputFile, TcMarkBlock and TcOutputSettings, which cut some texts and refuse others.
 */
#include "tests/support/kxtestharness.h"

#include "records/tceditsettings.h"
#include "records/tcfieldtext.h"
#include "records/tcoutputsettings.h"
#include "tests/records/recordfixtures.h"

#include <cstring>
#include <memory>

class TestTcEditSettings : public QObject
{
    Q_OBJECT

private slots:
    void addInputSelectsFirstVideoAndAudio();
    void inputWithoutStreamsAddsNoSelections();
    void resetFromInputValues();
    void resetWithoutVideoZeroesFrameValues();
    void resetWithoutInputChangesNothing();
    void deepCopySurvivesOriginal();
    void copyKeepsForeignSelectionInputNull();
    void selfAssignmentKeepsRecord();
    void moveLeavesSourceEmpty();
    void selectAudioExclusive();
    void gettersRejectOutOfRange();
    void volumePercent_data();
    void volumePercent();
    void mediaInfoCopyAndStreamSetters();
    void fieldTextCutsAtCharacterBoundary();
    void pathFieldsRefuseWhatDoesNotFit();
    void outputBlockTexts();
};

void TestTcEditSettings::addInputSelectsFirstVideoAndAudio()
{
    TcEditSettings settings;
    settings.addInput(kxInput(kxMediaInfo(2, 3, 1)), false);
    // The first input selects only its first video and first audio stream; subtitles start
    // unselected.
    QCOMPARE(settings.inputCount, 1);
    QCOMPARE(settings.videoSelectionCount, 2);
    QCOMPARE(settings.audioSelectionCount, 3);
    QCOMPARE(settings.subtitleSelectionCount, 1);
    QCOMPARE(settings.videoSelection(0)->selected, 1);
    QCOMPARE(settings.videoSelection(1)->selected, 0);
    QCOMPARE(settings.audioSelection(0)->selected, 1);
    QCOMPARE(settings.audioSelection(2)->selected, 0);
    QCOMPARE(settings.subtitleSelection(0)->selected, 0);
    // A selection's index is its position within the input's audio list. Audio selection 2 has
    // index 2, while its stream's own index field from kxMediaInfo is 4.
    QCOMPARE(settings.audioSelection(2)->index, 2);
    QCOMPARE(settings.audioSelection(2)->input, settings.firstInput());

    // A second input adds its selections but selects nothing more.
    settings.addInput(kxInput(kxMediaInfo(1, 1)), false);
    QCOMPARE(settings.inputCount, 2);
    QCOMPARE(settings.videoSelectionCount, 3);
    QCOMPARE(settings.audioSelectionCount, 4);
    QCOMPARE(settings.videoSelection(2)->input, settings.input(1));
    QCOMPARE(settings.videoSelection(2)->selected, 0);
    QCOMPARE(settings.audioSelection(3)->selected, 0);
    // The selected video stream points into the first input's own stream array, not a copy.
    QCOMPARE(settings.selectedVideoStream(), &settings.firstInput()->info.videoStreams[0]);
}

void TestTcEditSettings::inputWithoutStreamsAddsNoSelections()
{
    TcEditSettings settings;
    settings.addInput(kxInput(kxMediaInfo(0, 0)), true);
    QCOMPARE(settings.inputCount, 1);
    QCOMPARE(settings.videoSelectionCount, 0);
    QCOMPARE(settings.audioSelectionCount, 0);
    QVERIFY(!settings.selectedVideoStream());
    QVERIFY(!settings.selectedAudioStream());
    // An input without streams still counts. Passing true as the second argument leaves flags
    // equal to ResetFlags.
    QCOMPARE(settings.flags, uint32_t(TcEditSettings::ResetFlags));
}

void TestTcEditSettings::resetFromInputValues()
{
    TcEditSettings settings;
    // The input lasts 42.5 s and carries MultiStream3D, and its video is interlaced. The checks
    // below trace these values into the trim, effect, crop and 3D blocks.
    TcMediaInfo info = kxMediaInfo(1, 1, 0, 42.5, TcMediaInfo::MultiStream3D);
    info.videoStreams[0].interlaced = 1;
    settings.addInput(kxInput(info), false);
    settings.effect.reserved = 7;
    settings.effect.brightness = 3;
    std::strcpy(settings.mark.mark_file, "/tmp/x.png");
    QVERIFY(settings.resetFromInput(settings.firstInput()));
    QCOMPARE(settings.flags, 0x7005Eu);
    QCOMPARE(settings.trim.trimStart, 0.0);
    QCOMPARE(settings.trim.trimLength, 42.5);
    QCOMPARE(settings.effect.brightness, 0.0);
    QCOMPARE(settings.effect.deinterlace, 1);
    // Values the reset does not cover, such as effect.reserved, are left as they were; brightness
    // is reset.
    QCOMPARE(settings.effect.reserved, 7); // left as it was
    QCOMPARE(settings.crop.w, 640);
    QCOMPARE(settings.crop.h, 480);
    QCOMPARE(settings.crop.zoom, 1);
    QCOMPARE(settings.mark.mark_file[0], '\0');
    QCOMPARE(settings.mark.transparency, 50);
    QCOMPARE(settings.video3D.inputType, 4097);
    QCOMPARE(settings.video3D.outputType, 2);
    QCOMPARE(settings.video3D.depth, 0);
    QCOMPARE(settings.volume, 256);
    QCOMPARE(settings.forcedSubtitle, 0);
    // The 3D flag stays off even though the input is multi-stream 3D.
    QVERIFY(!(settings.flags & TcEditSettings::Video3DFlag));
}

void TestTcEditSettings::resetWithoutVideoZeroesFrameValues()
{
    // With no video stream the frame-based values fall to zero, even after crop.w and deinterlace
    // were set beforehand.
    TcEditSettings settings;
    settings.addInput(kxInput(kxMediaInfo(0, 1)), false);
    settings.crop.w = 5;
    settings.effect.deinterlace = 1;
    QVERIFY(settings.resetFromInput(settings.firstInput()));
    QCOMPARE(settings.crop.w, 0);
    QCOMPARE(settings.crop.h, 0);
    QCOMPARE(settings.effect.deinterlace, 0);
    QCOMPARE(settings.video3D.inputType, 0);
}

void TestTcEditSettings::resetWithoutInputChangesNothing()
{
    TcEditSettings settings;
    settings.volume = 99;
    settings.flags = 3;
    std::unique_ptr<TcInputFile> input(kxInput(kxMediaInfo(1, 1)));
    // The input was never added, so resetFromInput returns false and leaves volume and flags
    // unchanged.
    QVERIFY(!settings.resetFromInput(input.get()));
    QCOMPARE(settings.volume, 99);
    QCOMPARE(settings.flags, 3u);
}

void TestTcEditSettings::deepCopySurvivesOriginal()
{
    auto original = std::make_unique<TcEditSettings>();
    TcMediaInfo info = kxMediaInfo(2, 2, 2);
    TcProgramInfo program;
    program.id = 9;
    program.setStreamIndexes({0, 2});
    info.setPrograms({program});
    original->addInput(kxInput(info, QStringLiteral("ufile:/a.mkv")), true);
    original->addInput(kxInput(kxMediaInfo(1, 1), QStringLiteral("ufile:/b.mkv")), false);
    // These heap arrays are owned by the selections. The copies must duplicate them, because the
    // original is destroyed below before any check.
    original->videoSelection(1)->crop = new TcCropBlock[1]{{1, 2, 3, 4, 5}};
    original->audioSelection(1)->option = new int32_t[1]{77};
    original->subtitleSelection(1)->option = new int32_t[2]{5, 6};
    original->selectSubtitle(1, true);

    TcEditSettings copy;
    copy = *original;
    const TcEditSettings copied(*original);
    // Destroying the original first means any pointer the copies shared with it would be dangling
    // in the loop below.
    original.reset();

    for (const TcEditSettings* c : {static_cast<const TcEditSettings*>(&copy), &copied}) {
        QCOMPARE(c->inputCount, 2);
        QCOMPARE(c->input(1)->uriText(), QStringLiteral("ufile:/b.mkv"));
        QCOMPARE(c->firstInput()->info.programCount, 1);
        QCOMPARE(c->firstInput()->info.programs[0].streamIndexes[1], 2);
        QCOMPARE(c->videoSelectionCount, 3);
        // A copied selection's input points at the copy's own input at the same position, not at
        // the original's.
        QCOMPARE(c->videoSelection(0)->input, c->firstInput());
        QCOMPARE(c->videoSelection(2)->input, c->input(1));
        QCOMPARE(c->videoSelection(1)->crop->w, 3);
        QCOMPARE(*c->audioSelection(1)->option, 77);
        QCOMPARE(c->subtitleSelection(1)->option[1], 6);
        QCOMPARE(c->firstSelectedSubtitle(), c->subtitleSelection(1));
        QCOMPARE(c->subtitleStream(1)->kind, 1);
        QCOMPARE(c->volume, 256);
        QCOMPARE(c->selectedVideoStream()->width, 640);
    }
}

void TestTcEditSettings::copyKeepsForeignSelectionInputNull()
{
    TcEditSettings settings;
    settings.addInput(kxInput(kxMediaInfo(1, 0)), false);
    std::unique_ptr<TcInputFile> stranger(kxInput(kxMediaInfo(1, 0)));
    // The selection is pointed at an input the settings do not hold.
    settings.videoSelection(0)->input = stranger.get();
    TcEditSettings copy(settings);
    // A foreign input cannot be mapped to a copied input, so the copy keeps the pointer null and
    // yields no selected stream.
    QVERIFY(!copy.videoSelection(0)->input);
    QVERIFY(!copy.selectedVideoStream());
}

void TestTcEditSettings::selfAssignmentKeepsRecord()
{
    TcEditSettings settings;
    settings.addInput(kxInput(kxMediaInfo(1, 1)), true);
    TcEditSettings& alias = settings;
    // Assigning through a reference to itself must keep the inputs and the stream they point to.
    settings = alias;
    QCOMPARE(settings.inputCount, 1);
    QCOMPARE(settings.selectedVideoStream()->width, 640);
}

void TestTcEditSettings::moveLeavesSourceEmpty()
{
    TcEditSettings settings;
    settings.addInput(kxInput(kxMediaInfo(1, 1)), true);
    TcEditSettings moved(std::move(settings));
    QCOMPARE(moved.inputCount, 1);
    // A move leaves the source with no inputs and a null array.
    QCOMPARE(settings.inputCount, 0);
    QVERIFY(!settings.inputs);
    TcEditSettings target;
    target.addInput(kxInput(kxMediaInfo(2, 0)), false);
    // Move assignment drops the target's own two video selections and takes the single one from
    // moved.
    target = std::move(moved);
    QCOMPARE(target.videoSelectionCount, 1);
    QCOMPARE(moved.videoSelectionCount, 0);
}

void TestTcEditSettings::selectAudioExclusive()
{
    TcEditSettings settings;
    settings.addInput(kxInput(kxMediaInfo(0, 3)), false);
    // Non-exclusive selection adds to the current choice, so stream 0 stays selected; the given
    // index is returned.
    QCOMPARE(settings.selectAudio(2, false), 2);
    QCOMPARE(settings.audioSelection(0)->selected, 1);
    QCOMPARE(settings.audioSelection(2)->selected, 1);
    // Exclusive selection clears the others. -1 clears everything, and an index past the end such
    // as 7 also leaves nothing selected while still being returned unchanged.
    QCOMPARE(settings.selectAudio(1, true), 1);
    QCOMPARE(settings.firstSelectedAudio(), settings.audioSelection(1));
    QCOMPARE(settings.audioSelection(2)->selected, 0);
    QCOMPARE(settings.selectAudio(-1, true), -1);
    QVERIFY(!settings.firstSelectedAudio());
    QCOMPARE(settings.selectAudio(7, true), 7);
    QVERIFY(!settings.firstSelectedAudio());
}

void TestTcEditSettings::gettersRejectOutOfRange()
{
    TcEditSettings settings;
    QVERIFY(!settings.firstInput());
    QVERIFY(!settings.input(-1));
    settings.addInput(kxInput(kxMediaInfo(1, 1)), false);
    QVERIFY(!settings.input(1));
    QVERIFY(!settings.videoSelection(1));
    QVERIFY(!settings.audioStream(-1));
    QVERIFY(!settings.subtitleStream(0));
    // A selection whose index lies outside its input's streams has no stream record.
    settings.audioSelection(0)->index = 5;
    QVERIFY(!settings.audioStream(0));
    QVERIFY(!settings.selectedAudioStream());
    // A default-constructed selection has no input, so it has no stream either.
    TcVideoStreamSelection orphan;
    QVERIFY(!orphan.streamInfo());
}

void TestTcEditSettings::volumePercent_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("shown");
    QTest::newRow("100") << 100 << 256 << 100;
    QTest::newRow("50") << 50 << 128 << 50;
    // 33 * 256 / 100 is 84.48, and the row expects 85. Converting back, 85 gives 33.
    QTest::newRow("33 rounds up") << 33 << 85 << 33;
    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("200") << 200 << 512 << 200;
}

void TestTcEditSettings::volumePercent()
{
    QFETCH(int, percent);
    QFETCH(int, volume);
    QFETCH(int, shown);
    QCOMPARE(TcEditSettings::percentToVolume(percent), volume);
    QCOMPARE(TcEditSettings::volumeToPercent(volume), shown);
}

void TestTcEditSettings::mediaInfoCopyAndStreamSetters()
{
    // The copy below must stay valid after the source's streams are replaced and the source is
    // destroyed.
    auto info = std::make_unique<TcMediaInfo>(kxMediaInfo(1, 2, 1, 10));
    info->probesize = 5000;
    info->analyzeduration = 7;
    TcMediaInfo copy(*info);
    info->setAudioStreams({kxAudioStream(6, "ac3")});
    QCOMPARE(info->audioCount, 1);
    QCOMPARE(info->audioStreams[0].channels, 6);
    info->setSubtitleStreams({});
    QCOMPARE(info->subtitleCount, 0);
    // Setting an empty list leaves a count of 0 and a null array, not an empty allocation.
    QVERIFY(!info->subtitleStreams);
    info.reset();
    QCOMPARE(copy.audioCount, 2);
    QCOMPARE(copy.subtitleCount, 1);
    QCOMPARE(copy.probesize, 5000);
    QCOMPARE(copy.analyzeduration, 7);
    QCOMPARE(QString::fromUtf8(copy.audioStreams[1].codecName), QStringLiteral("aac"));
    // clear() zeroes the counts and the duration.
    copy.clear();
    QCOMPARE(copy.videoCount, 0);
    QCOMPARE(copy.duration, 0.0);
}

void TestTcEditSettings::fieldTextCutsAtCharacterBoundary()
{
    char field[8];
    // "ab" then three two-byte characters: 2 + 6 bytes; only 7 fit, so the last one goes whole.
    TcFieldText::copyCut(field, sizeof(field), QStringLiteral("ab\u00e9\u00e9\u00e9"));
    QCOMPARE(QByteArray(field), QStringLiteral("ab\u00e9\u00e9").toUtf8());
    // Each character takes four bytes. Two need 8 bytes, but only 7 fit beside the terminator, so
    // the second is dropped whole.
    TcFieldText::copyCut(field, sizeof(field), QStringLiteral("\U0001F600\U0001F600"));
    QCOMPARE(QByteArray(field), QStringLiteral("\U0001F600").toUtf8());
    // Seven ASCII bytes exactly fill the field beside its terminator.
    TcFieldText::copyCut(field, sizeof(field), QStringLiteral("1234567"));
    QCOMPARE(QByteArray(field), QByteArray("1234567"));
    // A field without its zero is still read within bounds.
    std::memset(field, 'x', sizeof(field));
    // With no zero byte, reading stops at the field size: all 8 bytes and no more.
    QCOMPARE(TcFieldText::text(field, sizeof(field)).size(), 8);
}

void TestTcEditSettings::pathFieldsRefuseWhatDoesNotFit()
{
    TcInputFile input;
    // "ufile:/" plus 504 characters is 511 bytes and is accepted. One more byte is refused and
    // also clears the stored uri.
    const QString fits = QStringLiteral("ufile:/") + QString(504, QLatin1Char('a'));
    QVERIFY(input.setUri(fits));
    QCOMPARE(input.uriText(), fits);
    QVERIFY(!input.setUri(fits + QLatin1Char('b')));
    QCOMPARE(input.uriText(), QString());

    TcMarkBlock mark{};
    // 256 bytes are refused and the field stays empty; 255 bytes fit.
    QVERIFY(!mark.setMarkFile(QByteArray(256, 'm')));
    QCOMPARE(mark.mark_file[0], '\0');
    QVERIFY(mark.setMarkFile(QByteArray(255, 'm')));

    TcOutputSettings block{};
    // "ufile:" plus 506 characters is 512 bytes and is refused, leaving the path empty.
    QVERIFY(!block.setOutputPath(QStringLiteral("ufile:") + QString(506, QLatin1Char('p'))));
    QVERIFY(block.outputPathText().isEmpty());
}

void TestTcEditSettings::outputBlockTexts()
{
    TcOutputSettings block;
    block.clear();
    QCOMPARE(block.width, 0);
    block.setFormat(QStringLiteral("mp4"));
    block.setVideoCodec(QString(40, QLatin1Char('v')));
    QCOMPARE(block.formatText(), QStringLiteral("mp4"));
    // Unlike the path fields, the codec text is cut silently: 40 characters become 31.
    QCOMPARE(block.videoCodecText().size(), 31);
    QVERIFY(block.setOutputPath(QStringLiteral("ufile:/out/clip.mp4")));
    // A plain copy of the block carries its path text with it.
    TcOutputSettings copy = block;
    QCOMPARE(copy.outputPathText(), QStringLiteral("ufile:/out/clip.mp4"));
}

KX_TEST_MAIN(TestTcEditSettings)
#include "tst_tceditsettings.moc"
