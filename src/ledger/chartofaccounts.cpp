/*
 * Holds two fixed lists of the journal's accounts, each built on its first call and then shared by
 * reference. They are written out separately, so an account added to one must be added to the
 * other.
 */
#include "ledger/chartofaccounts.h"

#include "ledger/ledgertexts.h"

namespace qalvor::ledger {

using namespace texts;

// A journal line stored under kAccountLosses is counted in the kAccountProfits row, as that word
// has no row of its own.
const QList<ChartAccount> &chartOfAccounts()
{
    // Losses share the profits' row: the trial balance shows one result, whatever its sign.
    static const QList<ChartAccount> chart = {
        {kAccountCapital, {kAccountCapital}},   {kAccountBank, {kAccountBank}},
        {kAccountCash, {kAccountCash}},         {kAccountStudents, {kAccountStudents}},
        {kAccountTeachers, {kAccountTeachers}}, {kAccountExpenses, {kAccountExpenses}},
        {kAccountPartners, {kAccountPartners}}, {kAccountProfits, {kAccountProfits, kAccountLosses}},
        {kAccountStaff, {kAccountStaff}},
    };
    return chart;
}

const QStringList &ledgerListAccounts()
{
    static const QStringList accounts = {kAccountCapital, kAccountBank,     kAccountCash,
                                         kAccountStudents, kAccountTeachers, kAccountStaff,
                                         kAccountExpenses, kAccountPartners, kAccountProfits};
    return accounts;
}

} // namespace qalvor::ledger
