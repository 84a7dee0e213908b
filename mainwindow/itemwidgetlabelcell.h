#pragma once

#include "mainwindow/itemwidgetcell.h"

#include <QLabel>

// A label of a row: the row's description (its name), the picture of the source's or the
// output's kind (audio, 2D or 3D video) or the arrow between them.
class ItemWidgetLabelCell : public QLabel, public ItemWidgetCell
{
    Q_OBJECT
public:
    enum Kind
    {
        Description = 0,
        SourceType = 1,
        TargetType = 2,
        Arrow = 3
    };

    explicit ItemWidgetLabelCell(int kind = Description, QWidget* parent = nullptr);
    ~ItemWidgetLabelCell() override;

    QString cellTypeName() const override;
    void createWidget(TcVideoModelItem* item) override;
    QWidget* widget() override { return this; }

    int kind() const { return m_nKind; }
    // The kind picture the label shows for its item (source or target), or the arrow.
    QImage typePicture() const;
    // The picture a label of the kind shows for the item on a row of the level.
    static QImage typePicture(int kind, TcVideoModelItem* item, int level);

public slots:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateTypePicture();

    int m_nKind = Description;
    int m_nLevel = 1;
    QString m_strDescription;
};
