/*
 * One segment row: a name, a thumbnail, a range slider over the whole source and three time fields
 * (start, end, duration) in whole seconds. When the row is not editable, read-only labels are
 * shown in place of the fields. setPiece loads the times and ranges, and refreshStart and
 * refreshEnd copy m_start and m_end into the labels, editors and slider. Edits in the time fields
 * are checked against the minimum length and the source duration; they are either taken and
 * emitted as trimStartChanged or trimEndChanged, or set back. Clicks and the row's buttons become
 * itemClicked and btnClicked, which the list view handles for selection and order.
 */
#include "editing/tctrimpiecewidget.h"

#include "editing/tctrimpiecelistview.h"
#include "loading/tcvideoplayer.h"
#include "model/tcvideomodelitem.h"

#include "ui_tctrimpiecewidget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TcTrimPieceWidget::TcTrimPieceWidget(QWidget* parent)
    : QFrame(parent), m_form(new Ui::TcTrimPieceWidget)
{
    m_form->setupUi(this);
    for (WvAutoTimeEidt* edit : {m_form->tmTrimStart, m_form->tmTrimEnd, m_form->tmTrimDuration}) {
        edit->setDisplayFormat(QStringLiteral("hh:mm:ss"));
        // With the seconds section current, the arrow keys step the time by one second.
        edit->setCurrentSection(QDateTimeEdit::SecondSection);
        edit->setContextMenuPolicy(Qt::PreventContextMenu);
        edit->installEventFilter(this);
    }
    // The thumbnail is painted by eventFilter, and presses on the slider select the row there.
    m_form->labelThumbnail->installEventFilter(this);
    m_form->sliderTrimRange->installEventFilter(this);
    m_form->sliderTrimRange->setHandleHidden(true);
    m_form->sliderTrimRange->setFocusPolicy(Qt::NoFocus);

    connect(m_form->tmTrimStart, &QTimeEdit::timeChanged, this,
            &TcTrimPieceWidget::onTimeTrimStartChanged);
    connect(m_form->tmTrimEnd, &QTimeEdit::timeChanged, this,
            &TcTrimPieceWidget::onTimeTrimEndChanged);
    connect(m_form->tmTrimDuration, &QTimeEdit::timeChanged, this,
            &TcTrimPieceWidget::onTimeTrimDurationChanged);
    connect(m_form->btnPRemove, &QToolButton::clicked, this,
            &TcTrimPieceWidget::onBtnRemoveClicked);
    connect(m_form->btnPUp, &QToolButton::clicked, this, &TcTrimPieceWidget::onBtnUpClicked);
    connect(m_form->btnPDown, &QToolButton::clicked, this, &TcTrimPieceWidget::onBtnDownClicked);
}

TcTrimPieceWidget::~TcTrimPieceWidget()
{
    delete m_form;
}

