/*
 * Builds the Arabic text shown after an upgrade from the counts and paths in the report.
 * upgradeNotice gathers one sentence per fact in a list and joins them with line breaks at the
 * end, while tableWording supplies the readable name of a table.
 */
#include "core/schemaupgradenotice.h"

#include "core/schema.h"

#include <QDir>
#include <QStringList>

namespace qalvor {
namespace {

QString tableWording(const QString &table)
{
    if (table == QLatin1String("Tnotes"))
        return QStringLiteral("العلامات");
    if (table == QLatin1String("Trecus"))
        return QStringLiteral("الوصولات");
    if (table == QLatin1String("Tbulletin"))
        return QStringLiteral("كشوف النقاط");
    // A table without a wording falls back to its own name, so its rows are still reported, with
    // that name written twice.
    return table;
}

} // namespace

QString upgradeNotice(const schema::UpgradeReport &report)
{
    if (report.isEmpty())
        return {};
    QStringList lines{QStringLiteral("تم تحديث الملف %1 إلى صيغة هذا البرنامج.").arg(QDir::toNativeSeparators(report.file))};
    for (const schema::RepeatedRows &rows : report.repeated) {
        const QString table = QStringLiteral("%1 (%2)").arg(tableWording(rows.table), rows.table);
        // One table can give both sentences, when some repeats were set aside and others kept; a
        // count of zero gives none.
        if (rows.setAside > 0)
            lines << QStringLiteral("أُزيل من جدول %1 عدد %2 من الصفوف المكررة.").arg(table).arg(rows.setAside);
        if (rows.kept > 0)
            lines << QStringLiteral("بقي في جدول %1 عدد %2 من الصفوف المكررة لأنها تحمل مبالغ مسجلة، فلم يُمنع "
                                    "تكرار الرقم في هذا الجدول: راجعها وصححها.")
                         .arg(table)
                         .arg(rows.kept);
    }
    if (!report.copy.isEmpty())
        lines << QStringLiteral("نسخة من الملف كما كان قبل التحديث محفوظة في: %1").arg(QDir::toNativeSeparators(report.copy));
    return lines.join(u'\n');
}

} // namespace qalvor
