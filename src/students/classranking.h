#pragma once

#include "students/reportcardstorage.h"

#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
class AppContext;
}

// Ranks of a class by the general average stored on its report cards.
namespace qalvor::students {

// Orders the rows, average descending (an empty or non-numeric average last), then number in class
// ascending, and gives them the distinct ranks "1" to "k" in that order.
QList<RankedCard> rankedInOrder(QList<RankedCard> cards);

struct RankingResult {
    enum class Outcome { Ranked, Refused, Failed };
    Outcome outcome = Outcome::Ranked;
    QString message;          // shown with the error icon when not empty
    QList<RankedCard> ranked; // in rank order
};
// Ranks every report-card row of the class and stores the ranks, all or nothing; other classes stay.
RankingResult rankClass(AppContext &context, const QString &className);
// The student ranking: the opened student's class, refused while his general average is not shown.
RankingResult rankStudentClass(AppContext &context, const QString &className, const QString &shownAverage);
// The rank given to a number in class; none when he has no report card.
std::optional<QString> rankOf(const QList<RankedCard> &ranked, const QString &number);

} // namespace qalvor::students
