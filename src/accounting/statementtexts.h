/*
 * Gathers the Arabic captions of the statements in one place. As inline variables they are one
 * object each across the program, so code may hold references to them, as the balance sheet tab's
 * tables of lines do.
 */
#pragma once

#include <QString>

// The words of the statements tabs of the accounting page. The account names and the words the ledger
// stores are the ledger's own (ledger/ledgertexts.h, ledger/chartofaccounts.h).
namespace qalvor::accounting::statementtexts {

// The bare words "debit" and "credit"; kDebitSide and kCreditSide further down say "the debit
// side" and "the credit side".
inline const QString kJournalDebit = QStringLiteral("مدين");
inline const QString kJournalCredit = QStringLiteral("دائن");
// Reads "from/to": an Arabic journal entry names the debited account after "from" and the credited
// one after "to".
inline const QString kJournalSide = QStringLiteral("من/إلى");
inline const QString kJournalAccount = QStringLiteral("الحساب");
inline const QString kJournalText = QStringLiteral("البيان");
inline const QString kJournalOrd = QStringLiteral("رقم القيد");
inline const QString kJournalDate = QStringLiteral("التاريخ");
inline const QString kJournalTime = QStringLiteral("الساعة");
inline const QString kJournalUser = QStringLiteral("المنفذ");
inline const QString kTotal = QStringLiteral("المجموع");
// Sums and balances are different totals of a trial balance: an account debited 500 and credited
// 300 adds 500 and 300 to the sums, but 200 to the debit balances.
inline const QString kDebitSums = QStringLiteral("مجموع الجانب المدين");
inline const QString kCreditSums = QStringLiteral("مجموع الجانب الدائن");
inline const QString kDebitBalances = QStringLiteral("مجموع الأرصدة المدينة");
inline const QString kCreditBalances = QStringLiteral("مجموع الأرصدة الدائنة");
inline const QString kLedgerOf = QStringLiteral("دفتر حساب");
inline const QString kDebitSide = QStringLiteral("الجانب المدين");
inline const QString kCreditSide = QStringLiteral("الجانب الدائن");
inline const QString kLedgerAmount = QStringLiteral("المبلغ");
// Says "entry" alone, where the journal's kJournalOrd says "entry number".
inline const QString kLedgerOrd = QStringLiteral("القيد");
inline const QString kCarriedOver = QStringLiteral("رصيد محول");
inline const QString kBroughtDown = QStringLiteral("رصيد منقول");
inline const QString kAccountOpen = QStringLiteral("حساب مفتوح");
inline const QString kAccountClosed = QStringLiteral("حساب مغلق");
inline const QString kBandIncome = QStringLiteral("مجموع الداخل");
inline const QString kBandFees = QStringLiteral("مجموع الرسوم");
inline const QString kBandRevenue = QStringLiteral("الايرادات");
// Has the same wording as kTeachersDues below, but is a separate constant: rewording one leaves
// the other unchanged.
inline const QString kBandTeachers = QStringLiteral("مستحقات الأساتذة");
inline const QString kBandPercentageTeachers = QStringLiteral("مستحقات أساتذة النسبة");
inline const QString kBandInstitution = QStringLiteral("نصيب المؤسسة");
inline const QString kBandExpenses = QStringLiteral("المصروفات");
inline const QString kBandProfit = QStringLiteral("الربح");
inline const QString kStudentsReceipts = QStringLiteral("ايرادات التلاميذ");
inline const QString kPartnersShares = QStringLiteral("توزيع الأرباح على الشركاء");
inline const QString kInstitutionExpenses = QStringLiteral("مصروفات المؤسسة");
inline const QString kTeachersDues = QStringLiteral("مستحقات الأساتذة");
// The spaces belong to the text, so the parts joined need none of their own.
inline const QString kJoin = QStringLiteral(" : ");
inline const QString kPartner = QStringLiteral("الشريك");
inline const QString kPartnerPercent = QStringLiteral("نسبة الشراكة%");
inline const QString kShare = QStringLiteral("النصيب");
// The same word that revenuestorage.cpp compares with the column moi. Rewording it here would
// change neither that query nor the rows already stored.
inline const QString kRegistration = QStringLiteral("التسجيل");
inline const QString kRegisterPercentage = QStringLiteral("p");
inline const QString kShowDetail = QStringLiteral(">");
inline const QString kShowSummary = QStringLiteral("<");
inline const QString kAssets = QStringLiteral("الأصول");
inline const QString kCurrentAssets = QStringLiteral("أصول متداولة");
inline const QString kTotalCurrentAssets = QStringLiteral("إجمالي الأصول المتداولة");
inline const QString kFixedAssets = QStringLiteral("أصول ثابتة");
// Stands in for the caption of a balance sheet line that does not apply, so that the line keeps
// its row and the rest of the sheet does not move.
inline const QString kHidden = QStringLiteral("********");
inline const QString kTotalFixedAssets = QStringLiteral("إجمالي الأصول الثابتة");
inline const QString kTotalAssets = QStringLiteral("إجمالي الأصول");
inline const QString kLiabilitiesAndEquity = QStringLiteral("الخصوم + الحقوق الملكية");
inline const QString kLiabilities = QStringLiteral("الخصوم");
// The balance sheet tab shows this caption when the sheet does not balance by itself, and kHidden
// when it does.
inline const QString kBalancingLine = QStringLiteral("دائنوا توزيعات");
inline const QString kTotalLiabilities = QStringLiteral("إجمالي الخصوم");
inline const QString kEquity = QStringLiteral("الحقوق الملكية");
inline const QString kTotalEquity = QStringLiteral("إجمالي الحقوق الملكية");
inline const QString kTotalLiabilitiesAndEquity = QStringLiteral("إجمالي الخصوم و الحقوق الملكية");
inline const QString kNewYear = QStringLiteral("فتح سنة دراسية جديدة");

} // namespace qalvor::accounting::statementtexts
