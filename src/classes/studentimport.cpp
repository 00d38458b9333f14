/*
 * Checks a list of student rows against the database and stores it. checkImport works in stages
 * and stops at the first stage that fails, giving the fault and the cells to paint red; a result
 * without a fault holds the rows in the order to save. saveImportedStudents repeats none of these
 * tests, so its rows should come from such a result.
 */
#include "classes/studentimport.h"

#include "classes/studentimportstorage.h"
#include "core/database.h"
#include "core/exactnumber.h"
#include "core/gridsort.h"
#include "core/storabletext.h"

#include <QSet>

#include <algorithm>

namespace qalvor::classes::studentimport {
namespace {

bool isDigit(QChar c)
{
    // ASCII digits alone count; QChar::isDigit would also accept the digits of other scripts.
    return c >= u'0' && c <= u'9';
}

bool readsAsNumber(const QString &text)
{
    return ExactNumber::read(text).has_value();
}

} // namespace

ImportRow ImportRow::fromCells(const QStringList &cells)
{
    // value() gives an empty text past the end, so a row with fewer cells than columns is
    // accepted.
    return {cells.value(ClassColumn), cells.value(NumberColumn), cells.value(NameColumn), cells.value(PhoneColumn),
            cells.value(SerialColumn)};
}

// Reduces a serial to one canonical text, so that equal numbers compare equal without rounding.
// Reading stops at the first character that does not fit: "+007.50" becomes "7.5", "-.5" becomes
// "-0.5" and "12a3" becomes "12". Zero loses its sign, and a text with no leading number also
// gives "0".
QString serialValue(const QString &text)
{
    QString compact;
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            compact += c;
    qsizetype i = 0;
    bool negative = false;
    if (i < compact.size() && (compact[i] == u'-' || compact[i] == u'+'))
        negative = compact[i++] == u'-';
    QString whole;
    while (i < compact.size() && isDigit(compact[i]))
        whole += compact[i++];
    QString fraction;
    if (i < compact.size() && compact[i] == u'.')
        for (++i; i < compact.size() && isDigit(compact[i]); ++i)
            fraction += compact[i];
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole.isEmpty() && fraction.isEmpty())
        return QStringLiteral("0");
    return (negative ? QStringLiteral("-") : QString()) + (whole.isEmpty() ? QStringLiteral("0") : whole)
        + (fraction.isEmpty() ? QString() : u'.' + fraction);
}

CheckResult checkImport(const Database &db, const QList<ImportRow> &rows, const QStringList &classNames)
{
    CheckResult result{CheckFault::None, rows, {}};
    auto paint = [&result](int row, int column) { result.redCells.append({row, column}); };

    for (int i = 0; i < result.rows.size(); ++i) {
        const QStringList cells = result.rows.at(i).cells();
        for (int column = 0; column < ColumnCount; ++column)
            if (!isStorableText(cells.at(column)))
                paint(i, column);
    }
    if (!result.redCells.isEmpty()) {
        result.fault = CheckFault::InvalidText;
        return result;
    }

    const QSet<QString> classes(classNames.cbegin(), classNames.cend());
    for (int i = 0; i < result.rows.size(); ++i)
        if (!classes.contains(result.rows.at(i).cla))
            paint(i, ClassColumn);
    if (!result.redCells.isEmpty()) {
        result.fault = CheckFault::UnknownClass;
        return result;
    }

    QSet<QString> storedValues;
    for (const QString &serial : storedSerials(db))
        storedValues.insert(serialValue(serial));
    // Both kinds of match are painted over all rows before returning; if both occur, the reported
    // fault is StoredSerial.
    bool serialMatched = false;
    bool studentMatched = false;
    for (int i = 0; i < result.rows.size(); ++i) {
        const ImportRow &row = result.rows.at(i);
        if (storedValues.contains(serialValue(row.ser))) {
            paint(i, SerialColumn);
            serialMatched = true;
        }
        if (studentStored(db, row.cla, row.num, row.nom)) {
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
    // Duplicates are sought between neighbours, which relies on the sort above. Red cells from
    // here on are indexed by the sorted rows, which the result carries too. The first faulty row
    // ends the check, and NotANumber paints no cell.
    for (int i = 0; i < result.rows.size(); ++i) {
        const ImportRow &row = result.rows.at(i);
        if (!readsAsNumber(row.num) || !readsAsNumber(row.ser)) {
            result.fault = CheckFault::NotANumber;
            return result;
        }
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
    ExactNumber largest(0);
    for (const QString &serial : serials)
        if (const auto value = ExactNumber::read(serial); value && *value > largest)
            largest = *value;
    // A counter is a whole number: the next one lies above a fractional serial too.
    ExactNumber whole = largest.roundedHalfEven(0);
    // Rounding can go up, which would skip a number: 3.5 rounds to 4, is taken back to 3 and gives
    // 4, while 2.5 rounds to 2 and gives 3. With no serial above zero the result is 1.
    if (whole > largest)
        whole = whole - ExactNumber(1);
    return whole.toText().toLongLong() + 1;
}

void saveImportedStudents(const Database &db, const QList<ImportRow> &rows, const QDate &today)
{
    Transaction transaction(db);
    for (const ImportRow &row : rows)
        insertImportedStudent(db, row, today);
    // The serials are read after the inserts, so the counter takes the imported ones into account
    // as well as the older ones.
    setNextStudentSerial(db, nextSerialCounter(storedSerials(db)));
    transaction.commit();
}

} // namespace qalvor::classes::studentimport
