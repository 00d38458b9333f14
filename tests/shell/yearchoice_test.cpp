#include "core/database.h"
#include "core/displaytext.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "shell/yearchoice.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QFile>
#include <QTest>

using namespace qalvor;
using qalvor::test::TestFolder;

Q_DECLARE_METATYPE(QList<YearListRow>)

namespace {

// Rows written as "ann act sup" triples.
QList<YearListRow> rows(const QStringList &triples)
{
    QList<YearListRow> list;
    for (const QString &triple : triples) {
        const QStringList parts = triple.split(u' ');
        list.append({parts.at(0), parts.at(1), parts.at(2)});
    }
    return list;
}

void rewriteYearList(const TestFolder &folder, const QStringList &triples)
{
    const auto db = Database::open(folder.file(yearfiles::kYearList));
    db->run(QStringLiteral("DELETE FROM Tannees"));
    for (const YearListRow &row : rows(triples))
        db->run(QStringLiteral("INSERT INTO Tannees (ann, act, sup) VALUES (?, ?, ?)"), {row.ann, row.act, row.sup});
}

} // namespace

class YearChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void choice_data()
    {
        QTest::addColumn<QList<YearListRow>>("list");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("inUse");
        QTest::newRow("one year in use") << rows({"2012-2013 1 0"}) << QStringList{"2012-2013"} << "2012-2013";
        QTest::newRow("the later of two in use wins")
            << rows({"2011-2012 1 0", "2012-2013 0 0", "2013-2014 1 0"})
            << QStringList{"2011-2012", "2012-2013", "2013-2014"} << "2013-2014";
        QTest::newRow("an erased year is not offered, even in use")
            << rows({"2011-2012 1 0", "2012-2013 1 1"}) << QStringList{"2011-2012"} << "2011-2012";
        QTest::newRow("no year in use") << rows({"2011-2012 0 0", "2012-2013 0 0"})
                                        << QStringList{"2011-2012", "2012-2013"} << QString();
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

        rewriteYearList(folder, {"2011-2012 0 0", "2012-2013 1 1"});
        reading = readYearChoice(folder.path());
        QVERIFY(reading.opened);
        QVERIFY(reading.choice.inUse.isEmpty());
        QVERIFY(reading.problem.contains(QStringLiteral("قيد الاستعمال")));

        QVERIFY(QFile::remove(folder.file(yearfiles::kYearList)));
        reading = readYearChoice(folder.path());
        QVERIFY(!reading.opened);
        QVERIFY(reading.problem.contains(yearfiles::kYearList));
        // The folder keeps its left-to-right order inside the Arabic sentence.
        QVERIFY(reading.problem.contains(leftToRight(folder.path())));
    }

    void countOfAMissingYearNamesTheYear()
    {
        const TestFolder folder;
        const auto context = folder.context();
        YearCount count = countWorkingYear(*context, folder.year());
        QVERIFY(count.problem.isEmpty());
        QVERIFY(count.total > 0);

        count = countWorkingYear(*context, QStringLiteral("2030-2031"));
        QCOMPARE(context->session().startYear(), QStringLiteral("2030-2031"));
        QVERIFY(count.problem.contains(QStringLiteral("2030-2031.mdb")));
        QVERIFY(count.problem.contains(QStringLiteral("غير موجود")));
    }

    void aYearHeldByAnotherProgramIsNotCalledDamaged()
    {
        const TestFolder folder;
        const auto context = folder.context();
        context->year().setBusyTimeout(0);
        const auto other = Database::open(folder.file(folder.year() + ".mdb"));
        other->run("BEGIN EXCLUSIVE");
        const YearCount count = countWorkingYear(*context, folder.year());
        QVERIFY2(count.problem.contains(QStringLiteral("مستعمل من طرف برنامج آخر")), qPrintable(count.problem));
        QVERIFY(!count.problem.contains(QStringLiteral("تالف")));
        other->run("ROLLBACK");
        QVERIFY(countWorkingYear(*context, folder.year()).problem.isEmpty());
    }
};

QALVOR_TEST(YearChoiceTest)
#include "yearchoice_test.moc"
