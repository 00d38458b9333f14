/*
 * Keeps the Arabic wording of the new-year opening in one place, as constants shared by the
 * sources that include it. Some are whole messages, others fragments that openBalancesWarning,
 * choiceRefusal and otherYearQuestion join around figures and year names. The blanks at the
 * fragments' ends are the only separators there, so trimming one runs a word into a number.
 */
#pragma once

#include <QString>

// The new school year's texts, exactly as the office knows them (blanks included).
namespace qalvor::years::newyeartexts {

// The new-year panel of the balance sheet.
inline const QString kNewYearButton = QStringLiteral("فتح سنة دراسية جديدة");
inline const QString kConfirmNewYear = QStringLiteral("تأكيد فتح سنة دراسية جديدة");
inline const QString kPastYearCaption = QStringLiteral("السنة الدراسية المنصرمة");
inline const QString kNewYearCaption = QStringLiteral("السنة الدراسية الجديدة");
inline const QString kStartCaption = QStringLiteral("تاريخ بدء السنة الدراسية");
inline const QString kEndCaption = QStringLiteral("تاريخ انتهاء السنة الدراسية");
inline const QString kWaitNotice = QStringLiteral("العملية قد تأخذ وقتا لذالك يرجى الانتظار..........ـ ");
// The warning about balances still open.
inline const QString kWarningIntro = QStringLiteral("إن فتح أي سنة دراسية جديدة يعني غلق السنة الدراسية الحالية مما يمنع امكانية التعديل عليها مستقبلا مطلقا, لذلك ينبغي مراجعة الآتي: ");
// Ends the question that kWarningIntro begins. openBalancesWarning puts it on a line of its own
// after the open balances, so the text must still read as a yes or no question.
inline const QString kWarningClose = QStringLiteral(" أم أنك تريد غض الطرف عن ذلك ؟");
// Each of these four labels is followed by a figure and then by kToPay or kToSettle: dues go with
// kToPay, debts with kToSettle.
inline const QString kTeachersDues = QStringLiteral("مستحقات الأساتذة : ");
inline const QString kTeachersDebts = QStringLiteral("ديون على الأساتذة : ");
inline const QString kPartnersDebts = QStringLiteral("ديون على الشركاء : ");
inline const QString kPartnersDues = QStringLiteral("مستحقات الشركاء : ");
// The leading blank parts the ending from the figure before it.
inline const QString kToPay = QStringLiteral(" ينبغي دفعها");
inline const QString kToSettle = QStringLiteral(" ينبغي تسديدها");
// The checks of the confirmation, in their order.
inline const QString kEnterNewYear = QStringLiteral("يجب ادخال السنة الدراسية الجديدة");
inline const QString kSameYear = QStringLiteral("يجب أن تختلف السنة الدراسية المنصرمة عن السنة الدراسية الجديدة");
// This text and the next end in a blank because choiceRefusal appends the new year's name.
inline const QString kStartBefore = QStringLiteral("التاريخ المدخل سابق للسنة الدراسية ");
// Also shown when the new year has no row in the calendar.
inline const QString kStartAfter = QStringLiteral("التاريخ المدخل متأخر عن السنة الدراسية ");
inline const QString kStartAfterEnd = QStringLiteral("تاريخ بدايةالسنةالدراسية يجب أن يكون قبل تاريخ نهايةالسنةالدراسية");
inline const QString kNewYearLive = QStringLiteral("غير ممكن.. لأن السنة الدراسية الجديدة المدخلة جاري العمل بها, يجب حذفها أولا أو اختيار سنة جديدة أخرى");
// The question when the new year is not the expected one.
inline const QString kOtherYear1 = QStringLiteral("السنة الدراسية المنصرمة هي ");
// The four parts enclose three names in a fixed order: past year, chosen year, expected year. A
// change to the order of the parts must be matched in otherYearQuestion.
inline const QString kOtherYear2 = QStringLiteral(" والسنة الدراسية التي قمت بادخالها هي ");
inline const QString kOtherYear3 = QStringLiteral(" في حين أنه يجب أن تكون السنة الدراسية الجديدة هي ");
inline const QString kOtherYear4 = QStringLiteral(" فهل تريد غض الطرف عن ذلك ؟");
inline const QString kNewYearOpened = QStringLiteral("تم فتح سنة دراسية جديدة بنجاح , نسأل الله أن تكون مكللة بالنجاح");

// Our own words, where the page had none: what the checks made before anything is written say.
inline const QString kTemplateMissing = QStringLiteral("غير ممكن .. القالب %1 غير موجود في مجلد البرنامج");
inline const QString kPastRowsMissing = QStringLiteral("غير ممكن .. إعدادات السنة الدراسية المنصرمة أو معاملاتها غير موجودة");
inline const QString kNoDiskSpace = QStringLiteral("غير ممكن .. لا توجد مساحة كافية في القرص لإنشاء السنة الدراسية الجديدة");
// %1 stands for the new year and %2 for the past one; swapped, the message would say that the
// wrong year was left as it was.
inline const QString kNewYearFailed = QStringLiteral("لم يتم فتح السنة الدراسية الجديدة %1، وبقيت السنة الدراسية %2 كما كانت.");
// Promises that nothing has changed, so it fits only a failure that comes before any writing.
inline const QString kBalancesUnread =
    QStringLiteral("غير ممكن .. تعذرت قراءة أرصدة السنة الدراسية المنصرمة، ولم يتغير شيء");
// The progress window's phases.
inline const QString kPhaseBalances = QStringLiteral("حساب أرصدة السنة الدراسية المنصرمة ...");
// The phase texts follow the order of NewYearPhase; Finished has no text here.
inline const QString kPhaseBuilding =
    QStringLiteral("إنشاء السنة الدراسية الجديدة ونقل المستخدمين والرموز والإعدادات والمعاملات ...");
inline const QString kPhaseBooking = QStringLiteral("تسجيل القيود الافتتاحية ...");
inline const QString kPhaseArchiving = QStringLiteral("أرشفة السنة الدراسية المنصرمة ...");
inline const QString kPhaseListing = QStringLiteral("تسجيل السنة الدراسية الجديدة في قائمة السنوات ...");
// Promises completion at the next start, which holds only once the year list names the new year;
// before that point finishNewYear undoes the opening instead.
inline const QString kNewYearUnfinished =
    QStringLiteral("لم يكتمل فتح السنة الدراسية الجديدة %1، وسيكتمل عند تشغيل البرنامج من جديد.");

} // namespace qalvor::years::newyeartexts
