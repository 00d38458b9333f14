/*
 * Turns what the user typed into a storage query and puts the results in grid order. Both searches
 * sort here because the storage queries ask for no order.
 */
#include "students/studentsearch.h"

#include "core/gridsort.h"
#include "core/searchfolding.h"
#include "core/yeardatabase.h"

#include <algorithm>

namespace qalvor::students::search {

QString containsPattern(const QString &text)
{
    QString escaped;
    // Escaping the wildcards makes them ordinary characters: "5%_" becomes "%5\%\_%".
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

QList<Result> byField(YearDatabase &year, Field field, const QString &text)
{
    // Folding comes before escaping, so it sees the typed text without added backslashes.
    QList<Result> results = storage::studentsWhereFieldLike(year.cont1(), field, containsPattern(foldForSearch(text)));
    sortResults(results);
    return results;
}

QList<Result> byEnrolment(YearDatabase &year, const QDate &day)
{
    QList<Result> results = storage::studentsEnrolledOn(year.cont1(), day.toString(Qt::ISODate));
    sortResults(results);
    return results;
}

void sortResults(QList<Result> &results)
{
    // The first field that differs decides; a later one is compared only on a tie.
    std::sort(results.begin(), results.end(), [](const Result &a, const Result &b) {
        for (const auto &[x, y] : {std::pair{&a.num, &b.num}, std::pair{&a.cla, &b.cla}, std::pair{&a.nom, &b.nom},
                                   std::pair{&a.ser, &b.ser}}) {
            if (const auto order = gridsort::compare(*x, *y); order != 0)
                return order < 0;
        }
        return false;
    });
}

} // namespace qalvor::students::search
