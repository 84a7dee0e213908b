/*
 * Runs a batch conversion and shows it. setItems or setMergedItem hands rows to the scheduler,
 * which is the form's preview frame, and builds the progress table. startConversion starts the
 * scheduler, a refresh timer that polls getConvertInfos, and a keep-awake timer. Each poll copies
 * every row's percent and state into the table and sums the converted seconds for the total bar
 * and the time text. When no row is active, finishRun runs once: it releases the sleep inhibition
 * and may offer a shutdown. Stop, close and Escape all go through confirmStop, which asks first
 * and, after a confirmed stop, waits for the rows to finish before closing.
 */
#include "conversion/clipwrightmultidlg.h"

#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "conversion/autoshutdowndlg.h"
#include "conversion/convertviewitemdelegate.h"
#include "conversion/tcclipwrightmanger.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "platform/kxloghelper/kxloghelper.h"
#include "platform/power/kxpowerservice.h"
#include "records/tcoutputsettings.h"
#include "widgets/kxcustomstylenoetch.h"
#include "widgets/kxmessagebox.h"

#include "ui_clipwrightmultidlg.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTimer>
#include <QUrl>

namespace {
// Tag passed to logDone for the outcome of the shutdown request.
const char kTag[] = "ClipwrightMultiDlg";
// Times beyond this many seconds (over 31,000 years) are shown as this many.
constexpr double kMaxShownSeconds = 1e12;
// Widths of the table's name column (least and most) and state column, at screen factor 1.
constexpr int kNameColumnMin = 100;
constexpr int kNameColumnMax = 220;
constexpr int kStateColumn = 103;
} // namespace

ClipwrightMultiDlg::ClipwrightMultiDlg(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::ClipwrightMultiDlg)
{
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_form->setupUi(this);
    applyNoEtchStyle(m_form->kxDialogExClient);
    m_form->progressTotal->setRange(0, 100);
    m_form->progressTotal->setValue(0);
    m_form->progressTotal->show();
    m_form->lblprogress->hide();
    m_form->btnConvertContinue->hide();
    m_form->btnComplete->hide();
    setMinimumWidth(int(560 * kxSrcMgr::dpiScale()));

    m_pKeepAwakeTimer = new QTimer(this);
    m_pKeepAwakeTimer->setInterval(kKeepAwakeMs);
    connect(m_pKeepAwakeTimer, &QTimer::timeout, this, &ClipwrightMultiDlg::alatsystem);
    // Index 1 of the after-action box is the one finishRun treats as shutting down.
    m_form->cbbAfteraction->setCurrentIndex(isDoneActionShutDown() ? 1 : 0);
    m_pRefreshTimer = new QTimer(this);
    m_pRefreshTimer->setInterval(kRefreshMs);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &ClipwrightMultiDlg::getConvertInfos);

    connect(m_form->btnConvertPause, &QPushButton::clicked, this,
            &ClipwrightMultiDlg::cmdConvertPause);
    connect(m_form->btnConvertContinue, &QPushButton::clicked, this,
            &ClipwrightMultiDlg::cmdConvertContinue);
    connect(m_form->btnConvertStop, &QPushButton::clicked, this,
            &ClipwrightMultiDlg::onConvertCanceled);
    connect(m_form->btnComplete, &QPushButton::clicked, this,
            &ClipwrightMultiDlg::onConvertCanceled);
    createFrame(true, false, nullptr);
    m_form->frame_2->hide();
}

ClipwrightMultiDlg::~ClipwrightMultiDlg()
{
    m_pRefreshTimer->stop();
    m_pKeepAwakeTimer->stop();
    // Sleep is released here as well as in finishRun, which covers a dialog destroyed in the
    // middle of a run.
    kxPowerService::instance()->releaseSleep();
    if (m_pTableModel) {
        m_pTableModel->clear();
        m_pTableModel->deleteLater();
    }
    // The scheduler and its pages go with the form's widgets, stopping every converter.
    delete m_form;
}

TcClipwrightManger* ClipwrightMultiDlg::manager() const
{
    // The scheduler is a widget on the form, so it lives exactly as long as m_form.
    return m_form->frmConvertPreview;
}

void ClipwrightMultiDlg::setIntervalsForTest(int refreshMs, int keepAwakeMs)
{
    m_pRefreshTimer->setInterval(refreshMs);
    m_pKeepAwakeTimer->setInterval(keepAwakeMs);
}

