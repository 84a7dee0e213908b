/*
 * Wraps a TcVideoEditor in a dialog with OK, Cancel and Restore Defaults, passing the volume, row
 * loading and applyToItem calls straight to the editor. Cancel and the close box go through
 * askSaveChanges, which asks only when the editor reports isModified; a Yes answer accepts the
 * dialog and writes nothing itself. The editor's log lines are appended to edit_dlg_log.txt in the
 * data folder.
 */
#include "editing/tcvideoeditdlg.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "editing/tcvideoeditor.h"
#include "ui_tcvideoeditdlg.h"
#include "widgets/kxcustomstylenoetch.h"
#include "widgets/kxmessagebox.h"

#include <QCloseEvent>
#include <QDir>
#include <QPushButton>
#include <QTimer>

TcVideoEditDlg::TcVideoEditDlg(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::TcVideoEditDlg)
{
    m_form->setupUi(this);
    // Cancel lands in the reject override, so the save question runs before the dialog closes.
    connect(m_form->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_form->buttonBox, &QDialogButtonBox::rejected, this, &TcVideoEditDlg::reject);
    applyNoEtchStyle(m_form->kxDialogExClient);

    // A log of this dialog's own: opening it starts the file afresh.
    const QString path = logPath();
    if (!path.isEmpty()) {
        m_log.setFileName(path);
        // If either open fails, m_log stays closed and onGotOutputLog drops every line.
        if (m_log.open(QIODevice::WriteOnly))
            m_log.close();
        m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }

    // OK is the default button, so Enter accepts.
    m_form->buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(m_form->buttonBox, &QDialogButtonBox::clicked, this,
            &TcVideoEditDlg::on_buttonBoxClicked);
    connect(m_form->tcVideoEditor, &TcVideoEditor::gotOutputLog, this,
            &TcVideoEditDlg::onGotOutputLog);
    createFrame(true, false);
}

TcVideoEditDlg::~TcVideoEditDlg()
{
    m_log.close();
}

QString TcVideoEditDlg::logPath()
{
    const QString folder = kxSrcMgr::dataDir();
    // mkpath also succeeds when the folder already exists; an empty string means no log, either
    // because the data folder is unnamed or because it cannot be created.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    return folder + QStringLiteral("/edit_dlg_log.txt");
}

TcVideoEditor* TcVideoEditDlg::editor() const
{
    return m_form->tcVideoEditor;
}

void TcVideoEditDlg::setPreviewVolume(bool soundOn, int volume)
{
    m_form->tcVideoEditor->setPreviewVolume(soundOn, volume);
}

bool TcVideoEditDlg::setEditItem(const QModelIndex& index, int tab)
{
    TcVideoEditor* editor = m_form->tcVideoEditor;
    const bool ok = editor->setEditItem(index, tab);
    bool number = false;
    // Audio-only output is enforced only when the product parameter parses as base-10 1.
    const int audioOnly = kxProductInfo::instance()
                              ->extendParam(QStringLiteral("isOnlyAudioOutput"))
                              .toInt(&number, 10);
    if (number && audioOnly == 1)
        editor->restrictToAudio();
    // The timer has the editor as its context, so on_play is dropped if the editor is destroyed
    // first. The return value is the editor's load result, whatever the audio rule does.
    QTimer::singleShot(1, editor, &TcVideoEditor::on_play);
    return ok;
}

bool TcVideoEditDlg::previewVolume(int& volume) const
{
    return m_form->tcVideoEditor->previewVolume(volume);
}

bool TcVideoEditDlg::applyToItem(const QModelIndex& index, bool& applyToAll)
{
    return m_form->tcVideoEditor->applyToItem(index, applyToAll);
}

void TcVideoEditDlg::onGotOutputLog(QString strLog)
{
    if (m_log.isOpen() && m_log.isWritable()) {
        m_log.write(strLog.toLocal8Bit());
        m_log.flush();
    }
}

void TcVideoEditDlg::on_buttonBoxClicked(QAbstractButton* button)
{
    // Only Restore Defaults is handled here, and it resets just the current tab; OK and Cancel
    // arrive through accepted and rejected.
    if (button == m_form->buttonBox->button(QDialogButtonBox::RestoreDefaults))
        m_form->tcVideoEditor->resetCurrentTab();
}

int TcVideoEditDlg::askSaveChanges()
{
    if (!m_form->tcVideoEditor->isModified())
        return QMessageBox::No;
    return kxMessageBox::question(
        this, tr("Edit"),
        tr("You have changed some settings. Do you want to save the changes before exiting?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
        QMessageBox::Cancel);
}

void TcVideoEditDlg::reject()
{
    const int answer = askSaveChanges();
    // Yes only accepts; Cancel leaves the dialog open.
    if (answer == QMessageBox::Yes)
        accept();
    else if (answer == QMessageBox::No)
        kxDialogBase::reject();
}

void TcVideoEditDlg::closeEvent(QCloseEvent* event)
{
    const int answer = askSaveChanges();
    if (answer == QMessageBox::Yes) {
        event->ignore();
        accept();
    } else if (answer == QMessageBox::No) {
        // Closes rejected, with the dialog's finished notice like every other way out.
        kxDialogBase::reject();
        event->accept();
    } else {
        event->ignore();
    }
}

void TcVideoEditDlg::showEvent(QShowEvent* event)
{
    kxDialogBase::showEvent(event);
    // Focus goes to the editor on every show, so keyboard input reaches it.
    m_form->tcVideoEditor->setFocus(Qt::OtherFocusReason);
}

void TcVideoEditDlg::changeEvent(QEvent* event)
{
    kxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslateUi(this);
}
