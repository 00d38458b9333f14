#pragma once

#include "core/money.h"
#include "ledger/posting.h"
#include "ledger/reversal.h"
#include "partnercash/partnercashstorage.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qalvor {
class YearDatabase;
}

// The partner tab's work: a partner's movements with the cash box, their totals and balance, the
// staging of their print, and recording or taking back a movement through the ledger.
namespace qalvor::partnercash {

// A partner of the register as the tab lists him.
struct PartnerContact {
    QString mtr;
    QString nom;
    QString tel;
};

QList<PartnerContact> partnerContacts(YearDatabase &year);

struct PartnerAccount {
    QList<PartnerMovement> received; // the cash box paid the partner
    QList<PartnerMovement> paidIn;   // the partner paid into the cash box
    Money receivedSum;
    Money paidSum;
    QString balanceWord;
    QString balanceAmount; // without sign; empty when the balance is 0

    Money balance() const { return paidSum - receivedSum; }
};

// The account of the partner whose number is `mtr` (empty while no partner is chosen: an empty
// account); with a range, only the movements dated from `from` to `to`.
PartnerAccount partnerAccount(YearDatabase &year, const QString &mtr);
PartnerAccount partnerAccount(YearDatabase &year, const QString &mtr, const QDate &from, const QDate &to);

// What the print repeats on every row besides the lines.
struct PartnerPrintHeading {
    QString name;
    QString phone;
    QDate from;
    QDate to;
};

// Refills the print table with the received lines, then the paid-in lines, in one transaction.
void stagePartnerAccount(YearDatabase &year, const PartnerAccount &account, const PartnerPrintHeading &heading);

// What the entry panel holds when the office saves.
struct PartnerForm {
    QString mtr;   // the chosen partner; empty while none is chosen
    QString name;
    QString code;  // the picker's text
    QString amount;
    QString payer;
    QDate date;
};

ledger::Outcome recordMovement(YearDatabase &year, const PartnerForm &form, const ledger::Booker &booker);

// Takes back a movement from its grid (PartnerPaid or PartnerPaidIn), quoting the partner's name.
// NotFound, and nothing written, when its cash line or its movement row is already gone.
ledger::Outcome deleteMovement(YearDatabase &year, ledger::ReversalSource source, qint64 aut, const QString &partnerName,
                               const ledger::Booker &booker);

} // namespace qalvor::partnercash
