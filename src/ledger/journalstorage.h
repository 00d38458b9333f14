#pragma once

#include "ledger/journalentry.h"

#include <QDate>

#include <functional>
#include <optional>

namespace qalvor {
class Database;
}

// The journal Tjournal. A debit line keeps its amount in cre and 0 in deb, a credit line the other
// way round; only this file knows it.
namespace qalvor::ledger {

// Writes every line of the entry under its ord, amounts in their shortest form; afterLine is told the
// index of each line written.
void addEntry(const Database &db, const JournalEntry &entry, const std::function<void(qsizetype)> &afterLine = {});
// The lines stored under that ord, in table order; an empty entry when there are none.
JournalEntry entryOf(const Database &db, long long ord);
// The latest entry that booked the cash line of that aut.
std::optional<JournalEntry> entryOfLine(const Database &db, qint64 aut);

// A stored journal line as the statements read it: every field as stored, the amounts by side.
struct StoredJournalLine {
    qint64 key = 0;  // the line's place in stored order
    QString debit;   // the amount on the debit side ("0" on a credit line)
    QString credit;  // the amount on the credit side ("0" on a debit line)
    QString side;    // "من حـ" or "إلى حـ" as stored
    QString account;
    QString text;
    QString ord;
    QString date;
    QString time;
    QString user;
};

// Visits the lines dated from `from` to `to`, both days included, in stored order, with the fields
// that a check of each operation's balance reads (key, ord, side, account, debit, credit, date; the
// others are left empty). The line handed over is reused from one call to the next.
void visitJournalLines(const Database &db, const QDate &from, const QDate &to,
                       const std::function<void(const StoredJournalLine &)> &visit);
// The same with the key, account and amounts alone, all that the journal's totals and the trial
// balance read.
void visitJournalAmounts(const Database &db, const QDate &from, const QDate &to,
                         const std::function<void(const StoredJournalLine &)> &visit);

// A line of one account as the account's ledger lists it.
struct AccountLine {
    QString debit;  // the amount on the debit side as stored ("0" on a credit line)
    QString credit; // the amount on the credit side as stored ("0" on a debit line)
    Money debitAmount;
    Money creditAmount;
    QString otherAccount; // the account of the line it pairs with; empty when it pairs with none
    QString ord;
    QString date;
};

// Visits the lines of `account` dated from `from` to `to`, both days included, in stored order, each
// once its pair is known. A line pairs with the next one when both share an operation number and
// stand on opposite sides, unless it has already paired with the one before: each operation's "من حـ"
// line goes with the "إلى حـ" line that follows it, never with the lines of a reversal booked under
// the same number. One pass that keeps only the line before; the texts that repeat from line to line
// (accounts, amounts, dates) are made once.
void visitAccountLines(const Database &db, const QDate &from, const QDate &to, const QString &account,
                       const std::function<void(const AccountLine &)> &visit);

// The whole lines of those keys, in any order; keys no longer stored are left out.
QList<StoredJournalLine> journalLinesByKey(const Database &db, const QList<qint64> &keys);

} // namespace qalvor::ledger
