/*
 * Reads and writes the rows of Tetudiants through SQL run on the database handed in. Numbers and
 * serials are stored as texts, so queries cast them where the value matters and compare the bare
 * text where the exact spelling does. No row is removed here: a number in class of 1000000 or more
 * marks a deleted student, and act holds whether his class is enabled, so each query chooses which
 * of these rows it lets through. Rows become structs by column position, which ties each SELECT
 * list to the code that reads it.
 */
#include "students/studentstorage.h"

#include "core/database.h"
#include "core/schema.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace qalvor::students::storage {
namespace {

// Gives year, month and day with leading zeros, so 5 March 2024 becomes 2024-03-05. The search by
// enrolment day compares this text for equality, so both sides must keep the same form. An invalid
// date gives an empty string.
QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// Typed texts are stored as texts, an empty cell as the empty text.
QString storedText(const QString &text)
{
    // A null QString would be bound as SQL NULL, and NULL equals nothing in SQL, so studentStored
    // could never find such a row again.
    return text.isNull() ? QStringLiteral("") : text;
}

// A number in class is read as the whole number its text begins with.
const QString kLive = QStringLiteral("CAST(num AS INTEGER) < 1000000");
// A row whose act is NULL or does not begin with the number 1 fails this test and counts as
// disabled.
const QString kActive = QStringLiteral("CAST(act AS INTEGER) = 1");
// studentFrom reads these columns by position, so a change of order or a new column must be made
// in both places, and in the separate list of deletedStudents.
const QString kStudentColumns = QStringLiteral("aut, cla, num, nom, sex, tel, adr, ser, dat, act, pho");

// Plain digits read as their own number: every row holding that text also reads as the number, so
// the index on the value alone finds them all, without walking the index on the text as well.
bool readsAsItsNumber(const QString &typed, qint64 value)
{
    bool isNumber = false;
    // "0000123" with 123 passes; "+123", "12a" and digits of other scripts do not. The conversion
    // runs before isNumber is tested, and that test is needed because a text too long for 64 bits
    // converts to 0 and would otherwise match a value of 0.
    return !typed.isEmpty() && std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })
        && typed.toLongLong(&isNumber) == value && isNumber;
}

// The query must already stand on a row, with columns in the order of kStudentColumns. A NULL
// column becomes an empty text or empty bytes.
StudentRow studentFrom(const QSqlQuery &query)
{
    StudentRow row;
    row.aut = query.value(0).toLongLong();
    row.cla = query.value(1).toString();
    row.num = query.value(2).toString();
    row.nom = query.value(3).toString();
    row.sex = query.value(4).toString();
    row.tel = query.value(5).toString();
    row.adr = query.value(6).toString();
    row.ser = query.value(7).toString();
    row.dat = query.value(8).toString();
    row.act = query.value(9).toString();
    row.pho = query.value(10).toByteArray();
    return row;
}

// Deleted students (numbers of 1000000 and more) and students of disabled classes are never listed.
const QString kListed = QStringLiteral("SELECT num, cla, nom, ser FROM Tetudiants WHERE CAST(num AS INTEGER) < 1000000 "
                                       "AND CAST(act AS INTEGER) = 1 AND ");

// A column name cannot be bound as a parameter, so it goes into the SQL text itself and is taken
// from this fixed set. The last return serves a value outside the enumeration.
QString columnOf(SearchField field)
{
    switch (field) {
    case SearchField::Name:
        return QStringLiteral("nom");
    case SearchField::Number:
        return QStringLiteral("num");
    case SearchField::Serial:
        return QStringLiteral("ser");
    case SearchField::Phone:
        return QStringLiteral("tel");
    }
    return QStringLiteral("nom");
}

// Expects the four columns of kListed, whose order is also the order of SearchResult's fields. No
// match gives an empty list.
QList<SearchResult> resultsOf(QSqlQuery query)
{
    QList<SearchResult> results;
    while (query.next()) {
        results.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString()});
    }
    return results;
}

} // namespace

