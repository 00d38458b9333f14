#pragma once

#include <QString>
#include <QStringList>

namespace qalvor {
class AppContext;
class Database;
}

// Rows the classes tests start from, written straight into the working year's files.
namespace qalvor::test {

qint64 storeClass(const Database &db, const QString &name, const QString &act = QStringLiteral("1"));
void storeStudent(const Database &db, const QString &className, const QString &number,
                  const QString &act = QStringLiteral("1"));
// A row that names the class and nothing else, in any table with a cla column ("cards.Tnni" …).
void storeRowNaming(const Database &db, const QString &table, const QString &className,
                    const QString &column = QStringLiteral("cla"));
int rowsNaming(const Database &db, const QString &table, const QString &className,
               const QString &column = QStringLiteral("cla"));
// Every text column of the year and cards databases named `stem` or `stem` and a number, as
// "table.column" (cards tables as "cards.table.column"), found by name in the table layouts; with
// `withClassColumn` only in tables that also hold a cla column.
QStringList columnsNamed(const QString &stem, bool withClassColumn = false);
// A report card of the class with the given subject names in blocks 1, 2 …; every other field of
// a filled block holds "<subject>/<field>" so that moves of whole blocks show.
qint64 storeReportCard(const Database &db, const QString &className, const QStringList &subjects);
// The seven fields of block k of a report card, in order; NULL fields read as empty strings.
QStringList reportCardBlock(const Database &db, qint64 card, int k);
void removeCardsFile(AppContext &context);

} // namespace qalvor::test
