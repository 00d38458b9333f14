#pragma once

#include "accounting/incomestatement.h"
#include "core/keyedblocks.h"

#include <QAbstractTableModel>

#include <functional>

namespace qalvor::accounting {

// A long detail grid of the income statement: the model holds its rows' keys only and reads the rows a
// screen needs, a block at a time. A row gone since the statement was computed shows empty.
class DetailRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Reads the rows of some keys at the time they are shown, from the year in use then.
    using Read = std::function<QList<DetailRow>(const QList<qint64> &keys)>;

    DetailRowsModel(Read read, QStringList headers, QObject *parent);

    void setKeys(QList<qint64> keys);
    QString text(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The stored rows could not be read; emitted once per listing, with the database's words.
    void readFailed(const QString &detail);

private:
    QStringList m_headers;
    KeyedBlocks<DetailRow> m_rows;
};

} // namespace qalvor::accounting
