/*
 * Fills the print tables behind the three printouts and lays each one out as a document. A write
 * function stores what the tab shows as flat rows, repeating the heading values and totals on each
 * row; the matching layout function takes those repeated values from the first row and the table
 * cells from all of them. The two sides meet only through the print table, so a changed column has
 * to be changed in the write function, the layout and the refill's column list together. reports()
 * ties each table to its layout.
 */
#include "teacherpay/teacherpayprint.h"

#include "core/database.h"
#include "core/displaytext.h"
#include "core/yeardatabase.h"
#include "ledger/ledgertexts.h"
#include "teacherpay/teacherpaystorage.h"
#include "teacherpay/teacherpaytexts.h"

namespace qalvor::teacherpay {
namespace {

// One printed column: the print table field it reads, its caption and its weight among the
// columns.
struct Shown {
    const char *field;
    QString caption;
    double weight;
};

// Turns "2024-03-05" into "05/03/2024". A text that is not a valid ISO date is shown as it stands,
// so an empty or odd value does not stop the print.
QString shownDate(const QString &iso)
{
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

// Heading values and totals are the same on every row of a print table, so the first row can speak
// for the whole print. Without rows the text is empty.
QString first(const reports::Rows &rows, const char *field)
{
    return rows.count() > 0 ? rows.at(0, QLatin1String(field)) : QString();
}

reports::Table tableOf(const std::vector<Shown> &columns, const reports::Rows &rows)
{
    reports::Table table;
    for (const Shown &column : columns)
        table.columns.push_back({column.caption, column.weight, Qt::AlignCenter});
    for (int row = 0; row < rows.count(); ++row) {
        QStringList cells;
        for (const Shown &column : columns) {
            const QString value = rows.at(row, QLatin1String(column.field));
            // Only the field dat is turned into a shown date here; the period's dat1 and dat2 are
            // converted by the layouts themselves, outside the table.
            cells << (QLatin1String(column.field) == QLatin1String("dat") ? shownDate(value) : value);
        }
        table.rows.push_back(cells);
    }
    return table;
}

void addLine(reports::DocumentBuilder &builder, const QString &text, bool larger = false)
{
    builder.addText(isolateNumbers(text), reports::DocumentBuilder::kBodySize * (larger ? 1.1 : 1.0), true);
}

void addTeacher(reports::DocumentBuilder &builder, const reports::Rows &rows)
{
    addLine(builder, texts::kNameHeader + QStringLiteral(": ") + first(rows, "nom") + QStringLiteral("     ")
                         + texts::kSerialHeader + QStringLiteral(": ") + first(rows, "ser"),
            true);
}

reports::Document paymentsLayout(const QString &name, const reports::ReportInput &input)
{
    using namespace texts;
    const reports::Rows &rows = input.rows;
    reports::DocumentBuilder builder(name, input.heading);
    addTeacher(builder, rows);
    addLine(builder, kListFrom + u' ' + shownDate(first(rows, "dat1")) + QStringLiteral("   ") + kListTo + u' '
                         + shownDate(first(rows, "dat2")));
    builder.addTable(tableOf({{"dat", kDateHeader, 1.3}, {"heu", kTimeHeader, 1.0}, {"mon", kAmountHeader, 1.3}}, rows));
    builder.addText(QString());
    addLine(builder, kPaidTotal + QStringLiteral(": ") + first(rows, "tos"), true);
    return builder.finish();
}

reports::Document percentageLayout(const QString &name, const reports::ReportInput &input)
{
    using namespace texts;
    const reports::Rows &rows = input.rows;
    reports::DocumentBuilder builder(name, input.heading, QPageLayout::Landscape);
    addTeacher(builder, rows);
    addLine(builder, kInstitutionPercent + QStringLiteral(": ") + first(rows, "pou") + kPercentSign);
    // These columns stand in the order of cellsOf. The name, serial, percent and dues total, also
    // stored on each row, are printed around the table instead.
    builder.addTable(tableOf({{"moi", kMonthHeader, 0.7},
                              {"cla", kClassHeader, 1.4},
                              {"etu", kStudentsHeader, 1.1},
                              {"pro", kTeachersHeader, 1.1},
                              {"res", kRemainderHeader, 1.1},
                              {"eta", kInstitutionHeader, 1.1},
                              {"bil", kPoolHeader, 1.1},
                              {"hec", kClassHoursHeader, 0.7},
                              {"ppr", kHourShareHeader, 0.9},
                              {"hep", kTeacherHoursHeader, 0.7},
                              {"dus", kDueHeader, 1.1}},
                             rows));
    builder.addText(QString());
    addLine(builder, kPercentageDues + QStringLiteral(": ") + first(rows, "tos"), true);
    return builder.finish();
}

reports::Document balancesLayout(const QString &name, const reports::ReportInput &input)
{
    using namespace texts;
    const reports::Rows &rows = input.rows;
    reports::DocumentBuilder builder(name, input.heading);
    addLine(builder, kFromDate + u' ' + shownDate(first(rows, "dat1")) + QStringLiteral("   ") + kToDate + u' '
                         + shownDate(first(rows, "dat2")),
            true);
    reports::Table table = tableOf({{"ser", kSerialHeader, 1.2},
                                    {"nom", kNameHeader, 2.6},
                                    {"dus", kDueHeader, 1.2},
                                    {"pay", kPaidHeader, 1.2},
                                    {"res", kBalanceHeader, 1.2}},
                                   rows);
    // The closing row leaves serial and name empty and takes its sums from the first row. With
    // nobody listed there is no row to take them from, so it is left out.
    if (rows.count() > 0)
        table.rows.push_back({QString(), QString(), first(rows, "tdu"), first(rows, "tpy"), first(rows, "trs")});
    builder.addTable(table);
    return builder.finish();
}

QString isoOf(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

void writePaymentsPrint(YearDatabase &year, const PrintedTeacher &teacher, const QDate &from, const QDate &to,
                        const QList<Payment> &payments)
{
    const Database &db = year.withCards();
    const QString total = totalOf(payments).toText();
    QList<QVariantList> rows;
    // Values are bound by position, so they must follow the column list in refillUnpaidPrint, from
    // nom to tos. With no payments no row is written, and the printed name, period and total are
    // then empty too.
    for (const Payment &payment : payments)
        rows << QVariantList{teacher.name, teacher.typedSerial, isoOf(from), isoOf(to), payment.dat, payment.heu, payment.mon, total};
    // The refill deletes the old rows before inserting, so both belong in one transaction: if an
    // insert throws, the commit is not reached and the previous print is not lost.
    Transaction transaction(db);
    refillUnpaidPrint(db, rows);
    transaction.commit();
}

void writePercentagePrint(YearDatabase &year, const PrintedTeacher &teacher, const QString &percent,
                          const QString &percentageDues, const QList<PercentageRow> &rows)
{
    const Database &db = year.withCards();
    QList<QVariantList> printed;
    for (const PercentageRow &row : rows) {
        // These four fill nom, ser, pou and tos, and the eleven cells added below make the fifteen
        // values refillPercentagePrint expects.
        QVariantList values{teacher.name, teacher.typedSerial, percent, percentageDues};
        for (const QString &cell : cellsOf(row))
            values << cell;
        printed << values;
    }
    Transaction transaction(db);
    refillPercentagePrint(db, printed);
    transaction.commit();
}

void writeBalancesPrint(YearDatabase &year, const QDate &from, const QDate &to, const QList<Balance> &balances)
{
    const Database &db = year.withCards();
    ExactNumber due;
    ExactNumber paid;
    // The sums need a pass of their own, because even the first stored row carries the final
    // totals. Dues of 300 and 200 with 250 and 200 paid put 500, 450 and 50 on both rows.
    for (const Balance &balance : balances) {
        due = due + balance.due;
        paid = paid + balance.paid;
    }
    QList<QVariantList> rows;
    for (const Balance &b : balances)
        rows << QVariantList{isoOf(from),          isoOf(to),          b.ser,       b.nom,
                             b.due.toText(),       b.paid.toText(),    b.balance().toText(),
                             due.toText(),         paid.toText(),      (due - paid).toText()};
    Transaction transaction(db);
    refillBalancesPrint(db, rows);
    transaction.commit();
}

QList<reports::Definition> reports()
{
    // The table names come from the same functions the refills use, so each report reads the table
    // that its write function filled.
    return {{kUnpaidReport, unpaidTable(), ledger::texts::kTeachers, {}, &paymentsLayout},
            {kPercentageReport, percentageTable(), texts::kPercentageDetails, {}, &percentageLayout},
            {kBalancesReport, balancesTable(), texts::kFollowUpHeading, {}, &balancesLayout}};
}

} // namespace qalvor::teacherpay
