/*
 * Builds and recognises the names of the school years' files and folders, working on text alone
 * without looking at the disk. Names made from a year, an erasure or a stamp are mostly checked
 * first and come back empty when that part is invalid, so callers must be ready for an empty
 * string. familyOf goes the other way, from a file name to its kind, with the same checks, and the
 * last two functions tell which tables a kind holds.
 */
#include "core/yearfiles.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

namespace qalvor::yearfiles {
namespace {

// A whole number written as the program writes it: no sign, no leading zero.
bool isPlainNumber(const QString &text, qint64 least)
{
    // Eighteen digits at most always fit a qint64, so the conversion below cannot overflow; "0"
    // matches, "07" does not.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[1-9][0-9]{0,17}|0")));
    return pattern.match(text).hasMatch() && text.toLongLong() >= least;
}

QString named(const QString &year, const QString &prefix, const QString &extension)
{
    return isValidYearName(year) ? prefix + year + extension : QString();
}

} // namespace

bool isValidYearName(const QString &year)
{
    // The whole text: "$" alone would also accept a final line break.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{4})-([0-9]{4})")));
    const auto match = pattern.match(year);
    // The second year must follow the first: 2025-2026 passes, 2025-2027 does not.
    return match.hasMatch() && match.captured(2).toInt() == match.captured(1).toInt() + 1;
}

QString yearName(int firstYear)
{
    // The result is not checked: 9999 gives 9999-10000, which isValidYearName refuses.
    return QStringLiteral("%1-%2").arg(firstYear).arg(firstYear + 1);
}

QString schoolYearOf(const QDate &date)
{
    // The school year turns on 1 September: 31 August 2026 gives 2025-2026, the next day
    // 2026-2027.
    return yearName(date.month() >= 9 ? date.year() : date.year() - 1);
}

QString inFolder(const QString &folder, const QString &fileName)
{
    return QDir(folder).filePath(fileName);
}

QString yearDatabase(const QString &folder, const QString &year)
{
    // Checked before joining, because QDir::filePath gives the folder's own path for an empty file
    // name, which would not look like a failure.
    return isValidYearName(year) ? inFolder(folder, yearDatabaseName(year)) : QString();
}

QString cardsDatabase(const QString &folder, const QString &year)
{
    return isValidYearName(year) ? inFolder(folder, cardsDatabaseName(year)) : QString();
}

QString archivedYearDatabase(const QString &folder, const QString &year)
{
    return isValidYearName(year) ? inFolder(folder, archivedYearName(year)) : QString();
}

QString yearDatabaseName(const QString &year)
{
    return named(year, QString(), kDatabaseExtension);
}

QString cardsDatabaseName(const QString &year)
{
    return named(year, QStringLiteral("C"), kDatabaseExtension);
}

QString archivedYearName(const QString &year)
{
    return named(year, QStringLiteral("R"), kDatabaseExtension);
}

bool isErasureName(const QString &name)
{
    const qsizetype separator = name.indexOf(u'_');
    // Numbers start at 1 without leading zeros: 2025-2026_1 passes, 2025-2026_0 and 2025-2026_01
    // do not.
    return separator > 0 && isValidYearName(name.left(separator)) && isPlainNumber(name.mid(separator + 1), 1);
}

QString erasureName(const QString &year, qint64 number)
{
    // Building first and checking the whole covers a bad year and a number below 1 in one test.
    const QString name = year + u'_' + QString::number(number);
    return isErasureName(name) ? name : QString();
}

QString erasedYearFileName(const QString &erasure)
{
    return isErasureName(erasure) ? erasure + kErasedExtension : QString();
}

QString clearStamp(const QDateTime &moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    // Parts are not padded: 5 September 2026 at 08:03:07 gives 5-9-2026-8-3-7. Stamps therefore do
    // not sort by time as text, and isClearStamp depends on this form.
    return QStringLiteral("%1-%2-%3-%4-%5-%6")
        .arg(d.day())
        .arg(d.month())
        .arg(d.year())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

bool isClearStamp(const QString &stamp)
{
    const QStringList parts = stamp.split(u'-');
    if (parts.size() != 6)
        return false;
    for (const QString &part : parts) {
        // Zero is let through for the hour, minute and second; a day or month of zero fails the
        // QDate check below.
        if (!isPlainNumber(part, 0))
            return false;
    }
    return parts[2].size() == 4 && QDate(parts[2].toInt(), parts[1].toInt(), parts[0].toInt()).isValid()
        && QTime(parts[3].toInt(), parts[4].toInt(), parts[5].toInt()).isValid();
}

QString stampedYearName(const QString &stamp)
{
    return isClearStamp(stamp) ? stamp + kDatabaseExtension : QString();
}

QString stampedCardsName(const QString &stamp)
{
    return isClearStamp(stamp) ? u'C' + stamp + kDatabaseExtension : QString();
}

QString asideFolderName(const QString &stamp)
{
    return isClearStamp(stamp) ? QStringLiteral("before-restore-") + stamp : QString();
}

QString upgradeCopyName(const QString &fileName, const QString &stamp)
{
    // A name without the database extension is kept whole, and the stamp is used as given, without
    // a check.
    const QString base = fileName.endsWith(kDatabaseExtension) ? fileName.chopped(kDatabaseExtension.size()) : fileName;
    return base + QStringLiteral(".before-upgrade-") + stamp + QStringLiteral(".bak");
}

bool isAsideFolderName(const QString &name)
{
    // Must stay the same prefix as in asideFolderName, or the folders it names are no longer
    // recognised.
    const QString prefix = QStringLiteral("before-restore-");
    return name.startsWith(prefix) && isClearStamp(name.mid(prefix.size()));
}

Family familyOf(const QString &fileName)
{
    // The fixed names are compared whole before any extension is cut off. Comparisons are
    // case-sensitive here and below, so a small "c" before a year is not taken for the cards
    // prefix.
    if (fileName == kYearList)
        return Family::YearList;
    if (fileName == kYearTemplate)
        return Family::YearTemplate;
    if (fileName == kCardsTemplate)
        return Family::CardsTemplate;
    if (fileName == kClearedYearTemplate)
        return Family::ClearedYearTemplate;
    if (fileName == kClearedCardsTemplate)
        return Family::ClearedCardsTemplate;
    if (fileName.endsWith(kErasedExtension))
        return isErasureName(fileName.chopped(kErasedExtension.size())) ? Family::Erased : Family::Unknown;
    if (!fileName.endsWith(kDatabaseExtension))
        return Family::Unknown;
    const QString stem = fileName.chopped(kDatabaseExtension.size());
    if (isValidYearName(stem))
        return Family::Year;
    if (isClearStamp(stem))
        return Family::StampedYear;
    // With the first letter set apart, C2025-2026 is Cards and R2025-2026 is Archived. Only C may
    // stand before a stamp; R before one ends as Unknown.
    const QString rest = stem.mid(1);
    if (stem.startsWith(u'C') && isValidYearName(rest))
        return Family::Cards;
    if (stem.startsWith(u'R') && isValidYearName(rest))
        return Family::Archived;
    if (stem.startsWith(u'C') && isClearStamp(rest))
        return Family::StampedCards;
    return Family::Unknown;
}

bool holdsYearTables(Family family)
{
    switch (family) {
    case Family::YearTemplate:
    case Family::ClearedYearTemplate:
    case Family::Year:
    case Family::Archived:
    case Family::Erased:
    case Family::StampedYear:
        return true;
    // Takes in the cards kinds, the year list and Unknown. A new kind with year tables must be
    // added above, for the default also keeps the compiler from pointing out a missing case.
    default:
        return false;
    }
}

bool holdsCardsTables(Family family)
{
    return family == Family::CardsTemplate || family == Family::ClearedCardsTemplate || family == Family::Cards
        || family == Family::StampedCards;
}

} // namespace qalvor::yearfiles
