/*
 * Reads a partner's movements from the year database and turns them into an account of two lists,
 * two sums and a worded balance. The same account is later spread into print rows, so a print
 * shows what was listed and reads no movements again. Recording and taking back go through the
 * ledger's post and reverse, with partnerWork and partnerRows supplying the part that touches the
 * partner's pay row. The partner number arrives as text and is parsed before each read.
 */
#include "partnercash/partneraccount.h"

#include "administration/partnerstorage.h"
#include "core/database.h"
#include "core/numberreading.h"
#include "core/yeardatabase.h"
#include "ledger/amounts.h"
#include "partnercash/partnercashbooking.h"
#include "partnercash/partnercashtexts.h"

#include <optional>

namespace qalvor::partnercash {
namespace {

using ledger::Field;

// Empty text, text that is not a whole number and a number too large for qint64 all give nullopt,
// which the callers turn into an empty account without querying.
std::optional<qint64> numberOf(const QString &mtr)
{
    bool ok = false;
    const qint64 number = mtr.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// Splits the movements by payer in one pass, keeping their order within each side, then words the
// balance as paid in minus received. With 500 paid in and 300 received the balance is 200 and the
// word is kCreditor; the other way round it is -200 and the word is kDebtor.
PartnerAccount accountOf(const QList<PartnerMovement> &movements)
{
    PartnerAccount account;
    for (const PartnerMovement &movement : movements) {
        const Money amount = ledger::storedAmount(movement.mon);
        // A payer that is neither side counts nowhere.
        if (movement.mod == texts::kPayerCash) {
            account.received.append(movement);
            account.receivedSum = account.receivedSum + amount;
        } else if (movement.mod == texts::kPayerPartner) {
            account.paidIn.append(movement);
            account.paidSum = account.paidSum + amount;
        }
    }
    const Money balance = account.balance();
    if (balance.isZero()) {
        account.balanceWord = texts::kSettled;
    } else if (balance.isNegative()) {
        account.balanceWord = texts::kDebtor;
        // The word already tells the direction, so the amount is negated to drop its sign: -200 is
        // shown as 200.
        account.balanceAmount = (-balance).toText();
    } else {
        account.balanceWord = texts::kCreditor;
        account.balanceAmount = balance.toText();
    }
    return account;
}

} // namespace

QList<PartnerContact> partnerContacts(YearDatabase &year)
{
    QList<PartnerContact> contacts;
    for (const administration::PartnerCard &partner : administration::partnerCards(year.cont1()))
        contacts.append({QString::number(partner.mtr), partner.nom, partner.tel});
    return contacts;
}

PartnerAccount partnerAccount(YearDatabase &year, const QString &mtr)
{
    const auto number = numberOf(mtr);
    // No valid number means no query: the empty list yields zero sums and the settled word.
    return accountOf(number ? partnerMovements(year.cont1(), *number) : QList<PartnerMovement>());
}

PartnerAccount partnerAccount(YearDatabase &year, const QString &mtr, const QDate &from, const QDate &to)
{
    const auto number = numberOf(mtr);
    return accountOf(number ? partnerMovements(year.cont1(), *number, from, to) : QList<PartnerMovement>());
}

void stagePartnerAccount(YearDatabase &year, const PartnerAccount &account, const PartnerPrintHeading &heading)
{
    const Database &db = year.withCards();
    // The repeated fields are filled once here and copied into each row, because the report reads
    // them from the first row only. An account without movements stages no row at all, so its
    // print has no heading or totals.
    PartnerPrintRow common;
    common.nom = heading.name;
    common.tel = heading.phone;
    common.dat1 = heading.from.toString(Qt::ISODate);
    common.dat2 = heading.to.toString(Qt::ISODate);
    common.mpay = account.paidSum.toText();
    common.mrec = account.receivedSum.toText();
    common.cas = account.balanceWord;
    common.cre = account.balanceAmount;
    QList<PartnerPrintRow> rows;
    for (const PartnerMovement &movement : account.received) {
        PartnerPrintRow row = common;
        row.dtr = movement.dat;
        row.mor = movement.mon;
        rows.append(row);
    }
    for (const PartnerMovement &movement : account.paidIn) {
        PartnerPrintRow row = common;
        row.dtp = movement.dat;
        row.mop = movement.mon;
        rows.append(row);
    }
    // Emptying and refilling the print table are committed together.
    Transaction transaction(db);
    stagePartnerPrint(db, rows);
    transaction.commit();
}

ledger::Outcome recordMovement(YearDatabase &year, const PartnerForm &form, const ledger::Booker &booker)
{
    ledger::PostingRequest request;
    request.form = ledger::Form::Partner;
    request.date = form.date;
    // Opened carries the name only when a partner number is present, so a form without a chosen
    // partner reaches the ledger with that field empty.
    request.fields = {{Field::Opened, form.mtr.isEmpty() ? QString() : form.name},
                      {Field::Name, form.name},
                      {Field::PartnerNumber, form.mtr},
                      {Field::Code, form.code},
                      {Field::Amount, latinDigits(form.amount.trimmed())},
                      {Field::Payer, form.payer}};
    request.pages = partnerWork();
    return ledger::post(year.withCards(), request, booker);
}

ledger::Outcome deleteMovement(YearDatabase &year, ledger::ReversalSource source, qint64 aut, const QString &partnerName,
                               const ledger::Booker &booker)
{
    return ledger::reverse(year.withCards(), {source, aut, partnerName, partnerRows()}, booker);
}

} // namespace qalvor::partnercash
