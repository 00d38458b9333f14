#pragma once

#include "core/appcontext.h"
#include "support/scriptedprompter.h"
#include "support/testfolder.h"
#include "teachers/registerstorage.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace qalvor {
class Database;
}

// A school year that began on 15 September 2012, seen on 20 March 2013, with the classes "A" and "B"
// and the disabled class "C"; teachers and register lines are written straight into its tables.
namespace qalvor::test::teachers {

inline const QDate kToday(2013, 3, 20);

// Every row of a query, its fields joined with "|".
QStringList rowsOf(const Database &db, const QString &sql, const QVariantList &values = {});
inline const QDate kYearStart(2012, 9, 15);

struct Year {
    TestFolder folder{kToday};
    std::unique_ptr<AppContext> context = folder.context();
    const Database &db;

    Year();
    ScriptedPrompter &prompter() const { return prompterOf(*context); }

    void setCounter(qint64 counter) const;
    qint64 counter() const;
    qint64 teacher(const QString &ser, const QString &nom, const QString &act = QStringLiteral("1")) const;
    // A line of the given kind ("h", "m", "p") with the rest of its fields as given.
    qint64 line(const QString &ser, const QString &cas, const QDate &dat, const QString &cla,
                const QString &mon = QStringLiteral("100"), const QString &nbr = QStringLiteral("2"),
                const QString &he1 = QString(), const QString &he2 = QString(), const QString &moi = QString(),
                const QString &prm = QStringLiteral("0"), const QString &rtr = QStringLiteral("0")) const;
    // Every register line as "aut|ser|nom|cas|he1|he2|nbr|cla|mon|tot|dat|moi|prm|rtr|mois", by key.
    QStringList lines() const;
    // One line by its key, as in lines(); empty when it is gone.
    QString lineText(qint64 aut) const;
    // Every teacher as "ser|nom|tel|mat|dat|adr|act", by key.
    QStringList teachers() const;
};

} // namespace qalvor::test::teachers
