#pragma once

#include <QWidget>

// The application's top-level frame window.
class MainWindowBase : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindowBase(QWidget* parent = nullptr);
    ~MainWindowBase() override;
};
