#pragma once

#include <QDate>
#include <QString>

namespace qalvor {
class Database;
}

namespace qalvor::test {

// Books the year's opening as the program's new year does, on the year's first day: the past year's
// capital and bank carried as nothing and its cash as given, as the year's first four operations.
void openYearWith(const Database &db, const QDate &firstDay, const QString &cash);
// The cash lines and journal rows that opening books.
constexpr long long kOpeningCashLines = 4;
constexpr long long kOpeningJournalRows = 8;

} // namespace qalvor::test
