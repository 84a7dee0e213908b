/*
 * Lets the user cut one source row, or the segments of an existing trim row, into a list of
 * whole-second segments, while previewing the source, and builds a new trim row from that list.
 * setItem loads the pieces from the model and schedules postDialogInit, which creates the preview
 * wrapper and opens it; the first opening runs on a PreviewThread with the play controls disabled,
 * and onThreadFinished restores the record's trim and volume and re-enables them. The seeking bar,
 * the trim buttons and the selected piece widget are kept in step by handlers that each refresh
 * the buttons, time labels and summary and ask the preview to seek. Frames coming back from the
 * preview fill in pending piece thumbnails. Closing waits for the first opening through
 * m_closePending and finishWith, and buildTrimItem turns the list into a TcTrimItem for the
 * caller.
 */
#include "editing/tctrimeditdialog.h"

#include "app/kxsrcmgr.h"
#include "editing/tctrimpiecelistview.h"
#include "editing/tctrimpiecewidget.h"
#include "loading/qtcpreviewwrapper.h"
#include "loading/tcvideoplayer.h"
#include "loading/wvvideoviewer.h"
#include "model/tctrimitem.h"
#include "model/tctrimmediaitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "records/tceditsettings.h"
#include "records/tcinputfile.h"
#include "records/tcmediainfo.h"
#include "widgets/kxcustomstylenoetch.h"
#include "widgets/kxmessagebox.h"
#include "widgets/wvslider.h"
#include "widgets/wvtrimseekingbar.h"

#include "ui_tctrimeditdialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMovie>
#include <QTime>
#include <QTimer>

#include <cmath>

