#include "accounting/receiptchecks.h"
#include "core/database.h"
#include "fees/accountstorage.h"
#include "revenuefixture.h"
#include "support/testregistry.h"

#include <QSqlQuery>
#include <QTest>

using namespace qalvor;
using namespace qalvor::accounting;
using qalvor::test::accounting::kToday;

namespace {

using Pairs = QList<std::pair<QString, QString>>;

void receipt(const Database &db, int aut, const QString &rec, const QString &mon, const QDate &dat)
{
    db.run(QStringLiteral("INSERT INTO Trecus (aut, rec, ser, cla, num, nom, mon, mois, dat, cas) "
                          "VALUES (?, ?, '0000001', 'A', '1', 'علي', ?, 'اكتوبر', ?, 'حالة إكمال')"),
           {aut, rec, mon, dat.toString(Qt::ISODate)});
}

// "rec|mon|dat|act" of every check in reading order.
QStringList checks(const Database &db)
{
    QStringList rows;
    QSqlQuery query = db.run(QStringLiteral("SELECT rec, mon, dat, act FROM Tcontrolerecu ORDER BY aut"));
    while (query.next())
        rows << QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                            query.value(3).toString()}
                    .join(u'|');
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(qalvor::accounting::Correction)

class ReceiptChecksTest : public QObject {
    Q_OBJECT

private slots:
    void lookUpComparesText()
    {
        const test::accounting::Year year;
        receipt(year.db, 1, "12", "300", QDate(2013, 3, 1));
        QCOMPARE(lookUpReceipt(year.context->year(), "12")->mon, QStringLiteral("300"));
        QVERIFY(!lookUpReceipt(year.context->year(), "012"));
    }

    void verdictChangesTheOneCheckOfTheReceipt()
    {
        const test::accounting::Year year;
        const VerdictOutcome first = recordVerdict(year.context->year(), "12", "300", "2013-03-01", "سليم");
        QVERIFY(first.added);
        const VerdictOutcome second = recordVerdict(year.context->year(), "12", "300", "2013-03-01", "ناقص توقيع");
        QVERIFY(!second.added);
        QCOMPARE(second.aut, first.aut);
        recordVerdict(year.context->year(), "120", "50", "2013-03-02", "غير سليم");
        QCOMPARE(checks(year.db), (QStringList{"12|300|2013-03-01|ناقص توقيع", "120|50|2013-03-02|غير سليم"}));
    }

    void quickEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("next");
        QTest::newRow("leading zeros go") << "0012" << "12" << "" << "13";
        QTest::newRow("blanks trimmed") << " 7 " << "7" << "" << "8";
        QTest::newRow("empty") << "" << "" << "يرجى ادخال الوصل بشكل صحيح" << "";
        QTest::newRow("zero") << "000" << "0" << "يرجى ادخال الوصل بشكل صحيح" << "";
        QTest::newRow("already checked") << "5" << "5" << "رقم الوصل المدخل تم حجزه سابقا" << "";
    }