// One pass gives the three figures. Numbers "7", "12" and "1000003" give a highest number of 12
// and 2 students; compared as texts, "7" would come out above "12". The sex test yields 1 or 0 per
// row, so its sum counts the boys. For a class without live students MAX and SUM are NULL, which
// COALESCE turns into 0.
ClassCounts liveCounts(const Database &db, const QString &cla, const QString &boy)
{
    // Placeholders are filled in the order they stand in the SQL, so boy is bound first: its place
    // is in the SELECT list, ahead of the class.
    const auto row = db.firstRow(QStringLiteral("SELECT COALESCE(MAX(CAST(num AS INTEGER)), 0), COUNT(*), "
                                                "COALESCE(SUM(sex = ?), 0) FROM Tetudiants "
                                                "WHERE cla = ? AND CAST(num AS INTEGER) < ?"),
                                 {boy, cla, kFirstDeletedNumber});
    if (!row)
        return {};
    return {row->value(0).toLongLong(), row->value(1).toInt(), row->value(2).toInt()};
}

// The query has no range test: a number below 1000000 can match none but live rows. "07" and "7"
// are the same number here.
bool numberTaken(const Database &db, const QString &cla, qint64 number)
{
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tetudiants WHERE cla = ? AND CAST(num AS INTEGER) = ? LIMIT 1"),
                       {cla, number})
        .has_value();
}

std::optional<qint64> serialCounter(const Database &db)
{
    return studentSerialCounter(db);
}

void setSerialCounter(const Database &db, qint64 counter)
{
    setNextStudentSerial(db, counter);
}

// A serial that does not begin with a number casts to 0, so asking for 0 would find those rows,
// empty serials included.
bool serialTaken(const Database &db, qint64 serial)
{
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tetudiants WHERE CAST(ser AS INTEGER) = ? LIMIT 1"), {serial})
        .has_value();
}

// The row starts with act '1', so it passes the tests for active students at once. The national
// number goes into adr, and aut is left out, so its value is left to the table.
void insertStudent(const Database &db, const NewStudent &student)
{
    const EnrolmentForm &f = student.form;
    db.run(QStringLiteral("INSERT INTO Tetudiants (cla, num, nom, pho, sex, tel, adr, ser, dat, act) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1')"),
           {f.cla, f.number, f.name, student.photo, f.sex, f.phone, f.nationalNumber, student.serial,
            isoDate(f.enrolled)});
}

// Act is not tested, so students of a disabled class are listed as well. The reading order is
// joined straight onto the WHERE clause and must stay last.
QList<ListedStudent> liveStudentsOf(const Database &db, const QString &cla)
{
    QList<ListedStudent> students;
    QSqlQuery query = db.run(QStringLiteral("SELECT aut, num, nom, ser, tel, adr FROM Tetudiants "
                                            "WHERE cla = ? AND CAST(num AS INTEGER) < ?")
                                 + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tetudiants")),
                             {cla, kFirstDeletedNumber});
    while (query.next()) {
        students.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toString(), query.value(4).toString(), query.value(5).toString()});
    }
    return students;
}

QList<std::pair<QString, QString>> studentsOfClass(const Database &db, const QString &cla)
{
    QList<std::pair<QString, QString>> students;
    QSqlQuery query = db.run(QStringLiteral("SELECT num, nom FROM Tetudiants WHERE cla = ?")
                                 + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tetudiants")),
                             {cla});
    while (query.next())
        students.append({query.value(0).toString(), query.value(1).toString()});
    return students;
}

// Duplicates are kept: two rows with the same serial give two entries.
QStringList storedSerials(const Database &db)
{
    QStringList serials;
    QSqlQuery query = db.run(QStringLiteral("SELECT ser FROM Tetudiants WHERE ser IS NOT NULL"));
    while (query.next())
        serials << query.value(0).toString();
    return serials;
}

// Number is compared as text here, so "07" does not match a stored "7". The texts pass through
// storedText just as in insertImportedStudent, so a row with empty cells is recognised when the
// same sheet is read again.
bool studentStored(const Database &db, const QString &cla, const QString &num, const QString &name)
{
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tetudiants WHERE cla = ? AND num = ? AND nom = ? LIMIT 1"),
                       {storedText(cla), storedText(num), storedText(name)})
        .has_value();
}

