/*
 * Gathers the wording shared by the partner tab and its printed report, and lets both reach the
 * ledger's words, such as the payer names, through the same namespace.
 */
#pragma once

#include "ledger/ledgertexts.h"

#include <QString>

// The partner tab's words, exactly as the office reads them (blanks included).
namespace qalvor::partnercash::texts {

using namespace qalvor::ledger::texts;

inline const QString kName = QStringLiteral("الإسم");
inline const QString kPhone = QStringLiteral("رقم الهاتف");
inline const QString kAmount = QStringLiteral("المبلغ");
inline const QString kPayer = QStringLiteral("الدافع");
inline const QString kReceiver = QStringLiteral("المستلم");
inline const QString kDate = QStringLiteral("التاريخ");
inline const QString kSave = QStringLiteral("حفظ العملية");
inline const QString kPartnersList = QStringLiteral("أسماء الشركاء");
// Spelled differently from kName: this one heads the grid's column, the other labels the entry
// field and the print.
inline const QString kNameHeader = QStringLiteral("الاسم");
inline const QString kReceivedList = QStringLiteral("سجل استلامات الشريك من الصندوق");
inline const QString kPaidInList = QStringLiteral("سجل مدفوعات الشريك للصندوق");
inline const QString kFromDate = QStringLiteral("من تاريخ");
inline const QString kToDate = QStringLiteral("إلى تاريخ");
inline const QString kPaidTotal = QStringLiteral("مجموع المبالغ التي دفع");
inline const QString kReceivedTotal = QStringLiteral("مجموع المبالغ التي استلم");
// The trailing blank matters: the report appends the amount directly after this word and after
// kDebtor.
inline const QString kCreditor = QStringLiteral("دائن بـ ");
inline const QString kDebtor = QStringLiteral("مدين بـ ");
// Needs no trailing blank, since a zero balance comes with an empty amount and the phrase stands
// alone.
inline const QString kSettled = QStringLiteral("لا مدين ولا دائن");
inline const QString kRefresh = QStringLiteral("تحديث");
inline const QString kShow = QStringLiteral("عرض");
inline const QString kPrint = QStringLiteral("سحب");
inline const QString kDeleteCell = QStringLiteral("حذف");
inline const QString kTitle = QStringLiteral("حساب الشركاء");

} // namespace qalvor::partnercash::texts