    void quickEntry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, number);
        QFETCH(QString, refusal);
        QFETCH(QString, next);
        const test::accounting::Year year;
        recordVerdict(year.context->year(), "5", "300", "2013-03-01", "سليم");
        const QuickEntry entry = accounting::quickEntry(year.context->year(), typed, "250", kToday);
        QCOMPARE(entry.number, number);
        QCOMPARE(entry.refusal, refusal);
        QCOMPARE(entry.next, next);
        QStringList expected{"5|300|2013-03-01|سليم"};
        if (refusal.isEmpty())
            expected << number + "|250|2013-03-20|1";
        QCOMPARE(checks(year.db), expected);
    }

    void correction_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Correction>("outcome");
        QTest::addColumn<QString>("stored");
        QTest::newRow("number") << 1 << "15" << Correction::Stored << "15|250|2013-03-20|1";
        QTest::newRow("number kept as typed") << 1 << "12abc" << Correction::Stored << "12abc|250|2013-03-20|1";
        QTest::newRow("own number") << 1 << "12" << Correction::Stored << "12|250|2013-03-20|1";
        QTest::newRow("number of another check") << 1 << "5" << Correction::Taken << "12|250|2013-03-20|1";
        QTest::newRow("zero") << 1 << "0" << Correction::Ignored << "12|250|2013-03-20|1";
        QTest::newRow("no number") << 1 << "abc" << Correction::Ignored << "12|250|2013-03-20|1";
        QTest::newRow("amount") << 2 << "300" << Correction::Stored << "12|300|2013-03-20|1";
        QTest::newRow("empty amount") << 2 << "" << Correction::Ignored << "12|250|2013-03-20|1";
    }

    // The check corrected is the one a quick entry just added to the list: its key is known at once.
    void correction()
    {
        QFETCH(int, column);
        QFETCH(QString, answer);
        QFETCH(Correction, outcome);
        QFETCH(QString, stored);
        const test::accounting::Year year;
        recordVerdict(year.context->year(), "5", "300", "2013-03-01", "سليم");
        const QuickEntry entry = accounting::quickEntry(year.context->year(), "12", "250", kToday.addDays(-1));
        const auto correct = column == 1 ? correctCheckNumber : correctCheckAmount;
        QCOMPARE(correct(year.context->year(), entry.aut, answer, kToday), outcome);
        if (outcome != Correction::Stored)
            stored.replace("2013-03-20", "2013-03-19");
        QCOMPARE(checks(year.db), (QStringList{"5|300|2013-03-01|سليم", stored}));
    }

    void verdictThenCorrectionMarksTheCheckTyped()
    {
        const test::accounting::Year year;
        const VerdictOutcome verdict = recordVerdict(year.context->year(), "5", "300", "2013-03-01", "سليم");
        QCOMPARE(correctCheckAmount(year.context->year(), verdict.aut, "310", kToday), Correction::Stored);
        QCOMPARE(checks(year.db), QStringList{"5|310|2013-03-20|1"});
    }

    void lists()
    {
        const test::accounting::Year year;
        receipt(year.db, 1, "10", "300", QDate(2013, 3, 1));
        receipt(year.db, 2, "9", "200", QDate(2013, 3, 20));
        receipt(year.db, 3, "11", "100", QDate(2013, 3, 21));
        recordVerdict(year.context->year(), "10", "300", "2013-03-01", "سليم");
        recordVerdict(year.context->year(), "9", "200", "2013-03-20", "غير سليم");
        recordVerdict(year.context->year(), "11", "100", "2013-02-28", "سليم");
        const ReceiptLists shown = receiptLists(year.context->year(), QDate(2013, 3, 1), kToday);
        QCOMPARE(shown.paid, (Pairs{{"9", "200"}, {"10", "300"}}));
        QCOMPARE(shown.verified.size(), 2);
        QCOMPARE(shown.verified[0].rec + "|" + shown.verified[0].act, QStringLiteral("9|غير سليم"));
        QCOMPARE(shown.verified[1].aut, QStringLiteral("1"));
        const ReceiptLists reversed = receiptLists(year.context->year(), kToday, QDate(2013, 3, 1));
        QVERIFY(reversed.paid.isEmpty() && reversed.verified.isEmpty());
    }

    void reconciliation_data()
    {
        QTest::addColumn<Pairs>("verified");
        QTest::addColumn<Pairs>("paid");
        QTest::addColumn<Pairs>("findings");
        const QString differs = QStringLiteral("يوجد اختلاف في المبلغ بين حساب التلاميذ وركن التحقق");
        const Pairs sound{{"سليم", "لاتوجد أية أخطاء"}};
        QTest::newRow("both empty") << Pairs{} << Pairs{} << sound;
        QTest::newRow("all match") << Pairs{{"1", "300"}} << Pairs{{"1", "300"}} << sound;
        QTest::newRow("verified longer")
            << Pairs{{"1", "300"}, {"2", "150"}, {"3", "90"}} << Pairs{{"2", "100"}, {"1", "300"}}
            << Pairs{{"2", differs}, {"3", "يوجد في ركن التحقق ولا يوجد في ركن حساب التلاميذ"}};
        QTest::newRow("paid longer")
            << Pairs{{"1", "سليم"}} << Pairs{{"1", "300"}, {"4", "50"}}
            << Pairs{{"1", differs}, {"4", "يوجد في ركن حساب التلاميذ ولا يوجد في ركن التحقق"}};
        QTest::newRow("numbers as text") << Pairs{{"01", "300"}} << Pairs{{"1", "300"}}
                                         << Pairs{{"01", "يوجد في ركن التحقق ولا يوجد في ركن حساب التلاميذ"}};
    }

    void reconciliation()
    {
        QFETCH(Pairs, verified);
        QFETCH(Pairs, paid);
        QFETCH(Pairs, findings);
        QCOMPARE(rapprec(verified, paid), findings);
    }
};


QALVOR_TEST(ReceiptChecksTest)
#include "receiptchecks_test.moc"
