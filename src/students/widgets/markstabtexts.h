/*
 * Gathers the Arabic captions, button texts and calculation notes of the marks tab as shared
 * constants. The explanation strings state the averaging rules to the user, so a change in how
 * averages are worked out has to be matched in their wording. Each constant is inline, which gives
 * the whole program one object per string however many sources include the header.
 */
#pragma once

#include <QString>

// Captions of the marks tab and of its coefficient table panel.
namespace qalvor::students::markstabtexts {

inline const QString kShowResults = QStringLiteral("عرض النتائج");
inline const QString kCoefficientButton = QStringLiteral("جدول التقديرات");
inline const QString kClassCaption = QStringLiteral("القسم");
inline const QString kNumberCaption = QStringLiteral("الرقم");
inline const QString kNameCaption = QStringLiteral("الإسم");
inline const QString kAbsenceCaption = QStringLiteral("الغياب");
inline const QString kAverageCaption = QStringLiteral("المعدل العام");
inline const QString kAppreciationCaption = QStringLiteral("التقدير");
inline const QString kRankCaption = QStringLiteral("الرتبة");
inline const QString kTableTitle = QStringLiteral("جدول الضوارب والتقديرات");
inline const QString kTestsWeight = QStringLiteral("ضارب معدل الإختبارات");
inline const QString kExam1Weight = QStringLiteral("ضارب معدل امتحان 1");
inline const QString kExam2Weight = QStringLiteral("ضارب معدل امتحان 2");
inline const QString kExam3Weight = QStringLiteral("ضارب معدل امتحان 3");
inline const QString kSaveTable = QStringLiteral("حفظ البيانات");
inline const QString kDefaultTable = QStringLiteral("جدول تلقائي");
inline const QString kHideTable = QStringLiteral("إخفاء");
// The runs of blanks belong to the text: they alone set the four weight captions apart within one
// string.
inline const QString kExplanation4 = QStringLiteral("ضارب الاختبارات      ضارب امتحان 1     ضارب امتحان 2      ضارب امتحان 3");
inline const QString kExplanation0 = QStringLiteral("معدل الاختبارات  = مجموع الاختبارات / عدد الاختبارات (ما تم حسبانه)ـ ");
// With weights 3, 1, 2 and 3, a tests average of 12 and exams of 10, 14 and 11 give (36 + 10 + 28
// + 33) / 9, about 11.89.
inline const QString kExplanation1 = QStringLiteral(" معدل المادة = ( معدل الاختبارات في ضاربه + الامتحان الأول في ضاربه + الامتحان الثاني في ضاربه + الامتحان الثالث في ضاربه ) / مجموع تلك الضوارب ");
// Subject averages of 12 and 9 with coefficients 3 and 2 give totals of 36 and 18, hence a general
// average of 54 / 5 = 10.8.
inline const QString kExplanation3 = QStringLiteral("المجموع = معدل المادة * ضارب المادة       المعدل العام = مجموع مجاميع كل المواد / مجموع ضوارب كل المواد ");
// Tells the user that non-numeric results are not counted and that a zero is typed as a single 0.
inline const QString kExplanation5 = QStringLiteral("لن يتم احتساب أي اختبار أو امتحان تم اعطاءه نتيجة غير رقمية  * يجب الانتباه إلى أن أي نتيجة لاختبار أو امتحان تفيد 0 يجب ادخال الرقم 0 فقط بدون زيادة مثل 0.0 أو00 أو ماشابه  * لحذف أي نتيجة تم ادخالها سابقا يرجى الضغط عليها ثم الضغط على زر مسافة.ـ ");
inline const QString kResultsSheetButton = QStringLiteral("نتائج التلميذ");
inline const QString kFrom = QStringLiteral("من");
inline const QString kTo = QStringLiteral("إلى");
// The weight labels before the first load of the table.
inline const QString kDefaultWeights[4] = {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2"),
                                          QStringLiteral("3")};

} // namespace qalvor::students::markstabtexts
