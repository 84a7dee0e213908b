/*
 * Builds the multi-row edit dialog: a tree of the model's rows, with only the file-name column
 * shown and painted by TcVideoEditItemDelegate, beside a TcVideoEditorEx that edits one row at a
 * time. setEditItem stores the model, index and page and defers postInit by a single-shot timer,
 * which loads the row into the editor and only then connects the selection signal. Row switches,
 * Close and the close box all go through askSaveChanges, which reads the editor's hasChanges;
 * Apply writes the editor to its row directly. The Apply button follows hasChanges through the
 * editor's editSettingChanged signal.
 */
#include "editing/tcvideoeditdialog.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "editing/tcvideoedititemdelegate.h"
#include "editing/tcvideoeditorex.h"
#include "model/tccolumnkey.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "ui_tcvideoeditdialog.h"
#include "widgets/kxcustomstylenoetch.h"
#include "widgets/kxmessagebox.h"
#include "widgets/wvslider.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

TcVideoEditDialog::TcVideoEditDialog(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::TcVideoEditDialog)
{
    m_form->setupUi(this);
    applyNoEtchStyle(m_form->kxDialogExClient);
    // Apply stays disabled until onEditSettingChanged sees the editor report changes.
    m_form->btnApply->setEnabled(false);
    // raise() puts a widget on top of its parent's stack, so where these frames share a parent,
    // raising them in this order leaves frmEditor topmost.
    m_form->frmVideoItemView->raise();
    m_form->frmMainZone->raise();
    m_form->frmEditor->raise();

    // The log is opened only when the diagnostics folder is named and already exists; otherwise
    // m_log stays closed and onGotOutputLog drops every line. Append mode keeps text from earlier
    // dialogs.
    const QString folder = kxSrcMgr::diagnosticsDir();
    if (!folder.isEmpty() && QDir(folder).exists()) {
        m_log.setFileName(folder + QStringLiteral("/edit_log.txt"));
        m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }

    connect(m_form->btnRestoreAll, &QPushButton::clicked, this,
            &TcVideoEditDialog::onBtnRestoreAllClicked);
    connect(m_form->btnApply, &QPushButton::clicked, this, &TcVideoEditDialog::onBtnApplyClicked);
    connect(m_form->btnClose, &QPushButton::clicked, this, &TcVideoEditDialog::onBtnCloseClicked);
    TcVideoEditorEx* editor = m_form->frmEditor;
    connect(editor, &TcVideoEditorEx::gotOutputLog, this, &TcVideoEditDialog::onGotOutputLog);
    connect(editor, &TcVideoEditorEx::editSettingChanged, this,
            &TcVideoEditDialog::onEditSettingChanged);
    connect(editor, &TcVideoEditorEx::previewchilditemchanged, this,
            &TcVideoEditDialog::onPreviewChildItemChanged);
    connect(editor, &TcVideoEditorEx::currentSelectChange, this,
            &TcVideoEditDialog::onCurrentSelectChange);

    // A repeating timer that onItemChangeAotuPlay stops on its first timeout, so it acts as a
    // one-shot delay that start(1000) can push back.
    m_autoPreviewTimer = new QTimer(this);
    connect(m_autoPreviewTimer, &QTimer::timeout, this, &TcVideoEditDialog::onItemChangeAotuPlay);
    createFrame();
}

TcVideoEditDialog::~TcVideoEditDialog()
{
    m_log.close();
}

TcVideoEditorEx* TcVideoEditDialog::editor() const
{
    return m_form->frmEditor;
}

// Reaches the editor's volume controls by object name, shows exactly one of the two speaker
// buttons, disables the slider when sound is off, then calls the editor's onPreviewVolumeChanged
// by name, synchronously, so the new value takes effect before this returns.
void TcVideoEditDialog::setPreviewVolume(bool soundOn, int volume)
{
    auto* editorForm = m_form->frmEditor;
    auto* slider = editorForm->findChild<WvSlider*>(QStringLiteral("previewVolume"));
    auto* on = editorForm->findChild<QToolButton*>(QStringLiteral("btnSpeakerOn"));
    auto* off = editorForm->findChild<QToolButton*>(QStringLiteral("btnSpeakerOff"));
    slider->setValue(volume);
    off->setVisible(!soundOn);
    on->setVisible(soundOn);
    slider->setEnabled(soundOn);
    QMetaObject::invokeMethod(editorForm, "onPreviewVolumeChanged", Qt::DirectConnection);
}

// The slider is enabled exactly when sound is on, so the return value is the sound state; after
// setPreviewVolume(false, 40) this sets volume to 40 and returns false.
bool TcVideoEditDialog::previewVolume(int& volume) const
{
    const auto* slider = m_form->frmEditor->findChild<WvSlider*>(QStringLiteral("previewVolume"));
    volume = slider->value();
    return slider->isEnabled();
}

