#pragma once

#include "mainwindow/itemwidgetcontrolcell.h"

#include <QVariant>

class QCheckBox;

// A row's check box: the row's check state, or (made as "forceSubtitleCheckBox") the row's
// forced-subtitles switch. The row draws the box until it needs a real one.
class ItemWidgetCheckBoxCell : public ItemWidgetControlCell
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

    Mode mode() const { return m_mode; }
    // The box, made now if the row still draws it.
    QCheckBox* checkBox();
    // The state the box shows (or will show once made).
    Qt::CheckState boxState() const;

signals:
    void videoItemDataChanged(const char* key, int role, QVariant value);

public slots:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);
    void onCheckStateChanged(int state);
    void onGetTop(int& top);
    void updateLanguage(const QString& language);

protected:
    QWidget* createControl(QWidget* parent) override;
    QWidget* styledTemplate() const override;
    void drawControl(QPainter* painter, const QStyleOption& base) const override;
    bool controlEnabled() const override;

private:
    void setBoxState(int state);
    QString text() const;

    QCheckBox* madeBox() const;
    // A box of the cell's kind, named for the skin.
    QCheckBox* newBox(QWidget* parent) const;

    Mode m_mode = CheckStateMode;
    bool m_bUpdating = false;
    // The row's check state, from the item.
    int m_nCheckState = Qt::Unchecked;
    // The forced-subtitles switch's state, from the item.
    bool m_bSubtitleEnabled = false;
    bool m_bSubtitleChecked = false;
};