// A photograph of '01' stands for no picture. Sex is left empty, so liveCounts takes the student
// into the total but not among the boys when asked with a sex text that is not empty.
void insertImportedStudent(const Database &db, const ImportedStudent &student)
{
    db.run(QStringLiteral("INSERT INTO Tetudiants (cla, num, nom, pho, sex, tel, adr, ser, dat, act) "
                          "VALUES (?, ?, ?, '01', '', ?, '', ?, ?, '1')"),
           {storedText(student.className), storedText(student.number), storedText(student.name),
            storedText(student.phone), storedText(student.serial), student.enrolled.toString(Qt::ISODate)});
}

// With a state other than 1 the students drop out of the general search and the search by serial,
// while liveCounts and liveStudentsOf still include them.
void setClassStudentsState(const Database &db, const QString &className, const QString &act)
{
    db.run(QStringLiteral("UPDATE Tetudiants SET act = ? WHERE cla = ?"), {act, className});
}

QList<StudentRow> liveStudentsNearSerial(const Database &db, const QString &typed, qint64 value)
{
    // The SQL text and the bound values both depend on this flag and must agree: one placeholder
    // when it is true, two when it is false. Typed "0123" with 123 needs the value alone, while
    // "A12" is also looked up as text.
    const bool byValue = readsAsItsNumber(typed, value);
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + kStudentColumns + QStringLiteral(" FROM Tetudiants WHERE ")
                                 + kLive + QStringLiteral(" AND ") + kActive
                                 + (byValue ? QStringLiteral(" AND CAST(ser AS INTEGER) = ? ORDER BY rowid")
                                            : QStringLiteral(" AND (ser = ? OR CAST(ser AS INTEGER) = ?) ORDER BY rowid")),
                             byValue ? QVariantList{value} : QVariantList{typed, value});
    QList<StudentRow> rows;
    while (query.next())
        rows << studentFrom(query);
    return rows;
}

// Act is not tested, so students of disabled classes are found too.
QList<StudentRow> liveStudentsByPhone(const Database &db, const QString &tel)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + kStudentColumns + QStringLiteral(" FROM Tetudiants WHERE tel = ? AND ")
                                 + kLive + QStringLiteral(" ORDER BY rowid"),
                             {tel});
    QList<StudentRow> rows;
    while (query.next())
        rows << studentFrom(query);
    return rows;
}

// Neither number nor state is tested, so the key also finds a deleted student.
std::optional<StudentRow> studentByKey(const Database &db, qint64 aut)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + kStudentColumns + QStringLiteral(" FROM Tetudiants WHERE aut = ?"),
                             {aut});
    if (!query.next())
        return std::nullopt;
    return studentFrom(query);
}

// The maximum over no rows is NULL, which converts to 0.
long long highestLiveNumber(const Database &db, const QString &cla)
{
    return db.value(QStringLiteral("SELECT max(CAST(num AS INTEGER)) FROM Tetudiants WHERE cla = ? AND ") + kLive, {cla})
        .toLongLong();
}

// Leaving out the student's own row lets him be saved again with his number unchanged.
bool numberTakenByOther(const Database &db, const QString &cla, long long number, qint64 aut)
{
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tetudiants WHERE cla = ? AND CAST(num AS INTEGER) = ? "
                                      "AND aut <> ? LIMIT 1"),
                       {cla, number, aut})
        .has_value();
}

// The values follow the SET list, with the date third and the key last; a swap would put texts in
// the wrong columns without an error. Serial and state keep their stored values, and a key that no
// row holds changes nothing.
void updateStudent(const Database &db, qint64 aut, const StudentFields &fields)
{
    db.run(QStringLiteral("UPDATE Tetudiants SET cla = ?, num = ?, dat = ?, nom = ?, sex = ?, tel = ?, adr = ?, "
                          "pho = ? WHERE aut = ?"),
           {fields.cla, fields.num, fields.enrolled, fields.nom, fields.sex, fields.tel, fields.nni, fields.photo, aut});
}

