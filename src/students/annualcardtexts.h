/*
 * Holds the Arabic wording of the card buttons, options and refusals as inline constants, so that
 * each is one object however many sources include it.
 */
#pragma once

#include <QString>

// Texts of the annual report cards' buttons, options and refusals, as the office knows them.
namespace qalvor::students::annualcardtexts {

// Same wording as the title of the year's card, which annualcardreport.cpp keeps as its own
// literal; a change here does not reach the print.
inline const QString kStudentCardButton = QStringLiteral("كشف الدرجات العام");
inline const QString kClassCardsButton = QStringLiteral("كشف الدرجات لجميع تلاميذ القسم");
inline const QString kCardNoAverage = QStringLiteral("لا يمكن عرض كشف الدرجات حتى يتم تحديد المعدل العام");
inline const QString kCardNoClass = QStringLiteral("لا يمكن عرض كشف الدرجات حتى يتم تحديد القسم");
inline const QString kCardNoSubject = QStringLiteral("يجب تحديد أي مادة لهذا القسم");
// This and the next three match rank, appreciation, date and absences in AnnualOptions.
inline const QString kRankOption = QStringLiteral("الرتبة");
inline const QString kAppreciationOption = QStringLiteral("التقدير");
inline const QString kDateOption = QStringLiteral("التاريخ");
inline const QString kAbsencesOption = QStringLiteral("الغياب");
inline const QString kAveragesButton = QStringLiteral("النتائج حسب المعدلات");
inline const QString kAveragesNoClass = QStringLiteral("يجب تحديد القسم أولا");
// Worded like the titles titleOf builds for semesters 1 and 2.
inline const QString kFirstSemesterButton = QStringLiteral("كشف الدرجات للفصل الأول");
inline const QString kSecondSemesterButton = QStringLiteral("كشف الدرجات للفصل الثاني");

} // namespace qalvor::students::annualcardtexts
