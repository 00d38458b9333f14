#include "accounting/widgets/revenuechart.h"

#include "core/exactnumber.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QValueAxis>

#include <algorithm>

namespace qalvor::accounting {

QChartView *revenueChart(const QString &objectName, const QStringList &columns, QWidget *parent)
{
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    // Narrow margins leave the columns' names their room on a small screen.
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto *series = new QBarSeries(chart);
    auto *bars = new QBarSet(QString(), series);
    // Charts are not mirrored: the columns are laid out from the right by reversing them.
    QStringList categories = columns;
    std::reverse(categories.begin(), categories.end());
    for (qsizetype i = 0; i < columns.size(); ++i)
        bars->append(0);
    series->append(bars);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart->addSeries(series);
    auto *names = new QBarCategoryAxis(chart);
    names->append(categories);
    // The names whole, never cut to "الم…" where the axis measures their room short: in the application's
    // font a size smaller they fit between their neighbours on a 1024-pixel screen.
    QFont small;
    small.setPointSizeF(small.pointSizeF() * 0.9);
    names->setLabelsFont(small);
    names->setTruncateLabels(false);
    chart->addAxis(names, Qt::AlignBottom);
    series->attachAxis(names);
    auto *values = new QValueAxis(chart);
    values->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(values, Qt::AlignRight);
    series->attachAxis(values);

    auto *view = new QChartView(chart, parent);
    view->setObjectName(objectName);
    view->setLayoutDirection(Qt::LeftToRight);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void showBars(QChartView *view, const QList<ExactNumber> &values)
{
    auto *series = static_cast<QBarSeries *>(view->chart()->series().constFirst());
    QBarSet *bars = series->barSets().constFirst();
    double low = 0;
    double high = 0;
    const qsizetype count = values.size();
    for (qsizetype i = 0; i < count; ++i) {
        const double value = values.at(i).toText().toDouble();
        bars->replace(int(count - 1 - i), value);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    auto *axis = static_cast<QValueAxis *>(view->chart()->axes(Qt::Vertical).constFirst());
    // A little room above the highest bar for its label.
    const double room = (high - low) * 0.1 + 1;
    axis->setRange(low < 0 ? low - room : 0, high + room);
    axis->applyNiceNumbers();
}

} // namespace qalvor::accounting
