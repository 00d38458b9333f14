#pragma once

#include <QString>

// The record panel's captions and messages, as the office knows them (blanks included).
namespace qalvor::students::recordtexts {

inline const QString kClass = QStringLiteral("القسم");
inline const QString kNumber = QStringLiteral("الرقم");
inline const QString kName = QStringLiteral("الاسم");
inline const QString kSex = QStringLiteral("جنس التلميذ");
inline const QString kPhone = QStringLiteral("هاتف الوكيل");
inline const QString kNationalNumber = QStringLiteral("الرقم الوطني");
inline const QString kBirthPlace = QStringLiteral("محل الميلاد");
inline const QString kBirthDate = QStringLiteral("تاريخ الميلاد");
inline const QString kEnrolled = QStringLiteral("تاريخ التسجيل");
inline const QString kSave = QStringLiteral("حفظ البيانات");
inline const QString kDelete = QStringLiteral("حذف التلميذ");
inline const QString kAttach = QStringLiteral("ارفاق");
inline const QString kClear = QStringLiteral("مسح");
inline const QString kMoveNote = QStringLiteral("ملاحظة هامة : في حال أنكم أردتم تحويل تلميذ من قسم إلى قسم وأردتم أن يتم تحويل نتائجه بشكل صحيح ودقيق فإنه يجب مراعاة ما يلي : أن يكون القسمان (المحول منه و المحول إليه) متساويين في عدد المواد و متماثلين في أسماء المواد و وضواربها.ـ ");
inline const QString kNoSerialToDelete = QStringLiteral("لا يوجد لهذ التلميذ أي رقم تسلسلي يمكن الحذف على أساسه");
inline const QString kEnterPhone = QStringLiteral("ادخل رقم وكيل التلميذ");
inline const QString kPhotoFailed = QStringLiteral("وقع خطأ في تحميل الوثيقة , الرجاء اعادة المحاولة");

} // namespace qalvor::students::recordtexts
