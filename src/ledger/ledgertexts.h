/*
 * Keeps the ledger's Arabic wording in one place as constants that are shown, compared and stored.
 * Some strings work as data: operationOf picks an operation by comparing bank type, payer and
 * staff operation with them, the operation rules name categories and accounts by them, and posting
 * writes the cash direction into each cash line. Rewording one of those would stop it matching
 * rows that already hold the old word. Others are fragments joined end to end with amounts, names
 * or year labels, so their leading and trailing blanks are part of the text.
 */
#pragma once

#include "core/sharedtexts.h"

#include <QString>
#include <QStringList>

// The ledger's words, exactly as the office reads them (blanks included).
namespace qalvor::ledger::texts {

using qalvor::sharedtexts::kChooseCode;
using qalvor::sharedtexts::kConfirmDelete;
using qalvor::sharedtexts::kDone;
using qalvor::sharedtexts::kWriteFailed;

// Code categories (Tcodes.cas), in the order of the category list
inline const QString kStudents = QStringLiteral("حساب التلاميذ");
inline const QString kTeachers = QStringLiteral("حساب الأساتذة");
inline const QString kPartners = QStringLiteral("حساب الشركاء");
inline const QString kStaff = QStringLiteral("حساب العمال");
inline const QString kExpenses = QStringLiteral("المصروفات");
// Compared as a whole string: saveCode keeps a bank type only under this category, and postUnder
// then also requires the code's type to match the form's. kAccountBank has the same text but names
// a journal account, so keep the two apart by use.
inline const QString kBank = QStringLiteral("البنك");
// Built from the six constants above, so it must stay below them: variables in a header are
// initialised in the order they are written.
inline const QStringList kCategories = {kStudents, kTeachers, kPartners, kStaff, kExpenses, kBank};

// Bank operations (Tcodes.der, Tbank.Mod)
inline const QString kWithdrawal = QStringLiteral("سحب");
// operationOf compares the bank type with these three words exactly and without trimming, so a
// picker has to hand back the very same text.
inline const QString kDeposit = QStringLiteral("ايداع");
// Same text as kAccountCapital. Here it is the bank operation a user picks; there it is the
// account credited by that operation.
inline const QString kCapital = QStringLiteral("رأس المال");
inline const QStringList kBankOperations = {kWithdrawal, kDeposit, kCapital};

// Journal accounts, as the journal stores them in com; the chart of accounts (chartofaccounts.h) orders
// them for the statements.
inline const QString kAccountCash = QStringLiteral("الصندوق");
// Account names drop the leading word that the category names carry: the category is kStudents,
// the account is this shorter text. Passing one where the other is expected would match nothing.
inline const QString kAccountStudents = QStringLiteral("التلاميذ");
inline const QString kAccountTeachers = QStringLiteral("الأساتذة");
inline const QString kAccountPartners = QStringLiteral("الشركاء");
inline const QString kAccountExpenses = QStringLiteral("المصروفات");
// Debited by a deposit or by capital, credited by a withdrawal.
inline const QString kAccountBank = QStringLiteral("البنك");
inline const QString kAccountCapital = QStringLiteral("رأس المال");
// Debited when a staff member is paid and credited when the salary is settled, so the account
// shows what was paid but not yet settled.
inline const QString kAccountStaff = QStringLiteral("العمال");
inline const QString kAccountProfits = QStringLiteral("الأرباح");
inline const QString kAccountLosses = QStringLiteral("الخسائر");

// Journal sides and cash directions
inline const QString kDebitSide = QStringLiteral("من حـ");
// The operation rules carry Side values, not these words, so the wording can't affect whether an
// entry balances.
inline const QString kCreditSide = QStringLiteral("إلى حـ");
inline const QString kCashIn = QStringLiteral("داخل");
// Also written for operations that move no cash, such as capital; those lines store the amount "0"
// beside it.
inline const QString kCashOut = QStringLiteral("خارج");
inline const QString kOpening = QStringLiteral("التوزيع");

// Payers of a partner movement, staff operations, receipt states
inline const QString kPayerCash = QStringLiteral("الصندوق");
// operationOf doesn't compare with this word: a payer other than kPayerCash already counts as
// paying in.
inline const QString kPayerPartner = QStringLiteral("الشريك");
inline const QString kStaffPayment = QStringLiteral("دفع مبلغ");
// Leads to SalarySettlement, which moves no cash, while kStaffPayment above takes the amount out
// of the cash box.
inline const QString kStaffSettlement = QStringLiteral("تسديد راتب");
// 17 characters long. The expense check compares it with the trimmed first 18 characters of a
// statement, so these words followed by a blank and a name are caught, while a longer last word is
// not. A change of length here needs the same change in that check.
inline const QString kSalaryStatement = QStringLiteral("تسديد راتب الموظف");
inline const QString kStateComplete = QStringLiteral("حالة إكمال");
inline const QString kStateExempt = QStringLiteral("حالة إعفاء");
inline const QString kStateWithdrawn = QStringLiteral("حالة انسحاب");

// Caption of the bank amount box
inline const QString kAmountCaption = QStringLiteral("المبلغ");
// Ends in the article without a blank, so the word that follows is joined straight onto it;
// kAmountOf ends in a blank for a word that stands apart.
inline const QString kAmountOfThe = QStringLiteral("مبلغ ال");
inline const QString kAmountOf = QStringLiteral("مبلغ ");

// Codes tab
inline const QString kCodeLabel = QStringLiteral("الكود");
inline const QString kStatementLabel = QStringLiteral("البيان");
inline const QString kCategoryLabel = QStringLiteral("تصنيف الكود");
inline const QString kOperationTypeLabel = QStringLiteral("نوع العملية");
inline const QString kGridCategory = QStringLiteral("التصنيف");
inline const QString kShowCodes = QStringLiteral("سيتم اظهار الكود في القوائم المنسدلة");
inline const QString kShowStatements = QStringLiteral("سيتم اظهار البيان في القوائم المنسدلة");
inline const QString kSaveCode = QStringLiteral("حفظ الكود");
inline const QString kCancel = QStringLiteral("الغاء");
inline const QString kDeleteCode = QStringLiteral("حذف الكود");
inline const QString kEnterCode = QStringLiteral("ادخل الكود");
// Also the answer to a code of 0, because the check refuses whatever leadingNumber reads as 0 or
// less.
inline const QString kCodeNotWhole = QStringLiteral("الكود يجب أن يكون رقما صحيحا");
inline const QString kEnterStatement = QStringLiteral("ادخل البيان");
inline const QString kEnterCategory = QStringLiteral("ادخل تصنيف الكود");
// Shared by three refusals: saving a bank code without a type, the bank form's empty type, and a
// bank type that operationOf doesn't know.
inline const QString kChooseOperationType = QStringLiteral("قم باختيار نوع العملية");
// Comes from the stored codes rather than the typed fields, so saveCode returns it after all the
// field checks have passed.
inline const QString kCodeTaken = QStringLiteral("تم استخدام هذا الكود من قبل");
inline const QString kClickCodeToDelete = QStringLiteral("قم بالضغط على الكود المراد حذفه");

// Posting checks
inline const QString kNoCash = QStringLiteral("غير ممكن.. لأنه لا يوجد في الصندوق حاليا هذا المبلغ");
// Ends in a blank because dateRefusal appends the year's label from the counters; kDateAfterYear
// works the same way, while kDateAfterToday is complete as it stands.
inline const QString kDateBeforeYear = QStringLiteral("غير ممكن.. التاريخ المدخل سابق لتاريخ بدء السنة الدراسية ");
inline const QString kDateAfterYear = QStringLiteral("غير ممكن.. التاريخ المدخل متأخر عن تاريخ نهاية السنة الدراسية ");
inline const QString kDateAfterToday = QStringLiteral("غير ممكن.. التاريخ المدخل متقدم عن تاريخ اليوم (تاريخ الجهاز)");
inline const QString kEnterOperationStatement = QStringLiteral("ادخل بيان العملية");
inline const QString kEnterSpentAmount = QStringLiteral("ادخل المبلغ المصروف");
inline const QString kSalaryOnStaffPage = QStringLiteral("غير ممكن.. تسديد رواتب الموظفين يتم في قسم الموظفين");
inline const QString kEnterTeacherSerial = QStringLiteral("ادخل الرقم التسلسلي للأستاذ");
// For a serial that was typed while no teacher was opened; an empty serial gets the message above
// instead.
inline const QString kEnterTeacherSerialThenEnter = QStringLiteral("ادخل الرقم التسلسلي للأستاذ ثم اضغط على Enter");
inline const QString kEnterPaidAmountSlip = QStringLiteral("اخل المبلغ المدفوع");
inline const QString kChoosePartnerFirst = QStringLiteral("اضغط على اسم الشريك أولا");
inline const QString kEnterPaidAmount = QStringLiteral("ادخل المبلغ المدفوع");
inline const QString kChoosePayer = QStringLiteral("قم باختيار دافع المبلغ");
// Ends in the article because the chosen bank type completes it: with kWithdrawal it becomes "ادخل
// مبلغ السحب". The bank form therefore checks the type before the amount.
inline const QString kEnterBankAmount = QStringLiteral("ادخل مبلغ ال");
inline const QString kBankHoldsOnly = QStringLiteral("غير ممكن.. لايوجد في رصيد البنك سوى ");
inline const QString kEnterStudentSerial = QStringLiteral("ادخل الرقم التسلسلي للتلميذ");
inline const QString kChooseStudentState = QStringLiteral("قم باختيار الحالة التسسجيلية للتلميذ");
// Used twice by the student form: when the count of pending lines is 0, and when the amount can't
// be read.
inline const QString kNoPendingLines = QStringLiteral("لاتوجد عمليات قيد التنفيذ");
inline const QString kReceiptTaken = QStringLiteral("رقم الوصل المدخل تم حجزه سابقا");
inline const QString kChooseStaff = QStringLiteral("يجب تحديد اسم الموظف");
inline const QString kChooseStaffOperation = QStringLiteral("حدد نوع العملية");
inline const QString kChooseMonth = QStringLiteral("حدد الشهر");
inline const QString kEnterAmount = QStringLiteral("ادخل المبلغ");
inline const QString kPayBeforeSettling = QStringLiteral("يجب دفع المبلغ قبل تسديده");
inline const QString kSettlementTooLarge = QStringLiteral("مبلغ التسديد يجب أن يكون أصغر أو مساو لمبلغ الدفع");
inline const QString kMonthSettled = QStringLiteral("لقد تم تسديد راتب هذا الشهر سابقا");

// Description pieces of the postings
inline const QString kPaysAmount = QStringLiteral("دفع مبلغ ");
inline const QString kByPayer = QStringLiteral(" من طرف ");
inline const QString kForTeacher = QStringLiteral(" لصالح الأستاذ ");
// Stands between a name and a serial, as in "دفع مبلغ A لصالح الأستاذ N رقم S" for amount A,
// teacher N and serial S. The blanks on both sides keep the parts separate, since describe adds
// none.
inline const QString kNumber = QStringLiteral(" رقم ");
inline const QString kSpendsAmount = QStringLiteral("صرف مبلغ ");
inline const QString kFor = QStringLiteral(" من أجل ");
inline const QString kForPartner = QStringLiteral(" لصالح الشريك ");
inline const QString kReceivesAmount = QStringLiteral("استلام مبلغ ");
inline const QString kFromPartner = QStringLiteral(" من الشريك ");
inline const QString kWithdrawsAmount = QStringLiteral("سحب مبلغ ");
// Ends by announcing the statement, so the typed statement has to be the next piece; kIntoBank and
// kAsCapital end in the same way.
inline const QString kFromBank = QStringLiteral(" من البنك , تحت البيان ");
inline const QString kDepositsAmount = QStringLiteral("ايداع مبلغ ");
inline const QString kIntoBank = QStringLiteral(" في البنك , تحت البيان ");
inline const QString kAsCapital = QStringLiteral(" إلى البنك كرأس مال , تحت البيان ");
inline const QString kForStaff = QStringLiteral(" لصالح الموظف ");
inline const QString kSettlesSalary = QStringLiteral("تسديد راتب ");
inline const QString kToStaff = QStringLiteral(" للموظف ");
// Followed by the month text in a salary settlement's description.
inline const QString kForMonth = QStringLiteral(" لشهر ");
// kSalaryStatement plus a trailing blank, ready for a name to follow; that blank is the 18th
// character the expense check allows for.
inline const QString kSalaryOfStaff = QStringLiteral("تسديد راتب الموظف ");

// Reversal
inline const QString kCannotDeleteLine = QStringLiteral("لا يمكن حذف هذا البند");
inline const QString kConfirmAmountDelete = QStringLiteral("هل تريد حقا حذف المبلغ ");
inline const QString kReceiptWarning = QStringLiteral("يجب الانتباه إلى أن حذف أي وصل يعني ارجاع كامل مبالغه إلى دافعه دون استثناء للشهور, فهل تريد الاستمرار؟ ");
inline const QString kNoCashForInLine = QStringLiteral("غير ممكن.. لأن حذف أي مبلغ داخل للصندوق يعني اخراجه من الصندوق.. ولايوجد في الصندوق حاليا ذاك المبلغ");
inline const QString kNoCashForPartnerIn = QStringLiteral("غير ممكن.. لأن حذف أي دفع من الشريك للصندوق يعني ارجاع المبلغ للشريك.. ولايوجد في الصندوق حاليا ذاك المبلغ");
inline const QString kNoCashForWithdrawal = QStringLiteral("غير ممكن.. لأن حذف أي سحب يعني ارجاعه إلى البنك.. ولايوجد في الصندوق حاليا ذاك المبلغ");
inline const QString kNoCashForReceipt = QStringLiteral("غير ممكن.. لأن حذف أي وصل يعني ارجاع مبلغه إلى صاحبه.. ولايوجد في الصندوق حاليا ذاك المبلغ");
// Like the posting date messages, this one and the next end in a blank that leaves room for a year
// label.
inline const QString kTodayBeforeYear = QStringLiteral("غير ممكن.. تاريخ اليوم (تاريخ الجهاز) سابق لتاريخ بدء السنة الدراسية ");
inline const QString kTodayAfterYear = QStringLiteral("غير ممكن.. تاريخ اليوم (تاريخ الجهاز) متأخر عن تاريخ نهاية السنة الدراسية ");
inline const QString kDeletesAmount = QStringLiteral("حذف مبلغ ");
// Ends with an opening quote mark, so the text built from it has to supply the closing one after
// the statement.
inline const QString kWasUnderStatement = QStringLiteral(" كان تحت البيان '");
inline const QString kReturnsAmount = QStringLiteral("ارجاع مبلغ ");
inline const QString kFromTeacherSerial = QStringLiteral(" من طرف الأستاذ صاحب الرقم التسلسلي ");
inline const QString kRefundsAmount = QStringLiteral("رد مبلغ ");
inline const QString kToPartner = QStringLiteral(" للشريك ");
inline const QString kWasUsedFor = QStringLiteral(" كان قد استخدم من أجل ");
inline const QString kWasWithdrawn = QStringLiteral(" كان قد تم سحبه من البنك ");
inline const QString kWasDeposited = QStringLiteral(" كان قد تم ايداعه في البنك ");
inline const QString kPaidByStudentSerial = QStringLiteral(" المدفوع من طرف التلميذ صاحب الرقم التسلسلي ");
inline const QString kDeletesReceipt = QStringLiteral("حذف وصل رقم ");

} // namespace qalvor::ledger::texts
