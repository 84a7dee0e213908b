#pragma once

#include <QList>
#include <QModelIndex>
#include <QPointer>

class TcVideoModel;
class TcVideoModelItem;

// Holds rows of the conversion list across anything that runs its own event loop: a modal
// dialog, a message box, a file dialog. While a guard lives the list counts its rows as held
// (TcVideoModel::rowsHeld), and removals that do not come from the user, such as the rows of
// a disc taken out of its drive, wait until the last guard is gone (TcVideoModel::rowsReleased).
// After the loop has returned, the code asks the guard whether its rows are still in the list
// before it touches them: a row the user removed meanwhile (or one the code's own dialog
// removed) reads as gone, never as a dangling pointer.
//
//     TcRowGuard guard(model, index);
//     dialog.exec();
//     if (TcVideoModelItem* row = guard.item())
//         ... row is still listed ...
class TcRowGuard
{
public:
    // Holds no row yet, only defers the removals.
    explicit TcRowGuard(TcVideoModel* model);
    TcRowGuard(TcVideoModel* model, const QModelIndex& row);
    TcRowGuard(TcVideoModel* model, TcVideoModelItem* row);
    ~TcRowGuard();
    TcRowGuard(const TcRowGuard&) = delete;
    TcRowGuard& operator=(const TcRowGuard&) = delete;

    void hold(const QModelIndex& row);
    void hold(TcVideoModelItem* row);
    // Lets go of the list before the guard goes out of scope.
    void release();

    TcVideoModel* model() const { return m_model; }
    int count() const { return int(m_rows.size()); }
    // The n-th held row while it is still in the list, else null.
    TcVideoModelItem* item(int n = 0) const;
    // Its index in the given column, invalid once the row has gone.
    QModelIndex index(int n = 0, int column = 0) const;
    // Whether every held row is still in the list (false when none is held).
    bool isValid() const;

private:
    QPointer<TcVideoModel> m_model;
    QList<QPointer<TcVideoModelItem>> m_rows;
    bool m_bHolding = false;
};
