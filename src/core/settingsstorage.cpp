/*
 * Reads and writes the settings row and the calendar of a year database. Updates go through
 * updateFirstRow and single counters are read through counterOf; both pick the row with the lowest
 * rowid, as readSettings does, so reads and writes meet on the same row. A new year gets its row
 * from insertSettingsRow, with starting values, or from carrySettings, which copies the past
 * year's. copyCounters and copyYearSettings only update, so they need that row to exist already.
 */
#include "core/settingsstorage.h"

#include "core/database.h"
#include "core/schema.h"
#include "core/displaytext.h"
#include "core/yearfiles.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor {
namespace {

// Every write goes to the first row in reading order: a year holds one settings row.
void updateFirstRow(const Database &db, const QString &assignments, const QVariantList &values)
{
    // The assignments become part of the SQL, so they must be fixed text from the code; the values
    // are bound to their question marks in order.
    const QSqlQuery query = db.run(QStringLiteral("UPDATE Tseries SET ") + assignments
                                       + QStringLiteral(" WHERE rowid = (SELECT rowid FROM Tseries ORDER BY rowid LIMIT 1)"),
                                   values);
    // An UPDATE that matches no row is not an SQL error. On an empty table the subquery gives
    // NULL, nothing matches, and only this count shows it.
    if (query.numRowsAffected() != 1)
        throw DatabaseError(QStringLiteral("the settings row is missing"));
}

// A counter of the settings row read as a number; none when there is no row. `column` is one of
// the row's own column names, never a typed text.
std::optional<long long> counterOf(const Database &db, const QString &column)
{
    // A placeholder can stand for a value but not for a column name, so the name is put in as
    // text. The cast makes a stored "0042" read as 42; a NULL counter gives 0, not none.
    const auto row = db.firstRow(QStringLiteral("SELECT CAST(%1 AS INTEGER) FROM Tseries ORDER BY rowid LIMIT 1").arg(column));
    if (!row)
        return std::nullopt;
    return row->value(0).toLongLong();
}

} // namespace

SettingsRow readSettings(const Database &db)
{
    const auto row = db.firstRow(QStringLiteral(
        "SELECT eco, ann, dat, dtf, pou, num, mtr, nes, cca, ord, rec, cdc, rsv FROM Tseries ORDER BY rowid LIMIT 1"));
    if (!row)
        throw DatabaseError(DatabaseError::Reason::Incomplete, QStringLiteral("the settings row is missing"),
                            QStringLiteral("الملف %1 لا يحتوي على سطر إعدادات المؤسسة.")
                                .arg(leftToRight(QFileInfo(db.path()).fileName())));
    SettingsRow s;
    // The indexes follow the SELECT list, not the order of the struct's fields: rsv is read last,
    // at 12.
    s.eco = row->value(0).toString();
    s.ann = row->value(1).toString();
    s.dat = row->value(2).toString();
    s.dtf = row->value(3).toString();
    s.pou = row->value(4).toString();
    s.num = row->value(5).toLongLong();
    s.mtr = row->value(6).toLongLong();
    s.nes = row->value(7).toLongLong();
    s.cca = row->value(8).toString();
    s.ord = row->value(9).toLongLong();
    s.rec = row->value(10).toLongLong();
    s.cdc = row->value(11).toLongLong();
    s.rsv = row->value(12).toString();
    return s;
}

void insertSettingsRow(const Database &db, const QString &institution, const QString &year)
{
    // 'Rien' makes startDateSet() false until a date is written. rsv is not named, so it takes its
    // column default. No check is made for a row already there.
    db.run(QStringLiteral("INSERT INTO Tseries (eco, pou, num, mtr, nes, cca, ord, rec, cdc, ann, dat, dtf) "
                          "VALUES (?, '', 1, 1, 1000000, '0', 1, 1, 0, ?, 'Rien', '')"),
           {institution, year});
}

void writeInstitutionSettings(const Database &db, const InstitutionSettings &settings)
{
    // Any dat other than "Rien" makes startDateSet() true from here on, an empty text included.
    updateFirstRow(db, QStringLiteral("eco = ?, ann = ?, pou = ?, dat = ?, dtf = ?"),
                   {settings.institution, settings.schoolYear, settings.institutionShare, settings.startDate,
                    settings.endDate});
}

std::optional<long long> studentSerialCounter(const Database &db)
{
    return counterOf(db, QStringLiteral("num"));
}

void setNextStudentSerial(const Database &db, long long next)
{
    // The number is stored as given, without comparing it with the present counter, so the caller
    // passes it already advanced.
    updateFirstRow(db, QStringLiteral("num = ?"), {next});
}

std::optional<long long> teacherSerialCounter(const Database &db)
{
    return counterOf(db, QStringLiteral("mtr"));
}

void setNextTeacherSerial(const Database &db, long long next)
{
    updateFirstRow(db, QStringLiteral("mtr = ?"), {next});
}