namespace {

// Drops the fraction toward zero, so 12.9 s becomes 12 and -0.5 becomes 0; setItem and hasChanges
// both round segment bounds this way, so their comparisons agree.
int truncated(double seconds)
{
    return int(std::trunc(seconds));
}

// The small list picture made from a segment's own frame.
QImage smallPicture(const QImage& large)
{
    // The frame comes back unchanged when it is null or the small thumbnail size is empty;
    // otherwise it is stretched to that exact size, ignoring its proportions.
    const QSize size = TcVideoModel::thumbVideoImageSmall().size();
    if (large.isNull() || size.isEmpty())
        return large;
    return large.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// The form and the settings record are raw pointers owned by the dialog and deleted in the
// destructor.
TcTrimEditDialog::TcTrimEditDialog(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::TcTrimEditDialog), m_settings(new TcEditSettings)
{
    m_form->setupUi(this);
    applyNoEtchStyle(m_form->kxDialogExClient);
    m_form->frmTrimPieceList->renumber();

    // The log opens only when the diagnostics folder exists; a failed open clears the name, and
    // onGotOutputLog then writes nothing because the file is not open.
    const QString logFolder = kxSrcMgr::diagnosticsDir();
    if (!logFolder.isEmpty() && QDir(logFolder).exists()) {
        m_log.setFileName(logFolder + QStringLiteral("/trim_log.txt"));
        if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            m_log.setFileName(QString());
    }

    // Idle play bar: Pause hidden and Stop disabled. Speaker Off is hidden, so Speaker On is the
    // visible button, which is the one shown while sound is on.
    m_form->btnPause->hide();
    m_form->btnStop->setEnabled(false);
    m_form->btnSpeakerOff->hide();
    // Page 1 is the only page on which Play and Play Trim act and the seeking bar is enabled.
    m_form->stackedWidget->setCurrentIndex(1);

    Ui::TcTrimEditDialog& f = *m_form;
    connect(f.stackedWidget, &QStackedWidget::currentChanged, this,
            &TcTrimEditDialog::onstackedWidgetCurrentidxchanged);
    connect(f.btnPlay, &QToolButton::clicked, this, &TcTrimEditDialog::onBtnPlayClicked);
    connect(f.btnPause, &QToolButton::clicked, this, &TcTrimEditDialog::onBtnPauseClicked);
    connect(f.btnStepFrame, &QToolButton::clicked, this, &TcTrimEditDialog::onBtnStepFrameClicked);
    connect(f.btnPlayTrim, &QToolButton::clicked, this, &TcTrimEditDialog::onBtnPlayTrimClicked);
    connect(f.btnStop, &QToolButton::clicked, this, &TcTrimEditDialog::onBtnStopClicked);
    connect(f.btnTrimStart, &QToolButton::clicked, this, &TcTrimEditDialog::onBtnTrimStartClicked);
    connect(f.btnTrimEnd, &QToolButton::clicked, this, &TcTrimEditDialog::onBtnTrimEndClicked);
    connect(f.trimSeekingBar, &WvTrimSeekingBar::trimStartChanged, this,
            &TcTrimEditDialog::onTrimSeekingBarTrimStartChanged);
    connect(f.trimSeekingBar, &WvTrimSeekingBar::trimEndChanged, this,
            &TcTrimEditDialog::onTrimSeekingBarTrimEndChanged);
    connect(f.btnPieceNew2, &QToolButton::clicked, this, &TcTrimEditDialog::onBtnPieceNewClicked);
    connect(f.btnPieceSplit, &QToolButton::clicked, this,
            &TcTrimEditDialog::onBtnPieceSplitClicked);
    connect(f.btnSpeakerOn, &QToolButton::clicked, this, &TcTrimEditDialog::onBtnSpeakerOnClicked);
    connect(f.btnSpeakerOff, &QToolButton::clicked, this,
            &TcTrimEditDialog::onBtnSpeakerOffClicked);
    connect(f.previewVolume, &QSlider::valueChanged, this,
            &TcTrimEditDialog::onPreviewVolumeChanged);
    connect(f.trimSeekingBar, &WvTrimSeekingBar::actionTriggered, this,
            &TcTrimEditDialog::onTrimSeekingBarPlayPosPreChanged);
    connect(f.trimSeekingBar, &WvTrimSeekingBar::valueChanged, this,
            &TcTrimEditDialog::onTrimSeekingBarPlayPosChanged);
    connect(f.frmTrimPieceList, &TcTrimPieceListView::currentItemChanged, this,
            &TcTrimEditDialog::onCurrentItemChanged);
    connect(f.buttonBox, &QDialogButtonBox::accepted, this, &TcTrimEditDialog::accept);
    connect(f.buttonBox, &QDialogButtonBox::rejected, this, &TcTrimEditDialog::reject);
    // Fills the segment summary and the volume tooltip, which the generated form does not set.
    retranslate();
    createFrame(true, false, nullptr);
}

TcTrimEditDialog::~TcTrimEditDialog()
{
    // A first opening still running uses the record and the wrapper: it ends first.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    m_log.close();
    // releasePreview disconnects the wrapper first, so its stop no longer reaches this
    // half-destroyed dialog.
    releasePreview();
    if (m_waitMovie) {
        m_waitMovie->stop();
        delete m_waitMovie;
    }
    // The record goes last: the thread that read it has ended and the wrapper it was handed has
    // been released.
    delete m_settings;
    delete m_form;
}

TcTrimItem* TcTrimEditDialog::editedTrimItem() const
{
    return m_trimItem;
}

// --- the caller's side -------------------------------------------------------------------------

void TcTrimEditDialog::setPreviewVolume(bool soundOn, int volume)
{
    // The slider is set first, so the handler called next sends the new value. The speaker
    // handlers are named after the button clicked, not the resulting state: soundOn true calls
    // onBtnSpeakerOffClicked, which sets m_soundOn to true.
    m_form->previewVolume->setValue(volume);
    if (soundOn)
        onBtnSpeakerOffClicked();
    else
        onBtnSpeakerOnClicked();
}

bool TcTrimEditDialog::previewVolume(int* volume) const
{
    // The flag is returned whether or not a volume pointer is given.
    if (volume)
        *volume = m_form->previewVolume->value();
    return m_soundOn;
}

void TcTrimEditDialog::showWaitAnimation()
{
    // The movie is made once and reused on later calls; the destructor stops and deletes it.
    if (!m_waitMovie)
        m_waitMovie =
            new QMovie(kxSrcMgr::instance()->resourceRoot() + QStringLiteral("/cilpwait.gif"));
    m_form->lblmovie->setMovie(m_waitMovie);
    m_waitMovie->start();
}

// Accepts three kinds of row: a trim row (each child becomes a piece), a segment of a trim (its
// parent is loaded and that segment is selected), or a plain source row (one piece). Returns false
// when the model is not a TcVideoModel or the item or its record is missing.
bool TcTrimEditDialog::setItem(const QModelIndex& index)
{
    // The cast is needed because index.model() is const; the model is used later to build the new
    // trim row.
    m_model = qobject_cast<TcVideoModel*>(const_cast<QAbstractItemModel*>(index.model()));
    if (!m_model)
        return false;
    TcVideoModelItem* item = TcVideoModel::itemFromIndex(index);
    if (!item)
        return false;
    TcTrimPieceListView* list = m_form->frmTrimPieceList;
    int select = 0;
    TcTrimItem* trim = nullptr;
    if (item->type() == TcVideoModelItem::TrimItemType) {
        trim = qobject_cast<TcTrimItem*>(item);
    } else if (item->type() == TcVideoModelItem::TrimMediaItemType) {
        // When the parent is not a trim, trim stays null and the segment is handled as a plain
        // source row with its own record.
        trim = qobject_cast<TcTrimItem*>(item->parentItem());
        select = trim ? trim->indexOfChild(item) : 0;
    }

    if (trim) {
        const TcEditSettings* source = trim->sourceEditSettings();
        if (!source)
            return false;
        // m_trimItem is set only here; hasChanges and buildTrimItem choose their path by whether
        // it is set.
        m_trimItem = trim;
        *m_settings = *source;
        // Children without a record are skipped, so the list can end up shorter than childCount,
        // which hasChanges then reports as a change. Example: trimStart 5.7 and trimLength 10.6
        // give the piece 5..16, as 16.3 is cut to 16.
        for (int i = 0; i < trim->childCount(); ++i) {
            TcVideoModelItem* child = trim->child(i);
            const TcEditSettings* record = child ? child->editSettings() : nullptr;
            const TcInputFile* input = record ? record->firstInput() : nullptr;
            if (!record)
                continue;
            TcTrimPieceWidget* row = list->addPiece(
                input ? truncated(input->info.duration) : 0, truncated(record->trim.trimStart),
                truncated(record->trim.trimStart + record->trim.trimLength), 1, child);
            // Marked as the row's own picture, so copyTwinThumbnail and buildTrimItem may reuse
            // it.
            row->setThumbnail(child->image(), true);
        }
        m_form->chkMerge->setChecked(trim->mergeIntoOneFile());
    } else {
        const TcEditSettings* record = item->editSettings();
        if (!record)
            return false;
        m_sourceRow = item;
        *m_settings = *record;
        // Example: trimStart 0 and trimLength 0 give end 0, which is not past start, so the piece
        // covers 0..duration, say 0..95.
        const int duration = sourceDuration();
        const int start = truncated(m_settings->trim.trimStart);
        int end = truncated(m_settings->trim.trimStart + m_settings->trim.trimLength);
        // A record without a trim length covers the whole source.
        if (end <= start)
            end = duration;
        // Kept so hasChanges can tell whether the single piece was moved.
        m_sourceStart = start;
        m_sourceEnd = end;
        TcTrimPieceWidget* row = list->addPiece(duration, start, end, 1, nullptr);
        // A generic picture, not marked as own; m_thumbPending makes the first decoded frame close
        // to the piece's start replace it in onGotOutputOriginal.
        row->setThumbnail(
            hasVideo() ? TcVideoModel::thumbVideoImage() : TcVideoModel::thumbAudioImage(), false);
        m_thumbPending = row;
        select = 0;
    }
    m_index = QPersistentModelIndex(index);

    // The bar spans the whole source and shows the whole source as trimmed until a piece is
    // selected and onCurrentItemChanged sets its bounds.
    const int duration = sourceDuration();
    m_form->trimSeekingBar->setRange(0, duration);
    m_form->trimSeekingBar->setTrim(0, duration, 1);
    setTimeLabels(0, duration);
    m_form->btnStepFrame->setEnabled(hasVideo());
    // A sound-only source shows a still picture: the resource-root image, or the manager's audio
    // preview path when that file does not exist.
    if (!hasVideo()) {
        QString still =
            kxSrcMgr::instance()->resourceRoot() + QStringLiteral("/audiopreview_clip.png");
        if (!QFileInfo::exists(still))
            still = kxSrcMgr::instance()->audioPreviewImagePath();
        m_form->wdgOrgVideo->setStillImage(true, still);
    }
    // Same rule as updatePieceButtons: no new pieces and a locked list while a section plays.
    m_form->btnPieceNew2->setEnabled(!m_playSection);
    list->setPiecesLocked(m_playSection);
    updateSummary();

    // Selection waits for postDialogInit; the 1 ms timer lets the dialog be shown first, as
    // postDialogInit does nothing while it is hidden.
    m_pieceToSelect = list->pieceAt(select);
    QTimer::singleShot(1, this, &TcTrimEditDialog::postDialogInit);
    return true;
}

int TcTrimEditDialog::currentPieceIndex() const
{
    return m_form->frmTrimPieceList->indexOf(m_currentPiece);
}

// For a trim row, a change is a different merge flag, a different count, or any piece whose source
// item, start or end differs from the child at the same index, so a reorder counts too. For a
// source row, a checked merge box, a call not made for the prompt, or a count other than one
// always counts as a change.
bool TcTrimEditDialog::hasChanges(bool forPrompt) const
{
    const TcTrimPieceListView* list = m_form->frmTrimPieceList;
    const bool merge = m_form->chkMerge->isChecked();
    if (m_trimItem) {
        if (merge != m_trimItem->mergeIntoOneFile() || list->count() != m_trimItem->childCount())
            return true;
        for (int i = 0; i < list->count(); ++i) {
            const TcTrimPieceWidget* row = list->pieceAt(i);
            TcVideoModelItem* child = m_trimItem->child(i);
            // Pieces added in the dialog have no source item and always count as a change.
            if (!row->sourceItem() || row->sourceItem() != child)
                return true;
            const TcEditSettings* record = child->editSettings();
            if (!record)
                return true;
            if (row->start() != truncated(record->trim.trimStart) ||
                row->end() != truncated(record->trim.trimStart + record->trim.trimLength))
                return true;
        }
        return false;
    }
    if (merge || !forPrompt || list->count() != 1)
        return true;
    const TcTrimPieceWidget* row = list->pieceAt(0);
    // Example: source piece kept at 0..95 against m_sourceStart 0 and m_sourceEnd 95 means no
    // change.
    return row->start() != m_sourceStart || row->end() != m_sourceEnd;
}

// *out must be null on entry; on success it receives a new item the caller takes over, and
// replaces tells whether that item stands in for the edited trim row. On any failure the
// half-built item is deleted and nothing is written.
bool TcTrimEditDialog::buildTrimItem(TcTrimItem** out, bool* replaces,
                                     const QModelIndex& profileIndex)
{
    // A non-null *out is refused, so an item the caller already holds is never overwritten.
    if (!out || *out || !m_model)
        return false;
    // The rows the dialog was opened on may have left the list while it ran.
    if (!m_trimItem && !m_sourceRow)
        return false;
    TcVideoModel* model = m_model;
    const TcTrimPieceListView* list = m_form->frmTrimPieceList;
    const bool merge = m_form->chkMerge->isChecked();
    auto* built = new TcTrimItem(model);
    bool filled;
    bool oldMerge = false;
    if (m_trimItem) {
        oldMerge = m_trimItem->mergeIntoOneFile();
        if (replaces)
            *replaces = true;
        // The fourth argument is true only when the trim was merged before and is merged now.
        filled = built->setFromTrimItem(m_trimItem, merge, merge && oldMerge, profileIndex);
    } else {
        if (replaces)
            *replaces = false;
        filled = built->setFromMediaItem(m_sourceRow, merge, profileIndex);
    }
    if (!filled) {
        delete built;
        return false;
    }
    built->setImage(merge ? TcVideoModel::thumbTrimMergeImage() : TcVideoModel::thumbTrimImage());
    built->setThumbnail(merge ? TcVideoModel::thumbTrimMergeImageSmall()
                              : TcVideoModel::thumbTrimImageSmall());

    const bool video = hasVideo();
    for (int i = 0; i < list->count(); ++i) {
        const TcTrimPieceWidget* row = list->pieceAt(i);
        auto* segment = new TcTrimMediaItem(model, built);
        segment->setParentItem(built);
        bool ok;
        auto* earlier = qobject_cast<TcMediaItem*>(row->sourceItem());
        // Three sources for a segment: a piece that came from an existing segment builds from that
        // segment's own item (the flag is true only when neither the old nor the new trim is
        // merged), a piece added under a trim builds from the new trim, and a piece of a plain row
        // builds from the source row.
        if (m_trimItem && earlier) {
            ok = segment->setFromMediaItem(earlier, row->start(), row->end(), !merge && !oldMerge,
                                           profileIndex);
        } else if (m_trimItem) {
            ok = segment->setFromTrimItem(built, row->start(), row->end(), profileIndex);
        } else {
            ok = segment->setFromSource(m_sourceRow, row->start(), row->end(), profileIndex);
        }
        // A segment that fails to build is dropped and the rest are kept; if none are left, the
        // trim is deleted below.
        if (!ok) {
            delete segment;
            continue;
        }
        // Thumbnail choice: the audio picture for a sound-only source, the piece's own frame
        // (scaled down for the list) when it has one, else the generic video picture.
        if (!video) {
            segment->setImage(TcVideoModel::thumbAudioImage());
            segment->setThumbnail(TcVideoModel::thumbAudioImageSmall());
        } else if (row->ownThumbnail() && !row->thumbnail().isNull()) {
            segment->setImage(row->thumbnail());
            segment->setThumbnail(smallPicture(row->thumbnail()));
        } else {
            segment->setImage(TcVideoModel::thumbVideoImage());
            segment->setThumbnail(TcVideoModel::thumbVideoImageSmall());
        }
        built->appendChild(segment);
    }
    if (built->childCount() == 0) {
        delete built;
        return false;
    }
    *out = built;
    return true;
}

// --- segments ----------------------------------------------------------------------------------

int TcTrimEditDialog::position() const
{
    // Stays 0 when no wrapper exists; otherwise it is whatever previewState writes.
    int position = 0;
    // While the first opening runs the wrapper belongs to the worker thread.
    if (m_preview && !m_thread)
        m_preview->previewState(&position);
    return position;
}

bool TcTrimEditDialog::hasVideo() const
{
    return m_settings->selectedVideoStream() != nullptr;
}

int TcTrimEditDialog::sourceDuration() const
{
    const TcInputFile* input = m_settings->firstInput();
    // Whole seconds of the first input, 0 when the record has no input.
    return input ? truncated(input->info.duration) : 0;
}

void TcTrimEditDialog::setTimeLabels(int current, int total)
{
    m_form->labelCurrentTime->setText(tr("%1").arg(TcVideoPlayer::timeText(current)));
    m_form->labelTotalTime->setText(tr("%1").arg(TcVideoPlayer::timeText(total)));
}

// Enables the piece buttons for position p. Example with piece 10..20: at 10 Split is off (no
// second before p) and Trim Start is off (p equals start) while Trim End is on; at 15 all three
// are on unless a section plays; at 20 all three are off.
void TcTrimEditDialog::updateTrimButtons(int p)
{
    TcTrimPieceWidget* piece = m_currentPiece;
    if (!piece) {
        m_form->btnPieceSplit->setEnabled(false);
        m_form->btnTrimStart->setEnabled(false);
        m_form->btnTrimEnd->setEnabled(false);
        return;
    }
    const int s = piece->start();
    const int e = piece->end();
    m_form->btnPieceSplit->setEnabled(!m_playSection && p - s >= 1 && e - p >= 1);
    m_form->btnTrimStart->setEnabled(p < e && p != s);
    m_form->btnTrimEnd->setEnabled(p > s && p != e);
}

// Keeps the pieces fixed while a section plays, since section playback follows the selected
// piece's bounds.
void TcTrimEditDialog::updatePieceButtons()
{
    m_form->btnPieceNew2->setEnabled(!m_playSection);
    m_form->frmTrimPieceList->setPiecesLocked(m_playSection);
}

void TcTrimEditDialog::updatePieceTimeLabels()
{
    TcTrimPieceWidget* piece = m_currentPiece;
    m_form->labelTrimStart->setText(TcVideoPlayer::timeText(piece ? piece->start() : 0));
    m_form->labelTrimEnd->setText(TcVideoPlayer::timeText(piece ? piece->end() : 0));
}

// Count and total duration are both read from the list, so every handler that changes a piece
// calls this afterwards.
void TcTrimEditDialog::updateSummary()
{
    const TcTrimPieceListView* list = m_form->frmTrimPieceList;
    m_form->labelPiecesInfo->setText(tr("%1 Segment(s) / Total Duration %2")
                                         .arg(list->count())
                                         .arg(TcVideoPlayer::timeText(list->totalDuration())));
}

// A frame timed t is usable for second x when x - 0.2 <= t < x + 1.0. Example for x = 10: frames
// at 9.9 and 10.99 are usable, frames at 9.7 and 11.0 are not.
bool TcTrimEditDialog::isFrameUsable(double lastFrameTime, double x)
{
    return x - 0.2 <= lastFrameTime && lastFrameTime < x + 1.0;
}

bool TcTrimEditDialog::isFrameUsableFor(double x) const
{
    // Also needs a kept frame; m_lastFrame stays null until the first frame arrives.
    return !m_lastFrame.isNull() && isFrameUsable(m_lastFrameTime, x);
}

// Takes the picture of the first other piece in list order that starts at the same second and has
// its own thumbnail, which saves a seek; false when row is null or no such piece exists.
bool TcTrimEditDialog::copyTwinThumbnail(TcTrimPieceWidget* row)
{
    const TcTrimPieceListView* list = m_form->frmTrimPieceList;
    for (int i = 0; row && i < list->count(); ++i) {
        const TcTrimPieceWidget* other = list->pieceAt(i);
        if (other != row && other->start() == row->start() && other->ownThumbnail()) {
            row->setThumbnail(other->thumbnail(), true);
            return true;
        }
    }
    return false;
}

void TcTrimEditDialog::onCurrentItemChanged(TcTrimPieceWidget* item)
{
    if (item == m_currentPiece)
        return;
    // The old piece is disconnected so edits to a piece that is no longer selected do not move the
    // bar or seek.
    if (TcTrimPieceWidget* old = m_currentPiece) {
        disconnect(old, &TcTrimPieceWidget::trimStartChanged, this,
                   &TcTrimEditDialog::onCurSelPieceWdgTrimStartChanged);
        disconnect(old, &TcTrimPieceWidget::trimEndChanged, this,
                   &TcTrimEditDialog::onCurSelPieceWdgTrimEndChanged);
    }
    // A section playing belongs to the old piece, so it is stopped.
    if (m_playSection && m_preview)
        m_preview->stop();
    m_currentPiece = item;
    if (!item) {
        updateTrimButtons(position());
        updatePieceTimeLabels();
        updateSummary();
        return;
    }
    // The bar's trim markers follow the selected piece.
    m_form->trimSeekingBar->setTrim(item->start(), item->end(), 1);
    updateTrimButtons(position());
    updatePieceTimeLabels();
    // UniqueConnection keeps a reselected piece from being connected twice.
    connect(item, &TcTrimPieceWidget::trimStartChanged, this,
            &TcTrimEditDialog::onCurSelPieceWdgTrimStartChanged, Qt::UniqueConnection);
    connect(item, &TcTrimPieceWidget::trimEndChanged, this,
            &TcTrimEditDialog::onCurSelPieceWdgTrimEndChanged, Qt::UniqueConnection);
    updatePieceButtons();
    updateSummary();
}

// Moves the piece's start to the playing position. The new start's thumbnail comes from a twin
// piece, or the last frame when it is close enough, or else from a seek that carries the piece as
// its cookie so onSeekDone marks it pending.
void TcTrimEditDialog::onBtnTrimStartClicked()
{
    TcTrimPieceWidget* piece = m_currentPiece;
    if (!m_preview || !piece)
        return;
    const int p = position();
    // The start stays before the end.
    if (p == piece->start() || p >= piece->end())
        return;
    piece->onTrimStartChanged(p);
    updateTrimButtons(p);
    updatePieceTimeLabels();
    m_form->trimSeekingBar->onTrimStartChanged(p);
    updateSummary();
    if (hasVideo() && !copyTwinThumbnail(piece)) {
        if (isFrameUsableFor(p))
            piece->setThumbnail(m_lastFrame, true);
        else
            m_preview->seekTo(p, piece);
    }
}

// Unlike the start, the end needs no thumbnail work, as a piece's picture shows its start.
void TcTrimEditDialog::onBtnTrimEndClicked()
{
    TcTrimPieceWidget* piece = m_currentPiece;
    if (!m_preview || !piece)
        return;
    const int p = position();
    if (p == piece->end() || p <= piece->start())
        return;
    piece->onTrimEndChanged(p);
    updateTrimButtons(p);
    updatePieceTimeLabels();
    m_form->trimSeekingBar->onTrimEndChanged(p);
    updateSummary();
}

// A drag of the bar's start marker moves the piece's start and seeks there, so the frame at the
// new start is shown; a seek carrying the piece is used only when it still needs a picture.
void TcTrimEditDialog::onTrimSeekingBarTrimStartChanged(int value)
{
    TcTrimPieceWidget* piece = m_currentPiece;
    if (!piece || piece->start() == value)
        return;
    piece->onTrimStartChanged(value);
    updateTrimButtons(value);
    updatePieceTimeLabels();
    updateSummary();
    if (!m_preview)
        return;
    if (hasVideo() && !copyTwinThumbnail(piece))
        m_preview->seekTo(value, piece);
    else
        m_preview->seek(value);
}

// The preview seeks to the new end so the user sees the frame there.
void TcTrimEditDialog::onTrimSeekingBarTrimEndChanged(int value)
{
    TcTrimPieceWidget* piece = m_currentPiece;
    if (!piece || piece->end() == value)
        return;
    piece->onTrimEndChanged(value);
    updateTrimButtons(value);
    updatePieceTimeLabels();
    if (m_preview)
        m_preview->seek(value);
    updateSummary();
}

// Edits made in the piece widget itself: the bar follows the piece here, and the seek is chosen by
// the same thumbnail rule as for the bar's start marker.
void TcTrimEditDialog::onCurSelPieceWdgTrimStartChanged(int value)
{
    TcTrimPieceWidget* piece = m_currentPiece;
    if (!m_preview || !piece)
        return;
    updateTrimButtons(value);
    updatePieceTimeLabels();
    m_form->trimSeekingBar->onTrimStartChanged(value);
    updateSummary();
    if (!hasVideo() || copyTwinThumbnail(piece))
        m_preview->seek(value);
    else
        m_preview->seekTo(value, piece);
}

void TcTrimEditDialog::onCurSelPieceWdgTrimEndChanged(int value)
{
    if (!m_preview || !m_currentPiece)
        return;
    updateTrimButtons(value);
    updatePieceTimeLabels();
    m_form->trimSeekingBar->onTrimEndChanged(value);
    m_preview->seek(value);
    updateSummary();
}

// Example with a 60 s source: p 75 gives the piece 59..60 and p -3 gives 0..60; with a 0 s source
// the piece is 0..0.
TcTrimPieceWidget* TcTrimEditDialog::addPieceAt(int p)
{
    const int duration = sourceDuration();
    // A segment keeps at least one second, also when it starts at the very end.
    p = qBound(0, p, qMax(0, duration - 1));
    return m_form->frmTrimPieceList->addPiece(duration, p, duration, 1, nullptr);
}

// Adds a piece from the playing position to the end of the source, gives it a picture by the same
// rules as a moved start, and selects it.
void TcTrimEditDialog::onBtnPieceNewClicked()
{
    if (m_playSection || !m_preview)
        return;
    const int p = position();
    TcTrimPieceWidget* row = addPieceAt(p);
    if (!hasVideo()) {
        row->setThumbnail(TcVideoModel::thumbAudioImage(), false);
    } else if (!copyTwinThumbnail(row)) {
        if (isFrameUsableFor(row->start())) {
            row->setThumbnail(m_lastFrame, true);
        } else {
            // The generic picture stands until the seek's frame arrives and onGotOutputOriginal
            // replaces it.
            row->setThumbnail(TcVideoModel::thumbVideoImage(), false);
            m_preview->seekTo(row->start(), row);
        }
    }
    m_form->frmTrimPieceList->selectPiece(row);
    updateSummary();
}

// Example: piece 10..30 split at 18 becomes 10..18 and a new selected piece 18..30; splitting at
// 10 or 30 is refused, as each part needs at least one second.
void TcTrimEditDialog::onBtnPieceSplitClicked()
{
    TcTrimPieceWidget* piece = m_currentPiece;
    if (m_playSection || !m_preview || !piece)
        return;
    const int p = position();
    if (p - piece->start() < 1 || piece->end() - p < 1)
        return;
    // The second part ends where the split segment ended: nothing the user did not pick.
    const int oldEnd = piece->end();
    piece->onTrimEndChanged(p);
    TcTrimPieceWidget* row =
        m_form->frmTrimPieceList->addPiece(sourceDuration(), p, oldEnd, 1, nullptr);
    if (!hasVideo()) {
        row->setThumbnail(TcVideoModel::thumbAudioImage(), false);
    } else if (!copyTwinThumbnail(row)) {
        if (isFrameUsableFor(p)) {
            row->setThumbnail(m_lastFrame, true);
        } else {
            row->setThumbnail(TcVideoModel::thumbVideoImage(), false);
            m_preview->seekTo(p, row);
        }
    }
    m_form->frmTrimPieceList->selectPiece(row);
    updateSummary();
}

void TcTrimEditDialog::onPieceRemove()
{
    TcTrimPieceListView* list = m_form->frmTrimPieceList;
    // At least one piece always remains, and nothing is removed while a section plays.
    if (m_playSection || !m_preview || list->count() < 2 || !m_currentPiece)
        return;
    list->removePiece(m_currentPiece, true);
    updateSummary();
}

void TcTrimEditDialog::keyPressEvent(QKeyEvent* event)
{
    // Delete removes the selected piece and the key is consumed; other keys go to the base dialog.
    if (event->key() == Qt::Key_Delete) {
        onPieceRemove();
        event->accept();
        return;
    }
    kxDialogBase::keyPressEvent(event);
}

// --- preview -----------------------------------------------------------------------------------

void TcTrimEditDialog::postDialogInit()
{
    // A dialog already closed (or never shown) opens nothing.
    if (!isVisible())
        return;
    // The preview is prepared before the selection, so onCurrentItemChanged finds a wrapper.
    preparePreview();
    TcTrimPieceWidget* select = m_pieceToSelect;
    // The piece is taken once; it is null when setItem found no piece at its index, and then
    // nothing is selected.
    m_pieceToSelect = nullptr;
    m_form->frmTrimPieceList->selectPiece(select);
}

QTCPreviewWrapper* TcTrimEditDialog::createPreviewWrapper()
{
    // Each call makes a new wrapper; preparePreview sets it up and releasePreview disposes of it.
    return new QTCPreviewWrapper;
}

void TcTrimEditDialog::preparePreview()
{
    if (m_preview)
        return;
    // m_opened becomes true in onThreadFinished, so later wrappers open on the GUI thread.
    if (!m_opened && !m_thread) {
        m_thread = new PreviewThread;
        connect(m_thread, &QThread::finished, this, &TcTrimEditDialog::onThreadFinished);
    }
    m_preview = createPreviewWrapper();
    if (!m_preview)
        return;
    // The wrapper is moved before any call reaches it, so the thread can use it for the first
    // opening.
    if (m_thread)
        m_preview->moveToThread(m_thread);
    // Rendered frames arrive in onGotOutputOriginal, which draws them in the source view.
    connect(m_preview, &QTCPreviewWrapper::gotOutputRender, this,
            &TcTrimEditDialog::onGotOutputOriginal);
    connect(m_preview, &QTCPreviewWrapper::hasSeekDone, this, &TcTrimEditDialog::onSeekDone);
    connect(m_preview, &QTCPreviewWrapper::previewStarted, this,
            &TcTrimEditDialog::onPreviewStarted);
    connect(m_preview, &QTCPreviewWrapper::previewPaused, this, &TcTrimEditDialog::onPreviewPaused);
    connect(m_preview, &QTCPreviewWrapper::previewStopped, this,
            &TcTrimEditDialog::onPreviewStopped);
    connect(m_preview, &QTCPreviewWrapper::progressChanged, this,
            &TcTrimEditDialog::onProgressChanged);
    connect(m_preview, &QTCPreviewWrapper::priviewAutoPaused, this,
            &TcTrimEditDialog::onPreviewAutoPaused);

    // Done once: later reopenings reuse the already reset record.
    if (!m_settingsReset) {
        // The preview shows the bare source: none of the row's edits.
        m_settingsReset = true;
        TcEditSettings& s = *m_settings;
        s.effect.brightness = s.effect.contrast = s.effect.hue = s.effect.saturation = 0.0;
        s.volume = TcEditSettings::FullVolume;
        const TcVideoStreamInfo* video = s.selectedVideoStream();
        s.effect.deinterlace = video ? video->interlaced : 0;
        s.crop.x = 0;
        s.crop.y = 0;
        // A sound-only source gets a nominal 100 by 100 crop.
        s.crop.w = video ? video->width : 100;
        s.crop.h = video ? video->height : 100;
        s.crop.zoom = 1;
        s.mark.mark_file[0] = '\0';
        s.mark.transparency = 50;
        s.video3D.inputType = 0;
        s.video3D.outputType = 0;
        s.video3D.depth = 0;
        s.video3D.swapLeftRight = 0;
        s.flags = TcEditSettings::ResetFlags;
    }
    openPreview();
    updateSummary();
}

// Opens the whole source: trim is zeroed and the volume scaled for the call, then restored, either
// right after a direct opening or in onThreadFinished when the thread reads the record. Example:
// slider 80 and record volume 100 give 80; slider 50 and volume 33 give 16 in integer arithmetic;
// sound off gives 0.
void TcTrimEditDialog::openPreview()
{
    if (!m_preview)
        return;
    TcEditSettings& s = *m_settings;
    const double keptStart = s.trim.trimStart;
    const double keptLength = s.trim.trimLength;
    s.trim.trimStart = 0;
    s.trim.trimLength = 0;
    const int32_t keptVolume = s.volume;
    s.volume = m_soundOn ? m_form->previewVolume->value() * keptVolume / 100 : 0;

    // A sound-only source keeps a 0 by 0 view size, a 100 by 100 output and a 0/0 ratio.
    QSize display(0, 0);
    QSize frame(100, 100);
    int num = 0, den = 0;
    if (const TcVideoStreamInfo* video = s.selectedVideoStream()) {
        frame = QSize(video->width, video->height);
        num = video->displayAspectNum;
        den = video->displayAspectDen;
        display = m_form->wdgOrgVideo->videoSizeForViewWidth(frame, num, den);
        m_form->wdgOrgVideo->setSourceSize(display, false, false, false);
    }
    m_openArgs = PreviewThread::OpenArgs();
    m_openArgs.widthOri = 0;
    m_openArgs.heightOri = 0;
    m_openArgs.widthRender = display.width();
    m_openArgs.heightRender = display.height();
    m_openArgs.widthOutput = frame.width();
    m_openArgs.heightOutput = frame.height();
    m_openArgs.ratioNum = num;
    m_openArgs.ratioDen = den;
    m_openArgs.reserved = 0;
    m_openArgs.windowHandle = quintptr(effectiveWinId());

    if (m_thread) {
        Ui::TcTrimEditDialog& f = *m_form;
        // These controls stay disabled while the thread opens; onThreadFinished enables them
        // again, all except Stop.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 f.btnStop, f.btnPlay, f.btnPlayTrim, f.btnStepFrame, f.trimSeekingBar,
                 f.btnSpeakerOff, f.btnSpeakerOn, f.previewVolume})
            w->setEnabled(false);
        // The thread reads the record while it opens: the record is restored when it is done.
        m_thread->setup(m_openArgs, m_settings, m_preview, thread());
        // Kept for onThreadFinished, which puts them back into the record.
        m_threadRestore = {keptStart, keptLength, keptVolume};
        m_thread->start(QThread::InheritPriority);
        onGotOutputLog(QStringLiteral("first preview opening started\n"));
        return;
    }
    const bool opened = m_preview->openInput(
        m_openArgs.widthOri, m_openArgs.heightOri, m_openArgs.widthRender, m_openArgs.heightRender,
        m_openArgs.widthOutput, m_openArgs.heightOutput, m_openArgs.ratioNum, m_openArgs.ratioDen,
        m_openArgs.reserved, m_openArgs.windowHandle, m_settings);
    // On a failed opening the wrapper is not paused; the record is restored either way.
    if (opened)
        m_preview->openPaused();
    s.trim.trimStart = keptStart;
    s.trim.trimLength = keptLength;
    s.volume = keptVolume;
}

