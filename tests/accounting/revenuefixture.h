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

// The school year 2012-2013 (1 October to 30 September), seen on 20 March 2013, the institution at 30
// percent, with the active classes "A" and "B" and the disabled class "C". School() adds the payments,
// registers and expenses that the worked examples of the class revenue start from; payments and
// expenses are written straight into their tables.
namespace qalvor::test::accounting {

inline const QDate kToday(2013, 3, 20);
// The page period of the all-classes view: the November registration and expenses fall outside it.
inline const QDate kPeriodFrom(2012, 12, 1);
inline const QDate kPeriodTo(2013, 6, 30);

struct Year {
    TestFolder folder{kToday};
    std::unique_ptr<AppContext> context = folder.context();
    const Database &db;

    // An empty year with its settings and classes; `startDate` "Rien" leaves the start date unset.
    explicit Year(const QString &startDate = QStringLiteral("2012-10-01"));
    ScriptedPrompter &prompter() const { return prompterOf(*context); }

    void payment(const QString &cla, int mois, const QString &moi, const QString &pay, const QDate &dat) const;
    void line(const QString &cla, const QString &cas, int mois, const QString &tot, const QString &nbr = QStringLiteral("0"),
              const QString &prm = QStringLiteral("0"), const QString &rtr = QStringLiteral("0")) const;
    void expense(const QString &mon, const QDate &dat) const;
};

// The session of a logged-in user who holds the accounting right, the one right that opens the page.
void logInWithAccounting(AppContext &context);

// The year with the worked examples' data.
struct School : Year {
    School();
};

} // namespace qalvor::test::accounting
