#pragma once

#include <QString>

class QDate;
class QDateTime;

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
inline const QString kDatabaseExtension = QStringLiteral(".mdb");
inline const QString kErasedExtension = QStringLiteral(".txt");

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

// File names; empty when the year, erasure name or stamp is not valid.
QString yearDatabaseName(const QString &year);    // <year>.mdb
QString cardsDatabaseName(const QString &year);   // C<year>.mdb
QString archivedYearName(const QString &year);    // R<year>.mdb

// An erased year's name: the year, "_" and the erasure's number (2010-2011_3).
bool isErasureName(const QString &name);
QString erasureName(const QString &year, qint64 number);
QString erasedYearFileName(const QString &erasure); // <year>_<num>.txt

// The stamp of a cleared year's kept copies: day, month, year, hour, minute and second without
// leading zeros, joined by "-" (5 March 2013 at 09:07:04 gives 5-3-2013-9-7-4).
QString clearStamp(const QDateTime &moment);
bool isClearStamp(const QString &stamp);
QString stampedYearName(const QString &stamp);  // <stamp>.mdb
QString stampedCardsName(const QString &stamp); // C<stamp>.mdb

// The folders a restore of a backup works in: the backup's files are staged in the first, and the
// files they replace are moved aside into the second, named after the moment of the restore.
inline const QString kRestoreStaging = QStringLiteral(".qalvor-restore");
QString asideFolderName(const QString &stamp); // before-restore-<stamp>
bool isAsideFolderName(const QString &name);

// The copy of a database kept beside it before an upgrade deletes rows: no family of the program's
// files, so that no year operation takes it for one (2010-2011.before-upgrade-<stamp>.bak).
QString upgradeCopyName(const QString &fileName, const QString &stamp);

// What a file of the folder is, by its name alone.
enum class Family {
    Unknown,
    YearList,             // ANNEES.mdb
    YearTemplate,         // ANNEEVIDE.mdb
    CardsTemplate,        // CARTESVIDES.mdb
    ClearedYearTemplate,  // AAI.mdb
    ClearedCardsTemplate, // AAC.mdb
    Year,                 // <year>.mdb
    Cards,                // C<year>.mdb
    Archived,             // R<year>.mdb
    Erased,               // <year>_<num>.txt
    StampedYear,          // <stamp>.mdb
    StampedCards,         // C<stamp>.mdb
};
Family familyOf(const QString &fileName);
// The databases of these families hold a year's tables; the others a cards database or the year list.
bool holdsYearTables(Family family);
bool holdsCardsTables(Family family);

} // namespace qalvor::yearfiles
