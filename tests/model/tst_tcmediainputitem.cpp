/*
 * Tests how a media input item turns a source path plus stream info into a source URI, display
 * name, pictures, edit settings and a watermark, and how it checks profiles and outputs against
 * its streams. Each test builds a fresh model in init, makes items through makeInput (which
 * records them in m_items) or on the stack, and drives them through setSource, checkProfile,
 * applyEditSettings, applyWatermark, acceptProfile and copyFrom. Profiles come from the fixture
 * catalogue in m_profiles, and user prompts are captured in m_user->messages so each test can
 * count them. cleanup deletes every recorded item before tearing the model down and expects that
 * teardown to report 0.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsettings.h"
#include "model/tccolumnkey.h"
#include "model/tcmediainputitem.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "tests/model/modelfixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

// Test case for TcMediaInputItem that shares the model, profile catalogue and recorded user
// messages set up by KxModelTestBase.
class TestTcMediaInputItem : public KxModelTestBase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void namesAndEngineUris_data();
    void namesAndEngineUris();
    void refusedSources_data();
    void refusedSources();
    void picturesFollowTheSourceKind();
    void profileRules_data();
    void profileRules();
    void profileRuleShowsMessageOnlyWhenAsked();
    void autoSelectsMatchingChannels();
    void outputRules();
    void selectAudioTrack();
    void selectSubtitleTrack();
    void frameRate_data();
    void frameRate();
    void applyEditSettingsOnAudioOnlyRow();
    void applyEditSettingsRequiresPairs();
    void applyEditSettingsTakesItsOwnWatermarkPicture();
    void watermarkWithTooLongPathIsRefused();
    void acceptProfileRescalesMark();
    void applyProfile3D();
    void copyFromIsDeep();
    void values();
    void snapshotFileName();

private:
    // Creates an input item on the shared model, records it in m_items for cleanup, and calls
    // setSource with no picture and false as its fourth argument, so each test starts from a
    // sourced item.
    TcMediaInputItem* makeInput(const TcMediaInfo& info,
                                const QString& uri = QStringLiteral("/media/clip.mkv"));

    // Every item made through makeInput or appended by hand; cleanup owns and deletes them, so a
    // test that deletes one itself must first remove it from this list.
    QList<TcVideoModelItem*> m_items;
};

void TestTcMediaInputItem::init()
{
    setUpModel();
}

void TestTcMediaInputItem::cleanup()
{
    // Items are deleted before the model teardown, so none of them outlives the model it was built
    // on.
    qDeleteAll(m_items);
    m_items.clear();
    // The teardown result must be 0 for the test to pass.
    QCOMPARE(tearDownModel(), 0);
}

TcMediaInputItem* TestTcMediaInputItem::makeInput(const TcMediaInfo& info, const QString& uri)
{
    auto* item = new TcMediaInputItem(m_model.get());
    m_items.append(item);
    // The return value is ignored here, so makeInput must only be given sources that setSource
    // accepts.
    item->setSource(uri, &info, QImage(), false);
    return item;
}

void TestTcMediaInputItem::namesAndEngineUris_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("input3D");
    QTest::addColumn<QString>("engineUri");
    QTest::addColumn<QString>("name");

    // A plain path gets the "ufile:" prefix in the engine URI, while the display name is the last
    // path part.
    QTest::newRow("file") << "C:/a/b.mkv" << false << "ufile:C:/a/b.mkv"
                          << "b.mkv";
    QTest::newRow("percent in name") << "/v/a%1b.mp4" << false << "ufile:/v/a%1b.mp4"
                                     << "a%1b.mp4";
    // The scheme is matched regardless of case: "UDVD:" is still read as a chapter address, and
    // its "3:2" suffix becomes "Chapter_3_2".
    QTest::newRow("chapter, upper case") << "UDVD:x/3:2" << false << "UDVD:x/3:2"
                                         << "Chapter_3_2";
    // When the stream info carries the MultiStream3D flag, the chapter, title and playlist names
    // gain a "_3D" suffix.
    QTest::newRow("chapter 3D") << "udvd:x/3:2" << true << "udvd:x/3:2"
                                << "Chapter_3_2_3D";
    QTest::newRow("title") << "udvd:/d/VIDEO_TS/4" << false << "udvd:/d/VIDEO_TS/4"
                           << "Title_4";
    QTest::newRow("title 3D") << "udvd:/d/VIDEO_TS/4" << true << "udvd:/d/VIDEO_TS/4"
                              << "Title_4_3D";
    QTest::newRow("playlist") << "ubd:x/800" << false << "ubd:x/800"
                              << "Playlist_800";
    QTest::newRow("playlist 3D") << "ubd:x/800" << true << "ubd:x/800"
                                 << "Playlist_800_3D";
    // A "ubd3d:" URI without the 3D flag in the stream info gets no suffix, so the suffix follows
    // the flag and not the scheme.
    QTest::newRow("3D playlist uri") << "ubd3d:x/801" << false << "ubd3d:x/801"
                                     << "Playlist_801";
    QTest::newRow("stream file") << "ubf:x/17" << false << "ubf:x/17"
                                 << "m2ts_17";
    // The 3D stream-file scheme names the entry after its number padded to five digits with
    // ".ssif" (17 becomes "00017.ssif"), while the plain "ubf:" scheme gives "m2ts_17".
    QTest::newRow("3D stream file") << "ubf3d:x/17" << false << "ubf3d:x/17"
                                    << "00017.ssif";
    QTest::newRow("apple entry") << "Apple:lib/Song.m4a" << false << "Apple:lib/Song.m4a"
                                 << "Song.m4a";
}

void TestTcMediaInputItem::namesAndEngineUris()
{
    QFETCH(QString, source);
    QFETCH(bool, input3D);
    QFETCH(QString, engineUri);
    QFETCH(QString, name);
    TcMediaInputItem* item = makeInput(
        kxMediaInfo(1, 1, 0, 60, input3D ? uint32_t(TcMediaInfo::MultiStream3D) : 0u), source);
    // Only plain files are rewritten; every other scheme in the table reaches the engine URI
    // unchanged, and the first input is tagged 0.
    QCOMPARE(item->editSettings()->firstInput()->uriText(), engineUri);
    QCOMPARE(item->editSettings()->firstInput()->tag, 0);
    QCOMPARE(item->isInput3D(), input3D);
    QCOMPARE(item->name(), name);
    // The FileName column shows the derived name and the FilePath column the source exactly as
    // given, not the engine URI.
    QCOMPARE(item->data(QLatin1String(TcColumnKey::FileName), Qt::DisplayRole).toString(), name);
    QCOMPARE(item->data(QLatin1String(TcColumnKey::FilePath), Qt::DisplayRole).toString(), source);
    // A later setName replaces the derived name.
    item->setName(QStringLiteral("given"));
    QCOMPARE(item->name(), QStringLiteral("given"));
}

void TestTcMediaInputItem::refusedSources_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("reason");
    QTest::newRow("line break") << "/v/a\nb.mp4"
                                << "line break";
    QTest::newRow("carriage return") << "/v/a\rb.mp4"
                                     << "line break";
    // Together with the leading slash this is 506 characters, one more than the item can hold once
    // "ufile:" is prepended.
    QTest::newRow("too long") << QStringLiteral("/") + QString(505, QLatin1Char('x')) << "too long";
}

void TestTcMediaInputItem::refusedSources()
{
    QFETCH(QString, source);
    QFETCH(QString, reason);
    TcMediaInputItem item(m_model.get());
    const TcMediaInfo info = kxMediaInfo(1, 1);
    QString why;
    // setSource reports refusal through its return value and, when asked, a reason string the test
    // then searches for.
    QVERIFY(!item.setSource(source, &info, QImage(), false, &why));
    QVERIFY2(why.contains(reason), qPrintable(why));
    // A refused source leaves the item without inputs and with an empty source URI, so the later
    // call below starts from a clean item.
    QCOMPARE(item.editSettings()->inputCount, 0);
    QVERIFY(item.sourceUri().isEmpty());
    // One byte less fits: "ufile:" and 505 bytes make 511.
    QVERIFY(item.setSource(QStringLiteral("/") + QString(504, QLatin1Char('x')), &info, QImage(),
                           false, &why));
}

void TestTcMediaInputItem::picturesFollowTheSourceKind()
{
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const TcMediaInfo video = kxMediaInfo(1, 1);
    TcMediaInputItem videoItem(m_model.get());
    // A video source with a picture keeps that picture as its image and builds a thumbnail of the
    // common thumbnail size from it.
    videoItem.setSource(QStringLiteral("/v.mp4"), &video, picture, true);
    QCOMPARE(videoItem.image(), picture);
    QVERIFY(videoItem.hasThumbnail());
    QCOMPARE(videoItem.thumbnail().size(), TcVideoModelItem::thumbnailSize());

    const TcMediaInfo audio = kxMediaInfo(0, 1);
    TcMediaInputItem audioItem(m_model.get());
    audioItem.setSource(QStringLiteral("/a.mp3"), &audio, picture, true);
    QVERIFY(audioItem.image() != picture); // an audio row shows the audio picture
}

void TestTcMediaInputItem::profileRules_data()
{
    QTest::addColumn<int>("videos");
    QTest::addColumn<int>("audios");
    QTest::addColumn<QString>("audioCodec");
    QTest::addColumn<int>("profile");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("reason");

    // A table of which stream layouts and audio codecs each fixture profile accepts, with a
    // fragment of the refusal text expected for each refused case.
    QTest::newRow("audio only with PSP") << 0 << 1 << "aac" << int(KxProfileFixture::Psp) << false
                                         << "so it cann't be converted with PSP/PS3 mp4 profiles";
    QTest::newRow("video only with PSP")
        << 1 << 0 << "aac" << int(KxProfileFixture::Psp) << false << "PSP/PS3";
    QTest::newRow("audio only with audio profile")
        << 0 << 1 << "aac" << int(KxProfileFixture::Mp3) << true << "";
    // With six-channel wmapro_dmo audio, the mono profile is refused while the MP4 profile is
    // accepted.
    QTest::newRow("wmapro to mono") << 1 << 1 << "wmapro_dmo" << int(KxProfileFixture::Mono)
                                    << false << "its current audio stream codec is wmapro_dmo";
    QTest::newRow("wmapro to stereo")
        << 1 << 1 << "wmapro_dmo" << int(KxProfileFixture::Mp4) << true << "";
    QTest::newRow("audio only with DV") << 0 << 1 << "aac" << int(KxProfileFixture::Dv) << false
                                        << "DV Profile needs video stream exsiting";
    QTest::newRow("video only with audio profile")
        << 1 << 0 << "aac" << int(KxProfileFixture::Mp3) << false
        << "doesn't have a audio stream, so it cann't be converted with a audio output profile";
    QTest::newRow("video with MP4") << 1 << 1 << "aac" << int(KxProfileFixture::Mp4) << true << "";
}

void TestTcMediaInputItem::profileRules()
{
    QFETCH(int, videos);
    QFETCH(int, audios);
    QFETCH(QString, audioCodec);
    QFETCH(int, profile);
    QFETCH(bool, accepted);
    QFETCH(QString, reason);
    TcMediaInfo info = kxMediaInfo(videos, audios);
    // Only rows with an audio stream get the codec name and six channels written into stream 0;
    // the codec name is copied into a fixed char buffer.
    if (audios > 0) {
        std::strcpy(info.audioStreams[0].codecName, audioCodec.toLatin1().constData());
        info.audioStreams[0].channels = 6;
    }
    TcMediaInputItem* item = makeInput(info, QStringLiteral("/v/clip.wmv"));
    TcProfileItem* p = m_profiles->model.profileById(profile);
    QString why;
    // The second argument false leaves the stream selection alone, and the third argument false
    // keeps checkProfile from showing a message.
    QCOMPARE(item->checkProfile(p, false, false, &why), accepted);
    QVERIFY2(why.contains(reason), qPrintable(why));
    if (!accepted) {
        // Every refusal text names the source file in double quotes.
        QVERIFY(why.contains(QStringLiteral("\"clip.wmv\"")));
    }
    // No message is queued, even when checkProfile refuses.
    QVERIFY(m_user->messages.isEmpty());
}

void TestTcMediaInputItem::profileRuleShowsMessageOnlyWhenAsked()
{
    TcMediaInputItem* item = makeInput(kxMediaInfo(0, 1), QStringLiteral("/a/song.mp3"));
    TcProfileItem* dv = m_profiles->model.profileById(KxProfileFixture::Dv);
    QString why;
    // With the third argument true, the refusal is also shown to the user as a single critical
    // message titled "Profile" whose text is the returned reason.
    QVERIFY(!item->checkProfile(dv, false, true, &why));
    QCOMPARE(m_user->messages.size(), 1);
    QCOMPARE(m_user->messages.at(0).icon, TcModelInteraction::Critical);
    QCOMPARE(m_user->messages.at(0).title, QStringLiteral("Profile"));
    QCOMPARE(m_user->messages.at(0).text, why);
    // A null profile is refused too.
    QVERIFY(!item->checkProfile(nullptr, false, true, &why));
}

void TestTcMediaInputItem::autoSelectsMatchingChannels()
{
    TcMediaInfo info = kxMediaInfo(1, 3);
    info.audioStreams[1].channels = 6;
    info.audioStreams[2].channels = 6;
    TcMediaInputItem* item = makeInput(info);
    TcProfileItem* six = m_profiles->model.profileById(KxProfileFixture::SixChannels);
    // Without automatic selection the six-channel profile is accepted, and stream 0 stays selected
    // even though it is stereo.
    QVERIFY(item->checkProfile(six, false, false, nullptr));
    QCOMPARE(item->editSettings()->firstSelectedAudio(), item->editSettings()->audioSelection(0));
    // With the second argument true, the first stream whose channel count matches the profile
    // (stream 1) becomes the selected one.
    QVERIFY(item->checkProfile(six, true, false, nullptr));
    QCOMPARE(item->editSettings()->firstSelectedAudio(), item->editSettings()->audioSelection(1));
    // Stream 2 has six channels as well but stays unselected, so only one matching stream is
    // picked.
    QCOMPARE(item->editSettings()->audioSelection(2)->selected, 0);
    // A stereo profile leaves the choice alone.
    TcProfileItem* stereo = m_profiles->model.profileById(KxProfileFixture::Mp4);
    QVERIFY(item->checkProfile(stereo, true, false, nullptr));
    QCOMPARE(item->editSettings()->firstSelectedAudio(), item->editSettings()->audioSelection(1));
}

void TestTcMediaInputItem::outputRules()
{
    TcMediaInputItem* item = makeInput(kxMediaInfo(0, 1), QStringLiteral("/a/song.mp3"));
    TcMediaOutputItem output(m_model.get());
    QVERIFY(
        output.setProfile(m_profiles->index(KxProfileFixture::Dv), nullptr, true, true, nullptr));
    QString why;
    QVERIFY(!item->checkOutputSettings(&output, &why));
    QCOMPARE(why, QStringLiteral("The file \"song.mp3\" doesn't have video stream, DV Profile "
                                 "needs video stream exsiting, so it can't be converted."));
    QVERIFY(
        output.setProfile(m_profiles->index(KxProfileFixture::Mp3), nullptr, true, true, nullptr));
    why.clear();
    QVERIFY(item->checkOutputSettings(&output, &why));
    QVERIFY(why.isEmpty());
    // Not an output: false, reason left alone.
    QVERIFY(!item->checkOutputSettings(item, &why));
    QVERIFY(why.isEmpty());
    QVERIFY(m_user->messages.isEmpty());
}

void TestTcMediaInputItem::selectAudioTrack()
{
    TcMediaInfo info = kxMediaInfo(1, 3);
    info.audioStreams[2].channels = 6;
    auto* row = new TcVideoItem(m_model.get());
    m_items.append(row);
    row->setSource(QStringLiteral("/v/clip.mkv"), m_profiles->index(KxProfileFixture::Mp4), &info,
                   QImage(), false);
    TcEditSettings* settings = row->editSettings();
    QVERIFY(!row->selectAudioTrack(0)); // already selected: nothing changes
    QCOMPARE(settings->firstSelectedAudio(), settings->audioSelection(0));
    QVERIFY(row->selectAudioTrack(1)); // stereo output: any stream
    QCOMPARE(settings->firstSelectedAudio(), settings->audioSelection(1));
    // Index -1 clears the audio selection and counts as a change.
    QVERIFY(row->selectAudioTrack(-1));
    QVERIFY(!settings->firstSelectedAudio());

    // A 5.1 output needs a stream of as many channels: the choice stays, with a warning.
    QVERIFY(row->setProfile(m_profiles->index(KxProfileFixture::SixChannels), nullptr, true, true,
                            nullptr));
    // Stream 0 has two channels against the profile's six, so the call returns false, leaves
    // stream 0 selected and raises a single "Warning" message.
    QVERIFY(!row->selectAudioTrack(0));
    QCOMPARE(settings->firstSelectedAudio(), settings->audioSelection(0));
    QCOMPARE(m_user->messages.size(), 1);
    QCOMPARE(m_user->messages.at(0).title, QStringLiteral("Warning"));
    // Stream 2 has six channels, so the switch succeeds without a new message.
    QVERIFY(row->selectAudioTrack(2));
    QCOMPARE(m_user->messages.size(), 1);

    // Without a row around it there is no output to compare with.
    TcMediaInputItem* lone = makeInput(kxMediaInfo(1, 2));
    // The call returns false, yet the selection still moves to stream 1.
    QVERIFY(!lone->selectAudioTrack(1));
    QCOMPARE(lone->editSettings()->firstSelectedAudio(), lone->editSettings()->audioSelection(1));
}

void TestTcMediaInputItem::selectSubtitleTrack()
{
    TcMediaInputItem* item = makeInput(kxMediaInfo(1, 1, 2));
    // Subtitles follow the same rule as audio: true on a change, false when the stream is already
    // selected, and -1 clears the selection.
    QVERIFY(item->selectSubtitleTrack(1));
    QCOMPARE(item->editSettings()->firstSelectedSubtitle(),
             item->editSettings()->subtitleSelection(1));
    QVERIFY(!item->selectSubtitleTrack(1));
    QVERIFY(item->selectSubtitleTrack(-1));
    QVERIFY(!item->editSettings()->firstSelectedSubtitle());
}

void TestTcMediaInputItem::frameRate_data()
{
    QTest::addColumn<int>("videos");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<int>("expected");
    QTest::newRow("audio only") << 0 << 0 << 0 << 24000;
    // The rate is kept as frames per second times 1000, truncated: 30000 * 1000 / 1001 = 29970.03
    // gives 29970.
    QTest::newRow("NTSC") << 1 << 30000 << 1001 << 29970;
    QTest::newRow("film") << 1 << 24000 << 1001 << 23976;
    QTest::newRow("PAL") << 1 << 25 << 1 << 25000;
    // A zero denominator falls back to 24000, the same value an item without video gets.
    QTest::newRow("no denominator") << 1 << 25 << 0 << 24000;
    // 3000000 * 1000 does not fit in a signed 32-bit int, so 2997002 (3e9 / 1001, truncated) only
    // comes out if the product is formed in a wider type.
    QTest::newRow("beyond 32 bits") << 1 << 3000000 << 1001 << 2997002;
}

void TestTcMediaInputItem::frameRate()
{
    QFETCH(int, videos);
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(int, expected);
    TcMediaInfo info = kxMediaInfo(videos, 1);
    if (videos) {
        info.videoStreams[0].frameRateNum = num;
        info.videoStreams[0].frameRateDen = den;
    }
    QCOMPARE(makeInput(info)->frameRateX1000(), expected);
}

void TestTcMediaInputItem::applyEditSettingsOnAudioOnlyRow()
{
    TcMediaInputItem* item = makeInput(kxMediaInfo(0, 1));
    TcEditSettings* own = item->editSettings();
    own->crop = {1, 2, 3, 4, 1};
    // The edited copy starts from the item's own settings, and applyEditSettings then copies back
    // only the fields its rules allow.
    TcEditSettings edited(*own);
    edited.flags = TcEditSettings::VolumeFlag | TcEditSettings::EffectFlag;
    edited.volume = 128;
    edited.video3D.outputType = 11;
    edited.video3D.depth = 4;
    edited.crop = {9, 9, 9, 9, 3};
    edited.effect.brightness = 0.5;
    TcWatermarkInfo mark;
    // An audio-only item takes volume and 3D settings but not crop or picture effects, and it
    // needs no aspect settings.
    QVERIFY(item->applyEditSettings(&edited, nullptr, &mark));
    // Video3DFlag is added because the 3D output type is non-zero, even though the edited flags
    // did not carry it.
    QCOMPARE(own->flags, uint32_t(TcEditSettings::VolumeFlag | TcEditSettings::EffectFlag |
                                  TcEditSettings::Video3DFlag));
    QCOMPARE(own->volume, 128);
    QCOMPARE(own->video3D.outputType, 11);
    QCOMPARE(own->video3D.depth, 4);
    // The item's own crop of 1 survives, and brightness stays 0.0 although EffectFlag was passed,
    // since there is no video to apply them to.
    QCOMPARE(own->crop.x, 1);
    QCOMPARE(own->effect.brightness, 0.0);
    // Passing an empty watermark record leaves the item's watermark at the Arial font and opaque
    // white defaults.
    QCOMPARE(item->watermarkInfo()->font.family(), QStringLiteral("Arial"));
    QCOMPARE(item->watermarkInfo()->color, QColor(255, 255, 255, 255));
    // 3D off clears the flag.
    edited.flags = TcEditSettings::Video3DFlag;
    edited.video3D.outputType = 0;
    // Output type 0 drops Video3DFlag, and since the edited flags held nothing else, the result is
    // 0.
    QVERIFY(item->applyEditSettings(&edited, nullptr, nullptr));
    QCOMPARE(own->flags, 0u);
}

void TestTcMediaInputItem::applyEditSettingsRequiresPairs()
{
    TcMediaInputItem* item = makeInput(kxMediaInfo(1, 1));
    TcEditSettings edited(*item->editSettings());
    edited.volume = 7;
    edited.flags |= TcEditSettings::MarkFlag;
    // MarkFlag needs a watermark record and CropFlag needs aspect settings; with either one
    // missing, the whole call is refused.
    QVERIFY(!item->applyEditSettings(&edited, item->aspectSettings(), nullptr));
    edited.flags = TcEditSettings::CropFlag;
    QVERIFY(!item->applyEditSettings(&edited, nullptr, item->watermarkInfo()));
    QVERIFY(!item->applyEditSettings(nullptr, nullptr, nullptr));
    // None of the refused calls changed anything: volume is still the default 256, and the flags
    // still hold their value from setSource.
    QCOMPARE(item->editSettings()->volume, 256);
    QCOMPARE(item->editSettings()->flags, 0x7005Eu);
}

void TestTcMediaInputItem::applyEditSettingsTakesItsOwnWatermarkPicture()
{
    TcMediaInputItem* item = makeInput(kxMediaInfo(1, 1));
    TcEditSettings edited(*item->editSettings());
    edited.flags |= TcEditSettings::MarkFlag | TcEditSettings::CropFlag;
    edited.crop = {10, 20, 300, 200, 2};
    edited.effect.contrast = 0.25;
    edited.mark.transparency = 30;
    TcKeepAspect aspect{false, 3};
    auto editor = std::make_unique<TcWatermarkInfo>();
    editor->enabled = true;
    editor->textMode = true;
    editor->text = QStringLiteral("hello");
    editor->x = 0.5;
    editor->w = 0.25;
    // The editor gets its own temporary picture path, and the bytes written there stand in for the
    // rendered text mark.
    editor->ensureTempImagePath(false);
    {
        QFile png(editor->tempImagePath);
        QVERIFY(png.open(QIODevice::WriteOnly));
        png.write("rendered");
    }
    // In text mode the item copies the editor's rendered picture to a temporary file of its own.
    QVERIFY(item->applyEditSettings(&edited, &aspect, editor.get()));
    const TcWatermarkInfo* own = item->watermarkInfo();
    QVERIFY(!own->tempImagePath.isEmpty());
    // The item's temporary path differs from the editor's, so the two files can be removed
    // independently.
    QVERIFY(own->tempImagePath != editor->tempImagePath);
    // mark_file and pathBytes both hold the item's own temporary path in UTF-8.
    QCOMPARE(QByteArray(item->editSettings()->mark.mark_file), own->tempImagePath.toUtf8());
    QCOMPARE(own->pathBytes, own->tempImagePath.toUtf8());
    QCOMPARE(item->editSettings()->crop.zoom, 2);
    QCOMPARE(item->editSettings()->effect.contrast, 0.25);
    QCOMPARE(item->editSettings()->mark.transparency, 30);
    QCOMPARE(item->aspectSettings()->aspectMode, 3);
    QCOMPARE(own->x, 0.5);
    QCOMPARE(own->text, QStringLiteral("hello"));
    // Once the editor removes its file and is destroyed, the item's copy must still hold the
    // rendered bytes.
    editor->removeTempImage();
    editor.reset();
    QFile ours(own->tempImagePath);
    QVERIFY(ours.open(QIODevice::ReadOnly));
    QCOMPARE(ours.readAll(), QByteArray("rendered"));
    ours.close();

    // Picture mode uses the picture file as it is.
    TcWatermarkInfo picture;
    picture.enabled = true;
    picture.textMode = false;
    picture.imagePath = QStringLiteral("/pictures/logo.png");
    QVERIFY(item->applyEditSettings(&edited, &aspect, &picture));
    // In picture mode, mark_file is set to the image path itself and no copy is made.
    QCOMPARE(QByteArray(item->editSettings()->mark.mark_file), QByteArray("/pictures/logo.png"));
    // The source item removes its own picture when it goes.
    const QString path = item->watermarkInfo()->tempImagePath;
    QVERIFY(QFile::exists(path));
    // The item is taken out of m_items before being deleted here, so cleanup does not delete it a
    // second time.
    m_items.removeOne(item);
    delete item;
    // The item's earlier temporary picture is removed when the item is deleted, even though
    // picture mode no longer uses it.
    QVERIFY(!QFile::exists(path));
}

void TestTcMediaInputItem::watermarkWithTooLongPathIsRefused()
{
    TcMediaInputItem* item = makeInput(kxMediaInfo(1, 1));
    TcEditSettings edited(*item->editSettings());
    edited.flags |= TcEditSettings::MarkFlag;
    edited.volume = 5;
    TcWatermarkInfo picture;
    picture.enabled = true;
    picture.textMode = false;
    // A 261-character picture path is longer than mark_file can take.
    picture.imagePath = QStringLiteral("/") + QString(260, QLatin1Char('p'));
    QVERIFY(!item->applyEditSettings(&edited, item->aspectSettings(), &picture));
    // applyWatermark refuses the same path on its own.
    QVERIFY(!item->applyWatermark(&edited, &picture, 0, 0));
    // The volume 5 in the refused call never reaches the item, so a refusal leaves the settings
    // untouched, and the watermark stays disabled.
    QCOMPARE(item->editSettings()->volume, 256);
    QVERIFY(!item->watermarkInfo()->enabled);
}

void TestTcMediaInputItem::acceptProfileRescalesMark()
{
    TcMediaInputItem* item = makeInput(kxMediaInfo(1, 1));
    TcWatermarkInfo picture;
    picture.enabled = true;
    picture.textMode = false;
    picture.imagePath = QStringLiteral("/logo.png");
    picture.x = 0.5;
    picture.y = 0.25;
    picture.w = 0.1;
    picture.h = 0.2;
    // The watermark's fractions are scaled against the source frame: 0.5 * 640 = 320 for x and 0.2
    // * 480 = 96 for h.
    QVERIFY(item->applyWatermark(item->editSettings(), &picture, 0, 0));
    QCOMPARE(item->editSettings()->mark.x, 320); // source width 640
    QCOMPARE(item->editSettings()->mark.h, 96);
    TcMediaOutputItem output(m_model.get());
    // Accepting a profile rescales the mark to the profile's 1280 * 720 frame.
    QVERIFY(item->acceptProfile(&output, m_profiles->model.profileById(KxProfileFixture::Mp4),
                                false, true, nullptr));
    QCOMPARE(item->editSettings()->mark.x, 640); // 1280 x 0.5
    // 0.25 * 720 = 180, 0.1 * 1280 = 128 and 0.2 * 720 = 144.
    QCOMPARE(item->editSettings()->mark.y, 180);
    QCOMPARE(item->editSettings()->mark.w, 128);
    QCOMPARE(item->editSettings()->mark.h, 144);
    // A null output or a null profile is refused.
    QVERIFY(!item->acceptProfile(nullptr, m_profiles->model.profileById(KxProfileFixture::Mp4),
                                 false, true, nullptr));
    QVERIFY(!item->acceptProfile(&output, nullptr, false, true, nullptr));
    // A disabled watermark takes no fractions.
    picture.enabled = false;
    picture.x = 0.9;
    // A disabled watermark is placed at 0.9 * 100 = 90 in the given 100 * 100 frame, yet the
    // stored fraction stays at 0.5 and mark_file is emptied.
    QVERIFY(item->applyWatermark(item->editSettings(), &picture, 100, 100));
    QCOMPARE(item->editSettings()->mark.x, 90);
    QCOMPARE(item->watermarkInfo()->x, 0.5);
    QCOMPARE(item->editSettings()->mark.mark_file[0], '\0');
}

void TestTcMediaInputItem::applyProfile3D()
{
    TcMediaInputItem* item = makeInput(kxMediaInfo(1, 1));
    TcProfileItem* threeD =
        m_profiles->add(40, QStringLiteral("3D"), QStringLiteral(".mp4"), QStringLiteral("mp4"),
                        QStringLiteral("libx264"), 1920, 1080, QStringLiteral("aac"), 2);
    threeD->a3d_output = 12;
    threeD->a3d_depth = 3;
    threeD->a3d_switch_LR = true;
    // The 3D fields of the profile reached through the model index are copied into video3D, and
    // the swap flag becomes 1.
    QVERIFY(item->applyProfile3D(m_profiles->index(40), nullptr));
    const TcEditSettings* settings = item->editSettings();
    QCOMPARE(settings->video3D.outputType, 12);
    QCOMPARE(settings->video3D.depth, 3);
    QCOMPARE(settings->video3D.swapLeftRight, 1);
    QVERIFY(settings->flags & TcEditSettings::Video3DFlag);
    // Given a profile pointer and an invalid index, the MP4 profile (which has no 3D output)
    // resets the 3D fields and clears the flag.
    QVERIFY(
        item->applyProfile3D(QModelIndex(), m_profiles->model.profileById(KxProfileFixture::Mp4)));
    QCOMPARE(settings->video3D.outputType, 0);
    QCOMPARE(settings->video3D.swapLeftRight, 0);
    QVERIFY(!(settings->flags & TcEditSettings::Video3DFlag));
    // A group entry of the catalogue is not a profile and is refused.
    QVERIFY(!item->applyProfile3D(m_profiles->groupIndex(), nullptr));
}

void TestTcMediaInputItem::copyFromIsDeep()
{
    auto source = std::make_unique<TcMediaInputItem>(m_model.get());
    TcMediaInfo info = kxMediaInfo(1, 2, 1);
    // The path contains "ufile:" inside it, to show that copyFrom strips only a leading prefix.
    source->setSource(QStringLiteral("/v/ufile:odd.mkv"), &info, QImage(), false);
    source->setName(QStringLiteral("Named"));
    source->audioTrackTable()->insert(4352, TcAudioTrackEntry{4352, "eng", "English"});
    TcWatermarkInfo text;
    text.enabled = true;
    text.text = QStringLiteral("mark");
    text.ensureTempImagePath(false);
    TcEditSettings edited(*source->editSettings());
    edited.flags |= TcEditSettings::MarkFlag;
    QVERIFY(source->applyEditSettings(&edited, source->aspectSettings(), &text));
    // Removing the editor's temporary picture before the copy shows that the source already holds
    // its own file.
    text.removeTempImage();
    QVERIFY(source->editSettings()->mark.mark_file[0] != '\0');

    TcMediaInputItem* copy = makeInput(kxMediaInfo(0, 0));
    // copyFrom(nullptr) is refused.
    QVERIFY(!copy->copyFrom(nullptr));
    copy = new TcMediaInputItem(m_model.get());
    m_items.append(copy);
    // A fresh item is used for the real copy, so no source was set on it beforehand.
    QVERIFY(copy->copyFrom(source.get()));
    // Only the leading "ufile:" goes.
    QCOMPARE(copy->sourceUri(), QStringLiteral("/v/ufile:odd.mkv"));
    QCOMPARE(copy->name(), QStringLiteral("Named"));
    QVERIFY(copy->watermarkInfo()->enabled);
    const QString ownPicture = copy->watermarkInfo()->tempImagePath;
    QVERIFY(ownPicture != source->watermarkInfo()->tempImagePath);
    QCOMPARE(QByteArray(copy->editSettings()->mark.mark_file), ownPicture.toUtf8());
    QCOMPARE(copy->audioTrackTable()->value(4352).streamId, 4352);
    source.reset();
    // The copy's own temporary picture outlives the source, which removes only its own file when
    // destroyed.
    QVERIFY(QFile::exists(ownPicture));
    QCOMPARE(copy->editSettings()->audioSelectionCount, 2);
    QCOMPARE(copy->editSettings()->selectedVideoStream()->width, 640);
    // The copy also carries the stream selections and rebuilds the engine URI by putting the
    // prefix back in front.
    QCOMPARE(copy->editSettings()->firstInput()->uriText(),
             QStringLiteral("ufile:/v/ufile:odd.mkv"));
}

void TestTcMediaInputItem::values()
{
    // The duration 3725.9 s is 1 h 2 min 5.9 s, and the display drops the fraction, giving
    // "01:02:05".
    TcMediaInfo info = kxMediaInfo(1, 1, 0, 3725.9);
    TcMediaInputItem* item = makeInput(info);
    const QString duration = QLatin1String(TcColumnKey::Duration);
    QCOMPARE(item->data(QLatin1String(TcColumnKey::Resolution), Qt::DisplayRole).toString(),
             QStringLiteral("640*480"));
    QCOMPARE(item->data(QLatin1String(TcColumnKey::OriginalLength), Qt::ToolTipRole).toString(),
             QStringLiteral("01:02:05"));
    QCOMPARE(item->data(duration, Qt::DisplayRole).toString(), QStringLiteral("01:02:05"));
    item->editSettings()->trim.trimLength = 0.4;
    // A trim length of 0.4 leaves the raw duration at the full source length, while 75.5 replaces
    // it, and 75.5 s displays as "00:01:15".
    QCOMPARE(item->data(duration, TcVideoModelItem::RawValueRole).toDouble(), 3725.9);
    item->editSettings()->trim.trimLength = 75.5;
    QCOMPARE(item->data(duration, TcVideoModelItem::RawValueRole).toDouble(), 75.5);
    QCOMPARE(item->data(duration, Qt::DisplayRole).toString(), QStringLiteral("00:01:15"));
    for (const char* key : {TcColumnKey::FileName, TcColumnKey::Resolution, TcColumnKey::Duration,
                            TcColumnKey::OriginalLength, TcColumnKey::FilePath}) {
        // All five source columns share one alignment value.
        QCOMPARE(item->data(QLatin1String(key), Qt::TextAlignmentRole).toInt(), 129);
    }
    for (const char* key :
         {TcColumnKey::Profile, TcColumnKey::Status, TcColumnKey::OutputName, TcColumnKey::Type}) {
        // Profile, status, output name and type belong to output items, so an input item returns
        // no value for them.
        QVERIFY(!item->data(QLatin1String(key), Qt::DisplayRole).isValid());
    }
    QVERIFY(!item->data(duration, Qt::EditRole).isValid());
    // The duration cannot be edited, and its flags are Qt::NoItemFlags.
    QVERIFY(!item->setData(duration, 1, Qt::EditRole));
    QCOMPARE(item->flags(duration), Qt::NoItemFlags);
    // Audio only: no resolution.
    QVERIFY(!makeInput(kxMediaInfo(0, 1))
                 ->data(QLatin1String(TcColumnKey::Resolution), Qt::DisplayRole)
                 .isValid());
}

void TestTcMediaInputItem::snapshotFileName()
{
    TcMediaInputItem* item = makeInput(kxMediaInfo(1, 1), QStringLiteral("/v/clip.mp4"));
    // Slashes in the name are removed from the snapshot file name, leaving "a..clip".
    item->setName(QStringLiteral("a/../clip"));
    kxSettings::instance()->setSnapshotFormat(QStringLiteral("PNG"));
    const QString folder = kxSettings::instance()->snapshotPath();
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::green);
    // Snapshots go to the folder from the settings, in the format set just above, and the name is
    // followed by an underscore and 14 digits.
    item->saveSnapshot(frame, true);
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(files.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^a..clip_\\d{14}\\.png$"))
                 .match(files.first())
                 .hasMatch(),
             qPrintable(files.first()));
    QCOMPARE(item->image().size(), QSize(64, 48));
    QVERIFY(item->hasThumbnail());
    // The test removes the snapshot file itself so the settings folder is left as it was found.
    QFile::remove(folder + QLatin1Char('/') + files.first());
}

KX_TEST_MAIN(TestTcMediaInputItem)
#include "tst_tcmediainputitem.moc"
