#pragma once

#include "accounting/journallisting.h"
#include "core/keyedblocks.h"
#include "ledger/journalstorage.h"

#include <QAbstractTableModel>


namespace qalvor {
class YearDatabase;
}

namespace qalvor::accounting {

// The general journal grid: the listed lines, then the totals row. A year is two hundred thousand
// lines: the model holds their keys only and reads the lines a screen needs, a block at a time. A line
// gone since the listing shows as an empty row.
class JournalLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Debit, Credit, Side, Account, Text, Ord, Date, Time, User, ColumnCount };
    // Reads from the working year at the time of reading, so that a reopened year is followed.
    JournalLinesModel(YearDatabase &year, QObject *parent);

    void setListing(JournalListing listing);
    QString text(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The stored lines could not be read; emitted once per listing, with the database's words.
    void readFailed(const QString &detail);

private:
    JournalListing m_listing;
    KeyedBlocks<ledger::StoredJournalLine> m_lines;
};

} // namespace qalvor::accounting
