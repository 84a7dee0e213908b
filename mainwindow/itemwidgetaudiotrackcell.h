#pragma once

#include "mainwindow/itemwidgettrackcell.h"

#include <QVariant>

// The row's audio track choice: one entry per audio stream of the source and, for sources
// with video, "No Audio". A choice the row's profile refuses is taken back.
class ItemWidgetAudioTrackCell : public ItemWidgetTrackCell
{
    Q_OBJECT
public:
    ItemWidgetAudioTrackCell();
    ~ItemWidgetAudioTrackCell() override;

    QString cellTypeName() const override;
    void createWidget(TcVideoModelItem* item) override;

    bool holdsNoAudioEntry() const { return m_bHoldsNoAudio; }

public slots:
    void onAudioTrackSelectChanged(int position);
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);
    void updateLanguage(const QString& language);

protected:
    void entryChosen(int index) override { onAudioTrackSelectChanged(index); }

private:
    void fill();

    bool m_bHoldsNoAudio = true;
    int m_nChosen = 0;
};
