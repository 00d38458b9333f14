/*
 * Keeps a receiving grid's rows in memory: reset loads the held ones, pick appends waiting ones,
 * and takeBack or markBrought ends the waiting.
 */
#include "years/picklist.h"

namespace qalvor::years {

PickList::PickList(int keyColumn)
    : m_keyColumn(keyColumn)
{
}

void PickList::reset(const QList<QStringList> &present)
{
    m_rows.clear();
    for (const QStringList &cells : present)
        m_rows.append({cells, false});
}

bool PickList::pick(const QStringList &cells)
{
    // A row too short to have the key column yields an empty key, so two such rows count as
    // duplicates.
    const QString key = cells.value(m_keyColumn);
    for (const PickRow &row : m_rows) {
        if (row.cells.value(m_keyColumn) == key)
            return false;
    }
    m_rows.append({cells, true});
    return true;
}

bool PickList::isPending(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).pending;
}

bool PickList::takeBack(int row)
{
    if (!isPending(row))
        return false;
    // The rows below move up by one, so indexes taken earlier from pendingRows no longer fit.
    m_rows.removeAt(row);
    return true;
}

QList<int> PickList::pendingRows() const
{
    QList<int> rows;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows.at(r).pending)
            rows << r;
    }
    return rows;
}

void PickList::markBrought(int row, int cell, const QString &text)
{
    // The index is not checked here: the caller must pass an existing row.
    PickRow &picked = m_rows[row];
    picked.pending = false;
    if (cell >= 0 && cell < picked.cells.size())
        picked.cells[cell] = text;
}

} // namespace qalvor::years
