#pragma once

#include "students/sheetoutcome.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qalvor {
class YearDatabase;
}

// The annual report tab's grid of one class and its workbook "ReportAnuelle.xlsx".
namespace qalvor::administration {

inline const QString kAnnualSheetFile = QStringLiteral("ReportAnuelle.xlsx");
// Name, the 20 subjects, the general average.
constexpr int kAnnualGridColumns = 22;

struct AnnualGrid {
    // "الإسم", the subject names of the class's first report card, "المعدل العام"; empty when the class
    // has no report card.
    QStringList header;
    // One row per report card in reading order: the name, the 20 subject averages, the general average,
    // each as stored.
    QList<QStringList> rows;
};

// The class is compared exactly: "1" never shows the cards of "11".
AnnualGrid annualGrid(YearDatabase &year, const QString &className);

// Writes the class name into L3 and grid row r, column c (the header as row 0) into sheet row r + 5,
// column 22 - c: the name in V, subject k in column 22 - k, the general average in A. Names and subjects
// are text cells, averages numbers. The file at the path is replaced only when the whole workbook is
// written. NoData when the grid has no student row.
students::SheetOutcome writeAnnualSheet(const QString &path, const QString &className, const QList<QStringList> &grid);

} // namespace qalvor::administration
