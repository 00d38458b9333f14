/*
 * Describes the printed movement and lays it out from the staging table. movementReport ties the
 * report's name and table to movementLayout, which writes the period, the table of lines and a
 * one-row table of figures. The period and the figures are read from row 0, because every staged
 * row repeats them. The lines go through input.staged instead, reshaped row by row by a function
 * that keeps the last day it converted.
 */
#include "cashdesk/movementreport.h"

#include "core/displaytext.h"
#include "cashdesk/cashtexts.h"
#include "core/sharedtexts.h"

#include <QDate>

namespace qalvor::cashdesk {
namespace {

// One printed column: the staged field it reads, then its heading, weight and alignment.
struct Shown {
    const char *field;
    QString caption;
    double weight;
    Qt::Alignment alignment;
};

QString dayOf(const QString &iso)
{
    // A stored 2024-09-01 prints as 01/09/2024; a text that is no ISO date is printed as it
    // stands.
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

} // namespace

reports::Definition movementReport()
{
    // Lines listed but taken back since (a receipt deleted on the fees tab) leave nothing to print.
    return {kMovementReport, QStringLiteral("Tcaisses"), texts::kTabMovement, {}, &movementLayout, reports::Reading::ByPage,
            sharedtexts::kNoData};
}

reports::Document movementLayout(const QString &name, const reports::ReportInput &input)
{
    using namespace texts;
    const reports::Rows &rows = input.rows;
    reports::DocumentBuilder builder(name, input.heading);
    builder.addText(isolateNumbers(kFrom + u' ' + dayOf(rows.at(0, QStringLiteral("dat1"))) + QStringLiteral("   ")
                                                    + kTo + u' ' + dayOf(rows.at(0, QStringLiteral("dat2")))),
                    reports::DocumentBuilder::kBodySize * 1.1, true);

    // The order here is the order of the printed columns. AlignAbsolute holds the statement at the
    // right edge, where Qt would otherwise mirror AlignRight to the left in a right-to-left
    // layout.
    const Shown columns[] = {
        {"dec", kColStatement, 4.4, Qt::AlignRight | Qt::AlignAbsolute},
        {"mon", kColAmount, 1.3, Qt::AlignCenter},
        {"dat", kColDate, 1.4, Qt::AlignCenter},
        {"heu", kColTime, 1.1, Qt::AlignCenter},
        {"ger", kColOperator, 1.3, Qt::AlignCenter},
    };
    std::vector<reports::TableColumn> lines;
    std::vector<qsizetype> fields;
    qsizetype dateField = -1;
    for (const Shown &column : columns) {
        lines.push_back({column.caption, column.weight, column.alignment});
        // A field the rows do not have gives -1, and value(-1) below then yields an empty cell.
        fields.push_back(rows.fields.indexOf(QLatin1String(column.field)));
        if (qstrcmp(column.field, "dat") == 0)
            dateField = fields.back();
    }
    // Lines of one day follow each other: the day is written once for them all, as the screens and
    // the heading show it.
    builder.addTable(std::move(lines), input.staged,
                     [fields, dateField, storedDay = QString(), shownDay = QString()](const QStringList &values,
                                                                                      QStringList &cells) mutable {
                         for (const qsizetype field : fields) {
                             const QString text = values.value(field);
                             if (field != dateField) {
                                 cells << text;
                                 continue;
                             }
                             // Each row still gets its day; only the conversion is spared. For
                             // 2024-03-05, 2024-03-05 and 2024-03-06 dayOf runs on the first and
                             // third rows. An empty first date equals the initial storedDay, so
                             // the isNull test is what makes it convert.
                             if (text != storedDay || shownDay.isNull()) {
                                 storedDay = text;
                                 shownDay = dayOf(text);
                             }
                             cells << shownDay;
                         }
                     });
    builder.addText(QString());

    reports::Table totals;
    for (const QString &caption : {kPreviousBalance, kTotalIn, kTotalOut, kNetPeriod, kCurrentBalance})
        totals.columns.push_back({caption, 1.0, Qt::AlignCenter});
    QStringList figures;
    // Matched to the captions above by position: crp is the previous balance, moe the money in,
    // mos the money out, dif the net and cra the current balance. Reorder both lists together.
    for (const char *field : {"crp", "moe", "mos", "dif", "cra"})
        figures << rows.at(0, QLatin1String(field));
    totals.rows.push_back(figures);
    builder.addTable(totals);
    return builder.finish();
}

} // namespace qalvor::cashdesk
