/*
 * The Preferences dialog's logic: the constructor adds one check box per extra processor, hides
 * groups by the product's switches and wires the buttons. loadSettings fills every control from
 * kxSettings and the product helpers, then snapshots what it showed in m_loaded. settingsUnchanged
 * compares the controls with that snapshot, so reject and closing ask to save only when something
 * differs, while OK saves at once. saveSettings writes every control back, turning folder text
 * into stored paths again. Until loadSettings runs, m_loaded keeps its default values, and the
 * change check compares against those.
 */
#include "mainwindow/optiondialog.h"

#include "app/kxfilesystem.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "mainwindow/tcpreferences.h"
#include "platform/convertor/kxcpuaffinity.h"
#include "ui_optiondialog.h"
#include "widgets/kxcustomstylenoetch.h"
#include "widgets/kxmessagebox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QUrl>

namespace {
QString productParam(const char* name)
{
    return kxProductInfo::instance()->extendParam(QLatin1String(name));
}

// True only when the parameter reads as the integer 1: a missing or non-numeric value gives toInt
// 0 and so counts as off, and "2" is off as well.
bool productSwitch(const char* name)
{
    return productParam(name).toInt() == 1;
}

// Lets keys be plain C strings; the default is passed on to kxSettings::value unchanged.
QVariant setting(const char* key, const QVariant& defaultValue)
{
    return kxSettings::instance()->value(QLatin1String(key), defaultValue);
}

void setSetting(const char* key, const QVariant& value)
{
    kxSettings::instance()->setValue(QLatin1String(key), value);
}

// Folders are kept as the paths they are; the fields show them in the system's own form.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The inverse of shown: on Windows a field holding "C:\a\b" is stored as "C:/a/b".
QString pathOf(const QString& text)
{
    return QDir::fromNativeSeparators(text);
}

// The simultaneous-process list is read as entry n-1 standing for n processes; counts above this
// are clamped to its last entry when loaded.
constexpr int kProcessItems = 8;
} // namespace

