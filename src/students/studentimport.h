#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace qalvor {
class YearDatabase;
}

// Students typed into a spreadsheet, checked against the classes, the stored students and each
// other, then added to the student table with the next-serial counter moved past every serial.
namespace qalvor::students::studentimport {

// The columns of an imported row, in the sheet's order (columns B to F) and the import grid's.
enum Column { ClassColumn, NumberColumn, NameColumn, PhoneColumn, SerialColumn, ColumnCount };

struct ImportRow {
    QString cla;
    QString num;
    QString nom;
    QString tel;
    QString ser;

    // The texts in column order, and back.
    QStringList cells() const { return {cla, num, nom, tel, ser}; }
    static ImportRow fromCells(const QStringList &cells);
};

// The numeric value a serial is compared by, as canonical text: the number the text begins with,
// blanks anywhere ignored ("0012" and " 1 2abc" give "12"); a text that begins with no number gives
// "0". Numbers of any length compare exactly.
QString serialValue(const QString &text);

enum class CheckFault {
    None,
    NoData,          // the grid holds blank rows only: no sheet was shown
    InvalidText,     // a cell holds a control character or a broken character the database cannot store
    UnknownClass,    // a class cell names no class of the class list
    StoredSerial,    // a serial has the value of a stored student's serial
    StoredStudent,   // class, number and name equal a stored student's
    DuplicateSerial, // two rows share a serial value
    NotANumber,      // a number in class is not one the enrolment takes (marked), or a serial is no number
};

struct CheckResult {
    CheckFault fault = CheckFault::None;
    // The rows in the order the grid keeps after the check: sorted by serial once the tests against
    // the stored students have passed.
    QList<ImportRow> rows;
    // Faulty cells as (index in rows, column).
    QList<std::pair<int, int>> redCells;
};

// The tests in their fixed order; the first kind of fault found ends the check. Reads only.
CheckResult checkImport(YearDatabase &year, const QList<ImportRow> &rows, const QStringList &classNames);

// One above the largest serial that reads as a number, its fraction dropped; 1 when none does.
// Throws DatabaseError when that passes the largest counter the file keeps.
long long nextSerialCounter(const QStringList &serials);

// Adds the rows, in order, as active students enrolled on the given day without photograph, then
// sets the next-serial counter from every stored serial: all of it, or nothing. Throws DatabaseError.
void saveImportedStudents(YearDatabase &year, const QList<ImportRow> &rows, const QDate &today);

} // namespace qalvor::students::studentimport