// Runs from the thread's finished signal, so the thread object is deleted later rather than here.
// Clearing m_thread lets position() and the volume handler use the wrapper again.
void TcTrimEditDialog::onThreadFinished()
{
    if (!m_thread)
        return;
    const bool openedOk = m_thread->openResult();
    m_thread->deleteLater();
    m_thread = nullptr;
    m_settings->trim.trimStart = m_threadRestore.trimStart;
    m_settings->trim.trimLength = m_threadRestore.trimLength;
    m_settings->volume = m_threadRestore.volume;
    onGotOutputLog(openedOk ? QStringLiteral("first preview opening done\n")
                            : QStringLiteral("first preview opening failed\n"));

    Ui::TcTrimEditDialog& f = *m_form;
    f.btnPlay->setEnabled(true);
    f.btnPlayTrim->setEnabled(true);
    f.btnStepFrame->setEnabled(hasVideo());
    f.trimSeekingBar->setEnabled(true);
    m_opened = true;
    // A close asked for during the opening now ends the dialog, and the speaker controls stay
    // disabled.
    if (m_closePending) {
        finishWith(m_closeDecision);
        return;
    }
    f.btnSpeakerOff->setEnabled(true);
    f.btnSpeakerOn->setEnabled(true);
    f.previewVolume->setEnabled(m_soundOn);
    // Volume changes made during the opening were not sent, so the current value is sent now.
    onPreviewVolumeChanged();
}

