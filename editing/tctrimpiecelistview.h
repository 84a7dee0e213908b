#pragma once

#include <QList>
#include <QScrollArea>

class QFrame;
class QVBoxLayout;
class TcTrimPieceWidget;
class TcVideoModelItem;

// The trim editor's segment list: one TcTrimPieceWidget per segment, in the order the segments
// will have in the trim row, exactly one of them current (styled through the property
// "currentSel"). Rows move and go through their own buttons; the editor reads the times from
// the rows.
class TcTrimPieceListView : public QScrollArea
{
    Q_OBJECT
public:
    explicit TcTrimPieceListView(QWidget* parent = nullptr);
    ~TcTrimPieceListView() override;

    TcTrimPieceWidget* addPiece(int duration, int start, int end, int minLength,
                                TcVideoModelItem* sourceItem);
    TcTrimPieceWidget* insertPiece(int index, int duration, int start, int end, int minLength,
                                   TcVideoModelItem* sourceItem);
    bool removePiece(TcTrimPieceWidget* row, bool selectNeighbour);
    bool movePieceUp(TcTrimPieceWidget* row);
    bool movePieceDown(TcTrimPieceWidget* row);
    void selectPiece(TcTrimPieceWidget* row);
    void setPiecesLocked(bool locked);
    void renumber();
    void retranslate();
    void ensurePieceVisible(TcTrimPieceWidget* row);

    int count() const { return m_rows.size(); }
    TcTrimPieceWidget* pieceAt(int index) const;
    int indexOf(const TcTrimPieceWidget* row) const;
    // Compares addresses only, so a row that was destroyed may be asked about.
    bool contains(const void* row) const;
    TcTrimPieceWidget* currentPiece() const { return m_current; }
    int totalDuration() const;

    static QString pieceName(int number);

signals:
    void currentItemChanged(TcTrimPieceWidget* row);

public slots:
    void procItemClicked(TcTrimPieceWidget* row);
    void procEnsureMoveItemVisible();
    void onPieceBtnClicked(TcTrimPieceWidget* row, int code);

private:
    bool movePiece(TcTrimPieceWidget* row, int step);

    QFrame* m_content = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QList<TcTrimPieceWidget*> m_rows;
    TcTrimPieceWidget* m_current = nullptr;
    TcTrimPieceWidget* m_moveTarget = nullptr;
    bool m_locked = false;
};