bool TcVideoEditDialog::setEditItem(TcVideoModel* model, const QModelIndex& index, int page)
{
    if (!model)
        return false;
    m_model = model;
    setupItemView(model);
    m_index = index;
    m_page = page;
    // postInit waits for the event loop, so the caller can show the dialog before the row is
    // loaded; a null model returns false above without touching any state.
    QTimer::singleShot(1, this, &TcVideoEditDialog::postInit);
    return true;
}

void TcVideoEditDialog::setupItemView(TcVideoModel* model)
{
    TcEditDialogVideoView* view = m_form->videoItemView;
    view->setHeaderHidden(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setModel(model);
    const int nameColumn = model->columnOfKey(TcColumnKey::FileName);
    // The delegate has the dialog as its parent and is set only on the file-name column; every
    // other column is hidden.
    auto* delegate = new TcVideoEditItemDelegate(this);
    delegate->setView(view);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (column == nameColumn)
            view->setItemDelegateForColumn(column, delegate);
        else
            view->setColumnHidden(column, true);
    }
    // Mouse tracking makes entered fire without a pressed button, which is what drives the name
    // tooltip in onItemEntered.
    view->setMouseTracking(true);
    connect(view, &QAbstractItemView::entered, this, &TcVideoEditDialog::onItemEntered);
    // Only top-level rows are expanded, so their direct children show while deeper levels stay
    // collapsed.
    view->collapseAll();
    for (int row = 0; row < model->rowCount(); ++row)
        view->expand(model->index(row, 0));
}

void TcVideoEditDialog::updateButtons()
{
    TcVideoModelItem* item = m_form->frmEditor->editItem();
    // Restore All needs an edit item plus any one of the three conditions; Apply is cleared
    // because a freshly loaded row has no pending change.
    m_form->btnRestoreAll->setEnabled(item && (TcVideoModel::canEditVideo(item) ||
                                               TcVideoModel::hasEditInput(item) ||
                                               TcVideoModel::hasAudioStream(item)));
    m_form->btnApply->setEnabled(false);
}

void TcVideoEditDialog::postInit()
{
    TcEditDialogVideoView* view = m_form->videoItemView;
    const QModelIndex index = m_index;
    view->scrollTo(index);
    m_form->frmEditor->setEditItem(TcVideoModel::itemFromIndex(index));
    applyAutoPreviewRule();
    updateButtons();
    if (view->selectionModel()) {
        // The row is selected before selectionChanged is connected, so this programmatic select
        // cannot raise the save question. UniqueConnection stops a second setEditItem call from
        // connecting the slot twice.
        view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &TcVideoEditDialog::onViewSelectionChanged, Qt::UniqueConnection);
    }
    // A disabled page is skipped, leaving the editor on whatever page it already shows.
    if (m_form->frmEditor->isPageEnabled(m_page))
        m_form->frmEditor->showPage(m_page);
}

void TcVideoEditDialog::applyAutoPreviewRule()
{
    bool ok = false;
    // The product parameter is read as a base-10 integer: "1" arms the timer, while "2" or "true"
    // does not. Starting an active timer resets it to a full second, so quick row switches preview
    // only the row left selected for a second.
    const int value = kxProductInfo::instance()
                          ->extendParam(QStringLiteral("isEditDialogAutoPreview"))
                          .toInt(&ok, 10);
    if (ok && value == 1)
        m_autoPreviewTimer->start(1000);
}

void TcVideoEditDialog::onItemChangeAotuPlay()
{
    // Stopping on the first timeout keeps the preview from restarting every second.
    if (m_autoPreviewTimer->isActive())
        m_autoPreviewTimer->stop();
    m_form->frmEditor->startPreview();
}

