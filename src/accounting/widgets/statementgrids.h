#pragma once

#include <QList>
#include <QStringList>

class QAbstractItemModel;
class QLabel;
class QTableView;
class QTableWidget;
class QWidget;

// What the statement tabs share: their grids, whose cells align left as drawn, and their figure labels.
namespace qalvor::accounting {

// An empty grid with its headers and column widths (in twips).
QTableWidget *statementGrid(const QString &name, const QStringList &headers, const QList<int> &widths, QWidget *parent);
// A grid over a model of its own, which gives the headers, with its column widths (in twips).
QTableView *statementView(const QString &name, QAbstractItemModel *model, const QList<int> &widths, QWidget *parent);
// Replaces every row under the headers.
void fillGrid(QTableWidget *grid, const QList<QStringList> &rows);
// A figure label reading "0" until the statements are shown.
QLabel *statementFigure(const QString &name, QWidget *parent);

} // namespace qalvor::accounting
