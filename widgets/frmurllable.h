#pragma once

#include <QFrame>

class QLabel;
namespace Ui {
class frmUrlLable;
}

// A one-label frame carrying a clickable link (the main window's "More Deals" link in the menu
// strip). The label opens its links in the default browser itself.
class frmUrlLable : public QFrame
{
    Q_OBJECT
public:
    explicit frmUrlLable(QWidget* parent = nullptr);
    ~frmUrlLable() override;

    void setText(const QString& text);
    QString text() const;
    QLabel* label() const;

private:
    Ui::frmUrlLable* m_form;
};