void TcTrimEditDialog::releasePreview()
{
    if (!m_preview)
        return;
    // Disconnected first, so the signals set off by the stop reach no handler.
    disconnect(m_preview, nullptr, this, nullptr);
    m_preview->stop();
    m_preview->deleteLater();
    m_preview = nullptr;
}

void TcTrimEditDialog::onBtnPlayClicked()
{
    // Full playback is only allowed on page 1 and ends section mode.
    if (!m_preview || m_form->stackedWidget->currentIndex() != 1)
        return;
    m_preview->play();
    m_playSection = false;
    updatePieceButtons();
}

void TcTrimEditDialog::onBtnPauseClicked()
{
    if (m_preview)
        m_preview->pause();
}

void TcTrimEditDialog::onBtnStepFrameClicked()
{
    if (m_preview)
        m_preview->stepFrame();
}

void TcTrimEditDialog::onBtnStopClicked()
{
    if (m_preview)
        m_preview->stop();
}

// Plays only the selected piece: seeks to its start, shows that position, and clears
// m_sectionReached so onProgressChanged does not stop playback before the position enters the
// piece.
void TcTrimEditDialog::onBtnPlayTrimClicked()
{
    TcTrimPieceWidget* piece = m_currentPiece;
    if (!m_preview || !piece || m_form->stackedWidget->currentIndex() != 1)
        return;
    m_playSection = true;
    updatePieceButtons();
    m_preview->seek(piece->start());
    onProgressChanged(piece->start());
    m_sectionReached = false;
    // Pending events run and play starts 1 ms later; a stop in between clears m_playSection and
    // cancels the play.
    QCoreApplication::processEvents();
    QTimer::singleShot(1, this, &TcTrimEditDialog::postBtnPlayTrimClicked);
}

