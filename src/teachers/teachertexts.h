/*
 * Holds the Arabic captions, headers and messages of the teachers page as named constants, so the
 * panels name a text instead of spelling it. The texts are inline const QStrings, which gives the
 * whole program one object per text, with its characters laid down at compile time by
 * QStringLiteral. Panels reach them through the texts namespace or a using directive inside a
 * function. The using declarations at the end bring shared texts into the same namespace, so a
 * caller finds both sorts in one place.
 */
#pragma once

#include "core/sharedtexts.h"

#include <QString>

// The texts of the teachers page, exactly as the office knows them (blanks and slips included).
namespace qalvor::teachers::texts {

// The top bar and the page's panels.
inline const QString kTeacherNumber = QStringLiteral("رقم الأستاذ");
inline const QString kAddTeacher = QStringLiteral("إضافة أستاذ جديد");
inline const QString kListTeachers = QStringLiteral("عرض أسماء جميع الأساتذة");
// Spelled with a hamza, unlike kListName below, so the two are separate constants and one cannot
// stand in for the other without changing what is on screen.
inline const QString kName = QStringLiteral("الإسم");
inline const QString kJoined = QStringLiteral("تاريخ الانتساب");
inline const QString kSubject = QStringLiteral("مادة التدريس");
inline const QString kPhone = QStringLiteral("الهاتف");
inline const QString kAddress = QStringLiteral("العنوان");
inline const QString kTeacherSerial = QStringLiteral("الرقم التسلسلي للأستاذ");
// Shared by the new-teacher panel and the three register tabs, so a change here shows in both
// places; kCancel is shared the same way.
inline const QString kSave = QStringLiteral("حفظ البيانات");
inline const QString kNext = QStringLiteral("جديد");
inline const QString kCancel = QStringLiteral("إلغاء");
inline const QString kClose = QStringLiteral("إغلاق");
inline const QString kRegisterTab = QStringLiteral("سجل حضور الأستاذ");
inline const QString kRecordTab = QStringLiteral("بيانات الأستاذ");
inline const QString kSerial = QStringLiteral("الرقم التسلسلي");
inline const QString kShowRegisters = QStringLiteral("عرض سجل الحضور");
inline const QString kDeleteTeacher = QStringLiteral("حذف الأستاذ");

// The register tabs, in the order of their strip.
inline const QString kPercentageTab = QStringLiteral("يتقاضى بالنسبة");
inline const QString kMonthlyTab = QStringLiteral("يتقاضى بالشهر");
inline const QString kHourlyTab = QStringLiteral("يتقاضى بالساعة");

// The teacher list.
inline const QString kListName = QStringLiteral("الاسم");
inline const QString kListSubject = QStringLiteral("المادة");
// Also the caption of the button that views a period on a register tab.
inline const QString kOpen = QStringLiteral("عرض");
inline const QString kPrintList = QStringLiteral("سحب الأسماء");

// Record messages, in the order of the checks.
inline const QString kSerialLimit = QStringLiteral("الرقم التسلسلي لايمكن أن يصل إلى مائة مليون");
inline const QString kEnterPhone = QStringLiteral("ادخل رقم الهاتف");
inline const QString kEnterName = QStringLiteral("ادخل اسم الأستاذ");
// The counter is at or below 0, or its serial is already a stored teacher's: no serial can be given.
inline const QString kSerialUnavailable =
    QStringLiteral("لا يمكن إعطاء رقم تسلسلي للأستاذ الجديد: عداد الأرقام التسلسلية غير صالح");
inline const QString kNoTeacherToDelete = QStringLiteral("لا يوجد لهذ الأستاذ أي رقم تسلسلي يمكن الحذف على أساسه");

// Register grid headers.
inline const QString kDateHeader = QStringLiteral("التاريخ");
inline const QString kClassHeader = QStringLiteral("القسم");
inline const QString kFromHeader = QStringLiteral("من");
// Besides heading a column, this stands between the two dates of a register tab's period bar.
inline const QString kToHeader = QStringLiteral("إلى");
inline const QString kHoursHeader = QStringLiteral("العدد");
inline const QString kAmountHeader = QStringLiteral("المبلغ");
inline const QString kTotalHeader = QStringLiteral("الاجمالي");
inline const QString kBonusHeader = QStringLiteral("العلاوات");
inline const QString kArrearsHeader = QStringLiteral("المتأخرات");
// Also captions the month box of the monthly and percentage tabs, as kClassHeader does the class
// box of all three.
inline const QString kMonthHeader = QStringLiteral("الشهر");
inline const QString kTeachingHoursHeader = QStringLiteral("عدد ساعات التدريس");

// Register entry captions.
inline const QString kRate = QStringLiteral("المبلغ للساعة");
// One of kRate, kMonthlyAmount and kTeachingHours captions the value box, for the hourly, monthly
// and percentage kind in that order.
inline const QString kMonthlyAmount = QStringLiteral("المبلغ للشهر");
inline const QString kTeachingHours = QStringLiteral("عدد ساعات اللتدريس");
inline const QString kPrint = QStringLiteral("سحب");
inline const QString kFromHour = QStringLiteral("من الساعة");
inline const QString kToHour = QStringLiteral("إلى الساعة");
inline const QString kLessonDate = QStringLiteral("تاريخ التدريس");
inline const QString kBonus = QStringLiteral("علاوات");
inline const QString kArrears = QStringLiteral("متأخرات");
inline const QString kEditMode = QStringLiteral("تعديل البيانات");
inline const QString kDelete = QStringLiteral("حذف");
inline const QString kEntryDate = QStringLiteral("تاريخ التقييد");
inline const QString kPeriodFrom = QStringLiteral("عرض سجل الحضور من تاريخ");

// Captions of the apply-to-all box, followed by the clicked cell's text.
inline const QString kSameAmounts = QStringLiteral("جميع المبالغ المماثلة لـ ");
// The blank at the end of these captions matters: RegisterTab appends the cell's text directly, so
// without it the value would stick to the last word.
inline const QString kSameDates = QStringLiteral("جميع التوريخ المماثلة لـ ");
inline const QString kSameClasses = QStringLiteral("جميع الأقسام المماثلة لـ ");
inline const QString kSameHours = QStringLiteral("جميع الساعات المماثلة لـ ");

// Register messages.
inline const QString kOpenTeacherFirst = QStringLiteral("يجب ادخال الرقم التسلسلي للأستاذ ثم الضغط على Enter");
inline const QString kChooseFrom = QStringLiteral("قم باختيار ساعة البداية");
inline const QString kChooseTo = QStringLiteral("قم باختيار ساعة النهاية");
inline const QString kEnterAmount = QStringLiteral("ادخل المبلغ");
inline const QString kEnterBonus = QStringLiteral("ادخل العلاوات");
inline const QString kEnterArrears = QStringLiteral("ادخل المتأخرات");
inline const QString kBeforeYearStart = QStringLiteral("غير ممكن.. التاريخ المدخل سابق لتاريخ بدء السنة الدراسية");
inline const QString kAfterToday = QStringLiteral("غير ممكن.. التاريخ المدخل متقدم عن تاريخ اليوم (تاريخ الجهاز)");
// The text states the rule, not the mistake: the start hour must come before the end hour.
inline const QString kEndBeforeStart = QStringLiteral("ساعة البداية يجب أن تكون قبل ساعة النهاية");
// The teacher is already with another class at this hour; kClassHourTaken is the reverse case,
// where the class is already with another teacher.
inline const QString kTeacherHourTaken = QStringLiteral("هذه الساعة محجوزة لقسم آخر");
inline const QString kClassHourTaken = QStringLiteral("هذه الساعة محجوزة من طرف أستاذ آخر");
// Here the device's own date is the problem, as it lies before the school year's start;
// kBeforeYearStart is about the date entered.
inline const QString kTodayBeforeYearStart = QStringLiteral("غير ممكن.. تاريخ اليوم (تاريخ الجهاز) سابق لتاريخ بدء السنة الدراسية");
inline const QString kChooseMonth = QStringLiteral("قم باختيار الشهر");
inline const QString kMonthTaken = QStringLiteral("تم حجز نصيب هذا القسم من هذا الشهر");
inline const QString kEnterTeachingHours = QStringLiteral("ادخل عدد ساعات التدريس");
// Speaks of teaching hours already booked for the class in that month, while kMonthTaken speaks of
// the class's share of the month.
inline const QString kTeachingHoursTaken = QStringLiteral("تم حجز عدد ساعات التدريس لهذا القسم في هذا الشهر");
inline const QString kPeriodReversed = QStringLiteral("تاريخ البداية يجب أن يكون قبل تاريخ النهاية");

// The printouts' own words.
inline const QString kListTitle = QStringLiteral("قائمة الأساتذة");
inline const QString kPrintTotal = QStringLiteral("المجموع");

using qalvor::sharedtexts::kChooseClass;
using qalvor::sharedtexts::kClickRowToDelete;
using qalvor::sharedtexts::kConfirmDelete;
using qalvor::sharedtexts::kDone;
using qalvor::sharedtexts::kReadFailed;
using qalvor::sharedtexts::kSerialNotStored;
using qalvor::sharedtexts::kWriteFailed;

} // namespace qalvor::teachers::texts
