#pragma once

#include "widgets/kxdialogbase.h"

#include <QFile>
#include <QItemSelection>
#include <QPersistentModelIndex>

#include <memory>

namespace Ui {
class TcVideoEditDialog;
}

class QTimer;
class TcVideoEditorEx;
class TcVideoModel;

// The "Edit" dialog: the tabbed editor on the left with Restore All, Apply and Close below,
// and every row of the conversion list on the right, so that a person can switch rows without
// leaving. Changes reach a row through Apply or the save question asked on a row switch and on
// closing.
class TcVideoEditDialog : public kxDialogBase
{
    Q_OBJECT
public:
    explicit TcVideoEditDialog(QWidget* parent = nullptr);
    ~TcVideoEditDialog() override;

    void setPreviewVolume(bool soundOn, int volume);
    bool setEditItem(TcVideoModel* model, const QModelIndex& index, int page);
    bool previewVolume(int& volume) const;
    QModelIndex currentIndex() const;
    int currentPage() const;

    TcVideoEditorEx* editor() const;
    // The answer of the save question: Yes, No or Cancel (QMessageBox values).
    int askSaveChanges();

public slots:
    void reject() override;
    void onItemChangeAotuPlay();
    void onCurrentSelectChange(const QModelIndex& index);

protected slots:
    void onViewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onBtnRestoreAllClicked();
    void onBtnApplyClicked();
    void onBtnCloseClicked();
    void postInit();
    void onGotOutputLog(const QString& text);
    void onEditSettingChanged();
    void onPreviewChildItemChanged();
    void onItemEntered(const QModelIndex& index);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupItemView(TcVideoModel* model);
    void applyAutoPreviewRule();
    void updateButtons();

    std::unique_ptr<Ui::TcVideoEditDialog> m_form;
    TcVideoModel* m_model = nullptr;
    QPersistentModelIndex m_index;
    int m_page = 1;
    QTimer* m_autoPreviewTimer = nullptr;
    QFile m_log;
};
