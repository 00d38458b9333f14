#pragma once

#include "students/identitystorage.h"
#include "students/sheetoutcome.h"

// A class's identity list as the workbooks "TEL.xlsx" (with the guardians' phones) and "NNI.xlsx"
// (with the national numbers): the class in E3, then one student a row from sheet row 5, in columns
// A to F: phone, birth place, birth date, national number, name, number in class. Both workbooks
// receive all six columns; each shows the ones its list is for. Every cell is text.
namespace qalvor::students::classlist {

enum class ListKind { Phones, NationalNumbers };

QString fileName(ListKind kind);

using students::SheetOutcome;

// Writes the workbook at the path, replacing it only when the whole file is written.
SheetOutcome writeClassList(const QString &path, ListKind kind, const QString &cla,
                            const QList<storage::IdentityListRow> &rows);

} // namespace qalvor::students::classlist
