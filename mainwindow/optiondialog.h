#pragma once

#include "widgets/kxdialogbase.h"

#include <QColor>

class QAbstractButton;
class QCheckBox;

namespace Ui {
class OptionDialog;
}

// The Preferences dialog: output and snapshot folders, snapshot format, what to do when a run
// is done, the processors a converter may use and how many run at once, the GPU switches, the
// update check and the DVD loading modes. It shows the stored values (loadSettings), writes them
// on OK or when the user agrees to save on closing, and offers the defaults. Which groups show
// depends on the product; hidden controls still load, compare and save.
class OptionDialog : public kxDialogBase
{
    Q_OBJECT
    // The colour of the "Learn more..." links; a skin may set it.
    Q_PROPERTY(QColor linkFontColor READ linkFontColor WRITE setLinkFontColor)
public:
    explicit OptionDialog(QWidget* parent = nullptr);
    ~OptionDialog() override;

    // Fills every control from the stored settings and remembers what it showed.
    bool loadSettings();
    void saveSettings();

    QColor linkFontColor() const { return m_linkFontColor; }
    void setLinkFontColor(const QColor& color);

    // Output paths travel one a line to the converter, so a folder whose name holds a line break
    // would split there and fail every row: such a folder is refused with a message over the
    // parent (true then). The main window's Browse and this dialog's output field both ask.
    static bool refuseLineBreakFolder(QWidget* parent, const QString& folder);

    // The product's DVD loading-mode type: which two mode buttons show and what they store.
    int dvdLoadingModeType() const { return m_nDvdModeType; }

public slots:
    void accept() override;
    void reject() override;
    void onOutputFolderBrowseClicked();
    void onOutputFolderOpenClicked();
    void onSnapshotFolderBrowseClicked();
    void onSnapshotFolderOpenClicked();
    void onCUPAffinityStateChanged(int state);
    void onChkAutoUpdateStateChanged(int state);
    void onButtonBoxClicked(QAbstractButton* button);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct LoadedValues
    {
        QString outputFolder;
        QString snapshotFolder;
        int snapshotFormat = -1;
        int doneAction = -1;
        int cpuAffinity = 0;
        bool cuda = false;
        bool ati = false;
        bool autoUpdate = false;
        int updateInterval = -1;
        bool navigator = false;
        bool parser = false;
        bool fast = false;
        bool deep = false;
        bool showModeSel = false;
        bool titleOut = true;
        bool titleOutShow = true;
    };

    void fillTranslatedItems();
    void updateLinks();
    void rememberLoadedValues();
    // The answer of the change check: Yes (save), No (leave) or Cancel (stay).
    int askSaveChanges();
    bool settingsUnchanged() const;
    bool setOutputFolderChecked(const QString& path);
    QString chooseFolder(const QString& caption, const QString& start);
    void setCpuAffinityChecks(int mask);
    int cpuAffinityFromChecks() const;
    QCheckBox* processorBox(int processor) const;
    void loadDvdMode();
    // The value the checked mode button stands for by the product's type; 0 when none does.
    int checkedDvdMode() const;
    // Whether the checked-out state of the dialog is to close (the change check's answer).
    bool closeAfterChangeCheck();

    Ui::OptionDialog* m_form;
    QColor m_linkFontColor;
    LoadedValues m_loaded;
    bool m_bShowModeSelVisible = false;
    int m_nDvdModeType = 1;
    int m_nProcessors = 1;
};
