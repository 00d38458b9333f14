#pragma once

#include "students/studentstorage.h"

#include <QDate>

namespace qalvor {
class YearDatabase;
}

namespace qalvor::students::search {

using Field = storage::SearchField;
using Result = storage::SearchResult;
using Detail = storage::SearchDetail;
using storage::studentByClassAndNumber;

// The LIKE pattern that finds the text anywhere in a field, each of its characters matching itself.
QString containsPattern(const QString &text);

// The listed students whose field contains the text as typed, in the result grid's order.
QList<Result> byField(YearDatabase &year, Field field, const QString &text);
// The listed students enrolled on the day, in the result grid's order.
QList<Result> byEnrolment(YearDatabase &year, const QDate &day);

// The grid's order, a total one: number in class by value (texts after numbers), then class, name
// and serial.
void sortResults(QList<Result> &results);

} // namespace qalvor::students::search
