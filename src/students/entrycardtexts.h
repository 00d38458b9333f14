/*
 * Holds the Arabic captions, the refusal messages and the report names of the entry cards, as
 * inline constants that all including sources share. Several messages begin or end with a blank
 * that belongs to the text.
 */
#pragma once

#include "core/sharedtexts.h"

#include <QString>

// The texts of the entry cards, exactly as the office knows them (blanks included).
namespace qalvor::students::cards::texts {

// The entry-card page.
inline const QString kAddToCards = QStringLiteral("إضافة هذا التلميذ إلى قائمة بطاقات الدخول");
inline const QString kPrintSheet = QStringLiteral("سحب بطاقات الدخول");
inline const QString kClearList = QStringLiteral("مسح القائمة");
inline const QString kAutoAdd = QStringLiteral("إضافة تلقائية");
// The printed card has constants of its own with this name and the next, which end in a colon and
// a blank.
inline const QString kNumberCaption = QStringLiteral("الرقم");
inline const QString kNameCaption = QStringLiteral("الإسم");
inline const QString kNumberHeader = QStringLiteral("الرقم");
// Spelled without the hamza that kNameCaption has, so the two cannot be merged.
inline const QString kNameHeader = QStringLiteral("الاسم");
inline const QString kSerialHeader = QStringLiteral("الرقم التسلسلي");
inline const QString kEntryCard = QStringLiteral("بطاقة الدخول");
// Refusals.
inline const QString kClickName = QStringLiteral(" اضغط على الإسم لإضافته ");
// The ten is written into this text and, as a word, into kSheetIncomplete; both must follow a
// change of kSheetPlaces.
inline const QString kListFull = QStringLiteral(" الحد الأعلى للإضافة 10 تلاميذ");
inline const QString kAlreadyListed = QStringLiteral(" سبق وأن أضيف هذا التلميذ ");
inline const QString kSheetIncomplete = QStringLiteral(" لايمكن عرض بطاقات الدخول إلا بعد إكمالها بعشرة تلاميذ ");
inline const QString kAttachPhoto = QStringLiteral("يجب ارفاق صورة");
// The reports.
inline const QString kCardReport = QStringLiteral("cartes");
// Differs from kCardReport by one letter, and the report registered under it prints the ten-card
// sheet.
inline const QString kSheetReport = QStringLiteral("cartess");
using qalvor::sharedtexts::kReadFailed;
using qalvor::sharedtexts::kWriteFailed;

} // namespace qalvor::students::cards::texts
