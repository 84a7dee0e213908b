#pragma once

#include "widgets/kxdialogbase.h"

#include <QFile>
#include <QModelIndex>

#include <memory>

namespace Ui {
class TcVideoEditDlg;
}

class QAbstractButton;
class TcVideoEditor;

// The "Edit" dialog of the single-page editor: the editor above OK, Cancel and Restore
// Defaults. It starts the preview once its loop runs, writes the preview's log lines to a file of
// its own, and asks before changes are dropped. The row changes only when the caller, after an
// accepted dialog, calls applyToItem.
class TcVideoEditDlg : public kxDialogBase
{
    Q_OBJECT
public:
    explicit TcVideoEditDlg(QWidget* parent = nullptr);
    ~TcVideoEditDlg() override;

    void setPreviewVolume(bool soundOn, int volume);
    bool setEditItem(const QModelIndex& index, int tab);
    bool previewVolume(int& volume) const;
    bool applyToItem(const QModelIndex& index, bool& applyToAll);
    TcVideoEditor* editor() const;
    int askSaveChanges();
    // The file the preview's log lines go to.
    static QString logPath();

public slots:
    void on_buttonBoxClicked(QAbstractButton* button);
    void onGotOutputLog(QString strLog);
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::TcVideoEditDlg> m_form;
    QFile m_log;
};
