#pragma once

#include "students/sheetoutcome.h"

#include <QList>
#include <QString>
#include <QStringList>

// The opened student's results as the workbook "Notes_Etudiant.xlsx": the summary line on row 1
// (appreciation A1, general average C1, rank E1, absence hours G1, name I1, number in class M1,
// class O1, serial Q1) and the marks grid from row 3, its header row first, grid column c in sheet
// column c (A the subject … R the total). Every cell is text, as the page shows it.
namespace qalvor::students {

inline const QString kResultsSheetFile = QStringLiteral("Notes_Etudiant.xlsx");

struct ResultsSheet {
    QString appreciation;
    QString average;
    QString rank;
    QString absences;
    QString name;
    QString number;
    QString cla;
    QString serial;
    QList<QStringList> grid; // the header row, then one row per subject; each holds grid columns 0 to last
};

// Writes the workbook at the path, replacing it only when the whole file is written.
SheetOutcome writeResultsSheet(const QString &path, const ResultsSheet &sheet);

} // namespace qalvor::students
