#include "core/yearfiles.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>

namespace qalvor::yearfiles {

bool isValidYearName(const QString &year)
{
    // The whole text: "$" alone would also accept a final line break.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{4})-([0-9]{4})")));
    const auto match = pattern.match(year);
    return match.hasMatch() && match.captured(2).toInt() == match.captured(1).toInt() + 1;
}

QString yearName(int firstYear)
{
    return QStringLiteral("%1-%2").arg(firstYear).arg(firstYear + 1);
}

QString schoolYearOf(const QDate &date)
{
    return yearName(date.month() >= 9 ? date.year() : date.year() - 1);
}

QString inFolder(const QString &folder, const QString &fileName)
{
    return QDir(folder).filePath(fileName);
}

QString yearDatabase(const QString &folder, const QString &year)
{
    return isValidYearName(year) ? inFolder(folder, year + QStringLiteral(".mdb")) : QString();
}

QString cardsDatabase(const QString &folder, const QString &year)
{
    return isValidYearName(year) ? inFolder(folder, u'C' + year + QStringLiteral(".mdb")) : QString();
}

QString archivedYearDatabase(const QString &folder, const QString &year)
{
    return isValidYearName(year) ? inFolder(folder, u'R' + year + QStringLiteral(".mdb")) : QString();
}

} // namespace qalvor::yearfiles