void TcTrimEditDialog::postBtnPlayTrimClicked()
{
    if (m_preview && m_playSection)
        m_preview->play();
}

void TcTrimEditDialog::onPreviewStarted()
{
    m_form->btnPlay->hide();
    m_form->btnPause->show();
    m_form->btnPlayTrim->setEnabled(false);
    m_form->btnStop->setEnabled(true);
}

void TcTrimEditDialog::onPreviewPaused()
{
    m_form->btnPause->hide();
    m_form->btnPlay->show();
    m_form->btnPlayTrim->setEnabled(true);
}

// Only the play buttons come back; the Play and Pause swap is left as it is.
void TcTrimEditDialog::onPreviewAutoPaused()
{
    m_form->btnPlay->setEnabled(true);
    m_form->btnPlayTrim->setEnabled(true);
}

// Play stays disabled until the wrapper is reopened; postPreviewStopped reopens it 1 ms later and
// puts the bar back to 0.
void TcTrimEditDialog::onPreviewStopped(bool)
{
    Ui::TcTrimEditDialog& f = *m_form;
    f.btnPlay->setEnabled(false);
    f.btnPause->hide();
    f.btnPlay->show();
    f.btnPlayTrim->setEnabled(false);
    f.btnStop->setEnabled(false);
    m_playSection = false;
    updatePieceButtons();
    QTimer::singleShot(1, this, &TcTrimEditDialog::postPreviewStopped);
}

