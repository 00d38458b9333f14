/*
 * Holds the Arabic wording of the partners page as constants, shared by the page and the password
 * setting. Labels, buttons, grid headers and messages take their text from here, and several
 * constants serve more than one place, so a changed text shows wherever it is used. Being inline
 * variables, they are one object each across the program, and a source file that includes this
 * header can build its own constant lists from them at start-up, since they are initialised first.
 */
#pragma once

#include <QString>

// The partners page's own texts, exactly as the office reads them (blanks included).
namespace qalvor::partners::texts {

// Tabs
inline const QString kTabMonth = QStringLiteral("حساب شهري");
inline const QString kTabYear = QStringLiteral("حساب سنوي");

// Month tab
inline const QString kMonth = QStringLiteral("الشهر");
inline const QString kYear = QStringLiteral("السنة");
// Caption of the compute button on both tabs, not of the month tab alone.
inline const QString kPartnerNames = QStringLiteral("أسماء الشركاء");
// On the year tab the button with this text opens the table of months instead of the class rows.
inline const QString kShowClassAccounts = QStringLiteral("عرض حسابات الأقسام");
inline const QString kHide = QStringLiteral("اخفاء");
inline const QString kEnterYear = QStringLiteral("يجب ادخال السنة");
inline const QString kChooseMonth = QStringLiteral("يجب تحديد الشهر");

// Partner lists and top bar
inline const QString kName = QStringLiteral("الاسم");
inline const QString kPhone = QStringLiteral("رقم الهاتف");
inline const QString kPassword = QStringLiteral("كلمة السر");

// Password setting
inline const QString kProtect = QStringLiteral("حماية البيانات بكلمة السر");
inline const QString kRepeat = QStringLiteral("إعادة");
inline const QString kSave = QStringLiteral("حفظ البيانات");
inline const QString kEnterPartnerName = QStringLiteral("ادخل اسم الشريك");
inline const QString kEnterPassword = QStringLiteral("ادخل كلمة السر");
inline const QString kPasswordsDiffer = QStringLiteral("كلمتا السر غير متطابقتين");
inline const QString kSaved = QStringLiteral("تم حفظ البيانات");
// Shown for a wrong entry, and also when a protected partner's settings are saved before his
// password was given.
inline const QString kWrongPassword = QStringLiteral("كلمة السر المدخلة غير صحيحة");

// Share row
inline const QString kPartner = QStringLiteral("الشريك");
inline const QString kSharePercent = QStringLiteral("نسبة الشراكة%");
inline const QString kShare = QStringLiteral("النصيب");

// Ledgers and totals
inline const QString kReceiptsCaption = QStringLiteral("سجل استلامات الشريك من الصندوق");
inline const QString kPaymentsCaption = QStringLiteral("سجل مدفوعات الشريك للصندوق");
inline const QString kDate = QStringLiteral("التاريخ");
inline const QString kAmount = QStringLiteral("المبلغ");
inline const QString kPaymentsTotal = QStringLiteral("مجموع المدفوعات");
inline const QString kReceiptsTotal = QStringLiteral("مجموع الاستلامات");
inline const QString kProfitShare = QStringLiteral("النصيب من الأرباح");
inline const QString kLossShare = QStringLiteral("النصيب من الخسائر");
inline const QString kCreditSide = QStringLiteral("مجموع المبالغ الدائنة للمؤسسة");
inline const QString kDebitSide = QStringLiteral("مجموع المبالغ المدينة للمؤسسة");
// This text and the next end in a blank so that an amount can follow; kEven stands alone.
inline const QString kCreditor = QStringLiteral("دائن بـ ");
inline const QString kDebtor = QStringLiteral("مدين بـ ");
inline const QString kEven = QStringLiteral("لا مدين ولا دائن");

// Profit account figures
inline const QString kFigureIncome = QStringLiteral("م.الايرادات");
inline const QString kFigureTeachers = QStringLiteral("م. الأساتذة");
inline const QString kFigurePercentageTeachers = QStringLiteral("م. أساتذة ن");
inline const QString kFigureRemainder = QStringLiteral("الباقي");
inline const QString kFigureFees = QStringLiteral("الرسوم");
inline const QString kFigureInstitution = QStringLiteral("ن.المؤسسة");
inline const QString kFigureExpenses = QStringLiteral("المصروفات");
inline const QString kFigureProfit = QStringLiteral("الربح");

// Yearly table headers
inline const QString kYearIncome = QStringLiteral("الايرادات");
// The year table words three figures in its own way; its other figure headers come from the group
// above.
inline const QString kYearTeachers = QStringLiteral("الاساتذة");
inline const QString kYearPercentageTeachers = QStringLiteral("أساتذة ن");

} // namespace qalvor::partners::texts
