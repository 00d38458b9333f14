#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
class Database;
}

// The receipt checks (Tcontrolerecu): at most one row per receipt number, compared as text.
namespace qalvor::accounting::storage {

struct ReceiptCheck {
    qint64 aut = 0;
    QString rec;
    QString act;
};

// The key of the first check in reading order whose number is the text `rec` exactly.
std::optional<qint64> checkOf(const Database &db, const QString &rec);
// Whether a check other than `aut` holds the number.
bool numberHeldByOther(const Database &db, const QString &rec, qint64 aut);
qint64 insertCheck(const Database &db, const QString &rec, const QString &mon, const QString &dat, const QString &act);
void updateCheck(const Database &db, qint64 aut, const QString &rec, const QString &mon, const QString &dat,
                 const QString &act);
// A correction: the receipt number or the amount, marked as typed on `day`.
void correctNumber(const Database &db, qint64 aut, const QString &rec, const QDate &day);
void correctAmount(const Database &db, qint64 aut, const QString &mon, const QDate &day);
// The checks dated from `from` to `to`, both included, in reading order.
QList<ReceiptCheck> checksOfPeriod(const Database &db, const QDate &from, const QDate &to);

} // namespace qalvor::accounting::storage
