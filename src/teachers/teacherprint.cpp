/*
 * Copies the teacher list and the registers into their print tables, and lays out the reports
 * drawn from those tables. The write functions turn page data into storage rows and hand them to
 * the refill functions, while reports() pairs each report with its table and a layout function.
 * The two halves meet only through the table columns: a layout looks up its values by column name
 * in the rows it receives. A register's name, serial, period and total are repeated on its rows,
 * and the layout reads them back from the first one.
 */
#include "teachers/teacherprint.h"

#include "core/displaytext.h"
#include "core/exactnumber.h"
#include "core/yeardatabase.h"
#include "teachers/teacherprintstorage.h"
#include "teachers/teachertexts.h"

#include <QDate>

namespace qalvor::teachers::print {
namespace {

using registers::Kind;

// One printed column: the print table's column to read, its header and the weight given to the
// report table. The field is a bare pointer, so it must point to text that outlives the layout,
// such as the string literals used here.
struct Shown {
    const char *field;
    QString caption;
    double weight;
};

// Print rows hold dates as ISO text, so "2024-03-05" becomes "05/03/2024"; a text that is no date,
// the empty one included, is returned as it is.
QString shownDate(const QString &iso)
{
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

QString tabOf(Kind kind)
{
    switch (kind) {
    case Kind::Hourly:
        return texts::kHourlyTab;
    case Kind::Monthly:
        return texts::kMonthlyTab;
    case Kind::Percentage:
        break;
    }
    return texts::kPercentageTab;
}

// The field names must be among those the storage writes for the same kind. The monthly table also
// stores "tot", which is not printed because it equals "mon".
std::vector<Shown> registerColumns(Kind kind)
{
    using namespace texts;
    switch (kind) {
    case Kind::Hourly:
        return {{"dat", kDateHeader, 1.3},  {"cla", kClassHeader, 1.4},  {"de", kFromHeader, 0.6},
                {"a", kToHeader, 0.6},      {"nbr", kHoursHeader, 0.6},  {"mon", kAmountHeader, 1.0},
                {"tot", kTotalHeader, 1.1}, {"prm", kBonusHeader, 1.0},  {"rtr", kArrearsHeader, 1.0}};
    case Kind::Monthly:
        return {{"dat", kDateHeader, 1.3},  {"cla", kClassHeader, 1.5},  {"moi", kMonthHeader, 1.2},
                {"mon", kAmountHeader, 1.2}, {"prm", kBonusHeader, 1.2}, {"rtr", kArrearsHeader, 1.2}};
    case Kind::Percentage:
        break;
    }
    return {{"dat", kDateHeader, 1.3},  {"cla", kClassHeader, 1.5}, {"moi", kMonthHeader, 1.2},
            {"nbr", kTeachingHoursHeader, 1.4}, {"prm", kBonusHeader, 1.2}, {"rtr", kArrearsHeader, 1.2}};
}

// Builds headers and cells from the same column list, so they cannot get out of step.
reports::Table tableOf(const std::vector<Shown> &columns, const reports::Rows &rows)
{
    reports::Table table;
    for (const Shown &column : columns)
        table.columns.push_back({column.caption, column.weight, Qt::AlignCenter});
    for (int row = 0; row < rows.count(); ++row) {
        QStringList cells;
        for (const Shown &column : columns) {
            const QString value = rows.at(row, QLatin1String(column.field));
            // "dat" is the one field reformatted here; the period bounds "dat1" and "dat2" are no
            // table columns and are formatted by registerLayout.
            cells << (QLatin1String(column.field) == QLatin1String("dat") ? shownDate(value) : value);
        }
        table.rows.push_back(cells);
    }
    return table;
}

reports::Document listLayout(const QString &name, const reports::ReportInput &input)
{
    using namespace texts;
    reports::DocumentBuilder builder(name, input.heading, QPageLayout::Landscape);
    builder.addTable(tableOf({{"ser", kSerial, 1.2},
                              {"nom", kListName, 2.6},
                              {"tel", kPhone, 1.3},
                              {"mat", kListSubject, 1.5},
                              {"dat", kJoined, 1.2},
                              {"adr", kAddress, 2.6}},
                             input.rows));
    return builder.finish();
}

// The shared layout of the three registers; the kind changes nothing but the table's columns.
reports::Document registerLayout(Kind kind, const QString &name, const reports::ReportInput &input)
{
    using namespace texts;
    const reports::Rows &rows = input.rows;
    // Head values are the same on each row, so row 0 is enough. The count is checked first because
    // an empty register has no row 0; the head texts are then empty.
    const auto first = [&](const char *field) { return rows.count() > 0 ? rows.at(0, QLatin1String(field)) : QString(); };
    reports::DocumentBuilder builder(name, input.heading);
    builder.addText(isolateNumbers(kName + QStringLiteral(": ") + first("nom") + QStringLiteral("     ")
                                                    + kSerial + QStringLiteral(": ") + first("ser")),
                    reports::DocumentBuilder::kBodySize * 1.1, true);
    builder.addText(isolateNumbers(kPeriodFrom + u' ' + shownDate(first("dat1")) + QStringLiteral("   ")
                                                    + kToHeader + u' ' + shownDate(first("dat2"))),
                    reports::DocumentBuilder::kBodySize, true);
    builder.addTable(tableOf(registerColumns(kind), rows));
    builder.addText(QString());
    // The total was computed when the register was written; it is printed here as stored and not
    // added up again from the rows.
    builder.addText(isolateNumbers(kPrintTotal + QStringLiteral(": ") + first("tos")),
                    reports::DocumentBuilder::kBodySize * 1.1, true);
    return builder.finish();
}

// A report definition holds a plain function taking a name and an input, with no room for a kind,
// so each kind has its own small function that supplies it.
reports::Document hourlyLayout(const QString &name, const reports::ReportInput &input)
{
    return registerLayout(Kind::Hourly, name, input);
}

reports::Document monthlyLayout(const QString &name, const reports::ReportInput &input)
{
    return registerLayout(Kind::Monthly, name, input);
}

reports::Document percentageLayout(const QString &name, const reports::ReportInput &input)
{
    return registerLayout(Kind::Percentage, name, input);
}

// The values are given by position and must follow the member order of RegisterRow: he1 goes to de
// and he2 to a.
storage::RegisterRow rowOf(Kind kind, const registers::Line &line)
{
    // For a percentage line this value goes unused, since that register's table has no "tot"
    // column.
    const QString tot = kind == Kind::Hourly ? registers::hourlyTotal(line) : line.mon;
    return {line.date, line.cla, line.he1, line.he2, line.moi, line.nbr, line.mon, tot, line.prm, line.rtr};
}

} // namespace

// The report and its print table share one name, so it is taken from the storage rather than
// spelled again.
QString reportOf(Kind kind)
{
    return storage::registerTable(kind);
}

// Adds up exact numbers. A line with nbr "2", mon "150", prm "50" and rtr "0" adds 350 as hourly
// (300 + 50), 200 as monthly (150 + 50) and 50 as percentage. With no lines the total stays at its
// starting value.
QString totalOf(Kind kind, const QList<registers::Line> &lines)
{
    ExactNumber total;
    for (const registers::Line &line : lines) {
        total = total + ExactNumber::readLeading(line.prm) + ExactNumber::readLeading(line.rtr);
        // Reads back the same text that rowOf puts in the "tot" column, so the total agrees with
        // the printed line totals.
        if (kind == Kind::Hourly)
            total = total + ExactNumber::readLeading(registers::hourlyTotal(line));
        else if (kind == Kind::Monthly)
            total = total + ExactNumber::readLeading(line.mon);
    }
    return total.toText();
}

void writeTeacherList(YearDatabase &year, const QList<teachers::storage::TeacherRow> &teachers)
{
    QList<storage::ListRow> rows;
    // The joining date is already stored text and is copied unparsed; the layout formats it when
    // drawing.
    for (const teachers::storage::TeacherRow &teacher : teachers)
        rows << storage::ListRow{teacher.ser, teacher.nom, teacher.tel, teacher.mat, teacher.dat, teacher.adr};
    storage::refillTeacherList(year.withCards(), rows);
}

void writeRegister(YearDatabase &year, const RegisterPrint &print)
{
    QList<storage::RegisterRow> rows;
    for (const registers::Line &line : print.lines)
        rows << rowOf(print.kind, line);
    // The total is worked out once from the full list and travels in the head, which the storage
    // repeats on each row it inserts.
    storage::refillRegister(year.withCards(), print.kind, {print.name, print.serial, print.from, print.to, totalOf(print.kind, print.lines)},
                            rows);
}

QList<reports::Definition> reports()
{
    const QString title = texts::kRegisterTab + QStringLiteral(" - ");
    // The order within each entry matters: report name, table to read, title, an empty member and
    // the layout. The table must be the one whose columns that layout looks up.
    return {{kListReport, storage::listTable(), texts::kListTitle, {}, &listLayout},
            {reportOf(Kind::Hourly), storage::registerTable(Kind::Hourly), title + tabOf(Kind::Hourly), {}, &hourlyLayout},
            {reportOf(Kind::Monthly), storage::registerTable(Kind::Monthly), title + tabOf(Kind::Monthly), {}, &monthlyLayout},
            {reportOf(Kind::Percentage), storage::registerTable(Kind::Percentage), title + tabOf(Kind::Percentage), {},
             &percentageLayout}};
}

} // namespace qalvor::teachers::print
