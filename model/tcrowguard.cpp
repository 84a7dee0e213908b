/*
 * Defers the list's own removals while the guard lives, and keeps held rows as guarded pointers
 * that are checked against the list on every read. The constructor calls holdRows once and release
 * calls releaseRows at most once, so the model's holds stay paired.
 */
#include "model/tcrowguard.h"

#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"

TcRowGuard::TcRowGuard(TcVideoModel* model) : m_model(model)
{
    if (m_model) {
        m_model->holdRows();
        m_bHolding = true;
    }
}

TcRowGuard::TcRowGuard(TcVideoModel* model, const QModelIndex& row) : TcRowGuard(model)
{
    hold(row);
}

TcRowGuard::TcRowGuard(TcVideoModel* model, TcVideoModelItem* row) : TcRowGuard(model)
{
    hold(row);
}

TcRowGuard::~TcRowGuard()
{
    release();
}

void TcRowGuard::hold(const QModelIndex& row)
{
    // An index of another model is held as gone instead of being looked up in this list.
    hold(row.model() == m_model.data() ? TcVideoModel::itemFromIndex(row) : nullptr);
}

void TcRowGuard::hold(TcVideoModelItem* row)
{
    // A row that is not listed is held as gone: the code must not use it afterwards either.
    m_rows.append(m_model && m_model->containsItem(row) ? row : nullptr);
}

void TcRowGuard::release()
{
    if (!m_bHolding)
        return;
    m_bHolding = false;
    if (m_model)
        m_model->releaseRows();
}

TcVideoModelItem* TcRowGuard::item(int n) const
{
    if (!m_model || n < 0 || n >= m_rows.size())
        return nullptr;
    TcVideoModelItem* row = m_rows.at(n).data();
    // QPointer turns null only on deletion; containsItem also rejects a row taken out of the list
    // but still alive.
    return m_model->containsItem(row) ? row : nullptr;
}

QModelIndex TcRowGuard::index(int n, int column) const
{
    TcVideoModelItem* row = item(n);
    return row ? m_model->indexFromItem(row, column) : QModelIndex();
}

bool TcRowGuard::isValid() const
{
    if (m_rows.isEmpty())
        return false;
    for (int n = 0; n < m_rows.size(); ++n) {
        if (!item(n))
            return false;
    }
    return true;
}
