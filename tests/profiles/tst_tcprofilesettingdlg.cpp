/*
 * Drives the profile settings dialog against a model loaded from a generated SQL catalogue and an
 * optional user-profile XML file. The tests check how the dialog fills its choice boxes from a
 * row's output and edit records, validates typed sizes, ratios and audio bitrates, detects
 * changes, and saves or deletes user profiles. Before every test, init loads a product extend
 * document with 3D shown and profile 101 of group 10 as default, refills the row's output to match
 * profile 101, and loads a fresh model; cleanup destroys the dialog before the model. Modal boxes
 * and name prompts are answered by callbacks queued before the click or call that opens them.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "profiles/tcprofilebox.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilerecentgroup.h"
#include "profiles/tcprofilesettingdlg.h"
#include "profiles/tcprofileusergroup.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "tests/profiles/profilefixture.h"
#include "widgets/kxinputdialog.h"
#include "widgets/kxmessagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {
// Each list entry is a "value$label" pair and entries are separated by commas: the tests expect
// the box's data to be the part before the dollar sign and its text the part after, so
// "libx264$H.264" shows as H.264 with data libx264.
const QString kVideoCodecs = QStringLiteral("libx264$H.264,mpeg4$MPEG-4");
const QString kAudioLists = QStringLiteral("audio_codecs, sample_rates, channels, audio_bitrates");
// Four quoted lists, one for each column named in kAudioLists and in the same order; every profile
// row gets them appended, so all four profiles carry the same audio choices.
const QString kAudioValues =
    QStringLiteral("'libfaac$AAC,mp2$MP2,ac3$AC3,wmapro_dmo$WMA Pro', "
                   "'22050$22.05 kHz,44100$44.1 kHz,48000$48 kHz', '1$Mono,2$Stereo,6$5.1', "
                   "'128000$128 kbps,192000$192 kbps,640000$640 kbps'");

// A catalogue whose profiles carry choice lists. Profile 101 in group 10 is the product's
// default profile of the shipped product configuration.
QString settingsDatabase()
{
    // A database file already in the test root is reused as it stands, so edited rows only take
    // effect once that file is gone.
    const QString path = KxTestEnvironment::root() + QStringLiteral("/settings.data");
    if (QFile::exists(path))
        return path;
    // The column order must match the order in which the values are joined below; kAudioLists
    // comes last so that kAudioValues, which the lambda appends, lines up with it.
    const QString videoColumns =
        QStringLiteral(
            "video_codecs, resolutions, frame_rates, video_bitrates, video_codec_name, width, "
            "height, frame_rate, video_bitrate, audio_codec_name, sample_rate, channel, "
            "audio_bitrate, ") +
        kAudioLists;
    // Appends the shared audio lists after a profile's video lists and chosen values, keeping the
    // value count equal to videoColumns.
    const auto video = [&](const QString& values) {
        return values + QStringLiteral(", ") + kAudioValues;
    };
    // The four video lists, opened with a quote and ending in ", " so each profile's chosen values
    // can follow directly.
    const QString lists = QStringLiteral("'") + kVideoCodecs +
                          QStringLiteral("', '1920*1080,1280*720,640*480', "
                                         "'0$Keep Original,25000$25,29970$29.97', "
                                         "'1000000$1 Mbps,2000000$2 Mbps', ");
    // Set 5, which loadModel asks for, shows groups 2, 10, 3 and 1 in that order. The tests reach
    // user profiles through group 3 and the same profile through group 1 as well as group 10.
    // Profile 103 has no video lists and a width of 7, and 104 adds three quoted 3D columns with
    // the values 2, 7 and 1.
    const QStringList rows = {
        QStringLiteral("INSERT INTO profile_group (id, name, description, icon, os_restraint, "
                       "flags) VALUES (1, 'All Profiles', '', 'g.png', 0, 0),"
                       "(2, 'Recent Used', '', 'g.png', 0, 0), (3, 'User Defined', '', 'g.png', "
                       "0, 0), (10, 'Video', '', 'g.png', 0, 0)"),
        QStringLiteral("INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, "
                       "sequence) VALUES (5, 2, 1, 0), (5, 10, 1, 1), (5, 3, 1, 2), (5, 1, 1, 3)"),
        QStringLiteral("INSERT INTO profile_group_item (group_id, item_id, sequence) VALUES "
                       "(10, 101, 0), (10, 102, 1), (10, 103, 2), (10, 104, 3)"),
        ProfileFixture::profileRow(
            101, QStringLiteral("Video Profile"), videoColumns,
            video(lists + QStringLiteral("'libx264', 1280, 720, 25000, 1000000, 'libfaac', "
                                         "44100, 2, 128000"))),
        ProfileFixture::profileRow(
            102, QStringLiteral("Second Profile"), videoColumns,
            video(lists + QStringLiteral("'mpeg4', 640, 480, 29970, 2000000, 'mp2', 48000, 2, "
                                         "192000"))),
        ProfileFixture::profileRow(
            103, QStringLiteral("Audio Only"),
            QStringLiteral("audio_format, video_codec_name, width, height, audio_codec_name, "
                           "sample_rate, channel, audio_bitrate, ") +
                kAudioLists,
            QStringLiteral("1, 'keep', 7, 9, 'libfaac', 44100, 2, 128000, ") + kAudioValues),
        ProfileFixture::profileRow(
            104, QStringLiteral("3D Profile"),
            videoColumns + QStringLiteral(", \"3d_output\", \"3d_depth\", \"3d_switch_LR\""),
            video(lists + QStringLiteral("'libx264', 1280, 720, 25000, 1000000, 'libfaac', "
                                         "44100, 2, 128000")) +
                QStringLiteral(", 2, 7, 1")),
    };
    // An empty path means the database could not be built; initTestCase fails the whole run on it.
    return ProfileFixture::makeDatabase(path, rows) ? path : QString();
}

// The row's output as the media model fills it from profile 101.
void fillRowOutput(TcOutputSettings& out)
{
    // Clears first and then sets exactly profile 101's chosen values. A freshly opened dialog
    // therefore sees no difference between row and profile, which the isModified tests rely on.
    out.clear();
    out.setVideoCodec(QStringLiteral("libx264"));
    out.width = 1280;
    out.height = 720;
    out.frameRate = 25000;
    out.videoBitRate = 1000000;
    out.setAudioCodec(QStringLiteral("libfaac"));
    out.sampleRate = 44100;
    out.channels = 2;
    out.audioBitRate = 128000;
}

QString messageText(kxMessageBox* box)
{
    // The dialog's message boxes put their text in a label named labelinfo; the tests compare that
    // text with the expected messages.
    return box->findChild<QLabel*>(QStringLiteral("labelinfo"))->text();
}

// Answers the next message box with the button, keeping its title and text.
void answerNextBox(int button, QString* title = nullptr, QString* text = nullptr)
{
    // The callback runs when the next kxMessageBox opens modally. It copies the pointers, so the
    // strings they point at must outlive the box. QMessageBox and QDialogButtonBox use the same
    // values for their standard buttons, so callers can pass QMessageBox::Ok or Yes here.
    kxTestOnNextModal<kxMessageBox>([=](kxMessageBox* box) {
        if (title)
            *title = box->windowTitle();
        if (text)
            *text = messageText(box);
        box->buttonBox()->button(QDialogButtonBox::StandardButton(button))->click();
    });
}

// Answers the next name prompt: types the name and presses OK (or Cancel for a null name).
void answerNextNamePrompt(const QString& name, QStringList* proposed)
{
    // The prompt's text is recorded before it is replaced, so callers see the name the dialog
    // proposed rather than the one typed.
    kxTestOnNextModal<kxInputDialog>([name, proposed](kxInputDialog* prompt) {
        if (proposed)
            *proposed << prompt->text();
        // Only a null QString cancels. An empty or blank but non-null name is typed and accepted,
        // which lets the save-as test send "   ".
        if (name.isNull()) {
            prompt->reject();
            return;
        }
        prompt->lineEdit()->setText(name);
        prompt->accept();
    });
}

void loadExtend(int enableShow3D, int defaultGroup, int defaultProfile)
{
    // The test setup passes (1, 10, 101): 3D settings shown, with profile 101 of group 10 as the
    // default. isModifiedWithTheThreeDBit reloads it with 0 before opening the dialog.
    kxProductInfo::instance()->loadProductExtendXml(
        QStringLiteral("<Extend><Param name=\"enableShow3DSettings\" value=\"%1\"/>"
                       "<Param name=\"profile_group_id\" value=\"%2\"/>"
                       "<Param name=\"profile_item_id\" value=\"%3\"/></Extend>")
            .arg(enableShow3D)
            .arg(defaultGroup)
            .arg(defaultProfile));
}

QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    // Texts in box order, so a comparison also checks the order of the entries.
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Profile-check callback that counts its calls in the int behind context and lets every profile
// pass; context must point to an int.
bool acceptEverything(void* context, TcProfileItem*)
{
    ++*static_cast<int*>(context);
    return true;
}

// Same counting as acceptEverything, but refuses every profile, so the dialog must stay open.
bool refuseEverything(void* context, TcProfileItem*)
{
    ++*static_cast<int*>(context);
    return false;
}
} // namespace

// Test class for TcProfileSettingDlg. Every test builds its own dialog over the model that init
// loaded, with this object's edit and output records as the dialog's row.
class TestTcProfileSettingDlg : public QObject
{
    Q_OBJECT

private:
    // Owned here and handed to the dialog as a raw pointer; cleanup therefore resets the dialog
    // before the model.
    std::unique_ptr<TcProfileModel> m_model;
    std::unique_ptr<TcProfileSettingDlg> m_dialog;
    // The row's output and edit records. The dialog receives pointers to them, so they live as
    // long as the test object.
    TcOutputSettings m_output{};
    TcEditSettings m_edit;

    QString userPath() const { return kxSrcMgr::instance()->userProfilePath(); }

    template <typename T> T* child(const char* name) const
    {
        // Looks up a form widget by object name; the result is null when no child has that name.
        return m_dialog->findChild<T*>(QLatin1String(name));
    }
    QComboBox* combo(const char* name) const { return child<QComboBox>(name); }

    void loadModel(const QByteArray& userProfiles = QByteArray())
    {
        // Removing the user file first means a test sees user profiles only when it passes them
        // in.
        QFile::remove(userPath());
        if (!userProfiles.isEmpty())
            QVERIFY(kxTestWriteFile(userPath(), userProfiles));
        m_model = std::make_unique<TcProfileModel>();
        // Set 5 selects the group order laid down in the catalogue. The user file path is where
        // saved and deleted user profiles are written.
        QVERIFY(m_model->load(settingsDatabase(), 5, ProfileFixture::iconRoot(), userPath(),
                              KxTestEnvironment::root() + QStringLiteral("/no_recent.data")));
    }

    // The dialog for a row of profile 101 (or no row).
    void openDialog(bool withRow = true, int profileId = 101)
    {
        // Always group 10: the catalogue's profiles 101 to 104 are reached through the Video
        // group.
        m_dialog = std::make_unique<TcProfileSettingDlg>();
        // Without a row the dialog gets null edit and output records; the tests then expect
        // isModified to stay false and closing not to ask.
        QVERIFY(m_dialog->setProfileModel(m_model.get(), m_model->indexOf(10, profileId),
                                          withRow ? &m_edit : nullptr,
                                          withRow ? &m_output : nullptr));
    }

    void pick(int groupId, int profileId)
    {
        // Fails the test when the model has no such index or the profile box refuses it.
        const QModelIndex index = m_model->indexOf(groupId, profileId);
        QVERIFY(index.isValid());
        QVERIFY(m_dialog->profileBox()->setCurrentItemIndex(index));
    }

    // The user's choice in a box, as a click on an entry does it.
    static void userPicks(QComboBox* box, int position)
    {
        // setCurrentIndex alone does not emit activated, since Qt sends that signal only for user
        // choices. Emitting it by hand runs the dialog's reactions to a pick, such as the channel
        // checks.
        box->setCurrentIndex(position);
        emit box->activated(position);
    }

private slots:
    void initTestCase()
    {
        // A scale of 1 keeps the pixel sizes checked in formIsBuilt (568, 638, 96) unscaled.
        kxSrcMgr::setDpiScaleForTest(1.0);
        // Builds the catalogue once for the whole run; every loadModel reuses the file.
        QVERIFY(!settingsDatabase().isEmpty());
    }

    void init()
    {
        kxTestResetFramework();
        // The product values are loaded before any dialog exists, so a test needing others reloads
        // them before its own openDialog.
        loadExtend(1, 10, 101);
        fillRowOutput(m_output);
        m_edit.clear();
        loadModel();
    }

    void cleanup()
    {
        // Dialog first, since it holds a raw pointer to the model.
        m_dialog.reset();
        m_model.reset();
    }

    void formIsBuilt()
    {
        openDialog();
        QCOMPARE(m_dialog->objectName(), QStringLiteral("TcProfileSettingDlg"));
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Profile Settings"));
        QVERIFY(m_dialog->minimumWidth() >= 568);
        // Hiding the 3D and Help groups leaves the designed height of 638.
        m_dialog->show();
        // The dialog's height is only read once the window is exposed, after show has laid it out.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        QVERIFY2(m_dialog->height() >= 638, qPrintable(QString::number(m_dialog->height())));
        QVERIFY(child<QGroupBox>("groupBox_3")->isHidden());
        QVERIFY(child<QGroupBox>("groupBox_4")->isHidden());
        QVERIFY(!child<QGroupBox>("groupBox")->isHidden());
        QCOMPARE(child<QLabel>("label_2")->minimumWidth(), 96);
        auto* ok = child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Ok);
        QVERIFY(ok->isDefault());
        QComboBox* anaglyph = combo("cmb3DAnaglyph");
        // The anaglyph box holds ten entries, each with an int in its data and a description in
        // its tooltip role.
        QCOMPARE(anaglyph->count(), 10);
        QCOMPARE(anaglyph->itemData(0).toInt(), 10);
        QCOMPARE(anaglyph->itemText(3), QStringLiteral("Red/cyan anaglyph, high quality Dubois"));
        QCOMPARE(anaglyph->itemData(9, Qt::ToolTipRole).toString(),
                 QStringLiteral("Amber/blue anaglyph, full color"));
        QVERIFY(m_dialog->frame());
    }

    void fillsListsWithTheRowsValues()
    {
        // 1440*1080 is not among the profile's sizes, and a 0:0 display ratio should show as Auto.
        m_output.width = 1440;
        m_output.height = 1080;
        m_output.displayRatioWidth = 0;
        m_output.displayRatioHeight = 0;
        m_output.channels = 6;
        openDialog();
        QCOMPARE(itemTexts(combo("cmbVideoCodecs")),
                 (QStringList{QStringLiteral("H.264"), QStringLiteral("MPEG-4")}));
        QCOMPARE(combo("cmbVideoCodecs")->currentData().toString(), QStringLiteral("libx264"));
        // A size that is not in the list shows as text.
        QComboBox* sizes = combo("cmbResolutions");
        QCOMPARE(sizes->count(), 3);
        QCOMPARE(sizes->currentIndex(), -1);
        QCOMPARE(sizes->currentText(), QStringLiteral("1440*1080"));
        QComboBox* ratios = combo("cmbOutputAspectRatio");
        QCOMPARE(itemTexts(ratios), (QStringList{QStringLiteral("Auto"), QStringLiteral("4:3"),
                                                 QStringLiteral("16:9")}));
        QCOMPARE(ratios->currentText(), QStringLiteral("Auto"));
        QCOMPARE(itemTexts(combo("cmbFrameRates")),
                 (QStringList{QStringLiteral("Keep Original"), QStringLiteral("25"),
                              QStringLiteral("29.97")}));
        QCOMPARE(combo("cmbFrameRates")->currentData().toInt(), 25000);
        QCOMPARE(combo("cmbVideoBitrates")->currentData().toInt(), 1000000);
        QCOMPARE(combo("cmbAudioCodecs")->currentData().toString(), QStringLiteral("libfaac"));
        QCOMPARE(combo("cmbSampleRates")->currentData().toInt(), 44100);
        // The shown channel labels are not the list's labels: "Mono" appears as "1 Channel Mono".
        // The test thus expects the box's texts to be built from the channel values.
        QCOMPARE(itemTexts(combo("cmbChannels")),
                 (QStringList{QStringLiteral("1 Channel Mono"), QStringLiteral("2 Channels Stereo"),
                              QStringLiteral("5.1 Channels")}));
        QCOMPARE(combo("cmbChannels")->currentData().toInt(), 6);
        QCOMPARE(combo("cmbAudioBitrates")->currentData().toInt(), 128000);
        // Disabled because 101 is a catalogue profile, not a user one.
        QVERIFY(!child<QPushButton>("btnProfileDelete")->isEnabled());

        // Another profile shows its own values; the row's profile shows the row's again.
        pick(10, 102);
        QCOMPARE(sizes->currentText(), QStringLiteral("640*480"));
        QCOMPARE(combo("cmbVideoCodecs")->currentData().toString(), QStringLiteral("mpeg4"));
        QCOMPARE(combo("cmbFrameRates")->currentData().toInt(), 29970);
        QCOMPARE(combo("cmbAudioCodecs")->currentData().toString(), QStringLiteral("mp2"));
        QCOMPARE(combo("cmbChannels")->currentData().toInt(), 2);
        // Back on the row's own profile, the row's values (1440*1080, six channels) return instead
        // of the profile's 1280*720 and stereo.
        pick(10, 101);
        QCOMPARE(sizes->currentText(), QStringLiteral("1440*1080"));
        QCOMPARE(combo("cmbChannels")->currentData().toInt(), 6);
    }

    void offListRatioAndUnknownValues()
    {
        // 5:4 is not a ratio entry, and libvpx and 8000 Hz are not in any list, so none of the
        // three can be selected.
        m_output.displayRatioWidth = 5;
        m_output.displayRatioHeight = 4;
        m_output.setVideoCodec(QStringLiteral("libvpx"));
        m_output.sampleRate = 8000;
        openDialog();
        QComboBox* ratios = combo("cmbOutputAspectRatio");
        QCOMPARE(ratios->currentIndex(), -1);
        QCOMPARE(ratios->currentText(), QStringLiteral("5:4"));
        // A value no entry holds leaves a plain box without a selection.
        QCOMPARE(combo("cmbVideoCodecs")->currentIndex(), -1);
        QCOMPARE(combo("cmbSampleRates")->currentIndex(), -1);
        TcProfileItem collected;
        QVERIFY(m_dialog->getSettings(&collected));
        // A box without a selection collects an empty codec name and a sample rate of 0, while the
        // typed ratio 5:4 still comes through.
        QCOMPARE(collected.video_codec_name, QString());
        QCOMPARE(collected.sample_rate, 0);
        QCOMPARE(collected.display_ratio_width, 5);
        QCOMPARE(collected.display_ratio_height, 4);
    }

    void audioOnlyProfileLeavesTheVideoBoxesEmpty()
    {
        // Profile 103 without a row: it has no video lists, so all five video boxes and the 3D
        // switch must be disabled.
        openDialog(false, 103);
        for (const char* name : {"cmbVideoCodecs", "cmbResolutions", "cmbOutputAspectRatio",
                                 "cmbFrameRates", "cmbVideoBitrates"}) {
            QCOMPARE(combo(name)->count(), 0);
            QVERIFY(!combo(name)->isEnabled());
        }
        QVERIFY(!child<QCheckBox>("chk3DEnable")->isEnabled());
        QCOMPARE(combo("cmbAudioCodecs")->count(), 4);
        QVERIFY(combo("cmbAudioCodecs")->isEnabled());
        // Collecting skips size and ratio and keeps the profile's video values.
        TcProfileItem collected;
        QVERIFY(m_dialog->getSettings(&collected));
        // Width 7 and codec "keep" are the profile's stored values, so the disabled video boxes
        // left them alone.
        QCOMPARE(collected.width, 7);
        QCOMPARE(collected.video_codec_name, QStringLiteral("keep"));
        QCOMPARE(collected.audio_codec_name, QStringLiteral("libfaac"));
        // A video profile enables them again.
        pick(10, 101);
        // Video boxes and the 3D switch are enabled again by a profile that has video lists.
        QVERIFY(combo("cmbResolutions")->isEnabled());
        QVERIFY(child<QCheckBox>("chk3DEnable")->isEnabled());
    }

    void frameSizeRule_data()
    {
        // Both width and height must be even, the width must be 64 to 4096 and the height 64 to
        // 2160, with exactly two numbers joined by a star. For example, 1280*721 fails only
        // because 721 is odd, and 62*64 fails although both numbers are even.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("1280*720") << "1280*720" << true;
        QTest::newRow("64*64") << "64*64" << true;
        QTest::newRow("4096*2160") << "4096*2160" << true;
        QTest::newRow("odd height") << "1280*721" << false;
        QTest::newRow("width below 64") << "62*64" << false;
        QTest::newRow("width above 4096") << "4098*2160" << false;
        QTest::newRow("height above 2160") << "1920*2162" << false;
        QTest::newRow("one number") << "1280" << false;
        QTest::newRow("three numbers") << "64*64*64" << false;
        QTest::newRow("too large for a number") << "99999999999*720" << false;
        QTest::newRow("empty") << "" << false;
    }
    void frameSizeRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        openDialog();
        combo("cmbResolutions")->setEditText(text);
        TcProfileItem collected(m_model->profileById(101));
        // Width 1 marks the item as untouched, so a refused size can be shown to write nothing.
        collected.width = 1;
        QString shown;
        if (!valid)
            answerNextBox(QMessageBox::Ok, nullptr, &shown);
        QCOMPARE(m_dialog->collectSettings(&collected, true), valid);
        if (valid) {
            // A valid text must come back unchanged when the collected width and height are joined
            // with a star.
            QCOMPARE(QStringLiteral("%1*%2").arg(collected.width).arg(collected.height), text);
            return;
        }
        QCOMPARE(shown, QStringLiteral("Please input valid resolution. Both width and height "
                                       "must be multiples of 2, and range from 64*64 to "
                                       "4096*2160."));
        QCOMPARE(collected.width, 1); // untouched
    }

    void aspectRatioRule_data()
    {
        // Decimal input is read in hundredths and reduced, except that 1.33 and 1.77 become 4:3
        // and 16:9. For example, 2.35 becomes 235:100, divided by 5 that is 47:20; 1.85 becomes
        // 37:20 and 0.5 becomes 1:2. Auto gives 0:0, and a width of -1 marks a refused text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1.33") << "1.33" << 4 << 3;
        QTest::newRow("1.33:1") << "1.33:1" << 4 << 3;
        QTest::newRow("1.77") << "1.77" << 16 << 9;
        QTest::newRow("1.77:1") << "1.77:1" << 16 << 9;
        QTest::newRow("16:9") << "16:9" << 16 << 9;
        QTest::newRow("4:3 item") << "4:3" << 4 << 3;
        QTest::newRow("2.35:1") << "2.35:1" << 47 << 20;
        QTest::newRow("1.85") << "1.85" << 37 << 20;
        QTest::newRow("2.3") << "2.3" << 23 << 10;
        QTest::newRow("0.29") << "0.29" << 29 << 100;
        QTest::newRow("0.5:1") << "0.5:1" << 1 << 2;
        QTest::newRow("Auto") << "Auto" << 0 << 0;
        QTest::newRow("lone 0") << "0" << -1 << -1;
        QTest::newRow("0:9") << "0:9" << -1 << -1;
        QTest::newRow("too large") << "99999999999:1" << -1 << -1;
        QTest::newRow("empty") << "" << -1 << -1;
    }
    void aspectRatioRule()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, height);
        openDialog();
        combo("cmbOutputAspectRatio")->setEditText(text);
        TcProfileItem collected(m_model->profileById(101));
        // Refusal is encoded in the data table as a negative width.
        const bool valid = width >= 0;
        QString shown;
        if (!valid)
            answerNextBox(QMessageBox::Ok, nullptr, &shown);
        QCOMPARE(m_dialog->collectSettings(&collected, true), valid);
        if (!valid) {
            QCOMPARE(shown, QStringLiteral("Please input valid output aspect ratio. Valid input "
                                           "like \"16:9\", \"1.77:1\" or \"1.77\"."));
            return;
        }
        QCOMPARE(collected.display_ratio_width, width);
        QCOMPARE(collected.display_ratio_height, height);
    }

    // The ratio box's validator should accept just what the rule reads: two numbers joined by a
    // colon, or one decimal number with at most two decimals. A third decimal, a second colon, a
    // leading zero or letters are refused.
    void aspectValidatorAcceptsWhatTheRuleReads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("16:9") << "16:9" << true;
        QTest::newRow("1.77") << "1.77" << true;
        QTest::newRow("0.05:1") << "0.05:1" << true;
        QTest::newRow("three decimals") << "1.777" << false;
        QTest::newRow("two colons") << "1:2:3" << false;
        QTest::newRow("leading zero") << "016:9" << false;
        QTest::newRow("letters") << "wide" << false;
    }
    void aspectValidatorAcceptsWhatTheRuleReads()
    {
        QFETCH(QString, text);
        QFETCH(bool, acceptable);
        openDialog();
        QString copy = text;
        int position = 0;
        const QValidator* validator = combo("cmbOutputAspectRatio")->validator();
        QVERIFY(validator);
        QCOMPARE(validator->validate(copy, position) == QValidator::Acceptable, acceptable);
        // The size box's validator also refuses a leading zero, so 0720*576 never counts as a
        // finished size.
        QString size = QStringLiteral("0720*576");
        QVERIFY(combo("cmbResolutions")->validator()->validate(size, position) !=
                QValidator::Acceptable);
    }

    void audioBitrateRule_data()
    {
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bitrate");
        QTest::addColumn<QString>("error");
        // The aac ceilings in these rows equal sample rate times channels times 6, in kbps:
        // 48000×2×6 = 576000. The row without channels matches one channel: 22050×6 = 132300,
        // reported as 132. ac3 runs from 32 to 640 kbps at 44.1 and 48 kHz, with a ceiling of 320
        // at 22.05 kHz.
        const QString larger = QStringLiteral("Audio Bitrate is larger than %1 kbps.");
        const QString smaller = QStringLiteral("Audio Bitrate is smaller than %1 kbps.");
        const QString multiples = QStringLiteral("Audio Bitrate must be multiples of 16.");
        QTest::newRow("aac over the ceiling")
            << "libfaac" << 48000 << 2 << 640000 << larger.arg(576);
        QTest::newRow("aac at the ceiling") << "libfaac" << 48000 << 2 << 576000 << QString();
        QTest::newRow("aac mono at 16 kHz") << "libfaac" << 16000 << 1 << 97000 << larger.arg(96);
        QTest::newRow("aac without channels")
            << "libfaac" << 22050 << 0 << 133000 << larger.arg(132);
        QTest::newRow("ac3 under the floor") << "ac3" << 48000 << 2 << 24000 << smaller.arg(32);
        QTest::newRow("ac3 at the ceiling") << "ac3" << 44100 << 2 << 640000 << QString();
        QTest::newRow("ac3 over the ceiling") << "ac3" << 44100 << 2 << 704000 << larger.arg(640);
        QTest::newRow("ac3 at 22 kHz") << "ac3" << 22050 << 2 << 384000 << larger.arg(320);
        // At 22.05 and 16 kHz, mp2 accepts 40 kbps but refuses 72 and 12 with the multiples-of-16
        // message. It refuses 0 as below 8 and anything above 160.
        QTest::newRow("mp2 22 kHz small step") << "mp2" << 22050 << 2 << 40000 << QString();
        QTest::newRow("mp2 22 kHz not 16") << "mp2" << 22050 << 2 << 72000 << multiples;
        QTest::newRow("mp2 22 kHz too large") << "mp2" << 22050 << 2 << 176000 << larger.arg(160);
        QTest::newRow("mp2 22 kHz not 8") << "mp2" << 16000 << 2 << 12000 << multiples;
        QTest::newRow("mp2 22 kHz zero") << "mp2" << 16000 << 2 << 0 << smaller.arg(8);
        QTest::newRow("mp2 44 kHz not 16") << "mp2" << 44100 << 2 << 56000 << multiples;
        QTest::newRow("mp2 44 kHz too small") << "mp2" << 44100 << 2 << 16000 << smaller.arg(32);
        QTest::newRow("mp2 48 kHz too large") << "mp2" << 48000 << 2 << 400000 << larger.arg(384);
        // Encoders other than these three, rates outside their tables and names in another case
        // are not checked and pass.
        QTest::newRow("other encoder") << "libmp3lame" << 48000 << 2 << 9999999 << QString();
        QTest::newRow("rate outside the tables") << "ac3" << 8000 << 2 << 1000 << QString();
        QTest::newRow("names are case-sensitive") << "AC3" << 48000 << 2 << 1000 << QString();
    }
    void audioBitrateRule()
    {
        QFETCH(QString, encoder);
        QFETCH(int, sampleRate);
        QFETCH(int, channels);
        QFETCH(int, bitrate);
        QFETCH(QString, error);
        // Starts as "stale" so the test proves the text is overwritten on every call, and emptied
        // when the bitrate passes.
        QString text = QStringLiteral("stale");
        QCOMPARE(
            TcProfileSettingDlg::checkAudioBitrate(encoder, sampleRate, channels, bitrate, &text),
            error.isEmpty());
        QCOMPARE(text, error);
    }

    void collectionReportsTheAudioRuleAndWritesNothing()
    {
        openDialog();
        // The positions follow the catalogue's lists. Audio codec 2 is ac3, sample rate 0 is 22.05
        // kHz and bitrate 2 is 640 kbps.
        userPicks(combo("cmbAudioCodecs"), 2);   // ac3 at 44.1 kHz with 128 kbps: fine
        userPicks(combo("cmbSampleRates"), 0);   // 22.05 kHz
        userPicks(combo("cmbAudioBitrates"), 2); // 640 kbps: above the ac3 ceiling of 320
        TcProfileItem collected(m_model->profileById(101));
        QString title;
        QString shown;
        answerNextBox(QMessageBox::Ok, &title, &shown);
        QVERIFY(!m_dialog->collectSettings(&collected, true));
        QCOMPARE(title, QStringLiteral("Profile Settings"));
        QCOMPARE(shown, QStringLiteral("Audio Bitrate is larger than 320 kbps."));
        // The refused collection leaves the item's audio codec as profile 101 had it.
        QCOMPARE(collected.audio_codec_name, QStringLiteral("libfaac"));
        // No answer is queued for this call; with no item and false as second argument it still
        // reports the refusal.
        QVERIFY(!m_dialog->collectSettings(nullptr, false));
    }

    void channelsFollowTheAudioEncoder()
    {
        openDialog();
        QComboBox* codecs = combo("cmbAudioCodecs");
        QComboBox* channels = combo("cmbChannels");

        // 5.1 picked with MP2: a warning, then the entry before it.
        userPicks(codecs, 1);
        QString shown;
        answerNextBox(QMessageBox::Ok, nullptr, &shown);
        userPicks(channels, 2);
        QCOMPARE(shown, QStringLiteral("The Channels you selected does not support the Audio "
                                       "Encoder."));
        // The refused 5.1 choice falls back to the entry before it, stereo.
        QCOMPARE(channels->currentData().toInt(), 2);

        // Picking MP2 while 5.1 shows moves back silently.
        userPicks(codecs, 0);
        userPicks(channels, 2);
        QCOMPARE(channels->currentData().toInt(), 6);
        userPicks(codecs, 1);
        // Changing the encoder to one that cannot take the shown 5.1 moves the channels without
        // any message.
        QCOMPARE(channels->currentData().toInt(), 2);

        // WMA Pro picked while mono shows: silently the next entry.
        userPicks(codecs, 0);
        userPicks(channels, 0);
        userPicks(codecs, 3);
        QCOMPARE(channels->currentData().toInt(), 2);
        // Mono picked while WMA Pro is current: a warning and the next entry.
        shown.clear();
        answerNextBox(QMessageBox::Ok, nullptr, &shown);
        userPicks(channels, 0);
        // Picking mono with WMA Pro current warns, and the choice moves to the entry after mono.
        QVERIFY(!shown.isEmpty());
        QCOMPARE(channels->currentData().toInt(), 2);
    }

    void fiveOneAsTheFirstEntryMovesToTheNext()
    {
        TcProfileItem* profile = m_model->profileById(102);
        // 5.1 placed first, so there is no entry before it to fall back to.
        profile->channels = QStringLiteral("6$5.1,2$Stereo");
        openDialog(false, 102);
        QComboBox* channels = combo("cmbChannels");
        answerNextBox(QMessageBox::Ok);
        userPicks(channels, 0);
        // With nothing before it, the refused 5.1 moves to the next entry, stereo.
        QCOMPARE(channels->currentIndex(), 1);
        QCOMPARE(channels->currentData().toInt(), 2);
    }

    void restoreDefaultsSelectsTheProfilesOwnValues()
    {
        // The row differs from profile 101 in size and sample rate, so restoring must show the
        // profile's own values, not the row's.
        m_output.width = 1440;
        m_output.height = 1080;
        m_output.sampleRate = 48000;
        openDialog();
        userPicks(combo("cmbVideoCodecs"), 1);
        auto* buttons = child<QDialogButtonBox>("buttonBox");
        buttons->button(QDialogButtonBox::RestoreDefaults)->click();
        QCOMPARE(combo("cmbResolutions")->currentText(), QStringLiteral("1280*720"));
        // 1280*720 is the second entry of the profile's size list, so it is selected rather than
        // typed.
        QCOMPARE(combo("cmbResolutions")->currentIndex(), 1);
        QCOMPARE(combo("cmbVideoCodecs")->currentData().toString(), QStringLiteral("libx264"));
        QCOMPARE(combo("cmbSampleRates")->currentData().toInt(), 44100);
        QCOMPARE(combo("cmbOutputAspectRatio")->currentText(), QStringLiteral("Auto"));
    }

    void threeDValuesTravelThroughTheHiddenGroup()
    {
        // The row's record decides: a clear 3D bit loads nothing, whatever the profile says.
        m_edit.flags = 0;
        m_dialog = std::make_unique<TcProfileSettingDlg>();
        // The return value is not checked here; only the loaded 3D state and isModified matter.
        m_dialog->setProfileModel(m_model.get(), m_model->indexOf(10, 104), &m_edit, &m_output);
        QVERIFY(!child<QCheckBox>("chk3DEnable")->isChecked());
        QVERIFY(!m_dialog->isModified());

        // With the bit set: side by side half width, depth 0 arrives as 1.
        m_edit.flags = TcEditSettings::Video3DFlag;
        m_edit.video3D.outputType = 2;
        m_edit.video3D.depth = 0;
        m_dialog = std::make_unique<TcProfileSettingDlg>();
        m_dialog->setProfileModel(m_model.get(), m_model->indexOf(10, 101), &m_edit, &m_output);
        TcProfileItem collected;
        QVERIFY(m_dialog->getSettings(&collected));
        QCOMPARE(collected.a3d_output, 2);
        QCOMPARE(collected.a3d_depth, 1);
        QVERIFY(!collected.a3d_switch_LR);
        // The row's depth 0 differs from the 1 the controls can hold.
        QVERIFY(m_dialog->isModified());

        // Without a row, the profile's own 3D values, anaglyph and swap included.
        TcProfileItem* anaglyph = m_model->profileById(102);
        // These are the profile's own 3D values, used because the dialog opens without a row.
        anaglyph->a3d_output = 13;
        anaglyph->a3d_depth = 60;
        anaglyph->a3d_switch_LR = true;
        openDialog(false, 102);
        QVERIFY(m_dialog->getSettings(&collected));
        QCOMPARE(collected.a3d_output, 13);
        // The stored depth of 60 is expected to be collected as 50.
        QCOMPARE(collected.a3d_depth, 50);
        QVERIFY(collected.a3d_switch_LR);
    }

    void isModifiedComparesTheRowWithTheCollectedValues()
    {
        openDialog();
        QVERIFY(!m_dialog->isModified());
        // Frame rate position 1 is the row's 25 and position 2 is 29.97.
        userPicks(combo("cmbFrameRates"), 2);
        QVERIFY(m_dialog->isModified());
        userPicks(combo("cmbFrameRates"), 1);
        // Going back to the row's value clears the change, so isModified compares values rather
        // than remembering edits.
        QVERIFY(!m_dialog->isModified());
        combo("cmbResolutions")->setEditText(QStringLiteral("640*480"));
        QVERIFY(m_dialog->isModified());
        combo("cmbResolutions")->setEditText(QStringLiteral("1280*720"));
        QVERIFY(!m_dialog->isModified());

        // Another profile counts as a change, even with the same values.
        TcProfileItem* twin = m_model->profileById(102);
        // Profile 102 gets 101's settings, so only the chosen profile itself differs.
        twin->copySettings(m_model->profileById(101));
        pick(10, 102);
        QVERIFY(m_dialog->isModified());
        // The same profile reached through another group is another choice too.
        pick(1, 101);
        // Group 1 lists the same profile 101, yet another index counts as another choice.
        QVERIFY(m_dialog->isModified());
    }

    void isModifiedWithTheThreeDBit_data()
    {
        QTest::addColumn<int>("enableShow3D");
        QTest::addColumn<int>("rowType");
        QTest::addColumn<int>("rowDepth");
        QTest::addColumn<int>("rowSwap");
        QTest::addColumn<int>("inputType");
        QTest::addColumn<bool>("modified");
        // The row asks for 3D top and bottom with the given depth and swap; with swap 1 and depth
        // 7 the dialog's values match the row's.
        QTest::newRow("same values") << 1 << 3 << 7 << 1 << 0 << false;
        // With 3D switched off by the product, a row depth of 0 is not compared, so nothing counts
        // as changed.
        QTest::newRow("switched off by the product") << 0 << 3 << 0 << 0 << 0 << false;
        QTest::newRow("other depth") << 1 << 3 << 0 << 1 << 0 << true;
        // The input type of 4097, which the row name calls a two-stream source, disables the depth
        // slider. The row's depth 0 then no longer counts as a change.
        QTest::newRow("other depth, two-stream source") << 1 << 3 << 0 << 1 << 4097 << false;
    }
    void isModifiedWithTheThreeDBit()
    {
        QFETCH(int, enableShow3D);
        QFETCH(int, rowType);
        QFETCH(int, rowDepth);
        QFETCH(int, rowSwap);
        QFETCH(int, inputType);
        QFETCH(bool, modified);
        loadExtend(enableShow3D, 10, 101);
        m_edit.flags = TcEditSettings::Video3DFlag;
        m_edit.video3D.outputType = rowType;
        m_edit.video3D.depth = rowDepth;
        m_edit.video3D.swapLeftRight = rowSwap;
        m_edit.video3D.inputType = inputType;
        openDialog();
        // The loaded values come from the row: top and bottom, the row's depth, its swap.
        auto* depth = child<QSlider>("slider3DDepth");
        // The slider is disabled only for input type 4097.
        QCOMPARE(depth->isEnabled(), inputType != 4097);
        // A depth of 0 arrives as 1, the least the controls hold.
        QCOMPARE(depth->value(), qMax(1, rowDepth));
        QCOMPARE(m_dialog->isModified(), modified);
    }

    void withoutARowNothingIsModifiedAndCancelDoesNotAsk()
    {
        openDialog(false);
        pick(10, 102);
        // Without a row there is nothing to compare, so even another profile is no change.
        QVERIFY(!m_dialog->isModified());
        // With nothing changed the question is skipped and No is reported.
        QCOMPARE(m_dialog->askSaveChanges(), int(QMessageBox::No));
        m_dialog->show();
        m_dialog->setResult(42);
        // Rejecting overwrites the result of 42 with Rejected, and the dialog closes without any
        // box.
        m_dialog->reject();
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QVERIFY(!m_dialog->isVisible());
    }

    void theChangeQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("checks");
        // Yes runs the profile check once and accepts. No rejects without the check. Cancel keeps
        // the dialog open and leaves the earlier result of 42 untouched.
        QTest::newRow("yes saves") << int(QMessageBox::Yes) << false << int(QDialog::Accepted) << 1;
        QTest::newRow("no discards")
            << int(QMessageBox::No) << false << int(QDialog::Rejected) << 0;
        QTest::newRow("cancel stays") << int(QMessageBox::Cancel) << true << 42 << 0;
    }
    void theChangeQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, stillOpen);
        QFETCH(int, result);
        QFETCH(int, checks);
        // The same question must come from reject and from closing the window.
        for (const bool byClosing : {false, true}) {
            openDialog();
            int called = 0;
            m_dialog->setProfileCheck(&acceptEverything, &called);
            // Bitrate position 1 is 2 Mbps against the row's 1 Mbps, so the dialog counts as
            // changed.
            userPicks(combo("cmbVideoBitrates"), 1);
            m_dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
            // A known result shows whether the answer wrote one: only Cancel leaves it at 42.
            m_dialog->setResult(42);
            QString title;
            QString shown;
            answerNextBox(answer, &title, &shown);
            if (byClosing)
                m_dialog->close();
            else
                m_dialog->reject();
            QCOMPARE(title, QStringLiteral("Profile Settings"));
            QCOMPARE(shown, QStringLiteral("You have changed some settings. Do you want to save?"));
            QCOMPARE(m_dialog->isVisible(), stillOpen);
            QCOMPARE(m_dialog->result(), result);
            QCOMPARE(called, checks);
        }
    }

    void okRunsTheCallersCheckOnCollectedValues()
    {
        openDialog();
        int called = 0;
        m_dialog->setProfileCheck(&refuseEverything, &called);
        m_dialog->show();
        // accept collects the values and hands them to the check; the refusal keeps the dialog
        // open.
        m_dialog->accept();
        QCOMPARE(called, 1);
        QVERIFY(m_dialog->isVisible());

        // A refused collection shows its message and never reaches the check.
        combo("cmbResolutions")->setEditText(QStringLiteral("63*64"));
        answerNextBox(QMessageBox::Ok);
        m_dialog->accept();
        QCOMPARE(called, 1);
        QVERIFY(m_dialog->isVisible());

        m_dialog->setProfileCheck(&acceptEverything, &called);
        combo("cmbResolutions")->setEditText(QStringLiteral("640*480"));
        m_dialog->accept();
        QCOMPARE(called, 2);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        // The accepted 640*480 differs from the row's 1280*720.
        QVERIFY(m_dialog->isModified());
        TcProfileItem collected;
        QVERIFY(m_dialog->getSettings(&collected));
        QCOMPARE(collected.width, 640);
        // The collected item has an empty name and id -1, yet carries the profile's choice lists,
        // such as the video codec list.
        QVERIFY(collected.name().isEmpty());
        QCOMPARE(collected.id(), -1);
        QCOMPARE(collected.video_codecs, kVideoCodecs);
        // With no item to fill, getSettings reports failure.
        QVERIFY(!m_dialog->getSettings(nullptr));
    }

    void saveAsAsksAgainForATakenOrBlankName()
    {
        openDialog();
        combo("cmbResolutions")->setEditText(QStringLiteral("640*480"));
        QStringList proposed;
        QStringList warnings;
        // A catalogue name, then a blank one: both refused, each time "OK" to try again.
        answerNextNamePrompt(QStringLiteral("Second Profile"), &proposed);
        kxTestOnNextModal<kxMessageBox>([&](kxMessageBox* box) {
            warnings << box->windowTitle() + QLatin1Char('|') + messageText(box);
            box->buttonBox()->button(QDialogButtonBox::Ok)->click();
            answerNextNamePrompt(QStringLiteral("   "), &proposed);
            kxTestOnNextModal<kxMessageBox>([&](kxMessageBox* again) {
                warnings << messageText(again);
                again->buttonBox()->button(QDialogButtonBox::Ok)->click();
                answerNextNamePrompt(QStringLiteral("Mine"), &proposed);
            });
        });
        QSignalSpy changed(m_dialog->profileBox(), &TcProfileBox::currentItemIndexChanged);
        child<QPushButton>("btnProfileSaveAs")->click();

        // Every prompt proposes the current profile's name, even after a refused entry.
        QCOMPARE(proposed, QStringList(3, QStringLiteral("Video Profile")));
        QCOMPARE(warnings.size(), 2);
        QCOMPARE(warnings.first(),
                 QStringLiteral("Save As...|The name you specified already exists, please input "
                                "another one."));
        const TcProfileUserGroup* user = m_model->userGroup();
        QCOMPARE(user->itemCount(), 1);
        TcProfileItem* saved = user->itemAt(0);
        QCOMPARE(saved->name(), QStringLiteral("Mine"));
        // 10000 is the first id a user profile gets in this model. The new profile becomes current
        // in group 3, the profile box signals once and it leads the recent group.
        QCOMPARE(saved->id(), 10000);
        QCOMPARE(saved->width, 640);
        QCOMPARE(saved->resolutions, m_model->profileById(101)->resolutions);
        QCOMPARE(m_dialog->currentIndex(), m_model->indexOf(3, 10000));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_model->recentGroup()->entryAt(0), qMakePair(3, 10000));
        // The new profile's own values are shown, and it can be deleted.
        QCOMPARE(combo("cmbResolutions")->currentText(), QStringLiteral("640*480"));
        QVERIFY(child<QPushButton>("btnProfileDelete")->isEnabled());
        // The user file holds it at once.
        QFile file(userPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("<ProfileName value=\"Mine\"/>"));
    }

    void saveAsStopsOnCancel()
    {
        openDialog();
        // A null name cancels the first prompt and nothing is saved.
        answerNextNamePrompt(QString(), nullptr);
        child<QPushButton>("btnProfileSaveAs")->click();
        answerNextNamePrompt(QStringLiteral("Video Profile"), nullptr);
        // The catalogue name "Video Profile" is taken. Answering its warning with Cancel ends the
        // save without a new prompt.
        answerNextBox(QMessageBox::Cancel);
        child<QPushButton>("btnProfileSaveAs")->click();
        QCOMPARE(m_model->userGroup()->itemCount(), 0);
        QCOMPARE(m_dialog->currentIndex(), m_model->indexOf(10, 101));
        // No user file is written when nothing was saved.
        QVERIFY(!QFile::exists(userPath()));
        // A refused collection creates nothing either.
        combo("cmbResolutions")->setEditText(QStringLiteral("1*1"));
        answerNextNamePrompt(QStringLiteral("Fresh"), nullptr);
        answerNextBox(QMessageBox::Ok);
        child<QPushButton>("btnProfileSaveAs")->click();
        QCOMPARE(m_model->userGroup()->itemCount(), 0);
        // Still only the four catalogue profiles.
        QCOMPARE(m_model->profileCount(), 4);
    }

    void deleteChoosesTheNextProfile_data()
    {
        QTest::addColumn<int>("users");
        QTest::addColumn<int>("removed");
        QTest::addColumn<bool>("modelOnUser");
        QTest::addColumn<int>("nextGroup");
        QTest::addColumn<int>("nextProfile");
        // User profiles have ids 10001 onward. Deleting one in the middle selects the one after
        // it, and deleting the last selects the one before it. When the only user profile goes,
        // the model's own current profile is chosen, or, if that was the deleted one, the default
        // 101 of group 10 given to loadExtend.
        QTest::newRow("second of three") << 3 << 1 << false << 3 << 10003;
        QTest::newRow("last of three") << 3 << 2 << false << 3 << 10002;
        QTest::newRow("only one, model on a catalogue profile") << 1 << 0 << false << 10 << 102;
        QTest::newRow("only one, model on it") << 1 << 0 << true << 10 << 101;
    }
    void deleteChoosesTheNextProfile()
    {
        QFETCH(int, users);
        QFETCH(int, removed);
        QFETCH(bool, modelOnUser);
        QFETCH(int, nextGroup);
        QFETCH(int, nextProfile);
        // Builds a user file with users profiles, named after their ids ("User 10001" and so on),
        // each at 640*480.
        QByteArray file = "<UserProfileSet>";
        for (int i = 1; i <= users; ++i)
            file += QStringLiteral("<Profile><Id value=\"%1\"/><ProfileName value=\"User %1\"/>"
                                   "<Width value=\"640\"/><Height value=\"480\"/></Profile>")
                        .arg(10000 + i)
                        .toUtf8();
        loadModel(file + "</UserProfileSet>");
        // removed counts from 0 while ids start at 10001.
        const int removedId = 10001 + removed;
        // Sets where the model stands, which decides the fallback when the only user profile goes.
        m_model->setCurrentIndex(modelOnUser ? m_model->indexOf(3, removedId)
                                             : m_model->indexOf(10, 102));
        m_dialog = std::make_unique<TcProfileSettingDlg>();
        // Opened without a row, straight on the user profile to be deleted.
        m_dialog->setProfileModel(m_model.get(), m_model->indexOf(3, removedId), nullptr, nullptr);
        QVERIFY(child<QPushButton>("btnProfileDelete")->isEnabled());
        QSignalSpy deleting(m_model.get(), &TcProfileModel::userprofileDelete);

        QString title;
        QString shown;
        answerNextBox(QMessageBox::Yes, &title, &shown);
        child<QPushButton>("btnProfileDelete")->click();
        QCOMPARE(title, QStringLiteral("Delete"));
        QVERIFY(
            shown.contains(QStringLiteral("Delete user defined profile \"User %1\", are you sure?")
                               .arg(removedId)));
        const QModelIndex next = m_model->indexOf(nextGroup, nextProfile);
        // The dialog and the model both move to the next profile at once.
        QCOMPARE(m_dialog->currentIndex(), next);
        QCOMPARE(m_model->currentIndex(), next);
        // The removal follows a moment later.
        QVERIFY(m_model->profileById(removedId));
        QTRY_VERIFY(!m_model->profileById(removedId));
        QCOMPARE(deleting.count(), 1);
        QCOMPARE(m_model->userGroup()->itemCount(), users - 1);
        QFile saved(userPath());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        QVERIFY(!text.contains(QStringLiteral("User %1").arg(removedId).toUtf8()));
        // The user file is rewritten without the deleted profile, with one Profile element for
        // each remaining user.
        QCOMPARE(text.count("<Profile>"), users - 1);
    }

    void deleteAsksFirstAndOnlyForUserProfiles()
    {
        // The XML escapes the markup, so the stored name is the literal text <b>Bold</b>.
        loadModel("<UserProfileSet><Profile><Id value=\"10001\"/><ProfileName value=\"&lt;b&gt;"
                  "Bold&lt;/b&gt;\"/></Profile></UserProfileSet>");
        m_dialog = std::make_unique<TcProfileSettingDlg>();
        m_dialog->setProfileModel(m_model.get(), m_model->indexOf(3, 10001), nullptr, nullptr);
        QString shown;
        answerNextBox(QMessageBox::No, nullptr, &shown);
        child<QPushButton>("btnProfileDelete")->click();
        // The typed name shows as plain text.
        QVERIFY(shown.contains(QStringLiteral("&lt;b&gt;Bold&lt;/b&gt;")));
        // Answering No must leave the profile in place, and the dialog stays on it.
        QVERIFY(kxTestSettled([&] { return m_model->profileById(10001) != nullptr; }));
        QCOMPARE(m_dialog->currentIndex(), m_model->indexOf(3, 10001));
        // A catalogue profile cannot be deleted.
        pick(10, 101);
        QVERIFY(!child<QPushButton>("btnProfileDelete")->isEnabled());
        child<QPushButton>("btnProfileDelete")->click();
        // Clicking the disabled button deletes nothing: four catalogue profiles plus one user
        // profile remain.
        QCOMPARE(kxTestSettled([&] { return m_model->profileCount(); }), 5);
    }

    void deletionWaitingWhenTheDialogGoesIsCarriedOut()
    {
        loadModel("<UserProfileSet><Profile><Id value=\"10001\"/><ProfileName value=\"Gone\"/>"
                  "</Profile></UserProfileSet>");
        m_dialog = std::make_unique<TcProfileSettingDlg>();
        m_dialog->setProfileModel(m_model.get(), m_model->indexOf(3, 10001), nullptr, nullptr);
        answerNextBox(QMessageBox::Yes);
        child<QPushButton>("btnProfileDelete")->click();
        // Destroying the dialog right after the confirmed click must still remove the profile,
        // without waiting for the deferred step.
        m_dialog.reset();
        QVERIFY(!m_model->profileById(10001));
    }

    void aspectRatioNamesAreTranslated()
    {
        // A translator that marks every text of the dialog it is asked for.
        class Marking : public QTranslator
        {
        public:
            // Reporting non-empty so Qt consults this translator at all.
            bool isEmpty() const override { return false; }
            QString translate(const char* context, const char* source, const char*,
                              int) const override
            {
                // Only texts of the dialog's own context get brackets; every other context stays
                // untranslated.
                if (qstrcmp(context, "TcProfileSettingDlg") != 0)
                    return QString();
                return QStringLiteral("[") + QString::fromUtf8(source) + QStringLiteral("]");
            }
        } marking;
        QVERIFY(QCoreApplication::installTranslator(&marking));
        openDialog();
        // Removed right after opening, so the brackets show that the ratio names were translated
        // while the dialog was built.
        QCoreApplication::removeTranslator(&marking);
        QComboBox* ratio = combo("cmbOutputAspectRatio");
        QCOMPARE(ratio->count(), 3);
        const QStringList texts{"[Auto]", "[4:3]", "[16:9]"};
        // Only the shown texts are translated; the data keeps the plain ratios, with Auto stored
        // as 0:0.
        const QStringList values{"0:0", "4:3", "16:9"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(ratio->itemText(i), texts[i]);
            QCOMPARE(ratio->itemData(i).toString(), values[i]);
        }
    }

    void languageChangeRetranslatesTheForm()
    {
        openDialog();
        QComboBox* anaglyph = combo("cmb3DAnaglyph");
        anaglyph->setCurrentIndex(4);
        // A stale title shows whether the language change rebuilt the texts.
        m_dialog->setWindowTitle(QStringLiteral("stale"));
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(m_dialog.get(), &change);
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Profile Settings"));
        QCOMPARE(anaglyph->count(), 10);
        // The anaglyph box is refilled with its ten entries, and the earlier choice at position 4
        // goes back to the first entry.
        QCOMPARE(anaglyph->currentIndex(), 0);
    }
};

KX_TEST_MAIN(TestTcProfileSettingDlg)
#include "tst_tcprofilesettingdlg.moc"
