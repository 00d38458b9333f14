#pragma once

#include "ledger/posting.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qalvor {
class YearDatabase;
}

// The staff tab's pay: a member's payments and salary settlements with their totals and balance, and
// the booking of either through the posting service.
namespace qalvor::administration {

struct StaffPayLine {
    qint64 aut = 0;
    QString dat;
    QString moi; // the month of a settlement
    QString mon;
};

struct StaffHistory {
    QList<StaffPayLine> payments;
    QList<StaffPayLine> settlements;
    Money paid;
    Money settled;
    // Settlements minus payments: below 0 is what the member was paid and is not settled yet.
    Money balance() const { return settled - paid; }
};

// Every pay row of the member in booking order; an amount that does not read as one counts 0.
StaffHistory staffHistory(YearDatabase &year, qint64 mtr);

// What the staff pay form holds at save.
struct StaffPayForm {
    QString member; // the chosen member's number; empty while none is chosen
    QString name;
    QString operation;
    QString month;
    bool monthShown = false;
    QString amount; // as typed: blanks around and Arabic-Indic digits are taken off before booking
    QString code;   // the picker's text: a code number or a statement
    QDate date;
};

// Books the payment or settlement in one transaction; a member who is no longer in the register is
// refused like a member not chosen. Nothing is written on a refusal or failure.
ledger::Outcome bookStaffPay(YearDatabase &year, const StaffPayForm &form, const ledger::Booker &booker);

} // namespace qalvor::administration
