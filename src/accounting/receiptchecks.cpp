#include "accounting/receiptchecks.h"

#include "accounting/accountingtexts.h"
#include "accounting/receiptcheckstorage.h"
#include "core/database.h"
#include "core/exactnumber.h"
#include "core/gridsort.h"
#include "core/numberreading.h"
#include "core/typedamount.h"
#include "core/yeardatabase.h"
#include "fees/accountstorage.h"
#include "fees/feeschecks.h"

#include <algorithm>

namespace qalvor::accounting {
namespace {

const QString kTyped = QStringLiteral("1");

bool answered(const QString &answer)
{
    return !answer.isEmpty() && ExactNumber::readLeading(answer) > ExactNumber(0);
}

// A receipt number as the fee tab takes it: whole digits within its range, above 0.
std::optional<qint64> checkedReceipt(const QString &typed)
{
    const auto number = fees::receiptNumber(typed);
    return number && *number > 0 ? number : std::nullopt;
}

// The refusal of an amount read on a paper receipt, or empty for an amount above 0.
QString amountRefusal(const QString &amount)
{
    switch (typedAmountFault(amount)) {
    case AmountFault::None:
        return QString();
    case AmountFault::Beyond:
        return amountBeyondLimit();
    case AmountFault::Empty:
    case AmountFault::NotAmount:
    case AmountFault::Zero:
        break;
    }
    return texts::kAskAmount;
}

CorrectionOutcome refused(const QString &message)
{
    return {Correction::Refused, message};
}

QList<std::pair<QString, QString>> findings(const QList<std::pair<QString, QString>> &scanned,
                                            const QList<std::pair<QString, QString>> &other, const QString &missing)
{
    QList<std::pair<QString, QString>> found;
    for (const auto &[number, value] : scanned) {
        const auto match = std::find_if(other.begin(), other.end(), [&](const auto &row) { return row.first == number; });
        if (match == other.end())
            found.append({number, missing});
        else if (match->second != value)
            found.append({number, texts::kAmountDiffers});
    }
    return found;
}

} // namespace

std::optional<fees::StoredReceipt> lookUpReceipt(YearDatabase &year, const QString &rec)
{
    return fees::receiptByNumber(year.cont1(), rec);
}

VerdictOutcome recordVerdict(YearDatabase &year, const QString &rec, const QString &mon, const QString &dat,
                             const QString &verdict)
{
    const Database &db = year.cont1();
    Transaction transaction(db);
    VerdictOutcome outcome;
    if (const auto aut = storage::checkOf(db, rec)) {
        storage::updateCheck(db, *aut, rec, mon, dat, verdict);
        outcome.aut = *aut;
    } else {
        outcome.aut = storage::insertCheck(db, rec, mon, dat, verdict);
        outcome.added = true;
    }
    transaction.commit();
    return outcome;
}

QuickEntry quickEntry(YearDatabase &year, const QString &typed, const QString &amount, const QDate &today)
{
    const Database &db = year.cont1();
    QuickEntry entry;
    const QString trimmed = latinDigits(typed.trimmed());
    const auto number = fees::receiptNumber(trimmed);
    entry.number = number ? QString::number(*number) : trimmed;
    if (!checkedReceipt(trimmed)) {
        entry.refusal = texts::kTypeReceiptRightly;
        return entry;
    }
    entry.refusal = amountRefusal(amount);
    if (!entry.refusal.isEmpty())
        return entry;
    Transaction transaction(db);
    if (storage::checkOf(db, entry.number)) {
        entry.refusal = texts::kReceiptTaken;
        return entry;
    }
    entry.amount = latinNumber(amount).trimmed();
    entry.aut = storage::insertCheck(db, entry.number, entry.amount, today.toString(Qt::ISODate), kTyped);
    transaction.commit();
    entry.next = QString::number(*number + 1);
    return entry;
}

CorrectionOutcome correctCheckNumber(YearDatabase &year, std::optional<qint64> aut, const QString &answer,
                                     const QDate &today)
{
    const Database &db = year.cont1();
    if (!answered(answer))
        return {};
    if (!checkedReceipt(answer))
        return refused(texts::kTypeReceiptRightly);
    const QString number = latinDigits(answer.trimmed());
    Transaction transaction(db);
    if (storage::numberHeldByOther(db, number, aut.value_or(0)))
        return refused(texts::kReceiptTaken);
    if (aut)
        storage::correctNumber(db, *aut, number, today);
    transaction.commit();
    return {Correction::Stored, QString()};
}

CorrectionOutcome correctCheckAmount(YearDatabase &year, std::optional<qint64> aut, const QString &answer,
                                     const QDate &today)
{
    const Database &db = year.cont1();
    if (!answered(answer))
        return {};
    if (const QString refusal = amountRefusal(answer); !refusal.isEmpty())
        return refused(refusal);
    if (aut) {
        Transaction transaction(db);
        storage::correctAmount(db, *aut, latinNumber(answer).trimmed(), today);
        transaction.commit();
    }
    return {Correction::Stored, QString()};
}

ReceiptLists receiptLists(YearDatabase &year, const QDate &from, const QDate &to)
{
    const Database &db = year.cont1();
    ReceiptLists lists;
    if (from > to)
        return lists;
    const QList<std::pair<QString, QString>> paid = fees::paidReceipts(db, from, to);
    QStringList numbers;
    numbers.reserve(paid.size());
    for (const auto &[rec, mon] : paid)
        numbers << rec;
    lists.paid.reserve(paid.size());
    for (const qsizetype at : gridsort::ascendingOrder(numbers))
        lists.paid << paid.at(at);
    for (const storage::ReceiptCheck &check : storage::checksOfPeriod(db, from, to))
        lists.verified.append({QString::number(check.aut), check.rec, check.act});
    gridsort::sortAscending(lists.verified, [](const ListedCheck &check) { return check.rec; });
    return lists;
}

QList<std::pair<QString, QString>> rapprec(const QList<std::pair<QString, QString>> &verified,
                                           const QList<std::pair<QString, QString>> &paid)
{
    QList<std::pair<QString, QString>> found = verified.size() >= paid.size()
                                                   ? findings(verified, paid, texts::kOnlyVerified)
                                                   : findings(paid, verified, texts::kOnlyPaid);
    if (found.isEmpty())
        found.append({texts::kSound, texts::kNoErrors});
    return found;
}

} // namespace qalvor::accounting
