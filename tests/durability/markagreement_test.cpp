#include "recomputationcheck.h"
#include "schoolgenerator.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "students/markentry.h"
#include "students/recomputation.h"
#include "students/roster.h"
#include "support/testregistry.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;

// Marks typed on a school built by the generator leave every report card where a recomputation of all
// averages puts it: the two writers of the cards follow one rule on the same stored marks. Only the
// totals of the typed marks may differ in their last decimals: a mark entry multiplies the rounded
// subject average by the coefficient, the recomputation rounds the product of the exact average.
namespace {

// Every report-card row, each field as text, in row order.
QList<QStringList> reportCards(const Database &db)
{
    QList<QStringList> cards;
    QSqlQuery rows = db.run(QStringLiteral("SELECT * FROM cards.Tbulletin ORDER BY num"));
    while (rows.next()) {
        const QSqlRecord record = rows.record();
        QStringList fields;
        for (int i = 0; i < record.count(); ++i)
            fields << record.fieldName(i) + u'=' + record.value(i).toString();
        cards << fields;
    }
    return cards;
}

} // namespace

class MarkAgreementTest : public QObject {
    Q_OBJECT
private slots:
    void recomputationKeepsTheCardsOfTypedMarks_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        using namespace students::markscolumn;
        QTest::newRow("test mark") << QStringLiteral("مادة 1") << kFirstTest + 2 << QStringLiteral("13");
        QTest::newRow("exam mark") << QStringLiteral("مادة 2") << kFirstExam << QStringLiteral("7");
        QTest::newRow("zero") << QStringLiteral("مادة 3") << kFirstTest << QStringLiteral("0");
    }

    void recomputationKeepsTheCardsOfTypedMarks()
    {
        QFETCH(QString, subject);
        QFETCH(int, column);
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        bench::generateSchool(folder, bench::smallSchool(), 11);
        const auto context = bench::schoolContext(folder);
        const Database &db = context->year().withCards();
        const QString cla = QStringLiteral("قسم 1");
        for (const auto &student : students::rosterOf(context->year(), cla)) {
            const auto result = students::applyMarkEntry(
                *context, {{cla, student.num, student.nom, student.ser, QString(), QString()}, subject, column, value});
            QCOMPARE(result.outcome, students::MarkEntryResult::Outcome::Stored);
        }
        const QList<QStringList> typed = reportCards(db);
        const QStringList changes = crashtest::recomputationChanges(db);
        QVERIFY2(changes.isEmpty(), qPrintable(changes.mid(0, 5).join(u'\n')));
        Transaction untouched(db);
        students::recomputeAverages(db);
        QCOMPARE(reportCards(db), typed);
    }
};

QALVOR_TEST(MarkAgreementTest)
#include "markagreement_test.moc"
