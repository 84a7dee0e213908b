#pragma once

#include "model/tcvideomodelitem.h"

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QTime>

class TcTrimPieceListView;

namespace Ui {
class TcTrimPieceWidget;
}

// One segment row of the trim editor's list: name, thumbnail, start, end and duration (labels,
// or time fields while the row is current) and a bar showing where the segment lies in the
// source. Times are whole seconds; the row keeps end - start at least its minimum length.
class TcTrimPieceWidget : public QFrame
{
    Q_OBJECT
public:
    enum Button
    {
        RemoveButton = 0,
        UpButton = 1,
        DownButton = 2
    };

    explicit TcTrimPieceWidget(QWidget* parent = nullptr);
    ~TcTrimPieceWidget() override;

    void setPiece(const QString& name, int duration, int start, int end, int minLength,
                  TcVideoModelItem* sourceItem);
    void setName(const QString& text);
    QString name() const;
    void setThumbnail(const QImage& image, bool own);
    QImage thumbnail() const { return m_thumbnail; }
    bool ownThumbnail() const { return m_ownThumbnail; }
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    void updateButtons(bool locked, const TcTrimPieceListView* list);

    int duration() const { return m_duration; }
    int start() const { return m_start; }
    int end() const { return m_end; }
    int minLength() const { return m_minLength; }
    // The segment of the trim row this row came from; null for a new row or once that segment
    // has left the list.
    TcVideoModelItem* sourceItem() const { return m_sourceItem; }

    static int secondsOf(const QTime& time);

signals:
    void trimStartChanged(int value);
    void trimEndChanged(int value);
    void itemClicked(TcTrimPieceWidget* row);
    void btnClicked(TcTrimPieceWidget* row, int code);

public slots:
    void onTrimStartChanged(int value);
    void onTrimEndChanged(int value);
    void onTimeTrimStartChanged(const QTime& time);
    void onTimeTrimEndChanged(const QTime& time);
    void onTimeTrimDurationChanged(const QTime& time);
    void onBtnRemoveClicked();
    void onBtnUpClicked();
    void onBtnDownClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshStart();
    void refreshEnd();

    Ui::TcTrimPieceWidget* m_form;
    int m_duration = 0;
    int m_start = 0;
    int m_end = 0;
    int m_minLength = 0;
    bool m_ownThumbnail = false;
    bool m_editable = false;
    QImage m_thumbnail;
    QPointer<TcVideoModelItem> m_sourceItem;
};