void setNextDeletedStudentNumber(const Database &db, long long next)
{
    updateFirstRow(db, QStringLiteral("nes = ?"), {next});
}

void writeCashCounters(const Database &db, const QString &cca, long long ord, long long rec)
{
    // One statement writes all three, so the balance and its counters cannot come apart.
    updateFirstRow(db, QStringLiteral("cca = ?, ord = ?, rec = ?"), {cca, ord, rec});
}

void setCodeDisplayMode(const Database &db, long long mode)
{
    updateFirstRow(db, QStringLiteral("cdc = ?"), {mode});
}

void copyCounters(const Database &db, const QString &fromSchema)
{
    // A schema name cannot be bound either, so fromSchema must be a name chosen by the program,
    // never typed text.
    const auto row = db.firstRow(
        QStringLiteral("SELECT num, mtr, nes, rec, ord FROM %1.Tseries ORDER BY rowid LIMIT 1").arg(fromSchema));
    if (!row)
        throw DatabaseError(QStringLiteral("the settings row to copy is missing"));
    // The values are handed on as they were read. The cash balance cca and the mode cdc are not
    // among them, so this row keeps its own.
    updateFirstRow(db, QStringLiteral("num = ?, mtr = ?, nes = ?, rec = ?, ord = ?"),
                   {row->value(0), row->value(1), row->value(2), row->value(3), row->value(4)});
}

void copyYearSettings(const Database &db, const QString &fromSchema)
{
    // A year cleared again before its dates were saved still proposes the days it had.
    const auto row = db.firstRow(QStringLiteral("SELECT eco, pou, ann, CASE WHEN dat = 'Rien' THEN rsv ELSE dat END, dtf "
                                                "FROM %1.Tseries ORDER BY rowid LIMIT 1")
                                     .arg(fromSchema));
    if (!row)
        throw DatabaseError(QStringLiteral("the settings row to copy is missing"));
    // The fourth value goes into rsv, not dat: a source with dat "2012-10-01" leaves that day in
    // rsv here, and this row's dat stays untouched.
    updateFirstRow(db, QStringLiteral("eco = ?, pou = ?, ann = ?, rsv = ?, dtf = ?"),
                   {row->value(0), row->value(1), row->value(2), row->value(3), row->value(4)});
}

void carrySettings(const Database &db, const QString &fromSchema, const QString &year, const QString &dat,
                   const QString &dtf)
{
    // Positions 9, 11 and 12 are the year's name and dates; every other column comes as it stands.
    const schema::Table *table = schema::findTable(schema::Kind::Year, QStringLiteral("Tseries"));
    // The INSERT below names no columns, so this list must give one value for each column of the
    // table, in table order. The question marks at 9, 11 and 12 are filled from left to right with
    // year, dat and dtf; a column placed before them in the schema would shift these positions.
    QStringList carried;
    for (qsizetype p = 0; p < qsizetype(table->columns.size()); ++p)
        carried << (p == 9 || p == 11 || p == 12 ? QStringLiteral("?") : QString::fromLatin1(table->columns[p].name));
    const QString from = QStringLiteral("%1.Tseries").arg(fromSchema);
    // Copying from an empty table would succeed and insert nothing, so the source is counted
    // first.
    if (!db.value(QStringLiteral("SELECT count(*) FROM ") + from).toLongLong())
        throw DatabaseError(QStringLiteral("the settings row to copy is missing"));
    // Naming main keeps the target apart from the table of the same name in the attached schema.
    db.run(QStringLiteral("INSERT INTO main.Tseries SELECT %1 FROM %2 ORDER BY rowid LIMIT 1").arg(carried.join(u','), from),
           {year, dat, dtf});
}

QList<CalendarYear> readCalendar(const Database &db)
{
    QList<CalendarYear> years;
    QSqlQuery query = db.run(QStringLiteral("SELECT ann, an1, an2 FROM Tannees ORDER BY rowid"));
    // A calendar without rows gives an empty list.
    while (query.next())
        years.append({query.value(0).toString(), query.value(1).toInt(), query.value(2).toInt()});
    return years;
}

std::optional<CalendarYear> calendarYearNamed(const Database &db, const QString &ann)
{
    // If a name is stored twice, the row with the lowest rowid is returned.
    const auto row = db.firstRow(
        QStringLiteral("SELECT ann, an1, an2 FROM Tannees WHERE ann = ? ORDER BY rowid LIMIT 1"), {ann});
    if (!row)
        return std::nullopt;
    return CalendarYear{row->value(0).toString(), row->value(1).toInt(), row->value(2).toInt()};
}

void addCalendarYear(const Database &db, int firstCalendarYear)
{
    // A start of 2012 stores 2012 and 2013. Nothing here looks for a year already present;
    // calendarYearNamed can tell the caller beforehand.
    db.run(QStringLiteral("INSERT INTO Tannees (ann, an1, an2) VALUES (?, ?, ?)"),
           {yearfiles::yearName(firstCalendarYear), firstCalendarYear, firstCalendarYear + 1});
}

} // namespace qalvor
