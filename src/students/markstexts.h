#pragma once

#include <QString>

// Texts of the marks tab, its coefficient table and the recomputation, as the office knows them
// (blanks included).
namespace qalvor::students::markstexts {

// Refusals of a click on the marks grid, in the order they are checked.
inline const QString kNoSerial = QStringLiteral("يجب ادخال الرقم التسلسلي للتلميذ");
inline const QString kNoStudentOpened = QStringLiteral("يجب ادخال الرقم التسلسلي للتلميذ ثم الضغط على Enter");
inline const QString kClassWithoutSubjects = QStringLiteral("لا توجد لهذا القسم أي مادة, يجب إضافة مواد لهذا القسم من ركن الأقسام");
inline const QString kShowResultsFirst = QStringLiteral("يجب الضغط على زر عرض النتائج");
// The mark input box and the refusals of its answer.
inline const QString kMarkPrompt = QStringLiteral("ادخل النتيجة");
inline const QString kMarkBelowZero = QStringLiteral("لا يمكن للنتيجة أن تكون تحت الصفر");
inline const QString kMarkAbove20 = QStringLiteral("لا يمكن للنتيجة أن تفوق 20");
// Coefficient table save.
inline const QString kEmptyBox = QStringLiteral("لاينبغي وجود حقل فارغ");
inline const QString kBoundTooHigh = QStringLiteral(" العدد المدخل يجب أن يكون أصغر من ");
inline const QString kInBox = QStringLiteral(" في الخانة رقم ");
// Progress strip of the recomputation of all averages.
inline const QString kRecomputeWait = QStringLiteral("العملية قد تأخذ وقتا لذا يرجى الانتظار");
inline const QString kRecomputeDone = QStringLiteral(" تمت معالجة ");
inline const QString kRecomputeOutOf = QStringLiteral(" تلميذا من أصل ");
inline const QString kStudentNoun = QStringLiteral(" تلميذ");
inline const QString kRecomputeEnd = QStringLiteral(" تمت العملية بنجاح على كافة تلاميذ المؤسسة ");
inline const QString kRecomputeEndSuffix = QStringLiteral("ا");
// Headers of the marks grid.
inline const QString kSubjectHeader = QStringLiteral("المادة");
inline const QString kCoefficientHeader = QStringLiteral("ضارب");
inline const QString kTestsAverageHeader = QStringLiteral("معدل الاخـ");
inline const QString kSubjectAverageHeader = QStringLiteral("معدل المادة");
inline const QString kTotalHeader = QStringLiteral("المجموع");
// Refusal of an answer that starts like a number but is not one ("12abc", "12,5", "1e3").
inline const QString kMarkNotANumber = QStringLiteral("ادخل نتيجة صحيحة بين 0 و 20");
// Test and exam column headers: a stem followed by the number, 1 to 10 and 1 to 3.
inline const QString kTestStem = QStringLiteral("اخـ ");
inline const QString kExamStem = QStringLiteral("امـ ");

} // namespace qalvor::students::markstexts
