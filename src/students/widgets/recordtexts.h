#pragma once

#include <QString>

// The record panel's own captions and messages, as the office knows them (blanks included); the
// others are the students page's.
namespace qalvor::students::recordtexts {

inline const QString kDelete = QStringLiteral("حذف التلميذ");
inline const QString kMoveNote = QStringLiteral("ملاحظة هامة : في حال أنكم أردتم تحويل تلميذ من قسم إلى قسم وأردتم أن يتم تحويل نتائجه بشكل صحيح ودقيق فإنه يجب مراعاة ما يلي : أن يكون القسمان (المحول منه و المحول إليه) متساويين في عدد المواد و متماثلين في أسماء المواد و وضواربها.ـ ");
inline const QString kNoSerialToDelete = QStringLiteral("لا يوجد لهذ التلميذ أي رقم تسلسلي يمكن الحذف على أساسه");

} // namespace qalvor::students::recordtexts
