#pragma once

#include "core/displaytext.h"

#include <QString>

// Messages that several pages show, exactly as the office knows them (blanks included).
namespace qalvor::sharedtexts {

inline const QString kDone = QStringLiteral("تمت العملية بنجاح");
inline const QString kConfirmDelete = QStringLiteral("هل تريد الحذف حقا ");
inline const QString kChooseClass = QStringLiteral("قم باختيار القسم");
inline const QString kNoData = QStringLiteral("لا توجد بيانات");
inline const QString kChooseCode = QStringLiteral("قم باختيار كود العملية");
inline const QString kSerialNotStored = QStringLiteral("الرقم التسلسلي المدخل غير مخزن .. يرجى التأكد منه");
inline const QString kClickRowToDelete = QStringLiteral("قم بالضغط على البيانات المراد حذفها");
// A user without the page's right, or whose right was taken away while the page was open.
inline const QString kDenied = QStringLiteral("عفوا ...هذا المستخدم غير مسموح له بدخول هذه الصفحة");

// Status-bar panel 10: the working year is the year in use, or an archived year is viewed.
inline const QString kYearKindInUse = QStringLiteral("السنة الدراسية");
inline const QString kYearKindArchive = QStringLiteral("ارشيف");

// A write that the database refused: it was rolled back whole.
inline const QString kWriteFailed = QStringLiteral("تعذرت العملية بسبب خطأ في قاعدة البيانات, لم يتم حفظ أي تغيير");
// A page could not read what it shows.
inline const QString kReadFailed = QStringLiteral("تعذرت قراءة البيانات من قاعدة بيانات السنة الدراسية");

// A file the system would not read (a failing disk, a medium taken away), by its name and the system's
// words: the file itself may well be sound.
inline QString unreadableFile(const QString &name, const QString &why)
{
    return QStringLiteral("تعذرت قراءة الملف %1 (%2).").arg(leftToRight(name), leftToRight(why));
}

// A file the program wrote that the desktop could not open.
inline QString notOpened(const QString &path)
{
    return QStringLiteral("تم حفظ الملف في ") + leftToRightPath(path)
        + QStringLiteral("\nولكن لا يوجد على هذا الجهاز برنامج يستطيع فتحه. افتحه ببرنامج جداول البيانات.");
}

} // namespace qalvor::sharedtexts
