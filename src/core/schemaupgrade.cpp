#include "core/schemaupgrade.h"

#include "core/database.h"
#include "core/schoolmonths.h"

#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

namespace qalvor::schema {
namespace {

// A key that a new file keeps unique. A row standing for money booked elsewhere (a receipt with its
// amount or its cash line) is never deleted for repeating it: the books would lose their pair.
struct UniqueKey {
    const char *table;
    const char *index;
    QStringList key;
    const char *carriesMoney = "0";
};

const std::vector<UniqueKey> &yearKeys()
{
    static const std::vector<UniqueKey> keys = {
        {"Tnotes", "Tnotes_i1", {QStringLiteral("cla"), QStringLiteral("num"), QStringLiteral("mat")}},
        {"Trecus", "Trecus_i2", {QStringLiteral("rec")},
         "CAST(t.mon AS REAL) <> 0 OR EXISTS (SELECT 1 FROM %1.Tcaisse c WHERE c.aut = t.aut)"}};
    return keys;
}

const std::vector<UniqueKey> &cardKeys()
{
    static const std::vector<UniqueKey> keys = {
        {"Tbulletin", "Tbulletin_i1", {QStringLiteral("cla"), QStringLiteral("mtr")}}};
    return keys;
}

// Every row after the first of its key in the table's reading order, with whether it carries money.
// Rows with an empty key field never collide and are left out.
QString laterRowsOfEachKey(Kind kind, const QString &schemaName, const UniqueKey &unique)
{
    const QString table = QLatin1String(unique.table);
    QStringList filled;
    for (const QString &field : unique.key)
        filled << field + QStringLiteral(" IS NOT NULL");
    QString money = QString::fromLatin1(unique.carriesMoney);
    if (money.contains(QLatin1String("%1")))
        money = money.arg(schemaName);
    return QStringLiteral("SELECT r, m FROM (SELECT t.rowid AS r, row_number() OVER (PARTITION BY %3%4) AS n, "
                          "coalesce((%6), 0) <> 0 AS m "
                          "FROM %1.%2 AS t WHERE %5) WHERE n > 1")
        .arg(schemaName, table, unique.key.join(QStringLiteral(", ")), readingOrder(kind, table),
             filled.join(QStringLiteral(" AND ")), money);
}

RepeatedRows repeatsOf(const Database &db, Kind kind, const QString &schemaName, const UniqueKey &unique)
{
    const auto counts = db.firstRow(QStringLiteral("SELECT count(*) - total(m), total(m) FROM (%1)")
                                        .arg(laterRowsOfEachKey(kind, schemaName, unique)));
    return {QLatin1String(unique.table), counts->value(0).toInt(), counts->value(1).toInt()};
}

std::vector<RepeatedRows> repeatsOfAll(const Database &db, Kind kind, const QString &schemaName,
                                       const std::vector<UniqueKey> &keys)
{
    std::vector<RepeatedRows> found;
    for (const UniqueKey &unique : keys) {
        const RepeatedRows rows = repeatsOf(db, kind, schemaName, unique);
        if (rows.setAside > 0 || rows.kept > 0)
            found.push_back(rows);
    }
    return found;
}

// Deletes the later rows of each key that carry no money, then replaces the plain index by a unique
// one on the same fields, written as a new file writes it. Where rows carrying money still repeat a
// key, the plain index stays: the upgrade's report names them for the office to settle.
void makeUnique(const Database &db, Kind kind, const QString &schemaName, const UniqueKey &unique)
{
    const RepeatedRows rows = repeatsOf(db, kind, schemaName, unique);
    db.run(QStringLiteral("DELETE FROM %1.%2 WHERE rowid IN (SELECT r FROM (%3) WHERE m = 0)")
               .arg(schemaName, QLatin1String(unique.table), laterRowsOfEachKey(kind, schemaName, unique)));
    if (rows.kept > 0)
        return;
    db.run(QStringLiteral("DROP INDEX IF EXISTS %1.%2").arg(schemaName, QLatin1String(unique.index)));
    db.run(QStringLiteral("CREATE UNIQUE INDEX %1.%2 ON %3 (%4)")
               .arg(schemaName, QLatin1String(unique.index), QLatin1String(unique.table), unique.key.join(u',')));
}

void uniqueYearKeys(const Database &db, const QString &schemaName)
{
    for (const UniqueKey &unique : yearKeys())
        makeUnique(db, Kind::Year, schemaName, unique);
}

std::vector<RepeatedRows> repeatedYearKeys(const Database &db, const QString &schemaName)
{
    return repeatsOfAll(db, Kind::Year, schemaName, yearKeys());
}

void uniqueCardKeys(const Database &db, const QString &schemaName)
{
    for (const UniqueKey &unique : cardKeys())
        makeUnique(db, Kind::Cards, schemaName, unique);
}

std::vector<RepeatedRows> repeatedCardKeys(const Database &db, const QString &schemaName)
{
    return repeatsOfAll(db, Kind::Cards, schemaName, cardKeys());
}

// Teachers are found by the value of their serial through an index; register lines keep their month
// number as a number, and a percentage line's total is 0; the clash of an hourly line is found by date.
// A file without these tables is left to the check that follows the steps, which names what is missing.
void teacherRegisters(const Database &db, const QString &schemaName)
{
    if (!db.hasTable(QStringLiteral("Tprofesseurs"), schemaName) || !db.hasTable(QStringLiteral("Tpresences"), schemaName))
        return;
    db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.Tprofesseurs_i2 ON Tprofesseurs (CAST(ser AS INTEGER))").arg(schemaName));
    db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.Tpresences_i4 ON Tpresences (dat)").arg(schemaName));
    // A month number that is not a number is taken again from what it stands for: a lesson's date, or
    // the month named on a monthly or percentage line.
    QString byName;
    QVariantList names;
    for (const schoolmonths::Month &month : schoolmonths::months()) {
        byName += QStringLiteral(" WHEN moi = ? THEN %1").arg(month.number);
        names << month.name;
    }
    db.run(QStringLiteral("UPDATE %1.Tpresences SET mois = COALESCE(CASE WHEN cas = 'h' THEN "
                          "CAST(strftime('%m', dat) AS INTEGER)%2 END, CAST(trim(mois) AS INTEGER)) "
                          "WHERE typeof(mois) = 'text'")
               .arg(schemaName, byName),
           names);
    db.run(QStringLiteral("UPDATE %1.Tpresences SET tot = '0' WHERE cas = 'p' AND tot IS NOT '0'").arg(schemaName));
}

// Students are found by the value of their serial through an index, and the photograph moves to the
// end of the row, out of the way of every roster and scan. The rows, their numbers and the counter of
// the automatic number stay as they were.
void studentSerialsAndPhotographs(const Database &db, const QString &schemaName)
{
    // A file whose students table is not the year's (a cards file in a year's place) is left to the
    // check that follows the steps.
    const bool yearStudents =
        db.value(QStringLiteral("SELECT count(*) FROM pragma_table_info('Tetudiants', ?) WHERE name = 'pho'"), {schemaName})
            .toInt()
        == 1;
    if (!yearStudents)
        return;
    const QString columns = QStringLiteral("aut, cla, num, nom, sex, tel, adr, ser, dat, act, pho");
    db.run(QStringLiteral("ALTER TABLE %1.Tetudiants RENAME TO Tetudiants_old").arg(schemaName));
    // Index names belong to the file: the old table's go before the new table takes them.
    for (int n = 1; n <= 3; ++n)
        db.run(QStringLiteral("DROP INDEX IF EXISTS %1.Tetudiants_i%2").arg(schemaName).arg(n));
    const Table students{.name = "Tetudiants",
                         .columns = {{"aut", ColumnType::AutoNumber}, {"cla", ColumnType::Text}, {"num", ColumnType::Text},
                                     {"nom", ColumnType::Text}, {"sex", ColumnType::Text}, {"tel", ColumnType::Text},
                                     {"adr", ColumnType::Text}, {"ser", ColumnType::Text}, {"dat", ColumnType::Date},
                                     {"act", ColumnType::Text}, {"pho", ColumnType::Blob}},
                         .indexes = {Index{{"cla", "num"}}, Index{{"ser"}}, Index{{"CAST(ser AS INTEGER)"}}}};
    createTable(db, students, schemaName);
    db.run(QStringLiteral("INSERT INTO %1.Tetudiants (%2) SELECT %2 FROM %1.Tetudiants_old ORDER BY aut")
               .arg(schemaName, columns));
    db.run(QStringLiteral("UPDATE %1.sqlite_sequence SET seq = max(seq, COALESCE((SELECT seq FROM %1.sqlite_sequence "
                          "WHERE name = 'Tetudiants_old'), 0)) WHERE name = 'Tetudiants'")
               .arg(schemaName));
    db.run(QStringLiteral("INSERT INTO %1.sqlite_sequence (name, seq) SELECT 'Tetudiants', seq FROM %1.sqlite_sequence "
                          "WHERE name = 'Tetudiants_old' AND NOT EXISTS (SELECT 1 FROM %1.sqlite_sequence WHERE name = 'Tetudiants')")
               .arg(schemaName));
    db.run(QStringLiteral("DROP TABLE %1.Tetudiants_old").arg(schemaName));
}

// Students are found by phone, their account lines and receipts by the value of their serial, and
// receipts by date, through indexes.
void feeLookups(const Database &db, const QString &schemaName)
{
    const struct {
        const char *table;
        const char *index;
        const char *key;
    } indexes[] = {{"Tetudiants", "Tetudiants_i4", "tel"},
                   {"Tcompteetudiants", "Tcompteetudiants_i4", "CAST(ser AS INTEGER)"},
                   {"Trecus", "Trecus_i4", "CAST(ser AS INTEGER)"},
                   {"Trecus", "Trecus_i5", "dat"}};
    for (const auto &index : indexes) {
        if (db.hasTable(QLatin1String(index.table), schemaName))
            db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.%2 ON %3 (%4)")
                       .arg(schemaName, QLatin1String(index.index), QLatin1String(index.table), QLatin1String(index.key)));
    }
}

void printRowLookups(const Database &db, const QString &schemaName)
{
    if (db.hasTable(QStringLiteral("Trecus"), schemaName))
        db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.Trecus_i3 ON Trecus (CAST(ser AS INTEGER))").arg(schemaName));
}

// Each journal entry names the cash line it booked. An older file's entries are matched to their lines
// by what a booking wrote into both (statement, date, time and operator); a line booked twice in one
// second with one statement gives its entries to the first such line, and a reversal's entry, which
// matches no line still stored, stays unlinked.
void journalLinks(const Database &db, const QString &schemaName)
{
    if (!db.hasTable(QStringLiteral("Tjournal"), schemaName) || !db.hasTable(QStringLiteral("Tcaisse"), schemaName))
        return;
    // A file written with the column already there keeps it.
    const bool linked = db.value(QStringLiteral("SELECT count(*) FROM pragma_table_info('Tjournal', ?) WHERE name = 'aut'"),
                                 {schemaName})
                            .toLongLong()
        > 0;
    if (!linked)
        db.run(QStringLiteral("ALTER TABLE %1.Tjournal ADD COLUMN aut INTEGER").arg(schemaName));
    db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.Tjournal_i3 ON Tjournal (aut)").arg(schemaName));
    db.run(QStringLiteral("UPDATE %1.Tjournal SET aut = (SELECT c.aut FROM %1.Tcaisse c WHERE c.mem IS Tjournal.dec "
                          "AND c.dat IS Tjournal.dat AND c.heu IS Tjournal.heu AND c.ger IS Tjournal.ger "
                          "ORDER BY c.rowid LIMIT 1)")
               .arg(schemaName));
}

// The payments of a class and month are summed from an index that holds them, in the order they are
// grouped, without reading the account rows.
void classPayments(const Database &db, const QString &schemaName)
{
    if (db.hasTable(QStringLiteral("Tcompteetudiants"), schemaName))
        db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.Tcompteetudiants_i5 ON Tcompteetudiants (cla, mois, pay, moi)")
                   .arg(schemaName));
}

