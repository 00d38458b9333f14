#pragma once

#include "platform/reportregistry.h"
#include "teachers/registerview.h"
#include "teachers/teacherstorage.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qalvor {
class YearDatabase;
}

// The printouts of the teachers page: the list of active teachers and one teacher's register of a
// kind over a period, each written into its print table of the cards database and drawn by the report
// of the same name.
namespace qalvor::teachers::print {

inline const QString kListReport = QStringLiteral("Tprofesseurs");

// The report of a register kind: "Tpresencesh", "Tpresencesm" or "Tpresencesp".
QString reportOf(registers::Kind kind);

// The total a register printout carries on every row: the sum of the listed lines' pay (hours times
// rate or the month's amount, bonuses and arrears), or of their bonuses and arrears for the
// percentage register, whose share is the cash desk's to compute. Exact, written shortest.
QString totalOf(registers::Kind kind, const QList<registers::Line> &lines);

// What a register printout copies: the opened teacher, the period as the pickers hold it at the print,
// and the lines its period view listed, in their order.
struct RegisterPrint {
    registers::Kind kind;
    QString name;
    QString serial;
    QDate from;
    QDate to;
    QList<registers::Line> lines;
};

// Refill the print tables, each in one transaction; `db` has the cards database attached. Throw
// DatabaseError, leaving the table as the last print left it.
void writeTeacherList(YearDatabase &year, const QList<storage::TeacherRow> &teachers);
void writeRegister(YearDatabase &year, const RegisterPrint &print);

// The four reports, for the program's list of reports.
QList<reports::Definition> reports();

} // namespace qalvor::teachers::print