OptionDialog::OptionDialog(QWidget* parent)
    : kxDialogBase(parent, Qt::WindowFlags()), m_form(new Ui::OptionDialog)
{
    m_form->setupUi(this);
    applyNoEtchStyle(m_form->kxDialogExClient);

    // At least one processor, even if processorCount returns zero or less.
    m_nProcessors = qMax(1, processorCount());
    // Box 0 comes from the form; boxes 1 and up are made here and named by number so processorBox
    // can find them by name. They fill a grid four columns wide: box 5 goes to row 1, column 1.
    for (int n = 1; n < m_nProcessors; ++n) {
        auto* box = new QCheckBox(m_form->groupBoxCPU);
        box->setObjectName(QStringLiteral("chkCPUAffinity%1").arg(n));
        connect(box, &QCheckBox::stateChanged, this, &OptionDialog::onCUPAffinityStateChanged);
        m_form->layoutCPUAffinity->addWidget(box, n / 4, n % 4);
    }
    // Runs after the boxes exist so they get their labels, and before any settings load so the
    // lists can be matched by data.
    fillTranslatedItems();

    m_form->buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
    m_form->tabWidget->setCurrentIndex(0);
    // Without DVD input the page goes; its controls still take part in loading and saving.
    if (!productSwitch("enableDVDInput"))
        m_form->tabWidget->removeTab(m_form->tabWidget->indexOf(m_form->pageDVD));

    const bool showDone = productSwitch("showConversionDoneControls");
    const bool showCpu = productSwitch("showCPUAccelControls");
    const bool showCuda = productSwitch("showCUDAControls");
    const bool showAti = productSwitch("showATIControls");
    m_form->groupConversionDone->setVisible(showDone);
    m_form->groupBoxCPU->setVisible(showCpu);
    // The GPU group hides only when both switches are off. Otherwise each vendor's row shows by
    // its own switch, and its check box can be ticked only when that accelerator is available.
    if (!showCuda && !showAti) {
        m_form->grpCUDASetting->hide();
    } else {
        for (QWidget* widget : {static_cast<QWidget*>(m_form->chkCUDAFlag),
                                static_cast<QWidget*>(m_form->lblCUDALogo),
                                static_cast<QWidget*>(m_form->lblCUDALink)})
            widget->setVisible(showCuda);
        for (QWidget* widget :
             {static_cast<QWidget*>(m_form->chkATIFlag), static_cast<QWidget*>(m_form->lblATILogo),
              static_cast<QWidget*>(m_form->lblATILink)})
            widget->setVisible(showAti);
        m_form->chkCUDAFlag->setEnabled(isCudaAvailable());
        m_form->chkATIFlag->setEnabled(isAtiAppReady());
    }
    m_form->groupUpdateSetting->setVisible(kxProductInfo::instance()->isSupportAutoUpdate());

    m_bShowModeSelVisible = productSwitch("isShowDVDLodeModeDlg");
    bool parsed = false;
    // A missing, non-numeric or zero parameter gives type 1: "abc" fails to parse and "0" parses
    // to 0, so both become 1, while "5" stays 5.
    m_nDvdModeType = productParam("DVDLoadingModeType").toInt(&parsed, 10);
    if (!parsed || m_nDvdModeType == 0)
        m_nDvdModeType = 1;
    m_form->chkBoxShowModeSel->setVisible(m_bShowModeSelVisible);
    // Types 1 and 3 show Navigator and Parser, type 2 shows Deep and Fast; an unknown type such as
    // 5 shows all four.
    const bool knownType = m_nDvdModeType >= 1 && m_nDvdModeType <= 3;
    const bool deepFast = m_nDvdModeType == 2;
    m_form->rBtnNavigatorMode->setVisible(!knownType || !deepFast);
    m_form->rBtnParserMode->setVisible(!knownType || !deepFast);
    m_form->rBtnDeepMode->setVisible(!knownType || deepFast);
    m_form->rBtnFastMode->setVisible(!knownType || deepFast);

    // Widths follow the screen scale: at 1.5 the labels get at least 150 pixels and the dialog
    // 720.
    const double scale = kxSrcMgr::dpiScale();
    for (QWidget* label :
         {m_form->label_4, m_form->lblOutput, m_form->label_5, m_form->label_2, m_form->label_3})
        label->setMinimumWidth(int(scale * 100));
    setMinimumWidth(int(scale * 480));

    connect(m_form->btnOutputFolderBrowse, &QPushButton::clicked, this,
            &OptionDialog::onOutputFolderBrowseClicked);
    connect(m_form->btnOutputFolderOpen, &QPushButton::clicked, this,
            &OptionDialog::onOutputFolderOpenClicked);
    connect(m_form->btnSnapshotFolderBrowse, &QPushButton::clicked, this,
            &OptionDialog::onSnapshotFolderBrowseClicked);
    connect(m_form->btnSnapshotFolderOpen, &QPushButton::clicked, this,
            &OptionDialog::onSnapshotFolderOpenClicked);
    // Box 0 comes from the form, so it is connected here rather than in the loop above.
    connect(m_form->chkCPUAffinity0, &QCheckBox::stateChanged, this,
            &OptionDialog::onCUPAffinityStateChanged);
    connect(m_form->chkAutoUpdate, &QCheckBox::stateChanged, this,
            &OptionDialog::onChkAutoUpdateStateChanged);
    connect(m_form->buttonBox, &QDialogButtonBox::clicked, this, &OptionDialog::onButtonBoxClicked);

    createFrame(true, false, nullptr);
}

OptionDialog::~OptionDialog()
{
    delete m_form;
}

void OptionDialog::fillTranslatedItems()
{
    // Cleared first because a language change calls this again. Each entry's data is an
    // untranslated key or a day count, so the stored value does not depend on the language and
    // loading looks entries up by data.
    m_form->cmbConvertionDoneAction->clear();
    m_form->cmbConvertionDoneAction->addItem(tr("No Action"), QStringLiteral("No Action"));
    m_form->cmbConvertionDoneAction->addItem(tr("Shut Down"), QStringLiteral("Shut Down"));
    updateLinks();
    // Only boxes 1 and up are labelled here; box 0 keeps the text the form gives it.
    for (int n = 1; n < m_nProcessors; ++n) {
        if (QCheckBox* box = processorBox(n))
            box->setText(tr("CPU %1").arg(n));
    }
    m_form->cmbUpdateInterval->clear();
    m_form->cmbUpdateInterval->addItem(tr("Every Day"), 1);
    m_form->cmbUpdateInterval->addItem(tr("Every Week"), 7);
    m_form->cmbUpdateInterval->addItem(tr("Every Month"), 30);
}