// Compares the text, not the value: "123" does not find a stored "0000123", though serialTaken
// treats them as one.
std::optional<StudentRow> firstStudentWithSerial(const Database &db, const QString &ser)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + kStudentColumns
                                 + QStringLiteral(" FROM Tetudiants WHERE ser = ? ORDER BY rowid LIMIT 1"),
                             {ser});
    if (!query.next())
        return std::nullopt;
    return studentFrom(query);
}

QList<SerialHolder> serialHolders(const Database &db)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT ser, cla FROM Tetudiants WHERE ser IS NOT NULL ORDER BY rowid"));
    QList<SerialHolder> holders;
    while (query.next())
        holders.append({query.value(0).toString(), query.value(1).toString()});
    return holders;
}

// NULL stands in the photograph's place so that studentFrom still finds eleven columns and no
// picture bytes are loaded.
QList<StudentRow> deletedStudents(const Database &db)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT aut, cla, num, nom, sex, tel, adr, ser, dat, act, NULL FROM Tetudiants "
                                            "WHERE CAST(num AS INTEGER) >= ? ORDER BY rowid"),
                             {kFirstDeletedNumber});
    QList<StudentRow> rows;
    while (query.next())
        rows << studentFrom(query);
    return rows;
}

// With 1000004 in the settings and 1000009 as the highest stored, the result is 1000010. With no
// deleted student the query reads as 0, so the floor of 1000000 holds unless the settings are
// higher. Nothing is reserved: the same number comes back until a row takes it or
// setNextDeletedNumber moves on.
long long nextDeletedNumber(const Database &db)
{
    const long long stored = readSettings(db).nes;
    const long long highest =
        db.value(QStringLiteral("SELECT max(CAST(num AS INTEGER)) FROM Tetudiants WHERE CAST(num AS INTEGER) >= ?"),
                 {kFirstDeletedNumber})
            .toLongLong();
    return std::max({stored, kFirstDeletedNumber, highest + 1});
}

void setNextDeletedNumber(const Database &db, long long next)
{
    setNextDeletedStudentNumber(db, next);
}

// This text alone decides whether the student is live: "1000000" or more makes him deleted, a
// smaller number brings him back.
void setStudentNumber(const Database &db, qint64 aut, const QString &num)
{
    db.run(QStringLiteral("UPDATE Tetudiants SET num = ? WHERE aut = ?"), {num, aut});
}

QList<SearchResult> studentsWhereFieldLike(const Database &db, SearchField field, const QString &pattern)
{
    // Numbers are matched on their stored text; the letters the office treats as one match each other.
    return resultsOf(db.run(kListed + QStringLiteral("search_fold(CAST(%1 AS TEXT)) LIKE ? ESCAPE '\\'").arg(columnOf(field)),
                            {pattern}));
}

// The whole text must be equal, so a dat with anything after the day would not match.
QList<SearchResult> studentsEnrolledOn(const Database &db, const QString &isoDate)
{
    return resultsOf(db.run(kListed + QStringLiteral("dat = ?"), {isoDate}));
}

// Matches the number as text, as a search result carries it. The columns follow the order of
// SearchDetail's fields, and number and state are not tested for deleted or disabled students.
std::optional<SearchDetail> studentByClassAndNumber(YearDatabase &year, const QString &cla, const QString &num)
{
    const auto row = year.cont1().firstRow(QStringLiteral("SELECT cla, num, nom, ser, tel, pho FROM Tetudiants "
                                                "WHERE cla = ? AND num = ? ORDER BY rowid LIMIT 1"),
                                 {cla, num});
    if (!row)
        return std::nullopt;
    return SearchDetail{row->value(0).toString(), row->value(1).toString(), row->value(2).toString(),
                  row->value(3).toString(), row->value(4).toString(), row->value(5).toByteArray()};
}

} // namespace qalvor::students::storage
