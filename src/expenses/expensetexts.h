/*
 * Collects the Arabic labels shared by the expense tab, its grid and its printed report. The
 * ledger's words are pulled into the same namespace, so texts:: reaches both sets.
 */
#pragma once

#include "ledger/ledgertexts.h"

#include <QString>

// The expense tab's words, exactly as the office reads them (blanks included).
namespace qalvor::expenses::texts {

using namespace qalvor::ledger::texts;

// The strings are inline, so each is one object however many source files include this header.
inline const QString kCode = QStringLiteral(" الكود");
inline const QString kStatement = QStringLiteral("بيان العملية");
inline const QString kDate = QStringLiteral("التاريخ");
inline const QString kSpentAmount = QStringLiteral("المبلغ المصروف");
inline const QString kSave = QStringLiteral("حفظ العملية");
inline const QString kOperationAccount = QStringLiteral("حساب العملية");
inline const QString kTime = QStringLiteral("الساعة");
inline const QString kTotal = QStringLiteral("مجموع المصروفات");
inline const QString kFromDate = QStringLiteral("من تاريخ");
inline const QString kTo = QStringLiteral("إلى");
inline const QString kShow = QStringLiteral("عرض");
inline const QString kPrint = QStringLiteral("سحب");
// Shown in the last cell of each history row, where a click starts the deletion.
inline const QString kDeleteCell = QStringLiteral("حذف");
inline const QString kTitle = QStringLiteral("حساب المصروفات");

} // namespace qalvor::expenses::texts