void TcVideoEditDialog::onViewSelectionChanged(const QItemSelection& selected,
                                               const QItemSelection& deselected)
{
    // Both rows are held as persistent indexes: the save question runs an event loop, and a row
    // that leaves the list meanwhile must read as gone afterwards, not as a freed item.
    const QPersistentModelIndex previous(
        deselected.indexes().isEmpty() ? QModelIndex() : deselected.indexes().first());
    // An emptied selection (a control-click on the selected row) keeps the editor on its row.
    if (selected.indexes().isEmpty())
        return;
    const QPersistentModelIndex current(selected.indexes().first());
    TcVideoEditorEx* editor = m_form->frmEditor;
    // Reselecting the row already in the editor asks nothing.
    if (TcVideoModel::itemFromIndex(current) == editor->editItem())
        return;
    const int answer = askSaveChanges();
    // Restoring the previous selection emits selectionChanged again; that call finds the previous
    // row is still the editor's item and returns at the check above.
    if (answer == QMessageBox::Cancel) {
        if (previous.isValid())
            m_form->videoItemView->selectionModel()->select(
                previous, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return;
    }
    // Yes writes the editor into its row before the switch; No falls through and the pending
    // changes are dropped.
    if (answer == QMessageBox::Yes)
        editor->applyToItem();
    // The row asked for, read again after the question.
    TcVideoModelItem* item = current.isValid() ? TcVideoModel::itemFromIndex(current) : nullptr;
    // When the row has gone, or is the editor's row again, the editor stays put and only the Apply
    // state is refreshed, since applyToItem may have cleared the changes.
    if (!item || item == editor->editItem()) {
        onEditSettingChanged();
        return;
    }
    // The old row's preview is closed before the new row is loaded into the editor.
    editor->closePreview();
    editor->setEditItem(item);
    applyAutoPreviewRule();
    updateButtons();
}

void TcVideoEditDialog::onCurrentSelectChange(const QModelIndex& index)
{
    if (!m_model || !index.isValid())
        return;
    QItemSelectionModel* selection = m_form->videoItemView->selectionModel();
    const QModelIndex first = index.sibling(index.row(), 0);
    // The selection spans every column of that row under its parent; because it is programmatic,
    // it still reaches onViewSelectionChanged and may raise the save question.
    const QModelIndex last = index.sibling(index.row(), m_model->columnCount(index.parent()) - 1);
    selection->select(QItemSelection(first, last),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_form->videoItemView->scrollTo(first);
}

void TcVideoEditDialog::onBtnApplyClicked()
{
    TcVideoEditorEx* editor = m_form->frmEditor;
    // After writing, Apply is disabled until the editor reports a new change.
    if (editor->hasChanges()) {
        editor->applyToItem();
        m_form->btnApply->setEnabled(false);
    }
}

void TcVideoEditDialog::onEditSettingChanged()
{
    m_form->btnApply->setEnabled(m_form->frmEditor->hasChanges());
}

void TcVideoEditDialog::onBtnRestoreAllClicked()
{
    m_form->frmEditor->onAllSettingReset();
}

void TcVideoEditDialog::onBtnCloseClicked()
{
    reject();
}

void TcVideoEditDialog::onPreviewChildItemChanged()
{
    applyAutoPreviewRule();
}

void TcVideoEditDialog::onItemEntered(const QModelIndex& index)
{
    // The tooltip is hidden first so it moves to the newly entered row instead of staying on the
    // previous one.
    TcVideoModelItem* item = m_model ? TcVideoModel::itemFromIndex(index) : nullptr;
    if (!item)
        return;
    QToolTip::hideText();
    QToolTip::showText(QCursor::pos(), item->name());
}

void TcVideoEditDialog::onGotOutputLog(const QString& text)
{
    // Each line is flushed at once, so the file holds everything written so far.
    if (m_log.isOpen() && m_log.isWritable()) {
        m_log.write(text.toLocal8Bit());
        m_log.flush();
    }
}

int TcVideoEditDialog::askSaveChanges()
{
    // With nothing changed, callers get No without any message box and go straight on.
    if (!m_form->frmEditor->hasChanges())
        return QMessageBox::No;
    return kxMessageBox::question(this, tr("Edit"),
                                  tr("You have changed some settings, do you want to save?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Yes, QMessageBox::Cancel);
}

void TcVideoEditDialog::reject()
{
    const int answer = askSaveChanges();
    // Yes writes, closes the preview and accepts; No closes the preview and calls QDialog::reject;
    // Cancel does nothing, so the dialog stays open.
    if (answer == QMessageBox::Yes) {
        m_form->frmEditor->applyToItem();
        m_form->frmEditor->closePreview();
        accept();
    } else if (answer == QMessageBox::No) {
        m_form->frmEditor->closePreview();
        QDialog::reject();
    }
}

void TcVideoEditDialog::closeEvent(QCloseEvent* event)
{
    const int answer = askSaveChanges();
    // On Yes the event is ignored and accept() hides the dialog itself; on No the accepted event
    // lets the window close; on Cancel it stays open.
    if (answer == QMessageBox::Yes) {
        m_form->frmEditor->applyToItem();
        event->ignore();
        m_form->frmEditor->closePreview();
        accept();
    } else if (answer == QMessageBox::No) {
        m_form->frmEditor->closePreview();
        event->accept();
    } else {
        event->ignore();
    }
}

QModelIndex TcVideoEditDialog::currentIndex() const
{
    const QItemSelectionModel* selection = m_form->videoItemView->selectionModel();
    if (selection) {
        // The first selected row in column 0, or m_index when nothing is selected, as before
        // postInit runs.
        const QModelIndexList rows = selection->selectedRows(0);
        if (!rows.isEmpty())
            return rows.first();
    }
    return m_index;
}

int TcVideoEditDialog::currentPage() const
{
    return m_form->frmEditor->currentPage();
}

void TcVideoEditDialog::changeEvent(QEvent* event)
{
    kxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslateUi(this);
}
