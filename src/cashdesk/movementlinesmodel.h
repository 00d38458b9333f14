#pragma once

#include "core/keyedblocks.h"
#include "ledger/cashlinestorage.h"

#include <QAbstractTableModel>
#include <QList>

#include <optional>

namespace qalvor {
class YearDatabase;
}

namespace qalvor::cashdesk {

// The lines of a listed movement, as its grid shows them. A whole year is a hundred thousand lines:
// the model holds their aun only and reads the lines a screen needs, a block at a time, from the stored
// table. A line deleted since the listing shows as an empty row.
class MovementLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Aut, Statement, Amount, Code, Name, State, Date, Time, Operator, Delete, ColumnCount };
    // Reads from the working year at the time of reading, so that a reopened year is followed.
    MovementLinesModel(YearDatabase &year, QObject *parent);

    void setLines(QList<qint64> auns);
    const QList<qint64> &lines() const { return m_lines.keys(); }
    // The stored line on a row; nothing when the row is out of range, the line is gone or cannot be read.
    std::optional<ledger::MovementLine> lineAt(int row) const;
    QString text(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The stored lines could not be read; emitted once per listing, with the database's words.
    void readFailed(const QString &detail);

private:
    KeyedBlocks<ledger::MovementLine> m_lines;
};

} // namespace qalvor::cashdesk
