#pragma once

#include <QString>

// Why an entry box refused what was typed, shown beside the box.
namespace qalvor::entrytexts {

inline const QString kDigitsOnly = QStringLiteral("هذه الخانة تقبل الأرقام فقط");
inline const QString kAmountOnly
    = QStringLiteral("هذه الخانة تقبل مبلغا فقط: أرقام ونقطة عشرية واحدة يليها رقمان على الأكثر، مثل 1250.75");
inline const QString kPercentOnly
    = QStringLiteral("هذه الخانة تقبل نسبة من 0 إلى 100: أرقام ونقطة عشرية واحدة يليها رقمان على الأكثر، مثل 33.5");
inline const QString kDateNotReadable = QStringLiteral("هذا التاريخ غير صحيح. يكتب التاريخ هكذا: 15/09/2026");
inline const QString kYearOfFourDigits = QStringLiteral("تكتب السنة بأربعة أرقام، مثل 2026");

} // namespace qalvor::entrytexts