void TcTrimEditDialog::postPreviewStopped()
{
    // Skipped when no wrapper exists or while the first opening still runs.
    if (!m_preview || m_thread)
        return;
    openPreview();
    onProgressChanged(0);
}

// The bar and time label are not moved while the user drags the bar. Section stop example with
// piece 10..20: reports 10 to 19 set m_sectionReached and 20 stops playback; an early report of 8,
// before the seek lands, neither marks nor stops.
void TcTrimEditDialog::onProgressChanged(int p)
{
    if (!m_userSeeking) {
        m_form->trimSeekingBar->setValue(p);
        setTimeLabels(p, sourceDuration());
    }
    updateTrimButtons(p);
    TcTrimPieceWidget* piece = m_currentPiece;
    if (!m_playSection || !piece)
        return;
    if (p >= piece->start() && p < piece->end())
        m_sectionReached = true;
    else if (m_sectionReached && p >= piece->end() && m_preview)
        m_preview->stop();
}

// Set only by a user action on the bar, and only with a wrapper, so setValue from
// onProgressChanged never causes a seek.
void TcTrimEditDialog::onTrimSeekingBarPlayPosPreChanged(int)
{
    if (m_preview)
        m_userSeeking = true;
}

void TcTrimEditDialog::onTrimSeekingBarPlayPosChanged(int p)
{
    if (!m_userSeeking)
        return;
    if (m_preview)
        m_preview->seek(p);
    m_userSeeking = false;
}

