#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>

#include <functional>

namespace qalvor {
class Database;
}

// A new school year's opening entries: the past year's capital, bank balance and cash balance booked
// as the new year's first four operations, which the cash desk never deletes.
namespace qalvor::ledger {

struct YearOpening {
    QString pastYear; // named in every description
    QDate firstDay;   // the date of every line and row
    QString time;     // hh:mm:ss
    Money capital;
    Money bank;
    Money cash;
};

// A bank row of the opening, for the bank area that owns the bank rows to write.
struct OpeningBankRow {
    qint64 aut = 0; // the entry's cash line
    QString dec;
    QString mod; // withdrawal, deposit or capital
    QString mon;
    QString dat;
    QString heu;
};
using OpeningBankWriter = std::function<void(const Database &, const OpeningBankRow &)>;

// Books the four entries on a year database whose codes and settings row are already carried: the
// codes are those of the past year, the operation numbers follow the settings row's, and the cash
// balance is set to the carried cash. Runs inside the caller's transaction (its own when there is
// none) and adds the check that every entry balances. Throws DatabaseError when a write fails.
void bookYearOpening(const Database &db, const YearOpening &opening, const OpeningBankWriter &writeBankRow);

} // namespace qalvor::ledger
