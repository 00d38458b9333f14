/*
 * Builds the two tabs of deleted rows by filling a DeletedTabKind for each. The lambdas turn
 * students or teachers into rows of text through cellsOf, in the order DeletedRowsTab expects: the
 * key, then three shown cells.
 */
#include "years/widgets/deletedtabs.h"

#include "platform/widgets/controls.h"
#include "years/undelete.h"
#include "years/widgets/deletedrowstab.h"
#include "years/yearstexts.h"

namespace qalvor::years {
namespace {

const QList<int> kWidths{twips(1200), twips(3500), twips(1500)};

// The member pointer picks the one cell that differs, cla for students and tel for teachers. A
// refused list stays nothing, while an empty list gives no rows and so clears the grid.
template <class Row>
std::optional<QList<QStringList>> cellsOf(const std::optional<QList<Row>> &rows, QString Row::*first)
{
    if (!rows)
        return std::nullopt;
    QList<QStringList> cells;
    for (const Row &row : *rows)
        cells << QStringList{QString::number(row.aut), row.*first, row.nom, row.ser};
    return cells;
}

} // namespace

QWidget *deletedStudentsTab(AppContext &context, QWidget *parent)
{
    using students::storage::StudentRow;
    // The kind keeps showText and restoreText as references, so they must name strings that
    // outlive the tab, not temporaries.
    return new DeletedRowsTab(
        context,
        {"Picture10", "Command12", texts::kShowDeletedStudents, "grd9",
         {texts::kClassColumn, texts::kNameColumn, texts::kSerialNumberColumn}, kWidths,
         {"Label95", "Label96", "Label15"}, {texts::kClassColumn, texts::kNameCaption, texts::kSerialColumn}, "Image3",
         "Command28", texts::kUndeleteStudent, "ProgressBar1",
         [](AppContext &c) { return cellsOf(listDeletedStudents(c), &StudentRow::cla); },
         [](AppContext &c, qint64 key) {
             // A row that can't be read gives empty data, which loads as no picture.
             const auto row = deletedStudent(c, key);
             return row ? row->pho : QByteArray();
         },
         undeleteStudent},
        parent);
}

QWidget *deletedTeachersTab(AppContext &context, QWidget *parent)
{
    using teachers::storage::TeacherRow;
    // The empty braces stand for the picture function: teachers have none, and choose skips it.
    return new DeletedRowsTab(
        context,
        {"Picture11", "Command14", texts::kShowDeletedTeachers, "grd10",
         {texts::kPhoneColumn, texts::kNameColumn, texts::kSerialNumberColumn}, kWidths,
         {"Label20", "Label21", "Label18"}, {texts::kPhoneColumn, texts::kNameCaption, texts::kSerialColumn}, "Image1",
         "Command13", texts::kUndeleteTeacher, "ProgressBar2",
         [](AppContext &c) { return cellsOf(listDeletedTeachers(c), &TeacherRow::tel); }, {}, undeleteTeacher},
        parent);
}

} // namespace qalvor::years