// Any other stored value counts as no shutdown, including a missing key, which falls back to "No
// Action".
bool ClipwrightMultiDlg::isDoneActionShutDown()
{
    return kxSettings::instance()
               ->value(QStringLiteral("Conversion/DoneAction"), QStringLiteral("No Action"))
               .toString() == QLatin1String("Shut Down");
}

void ClipwrightMultiDlg::setOutputConvertInfoMode()
{
    manager()->setConvertInfoMode(true);
}

void ClipwrightMultiDlg::setVideoModel(TcVideoModel* model)
{
    m_pModel = model;
    manager()->setVideoModel(model);
}

void ClipwrightMultiDlg::setTotalDuration(int seconds)
{
    m_dTotalDuration = seconds;
    // With a total of zero the bar is hidden and the text label is shown in its place.
    m_form->progressTotal->setVisible(seconds != 0);
    m_form->lblprogress->setVisible(seconds == 0);
}

bool ClipwrightMultiDlg::readsFromDiscDrive(const TcVideoModel* model)
{
    return model && ((model->hasCheckedBdSource() && model->isBdFromDisc()) ||
                     (model->hasCheckedDvdSource() && model->isDvdFromDisc()));
}

int ClipwrightMultiDlg::setItems(const QList<QModelIndex>& rows)
{
    m_rows = rows;
    // A disc source is read by one converter at a time; any other source uses the process count
    // from the settings.
    const int limit = readsFromDiscDrive(m_pModel) ? 1 : kxSettings::instance()->processesCount();
    TcClipwrightManger* scheduler = manager();
    scheduler->setMaxParallel(limit);
    scheduler->setCpuAffinity(kxSettings::instance()->cpuAffinityMask());
    const int pages = scheduler->setItems(rows);
    fillTable();
    // The page count stands in for the active rows until the first poll, so a close before that
    // poll still asks for confirmation.
    m_nActiveRows = pages;
    return pages;
}

int ClipwrightMultiDlg::setMergedItem(TcVideoModelItem* item)
{
    // A merged run has one row with an invalid index. getConvertInfos and outputFileName treat
    // that row as the merged item.
    m_rows = {QModelIndex()};
    m_pMergedItem = item;
    fillTable();
    TcClipwrightManger* scheduler = manager();
    scheduler->setMaxParallel(kxSettings::instance()->processesCount());
    scheduler->setCpuAffinity(kxSettings::instance()->cpuAffinityMask());
    m_nActiveRows = scheduler->setMergedItem(item);
    return m_nActiveRows;
}

QString ClipwrightMultiDlg::outputFileName(int row) const
{
    TcVideoModelItem* item = m_pMergedItem;
    if (!item && m_pModel) {
        // value() returns an invalid index for a row out of range. containsItem keeps a pointer
        // the model no longer holds from being used.
        TcVideoModelItem* candidate = TcVideoModel::itemFromIndex(m_rows.value(row));
        if (m_pModel->containsItem(candidate))
            item = candidate;
    }
    const TcOutputSettings* output = item ? item->outputSettings(0, true) : nullptr;
    if (!output)
        return QString();
    QString path = output->outputPathText();
    // The six-character prefix is removed, so "ufile:/out/a.mp4" gives "a.mp4".
    if (path.startsWith(QLatin1String("ufile:")))
        path.remove(0, 6);
    return QFileInfo(path).fileName();
}

