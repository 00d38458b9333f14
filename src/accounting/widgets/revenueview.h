#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QChartView;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace qalvor {
class ExactNumber;
}

namespace qalvor::accounting {

struct RevenueTable;

// What a view of the class revenue tab is drawn from: its tab's caption, its figures (caption and label name), its
// grid, chart and show button names and the widths of its grid's columns, in twips.
struct ViewLayout {
    QString caption;
    QList<QPair<QString, QString>> figures;
    QString grid;
    QList<int> widths;
    QString chart;
    QStringList bars;
    QString button;
};

// One view: a top line for its choosers and its show button, the band of figures, the chart on the
// left and the grid on the right.
struct RevenueView {
    QWidget *page = nullptr;
    QStringList headers;
    QHBoxLayout *choosers = nullptr;
    QPushButton *show = nullptr;
    QList<QLabel *> figures;
    QTableWidget *grid = nullptr;
    QChartView *chart = nullptr;
};

RevenueView buildView(const ViewLayout &layout, QWidget *parent);

// Fills the grid with the table's lines, headers first.
void showTable(const RevenueView &view, const RevenueTable &table);
// Empties every cell, the headers too, keeping the rows and columns.
void emptyGrid(const RevenueView &view);
// Writes the figures into their labels, and into the chart's bars when `chart` is true.
void showFigures(const RevenueView &view, const QList<ExactNumber> &values, bool chart);

} // namespace qalvor::accounting
