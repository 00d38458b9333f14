#include "core/coefficientstorage.h"

#include "core/database.h"

#include <QStringList>
#include <QVariantList>

namespace qalvor {
namespace {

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

} // namespace

void addDefaultCoefficients(const Database &db, Coefficients which)
{
    QStringList columns = {QStringLiteral("cof0"), QStringLiteral("cof1"), QStringLiteral("cof2"), QStringLiteral("cof3")};
    QVariantList values = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    static const char *arabicColumns[6] = {"tex9", "tex12", "tex15", "tex18", "tex19", "tex20"};
    for (int k = 0; k < 6; ++k) {
        columns << QStringLiteral("cof%1").arg(4 + 2 * k) << QStringLiteral("cof%1").arg(5 + 2 * k)
                << QString::fromLatin1(arabicColumns[k]) << QStringLiteral("tex%1").arg(21 + k);
        values << QString::fromUtf8(kRanges[k].upper) << QString::fromUtf8(kRanges[k].lower)
               << QString::fromUtf8(kRanges[k].arabic) << QString::fromUtf8(kRanges[k].french);
    }
    const QString table = which == Coefficients::Current ? QStringLiteral("Tcoffdevoirs") : QStringLiteral("Tcoffdevoirs1");
    const QString marks = QStringLiteral("?,").repeated(columns.size()).chopped(1);
    db.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks), values);
}

} // namespace qalvor
