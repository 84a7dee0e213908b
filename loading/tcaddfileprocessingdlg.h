#pragma once

#include "widgets/kxdialogbase.h"

namespace Ui {
class TcAddFileProcessingDlg;
}

// The modal companion of an add-files request: a scanning page while the list model counts the
// files, then the file being loaded, the last result and the progress. It never ends itself on
// a cancel; it reports the wish and its owner closes it when the loader has finished.
class TcAddFileProcessingDlg : public kxDialogBase
{
    Q_OBJECT

public:
    explicit TcAddFileProcessingDlg(QWidget* parent = nullptr);
    ~TcAddFileProcessingDlg() override;

    // true: the scanning page; false: the progress page.
    void setScanning(bool scanning);
    // With 34 files or more the bar shows at least 4 % once the first result is in.
    void setProgressMaximum(int maximum);
    void setProgressValue(int value);
    void setResultText(const QString& text);
    bool isUserCanceled() const { return m_userCanceled; }

signals:
    void userCancelProcess();

public slots:
    void onBtnCancelClicked();
    void setProcessingFilePath(QString strFilePath);
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void cancelRequested();

    Ui::TcAddFileProcessingDlg* m_form = nullptr;
    bool m_userCanceled = false;
    int m_minimumStep = 0;
};
