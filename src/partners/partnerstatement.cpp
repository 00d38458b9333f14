/*
 * Works out what a partner and the institution owe each other over a period. partnerStatement
 * takes the name and percent from his card and the movements from the cash desk's storage, while
 * the profit comes ready from the caller. A share in a loss is kept as a positive debit, so the
 * balance needs no sign handling, and standing() is read from that balance.
 */
#include "partners/partnerstatement.h"

#include "core/yeardatabase.h"

#include "administration/partnerstorage.h"
#include "ledger/ledgertexts.h"
#include "partnercash/partnercashstorage.h"

namespace qalvor::partners {
namespace {

// A stored percent or amount that is not a number counts as nothing.
ExactNumber amount(const QString &text)
{
    return ExactNumber::read(text.trimmed()).value_or(ExactNumber());
}

ExactNumber shareOf(const ExactNumber &profit, const ExactNumber &percent, int decimals)
{
    // A profit of 1250 at 33 percent is 41250 / 100 = 412.5: statementShare gives 412, the even
    // neighbour, and monthShare keeps 412.5.
    return (profit * percent).dividedBy(100).value_or(ExactNumber()).roundedHalfEven(decimals);
}

} // namespace

ExactNumber statementShare(const ExactNumber &profit, const ExactNumber &percent)
{
    return shareOf(profit, percent, 0);
}

ExactNumber monthShare(const ExactNumber &profit, const ExactNumber &percent)
{
    return shareOf(profit, percent, 1);
}

Standing Statement::standing() const
{
    const ExactNumber d = balance();
    if (d.isZero())
        return Standing::Even;
    return d.isNegative() ? Standing::Debtor : Standing::Creditor;
}

Statement partnerStatement(YearDatabase &year, qint64 mtr, const accounting::Period &period, const ExactNumber &profit)
{
    const Database &db = year.cont1();
    Statement statement;
    // Without a card the share stays zero, yet the movements are still read and added up.
    if (const auto card = administration::partnerCard(db, mtr)) {
        statement.name = card->nom;
        statement.percent = card->pou;
        statement.share = statementShare(profit, amount(card->pou));
    }
    if (statement.share.isNegative())
        statement.lossShare = -statement.share;
    else
        statement.profitShare = statement.share;
    for (const partnercash::PartnerPayRow &row : partnercash::partnerPaysBetween(db, mtr, period.from, period.to)) {
        const Movement movement{row.aut, row.dat, row.mon};
        // Rows whose mod is neither of the two texts enter no list and no total.
        if (row.mod == ledger::texts::kPayerCash) {
            statement.receipts << movement;
            statement.receiptsTotal = statement.receiptsTotal + amount(row.mon);
        } else if (row.mod == ledger::texts::kPayerPartner) {
            statement.payments << movement;
            statement.paymentsTotal = statement.paymentsTotal + amount(row.mon);
        }
    }
    return statement;
}

} // namespace qalvor::partners
