/*
 * Checks how the working year is picked from the year list and how its record count is taken, kept
 * and served again. chooseYear and yearKind work on lists built in memory, while readYearChoice
 * and countWorkingYear read the files of a TestFolder. For the kept count, a first reading fills
 * the store, the stored figure is raised by 1000, and something may then happen to the year or the
 * store. The next reading shows by its figure whether it came from the store or from the database.
 */
#include "classes/classregister.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/keptcount.h"
#include "core/recordcountstorage.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "shell/yearchoice.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QFile>
#include <QTest>

using namespace qalvor;
using namespace qalvor::shell;
using qalvor::test::TestFolder;

// Lets the list serve as a test data column. The macro has to stand at global scope, outside any
// namespace.
Q_DECLARE_METATYPE(QList<YearListRow>)

namespace {

// Rows written as "ann act sup" triples.
QList<YearListRow> rows(const QStringList &triples)
{
    QList<YearListRow> list;
    for (const QString &triple : triples) {
        // Empty parts are kept, so "2011-2012 1 " still gives three parts, the last one empty. A
        // text with fewer than two blanks would have no third part to read.
        const QStringList parts = triple.split(u' ');
        list.append({parts.at(0), parts.at(1), parts.at(2)});
    }
    return list;
}

void rewriteYearList(const TestFolder &folder, const QStringList &triples)
{
    // Clears the table before inserting, so the list ends up with exactly the given rows and the
    // folder's own year is gone unless it is named again.
    const auto db = Database::open(folder.file(yearfiles::kYearList));
    db->run(QStringLiteral("DELETE FROM Tannees"));
    for (const YearListRow &row : rows(triples))
        db->run(QStringLiteral("INSERT INTO Tannees (ann, act, sup) VALUES (?, ?, ?)"), {row.year, row.inUse, row.erased});
}

// What happens to a year between the count a start keeps and the next start.
enum class Between { Nothing, SharedOpenerReads, ClassAdded, StoreMissing, StoreGarbled, StoreOfAnotherState,
                     CountNotANumber };

QString keptStore(const TestFolder &folder)
{
    // The place depends only on the folder, so the tests can reach the store without a context.
    return keptcount::storeIn(folder.path());
}

// Rewrites the count kept for the year file, so that a count served from the store tells itself apart.
void rewriteKept(const TestFolder &folder, const QByteArray &from, const QByteArray &to)
{
    QFile file(keptStore(folder));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray text = file.readAll();
    // Without this check a text that is not there would be replaced nowhere, and the test would go
    // on with an unchanged store.
    QVERIFY(text.contains(from));
    text.replace(from, to);
    // Cutting the file to nothing also moves the position back to the start, so the write replaces
    // the old content even if the new text is shorter.
    QVERIFY(file.resize(0));
    QCOMPARE(file.write(text), text.size());
}

long long recounted(const QString &yearFile)
{
    // Counts from the database itself, on a handle that lasts for this call, and so gives the
    // figure that a fresh count must match.
    return countYearRecords(*Database::open(yearFile));
}

} // namespace

// Has to follow the enum and precede its use as a data column, and again stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Between)

class YearChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void choice_data()
    {
        QTest::addColumn<QList<YearListRow>>("list");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("inUse");
        QTest::newRow("one year in use") << rows({"2012-2013 1 0"}) << QStringList{"2012-2013"} << "2012-2013";
        // Two years are marked as in use and the later name is taken. 2012-2013 is not in use but
        // is still offered.
        QTest::newRow("the later of two in use wins")
            << rows({"2011-2012 1 0", "2012-2013 0 0", "2013-2014 1 0"})
            << QStringList{"2011-2012", "2012-2013", "2013-2014"} << "2013-2014";
        // 2012-2013 would win as the later year in use, but its erased flag removes it before the
        // choice, which falls to 2011-2012.
        QTest::newRow("an erased year is not offered, even in use")
            << rows({"2011-2012 1 0", "2012-2013 1 1"}) << QStringList{"2011-2012"} << "2011-2012";
        QTest::newRow("no year in use") << rows({"2011-2012 0 0", "2012-2013 0 0"})
                                        << QStringList{"2011-2012", "2012-2013"} << QString();
        // The erased flag is compared as text, so neither an empty flag nor "00" passes for "0".
        // Both years are marked as in use, yet nothing is offered.
        QTest::newRow("only exactly 0 is live") << rows({"2011-2012 1 ", "2012-2013 1 00"}) << QStringList{}
                                                << QString();
        QTest::newRow("empty list") << QList<YearListRow>{} << QStringList{} << QString();
    }
    void choice()
    {
        QFETCH(QList<YearListRow>, list);
        QFETCH(QStringList, offered);
        QFETCH(QString, inUse);
        const YearChoice choice = chooseYear(list);
        QCOMPARE(choice.years, offered);
        QCOMPARE(choice.inUse, inUse);
    }

    void kindOfTheFirstRowOfThatName()
    {
        // 2011-2012 stands twice, first as not in use and then as in use. The first row decides,
        // so its kind is the archive; a name that is not in the list gives no value at all.
        const QList<YearListRow> list = rows({"2011-2012 0 0", "2012-2013 1 0", "2011-2012 1 0"});
        QCOMPARE(yearKind(list, "2012-2013"), std::optional<QString>(QStringLiteral("السنة الدراسية")));
        QCOMPARE(yearKind(list, "2011-2012"), std::optional<QString>(QStringLiteral("ارشيف")));
        QCOMPARE(yearKind(list, "2010-2011"), std::nullopt);
    }

    void readingNamesWhatIsMissing()
    {
        const TestFolder folder;
        YearListReading reading = readYearChoice(folder.path());
        QVERIFY(reading.opened);
        QCOMPARE(reading.choice.inUse, folder.year());
        QVERIFY(reading.problem.isEmpty());

        // Neither row qualifies: the first is not in use and the second is erased. The list itself
        // can be read, so opened stays true and only the problem text tells what is wrong.
        rewriteYearList(folder, {"2011-2012 0 0", "2012-2013 1 1"});
        reading = readYearChoice(folder.path());
        QVERIFY(reading.opened);
        QVERIFY(reading.choice.inUse.isEmpty());
        QVERIFY(reading.problem.contains(QStringLiteral("قيد الاستعمال")));

        // Without the file opened turns false, which separates a list that cannot be read from one
        // without a usable year.
        QVERIFY(QFile::remove(folder.file(yearfiles::kYearList)));
        reading = readYearChoice(folder.path());
        QVERIFY(!reading.opened);
        QVERIFY(reading.problem.contains(yearfiles::kYearList));
        // The folder keeps its left-to-right order inside the Arabic sentence.
        QVERIFY(reading.problem.contains(leftToRightPath(folder.path())));
    }

    void countOfAMissingYearNamesTheYear()
    {
        const TestFolder folder;
        const auto context = folder.context();
        YearCount count = countWorkingYear(*context, folder.year());
        QVERIFY(count.problem.isEmpty());
        QVERIFY(count.total > 0);

        count = countWorkingYear(*context, QStringLiteral("2030-2031"));
        // The start year is set even though the count fails, so the session names the year that
        // was asked for.
        QCOMPARE(context->session().startYear(), QStringLiteral("2030-2031"));
        QVERIFY(count.problem.contains(QStringLiteral("2030-2031.mdb")));
        QVERIFY(count.problem.contains(QStringLiteral("غير موجود")));
    }

    // The second column says whether the planted figure must come back. Reading alone leaves the
    // kept count valid; a write to the year or any damage to the store must lead to a fresh count.
    void aKeptCountServesOnlyWhileTheYearStandsAsCounted_data()
    {
        QTest::addColumn<Between>("between");
        QTest::addColumn<bool>("served");
        QTest::newRow("nothing") << Between::Nothing << true;
        QTest::newRow("the shared opener only read") << Between::SharedOpenerReads << true;
        QTest::newRow("a class added") << Between::ClassAdded << false;
        QTest::newRow("the kept counts gone") << Between::StoreMissing << false;
        QTest::newRow("the kept counts garbled") << Between::StoreGarbled << false;
        QTest::newRow("a count kept for another state") << Between::StoreOfAnotherState << false;
        QTest::newRow("a kept count that is no number") << Between::CountNotANumber << false;
    }
    void aKeptCountServesOnlyWhileTheYearStandsAsCounted()
    {
        QFETCH(Between, between);
        QFETCH(bool, served);
        const TestFolder folder;
        const QString yearFile = folder.file(yearfiles::yearDatabaseName(folder.year()));
        const long long first = recounted(yearFile);
        // This reading also writes the store that rewriteKept() changes next, so it cannot be left
        // out.
        QCOMPARE(countYearFileAsItStands(yearFile), std::optional<qint64>(first));
        // Only a count taken from the store can give this figure.
        const QByteArray real = '\t' + QByteArray::number(first) + '\n';
        // With a count of 14, the entry "\t14\n" becomes "\t1014\n". The tab and the line end make
        // sure that a whole figure is matched and not part of a longer one.
        const QByteArray planted = '\t' + QByteArray::number(first + 1000) + '\n';
        rewriteKept(folder, real, planted);

        const auto context = folder.context();
        switch (between) {
        case Between::Nothing:
            break;
        case Between::SharedOpenerReads:
            // The year is opened and closed through the context without writing a record, and this
            // must not make the kept count stale.
            context->year().withCards();
            context->year().close();
            break;
        case Between::ClassAdded:
            QCOMPARE(classes::addClass(context->year(), QStringLiteral("قسم جديد")), classes::RegisterOutcome::Done);
            context->year().close();
            break;
        case Between::StoreMissing:
            QVERIFY(QFile::remove(keptStore(folder)));
            break;
        case Between::StoreGarbled: {
            QFile file(keptStore(folder));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The length is given because the text begins with a zero byte, where a plain C string
            // would already end.
            file.write(QByteArray("\x00\xff\t\t\n", 5));
            break;
        }
        case Between::StoreOfAnotherState:
            // Puts a 0 in front of the field after the file name, so the recorded state no longer
            // matches. The planted figure stays in place and would show up if the state were not
            // compared.
            rewriteKept(folder, QByteArray(".mdb\t"), QByteArray(".mdb\t0"));
            break;
        case Between::CountNotANumber:
            // Searches for the planted figure, since the real one was already replaced above.
            rewriteKept(folder, planted, QByteArray("\tmany\n"));
            break;
        }

        const long long now = recounted(yearFile);
        // If the count is served, the figure is 1000 too high on purpose; otherwise it equals what
        // the database holds now, including an added class.
        QCOMPARE(countYearFileAsItStands(yearFile), std::optional<qint64>(served ? first + 1000 : now));
        // A count taken afresh is kept for the next start.
        if (!served)
            QCOMPARE(keptcount::keptFor(*Database::open(yearFile)), std::optional<long long>(now));
    }

    void theProgramsEndKeepsTheCountOfWhatItWrote()
    {
        const TestFolder folder;
        const QString yearFile = folder.file(yearfiles::yearDatabaseName(folder.year()));
        const auto context = folder.context();
        QCOMPARE(classes::addClass(context->year(), QStringLiteral("قسم جديد")), classes::RegisterOutcome::Done);
        // Adding a class does not write the store by itself, so the count found at the end must
        // come from the call below.
        QVERIFY(!QFile::exists(keptStore(folder)));
        keepCountForNextStart(*context);
        // The count is kept while the year is still open, and it must still match the state of the
        // file after closing.
        context->year().close();
        QCOMPARE(keptcount::keptFor(*Database::open(yearFile)), std::optional<long long>(recounted(yearFile)));
    }

    void aYearHeldByAnotherProgramIsNotCalledDamaged()
    {
        const TestFolder folder;
        const auto context = folder.context();
        // With no waiting time a locked database is reported at once instead of after a delay.
        context->year().setBusyTimeout(0);
        const auto other = Database::open(folder.file(folder.year() + ".mdb"));
        // The exclusive transaction keeps the context's connection out until the rollback, so the
        // handle has to stay alive in a variable until then.
        other->run("BEGIN EXCLUSIVE");
        const YearCount count = countWorkingYear(*context, folder.year());
        QVERIFY2(count.problem.contains(QStringLiteral("مستعمل من طرف برنامج آخر")), qPrintable(count.problem));
        QVERIFY(!count.problem.contains(QStringLiteral("تالف")));
        other->run("ROLLBACK");
        // The same context counts normally once the lock is gone, so the failed attempt must leave
        // nothing behind that blocks a retry.
        QVERIFY(countWorkingYear(*context, folder.year()).problem.isEmpty());
    }
};

QALVOR_TEST(YearChoiceTest)
#include "yearchoice_test.moc"
