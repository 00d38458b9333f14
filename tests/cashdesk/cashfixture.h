#pragma once

#include "ledger/posting.h"
#include "ledger/reversal.h"
#include "ledger/cashlinestorage.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "support/cashopening.h"
#include "support/testfolder.h"

#include <QSqlQuery>

// A school year from 15 September 2012 to 14 September 2013, seen on 1 October 2012, with one code of
// every category (and one per bank operation) and the tools to post and read what was booked.
namespace qalvor::test {

struct CashFixture {
    TestFolder folder{QDate(2012, 10, 1)};
    std::unique_ptr<AppContext> context = folder.context();

    CashFixture();

    const Database &db() { return context->year().withCards(); }
    ledger::Booker booker() const { return {QStringLiteral("admin"), folder.now()}; }

    // A complete, valid request of the operation, dated today, with the page work of its tab.
    ledger::PostingRequest request(ledger::Operation operation, const QString &amount = QStringLiteral("100")) const;
    ledger::Outcome post(ledger::Operation operation, const QString &amount = QStringLiteral("100"));
    // A deletion from the grid of that source.
    static ledger::ReversalRequest reversal(ledger::ReversalSource source, qint64 aut, const QString &shown = QString());
    // Sets the cash balance by the year's opening, as a new year books it.
    void openWith(const QString &cash);

    QString cca();
    long long count(const QString &table, const QString &where = QString(), const QVariantList &values = {});
    QVariant value(const QString &sql, const QVariantList &values = {});
};

} // namespace qalvor::test
