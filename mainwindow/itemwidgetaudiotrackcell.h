#pragma once

#include "mainwindow/itemwidgetcell.h"

#include <QObject>
#include <QVariant>

class CComboBox;

// The row's audio track choice: one entry per audio stream of the source and, for sources
// with video, "No Audio". A choice the row's profile refuses is taken back.
class ItemWidgetAudioTrackCell : public QObject, public ItemWidgetCell
{
    Q_OBJECT
public:
    ItemWidgetAudioTrackCell();
    ~ItemWidgetAudioTrackCell() override;

    QString cellTypeName() const override;
    void createWidget(TcVideoModelItem* item) override;
    QWidget* widget() override;

    CComboBox* comboBox() const { return m_pCombo; }
    bool holdsNoAudioEntry() const { return m_bHoldsNoAudio; }

public slots:
    void onAudioTrackSelectChanged(int position);
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);
    void updateLanguage(const QString& language);

private:
    void fill();

    CComboBox* m_pCombo = nullptr;
    bool m_bHoldsNoAudio = true;
    int m_nChosen = 0;
};
