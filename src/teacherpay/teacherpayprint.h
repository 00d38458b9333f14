#pragma once

#include "platform/reportregistry.h"
#include "teacherpay/teacherdues.h"
#include "teacherpay/teacherfollowup.h"
#include "teacherpay/teacherpayments.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qalvor {
class YearDatabase;
}

// The three printouts of the teachers' tab: what a grid shows, written into its print table of the
// cards database (every row of the previous print replaced, in one transaction) and drawn by the
// report of the same name.
namespace qalvor::teacherpay {

inline const QString kUnpaidReport = QStringLiteral("Tprofpaspaye");
inline const QString kPercentageReport = QStringLiteral("Tprofpourcentage");
inline const QString kBalancesReport = QStringLiteral("Tpayprof");

// The looked-up teacher as the tab shows him: his name and the serial box's text as typed.
struct PrintedTeacher {
    QString name;
    QString typedSerial;
};

// The payments the grid lists, with the period the pickers hold at the print; each row carries their total.
void writePaymentsPrint(YearDatabase &year, const PrintedTeacher &teacher, const QDate &from, const QDate &to,
                        const QList<Payment> &payments);
// The percentage details, with the percent and the percentage dues as the tab shows them.
void writePercentagePrint(YearDatabase &year, const PrintedTeacher &teacher, const QString &percent,
                          const QString &percentageDues, const QList<PercentageRow> &rows);
// The follow-up's teachers, with its period; each row carries the sums of due, paid and balance.
void writeBalancesPrint(YearDatabase &year, const QDate &from, const QDate &to, const QList<Balance> &balances);

// The three reports, for the program's list of reports.
QList<reports::Definition> reports();

} // namespace qalvor::teacherpay
