#pragma once

#include <QString>

// The general search's own captions, as the office knows them; the others are the students page's.
namespace qalvor::students::searchtexts {

inline const QString kNumberInClass = QStringLiteral("الرقم في القسم");
inline const QString kResults = QStringLiteral("نتائج البحث");
inline const QString kCardPhone = QStringLiteral("هاف الوكيل");
inline const QString kNoBarcode = QStringLiteral("000000");

} // namespace qalvor::students::searchtexts
