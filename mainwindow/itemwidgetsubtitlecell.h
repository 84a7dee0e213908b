#pragma once

#include "mainwindow/itemwidgettrackcell.h"

#include <QVariant>

// The row's subtitle choice: one entry per subtitle stream and "No Subtitle". The main window
// applies a chosen stream; "No Subtitle" is applied here.
class ItemWidgetSubtitleCell : public ItemWidgetTrackCell
{
    Q_OBJECT
public:
    ItemWidgetSubtitleCell();
    ~ItemWidgetSubtitleCell() override;

    QString cellTypeName() const override;
    void createWidget(TcVideoModelItem* item) override;

signals:
    void videoItemDataChanged(const char* key, int role, QVariant value);

public slots:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);
    void onSubtitleSelectChanged(int position);
    void updateLanguage(const QString& language);

protected:
    void entryChosen(int index) override { onSubtitleSelectChanged(index); }

private:
    void fill();
};