void TcTrimEditDialog::onstackedWidgetCurrentidxchanged(int index)
{
    // The bar works only on page 1.
    m_form->trimSeekingBar->setEnabled(index == 1);
}

void TcTrimEditDialog::onSeekDone(void* cookie)
{
    // The cookie is compared as an address only: the row it named may be gone.
    TcTrimPieceListView* list = m_form->frmTrimPieceList;
    if (!cookie || !list->contains(cookie))
        return;
    // The cookie is the piece handed to seekTo; once it is known to be in the list, looking it up
    // yields that same piece, which now waits for a frame.
    m_thumbPending = list->pieceAt(list->indexOf(static_cast<TcTrimPieceWidget*>(cookie)));
}

void TcTrimEditDialog::onGotOutputOriginal(double timestamp)
{
    if (!m_preview)
        return;
    QImage frame;
    if (!m_preview->renderImage(frame))
        return;
    m_form->wdgOrgVideo->onUpdateVideo(frame);
    // A 160 by 120 copy and its time are kept, so thumbnails can be taken without another seek.
    m_lastFrame = frame.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_lastFrameTime = timestamp;
    TcTrimPieceWidget* pending = m_thumbPending;
    if (!pending)
        return;
    // A pending piece that has left the list is dropped; one still listed keeps waiting until a
    // frame falls in its window.
    if (!m_form->frmTrimPieceList->contains(pending)) {
        m_thumbPending = nullptr;
    } else if (isFrameUsableFor(pending->start())) {
        m_thumbPending = nullptr;
        pending->setThumbnail(m_lastFrame, true);
    }
}

