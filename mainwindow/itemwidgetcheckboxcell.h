#pragma once

#include "mainwindow/itemwidgetcell.h"

#include <QObject>
#include <QVariant>

class QCheckBox;

// A row's check box: the row's check state, or (made as "forceSubtitleCheckBox") the row's
// forced-subtitles switch. The cell lives as a child of its check box.
class ItemWidgetCheckBoxCell : public QObject, public ItemWidgetCell
{
    Q_OBJECT
public:
    enum Mode
    {
        CheckStateMode,
        ForcedSubtitleMode
    };

    explicit ItemWidgetCheckBoxCell(Mode mode = CheckStateMode);
    ~ItemWidgetCheckBoxCell() override;

    QString cellTypeName() const override;
    void createWidget(TcVideoModelItem* item) override;
    QWidget* widget() override;

    Mode mode() const { return m_mode; }
    QCheckBox* checkBox() const { return m_pCheckBox; }

signals:
    void videoItemDataChanged(const char* key, int role, QVariant value);

public slots:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);
    void onCheckStateChanged(int state);
    void onGetTop(int& top);
    void updateLanguage(const QString& language);

private:
    void setBoxState(int state);

    QCheckBox* m_pCheckBox = nullptr;
    Mode m_mode = CheckStateMode;
    bool m_bUpdating = false;
};
