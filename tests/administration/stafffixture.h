#pragma once

#include "administration/staffpay.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "support/testfolder.h"

#include <memory>

namespace qalvor::test {

// A school year open for staff pay: its dates set, 1000 in the cash box, one staff-account code (61)
// and one expense code (31), and one member on the register.
struct StaffFixture {
    StaffFixture();

    TestFolder folder;
    std::unique_ptr<AppContext> context = folder.context();
    qint64 member = 0;

    const Database &db() { return context->year().cont1(); }
    // Books a payment, or a settlement of the month when one is given, for the member.
    ledger::Outcome book(const QString &amount, const QString &month = QString());
    administration::StaffPayForm form(const QString &amount, const QString &month = QString()) const;
    QString cca();
    long long count(const QString &table);
};

} // namespace qalvor::test
