/*
 * Turns the general averages stored on a class's report cards into ranks and writes them back.
 * rankClass reads the cards, has rankedInOrder sort and number them, and stores the ranks in one
 * transaction. rankStudentClass first requires a shown average, then ranks the whole class the
 * same way; rankOf looks up one student in the returned list.
 */
#include "students/classranking.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/exactnumber.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "students/classmarkstexts.h"

#include <algorithm>

namespace qalvor::students {
namespace {

// Numbers by value when both are numbers, a number before a text, texts in text order.
bool numberBefore(const QString &a, const QString &b)
{
    const auto x = ExactNumber::read(a);
    const auto y = ExactNumber::read(b);
    if (x && y)
        return *x < *y;
    if (x || y)
        return bool(x);
    return a < b;
}

} // namespace

QList<RankedCard> rankedInOrder(QList<RankedCard> cards)
{
    // Equal averages, and cards without a numeric one, fall through to the number in class. With
    // averages 12 for number 10, 12 for number 9, 15 for number 3 and none for number 1, the ranks
    // 1 to 4 go to 3, 9, 10 and 1.
    std::stable_sort(cards.begin(), cards.end(), [](const RankedCard &a, const RankedCard &b) {
        const auto x = ExactNumber::read(a.moy);
        const auto y = ExactNumber::read(b.moy);
        if (x && y && *x != *y)
            return *x > *y;
        if (bool(x) != bool(y))
            return bool(x);
        return numberBefore(a.mtr, b.mtr);
    });
    for (qsizetype i = 0; i < cards.size(); ++i)
        cards[i].ran = QString::number(i + 1);
    return cards;
}

RankingResult rankClass(AppContext &context, const QString &className)
{
    if (className.isEmpty())
        return {RankingResult::Outcome::Refused, classmarkstexts::kRankNoClass, {}};
    try {
        const Database &db = context.year().withCards();
        Transaction transaction(db);
        const QList<RankedCard> ranked = rankedInOrder(classReportCards(db, className));
        // The rank is written by card.num, the report-card row, not by mtr, the number in class.
        for (const RankedCard &card : ranked)
            writeRank(db, card.num, card.ran);
        transaction.commit();
        return {RankingResult::Outcome::Ranked, {}, ranked};
    } catch (const DatabaseError &error) {
        qWarning("ranks not stored: %s", error.what());
        return {RankingResult::Outcome::Failed, sharedtexts::kWriteFailed, {}};
    }
}

RankingResult rankStudentClass(AppContext &context, const QString &className, const QString &shownAverage)
{
    if (shownAverage.isEmpty())
        return {RankingResult::Outcome::Refused, classmarkstexts::kRankNoAverage, {}};
    return rankClass(context, className);
}

std::optional<QString> rankOf(const QList<RankedCard> &ranked, const QString &number)
{
    // Compares exact texts, so "07" does not find "7".
    for (const RankedCard &card : ranked) {
        if (card.mtr == number)
            return card.ran;
    }
    return std::nullopt;
}

} // namespace qalvor::students