// The class revenue reads from indexes that hold every field it asks: every class's payments of some
// months, the registration fees of a period and the expenses of a period, without reading the rows.
void revenueReads(const Database &db, const QString &schemaName)
{
    if (db.hasTable(QStringLiteral("Tcompteetudiants"), schemaName)) {
        db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.Tcompteetudiants_i6 ON Tcompteetudiants (moi, dat, cla, mois, pay)")
                   .arg(schemaName));
        db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.Tcompteetudiants_i7 ON Tcompteetudiants (mois, cla, pay, moi)")
                   .arg(schemaName));
    }
    if (db.hasTable(QStringLiteral("Tdepenses"), schemaName))
        db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.Tdepenses_i3 ON Tdepenses (dat, mon)").arg(schemaName));
}

// A class's latest account line (the class fees shown with a student's account) is found through an
// index on the class, whose entries follow the lines' order, without reading the class's other lines.
void classLatestLine(const Database &db, const QString &schemaName)
{
    if (db.hasTable(QStringLiteral("Tcompteetudiants"), schemaName))
        db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.Tcompteetudiants_i8 ON Tcompteetudiants (cla)").arg(schemaName));
}

// The register lines of classes and months are read gathered from an index that holds every field
// the class remainder asks, in the order they are gathered, without reading the lines.
void gatheredRegisterLines(const Database &db, const QString &schemaName)
{
    if (db.hasTable(QStringLiteral("Tpresences"), schemaName))
        db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.Tpresences_i5 ON Tpresences (cla, mois, moi, cas, tot, prm, rtr, nbr)")
                   .arg(schemaName));
}

} // namespace

