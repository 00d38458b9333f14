/*
 * Takes imported rows through a chain of tests and then writes them in one transaction.
 * checkImport works on its own copy of the rows, and each pass reports its faults and stops before
 * the next one starts, so later passes rely on what earlier ones proved. Serials are compared
 * through serialValue, against the stored ones first and then, after sorting, against their
 * neighbours. saveImportedStudents repeats none of these tests, so rows have to pass checkImport
 * first.
 */
#include "students/studentimport.h"

#include "core/database.h"
#include "core/exactnumber.h"
#include "core/gridsort.h"
#include "core/settingsstorage.h"
#include "core/storabletext.h"
#include "core/yeardatabase.h"
#include "students/studentstorage.h"

#include <QSet>

#include <algorithm>

namespace qalvor::students::studentimport {
namespace {

bool readsAsNumber(const QString &text)
{
    return ExactNumber::read(text).has_value();
}

// A number in class as the enrolment takes it: a whole number from 1 up to the first of the numbers
// that mark deleted students, so that no student is saved out of sight.
bool isClassNumber(const QString &text)
{
    // The value is tested before it is dereferenced, since unreadable text gives none.
    const auto value = ExactNumber::read(text);
    return value && value->isWhole() && *value >= ExactNumber(1)
        && *value < ExactNumber(students::storage::kFirstDeletedNumber);
}

} // namespace

ImportRow ImportRow::fromCells(const QStringList &cells)
{
    // value() gives an empty string for a missing index, so a row of three cells leaves tel and
    // ser empty instead of failing.
    return {cells.value(ClassColumn), cells.value(NumberColumn), cells.value(NameColumn), cells.value(PhoneColumn),
            cells.value(SerialColumn)};
}

QString serialValue(const QString &text)
{
    return ExactNumber::readLeading(text).toText();
}

CheckResult checkImport(YearDatabase &year, const QList<ImportRow> &rows, const QStringList &classNames)
{
    const Database &db = year.cont1();
    CheckResult result{CheckFault::None, rows, {}};
    // all_of is true for an empty list, which is why the test below also asks for at least one
    // row.
    const bool blank = std::all_of(rows.begin(), rows.end(), [](const ImportRow &row) {
        const QStringList cells = row.cells();
        return std::all_of(cells.begin(), cells.end(), [](const QString &cell) { return cell.trimmed().isEmpty(); });
    });
    // An empty sheet passes; the grid of empty rows that stands before any sheet is shown has no data.
    if (!rows.isEmpty() && blank) {
        result.fault = CheckFault::NoData;
        return result;
    }
    // The row index refers to the order of result.rows at that moment. Every pass before the sort
    // returns as soon as it has painted something, so the sort never leaves a mark on the wrong
    // row.
    auto paint = [&result](int row, int column) { result.redCells.append({row, column}); };

    for (int i = 0; i < result.rows.size(); ++i) {
        const QStringList cells = result.rows.at(i).cells();
        for (int column = 0; column < ColumnCount; ++column)
            if (!isStorableText(cells.at(column)))
                paint(i, column);
    }
    // Each pass starts with no red cells, so a non-empty list means that this very pass found a
    // fault.
    if (!result.redCells.isEmpty()) {
        result.fault = CheckFault::InvalidText;
        return result;
    }

    // Names must match exactly: a different case or a trailing blank makes the class unknown.
    const QSet<QString> classes(classNames.cbegin(), classNames.cend());
    for (int i = 0; i < result.rows.size(); ++i)
        if (!classes.contains(result.rows.at(i).cla))
            paint(i, ClassColumn);
    if (!result.redCells.isEmpty()) {
        result.fault = CheckFault::UnknownClass;
        return result;
    }

    // Stored serials are reduced to their values once, so a stored "0012" is found for an imported
    // "12" by a set lookup per row.
    QSet<QString> storedValues;
    for (const QString &serial : students::storage::storedSerials(db))
        storedValues.insert(serialValue(serial));
    // Two flags are kept because the red cells mix both kinds of fault. All rows are painted for
    // both, and the serial fault is the one reported when both occur.
    bool serialMatched = false;
    bool studentMatched = false;
    for (int i = 0; i < result.rows.size(); ++i) {
        const ImportRow &row = result.rows.at(i);
        if (storedValues.contains(serialValue(row.ser))) {
            paint(i, SerialColumn);
            serialMatched = true;
        }
        if (students::storage::studentStored(db, row.cla, row.num, row.nom)) {
            for (const int column : {ClassColumn, NumberColumn, NameColumn})
                paint(i, column);
            studentMatched = true;
        }
    }
    if (serialMatched || studentMatched) {
        result.fault = serialMatched ? CheckFault::StoredSerial : CheckFault::StoredStudent;
        return result;
    }

    // Equal serials end up next to each other; the new order is the one the save writes in.
    std::stable_sort(result.rows.begin(), result.rows.end(),
                     [](const ImportRow &a, const ImportRow &b) { return gridsort::lessThan(a.ser, b.ser); });
    // From here on the indexes are those of the sorted rows.
    for (int i = 0; i < result.rows.size(); ++i)
        if (!isClassNumber(result.rows.at(i).num))
            paint(i, NumberColumn);
    if (!result.redCells.isEmpty()) {
        result.fault = CheckFault::NotANumber;
        return result;
    }
    // A serial that is no number ends the check without a red cell. Testing it before the
    // comparison means that both neighbours are known to be numbers.
    for (int i = 0; i < result.rows.size(); ++i) {
        const ImportRow &row = result.rows.at(i);
        if (!readsAsNumber(row.ser)) {
            result.fault = CheckFault::NotANumber;
            return result;
        }
        // Only the first equal pair is painted: sorted serials "7", "7", "7" mark the first two
        // rows and leave the third.
        if (i > 0 && serialValue(row.ser) == serialValue(result.rows.at(i - 1).ser)) {
            paint(i - 1, SerialColumn);
            paint(i, SerialColumn);
            result.fault = CheckFault::DuplicateSerial;
            return result;
        }
    }
    return result;
}

long long nextSerialCounter(const QStringList &serials)
{
    // Starting at 0 makes unreadable and negative serials count for nothing, so such a list gives
    // 1. Serials 7 and 12.5 give 12.5 + 1 = 13.5 and so 13.
    ExactNumber largest(0);
    for (const QString &serial : serials)
        if (const auto value = ExactNumber::read(serial); value && *value > largest)
            largest = *value;
    // A counter is a whole number: the next one lies above a fractional serial too.
    const auto next = (largest + 1).wholePart();
    if (!next)
        throw DatabaseError(QStringLiteral("the serial %1 leaves no room for the next-serial counter")
                                .arg(largest.toText()));
    return *next;
}

void saveImportedStudents(YearDatabase &year, const QList<ImportRow> &rows, const QDate &today)
{
    const Database &db = year.cont1();
    Transaction transaction(db);
    for (const ImportRow &row : rows)
        students::storage::insertImportedStudent(db, {row.cla, row.num, row.nom, row.tel, row.ser, today});
    // Read after the inserts and inside the same transaction, so the counter passes the new
    // serials as well as the older ones.
    setNextStudentSerial(db, nextSerialCounter(students::storage::storedSerials(db)));
    transaction.commit();
}

} // namespace qalvor::students::studentimport
