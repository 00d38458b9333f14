#pragma once

#include "core/appcontext.h"
#include "support/scriptedprompter.h"
#include "support/testfolder.h"

#include <QDate>
#include <QString>

#include <memory>

namespace qalvor {
class Database;
}

// The school year 2012-2013 seen on 20 March 2013, the institution at 30 percent, with the classes "A"
// and "B" and the disabled class "C", and the worked month of November:
//   A: a percentage teacher, paid 1315 less 100 to an hourly teacher: remainder 1215, institution 364;
//   B: a percentage teacher, paid 300 less 400 to a monthly teacher: remainder -100, institution -30;
//   30 of registration dated in November, 40 of expenses on its last day: profit 364 - 30 + 30 - 40 = 324.
// February: B paid 100 with no percentage teacher (institution 100), 10 of expenses on the 28th: profit 90.
// Rows just outside both months must not count.
namespace qalvor::test::partners {

inline const QDate kToday(2013, 3, 20);

struct School {
    TestFolder folder{kToday};
    std::unique_ptr<AppContext> context = folder.context();
    const Database &db;

    explicit School(const QString &percent = QStringLiteral("30"));
    ScriptedPrompter &prompter() const { return prompterOf(*context); }

    void payment(const QString &cla, int mois, const QString &moi, const QString &pay, const QDate &dat) const;
    void line(const QString &cla, const QString &cas, int mois, const QString &tot) const;
    void expense(const QString &mon, const QDate &dat) const;
    // A partner's cash movement: the cash box paid him ("الصندوق") or he paid in ("الشريك").
    void movement(qint64 mtr, const QString &payer, const QString &mon, const QDate &dat) const;

private:
    mutable qint64 m_aut = 0;
};

} // namespace qalvor::test::partners