void OptionDialog::updateLinks()
{
    // The addresses come from the product's files: they never become markup.
    const QString cuda = productParam("aboutCUDAUrl").toHtmlEscaped();
    const QString ati = productParam("aboutATIUrl").toHtmlEscaped();
    const QString more = tr("Learn more...").toHtmlEscaped();
    // An invalid colour, which is the default until a skin sets one, gives a plain link with no
    // style.
    const auto textLink = [this, &more](const QString& address) {
        if (m_linkFontColor.isValid())
            return QStringLiteral("<a href=\"%1\" style=\"color:%2\">%3</a>")
                .arg(address, m_linkFontColor.name(), more);
        return QStringLiteral("<a href=\"%1\">%2</a>").arg(address, more);
    };
    // The logo images are taken from the folder that holds the preview image.
    const QString folder =
        QFileInfo(kxSrcMgr::instance()->initPreviewImagePath()).path().toHtmlEscaped();
    m_form->lblCUDALogo->setText(
        QStringLiteral("<a href=\"%1\"><img src=\"%2/about_cuda.png\" /></a>").arg(cuda, folder));
    m_form->lblCUDALink->setText(textLink(cuda));
    m_form->lblATILogo->setText(
        QStringLiteral("<a href=\"%1\"><img src=\"%2/about_ati.png\" /></a>").arg(ati, folder));
    m_form->lblATILink->setText(textLink(ati));
}

void OptionDialog::setLinkFontColor(const QColor& color)
{
    m_linkFontColor = color;
    // The links are rebuilt at once, so a colour set after construction shows without reopening
    // the dialog.
    updateLinks();
}

QCheckBox* OptionDialog::processorBox(int processor) const
{
    // Null when no box has that number, for example index 3 on a two-processor machine.
    return m_form->groupBoxCPU->findChild<QCheckBox*>(
        QStringLiteral("chkCPUAffinity%1").arg(processor));
}

// Only indexes below m_nProcessors are looked at; mask bits for processors beyond that are
// ignored, and kxMaskSelectsProcessor decides each box.
void OptionDialog::setCpuAffinityChecks(int mask)
{
    for (int i = 0; i < m_nProcessors; ++i) {
        if (QCheckBox* box = processorBox(i))
            box->setChecked(kxMaskSelectsProcessor(std::uint32_t(mask), i));
    }
}

int OptionDialog::cpuAffinityFromChecks() const
{
    std::uint32_t mask = 0;
    // Each checked box adds its processor's bit from kxMaskBitOfProcessor; with every box unticked
    // the mask is 0, which onCUPAffinityStateChanged prevents.
    for (int i = 0; i < m_nProcessors; ++i) {
        QCheckBox* box = processorBox(i);
        if (box && box->isChecked())
            mask |= kxMaskBitOfProcessor(i);
    }
    return int(mask);
}

void OptionDialog::onCUPAffinityStateChanged(int)
{
    // At least one processor stays selected: the last box unticked ticks itself again.
    if (cpuAffinityFromChecks() != 0)
        return;
    // The sender is the box whose change emptied the mask; when the slot is called directly there
    // is no sender, and nothing is re-ticked.
    if (auto* box = qobject_cast<QCheckBox*>(sender()))
        box->setChecked(true);
}

void OptionDialog::onChkAutoUpdateStateChanged(int state)
{
    // Enabled only for the fully Checked state.
    m_form->cmbUpdateInterval->setEnabled(state == Qt::Checked);
}