int TcTrimPieceWidget::secondsOf(const QTime& time)
{
    // Milliseconds are dropped: 01:02:03.900 gives 3723.
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

void TcTrimPieceWidget::setPiece(const QString& name, int duration, int start, int end,
                                 int minLength, TcVideoModelItem* sourceItem)
{
    m_form->labelName->setText(name);
    // The fields are stored before the editors are reloaded. A timeChanged raised by refreshStart
    // or refreshEnd then equals the stored value, and the handlers return early.
    m_end = end;
    m_start = start;
    m_minLength = minLength;
    m_duration = duration;
    m_sourceItem = sourceItem;
    const QTime zero(0, 0, 0, 0);
    // All three editors span from zero to the source duration; a 90-second source gives
    // 00:00:00–00:01:30.
    for (WvAutoTimeEidt* edit : {m_form->tmTrimStart, m_form->tmTrimEnd, m_form->tmTrimDuration})
        edit->setTimeRange(zero, zero.addSecs(duration));
    m_form->sliderTrimRange->setRange(0, duration);
    m_form->sliderTrimRange->setTrimRange(start, end);
    refreshStart();
    refreshEnd();
}

void TcTrimPieceWidget::setName(const QString& text)
{
    m_form->labelName->setText(text);
}

QString TcTrimPieceWidget::name() const
{
    return m_form->labelName->text();
}

void TcTrimPieceWidget::setThumbnail(const QImage& image, bool own)
{
    m_thumbnail = image;
    m_ownThumbnail = own;
    m_form->labelThumbnail->update();
}

void TcTrimPieceWidget::setEditable(bool editable)
{
    m_editable = editable;
    // Labels and editors swap, so only the current row can be edited.
    m_form->labelPieceTrimStart->setVisible(!editable);
    m_form->labelPieceTrimEnd->setVisible(!editable);
    m_form->labelPieceTrimDuration->setVisible(!editable);
    m_form->tmTrimStart->setVisible(editable);
    m_form->tmTrimEnd->setVisible(editable);
    m_form->tmTrimDuration->setVisible(editable);
}

void TcTrimPieceWidget::updateButtons(bool locked, const TcTrimPieceListView* list)
{
    // With three rows, the first gets remove and down, the middle one gets all three, and the last
    // gets remove and up. A single row gets none.
    if (locked || !list) {
        m_form->btnPRemove->setEnabled(false);
        m_form->btnPUp->setEnabled(false);
        m_form->btnPDown->setEnabled(false);
        return;
    }
    const int count = list->count();
    const int index = list->indexOf(this);
    m_form->btnPRemove->setEnabled(count > 1);
    m_form->btnPUp->setEnabled(count >= 2 && index > 0);
    m_form->btnPDown->setEnabled(count >= 2 && index >= 0 && index < count - 1);
}

void TcTrimPieceWidget::refreshStart()
{
    const QTime zero(0, 0, 0, 0);
    m_form->labelPieceTrimStart->setText(TcVideoPlayer::timeText(m_start));
    m_form->tmTrimStart->setTime(zero.addSecs(m_start));
    // The duration depends on both ends, so each refresh rewrites it.
    m_form->labelPieceTrimDuration->setText(TcVideoPlayer::timeText(m_end - m_start));
    m_form->tmTrimDuration->setTime(zero.addSecs(m_end - m_start));
    m_form->sliderTrimRange->setTrimStart(m_start);
}

void TcTrimPieceWidget::refreshEnd()
{
    const QTime zero(0, 0, 0, 0);
    m_form->labelPieceTrimEnd->setText(TcVideoPlayer::timeText(m_end));
    m_form->tmTrimEnd->setTime(zero.addSecs(m_end));
    m_form->labelPieceTrimDuration->setText(TcVideoPlayer::timeText(m_end - m_start));
    m_form->tmTrimDuration->setTime(zero.addSecs(m_end - m_start));
    m_form->sliderTrimRange->setTrimEnd(m_end);
}

void TcTrimPieceWidget::onTrimStartChanged(int value)
{
    // A value from outside is taken without the minimum-length check and without emitting
    // trimStartChanged.
    if (value == m_start)
        return;
    m_start = value;
    refreshStart();
}

void TcTrimPieceWidget::onTrimEndChanged(int value)
{
    if (value == m_end)
        return;
    m_end = value;
    refreshEnd();
}

void TcTrimPieceWidget::onTimeTrimStartChanged(const QTime& time)
{
    const int value = secondsOf(time);
    if (value == m_start)
        return;
    // With an end of 60 and a minimum length of 5, a start of 58 is set back to 55.
    if (value > m_end - m_minLength) {
        // Set back; the change comes round again and is taken then.
        m_form->tmTrimStart->setTime(QTime(0, 0, 0, 0).addSecs(m_end - m_minLength));
        return;
    }
    m_start = value;
    refreshStart();
    emit trimStartChanged(value);
}

void TcTrimPieceWidget::onTimeTrimEndChanged(const QTime& time)
{
    const int value = secondsOf(time);
    if (value == m_end)
        return;
    // With a start of 10 and a minimum length of 5, an end of 12 is set back to 15, which then
    // passes this check.
    if (value - m_minLength < m_start) {
        m_form->tmTrimEnd->setTime(QTime(0, 0, 0, 0).addSecs(m_start + m_minLength));
        return;
    }
    m_end = value;
    refreshEnd();
    emit trimEndChanged(value);
}

void TcTrimPieceWidget::onTimeTrimDurationChanged(const QTime& time)
{
    const int value = secondsOf(time);
    const QTime zero(0, 0, 0, 0);
    if (value == m_end - m_start)
        return;
    // A duration that is too short is raised to the minimum, and one too long is cut to what
    // remains after the start: a start of 80 in a 90-second source caps it at 10. Each setback
    // re-enters this handler with the corrected value.
    if (value < m_minLength) {
        m_form->tmTrimDuration->setTime(zero.addSecs(m_minLength));
        return;
    }
    if (m_start + value > m_duration) {
        m_form->tmTrimDuration->setTime(zero.addSecs(m_duration - m_start));
        return;
    }
    // A new duration only moves the end. Setting the end field runs onTimeTrimEndChanged, which
    // applies its checks and emits trimEndChanged.
    m_form->tmTrimEnd->setTime(zero.addSecs(m_start + value));
}

void TcTrimPieceWidget::onBtnRemoveClicked()
{
    emit btnClicked(this, RemoveButton);
}

void TcTrimPieceWidget::onBtnUpClicked()
{
    emit btnClicked(this, UpButton);
}

void TcTrimPieceWidget::onBtnDownClicked()
{
    emit btnClicked(this, DownButton);
}

bool TcTrimPieceWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A left press on the slider selects the row, and returning false still lets the slider handle
    // the press.
    if (watched == m_form->sliderTrimRange && event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            emit itemClicked(this);
        return false;
    }
    // The thumbnail is stretched to the label's whole rectangle without keeping its aspect ratio.
    // With no thumbnail, the label paints itself.
    if (watched == m_form->labelThumbnail && event->type() == QEvent::Paint &&
        !m_thumbnail.isNull()) {
        QPainter painter(m_form->labelThumbnail);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(m_form->labelThumbnail->rect(), m_thumbnail);
        return true;
    }
    if ((watched == m_form->tmTrimStart || watched == m_form->tmTrimEnd ||
         watched == m_form->tmTrimDuration) &&
        event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return in a time field must not reach the dialog's default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QFrame::eventFilter(watched, event);
}

void TcTrimPieceWidget::mousePressEvent(QMouseEvent* event)
{
    // A left click anywhere on the row's frame selects the row and goes no further.
    if (event->button() == Qt::LeftButton) {
        emit itemClicked(this);
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void TcTrimPieceWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi resets the name label from the form, so the name is kept aside first and
        // the times are redrawn afterwards.
        const QString keptName = m_form->labelName->text();
        m_form->retranslateUi(this);
        // The name and the times are the row's own, not the form's.
        m_form->labelName->setText(keptName);
        refreshStart();
        refreshEnd();
    }
    QFrame::changeEvent(event);
}
