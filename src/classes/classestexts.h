/*
 * Holds the Arabic wording of the classes page: captions, grid headings, questions and refusals.
 * Fixed texts are inline constants, so all files that include the header share one object for
 * each. Texts that contain a name are put together by small inline functions, and wording taken
 * from sharedtexts comes in through using declarations, so a change there shows on this page too.
 */
#pragma once

#include "core/sharedtexts.h"

#include <QString>

// The texts of the classes page, exactly as the office knows them (blanks included).
namespace qalvor::classes::texts {

// States of a class, as the class grid words them.
inline const QString kActiveWord = QStringLiteral("تشغيل");
inline const QString kDisabledWord = QStringLiteral("تعطيل");

// The student import sheet's headings, in column order, and the timetable sheet's title.
inline const QString kImportHeadings[5] = {QStringLiteral("القسم"), QStringLiteral("الرقم"), QStringLiteral("الاسم"),
                                           QStringLiteral("الهاتف"), QStringLiteral("الرقم التسلسلي")};
// Same words as kTimetableTab but a separate constant: this one titles the sheet, so either can
// change without the other.
inline const QString kTimetableTitle = QStringLiteral("الجدول الزمني");

// Tabs.
inline const QString kImportTab = QStringLiteral("جلب اسماء التلاميذ من صفحة اكسل");
inline const QString kTimetableTab = QStringLiteral("الجدول الزمني");
inline const QString kSubjectsTab = QStringLiteral("المواد");
inline const QString kClassesTab = QStringLiteral("الأقسام");

// Captions shared by both panels.
inline const QString kClass = QStringLiteral("القسم");
inline const QString kSave = QStringLiteral("حفظ البيانات");
inline const QString kRefresh = QStringLiteral("تحديث البيانات");
using qalvor::sharedtexts::kDone;
using qalvor::sharedtexts::kChooseClass;
using qalvor::sharedtexts::kNoData;

// Class register.
inline const QString kClassesHeader = QStringLiteral("الأقسام");
inline const QString kStateHeader = QStringLiteral("الحالة");
inline const QString kEnterClass = QStringLiteral("ادخل القسم");

// The blanks at the edges of the pieces separate the names from the words. Renaming 1A to 1B puts
// 1A before the word for "to" and 1B after it; without those blanks they would run together.
inline QString renameQuestion(const QString &oldName, const QString &newName)
{
    return QStringLiteral("لقد قمت بتعديل اسم القسم ") + oldName + QStringLiteral(" إلى ") + newName
        + QStringLiteral(" هل تريد الاستمرار؟");
}

inline QString classNameTaken(const QString &name)
{
    return QStringLiteral("غير ممكن لقد تم حجز اسم ") + name + QStringLiteral(" لقسم آخر سابقا");
}

// The question asks whether to cancel the given state, so stateWord is the state being left:
// kActiveWord with class 1A asks whether to cancel the running of class 1A.
inline QString stateQuestion(const QString &stateWord, const QString &name)
{
    return QStringLiteral("هل تريد حقا إلغاء ") + stateWord + QStringLiteral(" القسم ") + name;
}

// Subjects.
inline const QString kSubject = QStringLiteral("المادة");
inline const QString kCoefficient = QStringLiteral("الضارب");
inline const QString kSubjectCount = QStringLiteral("عدد المواد");
inline const QString kChangeCount = QStringLiteral("تغيير عدد المواد");
inline const QString kDelete = QStringLiteral("حذف البيانات");
inline const QString kEnterSubject = QStringLiteral("ادخل المادة");
inline const QString kEnterCoefficient = QStringLiteral("ادخل الضارب");
inline const QString kEnterCount = QStringLiteral("ادخل عدد مواد هذا القسم");
// Speaks of the allowed number of subjects being used up, while kCountAbove20 names the fixed
// limit for one class.
inline const QString kCountReached = QStringLiteral("عدد المواد المسموح به انتهى");
// The limit of 20 is part of the wording, so the text has to change together with the limit.
inline const QString kCountAbove20 = QStringLiteral("عدد المواد المسموح به للقسم الواحد هو 20 مادة فقط");
inline const QString kSubjectTaken = QStringLiteral("تم حجز هذه المادة سابقا");
using qalvor::sharedtexts::kClickRowToDelete;
using qalvor::sharedtexts::kConfirmDelete;
inline const QString kCountPrompt = QStringLiteral("ادخل العدد");
inline const QString kCountTitle = QStringLiteral("عدد مواد القسم");
// Fits a new count below the number of subjects present: with 12 subjects, a count of 10 requires
// deleting two first.
inline const QString kSubjectsAboveCount = QStringLiteral("للتمكن من وضع هذا العدد يجب حذف بعض المواد الموجودة");

// Weekly timetable.
inline const QString kSavedData = QStringLiteral("تم حفظ البيانات بنجاح");
inline const QString kEnterSubjectTitle = QStringLiteral("ادخال المادة");
inline const QString kExportTimetable = QStringLiteral("سحب الجدول");

// Student import.
inline const QString kOpenSheet = QStringLiteral("فتح صفحة اكسل");
inline const QString kShowSheet = QStringLiteral("عرض محتوى صفحة اكسل");
inline const QString kCheckSheet = QStringLiteral("التحقق من الأخطاء");
inline const QString kStartAgain = QStringLiteral("من جديد");
inline const QString kStudentTotal = QStringLiteral("مجموع التلاميذ");
inline const QString kExistingClasses = QStringLiteral("الأقسام الموجودة");
// The text mentions the list on the right and the red colour, so it depends on the page's layout
// and on how the cells are marked.
inline const QString kUnknownClasses = QStringLiteral("تم اكتشاف اقسام غير متطابقة مع الأقسام الموجودة في القائمة باليمين , تم تلوينها باللون الأحمر, يجب تصحيح الوضعية حتى يتسنى حفظ البيانات بالكامل");
// Concerns a serial number that is already in the database; kDuplicateSerials is for two equal
// serial numbers.
inline const QString kStoredSerial = QStringLiteral("تم اكتشاف رقم تسلسلي متطابق مع رقم تسلسلي موجود في قاعدة البيانات , تم تلوينه باللون الأحمر, يجب تصحيح الوضعية حتى يتسنى حفظ البيانات بالكامل");
inline const QString kStoredStudents = QStringLiteral("تم اكتشاف اقسام وأسماء وأرقام تلاميذ متطابقة مع أقسام وأسماء وأرقام تلاميذ موجودة في قاعدة البيانات , تم تلوينها باللون الأحمر, يجب تصحيح الوضعية حتى يتسنى حفظ البيانات بالكامل");
inline const QString kDuplicateSerials = QStringLiteral("تم اكتشاف رقمي تسلسل متطابقين , تم تلوينهما باللون الأحمر, يجب تصحيح الوضعية حتى يتسنى حفظ البيانات بالكامل");
inline const QString kInvalidCells = QStringLiteral("تم اكتشاف خانات تحتوي على رموز غير صالحة (رموز تحكم أو حروف غير مكتملة) , تم تلوينها باللون الأحمر, يجب تصحيح الوضعية حتى يتسنى حفظ البيانات بالكامل");
inline const QString kBadNumbers = QStringLiteral("يوجد خطأ , يجب التحقق من الأرقام التسلسلية أو الأرقام داخل القسم");

// A saved workbook that cannot be read; the file name keeps its left-to-right order.
inline QString sheetUnreadable(const QString &fileName)
{
    // U+2066 opens a left-to-right isolate and U+2069 closes it. Without the pair, a name such as
    // list (2).xlsx could have its brackets and digits reordered inside the Arabic sentence.
    return QStringLiteral("تعذرت قراءة ملف اكسل ") + QChar(0x2066) + fileName + QChar(0x2069)
        + QStringLiteral(" , الرجاء التأكد من حفظه ثم اعادة المحاولة");
}

// Failures of the storage, which the office must hear about.
using qalvor::sharedtexts::kWriteFailed;
using qalvor::sharedtexts::kReadFailed;

// The report cards must follow a rename or a deletion; the file name keeps its left-to-right order.
inline QString cardsUnavailable(const QString &fileName)
{
    // The text ends by saying that no change was saved, so it is only true where nothing has been
    // written yet or everything was undone.
    return QStringLiteral("غير ممكن.. تعذر فتح قاعدة بيانات كشوف النقاط ") + QChar(0x2066) + fileName
        + QChar(0x2069) + QStringLiteral(" , لم يتم حفظ أي تغيير");
}

} // namespace qalvor::classes::texts
