#pragma once

#include "mainwindow/itemwidgetcell.h"

#include <QObject>
#include <QVariant>

class CComboBox;

// The row's subtitle choice: one entry per subtitle stream and "No Subtitle". The main window
// applies a chosen stream; "No Subtitle" is applied here.
class ItemWidgetSubtitleCell : public QObject, public ItemWidgetCell
{
    Q_OBJECT
public:
    ItemWidgetSubtitleCell();
    ~ItemWidgetSubtitleCell() override;

    QString cellTypeName() const override;
    void createWidget(TcVideoModelItem* item) override;
    QWidget* widget() override;

    CComboBox* comboBox() const { return m_pCombo; }

signals:
    void videoItemDataChanged(const char* key, int role, QVariant value);

public slots:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);
    void onSubtitleSelectChanged(int position);
    void updateLanguage(const QString& language);

private:
    void fill();

    CComboBox* m_pCombo = nullptr;
};
