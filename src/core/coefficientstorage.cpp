/*
 * Reads, writes, seeds and copies a row of coefficients and appreciation texts spread over 28
 * columns. Reading and writing share one column list, whose order ties each array index to its
 * column; seeding builds its own list and pairs names with values itself. Where an existing row is
 * picked, the lowest rowid wins, so reads, updates and copies agree on which row counts.
 */
#include "core/coefficientstorage.h"

#include "core/database.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

namespace qalvor {
namespace {

// One range of averages with its label in two languages; the bounds are text because the boxes
// hold text.
struct Appreciation {
    const char *upper;
    const char *lower;
    const char *arabic;
    const char *french;
};

// Six ranges chained from 20 down; the last lower bound sits below 0 so that an average of 0 still
// earns an appreciation.
const Appreciation kRanges[6] = {
    {"20", "16", "ممتاز", "Excellent"},
    {"16", "14", "جيد جدا", "Très bien"},
    {"14", "12", "جيد", "Bien"},
    {"12", "10", "مستحسن", "Assez bien"},
    {"10", "8", "متوسط", "Passable"},
    {"8", "-1", "ضعيف", "Insuffisant"},
};

QString tableOf(Coefficients which)
{
    return which == Coefficients::Current ? QStringLiteral("Tcoffdevoirs") : QStringLiteral("Tcoffdevoirs1");
}

// The stored columns in the order of the boxes.
QStringList boxColumns()
{
    // Indexes 0 to 15 are cof0 to cof15, 16 to 21 the group tex9 to tex20, 22 to 27 tex21 to
    // tex26. The total must stay equal to the size of CoefficientBoxes, since reads and binds go
    // by position.
    QStringList columns;
    for (int i = 0; i <= 15; ++i)
        columns << QStringLiteral("cof%1").arg(i);
    columns << QStringLiteral("tex9") << QStringLiteral("tex12") << QStringLiteral("tex15") << QStringLiteral("tex18")
            << QStringLiteral("tex19") << QStringLiteral("tex20");
    for (int i = 21; i <= 26; ++i)
        columns << QStringLiteral("tex%1").arg(i);
    return columns;
}

} // namespace

std::optional<CoefficientBoxes> coefficientBoxes(const Database &db, Coefficients which)
{
    const auto row = db.firstRow(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1")
                                     .arg(boxColumns().join(u','), tableOf(which)));
    if (!row)
        return std::nullopt;
    CoefficientBoxes boxes;
    for (int i = 0; i < int(boxes.size()); ++i)
        boxes.at(i) = row->value(i).toString();
    return boxes;
}

void writeCurrentCoefficients(const Database &db, const CoefficientBoxes &boxes)
{
    QVariantList values;
    // A cleared box holds the empty text, never Null.
    for (const QString &box : boxes)
        values << (box.isNull() ? QStringLiteral("") : box);
    const QStringList columns = boxColumns();
    const QVariant first = db.value(QStringLiteral("SELECT rowid FROM Tcoffdevoirs ORDER BY rowid LIMIT 1"));
    if (first.isValid()) {
        // The rowid goes last because its mark follows the 28 column marks. Joining leaves the
        // last column without a mark, which the WHERE text supplies.
        values << first;
        db.run(QStringLiteral("UPDATE Tcoffdevoirs SET ") + columns.join(QStringLiteral(" = ?, "))
                   + QStringLiteral(" = ? WHERE rowid = ?"),
               values);
    } else {
        db.run(QStringLiteral("INSERT INTO Tcoffdevoirs (%1) VALUES (%2)")
                   .arg(columns.join(u','), QStringLiteral("?,").repeated(columns.size()).chopped(1)),
               values);
    }
}

void addDefaultCoefficients(const Database &db, Coefficients which)
{
    QStringList columns = {QStringLiteral("cof0"), QStringLiteral("cof1"), QStringLiteral("cof2"), QStringLiteral("cof3")};
    QVariantList values = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    static const char *arabicColumns[6] = {"tex9", "tex12", "tex15", "tex18", "tex19", "tex20"};
    for (int k = 0; k < 6; ++k) {
        // Range k fills two bounds and two labels: k = 0 gives cof4 = 20, cof5 = 16, tex9 and
        // tex21; k = 5 gives cof14 = 8, cof15 = -1, tex20 and tex26.
        columns << QStringLiteral("cof%1").arg(4 + 2 * k) << QStringLiteral("cof%1").arg(5 + 2 * k)
                << QString::fromLatin1(arabicColumns[k]) << QStringLiteral("tex%1").arg(21 + k);
        values << QString::fromUtf8(kRanges[k].upper) << QString::fromUtf8(kRanges[k].lower)
               << QString::fromUtf8(kRanges[k].arabic) << QString::fromUtf8(kRanges[k].french);
    }
    const QString table = tableOf(which);
    const QString marks = QStringLiteral("?,").repeated(columns.size()).chopped(1);
    db.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks), values);
}

void copyCurrentCoefficients(const Database &db, const QString &fromSchema)
{
    const QString from = QStringLiteral("%1.Tcoffdevoirs").arg(fromSchema);
    // An INSERT from an empty SELECT succeeds and adds nothing, so the count is checked first to
    // turn a missing row into an error.
    if (!db.value(QStringLiteral("SELECT count(*) FROM ") + from).toLongLong())
        throw DatabaseError(QStringLiteral("the coefficients row to copy is missing"));
    db.run(QStringLiteral("INSERT INTO main.Tcoffdevoirs SELECT * FROM %1 ORDER BY rowid LIMIT 1").arg(from));
}

} // namespace qalvor