bool mayStayPlain(Kind kind, const QString &index)
{
    if (kind == Kind::YearList)
        return false;
    const std::vector<UniqueKey> &keys = kind == Kind::Year ? yearKeys() : cardKeys();
    return std::any_of(keys.begin(), keys.end(), [&index](const UniqueKey &unique) {
        return QString::fromLatin1(unique.carriesMoney) != QLatin1String("0")
            && index.compare(QLatin1String(unique.index), Qt::CaseInsensitive) == 0;
    });
}

const std::vector<UpgradeStep> &upgradeSteps(Kind kind)
{
    static const std::vector<UpgradeStep> year = {{2, uniqueYearKeys, repeatedYearKeys}, {3, teacherRegisters},
                                                  {4, studentSerialsAndPhotographs}, {5, feeLookups}, {6, journalLinks},
                                                  {7, classPayments}, {8, revenueReads}, {9, classLatestLine},
                                                  {10, gatheredRegisterLines}};
    static const std::vector<UpgradeStep> cards = {{2, uniqueCardKeys, repeatedCardKeys}, {3, printRowLookups}};
    static const std::vector<UpgradeStep> yearList = {};
    switch (kind) {
    case Kind::Year:
        return year;
    case Kind::Cards:
        return cards;
    case Kind::YearList:
        break;
    }
    return yearList;
}

} // namespace qalvor::schema
