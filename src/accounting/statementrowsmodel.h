#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace qalvor::accounting {

// What a statement grid's model gives for a cell of that text, and for a header, in any role: the
// cells align left as drawn, as in the statements' other grids.
QVariant statementCell(const QString &text, int role);
QVariant statementHeader(const QStringList &headers, int section, Qt::Orientation orientation, int role);

// A statement grid over rows already computed: the view asks only for the rows it shows, so that an
// account's ledger of a whole year is shown at once however long it is.
class StatementRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    StatementRowsModel(QStringList headers, QObject *parent);

    void setRows(QList<QStringList> rows);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
};

} // namespace qalvor::accounting
