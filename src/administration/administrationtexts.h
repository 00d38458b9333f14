/*
 * Gathers the Arabic wording of the administration code as constants grouped by tab, so that the
 * logic refers to names and not to literals. Being inline, each constant is one object shared by
 * the source files that include it. Some are more than captions: the decision words are stored on
 * report cards, and the grid headings go into the exported workbook, so a change there reaches
 * data and files. The using-declarations let callers reach shared texts through this namespace as
 * well.
 */
#pragma once

#include "core/sharedtexts.h"

#include <QString>

#include <array>

// The administration page's own texts, exactly as the office reads them (blanks included).
namespace qalvor::administration::texts {

// Page captions and tab names
inline const QString kTabAnnualReport = QStringLiteral("التقرير السنوي العام");
inline const QString kTabUsers = QStringLiteral("بيانات المستخدمين");
inline const QString kTabPartners = QStringLiteral("بيانات الشركاء");
inline const QString kTabStaff = QStringLiteral("بيانات الموظفين");
inline const QString kTabInstitution = QStringLiteral("بيانات المؤسسة");

// Shared messages
using qalvor::sharedtexts::kDone;
using qalvor::sharedtexts::kConfirmDelete;
inline const QString kSaveButton = QStringLiteral("حفظ البيانات");

// Institution tab
inline const QString kInstitutionName = QStringLiteral("اسم المؤسسة");
inline const QString kSchoolYear = QStringLiteral("السنة الدراسية");
inline const QString kInstitutionShare = QStringLiteral("نسبة المؤسسة");
inline const QString kTeachersShare = QStringLiteral("نسبة أساتذة النسبة");
inline const QString kStartDate = QStringLiteral("تاريخ بدء السنة الدراسية");
inline const QString kEndDate = QStringLiteral("تاريخ انتهاء السنة الدراسية");
inline const QString kImportantNote = QStringLiteral("ملاحظة هامة");
// Sends the office to the accounting section and its button for opening a new school year, so this
// wording has to follow if that button is moved or renamed.
inline const QString kNewYearNote = QStringLiteral("يجب التنبيه إلى أنه في حالة انتهاء هذه السنة الدراسية وإرادة فتح سنة دراسية جديدة يتوجب الذهاب إلى ركن المحاسبة والضغط على زر فتح سنة دراسية جديدة");
// The first refusal of checkInstitution, which asks for the name box to get the focus.
inline const QString kEnterInstitutionName = QStringLiteral("ادخل اسم المؤسسة");
// Given when the form carries no calendar year. It has to be ruled out before the date checks,
// which read the two calendar years.
inline const QString kChooseSchoolYear = QStringLiteral("قم باختيار السنة الدراسية");
// A share made only of blanks gets this message too, because the check trims it first.
inline const QString kEnterInstitutionShare = QStringLiteral("ادخل نسبة المؤسسة");
// The blank at the end separates the message from the school year's name, which
// SettingsRefusal::text() appends directly. Given when the start lies in a calendar year before
// the first one, such as 2022-12-31 for a year 2023 to 2024.
inline const QString kStartBeforeYear = QStringLiteral("التاريخ المدخل سابق للسنة الدراسية ");
// Ends with a blank for the same reason. For a school year 2023 to 2024 it is given from
// 2025-01-01 on.
inline const QString kStartAfterYear = QStringLiteral("التاريخ المدخل متأخر عن السنة الدراسية ");
// Given only when the start is later than the end; a start equal to the end passes the check.
inline const QString kStartAfterEnd = QStringLiteral("تاريخ بداية السنةالدراسية يجب أن يكون قبل تاريخ نهاية السنةالدراسية");
inline const QString kSettingsSaved = QStringLiteral("تم حفظ البيانات بنجاح");

// Users tab
inline const QString kUserName = QStringLiteral("اسم المستخدم");
inline const QString kPassword = QStringLiteral("كلمة السر");
inline const QString kRepeat = QStringLiteral("إعادة");
inline const QString kUserRights = QStringLiteral("صلاحيات المستخدم");
inline const QString kCancel = QStringLiteral("الغاء");
inline const QString kDelete = QStringLiteral("حذف");
inline const QString kGridUser = QStringLiteral("المستخدم");
// Same words as kPassword, but a constant of its own: rewording one leaves the other as it is.
inline const QString kGridPassword = QStringLiteral("كلمة السر");
inline const QString kGridRights = QStringLiteral("الصلاحيات");
inline const QString kEnterUserName = QStringLiteral("ادخل اسم المستخدم");
inline const QString kEnterPassword = QStringLiteral("ادخل كلة السر");
inline const QString kPasswordsDiffer = QStringLiteral("كلمتا السر غير متطابقتين");
// Tells the office that a user needs at least one ticked right.
inline const QString kTickOneRight = QStringLiteral("يجب تحديد ولو صلاحية واحدة للمستخدم");
inline const QString kNameTaken = QStringLiteral("لقد تم حجز هذا الاسم سابقا");
// Tells the office that the only remaining user cannot be deleted until another one has been
// added.
inline const QString kLastUser = QStringLiteral("هذا هو المستخدم الوحيد المتبقي , لايمكن حذفه , إذا أردت حذفه فيجب إضافة مستخدم آخر");
inline const QString kChooseUserToDelete = QStringLiteral("اضغط على اسم المستخدم الذي تريد حذفه");

// Partners tab
inline const QString kPartner = QStringLiteral("الشريك");
inline const QString kPercent = QStringLiteral("%");
inline const QString kPhone = QStringLiteral("الهاتف");
inline const QString kUsedShare = QStringLiteral("نسبة الشراكة المستخدمة");
inline const QString kFreeShare = QStringLiteral("نسبة الشراكة المتاحة");
inline const QString kPartnerName = QStringLiteral("اسم الشريك");
// Also the answer to a name of blanks only, since savePartner trims the form before checking it.
inline const QString kEnterPartnerName = QStringLiteral("ادخل اسم الشريك");
// Serves two refusals of savePartner: no share chosen, and a chosen share that is no longer among
// the free ones when the save runs.
inline const QString kChoosePartnerShare = QStringLiteral("قم باختيار نسبة الشراكة");
// The last of the three field checks, so it appears only once a name and a share are present.
inline const QString kEnterPartnerPhone = QStringLiteral("ادخل هاتف الشريك");

// Staff tab and annual report
inline const QString kStaffNumber = QStringLiteral("رقم الموظف");
inline const QString kStaffName = QStringLiteral("اسم الموظف");
inline const QString kStaffPhone = QStringLiteral("رقم الهاتف");
inline const QString kStaffJob = QStringLiteral("الوظيفة");
inline const QString kShow = QStringLiteral("عرض");
inline const QString kOperationKind = QStringLiteral("نوع العملية");
inline const QString kMonth = QStringLiteral("الشهر");
// Starts with a blank, unlike its neighbours; trimming it would change the text shown.
inline const QString kCode = QStringLiteral(" الكود");
inline const QString kDate = QStringLiteral("التاريخ");
inline const QString kClass = QStringLiteral("القسم");

// Staff register
inline const QString kEnterStaffName = QStringLiteral("ادخل اسم الموظف");
inline const QString kEnterStaffPhone = QStringLiteral("ادخل رقم الهاتف");
inline const QString kEnterStaffJob = QStringLiteral("ادخل الوظيفة");

// Staff pay
inline const QString kStaffChosenNumber = QStringLiteral("رقم الموظف");
inline const QString kStaffChosenName = QStringLiteral("الاسم");
inline const QString kAmount = QStringLiteral("المبلغ");
inline const QString kPaymentsHistory = QStringLiteral("سجل الدفع");
inline const QString kSettlementsHistory = QStringLiteral("سجل التسديد");
inline const QString kPaymentsTotal = QStringLiteral("مجموع الدفع");
inline const QString kSettlementsTotal = QStringLiteral("مجموع التسديد");
inline const QString kBalance = QStringLiteral("الرصيد");

// Annual report
inline const QString kPassCaption = QStringLiteral("ناجح");
// The same word as kExpelled, which is stored as a decision. Rewording this caption leaves the
// stored word untouched.
inline const QString kExpelCaption = QStringLiteral("مطرود");
inline const QString kAnnualReportButton = QStringLiteral("عرض التقرير السنوي");
inline const QString kExportButton = QStringLiteral("سحب");
// Heads the first column of the annual grid and so ends up in column V of the workbook.
inline const QString kGridName = QStringLiteral("الإسم");
// Closes the header after the subject names; in the workbook it stands in column A.
inline const QString kGridAverage = QStringLiteral("المعدل العام");
// Written to the report cards as the decision. After a rewording, cards keep the earlier word
// until the decisions are written again.
inline const QString kPassed = QStringLiteral("ناجح");
// Stands both for an average between the two marks and for a missing or unreadable one.
inline const QString kFailed = QStringLiteral("راسب");
inline const QString kExpelled = QStringLiteral("مطرود");
// Checked before the expulsion mark: when neither mark is a number, only this message is given.
inline const QString kEnterPassMark = QStringLiteral("ادخل معدل النجاح");
// Reached only when the pass mark has been read as a number.
inline const QString kEnterExpelMark = QStringLiteral("ادخل معدل الطرد");
using qalvor::sharedtexts::kChooseClass;
using qalvor::sharedtexts::kNoData;

// The eight page rights, in the order of the users table and of status-bar panels 1 to 8: the words
// beside the tick boxes, and the words of the users grid (which names the administration right after
// the institution).
inline const std::array<QString, 8> kRightLabels = {
    QStringLiteral("الإدارة"), QStringLiteral("الشركاء"), QStringLiteral("الأقسام"), QStringLiteral("التلاميذ"),
    QStringLiteral("الأساتذة"), QStringLiteral("الصندوق"), QStringLiteral("المحاسبة"), QStringLiteral("الارشيف")};
// Matches kRightLabels index by index and differs only at index 0, so a right added or moved in
// one array needs the same change in the other. With the size fixed at 8, a forgotten entry would
// compile and leave an empty text at the end.
inline const std::array<QString, 8> kRightWords = {
    QStringLiteral("المؤسسة"), QStringLiteral("الشركاء"), QStringLiteral("الأقسام"), QStringLiteral("التلاميذ"),
    QStringLiteral("الأساتذة"), QStringLiteral("الصندوق"), QStringLiteral("المحاسبة"), QStringLiteral("الارشيف")};

// Failures of our own: the database refused a write (nothing was changed) or a read.
using qalvor::sharedtexts::kWriteFailed;
using qalvor::sharedtexts::kReadFailed;

} // namespace qalvor::administration::texts
