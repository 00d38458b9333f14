/*
 * Holds the Arabic wording of the teachers' pay tab as constants, so that the widgets carry no
 * literal captions of their own. Each one is an inline const QString, which lets several sources
 * include the header and still share a single object. The groups follow the screen, but some words
 * serve in more than one place, so a change made for one grid or corner can show in another.
 */
#pragma once

#include <QString>

// The teachers' tab's own words, exactly as the office reads them.
namespace qalvor::teacherpay::texts {

// The two corners of the tab.
inline const QString kTabPayment = QStringLiteral("ركن الدفع");
inline const QString kTabFollowUp = QStringLiteral("ركن المتابعة");

// Buttons.
inline const QString kShowAccount = QStringLiteral("عرض الحساب");
inline const QString kSave = QStringLiteral("حفظ البيانات");
inline const QString kCancel = QStringLiteral("إلغاء");
// Stands on the button that lists a period in both corners, over payments in one and over balances
// in the other.
inline const QString kShow = QStringLiteral("عرض");
// Shared by the three print buttons: payments, percentage details and balances.
inline const QString kPrint = QStringLiteral("سحب");

// Captions of the pay corner.
inline const QString kHourlyDues = QStringLiteral("مستحقات الساعة");
inline const QString kMonthlyDues = QStringLiteral("مستحقات الشهر");
inline const QString kPercentageDues = QStringLiteral("مستحقات النسبة");
inline const QString kTotalDues = QStringLiteral("الرصيد الاجمالي");
inline const QString kInstitutionPercent = QStringLiteral("نسبة المؤسسة");
inline const QString kPercentSign = QStringLiteral("%");
inline const QString kPercentageDetails = QStringLiteral("تفاصيل مستحقات النسبة");
inline const QString kPaidAmount = QStringLiteral("المبلغ المدفوع");
inline const QString kPaymentDate = QStringLiteral("تاريخ الدفع");
inline const QString kListFrom = QStringLiteral("عرض سجل الدفع من");
inline const QString kListTo = QStringLiteral("إلى");
inline const QString kPaidTotal = QStringLiteral("رصيد الدفع");
inline const QString kFinalBalance = QStringLiteral("الرصيد النهائي");
inline const QString kReversalWarning = QStringLiteral("إن حذف أي مبلغ يعني ارجاعه من الأستاذ إلى الصندوق محاسبيا");

// Captions of the follow-up corner.
inline const QString kFollowUpHeading = QStringLiteral("مستحقات ومدفوعات وأرصدة أساتذة الساعة والشهر");
inline const QString kFromDate = QStringLiteral("من تاريخ");
inline const QString kToDate = QStringLiteral("إلى تاريخ");

// Headers of the percentage details.
inline const QString kMonthHeader = QStringLiteral("الشهر");
inline const QString kClassHeader = QStringLiteral("القسم");
inline const QString kStudentsHeader = QStringLiteral("التلاميذ");
inline const QString kTeachersHeader = QStringLiteral("الأساتذة");
inline const QString kRemainderHeader = QStringLiteral("الباقي");
inline const QString kInstitutionHeader = QStringLiteral("المؤسسة");
inline const QString kPoolHeader = QStringLiteral("الحصيلة");
inline const QString kClassHoursHeader = QStringLiteral("س.ق");
inline const QString kHourShareHeader = QStringLiteral("نصيب.س");
inline const QString kTeacherHoursHeader = QStringLiteral("س.أ");
// Heads the last column of the percentage details and also the due column of the follow-up grid.
inline const QString kDueHeader = QStringLiteral("المستحق");

// Headers of the payments and the follow-up.
inline const QString kDateHeader = QStringLiteral("التاريخ");
inline const QString kTimeHeader = QStringLiteral("الساعة");
inline const QString kAmountHeader = QStringLiteral("المبلغ");
// Not a header but the text put in the last cell of each payment row; a click on that cell starts
// taking the payment back.
inline const QString kDeleteCell = QStringLiteral("حذف");
// Also the caption beside the serial box at the top of the pay corner.
inline const QString kSerialHeader = QStringLiteral("الرقم التسلسلي");
inline const QString kNameHeader = QStringLiteral("الاسم");
inline const QString kPaidHeader = QStringLiteral("المدفوع");
inline const QString kBalanceHeader = QStringLiteral("الرصيد");

// Messages.
inline const QString kSerialNotStored = QStringLiteral("الرقم التسلسلي المدخل غير مخزن .. يرجى التأكد منه");
inline const QString kPhoneNotStored = QStringLiteral("رقم الهاتف المدخل غير مخزن .. يرجى التأكد منه");
// The message is joined from this, the month, kMonthTotalIs and the sum, so the spaces and colons
// at the ends of both pieces are part of the sentence. Month 10 with a sum of 4500 gives the first
// piece, 10, the second piece, 4500.
inline const QString kMonthTotal = QStringLiteral("مجموع مستحقات الشهر: ");
inline const QString kMonthTotalIs = QStringLiteral(" هي : ");

} // namespace qalvor::teacherpay::texts
