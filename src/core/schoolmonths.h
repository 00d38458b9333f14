#pragma once

#include <QList>
#include <QString>

#include <optional>

// The school months, October to September, by the names the office writes and their numbers.
namespace qalvor::schoolmonths {

struct Month {
    QString name;
    int number = 0; // 10, 11, 12, then 1 to 9
};

// The twelve months in school order, "October" first.
const QList<Month> &months();
// The number of a month name of the list; none for any other text.
std::optional<int> numberOf(const QString &name);
// The name of a school month number; empty for any other number.
QString nameOf(int number);

} // namespace qalvor::schoolmonths
