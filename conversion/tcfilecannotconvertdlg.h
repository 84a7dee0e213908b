#pragma once

#include "widgets/kxdialogbase.h"

#include <QStringList>

namespace Ui {
class TcFileCannotConvertDlg;
}

// Lists the files a batch operation had to refuse, one row per file with its reason, and saves
// the list as text ("CannotConvert.txt", in the load-failure lists' format: name, a tab, the
// reason, CR LF per file). It shows and exports only what it is given.
class TcFileCannotConvertDlg : public kxDialogBase
{
    Q_OBJECT
public:
    explicit TcFileCannotConvertDlg(QWidget* parent = nullptr);
    ~TcFileCannotConvertDlg() override;

    void setMessage(const QString& text);
    // Entry i of the reasons belongs to file i.
    void setFiles(const QStringList& fileNames, const QStringList& reasons);
    // Writes the export to the file (replaced whole); false when it cannot be written.
    bool exportTo(const QString& path) const;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onExport();

private:
    Ui::TcFileCannotConvertDlg* m_form;
    QStringList m_lstFileNames;
    QStringList m_lstReasons;
};
