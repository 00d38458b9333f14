#pragma once

#include <QString>

// The general search's captions, as the office knows them.
namespace qalvor::students::searchtexts {

inline const QString kTab = QStringLiteral("بحث عام");
inline const QString kName = QStringLiteral("الاسم");
inline const QString kNumberInClass = QStringLiteral("الرقم في القسم");
inline const QString kSerial = QStringLiteral("الرقم التسلسلي");
inline const QString kPhone = QStringLiteral("هاتف الوكيل");
inline const QString kEnrolled = QStringLiteral("تاريخ التسجيل");
inline const QString kNumber = QStringLiteral("الرقم");
inline const QString kClass = QStringLiteral("القسم");
inline const QString kResults = QStringLiteral("نتائج البحث");
inline const QString kCardPhone = QStringLiteral("هاف الوكيل");
inline const QString kNoBarcode = QStringLiteral("000000");

} // namespace qalvor::students::searchtexts