bool OptionDialog::loadSettings()
{
    kxSettings* settings = kxSettings::instance();
    m_form->editOutputFolder->setText(shown(settings->outputFolder()));
    m_form->editSnapshotFolder->setText(shown(settings->snapshotPath()));
    const int processes = processesCount();
    // A count is shown at index count-1: 3 processes select entry 2, and 12 are clamped to entry
    // 7.
    m_form->cmbProgressCount->setCurrentIndex(processes > kProcessItems ? kProcessItems - 1
                                                                        : processes - 1);
    // Moves the cursor to the start so a long path shows its beginning rather than its end.
    for (QLineEdit* edit : {m_form->editOutputFolder, m_form->editSnapshotFolder}) {
        edit->setCursorPosition(0);
        edit->deselect();
    }
    // A stored format that matches no entry exactly, case included, gives index -1, leaving no
    // entry selected.
    m_form->cmbSnapshotType->setCurrentIndex(m_form->cmbSnapshotType->findText(
        settings->snapshotFormat(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_form->cmbConvertionDoneAction->setCurrentIndex(m_form->cmbConvertionDoneAction->findData(
        setting("Conversion/DoneAction", QStringLiteral("No Action")).toString()));
    setCpuAffinityChecks(cpuAffinityMask());
    // Disabled GPU boxes are not loaded and keep whatever state the form gave them.
    if (m_form->chkCUDAFlag->isEnabled())
        m_form->chkCUDAFlag->setChecked(isCudaEnabled());
    if (m_form->chkATIFlag->isEnabled())
        m_form->chkATIFlag->setChecked(isAtiEnabled());
    const bool autoUpdate = settings->isAutoUpdateEnabled();
    m_form->chkAutoUpdate->setChecked(autoUpdate);
    // Set here as well because setChecked emits no state change when the box already had that
    // state, so the slot might not run.
    m_form->cmbUpdateInterval->setEnabled(autoUpdate);
    // Looked up by day count; a stored interval that no entry holds gives index -1.
    m_form->cmbUpdateInterval->setCurrentIndex(
        m_form->cmbUpdateInterval->findData(settings->updateCheckInterval()));
    m_form->chkBoxShowModeSel->setChecked(setting("DVD/ShowModeSel", true).toBool());
    loadDvdMode();
    const bool titleOut = setting("DVD/onlytitleout", true).toBool();
    // The two title options are set as opposites from the one stored flag.
    m_form->chktitleout->setChecked(titleOut);
    m_form->chknottitleout->setChecked(!titleOut);
    m_form->chktitleoutshow->setChecked(setting("DVD/onlytitledlgshow", true).toBool());
    // Taken after every control, the DVD mode included, has its loaded value, so the snapshot
    // matches what the user first sees.
    rememberLoadedValues();
    return true;
}

void OptionDialog::loadDvdMode()
{
    // Ticks the button and, when the button stands for a non-zero value that differs from the
    // stored one, rewrites the stored mode. For type 2 a stored 2 ticks Deep and is rewritten as
    // 3, and for type 1 a stored 5 ticks Parser and is rewritten as 2.
    const auto check = [](QAbstractButton* button, const char* key, int stored, int written) {
        button->setChecked(true);
        if (written != 0 && stored != written)
            setSetting(key, written);
    };
    const char* key = "DVD/DVDLoadingMode";
    switch (m_nDvdModeType) {
    case 1: {
        const int stored = setting(key, 1).toInt();
        if (stored == 1)
            check(m_form->rBtnNavigatorMode, key, stored, 0);
        else
            check(m_form->rBtnParserMode, key, stored, 2);
        break;
    }
    case 2: {
        const int stored = setting(key, 3).toInt();
        if (stored == 2 || stored == 3)
            check(m_form->rBtnDeepMode, key, stored, 3);
        else
            check(m_form->rBtnFastMode, key, stored, 0);
        break;
    }
    case 3: {
        const int stored = setting(key, 3).toInt();
        if (stored == 1 || stored == 3)
            check(m_form->rBtnNavigatorMode, key, stored, 3);
        else
            check(m_form->rBtnParserMode, key, stored, 0);
        break;
    }
    default:
        // No button stands for a mode of an unknown type: nothing is loaded.
        break;
    }
}

// Mirrors the mapping in loadDvdMode: for type 3 Navigator gives 3 and Parser 2, and for type 2
// Fast gives 1 and Deep 3.
int OptionDialog::checkedDvdMode() const
{
    switch (m_nDvdModeType) {
    case 1:
        return m_form->rBtnNavigatorMode->isChecked() ? 1
               : m_form->rBtnParserMode->isChecked()  ? 2
                                                      : 0;
    case 2:
        return m_form->rBtnFastMode->isChecked() ? 1 : m_form->rBtnDeepMode->isChecked() ? 3 : 0;
    case 3:
        return m_form->rBtnNavigatorMode->isChecked() ? 3
               : m_form->rBtnParserMode->isChecked()  ? 2
                                                      : 0;
    default:
        return 0;
    }
}

void OptionDialog::rememberLoadedValues()
{
    LoadedValues& v = m_loaded;
    v.outputFolder = m_form->editOutputFolder->text();
    v.snapshotFolder = m_form->editSnapshotFolder->text();
    v.snapshotFormat = m_form->cmbSnapshotType->currentIndex();
    v.doneAction = m_form->cmbConvertionDoneAction->currentIndex();
    // The stored mask rather than the boxes; settingsUnchanged compares it with the mask rebuilt
    // from the boxes.
    v.cpuAffinity = cpuAffinityMask();
    v.cuda = m_form->chkCUDAFlag->isChecked();
    v.ati = m_form->chkATIFlag->isChecked();
    v.autoUpdate = m_form->chkAutoUpdate->isChecked();
    v.updateInterval = m_form->cmbUpdateInterval->currentIndex();
    v.navigator = m_form->rBtnNavigatorMode->isChecked();
    v.parser = m_form->rBtnParserMode->isChecked();
    v.fast = m_form->rBtnFastMode->isChecked();
    v.deep = m_form->rBtnDeepMode->isChecked();
    v.showModeSel = m_form->chkBoxShowModeSel->isChecked();
    v.titleOut = m_form->chktitleout->isChecked();
    v.titleOutShow = m_form->chktitleoutshow->isChecked();
}

void OptionDialog::saveSettings()
{
    kxSettings* settings = kxSettings::instance();
    // The fields hold native separators; pathOf turns them back before storing.
    settings->setOutputFolder(pathOf(m_form->editOutputFolder->text()));
    settings->setSnapshotPath(pathOf(m_form->editSnapshotFolder->text()));
    settings->setSnapshotFormat(m_form->cmbSnapshotType->currentText());
    // The entry's place is the count: its text is translated.
    const int processes = m_form->cmbProgressCount->currentIndex() + 1;
    // With no entry selected the index is -1, giving 0 processes, and the stored count is left as
    // it was.
    if (processes >= 1)
        setProcessesCount(processes);
    setSetting("Conversion/DoneAction", m_form->cmbConvertionDoneAction->currentData().toString());
    setCpuAffinityMask(cpuAffinityFromChecks());
    // Also for disabled or hidden boxes: an accelerator that cannot work is stored as off.
    setCudaEnabled(m_form->chkCUDAFlag->isChecked());
    setAtiEnabled(m_form->chkATIFlag->isChecked());
    settings->setAutoUpdateEnabled(m_form->chkAutoUpdate->isChecked());
    // With auto-update off the interval is not written, so the one stored before is kept.
    if (m_form->chkAutoUpdate->isChecked())
        settings->setUpdateCheckInterval(m_form->cmbUpdateInterval->currentData().toInt());
    setSetting("DVD/ShowModeSel", m_form->chkBoxShowModeSel->isChecked());
    // When no button for the type is checked, the mode is 0 and the stored mode stays.
    if (const int mode = checkedDvdMode())
        setSetting("DVD/DVDLoadingMode", mode);
    setSetting("DVD/onlytitleout", m_form->chktitleout->isChecked());
    setSetting("DVD/onlytitledlgshow", m_form->chktitleoutshow->isChecked());
}

bool OptionDialog::settingsUnchanged() const
{
    const LoadedValues& v = m_loaded;
    // Only the buttons the product's type shows take part in the mode comparison.
    bool dvdModeUnchanged = false;
    switch (m_nDvdModeType) {
    case 1:
    case 3:
        dvdModeUnchanged = m_form->rBtnNavigatorMode->isChecked() == v.navigator &&
                           m_form->rBtnParserMode->isChecked() == v.parser;
        break;
    case 2:
        dvdModeUnchanged = m_form->rBtnFastMode->isChecked() == v.fast &&
                           m_form->rBtnDeepMode->isChecked() == v.deep;
        break;
    default:
        // Every button shows: the mode changed when any of them did.
        dvdModeUnchanged = m_form->rBtnNavigatorMode->isChecked() == v.navigator &&
                           m_form->rBtnParserMode->isChecked() == v.parser &&
                           m_form->rBtnFastMode->isChecked() == v.fast &&
                           m_form->rBtnDeepMode->isChecked() == v.deep;
        break;
    }
    // The interval counts only when auto-update was on at load, and the mode-choice box only when
    // it is visible. The process count is compared with the stored count, not with the snapshot.
    return m_form->editOutputFolder->text() == v.outputFolder &&
           m_form->editSnapshotFolder->text() == v.snapshotFolder &&
           m_form->cmbSnapshotType->currentIndex() == v.snapshotFormat &&
           m_form->cmbConvertionDoneAction->currentIndex() == v.doneAction &&
           cpuAffinityFromChecks() == v.cpuAffinity && m_form->chkCUDAFlag->isChecked() == v.cuda &&
           m_form->chkATIFlag->isChecked() == v.ati &&
           m_form->chkAutoUpdate->isChecked() == v.autoUpdate &&
           (m_form->cmbUpdateInterval->currentIndex() == v.updateInterval || !v.autoUpdate) &&
           dvdModeUnchanged &&
           (m_form->chkBoxShowModeSel->isChecked() == v.showModeSel || !m_bShowModeSelVisible) &&
           m_form->chktitleout->isChecked() == v.titleOut &&
           m_form->chktitleoutshow->isChecked() == v.titleOutShow &&
           m_form->cmbProgressCount->currentIndex() + 1 == processesCount();
}

int OptionDialog::askSaveChanges()
{
    // With nothing changed the answer is No without a question, which lets the dialog close
    // without saving.
    if (settingsUnchanged())
        return QMessageBox::No;
    return kxMessageBox::question(
        this, tr("Preferences"),
        tr("You have changed some settings. Do you want to save the changes before exiting?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
        QMessageBox::Cancel);
}

bool OptionDialog::closeAfterChangeCheck()
{
    // Yes saves and then closes, No closes without saving, and Cancel or any other answer keeps
    // the dialog open.
    const int answer = askSaveChanges();
    if (answer == QMessageBox::Yes) {
        saveSettings();
        return true;
    }
    return answer == QMessageBox::No;
}

void OptionDialog::accept()
{
    // OK saves without the change check or a question.
    saveSettings();
    kxDialogBase::accept();
}

void OptionDialog::reject()
{
    // Escape and the Cancel button go through the change check and may stay open.
    if (closeAfterChangeCheck())
        kxDialogBase::reject();
}

void OptionDialog::closeEvent(QCloseEvent* event)
{
    // A hidden dialog has nothing to lose, so the base closes it without a question.
    if (!isVisible()) {
        kxDialogBase::closeEvent(event);
        return;
    }
    // The base would reject through the override and ask a second time.
    if (closeAfterChangeCheck()) {
        kxDialogBase::reject();
        event->accept();
    } else {
        event->ignore();
    }
}

void OptionDialog::changeEvent(QEvent* event)
{
    // The base handles the event first; only a language change needs more.
    kxDialogBase::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // The lists start again at their first entry, as when they were first filled; the
    // selections are put back so that a language change is not a change of the settings.
    const int doneAction = m_form->cmbConvertionDoneAction->currentIndex();
    const int interval = m_form->cmbUpdateInterval->currentIndex();
    const int processes = m_form->cmbProgressCount->currentIndex();
    const int format = m_form->cmbSnapshotType->currentIndex();
    m_form->retranslateUi(this);
    fillTranslatedItems();
    m_form->cmbConvertionDoneAction->setCurrentIndex(doneAction);
    m_form->cmbUpdateInterval->setCurrentIndex(interval);
    m_form->cmbProgressCount->setCurrentIndex(processes);
    m_form->cmbSnapshotType->setCurrentIndex(format);
}

QString OptionDialog::chooseFolder(const QString& caption, const QString& start)
{
    // DontResolveSymlinks keeps a chosen link's own path rather than its target.
    return QFileDialog::getExistingDirectory(
        this, caption, start, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

bool OptionDialog::refuseLineBreakFolder(QWidget* parent, const QString& folder)
{
    // Both kinds of line break are looked for, either of which would split the path.
    if (!folder.contains(QLatin1Char('\n')) && !folder.contains(QLatin1Char('\r')))
        return false;
    // The main window's text (and its translation) for either place.
    kxMessageBox::information(
        parent, kxProductInfo::instance()->productTitle(),
        kxMessageBox::fromPlainText(
            QCoreApplication::translate("MainWindow",
                                        "\"%1\" cannot be used: its name holds a line break. "
                                        "Please select another one.")
                .arg(QDir::toNativeSeparators(folder))),
        QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Cancel);
    return true;
}

bool OptionDialog::setOutputFolderChecked(const QString& path)
{
    // Compared in the shown form, so an empty path or the folder already in the field returns
    // false without any message.
    const QString text = shown(path);
    if (text.isEmpty() || text == m_form->editOutputFolder->text())
        return false;
    if (refuseLineBreakFolder(this, path))
        return false;
    // A folder that does not exist yet is made when it is first used.
    if (!QFileInfo::exists(path) || isFolderWritable(path)) {
        m_form->editOutputFolder->setText(text);
        return true;
    }
    // The folder exists but cannot be written: the field keeps its old text.
    kxMessageBox::information(this, kxProductInfo::instance()->productTitle(),
                              tr("\"%1\" is not writable, please select another one.").arg(text),
                              QMessageBox::Ok);
    return false;
}

void OptionDialog::onOutputFolderBrowseClicked()
{
    const QString chosen =
        chooseFolder(tr("Select Output Folder"), pathOf(m_form->editOutputFolder->text()));
    if (chosen.isEmpty())
        return;
    setOutputFolderChecked(chosen);
}

void OptionDialog::onSnapshotFolderBrowseClicked()
{
    const QString chosen =
        chooseFolder(tr("Select Snapshot Folder"), pathOf(m_form->editSnapshotFolder->text()));
    // Picking the folder already shown does nothing; unlike the output folder, this one has no
    // exception for a folder that does not exist yet.
    if (chosen.isEmpty() || chosen == pathOf(m_form->editSnapshotFolder->text()))
        return;
    if (isFolderWritable(chosen)) {
        m_form->editSnapshotFolder->setText(shown(chosen));
        return;
    }
    kxMessageBox::information(
        this, kxProductInfo::instance()->productTitle(),
        tr("\"%1\" is not writable, Please select another one.").arg(shown(chosen)),
        QMessageBox::Ok);
}

void OptionDialog::onOutputFolderOpenClicked()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(pathOf(m_form->editOutputFolder->text())));
}

void OptionDialog::onSnapshotFolderOpenClicked()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(pathOf(m_form->editSnapshotFolder->text())));
}

void OptionDialog::onButtonBoxClicked(QAbstractButton* button)
{
    // Only Restore Defaults is handled here; OK and Cancel arrive through accept and reject.
    if (m_form->buttonBox->standardButton(button) != QDialogButtonBox::RestoreDefaults)
        return;
    kxSettings* settings = kxSettings::instance();
    // Defaults only fill the controls and nothing is stored until the user saves. The output
    // folder goes through the same check as Browse, so a default that cannot be written keeps the
    // old text.
    setOutputFolderChecked(settings->defaultOutputRoot() + QStringLiteral("/Video"));
    m_form->editSnapshotFolder->setText(shown(settings->defaultSnapshotPath()));
    m_form->cmbSnapshotType->setCurrentIndex(
        m_form->cmbSnapshotType->findText(QStringLiteral("JPEG")));
    // One process per processor, up to the list's size: 4 processors select entry 3 (4 processes),
    // and 16 select entry 7.
    m_form->cmbProgressCount->setCurrentIndex(qMin(m_nProcessors, kProcessItems) - 1);
    m_form->cmbConvertionDoneAction->setCurrentIndex(
        m_form->cmbConvertionDoneAction->findData(QStringLiteral("No Action")));
    setCpuAffinityChecks(defaultCpuAffinityMask());
    if (m_form->chkCUDAFlag->isEnabled())
        m_form->chkCUDAFlag->setChecked(true);
    if (m_form->chkATIFlag->isEnabled())
        m_form->chkATIFlag->setChecked(true);
    m_form->chkAutoUpdate->setChecked(true);
    m_form->cmbUpdateInterval->setCurrentIndex(m_form->cmbUpdateInterval->findData(7));
    // Ticked by default only when the box shows.
    m_form->chkBoxShowModeSel->setChecked(m_bShowModeSelVisible);
    // For an unknown type no mode button is changed.
    switch (m_nDvdModeType) {
    case 1:
    case 3:
        m_form->rBtnNavigatorMode->setChecked(true);
        break;
    case 2:
        m_form->rBtnDeepMode->setChecked(true);
        break;
    default:
        break;
    }
    m_form->chktitleoutshow->setChecked(true);
    m_form->chktitleout->setChecked(true);
    m_form->chknottitleout->setChecked(false);
}
