#pragma once

#include <QList>
#include <QStringList>

namespace qalvor::years {

// A row of a receiving grid: held by the receiving year, or picked from the source year and waiting
// to be brought.
struct PickRow {
    QStringList cells;
    bool pending = false;
};

// The rows of a receiving grid and the rules of picking: a source row whose key the grid already
// holds is not picked again; only a waiting row can be taken back.
class PickList {
public:
    explicit PickList(int keyColumn);

    const QList<PickRow> &rows() const { return m_rows; }
    // The rows of the receiving year, none waiting.
    void reset(const QList<QStringList> &present);
    void clear() { m_rows.clear(); }

    // Adds the row as waiting unless a row has the same key (exactly); true when added.
    bool pick(const QStringList &cells);
    // Whether the row is one that waits.
    bool isPending(int row) const;
    // Removes a waiting row; false for any other.
    bool takeBack(int row);
    // The waiting rows, top to bottom.
    QList<int> pendingRows() const;
    // The row is held by the receiving year now; `cell` of it takes `text` when given.
    void markBrought(int row, int cell = -1, const QString &text = QString());

private:
    int m_keyColumn;
    QList<PickRow> m_rows;
};

} // namespace qalvor::years
