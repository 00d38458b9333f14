/*
 * Joins the row handlers of five tabs into one, so that deleting a line need not know which tab
 * booked it. A line is locked if one tab says so, its receipt is the first non-empty answer in
 * list order, and removal runs through every tab.
 */
#include "cashdesk/pagerows.h"

#include "bank/bankbooking.h"
#include "expenses/expensebooking.h"
#include "fees/feebooking.h"
#include "partnercash/partnercashbooking.h"
#include "teacherpay/teacherpaybooking.h"

namespace qalvor::cashdesk {

ledger::PageRows allPageRows()
{
    const QList<ledger::PageRows> tabs = {fees::receiptRows(), teacherpay::teacherPayRows(), expenses::expenseRows(),
                                          partnercash::partnerRows(), bank::bankRows()};
    ledger::PageRows all;
    all.locked = [tabs](const Database &db, qint64 aut) {
        return std::any_of(tabs.begin(), tabs.end(), [&](const ledger::PageRows &t) { return t.locked && t.locked(db, aut); });
    };
    all.receipt = [tabs](const Database &db, qint64 aut) {
        for (const ledger::PageRows &t : tabs) {
            if (t.receipt) {
                if (const QString rec = t.receipt(db, aut); !rec.isEmpty())
                    return rec;
            }
        }
        return QString();
    };
    all.remove = [tabs](const Database &db, qint64 aut) {
        // Called without the test that locked and receipt get, so each tab must supply a remove.
        for (const ledger::PageRows &t : tabs)
            t.remove(db, aut);
    };
    return all;
}

} // namespace qalvor::cashdesk
