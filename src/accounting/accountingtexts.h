#pragma once

#include <QString>

// The words of the accounting page.
namespace qalvor::accounting::texts {

inline const QString kTabClassRevenue = QStringLiteral("ايرادات الأقسام");
inline const QString kTabAnnualPayments = QStringLiteral("المدفوعات السنوية");
inline const QString kTabVerification = QStringLiteral("ركن التحقق");
inline const QString kTabBalanceSheet = QStringLiteral("المركز المالي(الميزانية)ـ");
inline const QString kTabIncomeStatement = QStringLiteral("قائمة الدخل");
inline const QString kTabTrialBalance = QStringLiteral("ميزان المراجعة");
inline const QString kTabJournal = QStringLiteral("الدفتر اليومي");

inline const QString kFrom = QStringLiteral("من تاريخ");
inline const QString kTo = QStringLiteral("إلى تاريخ");
inline const QString kShowStatements = QStringLiteral("عرض ");
inline const QString kShow = QStringLiteral("عرض");
inline const QString kClass = QStringLiteral("القسم");
inline const QString kMonth = QStringLiteral("الشهر");
inline const QString kMonthCount = QStringLiteral("عدد أشهر السنة الدراسية");
inline const QString kRank = QStringLiteral("الرتبة");

inline const QString kViewAllOverYear = QStringLiteral("جميع الأقسام في جميع الأشهر");
inline const QString kViewAllInMonth = QStringLiteral("جميع الأقسام في الشهر الواحد");
inline const QString kViewClassOverMonths = QStringLiteral("القسم الواحد في جميع الأشهر");
inline const QString kViewClassInMonth = QStringLiteral("القسم الواحد في الشهر الواحد");

inline const QString kIncome = QStringLiteral("الدخل");
inline const QString kDues = QStringLiteral("المستحق");
inline const QString kExpenses = QStringLiteral("المصروف");
inline const QString kNetRevenue = QStringLiteral("صافي الايراد");
inline const QString kRevenueBeforeExpenses = QStringLiteral("الايرادات دون المصروفات");

inline const QString kColMonth = QStringLiteral("الشهر");
inline const QString kColClass = QStringLiteral("القسم");
inline const QString kColStudents = QStringLiteral("التلاميذ");
inline const QString kColTeachers = QStringLiteral("الأساتذة");
inline const QString kColRemainder = QStringLiteral("الباقي");
inline const QString kColPercent = QStringLiteral("% المؤسسة");
inline const QString kColInstitution = QStringLiteral("المؤسسة");
inline const QString kColPercentageTeachers = QStringLiteral("أساتذة النسبة");

inline const QString kTotalRow = QStringLiteral("المجموع");
inline const QString kFeesRow = QStringLiteral("الرسوم");
inline const QString kInstitutionRow = QStringLiteral("المؤسسة");

inline const QString kBarIncome = QStringLiteral("الداخل");
inline const QString kBarDues = QStringLiteral("المستحق");
inline const QString kBarExpenses = QStringLiteral("المصروف");
inline const QString kBarRevenue = QStringLiteral("الايراد");

inline const QString kChooseClass = QStringLiteral("يجب اختيار القسم");
inline const QString kChooseMonth = QStringLiteral("يجب اختيار الشهر");

} // namespace qalvor::accounting::texts
