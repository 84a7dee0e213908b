#pragma once

#include "widgets/kxdialogbase.h"

#include <QElapsedTimer>
#include <QList>
#include <QModelIndex>

class ConvertViewItemDelegate;
class QStandardItemModel;
class QTimer;
class TcClipwrightManger;
class TcVideoModel;
class TcVideoModelItem;
namespace Ui {
class ClipwrightMultiDlg;
}

// The modal window of one conversion run. It owns the scheduler, decides how many rows convert
// at once, and shows the run: one table row per row of the run (number, output file name,
// progress, state), the total progress, the elapsed and remaining time, the after-done choice
// and the open-folder box, with Pause, Continue, Stop and Completed. It reads the scheduler once
// a second, keeps the system awake while it runs and, when no row is active any more, runs the
// after-done action (a countdown, then the power-off).
class ClipwrightMultiDlg : public kxDialogBase
{
    Q_OBJECT
public:
    // Milliseconds between two readings of the scheduler, and between two reminders that the
    // system is in use.
    static constexpr int kRefreshMs = 1000;
    static constexpr int kKeepAwakeMs = 30000;
    // Seconds of the countdown before the power-off.
    static constexpr int kShutDownSeconds = 20;

    explicit ClipwrightMultiDlg(QWidget* parent = nullptr);
    ~ClipwrightMultiDlg() override;

    void setOutputFolder(const QString& folder) { m_strOutputFolder = folder; }
    void setOutputConvertInfoMode();
    void setVideoModel(TcVideoModel* model);
    void setTotalDuration(int seconds);
    int setItems(const QList<QModelIndex>& rows);
    int setMergedItem(TcVideoModelItem* item);
    void startConversion();

    QString outputFileName(int row) const;
    static QString twoDigits(qint64 value);
    // Whether a checked row comes from a DVD or Blu-ray the list loaded from a disc drive: such
    // a run converts one row at a time (the drive cannot feed several readers).
    static bool readsFromDiscDrive(const TcVideoModel* model);

    TcClipwrightManger* manager() const;
    QStandardItemModel* tableModel() const { return m_pTableModel; }
    int activeRows() const { return m_nActiveRows; }
    double elapsedSeconds() const { return m_dElapsed; }
    bool isCloseRequested() const { return m_bCloseRequested; }
    // Tests shorten the two timers.
    void setIntervalsForTest(int refreshMs, int keepAwakeMs);

signals:
    // Emitted just before the computer is powered off: whatever must be saved is saved now.
    void aboutToShutDown();

public slots:
    void reject() override;
    void getConvertInfos();
    void cmdConvertPause();
    void cmdConvertContinue();
    void onConvertCanceled();
    void alatsystem();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillTable();
    void updateTimeText();
    void elapsedAndRemaining(double& elapsed, double& remaining);
    bool confirmStop();
    void finishRun();
    void openOutputFolder();
    void selectFirstRow();
    static bool isDoneActionShutDown();

    Ui::ClipwrightMultiDlg* m_form;
    QList<QModelIndex> m_rows;
    TcVideoModel* m_pModel = nullptr;
    ConvertViewItemDelegate* m_pDelegate = nullptr;
    QTimer* m_pRefreshTimer;
    QString m_strOutputFolder;
    QStandardItemModel* m_pTableModel = nullptr;
    QElapsedTimer m_clock;
    int m_nActiveRows = 0;
    double m_dTotalDuration = 0;
    double m_dElapsed = 0;
    double m_dConverted = 0;
    bool m_bCancelSeen = false;
    bool m_bPaused = false;
    QTimer* m_pKeepAwakeTimer;
    bool m_bCloseRequested = false;
    TcVideoModelItem* m_pMergedItem = nullptr;
    bool m_bRunFinished = false;
};
