#pragma once

#include <QString>

class QDate;

// Names of the files of an installation's folder. A year name becomes part of a file name only after
// it has been checked here, so no other text ever turns into a path.
namespace qalvor::yearfiles {

inline const QString kYearList = QStringLiteral("ANNEES.mdb");
inline const QString kYearTemplate = QStringLiteral("ANNEEVIDE.mdb");
inline const QString kCardsTemplate = QStringLiteral("CARTESVIDES.mdb");
inline const QString kClearedYearTemplate = QStringLiteral("AAI.mdb");
inline const QString kClearedCardsTemplate = QStringLiteral("AAC.mdb");
inline const QString kTips = QStringLiteral("TEST.doc");
inline const QString kSkin = QStringLiteral("green.skn");

// "2012-2013": four digits, "-", four digits, the second year one more than the first.
bool isValidYearName(const QString &year);
// The school year that holds the date: from September on it starts in the date's own year.
QString schoolYearOf(const QDate &date);
QString yearName(int firstYear);

// Paths inside the folder; empty when the year name is not valid.
QString yearDatabase(const QString &folder, const QString &year);
QString cardsDatabase(const QString &folder, const QString &year);
QString archivedYearDatabase(const QString &folder, const QString &year);
QString inFolder(const QString &folder, const QString &fileName);

} // namespace qalvor::yearfiles
