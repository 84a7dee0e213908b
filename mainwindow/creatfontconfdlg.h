#pragma once

#include "widgets/kxdialogbase.h"

#include <QIcon>
#include <QString>

class QMovie;

namespace Ui {
class CreatFontConfDlg;
}

// Shown while the subtitle font cache is built: a waiting animation and a note that it takes
// about a minute, then the result with OK. Cancel (also Escape and a close request) asks the
// build to stop; the dialog then closes by itself as soon as the build has ended, so it can
// always be closed and never outlives its build.
class CreatFontConfDlg : public kxDialogBase
{
    Q_OBJECT
    // Set by the skin.
    Q_PROPERTY(QString winMacGif READ winMacGif WRITE setWinMacGif)
    Q_PROPERTY(QIcon iconOK READ iconOK WRITE setIconOK)
public:
    explicit CreatFontConfDlg(QWidget* parent = nullptr);
    ~CreatFontConfDlg() override;

    QString winMacGif() const { return m_strWinMacGif; }
    void setWinMacGif(const QString& file) { m_strWinMacGif = file; }
    QIcon iconOK() const { return m_iconOK; }
    void setIconOK(const QIcon& icon) { m_iconOK = icon; }

    void startAnimation();
    bool isFinished() const { return m_bFinished; }
    bool isCancelRequested() const { return m_bCancelRequested; }
    QString infoText() const;

signals:
    // The user wants the build to stop.
    void cancelRequested();

public slots:
    void reject() override;
    void onCreatFinished();

private:
    Ui::CreatFontConfDlg* m_form;
    QMovie* m_pMovie = nullptr;
    QString m_strWinMacGif;
    QIcon m_iconOK;
    bool m_bFinished = false;
    bool m_bCancelRequested = false;
};