void ClipwrightMultiDlg::fillTable()
{
    // Each fill builds a new model. The old one is deleted later, only after the view has been
    // switched to the new one.
    auto* table = new QStandardItemModel(this);
    table->setHorizontalHeaderLabels({tr("No."), tr("File Name"), tr("Progress"), tr("State")});
    m_form->convertTableView->verticalHeader()->hide();
    for (int i = 0; i < m_rows.size(); ++i) {
        QList<QStandardItem*> cells;
        // The row number starts at 1, the name is the output file's name, and progress and state
        // start at 0 until the first poll.
        const QVariant values[] = {i + 1, outputFileName(i), 0, 0};
        for (const QVariant& value : values) {
            auto* cell = new QStandardItem;
            cell->setData(value, ConvertViewItemDelegate::ValueRole);
            cells << cell;
        }
        table->appendRow(cells);
    }
    QStandardItemModel* previous = m_pTableModel;
    m_pTableModel = table;
    m_form->convertTableView->setModel(table);
    if (previous)
        previous->deleteLater();
    // The number and the state keep their widths, the name is as wide as the longest one needs
    // (within bounds) and the bar takes whatever width the table has left: widths taken from the
    // dialog's width pushed the state out of sight behind the skin's margins, and the names were
    // cut short beside a bar of half the window.
    const double f = kxSrcMgr::dpiScale();
    QTableView* view = m_form->convertTableView;
    QHeaderView* header = view->horizontalHeader();
    const QFontMetrics metrics(view->font());
    int nameWidth = int(kNameColumnMin * f);
    for (int i = 0; i < table->rowCount(); ++i) {
        const QString name = table->item(i, 1)->data(ConvertViewItemDelegate::ValueRole).toString();
        // Each name needs its measured width plus two text margins plus 2 pixels. The widest need
        // is then kept within the bounds, which at screen factor 1.5 are 150 and 330 pixels.
        nameWidth = qMax(nameWidth, metrics.horizontalAdvance(name) +
                                        2 * ConvertViewItemDelegate::kTextMargin + 2);
    }
    nameWidth = qMin(nameWidth, int(kNameColumnMax * f));
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Interactive);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->setSectionResizeMode(3, QHeaderView::Fixed);
    view->setColumnWidth(0, int(40 * f));
    view->setColumnWidth(1, nameWidth);
    view->setColumnWidth(3, int(kStateColumn * f));
    // One delegate is created and reused for every later table.
    if (!m_pDelegate)
        m_pDelegate = new ConvertViewItemDelegate(this);
    m_pDelegate->setTableModel(table);
    view->setItemDelegate(m_pDelegate);
    selectFirstRow();
}

void ClipwrightMultiDlg::selectFirstRow()
{
    QTableView* view = m_form->convertTableView;
    view->clearSelection();
    if (m_pTableModel && m_pTableModel->rowCount() > 0)
        view->selectRow(0);
}

void ClipwrightMultiDlg::startConversion()
{
    manager()->start();
    m_pRefreshTimer->start();
    m_pKeepAwakeTimer->start();
    // The system stays awake from the start of the run, not only from the first reminder.
    alatsystem();
    m_clock.start();
    m_bPaused = false;
}

void ClipwrightMultiDlg::getConvertInfos()
{
    TcClipwrightManger* scheduler = manager();
    // Active rows are counted again on every poll, and only states 0 to 2 count.
    m_nActiveRows = 0;
    double sum = 0;
    bool repaint = false;
    const bool merged = m_pMergedItem != nullptr;
    for (int i = 0; i < m_rows.size(); ++i) {
        const QModelIndex& index = m_rows.at(i);
        // An invalid index is skipped unless the run is merged.
        if (!index.isValid() && !merged)
            continue;
        int percent = scheduler->percentOf(index);
        const double seconds = scheduler->convertedOf(index);
        const int state = scheduler->stateOf(index);
        // State 0 or a negative percent shows 0 and state 3 shows 100. State 4 marks the run,
        // which suppresses the shutdown offer and the final full bar.
        if (state == 0 || percent < 0)
            percent = 0;
        if (state >= 0 && state <= 2)
            ++m_nActiveRows;
        if (state == 4)
            m_bCancelSeen = true;
        if (state == 3)
            percent = 100;
        if (QStandardItem* cell = m_pTableModel ? m_pTableModel->item(i, 2) : nullptr) {
            // Only a change in percent asks for a repaint of the dialog.
            if (cell->data(ConvertViewItemDelegate::ValueRole).toInt() != percent) {
                cell->setData(percent, ConvertViewItemDelegate::ValueRole);
                repaint = true;
            }
        }
        if (QStandardItem* cell = m_pTableModel ? m_pTableModel->item(i, 3) : nullptr) {
            if (cell->data(ConvertViewItemDelegate::ValueRole).toInt() != state)
                cell->setData(state, ConvertViewItemDelegate::ValueRole);
        }
        // A row the scheduler does not know answers -1: it adds nothing.
        if (seconds > 0)
            sum += seconds;
    }
    if (repaint)
        update();
    m_dConverted = sum;
    updateTimeText();
    // The run counts as over only when no row is left in states 0 to 2.
    if (m_nActiveRows != 0)
        return;
    finishRun();
    m_form->btnConvertStop->hide();
    m_form->btnComplete->show();
    m_form->btnConvertPause->setEnabled(false);
    m_form->btnConvertPause->show();
    m_form->btnConvertContinue->hide();
    // A stop confirmed earlier closes the dialog here, once the cancelled rows have drained.
    if (m_bCloseRequested) {
        m_bCloseRequested = false;
        done(0);
    }
}

