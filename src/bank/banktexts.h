/*
 * Holds the Arabic captions that the bank tab and its printed report share, so that a heading
 * changed here changes on screen and on paper alike. The ledger's texts are pulled into the same
 * namespace, so a single using directive reaches both sets.
 */
#pragma once

#include "ledger/ledgertexts.h"

#include <QString>

// The bank tab's own words, exactly as the office reads them (blanks included).
namespace qalvor::bank::texts {

using namespace qalvor::ledger::texts;

inline const QString kTabBankAccount = QStringLiteral("حساب البنك");
inline const QString kSave = QStringLiteral("حفظ العملية");
inline const QString kStatementCaption = QStringLiteral("بيان العملية");
inline const QString kDateCaption = QStringLiteral("التاريخ");
inline const QString kAmountHeader = QStringLiteral("المبلغ");
inline const QString kShow = QStringLiteral("عرض");
inline const QString kPrint = QStringLiteral("سحب");
inline const QString kFromDate = QStringLiteral("من تاريخ");
inline const QString kTo = QStringLiteral("إلى");
inline const QString kWithdrawalsCaption = QStringLiteral("سجل المبالغ المسحوبة من البنك");
inline const QString kDepositsCaption = QStringLiteral("سجل المبالغ المودعة في البنك");
inline const QString kDepositsTotal = QStringLiteral("مجموع المبالغ المودعة");
inline const QString kWithdrawalsTotal = QStringLiteral("مجموع المبالغ المسحوبة");
inline const QString kBalanceCaption = QStringLiteral("الرصيد في البنك");
// Written into the delete column of each history row, where a click or key press starts the
// deletion.
inline const QString kDeleteCell = QStringLiteral("حذف");

} // namespace qalvor::bank::texts
