#pragma once

#include <QList>
#include <QStringList>

class QWidget;

class QChartView;

namespace qalvor {
class ExactNumber;
}

namespace qalvor::accounting {

// A one-row bar chart of a class revenue view: one bar per column, the first column at the right.
QChartView *revenueChart(const QString &objectName, const QStringList &columns, QWidget *parent);
// Shows one value per column, in the columns' order.
void showBars(QChartView *chart, const QList<ExactNumber> &values);

} // namespace qalvor::accounting