QString ClipwrightMultiDlg::twoDigits(qint64 value)
{
    // Zero and negative values give "00", 5 gives "05" and 123 stays "123".
    if (value <= 0)
        return QStringLiteral("00");
    if (value < 10)
        return QLatin1Char('0') + QString::number(value);
    return QString::number(value);
}

void ClipwrightMultiDlg::elapsedAndRemaining(double& elapsed, double& remaining)
{
    if (!m_bPaused && m_clock.isValid()) {
        // restart() returns the milliseconds since the last restart and resets the clock, so each
        // call adds only time that has not been counted yet.
        m_dElapsed += m_clock.restart() / 1000.0;
    }
    elapsed = m_dElapsed;
    // Once no row is active nothing remains, whatever share of the total was converted: a
    // source shorter than its header said never reaches its total.
    const double left = m_dTotalDuration - m_dConverted;
    // For example, with a total of 600 s and 150 s converted in 50 s, 450 s are left and the
    // estimate is 450 * 50 / 150 = 150 s. Nothing converted yet gives 0, which also avoids
    // dividing by zero.
    remaining =
        m_nActiveRows > 0 && left > 0 && m_dConverted > 0 ? left * m_dElapsed / m_dConverted : 0;
}

void ClipwrightMultiDlg::updateTimeText()
{
    double elapsed = 0, remaining = 0;
    elapsedAndRemaining(elapsed, remaining);
    auto parts = [](double t) {
        // The value is clamped to between 0 and the cap. For example, 3725 s becomes 1 h, 2 min
        // and 5 s, shown as "01", "02" and "05".
        const qint64 total = qint64(qBound(0.0, t, kMaxShownSeconds));
        const qint64 hours = total / 3600;
        const qint64 minutes = (total - 3600 * hours) / 60;
        const qint64 seconds = total - 3600 * hours - 60 * minutes;
        return QStringList{twoDigits(hours), twoDigits(minutes), twoDigits(seconds)};
    };
    const QStringList e = parts(elapsed), r = parts(remaining);
    m_form->lblConvertTime->setText(tr("Elapsed time: %1:%2:%3 / Remaining time: %4:%5:%6")
                                        .arg(e[0], e[1], e[2], r[0], r[1], r[2]));
    // Without a total duration there is no share to show (the bar is hidden then).
    if (m_dTotalDuration <= 0)
        return;
    const double share = 100.0 * m_dConverted / m_dTotalDuration;
    // A NaN share, or a share of 101 or more, leaves the bar unchanged.
    if (!(share >= 0 && share < 101))
        return;
    int value = int(share);
    // A share of 1 or 2 shows as 3. A share between 100 and 101 shows as 100.
    if (value == 1 || value == 2)
        value = 3;
    if (value <= 100)
        m_form->progressTotal->setValue(value);
}

void ClipwrightMultiDlg::cmdConvertPause()
{
    // The running interval is added before pausing, so elapsed time stops while paused.
    if (m_clock.isValid())
        m_dElapsed += m_clock.restart() / 1000.0;
    manager()->pauseAll();
    m_form->btnConvertPause->hide();
    m_form->btnConvertContinue->show();
    m_bPaused = true;
}

void ClipwrightMultiDlg::cmdConvertContinue()
{
    // The pause itself does not count as conversion time.
    if (!m_bPaused && m_clock.isValid())
        m_dElapsed += m_clock.elapsed() / 1000.0;
    // The restart throws away the paused span.
    m_clock.restart();
    m_bPaused = false;
    manager()->continueAll();
    m_form->btnConvertContinue->hide();
    m_form->btnConvertPause->show();
}

