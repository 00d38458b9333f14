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

namespace qalvor::test::partners {

inline const QDate kToday(2013, 3, 20);

// The school year 2012-2013 (1 October to 30 September) seen on 20 March 2013, its institution
// percent stored as the text given, with the classes "A" and "B" and the disabled class "C", and
// nothing paid or booked yet. Every register line is teacher 0000001's, two hours long.
struct Year {
    TestFolder folder{kToday};
    std::unique_ptr<AppContext> context = folder.context();
    const Database &db;

    explicit Year(const QString &percent);
    ScriptedPrompter &prompter() const { return prompterOf(*context); }

    void payment(const QString &cla, int mois, const QString &moi, const QString &pay, const QDate &dat) const;
    void line(const QString &cla, const QString &cas, int mois, const QString &tot) const;
    void expense(const QString &mon, const QDate &dat) const;
    // A partner's cash movement: the cash box paid him ("الصندوق") or he paid in ("الشريك").
    void movement(qint64 mtr, const QString &payer, const QString &mon, const QDate &dat) const;

private:
    mutable qint64 m_aut = 0;
};

// The institution at 30 percent and the worked month of November:
//   A: a percentage teacher, paid 1315 less 100 to an hourly teacher: remainder 1215, institution 364;
//   B: a percentage teacher, paid 300 less 400 to a monthly teacher: remainder -100, institution -30;
//   30 of registration dated in November, 40 of expenses on its last day: profit 364 - 30 + 30 - 40 = 324.
// February: B paid 100 with no percentage teacher (institution 100), 10 of expenses on the 28th: profit 90.
// Rows just outside both months must not count.
struct School : Year {
    explicit School(const QString &percent = QStringLiteral("30"));
};

// A year whose remainders split alike month by month and over the whole year, so that the partners'
// months add up to the income statement's year: A has its percentage teacher 0000001 (active) in each
// month it has payments or teachers in, B never has one, and every remainder is a multiple of ten.
//   A: November 1000 less 100 to an hourly teacher, January 600 less 200 to a monthly one;
//   B: November 500 less 100 to a monthly teacher, February 300;
//   registration 50 in October and 30 in February, expenses 40 in November and 70 in January.
// At p percent: the year's profit is 700 + 13 p + 80 - 110, November's 400 + 9 p - 40, and the
// percentage teacher's due 1300 - 13 p.
struct EvenSchool : Year {
    explicit EvenSchool(const QString &percent);
};

} // namespace qalvor::test::partners
