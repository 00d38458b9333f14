#include "ledger/yearopening.h"

#include "core/database.h"
#include "ledger/cashlinestorage.h"
#include "ledger/codestorage.h"
#include "ledger/journalstorage.h"
#include "ledger/ledgertexts.h"

namespace qalvor::ledger {
namespace {

using namespace texts;

// The stored descriptions keep their run-together words: the office's books read so.
const QString kCapitalDescription = QStringLiteral("رأس مال من السنةالدراسية ");
const QString kBankDescription = QStringLiteral("رصيد البنك من السنة الدراسية ");
const QString kCashDescription = QStringLiteral("رصيد الصندوق من السنةالدراسية ");
const QString kOpeningCode = QStringLiteral("0000");
const QString kZero = QStringLiteral("0");

// cod, dec and cas of a code; empty when the past year had none for the bank operation.
struct FoundCode {
    QString cod;
    QString dec;
    QString cas;
};

struct OpeningEntry {
    FoundCode code;
    QString mon;     // the cash line's amount
    QString mem;     // the cash line's description
    QString cas;     // in or out
    QString debit;
    QString credit;
    Money amount;
    QString text;    // the journal lines' description
    QString bankMod; // empty: no bank row
};

// The last code, in stored order, of each bank operation.
FoundCode lastCodeFor(const QList<CodeRow> &codes, const QString &operation)
{
    FoundCode found;
    for (const CodeRow &row : codes) {
        if (row.der == operation)
            found = {QString::number(row.cod), row.dec, row.cas};
    }
    return found;
}

} // namespace

void bookYearOpening(const Database &db, const YearOpening &opening, const OpeningBankWriter &writeBankRow)
{
    const QList<CodeRow> codes = allCodes(db);
    const QString capitalText = kCapitalDescription + opening.pastYear;
    const QString bankText = kBankDescription + opening.pastYear;
    const QString cashText = kCashDescription + opening.pastYear;
    const QList<OpeningEntry> entries = {
        {lastCodeFor(codes, kCapital), kZero, capitalText, kCashOut, kAccountBank, kAccountCapital,
         opening.capital, capitalText, kCapital},
        {lastCodeFor(codes, kDeposit), kZero, bankText, kCashOut, kAccountBank, kAccountCash, opening.bank,
         bankText, kDeposit},
        {lastCodeFor(codes, kWithdrawal), kZero, capitalText, kCashIn, kAccountCapital, kAccountBank,
         opening.capital, capitalText, kWithdrawal},
        // Cash to cash, described as the capital: the year's books have always read so.
        {{kOpeningCode, kOpening, kOpening}, opening.cash.toText(), cashText, kCashIn, kAccountCash,
         kAccountCash, opening.cash, capitalText, QString()},
    };

    Transaction transaction(db);
    const Counters before = readCounters(db);
    const QString date = opening.firstDay.toString(Qt::ISODate);
    long long ord = before.ord;
    for (const OpeningEntry &entry : entries) {
        CashLine line;
        line.cod = entry.code.cod;
        line.dec = entry.code.dec;
        line.mem = entry.mem;
        line.mon = entry.mon;
        line.cas = entry.cas;
        line.dat = date;
        line.heu = opening.time;
        line.com = entry.code.cas;
        line.act = QStringLiteral("1");
        const qint64 aut = addCashLine(db, line);
        const JournalEntry journal{ord, aut, entry.text, date, opening.time, QString(),
                                   {{Side::Debit, entry.debit, entry.amount}, {Side::Credit, entry.credit, entry.amount}}};
        addEntry(db, journal);
        ++ord;
        const bool last = entry.bankMod.isEmpty();
        writeCounters(db, last ? opening.cash.toText() : before.cca, ord, before.rec);
        if (!last && writeBankRow)
            writeBankRow(db, {aut, entry.text, entry.bankMod, entry.amount.toText(), date, opening.time});
    }
    transaction.addCheck([first = before.ord, ord](const Database &d) -> std::optional<QString> {
        for (long long n = first; n < ord; ++n) {
            if (!entryOf(d, n).balances())
                return kWriteFailed;
        }
        return std::nullopt;
    });
    transaction.commit();
}

} // namespace qalvor::ledger