bool ClipwrightMultiDlg::confirmStop()
{
    bool pausedHere = false;
    // The pause button is visible only while the run is going, so the run is paused only then. The
    // pause is remembered so that a No answer resumes it.
    if (m_form->btnConvertPause->isVisibleTo(this)) {
        pausedHere = true;
        cmdConvertPause();
    }
    TcClipwrightManger* scheduler = manager();
    if (m_nActiveRows > 0) {
        const int answer = kxMessageBox::question(
            this, kxProductInfo::instance()->productTitle(), tr("Are you sure to stop conversion?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Cancel);
        // Only Yes cancels. No, or Cancel from Escape, leaves the run going.
        if (answer == QMessageBox::Yes) {
            // The dialog does not close here: it closes in getConvertInfos once no row is active,
            // and every button is disabled until then.
            scheduler->cancelAll();
            m_bCloseRequested = true;
            m_form->btnConvertStop->setEnabled(false);
            m_form->btnConvertContinue->setEnabled(false);
            m_form->btnConvertPause->setEnabled(false);
            m_form->btnComplete->setEnabled(false);
            return true;
        }
        // Even when the user declines, a scheduler that reports all rows finished closes the
        // dialog.
        if (scheduler->allFinished())
            done(0);
        if (pausedHere)
            cmdConvertContinue();
        return false;
    }
    // With no active row, the dialog closes only if the scheduler also reports all rows finished.
    if (scheduler->allFinished()) {
        done(0);
        return true;
    }
    return false;
}

void ClipwrightMultiDlg::onConvertCanceled()
{
    confirmStop();
}

void ClipwrightMultiDlg::closeEvent(QCloseEvent* event)
{
    // While a confirmed stop is draining, every attempt to close is ignored.
    if (m_bCloseRequested && m_nActiveRows > 0) {
        event->ignore();
        return;
    }
    // The event is ignored when confirmStop has already closed or started cancelling, or when rows
    // are still running.
    if (confirmStop() || m_nActiveRows > 0)
        event->ignore();
    else
        event->accept();
}

void ClipwrightMultiDlg::reject()
{
    if (m_bCloseRequested && m_nActiveRows > 0)
        return;
    // Escape follows the same rules. The base reject runs only when confirmStop did nothing and no
    // row is active.
    if (!confirmStop() && m_nActiveRows == 0)
        QDialog::reject();
}

void ClipwrightMultiDlg::alatsystem()
{
    const QString who = QGuiApplication::applicationDisplayName();
    // The application's display name is the one the sleep inhibition is requested under.
    kxPowerService::instance()->inhibitSleep(who, tr("Converting files"));
}

void ClipwrightMultiDlg::finishRun()
{
    // Runs once per dialog, even if polls go on reporting no active rows.
    if (m_bRunFinished)
        return;
    m_bRunFinished = true;
    m_pRefreshTimer->stop();
    m_pKeepAwakeTimer->stop();
    kxPowerService* power = kxPowerService::instance();
    power->releaseSleep();
    bool refused = false;
    // A shutdown is offered only when no row reached state 4 and the after-action is index 1.
    if (!m_bCancelSeen && m_form->cbbAfteraction->currentIndex() == 1) {
        m_form->progressTotal->setValue(100);
        // The countdown runs modally on the stack and lasts kShutDownSeconds.
        AutoShutDownDlg countdown(this);
        countdown.setSeconds(kShutDownSeconds);
        if (countdown.exec() == QDialog::Accepted) {
            // Profiles and settings are saved before the system goes down.
            emit aboutToShutDown();
            // If the power-off is accepted, the method returns without restoring the window or
            // opening the folder. If it is refused, the method goes on as if the user had
            // declined.
            if (power->powerOff()) {
                logDone(kTag, 1, "power-off requested");
                return;
            }
            logDone(kTag, 1, "power-off refused");
        }
        // A countdown that was rejected also ends here, so the window is restored.
        refused = true;
    }
    showNormal();
    // The bar is filled here only when no shutdown was offered, because that path fills it before
    // the countdown.
    if (!m_bCancelSeen && !refused)
        m_form->progressTotal->setValue(100);
    if (m_form->chkOpenOutput->isChecked())
        openOutputFolder();
}

void ClipwrightMultiDlg::openOutputFolder()
{
    // An empty or missing folder is skipped quietly.
    if (m_strOutputFolder.isEmpty() || !QDir(m_strOutputFolder).exists())
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_strOutputFolder));
}
