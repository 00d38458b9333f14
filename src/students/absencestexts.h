/*
 * Holds the Arabic wording of the absences tab in one place, apart from the code that shows it.
 * The refusals are picked by messageFor, which pairs each failed check with one text. As inline
 * constants they can be included in several source files and still be one object each.
 */
#pragma once

#include "core/sharedtexts.h"

#include <QString>

// The texts of the absences tab, exactly as the office knows them.
namespace qalvor::students::absences::texts {

// The header strip.
inline const QString kShowRegister = QStringLiteral("عرض سجل الغياب");
inline const QString kClassCaption = QStringLiteral("القسم");
inline const QString kNumberCaption = QStringLiteral("الرقم");
inline const QString kNameCaption = QStringLiteral("الإسم");
inline const QString kAbsenceCaption = QStringLiteral("الغياب");
// The editors and their buttons.
inline const QString kAbsenceDate = QStringLiteral("تاريخ التغيب");
inline const QString kFromHour = QStringLiteral("من الساعة");
inline const QString kToHour = QStringLiteral("إلى الساعة");
inline const QString kSubject = QStringLiteral("المادة");
inline const QString kRemark = QStringLiteral("ملاحظة");
inline const QString kExportRegister = QStringLiteral("سحب سجل الغياب");
inline const QString kSaveAbsence = QStringLiteral("حفظ البيانات");
inline const QString kDeleteAbsence = QStringLiteral("حذف البيانات");
inline const QString kCancelAbsence = QStringLiteral("الغاء");
// The register's column headers, also the header row of the exported sheet.
inline const QString kDateHeader = QStringLiteral("التاريخ");
inline const QString kFromHeader = QStringLiteral("من");
inline const QString kToHeader = QStringLiteral("إلى");
// Fourth of the six headers, date to remark. That order is also the sheet's column order, where
// the fourth column holds numbers, so the position matters.
inline const QString kHoursHeader = QStringLiteral("عدد الساعات");
// The same word as the editor's label kSubject, but a separate constant, so either can change
// alone.
inline const QString kSubjectHeader = QStringLiteral("المادة");
inline const QString kRemarkHeader = QStringLiteral("الملاحظة");
// Refusals, in the order of the checks.
inline const QString kChooseFrom = QStringLiteral("قم باختيار ساعة البداية");
// Seen only once the start hour is valid, since countHours checks that first.
inline const QString kChooseTo = QStringLiteral("قم باختيار ساعة النهاية");
inline const QString kChooseSubject = QStringLiteral("قم باختيار المادة");
inline const QString kEndBeforeStart = QStringLiteral("ساعة البداية يجب أن تكون قبل ساعة النهاية");
// The only refusal in messageFor that needs the database; it comes after the entry has passed
// countHours.
inline const QString kAlreadySaved = QStringLiteral("هذه المعلومة سبق وأن تم حفظها");
// Asks the user to click the entry to be deleted. It concerns deletion, so messageFor does not
// return it.
inline const QString kChooseRowToDelete = QStringLiteral("قم بالضغط على البيانات المراد حذفها");
using qalvor::sharedtexts::kConfirmDelete;
using qalvor::sharedtexts::kDone;
using qalvor::sharedtexts::kNoData;
using qalvor::sharedtexts::kReadFailed;
using qalvor::sharedtexts::kWriteFailed;

} // namespace qalvor::students::absences::texts
