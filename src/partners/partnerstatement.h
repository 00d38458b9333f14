#pragma once

#include "accounting/classrevenue.h"
#include "core/exactnumber.h"

#include <QList>
#include <QString>

namespace qalvor {
class YearDatabase;
}

// A partner's statement on the partners page: his share of a period's profit or loss, his movements
// with the cash box over the period and what the institution and he owe each other.
namespace qalvor::partners {

// A partner's share of a profit (negative for a loss) at his percent: the product first, then the
// division, rounded to whole units with halves to even.
ExactNumber statementShare(const ExactNumber &profit, const ExactNumber &percent);
// The same to one decimal: his share of one month of the yearly table.
ExactNumber monthShare(const ExactNumber &profit, const ExactNumber &percent);

struct Movement {
    qint64 aut = 0;
    QString dat; // as stored
    QString mon; // as stored
};

enum class Standing { Creditor, Debtor, Even };

struct Statement {
    QString name;
    QString percent;             // his share percent as stored
    ExactNumber share;           // signed, whole
    QList<Movement> receipts;    // the cash box paid him
    QList<Movement> payments;    // he paid into the cash box
    ExactNumber paymentsTotal;
    ExactNumber receiptsTotal;
    ExactNumber profitShare;     // 0 after a loss
    ExactNumber lossShare;       // positive, 0 after a profit

    ExactNumber credit() const { return paymentsTotal + profitShare; }
    ExactNumber debit() const { return receiptsTotal + lossShare; }
    // Above 0 the institution owes him, below 0 he owes the institution.
    ExactNumber balance() const { return credit() - debit(); }
    Standing standing() const;
};

// The statement of the partner of that number over the period (both days included), with his share of
// `profit`; an unknown partner has no name and no share.
Statement partnerStatement(YearDatabase &year, qint64 mtr, const accounting::Period &period, const ExactNumber &profit);

} // namespace qalvor::partners
