/*
 * Gives the students page its wording as string constants: tab names, field labels, sexes,
 * buttons, enrolment messages, the picture chooser and the class list's print choices. Each
 * constant is an inline QString, so the source files that include the header share one object
 * instead of each holding a copy. Four messages are brought in from the shared texts by using
 * declarations and are named here like the others, so a change to their wording is made there and
 * reaches their other users too.
 */
#pragma once

#include "core/sharedtexts.h"

#include <QString>

// The texts of the students page, exactly as the office knows them (blanks included).
namespace qalvor::students::texts {

// Tab strips.
inline const QString kSearchTab = QStringLiteral("بحث عام");
inline const QString kClassTab = QStringLiteral("قسم معين");
inline const QString kOneStudentTab = QStringLiteral("تلميذ معين");
inline const QString kClassMarksTab = QStringLiteral("نقاط تلاميذ القسم");
inline const QString kClassCardsTab = QStringLiteral("بيانات تلاميذ القسم");
inline const QString kAbsencesTab = QStringLiteral("غيابات التلميذ");
inline const QString kMarksTab = QStringLiteral("نقاط التلميذ");
inline const QString kRecordTab = QStringLiteral("بيانات التلميذ");

// The one-student tab's top bar.
inline const QString kClass = QStringLiteral("القسم");
inline const QString kSerialOfStudent = QStringLiteral("الرقم التسلسلي للتلميذ");
inline const QString kNewStudent = QStringLiteral("إضافة تلميذ جديد");

// Sexes, in the order of the sex boxes.
inline const QString kBoy = QStringLiteral("ذكر");
// The student storage compares the sex column with a given text character by character when it
// counts boys. Rewording a sex text would therefore part it from rows already stored with the old
// spelling.
inline const QString kGirl = QStringLiteral("أنثى");

// The new-student panel.
inline const QString kNumber = QStringLiteral("الرقم");
inline const QString kName = QStringLiteral("الاسم");
inline const QString kSex = QStringLiteral("جنس التلميذ");
inline const QString kPhone = QStringLiteral("هاتف الوكيل");
// The enrolment form's national number is stored in the column adr of Tetudiants, which the class
// list reads back under that same name.
inline const QString kNationalNumber = QStringLiteral("الرقم الوطني");
inline const QString kBirthPlace = QStringLiteral("محل الميلاد");
inline const QString kBirthDate = QStringLiteral("تاريخ الميلاد");
inline const QString kEnrolmentDate = QStringLiteral("تاريخ التسجيل");
inline const QString kClassCount = QStringLiteral("عدد تلاميذ القسم");
inline const QString kBoys = QStringLiteral("الذكور");
inline const QString kGirls = QStringLiteral("الإناث");
inline const QString kAttach = QStringLiteral("ارفاق");
inline const QString kClear = QStringLiteral("مسح");
inline const QString kSave = QStringLiteral("حفظ البيانات");
inline const QString kCancel = QStringLiteral("إلغاء");
inline const QString kNext = QStringLiteral("جديد");
inline const QString kClose = QStringLiteral("إغلاق");
inline const QString kEntryCard = QStringLiteral("بطاقة الدخول");

// Enrolment messages, in the order of the save's checks.
inline const QString kSerialLimit = QStringLiteral("الرقم التسلسلي لايمكن أن يصل إلى مائة مليون");
using qalvor::sharedtexts::kChooseClass;
inline const QString kEnterNumber = QStringLiteral("ادخل رقم التلميذ");
inline const QString kBadNumber = QStringLiteral("رقم التلميذ المدخل غير سليم");
// Six digits at most keeps a number at 999999 or below. One more would be 1000000, the value from
// which a row counts as a deleted student.
inline const QString kNumberTooLong = QStringLiteral("يجب أن لايتجاوز رقم التلميذ ست شفرات");
inline const QString kEnterName = QStringLiteral("ادخل اسم التلميذ");
inline const QString kChooseSex = QStringLiteral("قم باختيار جنس التلميذ");
inline const QString kEnterPhone = QStringLiteral("ادخل رقم وكيل التلميذ");
// The clash is within one class: the same number may be held by a student of another class.
inline const QString kNumberTaken = QStringLiteral("غير ممكن .. يوجد تلميذ آخر يحمل نفس الرقم في نفس القسم");
// The counter is at or below 0, or its serial is already a stored student's: no serial can be given.
inline const QString kSerialUnavailable =
    QStringLiteral("لا يمكن إعطاء رقم تسلسلي للتلميذ الجديد: عداد الأرقام التسلسلية غير صالح");
using qalvor::sharedtexts::kDone;
using qalvor::sharedtexts::kReadFailed;
using qalvor::sharedtexts::kWriteFailed;

// Photographs.
inline const QString kAttachFailed = QStringLiteral("وقع خطأ في تحميل الوثيقة , الرجاء اعادة المحاولة");
inline const QString kPictureChooserTitle = QStringLiteral("Picture");
// Double semicolons separate the entries of Qt's file dialog, and the pattern in parentheses does
// the filtering. The last entry lets any file through, so a chosen file need not be a picture.
inline const QString kPictureFilter =
    QStringLiteral("Picture JPG (*.jpg);;Picture Gif (*.Gif);;Picture Bmp (*.Bmp);;Picture Icon (*.ICO);;All Picture (*)");

// The class list.
inline const QString kSerialHeader = QStringLiteral("الرقم التسلسلي");
inline const QString kPrintWithSerial = QStringLiteral("سحب مع الرقم التسلسلي");
inline const QString kExportPhones = QStringLiteral("سحب مع رقم الهاتف");
inline const QString kExportNationalNumbers = QStringLiteral("سحب مع الرقم الوطني");

} // namespace qalvor::students::texts
