/*
 * Holds the words of the fee tab as shared constants, some of which are more than captions. The
 * complete state and the registration label are compared with other text character by character,
 * so changing one changes which students pay or which account lines match. Others are returned as
 * refusals by the fee checks, or reused as headings on the printed pages and the history sheet, so
 * a new wording shows in several places.
 */
#pragma once

#include <QString>

// The fee tab's own words, exactly as the office reads them.
namespace qalvor::fees::texts {

// States of a student's registration: he pays, he is exempted, he has withdrawn.
inline const QString kComplete = QStringLiteral("حالة إكمال");
// Not the complete state, so paysFees is false: monthsGrid gives zero for every fee and
// payAllOffered answers no. The withdrawn state below fares the same.
inline const QString kExempt = QStringLiteral("حالة إعفاء");
inline const QString kWithdrawn = QStringLiteral("حالة انسحاب");

// The fee line that is not a month.
inline const QString kRegistration = QStringLiteral("التسجيل");

// Grid headers.
inline const QString kMonthHeader = QStringLiteral("الشهر");
inline const QString kFeeHeader = QStringLiteral("الرسوم");
// Due, paid and remaining head columns E, D and C of the history sheet, over the fields mon, pay
// and res of a line.
inline const QString kDueHeader = QStringLiteral("المستحق");
inline const QString kPaidHeader = QStringLiteral("المدفوع");
inline const QString kRemainingHeader = QStringLiteral("الباقي");
inline const QString kReceiptHeader = QStringLiteral("رقم الوصل");
inline const QString kDateHeader = QStringLiteral("التاريخ");
inline const QString kDebtHeader = QStringLiteral("الدين");
inline const QString kReceiptShort = QStringLiteral("الوصل");
// Captions mon on the printed receipt, whereas the history sheet heads the mon of a line with
// kDueHeader.
inline const QString kAmountHeader = QStringLiteral("المبلغ");
inline const QString kPayerHeader = QStringLiteral("الدافع");
inline const QString kDeleteCell = QStringLiteral("حذف");
// Goes with num, and kSerialHeader with ser: the owing list shows both, in its first and third
// columns.
inline const QString kNumberHeader = QStringLiteral("الرقم");
inline const QString kNameHeader = QStringLiteral("الاسم");
inline const QString kSerialHeader = QStringLiteral("الرقم التسلسلي");
inline const QString kClassHeader = QStringLiteral("القسم");
// Stands under the month column in the row after the last line of the history sheet.
inline const QString kTotalCaption = QStringLiteral("المجموع");

// Adding a month to the pending lines.
inline const QString kNeedRegistrationFee = QStringLiteral("يجب ادخال رسوم التسجيل");
inline const QString kNeedMonthlyFee = QStringLiteral("يجب ادخال الرسوم الشهرية");
inline const QString kChooseState = QStringLiteral("قم باختيار الحالة التسسجيلية للتلميذ");
inline const QString kAmountPrompt = QStringLiteral("ادخل المبلغ المدفوع");
// Returned by pendingRefusal in two cases: a second first payment of a month, and a payment that
// takes the month above its due. The wording has to cover both.
inline const QString kAlreadyPaid = QStringLiteral("هذا الشهر تم دفعه سابقا ولايمكن دفع أكثر مما هو باق كدين فيه");
inline const QString kAboveFee = QStringLiteral("لا يمكن دفع أكثر من المبلغ المطلوب");
inline const QString kRemoveLine = QStringLiteral("هل تريد حذف هذا السطر");

// Finding the student.
inline const QString kSerialNotStored = QStringLiteral("الرقم التسلسلي المدخل غير مخزن .. يرجى التأكد منه");
inline const QString kPhoneNotFound = QStringLiteral("لا يوجد تلميذ مسجل تحت هذا الرقم");
inline const QString kEnterSerial = QStringLiteral("ادخل الرقم التسلسلي للتلميذ");
inline const QString kPressEnter = QStringLiteral("ادخل الرقم التسلسلي للتلميذثم اضغط على Enter");

// The save.
inline const QString kChooseCode = QStringLiteral("قم باختيار كود العملية");
inline const QString kNoPending = QStringLiteral("لاتوجد عمليات قيد التنفيذ");
inline const QString kReceiptTaken = QStringLiteral("رقم الوصل المدخل تم حجزه سابقا");
inline const QString kDone = QStringLiteral("تمت العملية بنجاح");
// The space at the end is part of the text, so an amount can follow directly; kBy has one at each
// end to stand between two values.
inline const QString kPaymentOf = QStringLiteral("دفع مبلغ ");
inline const QString kBy = QStringLiteral(" من طرف ");

// Receipts of a period and their deletion.
inline const QString kNoReceipt = QStringLiteral("لا يوجد أي وصل ");
inline const QString kDeleteAsk = QStringLiteral("هل تريد الحذف حقا ");
// States the rule that removeReceiptRows carries out: each account line of the receipt goes, with
// no choice of months.
inline const QString kDeleteWarn = QStringLiteral("يجب الانتباه إلى أن حذف أي وصل يعني ارجاع كامل مبالغه إلى دافعه دون استثناء للشهور, فهل تريد الاستمرار؟ ");
// Ends with a space, as kDeletedReceipt does, and kPaidBySerial has one on both sides, so values
// can be joined to them without adding blanks.
inline const QString kDeletedAmount = QStringLiteral("حذف مبلغ ");
inline const QString kDeletedReceipt = QStringLiteral("حذف وصل رقم ");
inline const QString kPaidBySerial = QStringLiteral(" المدفوع من طرف التلميذ صاحب الرقم التسلسلي ");
// The bars and runs of spaces are part of the text and set apart receipt, amount, code and date,
// in that order.
inline const QString kListHeader = QStringLiteral("Reçu |  |  Montant |  |     Code       |  |   Date");

// Students owing a month; the account history.
inline const QString kChooseClass = QStringLiteral("قم باختيار القسم");
inline const QString kChooseMonth = QStringLiteral("قم باختيار الشهر");
// Given by feesReports to both receipt reports, for a receipt without its print row.
inline const QString kNoData = QStringLiteral("لا توجد بيانات");

// Captions of the tab.
inline const QString kWithArchive = QStringLiteral("مع ارشيف");
inline const QString kPrintReceipt = QStringLiteral("سحب الوصل");
inline const QString kPaidMonths = QStringLiteral("الشهور المفوعة");
// Also heads the tel column of the printed owing list.
inline const QString kPhone = QStringLiteral("الهاتف");
inline const QString kOrSerial = QStringLiteral("أو الرقم التسلسلي");
inline const QString kShowAccount = QStringLiteral("عرض الحساب");
inline const QString kSave = QStringLiteral("حفظ البيانات");
inline const QString kPayAll = QStringLiteral("دفع الكل");
inline const QString kClearAll = QStringLiteral("مسح الكل");
inline const QString kRefresh = QStringLiteral("تحديث");
inline const QString kPendingCaption = QStringLiteral("عمليات قيد التنفيذ");
inline const QString kDoneCaption = QStringLiteral("عمليات تمت بالفعل");
inline const QString kDebtsCaption = QStringLiteral("شهور تحمل ديونا");
inline const QString kMonthsCaption = QStringLiteral("الشهور والرسوم");
// Also captions cas on the printed receipt.
inline const QString kStateCaption = QStringLiteral("الحالة التسجيلية للتلميذ");
inline const QString kRegistrationFee = QStringLiteral("رسوم التسجيل");
inline const QString kMonthlyFee = QStringLiteral("الرسوم الشهرية");
inline const QString kPaymentDate = QStringLiteral("تاريخ الدفع");
inline const QString kFromDate = QStringLiteral("من تاريخ");
inline const QString kToDate = QStringLiteral("إلى تاريخ");
inline const QString kShowReceipts = QStringLiteral("عرض الأوصال");
inline const QString kReceiptsTotal = QStringLiteral("مجموع نقود الأوصال");
inline const QString kCompleteCount = QStringLiteral("عدد أوصال حالة إكتمال");
inline const QString kExemptCount = QStringLiteral("عدد أوصال حالة إعفاء");
inline const QString kWithdrawnCount = QStringLiteral("عدد أوصال حالة انسحاب");
inline const QString kExport = QStringLiteral("سحب");
// Opens the title line of the owing list: owingLayout adds a space and the class, then three
// spaces, kOwingMonth, a space and the month. Neither text carries a blank of its own at the end.
inline const QString kClassStudents = QStringLiteral("لائحة تلاميذ القسم");
inline const QString kOwingMonth = QStringLiteral("المستحق عليهم شهر");
inline const QString kShow = QStringLiteral("عرض");
inline const QString kPrintList = QStringLiteral("سحب اللائحة");
// One string with two numbered notes. The first repeats the rule of kDeleteWarn, so the two change
// together.
inline const QString kReceiptsNote = QStringLiteral("ملاحظات : 1- إن حذف أي وصل يعني ارجاع كامل مبالغ ذاك الوصل إلى دافعها. 2- لعرض أي وصل وطباعته يرجى الضغط على رقم الوصل المراد عرضه أو طباعته.ـ ");
inline const QString kTabFollowUp = QStringLiteral("ركن المتابعة");
inline const QString kTabPayment = QStringLiteral("ركن الدفع");
inline const QString kTabOwing = QStringLiteral("المستحقات على التلاميذ");
inline const QString kTabReceipts = QStringLiteral("دفع الأوصال");
inline const QString kTabStudents = QStringLiteral("حساب التلاميذ");

// A receipt that holds a month's first payment goes only after the later receipts of that month.
inline const QString kDeleteLaterFirst
    = QStringLiteral("لا يمكن حذف هذا الوصل لأنه يحمل الدفعة الأولى لشهر دُفع باقيه بوصل لاحق، يرجى حذف الوصل اللاحق أولا");
// A receipt number is a whole number written with digits.
inline const QString kBadReceiptNumber = QStringLiteral("رقم الوصل يجب أن يكون عددا صحيحا مكتوبا بالأرقام");

// The batch account tool.
inline const QString kWalk = QStringLiteral("Envoer");
inline const QString kNext = QStringLiteral("التالي");
inline const QString kReceiptStep = QStringLiteral("وصل وصل");
inline const QString kSavePrintRow = QStringLiteral("حفظ");
inline const QString kOk = QStringLiteral("OK");
inline const QString kImportTableTitle = QStringLiteral("جدول الدفعات");
// Follows the form of Qt file dialog filters: the name shown, then the pattern in parentheses that
// selects the files.
inline const QString kImportTableFilter = QStringLiteral("Excel (*.xlsx)");
inline const QString kImportTableUnreadable = QStringLiteral("تعذرت قراءة جدول الدفعات");

} // namespace qalvor::fees::texts
