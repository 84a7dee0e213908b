#pragma once

#include "widgets/kxdialogbase.h"

#include <QModelIndex>
#include <QPointer>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class TcEditSettings;
class TcProfileBox;
class TcProfileItem;
class TcProfileModel;
struct TcOutputSettings;
namespace Ui {
class TcProfileSettingDlg;
}

// The modal dialog in which the user adjusts the output settings of a profile for the current
// row: video and audio encoders, frame size, aspect ratio, rates and bit rates. It offers each
// value from the profile's choice lists, shows the row's own values while the row's profile is
// chosen, checks the values before they are taken, and can save them as a new user profile or
// delete a user profile. The 3D group stays hidden; its controls carry the 3D values through.
class TcProfileSettingDlg : public kxDialogBase
{
    Q_OBJECT
public:
    // The caller's acceptance check of a collected profile; true lets the dialog close.
    using ProfileCheck = bool (*)(void* context, TcProfileItem* profile);

    explicit TcProfileSettingDlg(QWidget* parent = nullptr);
    ~TcProfileSettingDlg() override;

    bool setProfileModel(TcProfileModel* model, const QModelIndex& index, TcEditSettings* edit,
                         TcOutputSettings* output);
    void setProfileCheck(ProfileCheck check, void* context);
    QModelIndex currentIndex() const;
    bool isModified();
    bool getSettings(TcProfileItem* profile);
    bool collectSettings(TcProfileItem* profile, bool showMessages);
    static bool checkAudioBitrate(const QString& encoder, int sampleRate, int channels, int bitrate,
                                  QString* error);
    // The display aspect ratio of the text as the converter takes it (Auto is 0:0); false for
    // a text that gives no usable ratio.
    bool aspectRatioOf(const QString& text, int* width, int* height) const;

    bool loadProfile(const QModelIndex& index, TcEditSettings* edit, TcOutputSettings* output);
    void fillVideoCodecs(TcProfileItem* profile, TcOutputSettings* output);
    void fillResolutions(TcProfileItem* profile, TcOutputSettings* output);
    void fillAspectRatios(TcProfileItem* profile, TcOutputSettings* output);
    void fillFrameRates(TcProfileItem* profile, TcOutputSettings* output);
    void fillVideoBitrates(TcProfileItem* profile, TcOutputSettings* output);
    void fillAudioCodecs(TcProfileItem* profile, TcOutputSettings* output);
    void fillSampleRates(TcProfileItem* profile, TcOutputSettings* output);
    void fillChannels(TcProfileItem* profile, TcOutputSettings* output);
    void fillAudioBitrates(TcProfileItem* profile, TcOutputSettings* output);
    void fillAnaglyphList();
    void load3DSettings(TcProfileItem* profile, TcEditSettings* edit);
    void set3DControls(int code, int depth, bool swap);
    void update3DControls();
    void updateProfileControls(const QModelIndex& index);
    void restoreDefaults();
    bool canAccept();
    int askSaveChanges();

    TcProfileBox* profileBox() const;

public slots:
    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void onCurrentItemIndexChanged(const QModelIndex& index);
    void onBtnProfileSaveAsClicked();
    void onBtnProfileDeleteClicked();
    void on3DEnableStateChanged(int state);
    void on3DOutputTypeChanged();
    void on3DSettingChanged();
    void onBtnBoxClicked(QAbstractButton* button);
    void onCmbAudioCodecsChanged(int index);
    void onCmbChannelsChanged(int index);
    void removeUserProfile();

private:
    TcProfileItem* currentProfile() const;
    bool supportsSixChannels(const QString& encoder) const;
    QModelIndex indexAfterDelete(const TcProfileItem* removed) const;
    void message(bool show, const QString& text);
    void saveUserProfiles();

    Ui::TcProfileSettingDlg* m_form;
    QPointer<TcProfileModel> m_model;
    QPointer<TcProfileItem> m_profileToRemove;
    QStringList m_sixChannelEncoders;
    ProfileCheck m_check = nullptr;
    void* m_checkContext = nullptr;
    QModelIndex m_sourceIndex;
    TcEditSettings* m_rowEdit = nullptr;
    TcOutputSettings* m_rowOutput = nullptr;
};
