#pragma once

#include "core/appcontext.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "ledger/posting.h"
#include "support/testfolder.h"

#include <QStringList>

// A school year from 15 September 2012 to 14 September 2013, seen on 1 October 2012, with the
// teachers' code 21 "أجور الأساتذة", the institution at 30 percent, and writers for teachers,
// register lines and students' payments.
namespace qalvor::test {

struct PayYear {
    TestFolder folder{QDate(2012, 10, 1)};
    std::unique_ptr<AppContext> context = folder.context();

    PayYear();

    const Database &db() { return context->year().withCards(); }
    ledger::Booker booker() const { return {QStringLiteral("admin"), folder.now()}; }

    void teacher(const QString &ser, const QString &nom, const QString &tel = QString(), const QString &act = QStringLiteral("1"));
    // A register line from "ser,cas,cla,mois,value,prm,rtr[,dat]": the value is the hours of a
    // percentage line, else its tot.
    void line(const QString &csv);
    // A student's payment from "cla,mois,moi,pay".
    void studentPay(const QString &csv);
    // Puts cash into the box by the year's opening, as a new year books it.
    void open(const QString &cash);
    QVariant value(const QString &sql, const QVariantList &values = {});
};

} // namespace qalvor::test
