/*
 * Turns a payments spreadsheet into the lines a student's account can take, and steps through
 * serials. The table is read whole into rows of raw text; the rows of one serial then become
 * pending lines with fee, paid and remaining amounts worked out. Serials and amounts are compared
 * as exact numbers, not as texts. Nothing here writes to a database.
 */
#include "fees/batchimport.h"

#include "core/exactnumber.h"
#include "core/numberreading.h"
#include "core/schoolmonths.h"
#include "fees/feestexts.h"
#include "platform/spreadsheeterror.h"
#include "platform/xlsxreader.h"

namespace qalvor::fees {
namespace {

const QStringList &monthColumns()
{
    // The order is a rule: position i here becomes months[i] of an ImportRow, which importedLines
    // pairs with entry i of schoolmonths::months(). Names are lower case because the headings are
    // lowered before the lookup.
    static const QStringList columns = {QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec"),
                                        QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"),
                                        QStringLiteral("avr"), QStringLiteral("mai"), QStringLiteral("jun")};
    return columns;
}

bool paidSomething(const QString &amount)
{
    return !amount.isEmpty() && ExactNumber::readLeading(amount) > ExactNumber();
}

} // namespace

QList<ImportRow> readImportTable(const QString &path)
{
    const XlsxSheet sheet = XlsxSheet::readFirstSheet(path);
    QHash<QString, int> columnOf;
    // When two headings read the same, the later column replaces the earlier one.
    for (int column = 1; column <= sheet.lastColumn(); ++column)
        columnOf.insert(sheet.text(1, column).trimmed().toLower(), column);
    QList<int> wanted;
    for (const QString &name : QStringList{QStringLiteral("ser"), QStringLiteral("fra")} + monthColumns()) {
        if (!columnOf.contains(name))
            throw SpreadsheetError(QStringLiteral("the column %1 is missing").arg(name));
        wanted << columnOf.value(name);
    }
    QList<ImportRow> rows;
    for (int row = 2; row <= sheet.lastRow(); ++row) {
        ImportRow imported{sheet.text(row, wanted[0]), sheet.text(row, wanted[1]), {}};
        // The first two wanted columns are ser and fra, so the months start at index 2.
        for (int i = 2; i < wanted.size(); ++i)
            imported.months << sheet.text(row, wanted[i]);
        rows.append(std::move(imported));
    }
    return rows;
}

QList<PendingLine> importedLines(const QList<ImportRow> &rows, const QString &typedSerial, const QString &registrationFee,
                                 const QString &monthlyFee, const QDate &paymentDate)
{
    const ExactNumber serial = ExactNumber::readLeading(typedSerial);
    const QList<schoolmonths::Month> &months = schoolmonths::months();
    QList<PendingLine> lines;
    const auto add = [&lines](const QString &label, const QString &feeText, const QString &amount, int month) {
        const ExactNumber paid = ExactNumber::readLeading(amount);
        lines.append({label, feeText, paid.toText(), (ExactNumber::readLeading(feeText) - paid).toText(), month});
    };
    for (const ImportRow &row : rows) {
        // Several rows may carry the serial, and each adds its own lines: "0012" and "12" both
        // match a typed "12".
        if (ExactNumber::readLeading(row.ser) != serial)
            continue;
        for (int i = 0; i < row.months.size(); ++i) {
            if (paidSomething(row.months[i]))
                add(months[i].name, monthlyFee, row.months[i], months[i].number);
            // The registration comes right after October.
            if (i == 0 && paidSomething(row.registration))
                add(texts::kRegistration, registrationFee, row.registration, paymentDate.month());
        }
    }
    return lines;
}

bool walkTries(const QString &serial, const QString &last)
{
    // Compared as numbers, "9" comes before "10", which a text comparison would reverse. Equal
    // serials give false.
    return ExactNumber::readLeading(serial) < ExactNumber::readLeading(last);
}

QString nextSerial(const QString &typed)
{
    return (ExactNumber::readLeading(typed) + 1).toText();
}

PendingTotals receiptLabels(const QList<AccountLine> &lines)
{
    ExactNumber paid;
    ExactNumber remaining;
    QStringList months;
    for (const AccountLine &line : lines) {
        months << line.moi;
        // An amount that doesn't read as a number counts as 0, but the line's month label is still
        // listed.
        paid = paid + ExactNumber::read(line.pay).value_or(ExactNumber());
        remaining = remaining + ExactNumber::read(line.res).value_or(ExactNumber());
    }
    return {paid.toText(), remaining.toText(), months.join(QStringLiteral(" + "))};
}

} // namespace qalvor::fees
