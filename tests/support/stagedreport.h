#pragma once

#include "core/database.h"
#include "platform/reportregistry.h"

// A report of staged cash lines, read whole or a page at a time: what the tests of a report read by
// page compare with.
namespace qalvor::test {

// Stages `count` cash lines ("دفع مبلغ n من طرف تلميذ", amount 10 n) with a closing balance.
inline void stageCashLines(const Database &db, int count)
{
    for (int n = 1; n <= count; ++n) {
        db.run(QStringLiteral("INSERT INTO cards.Tcaisses (dec, mon, cra) VALUES (?, ?, '1234.5')"),
               {QStringLiteral("دفع مبلغ %1 من طرف تلميذ").arg(n), QString::number(n * 10)});
    }
}

inline const std::vector<reports::TableColumn> &cashLineColumns()
{
    static const std::vector<reports::TableColumn> columns{{QStringLiteral("البيان"), 3.0}, {QStringLiteral("المبلغ"), 1.0}};
    return columns;
}

// The statements and amounts of the staged lines, then the balance.
inline reports::Document cashLinesWhole(const QString &name, const reports::ReportInput &input)
{
    reports::DocumentBuilder builder(name, input.heading);
    reports::Table table{cashLineColumns(), {}};
    for (int row = 0; row < input.rows.count(); ++row)
        table.rows.push_back({input.rows.at(row, QStringLiteral("dec")), input.rows.at(row, QStringLiteral("mon"))});
    builder.addTable(table);
    builder.addText(QStringLiteral("الرصيد ") + input.rows.at(0, QStringLiteral("cra")));
    return builder.finish();
}

// The same, its lines read a page at a time.
inline reports::Document cashLinesByPage(const QString &name, const reports::ReportInput &input)
{
    reports::DocumentBuilder builder(name, input.heading);
    builder.addTable(cashLineColumns(), input.staged,
                     [dec = input.rows.fields.indexOf(QStringLiteral("dec")),
                      mon = input.rows.fields.indexOf(QStringLiteral("mon"))](const QStringList &values, QStringList &cells) {
                         cells << values.value(dec) << values.value(mon);
                     });
    builder.addText(QStringLiteral("الرصيد ") + input.rows.at(0, QStringLiteral("cra")));
    return builder.finish();
}

// "whole" and "pages", both reading Tcaisses.
inline reports::Registry cashLinesReports()
{
    reports::Registry registry;
    registry.add({QStringLiteral("whole"), QStringLiteral("Tcaisses"), QStringLiteral("حركة"), {}, &cashLinesWhole});
    registry.add({QStringLiteral("pages"), QStringLiteral("Tcaisses"), QStringLiteral("حركة"), {}, &cashLinesByPage,
                  reports::Reading::ByPage});
    return registry;
}

} // namespace qalvor::test
