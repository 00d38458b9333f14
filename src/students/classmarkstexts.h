#pragma once

#include <QString>

// Texts of the class tab's marks grid, its ranking and its results sheet, as the office knows them
// (blanks included).
namespace qalvor::students::classmarkstexts {

inline const QString kShowNoClass = QStringLiteral("لا يمكن عرض النتائج حتى يتم تحديد القسم");
inline const QString kShowNoSubject = QStringLiteral("يجب تحديد أي مادة لهذا القسم");
inline const QString kEnterNoClass = QStringLiteral("قم باختيار القسم");
inline const QString kEnterNoSubject = QStringLiteral("قم باختيار المادة");
inline const QString kClassWithoutStudents = QStringLiteral("لا يوجد في هذا القسم أي تلميذ, يجب إضافة تلاميذ لهذا القسم أولا");
inline const QString kRankNoClass = QStringLiteral("لا يمكن توزيع الرتب حتى يتم تحديد القسم");
inline const QString kRankNoAverage = QStringLiteral("لا يمكن تحديد الرتبة حتى يتم تحديد المعدل العام");
// Headers of the number and name columns: the leading full stop keeps them first in an ascending sort.
inline const QString kNumberHeader = QStringLiteral(".الرقم");
inline const QString kNameHeader = QStringLiteral(".الاسم");

// The subject bar of the class marks.
inline const QString kSubjectCaption = QStringLiteral("المادة");
inline const QString kTeacherCaption = QStringLiteral("اسم الأستاذ");
inline const QString kShowResults = QStringLiteral("عرض النتائج");
inline const QString kPrintResults = QStringLiteral("سحب نتائج المادة");

} // namespace qalvor::students::classmarkstexts
