#include "accounting/paymentsheet.h"

#include "accounting/accountingtexts.h"
#include "core/exactnumber.h"
#include "core/gridsort.h"
#include "core/schoolmonths.h"
#include "core/yeardatabase.h"
#include "fees/accountstorage.h"
#include "fees/feestexts.h"
#include "students/studentstorage.h"

#include <QHash>

#include <algorithm>

namespace qalvor::accounting {
namespace {

ExactNumber valueOf(const QString &text)
{
    return ExactNumber::readLeading(text);
}

// The sheet column of a month line's month, or -1 for any other text.
int monthColumn(const QString &moi)
{
    const auto &months = schoolmonths::months();
    for (int index = 0; index < months.size(); ++index) {
        if (months[index].name == moi)
            return kFirstMonthColumn + index;
    }
    return -1;
}

bool summed(int column)
{
    return (column >= kRegistrationColumn && column <= kLastMonthColumn)
           || (column >= kDueColumn && column <= kClaimedColumn);
}

QStringList unpaidRow(const SheetStudent &student, const QString &fee, const QString &monthCount,
                      const ExactNumber &fullDue)
{
    QStringList row(kSheetColumns, QStringLiteral("0"));
    row[0] = student.num;
    row[1] = student.nom;
    row[kFeeColumn] = fee;
    row[kMonthsOwedColumn] = monthCount;
    row[kDueColumn] = fullDue.toText();
    row[kClaimedColumn] = fullDue.toText();
    row[kStateColumn] = texts::kNothingPaid;
    return row;
}

// Fills the row from the student's lines in the order they were written: a month or registration
// paid on several receipts leaves the last line's amount in its cell, while every line adds to the
// paid total.
void applyLines(QStringList &row, const QList<const fees::ClassLine *> &lines, const ExactNumber &fee,
                const QString &monthCount)
{
    ExactNumber paid;
    ExactNumber registration;
    int regularMonths = 0;
    int otherStates = 0;
    for (const fees::ClassLine *line : lines) {
        const bool isRegistration = line->moi == fees::texts::kRegistration;
        if (line->cas == fees::texts::kComplete) {
            if (!isRegistration)
                ++regularMonths;
        } else {
            ++otherStates;
        }
        const ExactNumber pay = valueOf(line->pay);
        if (isRegistration) {
            row[kRegistrationColumn] = line->pay;
            paid = paid + pay;
            registration = pay;
        } else if (const int column = monthColumn(line->moi); column >= 0) {
            row[column] = line->pay;
            paid = paid + pay;
        }
        const ExactNumber owed = otherStates > 0 ? ExactNumber(regularMonths) : valueOf(monthCount);
        const ExactNumber due = fee * owed + registration;
        row[kMonthsOwedColumn] = owed.toText();
        row[kDueColumn] = due.toText();
        row[kPaidColumn] = paid.toText();
        row[kClaimedColumn] = (due - paid).toText();
        row[kStateColumn] = line->cas;
    }
}

} // namespace

QStringList sheetHeadings()
{
    QStringList headings{texts::kColNumber, texts::kColName, fees::texts::kRegistration};
    for (const schoolmonths::Month &month : schoolmonths::months())
        headings << month.name;
    headings << texts::kColMonthlyFee << texts::kColMonthsOwed << texts::kDues << texts::kColPaid
             << texts::kColClaimed << texts::kColState;
    return headings;
}

QList<QStringList> paymentSheet(const QList<SheetStudent> &students, const QList<fees::ClassLine> &lines,
                                const QString &fee, const QString &monthCount)
{
    QHash<QString, QList<const fees::ClassLine *>> linesByNumber;
    for (const fees::ClassLine &line : lines)
        linesByNumber[line.num].append(&line);

    const ExactNumber feeValue = valueOf(fee);
    const ExactNumber fullDue = feeValue * valueOf(monthCount);
    QList<QStringList> rows;
    rows.reserve(students.size() + 1);
    for (const SheetStudent &student : students) {
        QStringList row = unpaidRow(student, fee, monthCount, fullDue);
        applyLines(row, linesByNumber.value(student.num), feeValue, monthCount);
        rows.append(std::move(row));
    }

    QStringList totals(kSheetColumns);
    totals[0] = texts::kTotalRow;
    for (int column = 0; column < kSheetColumns; ++column) {
        if (!summed(column))
            continue;
        ExactNumber sum;
        for (const QStringList &row : rows)
            sum = sum + valueOf(row[column]);
        totals[column] = sum.toText();
    }
    rows.append(totals);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QStringList &a, const QStringList &b) { return gridsort::lessThan(a[0], b[0]); });
    return rows;
}

QList<QStringList> classPaymentSheet(YearDatabase &year, const QString &cla, const QString &fee,
                                     const QString &monthCount)
{
    const Database &db = year.cont1();
    QList<SheetStudent> students;
    for (auto &[num, nom] : students::storage::studentsOfClass(db, cla))
        students.append({std::move(num), std::move(nom)});
    return paymentSheet(students, fees::classLines(db, cla), fee, monthCount);
}

QString classMonthlyFee(YearDatabase &year, const QString &cla)
{
    return fees::lastMonthlyFee(year.cont1(), cla).value_or(QString());
}

} // namespace qalvor::accounting
