#pragma once

#include <QFrame>
#include <QStringList>

#include <memory>

namespace Ui {
class GettingStartedFrm;
}

// The page shown in place of the empty conversion list: a short numbered recipe whose rows
// follow what the product offers (sources, editing, editor generation, audio only). Files
// dropped on it are handed on.
class GettingStartedFrm : public QFrame
{
    Q_OBJECT
public:
    explicit GettingStartedFrm(QWidget* parent = nullptr);
    ~GettingStartedFrm() override;

signals:
    void fileDropped(const QStringList& lstFiles);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyBackground();
    void applyProductRules();

    std::unique_ptr<Ui::GettingStartedFrm> ui;
};
