#pragma once

#include "widgets/kxdialogbase.h"

#include <QStringList>

namespace Ui {
class TcAddFileResultDlg;
}

// Lists the files an add-files request could not load, with the loader's reasons, one row per file,
// and saves the list as text on request.
class TcAddFileResultDlg : public kxDialogBase
{
    Q_OBJECT

public:
    explicit TcAddFileResultDlg(QWidget* parent = nullptr);
    ~TcAddFileResultDlg() override;

    void setMessageText(const QString& text);
    // names and reasons have the same length; entry i of each belongs together.
    void setFailedFiles(const QStringList& names, const QStringList& reasons);
    // Writes the list to path (what Export does after asking for the file).
    bool exportTo(const QString& path) const;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onExport();

private:
    Ui::TcAddFileResultDlg* m_form = nullptr;
    QStringList m_names;
    QStringList m_reasons;
};