void TcTrimEditDialog::onGotOutputLog(const QString& text)
{
    // Each line is flushed at once, so the log is complete even if the program ends abruptly.
    if (m_log.isOpen() && m_log.isWritable()) {
        m_log.write(text.toLocal8Bit());
        m_log.flush();
    }
}

// --- volume ------------------------------------------------------------------------------------

void TcTrimEditDialog::onPreviewVolumeChanged()
{
    // The tooltip is always refreshed; the volume is sent only when a wrapper exists and no thread
    // owns it. Example: slider 50 and record volume 80 send 40.
    m_form->previewVolume->setToolTip(tr("%1%").arg(m_form->previewVolume->value()));
    if (!m_preview || m_thread)
        return;
    const int32_t volume =
        m_soundOn ? m_form->previewVolume->value() * m_settings->volume / 100 : 0;
    m_preview->updateAudio(&volume);
}

// Speaker On is shown while sound plays, so clicking it turns sound off and disables the slider.
void TcTrimEditDialog::onBtnSpeakerOnClicked()
{
    m_form->btnSpeakerOn->hide();
    m_form->btnSpeakerOff->show();
    m_form->previewVolume->setEnabled(false);
    m_soundOn = false;
    onPreviewVolumeChanged();
}

void TcTrimEditDialog::onBtnSpeakerOffClicked()
{
    m_form->btnSpeakerOff->hide();
    m_form->btnSpeakerOn->show();
    // The slider stays disabled while the first opening runs; onThreadFinished enables it.
    m_form->previewVolume->setEnabled(!m_thread);
    m_soundOn = true;
    onPreviewVolumeChanged();
}

// --- closing -----------------------------------------------------------------------------------

int TcTrimEditDialog::askSaveChanges()
{
    // An unchanged dialog counts as No, with no question asked; otherwise Yes is the default
    // button and Cancel answers Escape.
    if (!hasChanges(true))
        return AnswerNo;
    return kxMessageBox::question(this, tr("Clip"),
                                  tr("You have changed some settings, do you want to save?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Yes, QMessageBox::Cancel);
}

void TcTrimEditDialog::finishWith(int decision)
{
    // Any other decision leaves the dialog open.
    if (decision == AnswerYes)
        QDialog::accept();
    else if (decision == AnswerNo)
        QDialog::reject();
}

bool TcTrimEditDialog::deferClose(int decision)
{
    // Without a thread the caller closes at once.
    if (!m_thread)
        return false;
    // The first opening still uses the wrapper: the dialog ends once it has finished.
    m_closeDecision = decision;
    m_closePending = true;
    // The controls are frozen so nothing changes while the close waits.
    m_form->frmControlPanel->setEnabled(false);
    m_form->frmTrimPieceList->setEnabled(false);
    return true;
}

void TcTrimEditDialog::accept()
{
    // A close already pending ignores repeated requests.
    if (m_closePending)
        return;
    // OK ends the dialog with no question asked.
    if (!deferClose(AnswerYes))
        finishWith(AnswerYes);
}

void TcTrimEditDialog::reject()
{
    if (m_closePending)
        return;
    const int answer = askSaveChanges();
    if (answer != AnswerYes && answer != AnswerNo)
        return; // Cancel: the dialog stays
    if (!deferClose(answer))
        finishWith(answer);
}

void TcTrimEditDialog::closeEvent(QCloseEvent* event)
{
    // The window's own close asks like Cancel; the dialog then ends itself (or after the first
    // opening), never inside this event.
    event->ignore();
    // The 0 ms timer makes reject run after this event has returned.
    QTimer::singleShot(0, this, &TcTrimEditDialog::reject);
}

void TcTrimEditDialog::retranslate()
{
    updateSummary();
    // Same tooltip text as onPreviewVolumeChanged writes.
    m_form->previewVolume->setToolTip(tr("%1%").arg(m_form->previewVolume->value()));
}

void TcTrimEditDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi rewrites the form's texts, so the summary, tooltip and time labels are
        // written again after it.
        m_form->retranslateUi(this);
        m_form->frmTrimPieceList->retranslate();
        retranslate();
        updatePieceTimeLabels();
        setTimeLabels(position(), sourceDuration());
    }
    kxDialogBase::changeEvent(event);
}
