#pragma once

#include "core/displaytext.h"

#include <QString>

// What the office is told when a report cannot be shown.
namespace qalvor::reports::texts {

inline const QString kUnknownReport = QStringLiteral("تعذرت الطباعة: التقرير المطلوب غير معروف");
inline const QString kBadFilter =
    QStringLiteral("تعذرت الطباعة: شرط اختيار البيانات غير صالح, يجب أن يكون رقما صحيحا");
inline const QString kFilterNotTaken = QStringLiteral("تعذرت الطباعة: هذا التقرير لا يقبل شرط اختيار البيانات");
inline const QString kNoViewer = QStringLiteral("تعذر عرض التقرير");
inline const QString kPdfFailed = QStringLiteral("تعذر حفظ التقرير في الملف المختار");
inline const QString kPrintFailed = QStringLiteral("تعذرت طباعة التقرير");
inline const QString kSavePdfTitle = QStringLiteral("حفظ التقرير");
inline const QString kPrinting = QStringLiteral("جاري طبع التقرير...");
inline const QString kSavingPdf = QStringLiteral("جاري حفظ التقرير...");
inline const QString kStop = QStringLiteral("إيقاف");
// A page of an open report read again from rows that changed since the report was opened.
inline const QString kRowsChanged = QStringLiteral("تغيرت بيانات التقرير بعد فتحه: أعد فتحه من صفحته ثم اطبعه");

// The preview's page number while the report's later pages are still being laid out.
inline QString pageOfUnknown(int page)
{
    return QStringLiteral("صفحة %1 من …").arg(page);
}

// The cards database of the working year cannot be opened or read.
inline QString cardsUnavailable(const QString &year)
{
    return QStringLiteral("تعذرت الطباعة: لا يمكن قراءة قاعدة بيانات البطاقات للسنة الدراسية ")
        + (year.isEmpty() ? QString() : leftToRight(year));
}

} // namespace qalvor::reports::texts
