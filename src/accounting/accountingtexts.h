/*
 * Holds the Arabic wording of the accounting page as shared constants, so that code building grids
 * and messages names a text instead of repeating it. The constants are `inline`, which gives the
 * whole program one object for each however many sources include the header. Several carry the
 * same word under different names, one for each place it appears, so one place can be reworded
 * without touching the others. The class revenue grid takes the captions of its summary lines from
 * here.
 */
#pragma once

#include <QString>

// The words of the accounting page.
namespace qalvor::accounting::texts {

inline const QString kTabClassRevenue = QStringLiteral("ايرادات الأقسام");
inline const QString kTabAnnualPayments = QStringLiteral("المدفوعات السنوية");
inline const QString kTabVerification = QStringLiteral("ركن التحقق");
// The lengthening stroke after the bracket is a right-to-left letter; it keeps the closing bracket
// within the Arabic run, where a bracket at the very end would follow the direction of the
// surrounding layout.
inline const QString kTabBalanceSheet = QStringLiteral("المركز المالي(الميزانية)ـ");
inline const QString kTabIncomeStatement = QStringLiteral("قائمة الدخل");
inline const QString kTabTrialBalance = QStringLiteral("ميزان المراجعة");
inline const QString kTabJournal = QStringLiteral("الدفتر اليومي");

inline const QString kFrom = QStringLiteral("من تاريخ");
inline const QString kTo = QStringLiteral("إلى تاريخ");
// Differs from `kShow` only by its trailing space, so the two do not compare equal.
inline const QString kShowStatements = QStringLiteral("عرض ");
inline const QString kShow = QStringLiteral("عرض");
inline const QString kClass = QStringLiteral("القسم");
inline const QString kMonth = QStringLiteral("الشهر");
inline const QString kMonthCount = QStringLiteral("عدد أشهر السنة الدراسية");

// The four views pair "all classes" or "one class" with "all months" or "one month", the same four
// cases `classRevenue` tells apart by an empty class and an unset month.
inline const QString kViewAllOverYear = QStringLiteral("جميع الأقسام في جميع الأشهر");
inline const QString kViewAllInMonth = QStringLiteral("جميع الأقسام في الشهر الواحد");
inline const QString kViewClassOverMonths = QStringLiteral("القسم الواحد في جميع الأشهر");
inline const QString kViewClassInMonth = QStringLiteral("القسم الواحد في الشهر الواحد");

inline const QString kIncome = QStringLiteral("الدخل");
inline const QString kDues = QStringLiteral("المستحق");
inline const QString kExpenses = QStringLiteral("المصروف");
// "Net revenue", then "revenue without the expenses"; `RevenueTable::net()` gives the second sense
// when the table carries no expenses.
inline const QString kNetRevenue = QStringLiteral("صافي الايراد");
inline const QString kRevenueBeforeExpenses = QStringLiteral("الايرادات دون المصروفات");

// These eight captions stand in the order in which `gridLines` fills the cells of a row, from
// month to percentage teachers.
inline const QString kColMonth = QStringLiteral("الشهر");
inline const QString kColClass = QStringLiteral("القسم");
inline const QString kColStudents = QStringLiteral("التلاميذ");
inline const QString kColTeachers = QStringLiteral("الأساتذة");
inline const QString kColRemainder = QStringLiteral("الباقي");
inline const QString kColPercent = QStringLiteral("% المؤسسة");
inline const QString kColInstitution = QStringLiteral("المؤسسة");
inline const QString kColPercentageTeachers = QStringLiteral("أساتذة النسبة");

// In the grid the total's caption sits in the class column, while the other two sit in the percent
// column, just before their amount.
inline const QString kTotalRow = QStringLiteral("المجموع");
inline const QString kFeesRow = QStringLiteral("الرسوم");
// The same word as `kColInstitution`, but the amount beside it is the institution's share plus the
// fees.
inline const QString kInstitutionRow = QStringLiteral("المؤسسة");

// Shorter wording than the figures above: `kBarRevenue` drops "net", and `kBarIncome` uses another
// form of the word than `kIncome`.
inline const QString kBarIncome = QStringLiteral("الداخل");
inline const QString kBarDues = QStringLiteral("المستحق");
inline const QString kBarExpenses = QStringLiteral("المصروف");
inline const QString kBarRevenue = QStringLiteral("الايراد");

inline const QString kChooseClass = QStringLiteral("يجب اختيار القسم");
inline const QString kChooseMonth = QStringLiteral("يجب اختيار الشهر");

// Reads "registration fees", the term `kTypeFee` asks the user to enter.
inline const QString kMonthlyFee = QStringLiteral("الرسوم التسجيلية");
inline const QString kShowMonths = QStringLiteral("إظهار الأشهر");
inline const QString kExport = QStringLiteral("سحب");
inline const QString kColNumber = QStringLiteral("الرقم");
inline const QString kColName = QStringLiteral("الإسم");
inline const QString kColMonthlyFee = QStringLiteral("ر.الشهرية");
// Abbreviated to "n. of months"; the caption itself does not say that they are owed.
inline const QString kColMonthsOwed = QStringLiteral("ع.الأشهر");
inline const QString kColPaid = QStringLiteral("المدفوع");
// Ends in a joined preposition, "claimed for", which the amount in the column completes.
inline const QString kColClaimed = QStringLiteral("مطالب بـ");
inline const QString kColState = QStringLiteral("الحالة");
inline const QString kNothingPaid = QStringLiteral("لم يدفع أي شيء بعد");
inline const QString kPickClass = QStringLiteral("قم باختيار القسم");
inline const QString kTypeFee = QStringLiteral("ادخل الرسوم التسجيلية");
inline const QString kPickMonthCount = QStringLiteral("قم باختيار عدد شهور السنة الدراسية");
inline const QString kNoSheetData = QStringLiteral("لا توجد بيانات");
inline const QString kTypeReceiptRightly = QStringLiteral("يرجى ادخال الوصل بشكل صحيح");
inline const QString kReceiptTaken = QStringLiteral("رقم الوصل المدخل تم حجزه سابقا");
// The three findings of a comparison between the students' accounts and the verification corner:
// amounts that differ, a receipt only in verification, a receipt only in the accounts. The last
// two mirror each other, so exchanging them would reverse what is reported.
inline const QString kAmountDiffers = QStringLiteral("يوجد اختلاف في المبلغ بين حساب التلاميذ وركن التحقق");
inline const QString kOnlyVerified = QStringLiteral("يوجد في ركن التحقق ولا يوجد في ركن حساب التلاميذ");
inline const QString kOnlyPaid = QStringLiteral("يوجد في ركن حساب التلاميذ ولا يوجد في ركن التحقق");
// Bare adjectives; `kReceiptSound` and `kReceiptUnsound` say the same as whole sentences about the
// receipt.
inline const QString kSound = QStringLiteral("سليم");
inline const QString kUnsound = QStringLiteral("غير سليم");
inline const QString kNoErrors = QStringLiteral("لاتوجد أية أخطاء");
inline const QString kTypeReceipt = QStringLiteral("يجب ادخال رقم الوصل");
inline const QString kNoReceipt = QStringLiteral("الوصل غير موجود");
// Tells the user to show the receipt's details, a step the wording places before whatever was
// attempted.
inline const QString kShowReceiptFirst = QStringLiteral("يجب عرض تفاصيل الوصل");
inline const QString kTypeNote = QStringLiteral("يجب ادخال الملاحظة");
inline const QString kReceiptNumber = QStringLiteral("رقم الوصل");
inline const QString kStudentSerial = QStringLiteral("رقم التسلسلي للتلميذ");
inline const QString kStudentName = QStringLiteral("اسم التلميذ");
inline const QString kPaidAmount = QStringLiteral("المبلغ المدفوع");
inline const QString kMonthsPaid = QStringLiteral("الشهور المدفوع عنها");
inline const QString kPaymentDate = QStringLiteral("تاريخ الدفع");
inline const QString kReceiptSound = QStringLiteral("الوصل سليم");
inline const QString kReceiptUnsound = QStringLiteral("الوصل غير سليم");
inline const QString kNote = QStringLiteral("الملاحظة");
inline const QString kConfirmNote = QStringLiteral("تأكيد الملاحظة");
// "Receipts that were paid" against "receipts that were verified": the two sides that the findings
// above compare.
inline const QString kPaidReceipts = QStringLiteral("الأوصال التي تم دفعها");
inline const QString kVerifiedReceipts = QStringLiteral("الأوصال التي تم التحقق منها");
inline const QString kColReceipt = QStringLiteral("الوصل");
inline const QString kColAmount = QStringLiteral("المبلغ");
inline const QString kColFinding = QStringLiteral("الخطأ");
inline const QString kAskReceipt = QStringLiteral("ادخل الوصل");
inline const QString kAskAmount = QStringLiteral("ادخل المبلغ المدفوع");

} // namespace qalvor::accounting::texts
