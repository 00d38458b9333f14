/*
 * Prints the marks of one subject for a class in two steps. stageSubjectResults copies the grid as
 * shown into a staging table, then openSubjectResults opens the report, whose layout function
 * draws a landscape page from the rows it is given. The averages and totals are carried over from
 * the grid, not worked out again. Staging must succeed before opening, because the report shows
 * what the table holds and not the grid.
 */
#include "students/subjectresults.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/reportservice.h"
#include "platform/reporttexts.h"
#include "students/classmarkstexts.h"
#include "students/markstexts.h"

namespace qalvor::students {

reports::Definition subjectResultsReport()
{
    return {kSubjectResultsReport, QStringLiteral("Tnotesmat"), QStringLiteral("نتائج المادة"), {},
            &subjectResultsLayout};
}

reports::Document subjectResultsLayout(const QString &name, const reports::ReportInput &input)
{
    reports::DocumentBuilder builder(name, input.heading, QPageLayout::Landscape);
    // Class, subject and teacher are repeated on each staged row, so the first row is enough for
    // the headings. With no rows they stay blank after their labels.
    const auto first = [&](const char *field) {
        return input.rows.count() > 0 ? input.rows.at(0, QLatin1String(field)) : QString();
    };
    builder.addText(QStringLiteral("القسم: ") + first("cla"), reports::DocumentBuilder::kBodySize * 1.2, true);
    builder.addText(QStringLiteral("المادة: ") + first("mat"), reports::DocumentBuilder::kBodySize * 1.2, true);
    builder.addText(QStringLiteral("اسم الأستاذ: ") + first("pro"), reports::DocumentBuilder::kBodySize, true);

    // The field list and the table's columns grow side by side, and a cell is placed by its
    // position alone, so each added field needs its column at the same step. Ten tests and three
    // exams make 19 of each.
    QStringList fields{QStringLiteral("num"), QStringLiteral("nom"), QStringLiteral("cof")};
    reports::Table table;
    const QStringList headers = classMarksHeaders();
    // mid(1) drops the first character of the grid's header text; the headings from markstexts are
    // used whole.
    table.columns.push_back({headers.at(classcolumn::kNumber).mid(1), 0.8, Qt::AlignCenter});
    table.columns.push_back({headers.at(classcolumn::kName).mid(1), 3.0, Qt::AlignRight | Qt::AlignAbsolute});
    table.columns.push_back({markstexts::kCoefficientHeader, 0.7, Qt::AlignCenter});
    for (int i = 1; i <= kTestCount; ++i) {
        fields << QStringLiteral("dv%1").arg(i);
        table.columns.push_back({markstexts::kTestStem + QString::number(i), 0.7, Qt::AlignCenter});
    }
    fields << QStringLiteral("mdv");
    table.columns.push_back({markstexts::kTestsAverageHeader, 1.0, Qt::AlignCenter});
    for (int i = 1; i <= kExamCount; ++i) {
        fields << QStringLiteral("ex%1").arg(i);
        table.columns.push_back({markstexts::kExamStem + QString::number(i), 0.7, Qt::AlignCenter});
    }
    fields << QStringLiteral("mmt") << QStringLiteral("tot");
    table.columns.push_back({markstexts::kSubjectAverageHeader, 1.0, Qt::AlignCenter});
    table.columns.push_back({markstexts::kTotalHeader, 1.0, Qt::AlignCenter});
    for (int row = 0; row < input.rows.count(); ++row) {
        QStringList cells;
        for (const QString &field : fields)
            cells << input.rows.at(row, field);
        table.rows.push_back(cells);
    }
    builder.addTable(table);
    return builder.finish();
}

QList<SubjectResultsRow> subjectResultsRows(const QList<ClassMarksRow> &grid)
{
    QList<SubjectResultsRow> rows;
    for (const ClassMarksRow &shown : grid) {
        // The two empty braces are the tests and exams, filled by the loops below in the grid's
        // order.
        SubjectResultsRow row{shown.num, shown.nom, shown.marks.coefficient, {}, shown.testsAverage, {},
                              shown.subjectAverage, shown.total};
        for (const QString &test : shown.marks.tests)
            row.tests << test;
        for (const QString &exam : shown.marks.exams)
            row.exams << exam;
        rows.append(row);
    }
    return rows;
}

bool stageSubjectResults(AppContext &context, const QString &cla, const QString &mat, const QString &pro,
                         const QList<ClassMarksRow> &grid)
{
    // The database is fetched inside the try as well, so a DatabaseError raised there would also
    // end in the office's message and a false result.
    try {
        refillSubjectResults(context.year().withCards(), cla, mat, pro, subjectResultsRows(grid));
        return true;
    } catch (const DatabaseError &error) {
        qWarning("subject results print: %s", error.what());
        context.prompter().error(reports::texts::cardsUnavailable(context.session().workingYear()));
        return false;
    }
}

// Call it after stageSubjectResults has returned true.
bool openSubjectResults(AppContext &context)
{
    return reports::open(context, kSubjectResultsReport);
}

} // namespace qalvor::students
