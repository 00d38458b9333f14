/*
 * Prints the class list by way of a table in the cards database: printClassList refills it with
 * the rows handed in, then opens the report, whose layout reads them back. The report has no
 * filter and prints what the table holds, so the refill must succeed before the report is opened.
 */
#include "students/classlistreport.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/reportservice.h"
#include "platform/reporttexts.h"
#include "students/classliststorage.h"

namespace qalvor::students {
namespace {

struct Shown {
    // Column name in the print table, in plain ASCII because it is read through QLatin1String.
    const char *field;
    QString caption;
    double weight;
    Qt::Alignment alignment;
};

// Array order is column order on paper. Headers and cells both run through it, so they stay
// aligned; each field must be a column of the print table.
const Shown kColumns[] = {
    {"num", QStringLiteral("الرقم"), 0.8, Qt::AlignCenter},
    {"nom", QStringLiteral("الاسم"), 3.0, Qt::AlignRight | Qt::AlignAbsolute},
    {"ser", QStringLiteral("الرقم التسلسلي"), 1.4, Qt::AlignCenter},
    {"tel", QStringLiteral("هاتف الوكيل"), 1.4, Qt::AlignCenter},
    {"adr", QStringLiteral("الرقم الوطني"), 1.6, Qt::AlignCenter},
};

} // namespace

reports::Definition classListReport()
{
    return {kClassListReport, classListPrintTable(), QStringLiteral("قائمة تلاميذ القسم"), {}, &classListLayout};
}

reports::Document classListLayout(const QString &name, const reports::ReportInput &input)
{
    // The class is part of the heading, so that every page of a long list names it.
    reports::Heading heading = input.heading;
    heading.title += QStringLiteral("  -  القسم: ") + QChar(0x2068) + input.rows.at(0, QStringLiteral("cla")) + QChar(0x2069);
    reports::DocumentBuilder builder(name, heading);
    reports::Table table;
    for (const Shown &column : kColumns)
        table.columns.push_back({column.caption, column.weight, column.alignment});
    for (int row = 0; row < input.rows.count(); ++row) {
        QStringList cells;
        for (const Shown &column : kColumns)
            cells << input.rows.at(row, QLatin1String(column.field));
        table.rows.push_back(cells);
    }
    builder.addTable(table);
    builder.addText(QStringLiteral("عدد التلاميذ: ") + QString::number(input.rows.count()),
                    reports::DocumentBuilder::kBodySize, true);
    reports::Document document = builder.finish();
    // The class was added to the page heading only; the document itself keeps the plain title.
    document.title = input.heading.title;
    return document;
}

bool printClassList(AppContext &context, const QString &cla, const ClassListPrintRows &rows)
{
    try {
        // When this throws, the report is not opened, as the table might not hold the rows asked
        // for. The message names the working year, whose cards database could not be used.
        refillClassListPrint(context.year().withCards(), cla, rows);
    } catch (const DatabaseError &error) {
        qWarning("class list print: %s", error.what());
        context.prompter().error(reports::texts::cardsUnavailable(context.session().workingYear()));
        return false;
    }
    return reports::open(context, kClassListReport);
}

} // namespace qalvor::students
