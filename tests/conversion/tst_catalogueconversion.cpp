// Every profile the application ships converts a short clip: the argument files the driver
// composes for the catalogue's codecs, formats, sizes, presets and 3D layouts are all ones the
// converter program and ffmpeg carry out.

#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "conversion/tcconverter.h"
#include "loading/tcmediaprobe.h"
#include "model/tcmediaoutputitemcontainer.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"
#include "profiles/tcprofileallgroup.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "tests/conversion/convfixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

// One data row per catalogued profile. The clip, its probed media info and the loaded catalogue
// are made once in initTestCase and shared by every row.
class TestCatalogueConversion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyProfileConverts_data();
    void everyProfileConverts();

private:
    QTemporaryDir m_dir;
    QString m_clip;
    TcMediaInfo m_info;
    TcProfileModel m_profiles;
};

void TestCatalogueConversion::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Points the application at the real application folder, so the real converter program runs,
    // not the scripted child.
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    m_clip = m_dir.filePath(QStringLiteral("clip.mp4"));
    // One second: the 4K profiles encode every frame at their own size.
    QVERIFY(kxcMakeClip(m_clip, QStringLiteral("320x240"), QStringLiteral("1")));
    QVERIFY(getMediaFileInfo(m_clip, &m_info));
    // The user and recent stores go into the temporary folder, so each run starts from the shipped
    // catalogue alone.
    QVERIFY(m_profiles.load(QStringLiteral(KX_APP_DIR "/cfg/profile.data"), 1, QString(),
                            m_dir.filePath(QStringLiteral("user.data")),
                            m_dir.filePath(QStringLiteral("recent.data"))));
    // Guards against a catalogue that loaded only partly, which would still pass with few rows.
    QVERIFY(m_profiles.profileCount() > 20);
}

void TestCatalogueConversion::everyProfileConverts_data()
{
    QTest::addColumn<int>("id");
    bool stereo = false;
    for (int i = 0; i < m_profiles.profileCount(); ++i) {
        const TcProfileItem* profile = m_profiles.profileAt(i);
        // Collects whether any profile has a 3D output. The QVERIFY after the loop fails the data
        // function if none does.
        stereo = stereo || profile->a3d_output > 0;
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(profile->id()).arg(profile->name())))
            << profile->id();
    }
    // The 3D group is part of the catalogue under test.
    QVERIFY(stereo);
}

void TestCatalogueConversion::everyProfileConverts()
{
    QFETCH(int, id);
    const TcProfileItem* profile = m_profiles.profileById(id);
    QVERIFY(profile);
    // The row's source takes the profile's index within the all-profiles group, not its id.
    const QModelIndex index = m_profiles.indexOf(m_profiles.allProfilesGroup()->id(), id);
    QVERIFY(index.isValid());

    // A fresh model and row for each profile, each writing into its own folder out/<id>.
    TcVideoModel model;
    model.setProfileModel(&m_profiles);
    auto* row = new TcVideoItem(&model);
    row->setSource(m_clip, index, &m_info, QImage(), false);
    model.rootItem()->insertChildAt(row, -1);
    const QString folder = m_dir.filePath(QStringLiteral("out/%1").arg(id));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(row->outputsItem()->child(0)->prepareConversion(folder, nullptr));
    const TcOutputSettings* block = row->outputSettings(0, false);
    QVERIFY(block);
    // Strips the "ufile:" scheme, six characters, to get a local path.
    const QString output = block->outputPathText().mid(int(qstrlen("ufile:")));

    TcConverter driver;
    driver.AddTask(block, row->editSettings());
    QVERIFY(driver.Start());
    // Allows 840000 ms, fourteen minutes, for one conversion to finish.
    QCOMPARE(kxcPollToEnd(driver, nullptr, 840000), int(TC_DONE_SUCCESS));
    const QJsonObject probe = kxcProbe(output);
    // A nonzero audio_format marks an audio-only profile. A video stream must then be missing
    // exactly when the profile is audio-only.
    const bool audioOnly = profile->audio_format != 0;
    QVERIFY2(!kxcStream(probe, QStringLiteral("audio")).isEmpty() ||
                 profile->audio_codec_name.isEmpty(),
             qPrintable(output));
    const QJsonObject video = kxcStream(probe, QStringLiteral("video"));
    QCOMPARE(video.isEmpty(), audioOnly);
    // Checked only for video profiles with a fixed size. For a 640x360 profile, a3d_output 1
    // expects 1280x360, a3d_output 3 expects 640x720, and any other value expects 640x360.
    if (!audioOnly && profile->width > 0 && profile->height > 0) {
        // Full-size 3D views double one side of the profile's frame.
        const int w = profile->width * (profile->a3d_output == 1 ? 2 : 1);
        const int h = profile->height * (profile->a3d_output == 3 ? 2 : 1);
        QCOMPARE(QSize(video.value(QStringLiteral("width")).toInt(),
                       video.value(QStringLiteral("height")).toInt()),
                 QSize(w, h));
    }
    // Nothing but the output is left in its folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(output).fileName()});
}

KX_TEST_MAIN(TestCatalogueConversion)
#include "tst_catalogueconversion.moc"
