#pragma once

#include "students/sheetoutcome.h"

#include <QList>
#include <QString>
#include <QStringList>

// The absence register as the workbook "Absences.xlsx", a sheet that reads from right to left like the
// register on screen: the register's header and rows from sheet row 7 down, register column c (1 date …
// 6 remark) in sheet column c, so that the date stands in A, at the right, and the remark in F; the
// institution in C3, the school year in F3, the student's name in C5 and his class in F5, each after
// its caption. Every cell is text but the hours of absence, which are numbers.
namespace qalvor::students::absences {

inline const QString kAbsenceSheetFile = QStringLiteral("Absences.xlsx");

struct AbsenceSheet {
    QString institution;
    QString year;
    QString name;
    QString cla;
    QStringList header;      // the register's six headers, date to remark
    QList<QStringList> rows; // each the register's six texts, date to remark
};

using students::SheetOutcome;

// Writes the workbook at the path, replacing it only when the whole file is written.
SheetOutcome writeAbsenceSheet(const QString &path, const AbsenceSheet &sheet);

} // namespace qalvor::students::absences
