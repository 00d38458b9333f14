#include "ledger/journalstorage.h"

#include "core/database.h"
#include "ledger/amounts.h"
#include "ledger/ledgertexts.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::ledger {

void addEntry(const Database &db, const JournalEntry &entry, const std::function<void(qsizetype)> &afterLine)
{
    const QVariant aut = entry.aut == 0 ? QVariant() : QVariant(entry.aut);
    for (qsizetype i = 0; i < entry.lines.size(); ++i) {
        const JournalLine &line = entry.lines.at(i);
        const bool debit = line.side == Side::Debit;
        const QString amount = line.amount.toText();
        const QString zero = QStringLiteral("0");
        db.run(QStringLiteral("INSERT INTO Tjournal (ord, dem, com, cre, deb, dec, dat, heu, ger, aut) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {entry.ord, debit ? texts::kDebitSide : texts::kCreditSide, line.account, debit ? amount : zero,
                debit ? zero : amount, entry.text, entry.date, entry.time, entry.user, aut});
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
        const Side side = query.value(0).toString() == texts::kCreditSide ? Side::Credit : Side::Debit;
        const QString amount = query.value(side == Side::Debit ? 2 : 3).toString();
        entry.lines.append({side, query.value(1).toString(), storedAmount(amount)});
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
    const auto row = db.firstRow(QStringLiteral("SELECT ord FROM Tjournal WHERE aut = ? ORDER BY rowid DESC LIMIT 1"), {aut});
    if (!row)
        return std::nullopt;
    return entryOf(db, row->value(0).toLongLong());
}

} // namespace qalvor::ledger
