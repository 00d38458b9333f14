/*
 * Exercises the checking of fee receipts against a real year database: looking a receipt up,
 * recording a verdict, typing a check in quickly, correcting it, listing a period and reconciling
 * two lists. Receipts are inserted straight into Trecus, while checks are made through the
 * functions under test and land in Tcontrolerecu. After a change the tests read that whole table
 * back with checks(), so a row added or altered by mistake shows up as well. The reconciliation
 * works on plain pairs and needs no database.
 */
#include "accounting/receiptchecks.h"
#include "core/database.h"
#include "core/typedamount.h"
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

// The caller chooses the key, number, amount and date; the student, class and month are the same
// for every receipt. Dates are stored as ISO text such as 2013-03-01, whose text order is also the
// order of time.
void receipt(const Database &db, int aut, const QString &rec, const QString &mon, const QDate &dat)
{
    db.run(QStringLiteral("INSERT INTO Trecus (aut, rec, ser, cla, num, nom, mon, mois, dat, cas) "
                          "VALUES (?, ?, '0000001', 'A', '1', 'علي', ?, 'اكتوبر', ?, 'حالة إكمال')"),
           {aut, rec, mon, dat.toString(Qt::ISODate)});
}

// "rec|mon|dat|act" of every check in reading order.
QStringList checks(const Database &db)
{
    // Ordering by aut gives the checks in the order they were added, which the expected lists rely
    // on. In act stands either the word of a verdict or "1" for a check that was typed or
    // corrected.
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
        // As a number "012" would equal 12; as text it names no receipt.
        QVERIFY(!lookUpReceipt(year.context->year(), "012"));
    }

    void verdictChangesTheOneCheckOfTheReceipt()
    {
        const test::accounting::Year year;
        const VerdictOutcome first = recordVerdict(year.context->year(), "12", "300", "2013-03-01", "سليم");
        QVERIFY(first.added);
        // The same receipt gets a second verdict: the row keeps its key, and just the verdict text
        // is replaced.
        const VerdictOutcome second = recordVerdict(year.context->year(), "12", "300", "2013-03-01", "ناقص توقيع");
        QVERIFY(!second.added);
        QCOMPARE(second.aut, first.aut);
        // Number 120 begins with 12 but must get a row of its own, so the search has to compare
        // the whole number.
        recordVerdict(year.context->year(), "120", "50", "2013-03-02", "غير سليم");
        QCOMPARE(checks(year.db), (QStringList{"12|300|2013-03-01|ناقص توقيع", "120|50|2013-03-02|غير سليم"}));
    }

    // Receipt numbers by the fee receipt's rule (whole digits within its range), amounts by the money
    // rule; a refusal stores nothing.
    void quickEntry_data()
    {
        // The number column is what the entry hands back, cleaned if it was accepted and shown
        // even when it is refused. On success next is that number plus one; on a refusal it is
        // empty.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("stored"); // the amount stored
        const QString badReceipt = QStringLiteral("يرجى ادخال الوصل بشكل صحيح");
        const QString askAmount = QStringLiteral("ادخل المبلغ المدفوع");
        QTest::newRow("leading zeros go") << "0012" << "250" << "12" << "" << "13" << "250";
        QTest::newRow("blanks trimmed") << " 7 " << "250" << "7" << "" << "8" << "250";
        // Digits and the Arabic decimal separator are turned into plain ones before storing, so
        // the table holds "12" and "250.5".
        QTest::newRow("Arabic-Indic number and amount") << "١٢" << "٢٥٠٫٥" << "12" << "" << "13" << "250.5";
        // Eighteen nines are still accepted. The next number, 1000000000000000000, has nineteen
        // digits and still fits a signed 64-bit integer.
        QTest::newRow("largest receipt number") << "999999999999999999" << "250" << "999999999999999999" << ""
                                                << "1000000000000000000" << "250";
        QTest::newRow("empty") << "" << "250" << "" << badReceipt << "" << "";
        // The zeros are reduced to "0" in the number handed back, yet zero is refused as a receipt
        // number.
        QTest::newRow("zero") << "000" << "250" << "0" << badReceipt << "" << "";
        QTest::newRow("number with a decimal") << "1.5" << "250" << "1.5" << badReceipt << "" << "";
        QTest::newRow("number of twenty digits") << "99999999999999999999" << "250" << "99999999999999999999"
                                                 << badReceipt << "" << "";
        QTest::newRow("number then letters") << "12abc" << "250" << "12abc" << badReceipt << "" << "";
        // quickEntry() records a check of receipt 5 before each case, and this row runs into it.
        QTest::newRow("already checked") << "5" << "250" << "5" << "رقم الوصل المدخل تم حجزه سابقا" << "" << "";
        // A floating-point parser would take 1e308 as a finite number, so the amount has to be
        // judged by how it is written. The same message answers signs, zero, a third decimal and
        // words.
        QTest::newRow("amount 1e308") << "12" << "1e308" << "12" << askAmount << "" << "";
        QTest::newRow("amount -5") << "12" << "-5" << "12" << askAmount << "" << "";
        QTest::newRow("amount -0") << "12" << "-0" << "12" << askAmount << "" << "";
        QTest::newRow("amount 0") << "12" << "0" << "12" << askAmount << "" << "";
        QTest::newRow("amount with three decimals") << "12" << "250.125" << "12" << askAmount << "" << "";
        QTest::newRow("amount in words") << "12" << "سليم" << "12" << askAmount << "" << "";
        // Twenty plain digits are well formed but too large, so the message names the limit
        // instead of asking for an amount.
        QTest::newRow("amount of twenty digits") << "12" << "99999999999999999999" << "12" << amountBeyondLimit() << ""
                                                 << "";
    }

    void quickEntry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, amount);
        QFETCH(QString, number);
        QFETCH(QString, refusal);
        QFETCH(QString, next);
        QFETCH(QString, stored);
        const test::accounting::Year year;
        // This check serves the duplicate case and also shows that an entry leaves other rows
        // alone.
        recordVerdict(year.context->year(), "5", "300", "2013-03-01", "سليم");
        // The namespace is needed: inside the class the plain name finds the test method of the
        // same name.
        const QuickEntry entry = accounting::quickEntry(year.context->year(), typed, amount, kToday);
        QCOMPARE(entry.number, number);
        QCOMPARE(entry.refusal, refusal);
        QCOMPARE(entry.next, next);
        // A refused entry must leave just the first check. An accepted one adds a second row with
        // the day of entry and "1", for example "12|250|2013-03-20|1".
        QStringList expected{"5|300|2013-03-01|سليم"};
        if (refusal.isEmpty())
            expected << number + "|" + stored + "|2013-03-20|1";
        QCOMPARE(checks(year.db), expected);
    }

    // Column 1 corrects the number and column 2 the amount. Stored writes the answer, Refused
    // returns a message, and Ignored leaves the row alone without one. The stored column is
    // written with the date of a successful correction; correction() adapts it for the other two
    // outcomes.
    void correction_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Correction>("outcome");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("stored");
        const QString badReceipt = QStringLiteral("يرجى ادخال الوصل بشكل صحيح");
        const QString askAmount = QStringLiteral("ادخل المبلغ المدفوع");
        QTest::newRow("number") << 1 << "15" << Correction::Stored << "" << "15|250|2013-03-20|1";
        QTest::newRow("number trimmed") << 1 << " 15 " << Correction::Stored << "" << "15|250|2013-03-20|1";
        // The search for a duplicate must pass over the check being corrected, or confirming its
        // own number would be refused.
        QTest::newRow("own number") << 1 << "12" << Correction::Stored << "" << "12|250|2013-03-20|1";
        QTest::newRow("number of another check") << 1 << "5" << Correction::Refused << "رقم الوصل المدخل تم حجزه سابقا"
                                                 << "12|250|2013-03-20|1";
        QTest::newRow("number then letters") << 1 << "12abc" << Correction::Refused << badReceipt << "12|250|2013-03-20|1";
        QTest::newRow("number with a decimal") << 1 << "1.5" << Correction::Refused << badReceipt << "12|250|2013-03-20|1";
        QTest::newRow("number of twenty digits") << 1 << "99999999999999999999" << Correction::Refused << badReceipt
                                                 << "12|250|2013-03-20|1";
        // Unlike a quick entry, which answers zero with a message, a correction to "0" or to "abc"
        // is dropped silently. "12abc", which starts with a usable number, is refused aloud.
        QTest::newRow("zero") << 1 << "0" << Correction::Ignored << "" << "12|250|2013-03-20|1";
        QTest::newRow("no number") << 1 << "abc" << Correction::Ignored << "" << "12|250|2013-03-20|1";
        QTest::newRow("amount") << 2 << "300" << Correction::Stored << "" << "12|300|2013-03-20|1";
        QTest::newRow("amount with two decimals") << 2 << "300.25" << Correction::Stored << "" << "12|300.25|2013-03-20|1";
        // Here too an empty or negative answer is dropped without a message, while 1e308, a third
        // decimal or twenty digits bring one.
        QTest::newRow("empty amount") << 2 << "" << Correction::Ignored << "" << "12|250|2013-03-20|1";
        QTest::newRow("negative amount") << 2 << "-5" << Correction::Ignored << "" << "12|250|2013-03-20|1";
        QTest::newRow("amount 1e308") << 2 << "1e308" << Correction::Refused << askAmount << "12|250|2013-03-20|1";
        QTest::newRow("amount with three decimals") << 2 << "300.125" << Correction::Refused << askAmount
                                                    << "12|250|2013-03-20|1";
        QTest::newRow("amount of twenty digits") << 2 << "99999999999999999999" << Correction::Refused
                                                 << amountBeyondLimit() << "12|250|2013-03-20|1";
    }

    // The check corrected is the one a quick entry just added to the list: its key is known at once.
    void correction()
    {
        QFETCH(int, column);
        QFETCH(QString, answer);
        QFETCH(Correction, outcome);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        const test::accounting::Year year;
        recordVerdict(year.context->year(), "5", "300", "2013-03-01", "سليم");
        // The check is dated one day before kToday, so the date shows whether a correction was
        // written: 2013-03-19 becomes 2013-03-20 just when it is stored.
        const QuickEntry entry = accounting::quickEntry(year.context->year(), "12", "250", kToday.addDays(-1));
        // Both functions take the same arguments and return the same type, so one pointer can
        // stand for either and the rest of the test is shared.
        const auto correct = column == 1 ? correctCheckNumber : correctCheckAmount;
        const CorrectionOutcome result = correct(year.context->year(), entry.aut, answer, kToday);
        QCOMPARE(result.kind, outcome);
        QCOMPARE(result.refusal, refusal);
        // Refused and ignored answers must not touch the date either, so the expected row goes
        // back to the day of the entry.
        if (outcome != Correction::Stored)
            stored.replace("2013-03-20", "2013-03-19");
        QCOMPARE(checks(year.db), (QStringList{"5|300|2013-03-01|سليم", stored}));
    }

    // Correcting the amount of a check that came from a verdict replaces more than the amount: the
    // verdict word becomes "1" and the receipt's date becomes the day of the correction.
    void verdictThenCorrectionMarksTheCheckTyped()
    {
        const test::accounting::Year year;
        const VerdictOutcome verdict = recordVerdict(year.context->year(), "5", "300", "2013-03-01", "سليم");
        QCOMPARE(correctCheckAmount(year.context->year(), verdict.aut, "310", kToday).kind, Correction::Stored);
        QCOMPARE(checks(year.db), QStringList{"5|310|2013-03-20|1"});
    }

    void lists()
    {
        const test::accounting::Year year;
        // The receipts lie on the first day of the period, on its last day and one day after it.
        // Both ends belong to the period, so 10 and 9 are listed and 11 is not.
        receipt(year.db, 1, "10", "300", QDate(2013, 3, 1));
        receipt(year.db, 2, "9", "200", QDate(2013, 3, 20));
        receipt(year.db, 3, "11", "100", QDate(2013, 3, 21));
        recordVerdict(year.context->year(), "10", "300", "2013-03-01", "سليم");
        recordVerdict(year.context->year(), "9", "200", "2013-03-20", "غير سليم");
        // This check is dated the day before the period begins and must be missing from the
        // verified list.
        recordVerdict(year.context->year(), "11", "100", "2013-02-28", "سليم");
        const ReceiptLists shown = receiptLists(year.context->year(), QDate(2013, 3, 1), kToday);
        // Number 9 comes before 10, which sorting the numbers as text would turn round.
        QCOMPARE(shown.paid, (Pairs{{"9", "200"}, {"10", "300"}}));
        // A failed QCOMPARE leaves the method, so the two lines below index a list known to hold
        // two entries.
        QCOMPARE(shown.verified.size(), 2);
        QCOMPARE(shown.verified[0].rec + "|" + shown.verified[0].act, QStringLiteral("9|غير سليم"));
        // Receipt 10 was the first one checked in the empty table, so its check has key 1.
        QCOMPARE(shown.verified[1].aut, QStringLiteral("1"));
        // A period whose ends are swapped is taken as it stands and gives two empty lists.
        const ReceiptLists reversed = receiptLists(year.context->year(), kToday, QDate(2013, 3, 1));
        QVERIFY(reversed.paid.isEmpty() && reversed.verified.isEmpty());
    }

    void reconciliation_data()
    {
        QTest::addColumn<Pairs>("verified");
        QTest::addColumn<Pairs>("paid");
        QTest::addColumn<Pairs>("findings");
        const QString differs = QStringLiteral("يوجد اختلاف في المبلغ بين حساب التلاميذ وركن التحقق");
        // When nothing differs the result is not empty: it holds this one pair, even for two empty
        // lists.
        const Pairs sound{{"سليم", "لاتوجد أية أخطاء"}};
        QTest::newRow("both empty") << Pairs{} << Pairs{} << sound;
        QTest::newRow("all match") << Pairs{{"1", "300"}} << Pairs{{"1", "300"}} << sound;
        // The lists need not be in the same order: receipt 1 matches although it stands second
        // among the paid ones. Receipt 2 differs, 150 against 100, and receipt 3 has no
        // counterpart.
        QTest::newRow("verified longer")
            << Pairs{{"1", "300"}, {"2", "150"}, {"3", "90"}} << Pairs{{"2", "100"}, {"1", "300"}}
            << Pairs{{"2", differs}, {"3", "يوجد في ركن التحقق ولا يوجد في ركن حساب التلاميذ"}};
        // A word in place of the amount counts as a difference from 300. The finding on a receipt
        // both lists hold comes before the one that was just paid.
        QTest::newRow("paid longer")
            << Pairs{{"1", "سليم"}} << Pairs{{"1", "300"}, {"4", "50"}}
            << Pairs{{"1", differs}, {"4", "يوجد في ركن حساب التلاميذ ولا يوجد في ركن التحقق"}};
        // Equal amounts do not help here: "01" and "1" are different texts, so the two are not
        // paired.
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
