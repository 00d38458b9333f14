/*
 * Holds the fixed Arabic wording of the login, start and closing screens as shared constants. They
 * are inline, so every source file that includes them uses the same QString objects. Texts with
 * numbered markers are patterns to be filled in before they are shown.
 */
#pragma once

#include "core/sharedtexts.h"

#include <QString>

// The shell's texts, exactly as the office reads them (blanks included).
namespace qalvor::shell::texts {

inline const QString kWelcome = QStringLiteral("مرحبا بك. أدخل اسم المؤسسة وبيانات المستخدم الأول، وستكون له كل الصلاحيات.");
inline const QString kInstitutionName = QStringLiteral("اسم المؤسسة");
inline const QString kUserName = QStringLiteral("اسم المستخدم");
inline const QString kPassword = QStringLiteral("كلمة السر");
inline const QString kRepeatPassword = QStringLiteral("إعادة كلمة السر");
inline const QString kInformationTab = QStringLiteral("معلومات عن البرنامج");
inline const QString kLessonsTab = QStringLiteral("كيفية استعمال البرنامج");
inline const QString kEnter = QStringLiteral("دخول");
// Caption only: loadMainWindowState() puts it in a panel, while the user's own name goes into
// another at login.
inline const QString kUser = QStringLiteral("المستخدم");
inline const QString kInstitution = QStringLiteral("المؤسسة");
inline const QString kProgramTitle = QStringLiteral("تسيير المدارس الخاصة");
inline const QString kSchoolYear = QStringLiteral("السنة الدراسية");
inline const QString kEnterProgram = QStringLiteral("اضغط هنا للدخول الى البرنامج");
inline const QString kExit = QStringLiteral("خروج");
inline const QString kTipOfTheDay = QStringLiteral("حكمة اليوم");
// Ends with a blank, which keeps whatever is joined after it apart.
inline const QString kRecordsIntro = QStringLiteral("يوجد في قاعدة بيانات السنة الدراسية ");
inline const QString kChooseYear = QStringLiteral("يجب تحديد السنة الدراسية");
// logIn() also gives this for a password made of blanks, since it trims before testing.
inline const QString kEnterUserAndPassword = QStringLiteral("ادخل اسم المستخدم وكلمة السر المطابقة له");
// Does not say which of the two was wrong.
inline const QString kUserPasswordMismatch = QStringLiteral("اسم المستخدم و كلمة السر غير متطابقين");
inline const QString kUsersUnreadable = QStringLiteral("تعذر قراءة المستخدمين من قاعدة بيانات السنة الدراسية");
inline const QString kSetStartDateFirst = QStringLiteral("للتمكن من دخول هذه الصفحة يرجى تحديد تاريخ بدء السنة الدراسية أولا");
// A reference, not a copy: changing the shared text changes the shell's denial too.
inline const QString &kUserDenied = sharedtexts::kDenied;
inline const QString kLogOutQuestion = QStringLiteral(" هل تريد غلق صفحات البرنامج ");
inline const QString kCloseQuestion = QStringLiteral(" هل تريد الخروج من البرنامج نهائيا ");
// QString::arg fills the lowest marker first, so the value in parentheses is passed first, then
// the two that stand on lines of their own.
inline const QString kYearListUnreadable = QStringLiteral("تعذر فتح قائمة السنوات الدراسية (%1) في مجلد البرنامج:\n%2\n%3");
inline const QString kYearUnreadable = QStringLiteral("تعذر فتح قاعدة بيانات السنة الدراسية %1: %2");
inline const QString kFileUnreadable = QStringLiteral("تعذرت قراءة الملف.");
// The two literals join into one; the blank ending the first separates the words.
inline const QString kNoYearInUse = QStringLiteral("لا توجد في قائمة السنوات الدراسية (%1) سنة دراسية قيد الاستعمال، "
                                                   "لذلك لا يمكن الدخول إلى البرنامج.");

} // namespace qalvor::shell::texts
