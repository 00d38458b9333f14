#include "core/typeddate.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;

namespace {

// A reading as one text: the date (yyyy-MM-dd), "year of four digits" or "no date", and "whole" when the
// text goes as far as a year of four digits.
QString verdict(const QString &typed)
{
    const TypedDate reading = readTypedDate(typed);
    QString text = reading.fault == TypedDate::Fault::None ? reading.date.toString(Qt::ISODate)
        : reading.fault == TypedDate::Fault::YearNotFourDigits ? QStringLiteral("year of four digits")
                                                               : QStringLiteral("no date");
    if (reading.yearWhole)
        text += QLatin1String(", whole");
    return text;
}

} // namespace

class TypedDateTest : public QObject {
    Q_OBJECT
private slots:
    // One rule reads every way a date is written on paper, and nothing else: the parts end by their
    // digits or by a separator, never by a guess about a date typed before.
    void reading_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        const char *rows[][2] = {
            {"15/09/2026", "2026-09-15, whole"},
            {"15/9/2026", "2026-09-15, whole"},
            {"15092026", "2026-09-15, whole"},
            {"1592026", "2026-09-15, whole"},
            {"١٥/٠٩/٢٠٢٦", "2026-09-15, whole"},
            {"۱۵۰۹۲۰۲۶", "2026-09-15, whole"},
            {"15-09.2026", "2026-09-15, whole"},
            {"5/11/2026", "2026-11-05, whole"},
            {"05112026", "2026-11-05, whole"},
            {"472013", "2013-07-04, whole"},
            {"1/2/2026", "2026-02-01, whole"},
            {"12/10/2026", "2026-10-12, whole"},
            {"29/02/2028", "2028-02-29, whole"},
            {"29/02/2027", "no date, whole"},
            {"31/04/2026", "no date, whole"},
            {"35/09/2026", "no date, whole"},
            {"00/09/2026", "no date, whole"},
            {"15/13/2026", "no date, whole"},
            {"15/00/2026", "no date, whole"},
            {"15/09/0000", "no date, whole"},
            // A day refused, then a date without separators: read as typed, not split at a guess.
            {"3512092026", "no date"},
            {"35120920", "no date, whole"},
            {"15/09/26", "year of four digits"},
            {"21/01/13", "year of four digits"},
            {"15/09/20261", "year of four digits"},
            {"15/09", "year of four digits"},
            {"15/09/", "year of four digits"},
            {"15", "no date"},
            {"0", "no date"},
            {"", "no date"},
            {"/09/2026", "no date"},
            {"15//09/2026", "no date"},
            {"15/09/20/26", "no date"},
            {"15 09 2026", "no date"},
            {"15/09/2026a", "no date"},
        };
        for (const auto &row : rows)
            QTest::newRow(row[0][0] ? row[0] : "nothing") << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }
    void reading()
    {
        QFETCH(QString, typed);
        QTEST(verdict(typed), "expected");
    }
};

QALVOR_TEST(TypedDateTest)
#include "typeddate_test.moc"
