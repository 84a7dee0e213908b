#pragma once

#include "widgets/kxdialogbase.h"

#include <QString>

class QMovie;

namespace Ui {
class TcAddDVDProcessingDlg;
}

// The modal companion of a DVD or Blu-ray load: a busy bar (or, for a Blu-ray, the skin's
// animation) and the line the disc loader keeps current. A cancel only reports the wish; the
// owner closes the dialog when the loader thread has finished.
class TcAddDVDProcessingDlg : public kxDialogBase
{
    Q_OBJECT
    Q_PROPERTY(QString winMacGif READ winMacGif WRITE setWinMacGif DESIGNABLE true)

public:
    explicit TcAddDVDProcessingDlg(QWidget* parent = nullptr);
    ~TcAddDVDProcessingDlg() override;

    QString winMacGif() const { return m_winMacGif; }
    void setWinMacGif(const QString& file) { m_winMacGif = file; }
    bool isUserCanceled() const { return m_userCanceled; }
    QMovie* animation() const { return m_animation; }

signals:
    void userCanceled();

public slots:
    void setAddDVDProcessingInfo(QString strInfo);
    void setUserCanceled(bool bUserCanceled);
    void reject() override;
    // The Blu-ray look; called once, before the dialog runs.
    void setBDMode();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onBtnCancelClicked();

private:
    void cancelRequested();

    Ui::TcAddDVDProcessingDlg* m_form = nullptr;
    bool m_userCanceled = false;
    QMovie* m_animation = nullptr;
    QString m_winMacGif;
};
