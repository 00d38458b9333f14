#include "crosschecks.h"
#include "yearplay.h"

#include "core/appcontext.h"
#include "core/yeardatabase.h"
#include "core/database.h"
#include "support/testfolder.h"
#include "support/testregistry.h"
#include "years/backup.h"
#include "years/backuprestore.h"

#include <QMap>

#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using namespace qalvor::schoolyear;

namespace {

// Fails with every disagreement, figures and all.
bool agree(const QStringList &disagreements)
{
    for (const QString &line : disagreements)
        qWarning("%s", qPrintable(line));
    return disagreements.isEmpty();
}

} // namespace

// Every subsystem agrees with every other over a played year of a small school.
class CrossChecksTest : public QObject {
    Q_OBJECT
private slots:
    void playedYearAgrees_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("seed 2") << 2u;
        QTest::newRow("seed 11") << 11u;
    }
    void playedYearAgrees()
    {
        QFETCH(unsigned, seed);
        QTemporaryDir dir;
        playSchoolYear(dir.path(), smallYear(), seed);
        const auto context = bench::schoolContext(dir.path());
        QVERIFY(agree(booksAgree(context->year(), pastYearView())));
        QVERIFY(agree(feesAgree(context->year(), pastYearView())));
        QVERIFY(agree(remainderAgrees(context->year(), pastYearView())));
        QVERIFY(agree(teachersAgree(context->year(), pastYearView())));
    }

    // The next year opens with the past year's closing figures, its users log in as before, and a
    // backup restored into another folder gives every figure of both years back.
    void nextYearAndBackupAgree()
    {
        QTemporaryDir dir;
        playSchoolYear(dir.path(), smallYear(), 4);
        const Brought brought = openNextYear(dir.path());
        QStringList figures;
        {
            const auto past = bench::schoolContext(dir.path());
            const auto next = nextYearContext(dir.path());
            QVERIFY(agree(carriedAgree(past->year(), pastYearView(), next->year(), nextYearStart(), brought.carried)));
            QVERIFY(agree(yearAgrees(past->year(), pastYearView())));
            QVERIFY(agree(yearAgrees(next->year(), nextYearView())));
            QVERIFY(agree(userLogsIn(*next, bench::kSchoolUser, bench::kSchoolPassword)));
            QVERIFY(!userLogsIn(*next, bench::kSchoolUser, QStringLiteral("wrong")).isEmpty());
            figures = yearFigures(past->year(), pastYearView()) + yearFigures(next->year(), nextYearView());
        }
        QTemporaryDir backups;
        const QString backup = backups.filePath(QStringLiteral("backup"));
        QVERIFY(years::backUpFolder(dir.path(), backup, false).ok());
        QTemporaryDir restored;
        const auto outcome = years::restoreFolder(restored.path(), backup, false, QDateTime(nextYearStart(), QTime(9, 0)));
        QVERIFY2(outcome.kind == years::RestoreOutcome::Kind::Restored, qPrintable(outcome.reason));
        const auto past = bench::schoolContext(restored.path());
        const auto next = nextYearContext(restored.path());
        QCOMPARE(yearFigures(past->year(), pastYearView()) + yearFigures(next->year(), nextYearView()),
                 figures);
        QVERIFY(agree(userLogsIn(*next, bench::kSchoolUser, bench::kSchoolPassword)));
    }

    // A figure changed behind the books' back is caught by the check that compares it.
    void plantedDisagreementCaught_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("check");
        QTest::newRow("fee row paid more") << "UPDATE Tcompteetudiants SET pay = pay + 1 WHERE rowid = (SELECT max(rowid) FROM Tcompteetudiants)"
                                           << "fees";
        QTest::newRow("fee row in another month") << "UPDATE Tcompteetudiants SET mois = CASE mois WHEN 3 THEN 4 ELSE 3 END "
                                                     "WHERE rowid = (SELECT max(rowid) FROM Tcompteetudiants WHERE moi <> 'التسجيل')"
                                                  << "remainder";
        QTest::newRow("journal line changed") << "UPDATE Tjournal SET cre = cre + 5 WHERE rowid = (SELECT max(rowid) FROM Tjournal WHERE cre > 0)"
                                              << "books";
        QTest::newRow("cash balance changed") << "UPDATE Tseries SET cca = cca + 1" << "books";
        QTest::newRow("cash line gone") << "DELETE FROM Tcaisse WHERE rowid = (SELECT max(rowid) FROM Tcaisse WHERE mon > 0)" << "books";
        QTest::newRow("teacher paid more") << "UPDATE Tpayprofesseurs SET mon = mon + 10 WHERE rowid = (SELECT max(rowid) FROM Tpayprofesseurs)"
                                           << "teachers";
    }
    void plantedDisagreementCaught()
    {
        QFETCH(QString, change);
        QFETCH(QString, check);
        // One year played serves every row, each changing a copy.
        if (!m_ready) {
            playSchoolYear(m_played.path(), smallYear(), 5);
            m_ready = true;
        }
        QTemporaryDir dir;
        test::copyFolder(m_played.path(), dir.path());
        const auto context = bench::schoolContext(dir.path());
        const Database &db = context->year().withCards();
        QVERIFY(agree(yearAgrees(context->year(), pastYearView())));
        db.run(change);
        const QMap<QString, QStringList> found{{"books", booksAgree(context->year(), pastYearView())},
                                               {"fees", feesAgree(context->year(), pastYearView())},
                                               {"remainder", remainderAgrees(context->year(), pastYearView())},
                                               {"teachers", teachersAgree(context->year(), pastYearView())}};
        QVERIFY2(!found.value(check).isEmpty(), qPrintable(check));
        // The disagreement names its figures.
        QVERIFY(found.value(check).first().contains(QStringLiteral(" against ")));
    }

    // The generated school gives the partners the profit the income statement gives, at the percent it
    // stores and at an empty one, with its percentage teachers' lines rounded to whole classes and the
    // lines asked for kept; a month's percentage lines taken away part the two, and the check says so.
    void generatedSchoolProfitsAgree()
    {
        QTemporaryDir dir;
        bench::SchoolSize size = bench::smallSchool();
        size.classes = 3;
        // Ten lines each: the percentage teachers' are rounded up to a class's twelve months.
        size.teachers = 8;
        size.registerLines = 80;
        bench::generateSchool(dir.path(), size, 7);
        QCOMPARE(bench::countSchool(dir.path()).registerLines, size.registerLines);
        const auto context = bench::schoolContext(dir.path());
        QVERIFY(agree(profitAgrees(context->year(), pastYearView())));
        context->year().withCards().run(QStringLiteral("DELETE FROM Tpresences WHERE cas = 'p' AND mois = 3"));
        const QStringList found = profitAgrees(context->year(), pastYearView());
        QVERIFY(!found.isEmpty());
        QVERIFY(found.first().contains(QStringLiteral(" against ")));
    }

private:
    QTemporaryDir m_played;
    bool m_ready = false;
};

QALVOR_TEST(CrossChecksTest)
#include "crosschecks_test.moc"
