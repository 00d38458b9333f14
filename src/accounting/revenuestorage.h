#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
class Database;
}

// What the class revenue reads of the students' payments (Tcompteetudiants) and of the expenses
// (Tdepenses). Amounts stay the stored texts; the caller sums them exactly.
namespace qalvor::accounting::storage {

// Payments of one class and month that share one amount, and how many there are.
struct PaymentLine {
    QString cla;
    qint64 mois = 0;
    QString pay;
    qint64 count = 0;
};

// The month payments (registration lines left out) of a class (every class when empty) and of the
// given month numbers (every month when none is given), gathered by amount: a school's payments of a
// month mostly repeat a few fees.
QList<PaymentLine> monthPayments(const Database &db, const QString &cla, const QList<int> &months);

// The amounts of the registration lines dated from `from` to `to`, both days included, of a class and a
// month number when given.
QList<QString> registrationAmounts(const Database &db, const QDate &from, const QDate &to,
                                   const QString &cla = QString(), std::optional<int> month = std::nullopt);

// The amounts of the expenses dated from `from` to `to`, both days included.
QList<QString> expenseAmounts(const Database &db, const QDate &from, const QDate &to);

} // namespace qalvor::accounting::storage
