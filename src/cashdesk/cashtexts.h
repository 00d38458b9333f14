/*
 * Holds the Arabic captions of the cash desk page as inline constants, so that the tab strip, the
 * movement grid and the printed movement take their words from one place. The using directive also
 * makes the ledger's words reachable as texts::, so callers name a single namespace; a name
 * declared here is found first and hides a ledger one of the same spelling.
 */
#pragma once

#include "ledger/ledgertexts.h"

#include <QString>

// The cash desk page's own words, exactly as the office reads them (blanks included).
namespace qalvor::cashdesk::texts {

using namespace qalvor::ledger::texts;

// Tabs of the page, in drawn order
inline const QString kTabCodes = QStringLiteral("الأكواد");
// Also handed to the print definition in movementReport, so rewording the tab changes what the
// report is given as well.
inline const QString kTabMovement = QStringLiteral("حركة الصندوق");
inline const QString kTabBank = QStringLiteral("حساب البنك");
inline const QString kTabExpenses = QStringLiteral("حساب المصروفات");
inline const QString kTabPartners = QStringLiteral("حساب الشركاء");
inline const QString kTabTeachers = QStringLiteral("حساب الأساتذة");
inline const QString kTabStudents = QStringLiteral("حساب التلاميذ");

// Movement tab
inline const QString kFrom = QStringLiteral("من");
// movementLayout adds the blanks itself, three before this word and one after it, so none are
// stored here.
inline const QString kTo = QStringLiteral("إلى");
inline const QString kShowBetween = QStringLiteral("عرض أحداث مابين هذين التاريخين");
inline const QString kShowToday = QStringLiteral("عرض أحداث اليوم");
inline const QString kShowMonth = QStringLiteral("عرض أحداث هذا الشهر");
inline const QString kShowYear = QStringLiteral("عرض أحداث السنة الدراسية");
inline const QString kPrint = QStringLiteral("سحب");
inline const QString kLinesCaption = QStringLiteral("سجل عمليات الصندوق في التاريخ أعلاه");
inline const QString kTotalsCaption = QStringLiteral("سجل عمليات الصندوق في التاريخ أعلاه حسب حسابات الصندوق");
inline const QString kPreviousBalance = QStringLiteral("الرصيد السابق");
inline const QString kTotalIn = QStringLiteral("الداخل");
inline const QString kTotalOut = QStringLiteral("الخارج");
inline const QString kCurrentBalance = QStringLiteral("رصيد الصندوق الحالي");
inline const QString kNetPeriod = QStringLiteral("الحصيلة");
inline const QString kNetToday = QStringLiteral("حصيلة اليوم");
inline const QString kNetMonth = QStringLiteral("حصيلة الشهر");
inline const QString kNetYear = QStringLiteral("حصيلة السنة");
inline const QString kColStatement = QStringLiteral("بيان العملية");
inline const QString kColAmount = QStringLiteral("المبلغ");
inline const QString kColCode = QStringLiteral("الكود");
inline const QString kColName = QStringLiteral("المسمى");
inline const QString kColState = QStringLiteral("الحالة");
inline const QString kColDate = QStringLiteral("التاريخ");
inline const QString kColTime = QStringLiteral("الساعة");
inline const QString kColOperator = QStringLiteral("المنفذ");
// The text of the cell in each readable row, not a heading: the grid leaves that column's heading
// empty.
inline const QString kDeleteCell = QStringLiteral("حذف");
inline const QString kColAccount = QStringLiteral("الحساب");
inline const QString kColSumIn = QStringLiteral("مجموع الداخل");
inline const QString kColSumOut = QStringLiteral("مجموع الخارج");
inline const QString kColBalance = QStringLiteral("الرصيد");
// Students, teachers, partners, expenses and bank spell the same words as their tabs, yet are
// constants of their own: rewording a tab leaves its row as it was, so change both to keep them
// alike.
inline const QString kRowStudents = QStringLiteral("حساب التلاميذ");
inline const QString kRowTeachers = QStringLiteral("حساب الأساتذة");
inline const QString kRowPartners = QStringLiteral("حساب الشركاء");
inline const QString kRowStaff = QStringLiteral("حساب العمال");
inline const QString kRowExpenses = QStringLiteral("حساب المصروفات");
inline const QString kRowBank = QStringLiteral("حساب البنك");
inline const QString kRowOpening = QStringLiteral("التوزيع");
inline const QString kRowTotal = QStringLiteral("المجموع");
// The row of lines whose account is none of the seven: our own word, so that every line counts.
inline const QString kRowOther = QStringLiteral("حسابات أخرى");

} // namespace qalvor::cashdesk::texts
