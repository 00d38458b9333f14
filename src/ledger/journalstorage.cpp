/*
 * Writes entries to Tjournal line by line and reads them back by operation number, cash line,
 * period or key. Each statement here selects cre where a debit amount is wanted and deb where a
 * credit amount is, so callers see amounts by side. Period reads scan the table in rowid order and
 * hand each line to a callback; journalLinesByKey then fetches whole lines by the rowid those
 * visits give as key. No function opens a transaction, so a caller that wants an entry stored
 * whole must hold one around addEntry.
 */
#include "ledger/journalstorage.h"

#include "core/bulkreader.h"
#include "core/database.h"
#include "core/keyedrows.h"
#include "ledger/amounts.h"
#include "ledger/ledgertexts.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <string>
#include <unordered_map>

namespace qalvor::ledger {

void addEntry(const Database &db, const JournalEntry &entry, const std::function<void(qsizetype)> &afterLine)
{
    // A reversal stores NULL, so entryOfLine cannot find it through a cash line; entryOf reads the
    // NULL back as 0.
    const QVariant aut = entry.aut == 0 ? QVariant() : QVariant(entry.aut);
    for (qsizetype i = 0; i < entry.lines.size(); ++i) {
        const JournalLine &line = entry.lines.at(i);
        const bool debit = line.side == Side::Debit;
        const QString amount = line.amount.toText();
        const QString zero = QStringLiteral("0");
        // A debit of 50 is stored as cre "50" and deb "0", a credit of 50 as cre "0" and deb "50".
        db.run(QStringLiteral("INSERT INTO Tjournal (ord, dem, com, cre, deb, dec, dat, heu, ger, aut) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {entry.ord, debit ? texts::kDebitSide : texts::kCreditSide, line.account, debit ? amount : zero,
                debit ? zero : amount, entry.text, entry.date, entry.time, entry.user, aut});
        // The default argument is an empty function, and calling that would throw.
        if (afterLine)
            afterLine(i);
    }
}

JournalEntry entryOf(const Database &db, long long ord)
{
    JournalEntry entry;
    entry.ord = ord;
    QSqlQuery query = db.run(QStringLiteral("SELECT dem, com, cre, deb, dec, dat, heu, ger, aut FROM Tjournal "
                                            "WHERE ord = ? ORDER BY rowid"),
                             {ord});
    while (query.next()) {
        // A stored side other than the credit word reads as debit, and the amount is then taken
        // from cre.
        const Side side = query.value(0).toString() == texts::kCreditSide ? Side::Credit : Side::Debit;
        const QString amount = query.value(side == Side::Debit ? 2 : 3).toString();
        entry.lines.append({side, query.value(1).toString(), storedAmount(amount)});
        // Overwritten on each row, so the last row decides. Where an entry and its reversal share
        // a number, lines holds both and these fields come from the row stored last.
        entry.text = query.value(4).toString();
        entry.date = query.value(5).toString();
        entry.time = query.value(6).toString();
        entry.user = query.value(7).toString();
        entry.aut = query.value(8).toLongLong();
    }
    return entry;
}

std::optional<JournalEntry> entryOfLine(const Database &db, qint64 aut)
{
    // The newest row only supplies the operation number; entryOf then returns all lines under it,
    // including those that carry another aut or none.
    const auto row = db.firstRow(QStringLiteral("SELECT ord FROM Tjournal WHERE aut = ? ORDER BY rowid DESC LIMIT 1"), {aut});
    if (!row)
        return std::nullopt;
    return entryOf(db, row->value(0).toLongLong());
}

namespace {

// The lines dated in the period in stored order: key, account and amounts, then with `pairing` the
// operation number, side and date too.
void visitPeriod(const Database &db, const QDate &from, const QDate &to, bool pairing,
                 const std::function<void(const StoredJournalLine &)> &visit)
{
    // A whole year is most of the table: a plain scan in stored order costs less than sorting what the
    // date index finds.
    BulkReader reader(db,
                      QStringLiteral("SELECT rowid, com, cre, deb%1 FROM Tjournal NOT INDEXED "
                                     "WHERE dat >= ? AND dat <= ? ORDER BY rowid")
                          .arg(pairing ? QStringLiteral(", ord, dem, dat") : QString()),
                      {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    // One line serves the whole scan, so a visitor that keeps it must copy it. Without `pairing`,
    // ord, side and date stay empty.
    StoredJournalLine line;
    while (reader.next()) {
        line.key = reader.integer(0);
        reader.readText(1, line.account);
        reader.readText(2, line.debit);
        reader.readText(3, line.credit);
        if (pairing) {
            reader.readText(4, line.ord);
            reader.readText(5, line.side);
            reader.readText(6, line.date);
        }
        visit(line);
    }
}

// With is_transparent and std::equal_to<>, the map can be searched by a string_view, so a
// std::string is built only for a text not met before.
struct Utf8Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Values made from stored texts, each made once per distinct text and then shared.
template <class Value>
using MadeOnce = std::unordered_map<std::string, Value, Utf8Hash, std::equal_to<>>;

template <class Value, class Make>
const Value &madeOnce(MadeOnce<Value> &made, std::string_view utf8, Make make)
{
    // make runs only on the first sight of a text. References into an unordered_map survive later
    // insertions, so visitAccountLines can hold one amount while it looks up the next.
    auto found = made.find(utf8);
    if (found == made.end())
        found = made.emplace(std::string(utf8), make(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())))).first;
    return found->second;
}

// An amount's stored text beside its value, so that a text repeated over many lines is parsed
// once.
struct ReadAmount {
    QString text;
    Money amount;
};

} // namespace

void visitAccountLines(const Database &db, const QDate &from, const QDate &to, const QString &account,
                       const std::function<void(const AccountLine &)> &visit)
{
    BulkReader reader(db,
                      QStringLiteral("SELECT ord, dem, com, cre, deb, dat FROM Tjournal NOT INDEXED "
                                     "WHERE dat >= ? AND dat <= ? ORDER BY rowid"),
                      {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    // Must outlive `own`, which only points into it.
    const QByteArray ownUtf8 = account.toUtf8();
    const std::string_view own(ownUtf8.constData(), std::size_t(ownUtf8.size()));
    MadeOnce<QString> texts;
    MadeOnce<ReadAmount> amounts;
    const auto text = [](const QString &read) { return read; };
    // An amount beyond the range of money throws from storedAmount here and ends the visit; the
    // lines already visited stay visited.
    const auto amount = [](const QString &read) { return ReadAmount{read, storedAmount(read)}; };
    // What pairing reads of the line before, and whether that line is still free to pair.
    struct {
        // False at the start, so the first line read cannot pair backwards.
        bool free = false;
        qint64 ord = 0;
        std::string side;
        std::string account;
    } before;
    // The account's line that waits for the next one to know its pair.
    AccountLine line;
    bool waiting = false;
    while (reader.next()) {
        const qint64 ord = reader.integer(0);
        const std::string_view side = reader.utf8(1);
        const std::string_view com = reader.utf8(2);
        // Four rows under number 7, debit, credit, debit, credit, pair as 1 with 2 and 3 with 4:
        // row 2 pairs and is no longer free, so row 3 cannot join it and starts anew.
        const bool pairs = before.free && before.ord == ord && before.side != side;
        // The current row settles the line held back: its com is the other account if they pair,
        // else there is none. This must come before the block below, which fills the same `line`
        // again.
        if (waiting) {
            line.otherAccount = pairs ? madeOnce(texts, com, text) : QString();
            visit(line);
            waiting = false;
        }
        if (com == own) {
            const ReadAmount &debit = madeOnce(amounts, reader.utf8(3), amount);
            const ReadAmount &credit = madeOnce(amounts, reader.utf8(4), amount);
            line.debit = debit.text;
            line.debitAmount = debit.amount;
            line.credit = credit.text;
            line.creditAmount = credit.amount;
            reader.readText(0, line.ord);
            line.date = madeOnce(texts, reader.utf8(5), text);
            // The pair is the row before, so the line can go out at once; otherwise only the next
            // row can tell.
            if (pairs) {
                line.otherAccount = madeOnce(texts, before.account, text);
                visit(line);
            } else {
                waiting = true;
            }
        }
        before.free = !pairs;
        before.ord = ord;
        // Copied into strings kept across rows, since the next turn compares them after the reader
        // has moved on.
        before.side.assign(side);
        before.account.assign(com);
    }
    // The last row read has no follower. A partner dated outside the period is not read either, so
    // such a line also goes out without another account.
    if (waiting) {
        line.otherAccount.clear();
        visit(line);
    }
}

void visitJournalLines(const Database &db, const QDate &from, const QDate &to,
                       const std::function<void(const StoredJournalLine &)> &visit)
{
    visitPeriod(db, from, to, true, visit);
}

void visitJournalAmounts(const Database &db, const QDate &from, const QDate &to,
                         const std::function<void(const StoredJournalLine &)> &visit)
{
    visitPeriod(db, from, to, false, visit);
}

QList<StoredJournalLine> journalLinesByKey(const Database &db, const QList<qint64> &keys)
{
    QList<StoredJournalLine> lines;
    // The columns follow the field order of StoredJournalLine, which is filled by position: cre
    // lands in debit and deb in credit.
    readByKeys(db, QStringLiteral("SELECT rowid, cre, deb, dem, com, dec, ord, dat, heu, ger FROM Tjournal WHERE rowid IN (%1)"),
               keys, [&lines](const BulkReader &row) {
                   lines.append({row.integer(0), shownText(row, 1), shownText(row, 2), shownText(row, 3),
                                 shownText(row, 4), shownText(row, 5), shownText(row, 6), shownText(row, 7),
                                 shownText(row, 8), shownText(row, 9)});
               });
    return lines;
}

} // namespace qalvor::ledger
