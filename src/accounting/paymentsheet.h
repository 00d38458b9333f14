#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qalvor {
class YearDatabase;
}

namespace qalvor::fees {
struct ClassLine;
}

// The annual payment sheet of one class: per student what was paid for registration and for each
// school month against what the monthly fee makes due.
namespace qalvor::accounting {

inline constexpr int kSheetColumns = 21;
inline constexpr int kRegistrationColumn = 2;
inline constexpr int kFirstMonthColumn = 3;
inline constexpr int kLastMonthColumn = 14;
inline constexpr int kFeeColumn = 15;
inline constexpr int kMonthsOwedColumn = 16;
inline constexpr int kDueColumn = 17;
inline constexpr int kPaidColumn = 18;
inline constexpr int kClaimedColumn = 19;
inline constexpr int kStateColumn = 20;

// The 21 headings of the sheet.
QStringList sheetHeadings();

struct SheetStudent {
    QString num;
    QString nom;
};

// The sheet's rows below the headings: one per student, ordered by number in class (numbers by value,
// other texts after them), then the totals row. `fee` and `monthCount` are the texts typed and chosen.
QList<QStringList> paymentSheet(const QList<SheetStudent> &students, const QList<fees::ClassLine> &lines,
                                const QString &fee, const QString &monthCount);

// The sheet of the class as stored now. Throws DatabaseError when it cannot be read.
QList<QStringList> classPaymentSheet(YearDatabase &year, const QString &cla, const QString &fee,
                                     const QString &monthCount);

// The monthly fee of the class's last fee line; empty when the class has none.
QString classMonthlyFee(YearDatabase &year, const QString &cla);

} // namespace qalvor::accounting
