/*
 * Checks that saving and deleting a student's fee receipt keeps the cash lines, the journal, the
 * student's account, the receipt row, the print row and the series counters in agreement. Each
 * test starts from a fresh Year, whose folder supplies the database and the clock. draft() builds
 * an acceptable receipt that a test then varies or spoils, save() and remove() hand it to the
 * booking functions, and SQL reads the outcome back as cells joined by a bar. Refused, failed and
 * repeated calls are judged by comparing snapshots from before and after, and a seeded random run
 * checks the totals after each step.
 */
#include "core/database.h"
#include "core/exactnumber.h"
#include "core/yeardatabase.h"
#include "fees/feebooking.h"
#include "fees/feesreports.h"
#include "fees/feestexts.h"
#include "ledger/ledgertexts.h"
#include "platform/reportrenderer.h"
#include "platform/reportservice.h"
#include "shell/reportcatalog.h"
#include "support/reportcapture.h"
#include "support/tablerows.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QRandomGenerator>
#include <QTest>

using namespace qalvor;
using namespace qalvor::fees;
namespace lt = qalvor::ledger::texts;

namespace {

const QString kClass = QStringLiteral("الأولى");
const QString kOctober = QStringLiteral("اكتوبر");
const QString kNovember = QStringLiteral("نوفمبر");

// A year from 15 September 2012 to 14 September 2013, seen on 1 October 2012, with one student code.
struct Year {
    // Must stay declared before context: members are initialised in declaration order and context
    // is made from this folder. Destruction runs the other way round, so the context goes while
    // the folder still exists.
    test::TestFolder folder;
    std::unique_ptr<AppContext> context = folder.context();

    Year()
    {
        // The expected counters further down are worked out from these values: with rec at 5 and
        // ord at 1, saving receipt 12 leaves rec at 13 and ord at 2. It is an UPDATE, so it relies
        // on the Tseries row being there already.
        db().run(QStringLiteral("UPDATE Tseries SET dat = '2012-09-15', dtf = '2013-09-14', cdc = 1, rec = 5, ord = 1, cca = '0', "
                                "ann = '2012-2013'"));
        // Code 11 is filed under the students' category, which is what lets a draft use it; its
        // name comes back in Tcaisse.dec. The refusal rows use 99, which has no row here.
        db().run(QStringLiteral("INSERT INTO Tcodes (cod, dec, cas) VALUES (11, 'رسوم التلاميذ', ?)"), {lt::kStudents});
    }
    // Taken through withCards() because the tests name cards.Trecus and main.Trecus in statements
    // on the same connection.
    const Database &db() { return context->year().withCards(); }
    // The time comes from the folder and not from the machine, so the date rules give the same
    // answer on whatever day the tests run.
    ledger::Booker booker() const { return {QStringLiteral("admin"), folder.now()}; }

    static ReceiptDraft draft(const QList<PendingLine> &lines, const QString &receipt = QStringLiteral("12"),
                              const QString &serial = QStringLiteral("0000123"))
    {
        ReceiptDraft d;
        d.code = QStringLiteral("11");
        d.typedSerial = serial;
        // The student carries the same serial as the typed one. A test that changes typedSerial
        // afterwards leaves this copy alone, and one that empties it has to reset the student
        // itself.
        d.student = FoundStudent{serial, kClass, QStringLiteral("2"), QStringLiteral("أحمد"), QString()};
        d.state = texts::kComplete;
        // Both fees end up on each account row, in fra and man, apart from the due of the line
        // itself: a line with due 0 still belongs to a month priced at 500.
        d.registrationFee = QStringLiteral("1000");
        d.monthlyFee = QStringLiteral("500");
        d.date = QDate(2012, 10, 1);
        d.lines = lines;
        d.receipt = receipt;
        d.remark = QStringLiteral("ملاحظة");
        d.year = QStringLiteral("2012-2013");
        d.institution = QStringLiteral("المدرسة");
        return d;
    }
    ledger::Outcome save(const ReceiptDraft &d) { return saveReceipt(context->year(), d, booker()); }
    // The aut returned by the save selects the receipt. The serial and the flag serve the wording
    // of the reversal, as the deletion test shows by expecting the same rows for both flag values.
    ledger::Outcome remove(qint64 aut, bool complete = true)
    {
        return deleteReceipt(context->year(), {aut, QStringLiteral("0000123"), complete}, booker());
    }

    QStringList rows(const QString &sql, const QVariantList &values = {}) { return test::tableRows(db(), sql, values); }
    // Every row the save and the deletion touch, to show that a refusal touched none.
    QStringList snapshot()
    {
        QStringList all;
        // Trecus exists in both main and cards, so each needs its prefix. Tseries is in the list
        // too, which means a refusal that used up an operation or receipt number would also show.
        // Ordering by rowid keeps two snapshots comparable.
        for (const char *table : {"Tcaisse", "Tjournal", "main.Trecus", "Tcompteetudiants", "cards.Trecus", "Tseries"})
            all << rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
        return all;
    }
    // Gives the first row, or an empty string when there is none. Use rows() where the number of
    // rows matters.
    QString one(const QString &sql, const QVariantList &values = {}) { return rows(sql, values).value(0); }
};

PendingLine line(const QString &label, const QString &due, const QString &paid, const QString &remaining, int month)
{
    return {label, due, paid, remaining, month};
}

// Adds with ExactNumber so that amounts are not rounded on the way. A text that cannot be read
// counts as zero, and so does an empty list, which lets a table without rows compare equal to a
// balance of 0.
ExactNumber sumOf(const QStringList &texts)
{
    ExactNumber sum;
    for (const QString &text : texts)
        sum = sum + ExactNumber::read(text).value_or(ExactNumber());
    return sum;
}

} // namespace

class ReceiptSaveTest : public QObject {
    Q_OBJECT
private slots:
    // One save: the receipt's rows in every table, and the sum of its lines in the cash and the journal.
    void saveWritesEveryRow()
    {
        Year y;
        // Paid 1000 for the registration and 300 of October's 500, so 1300 in all with 200 left.
        // The number is typed as 0012 to show that it is stored and returned as 12.
        const auto outcome = y.save(Year::draft({line(texts::kRegistration, "1000", "1000", "0", 10),
                                                 line(kOctober, "500", "300", "200", 10)},
                                                QStringLiteral("0012")));
        QVERIFY2(outcome.done(), qPrintable(outcome.message));
        QCOMPARE(outcome.receipt, QStringLiteral("12"));
        const QString aut = QString::number(outcome.aut);
        const QString description = QStringLiteral("دفع مبلغ 1300 من طرف 0000123_") + kClass + QStringLiteral("_2");
        // aut is the key shared by the cash line and the main.Trecus row below; a deletion later
        // finds both by it.
        QCOMPARE(y.one(QStringLiteral("SELECT aut, cod, dec, mem, mon, cas, dat, ger, com FROM Tcaisse")),
                 QStringList({aut, "11", "رسوم التلاميذ", description, "1300", lt::kCashIn, "2012-10-01", "admin", lt::kStudents})
                     .join(u'|'));
        // One operation is two rows with the same description: the cash account has 1300 in cre,
        // the students' account 1300 in deb, and the other side of each is 0.
        QCOMPARE(y.rows(QStringLiteral("SELECT dem, com, cre, deb, dec, dat FROM Tjournal ORDER BY rowid")),
                 QStringList({QStringList{lt::kDebitSide, lt::kAccountCash, "1300", "0", description, "2012-10-01"}.join(u'|'),
                              QStringList{"إلى حـ", lt::kAccountStudents, "0", "1300", description, "2012-10-01"}.join(u'|')}));
        // The balance went from 0 to 1300, and rec from 5 to 13, one past the number just used.
        QCOMPARE(y.one(QStringLiteral("SELECT cca, rec FROM Tseries")), QStringLiteral("1300|13"));
        QCOMPARE(y.one(QStringLiteral("SELECT aut, rec, ser, cla, num, nom, mon, mois, dat, cas FROM main.Trecus")),
                 QStringList({aut, "12", "0000123", kClass, "2", "أحمد", "1300", texts::kRegistration + "+" + kOctober,
                              "2012-10-01", texts::kComplete})
                     .join(u'|'));
        // The account has a row for each line while the receipt has a single row; mon is the
        // month's due, pay what was paid and res what is left.
        QCOMPARE(y.rows(QStringLiteral("SELECT rec, moi, mon, pay, res, mois, fra, man, dat FROM Tcompteetudiants ORDER BY aut")),
                 QStringList({QStringList{"12", texts::kRegistration, "1000", "1000", "0", "10", "1000", "500", "2012-10-01"}.join(u'|'),
                              QStringList{"12", kOctober, "500", "300", "200", "10", "1000", "500", "2012-10-01"}.join(u'|')}));
        // Here res is the rest summed over the lines, 0 + 200, and the months are joined with a
        // plus sign in line order.
        QCOMPARE(y.one(QStringLiteral("SELECT rec, mon, mois, cas, ann, eco, res, tel, obs FROM cards.Trecus")),
                 QStringList({"12", "1300", texts::kRegistration + "+" + kOctober, texts::kComplete, "2012-2013", "المدرسة",
                              "200", "admin", "ملاحظة"})
                     .join(u'|'));
    }

    // The saved receipt prints from its print row, with its archive copy on the same page.
    void savedReceiptPrints()
    {
        Year y;
        QVERIFY(y.save(Year::draft({line(kOctober, "500", "300", "200", 10)}, QStringLiteral("0012"))).done());
        // The report is filtered by the receipt number 12, although 0012 was typed, so it depends
        // on the print row having been stored under the shortened number.
        const reports::Built built = reports::build(*y.context, reports::standardReports(), kReceiptWithCopyReport,
                                                    reports::Filter::of(reports::FilterField::Rec, 12));
        QVERIFY2(built.document, qPrintable(built.error));
        const QString pdf = y.folder.file(QStringLiteral("receipt.pdf"));
        QVERIFY(reports::writePdf(*built.document, pdf));
        const QString text = test::squeezed(test::pdfText(pdf));
        // Two occurrences are asked for because the original and its copy share the page. The
        // expected Arabic texts go through squeezed() like the page's text, so that both sides are
        // compared in the same form.
        for (const QString &expected : {QStringLiteral("12"), QStringLiteral("300"), QStringLiteral("200"),
                                        QStringLiteral("0000123"), QStringLiteral("01/10/2012"), QStringLiteral("admin"),
                                        test::squeezed(QStringLiteral("ملاحظة")), test::squeezed(kOctober)})
            QVERIFY2(text.count(expected) >= 2, qPrintable(expected));
    }

    // The counter follows the saved number up, never down; lines paying nothing still make a receipt.
    void countersAndZeroReceipts_data()
    {
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("counters"); // cca|ord|rec after
        // rec becomes the larger of its old value and the saved number plus one: 40 gives 41, 2
        // leaves it at 5, and 5 gives 6. ord moves from 1 to 2 in each case, even when nothing is
        // paid.
        QTest::newRow("above the proposal") << "40" << "500" << "500|2|41";
        QTest::newRow("below the proposal") << "2" << "500" << "500|2|5";
        QTest::newRow("nothing paid") << "5" << "0" << "0|2|6";
    }
    void countersAndZeroReceipts()
    {
        QFETCH(QString, receipt);
        QFETCH(QString, paid);
        QFETCH(QString, counters);
        Year y;
        y.db().run(QStringLiteral("UPDATE Tseries SET ord = 1"));
        const auto outcome = y.save(Year::draft({line(kOctober, "500", paid, "0", 10)}, receipt));
        QVERIFY2(outcome.done(), qPrintable(outcome.message));
        QCOMPARE(y.one(QStringLiteral("SELECT cca, ord, rec FROM Tseries")), counters);
        // The cash line is written for a payment of 0 as well, so each of these receipts keeps a
        // line that a deletion could find.
        QCOMPARE(y.one(QStringLiteral("SELECT mon FROM Tcaisse")), paid);
    }

    // The page's checks in their order; each refusal leaves every table as it was.
    void refusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("lines");
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("message");
        const QDate today(2012, 10, 1);
        // Every field is wrong here, so the message tells which check comes first. Other rows do
        // the same on a smaller scale: "no line" also has an unreadable number, and the taken
        // receipt also has a date before the year.
        QTest::newRow("everything missing: the code first") << "" << "" << "" << false << "x" << QDate(2011, 1, 1) << lt::kChooseCode;
        QTest::newRow("unknown code") << "99" << "123" << texts::kComplete << true << "12" << today << lt::kChooseCode;
        QTest::newRow("no serial") << "11" << "" << texts::kComplete << true << "12" << today << lt::kEnterStudentSerial;
        QTest::newRow("no state") << "11" << "123" << "" << true << "12" << today << lt::kChooseStudentState;
        QTest::newRow("no line") << "11" << "123" << texts::kComplete << false << "x" << today << lt::kNoPendingLines;
        QTest::newRow("empty receipt") << "11" << "123" << texts::kComplete << true << "" << today << texts::kBadReceiptNumber;
        QTest::newRow("decimal receipt") << "11" << "123" << texts::kComplete << true << "12.5" << today << texts::kBadReceiptNumber;
        QTest::newRow("letters in receipt") << "11" << "123" << texts::kComplete << true << "12a" << today << texts::kBadReceiptNumber;
        QTest::newRow("receipt taken, before the date") << "11" << "123" << texts::kComplete << true << "7" << QDate(2011, 1, 1)
                                                        << texts::kReceiptTaken;
        // 14 September is the day before the year opens, and 2 October below is the day after the
        // folder's today, so both limits are tested at their nearest wrong day.
        QTest::newRow("before the year") << "11" << "123" << texts::kComplete << true << "12" << QDate(2012, 9, 14)
                                         << QString(lt::kDateBeforeYear + "2012-2013");
        QTest::newRow("after today") << "11" << "123" << texts::kComplete << true << "12" << QDate(2012, 10, 2)
                                     << lt::kDateAfterToday;
    }
    void refusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, serial);
        QFETCH(QString, state);
        QFETCH(bool, lines);
        QFETCH(QString, receipt);
        QFETCH(QDate, date);
        QFETCH(QString, message);
        Year y;
        // Takes receipt number 7 for the "receipt taken" row. It pays November while the drafts
        // below pay October, so the rule on months already paid cannot be what refuses them.
        QVERIFY(y.save(Year::draft({line(kNovember, "500", "500", "0", 11)}, QStringLiteral("7"))).done());
        const QStringList before = y.snapshot();
        ReceiptDraft d = Year::draft(lines ? QList<PendingLine>{line(kOctober, "500", "500", "0", 10)} : QList<PendingLine>{},
                                     receipt);
        d.code = code;
        d.typedSerial = serial;
        // An empty serial goes with no found student; without the reset the draft would still hold
        // the one that draft() filled in.
        if (serial.isEmpty())
            d.student.reset();
        d.state = state;
        d.date = date;
        const auto outcome = y.save(d);
        QCOMPARE(outcome.status, ledger::Outcome::Status::Refused);
        QCOMPARE(outcome.message, message);
        QCOMPARE(y.snapshot(), before);
    }

    // The stored account decides, whatever the lines said when they were put together.
    void monthNeverLosesItsDue_data()
    {
        QTest::addColumn<QList<PendingLine>>("first");
        QTest::addColumn<QList<PendingLine>>("second");
        QTest::addColumn<bool>("refused");
        // The arguments are due, paid and rest. A first payment has due 500 and a rest of 500 less
        // the paid amount; a later one has due 0 and the paid amount as a negative rest.
        const auto oct = [](const char *due, const char *paid, const char *rest) { return line(kOctober, due, paid, rest, 10); };
        QTest::newRow("second first payment") << QList<PendingLine>{oct("500", "300", "200")}
                                              << QList<PendingLine>{oct("500", "100", "400")} << true;
        // 300 of 500 is already paid, so 200 is the most that can follow: 201 is refused here and
        // 200 is accepted in the next row.
        QTest::newRow("beyond the rest") << QList<PendingLine>{oct("500", "300", "200")}
                                         << QList<PendingLine>{oct("0", "201", "-201")} << true;
        QTest::newRow("the rest") << QList<PendingLine>{oct("500", "300", "200")} << QList<PendingLine>{oct("0", "200", "-200")}
                                  << false;
        // The November line would be accepted on its own. October is fully paid, so its 1 is too
        // much, and the unchanged snapshot proves that November was not written either.
        QTest::newRow("one bad line refuses all")
            << QList<PendingLine>{oct("500", "500", "0")}
            << QList<PendingLine>{line(kNovember, "500", "500", "0", 11), oct("0", "1", "-1")} << true;
    }
    void monthNeverLosesItsDue()
    {
        QFETCH(QList<PendingLine>, first);
        QFETCH(QList<PendingLine>, second);
        QFETCH(bool, refused);
        Year y;
        QVERIFY(y.save(Year::draft(first, QStringLiteral("1"))).done());
        const QStringList before = y.snapshot();
        // The first save used the serial 0000123 and this one uses 123. The expected results hold
        // only if both reach the same account.
        const auto outcome = y.save(Year::draft(second, QStringLiteral("2"), QStringLiteral("123")));
        QCOMPARE(outcome.status == ledger::Outcome::Status::Refused, refused);
        if (refused) {
            QCOMPARE(outcome.message, texts::kAlreadyPaid);
            QCOMPARE(y.snapshot(), before);
        }
    }

    // A failure half way through the writes leaves nothing; a stale print row of the number is replaced.
    void failureLeavesNothingAndPrintRowIsReplaced()
    {
        Year y;
        // Two old print rows under number 12 are planted before the snapshot, so the failed save
        // has to leave them in place and the successful one has to remove both.
        y.db().run(QStringLiteral("INSERT INTO cards.Trecus (rec, ser) VALUES ('12', 'old'), ('12', 'old')"));
        const QStringList before = y.snapshot();
        // The callback is told of each step of the save. Throwing at PageRows breaks it off inside
        // the writes, and the exception must come back as a Failed outcome instead of leaving
        // saveReceipt.
        const auto failed = saveReceipt(y.context->year(), Year::draft({line(kOctober, "500", "500", "0", 10)}), y.booker(),
                                        [](ledger::Step step) {
                                            if (step == ledger::Step::PageRows)
                                                throw DatabaseError(QStringLiteral("planted"));
                                        });
        QCOMPARE(failed.status, ledger::Outcome::Status::Failed);
        QCOMPARE(y.snapshot(), before);
        QVERIFY(y.save(Year::draft({line(kOctober, "500", "500", "0", 10)})).done());
        // Exactly one row may remain for number 12, which shows that the old rows were replaced
        // and not added to.
        QCOMPARE(y.rows(QStringLiteral("SELECT ser FROM cards.Trecus WHERE rec = '12'")), QStringList{"0000123"});
    }

    // A deletion takes the receipt back whole; a second one finds nothing and writes nothing.
    void deletion_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("text");
        QTest::newRow("complete list") << true
                                       << QString(lt::kDeletesAmount + "800" + lt::kPaidByStudentSerial + "0000123");
        QTest::newRow("other lists") << false << QString(lt::kDeletesReceipt + "12" + lt::kPaidByStudentSerial + "0000123");
    }
    void deletion()
    {
        QFETCH(bool, complete);
        QFETCH(QString, text);
        Year y;
        QVERIFY(y.save(Year::draft({line(kNovember, "500", "200", "300", 11)}, QStringLiteral("11"))).done());
        // This receipt pays 500 for October and the 300 still due for November, 800 together.
        // Deleting it must take away one line of each month and leave November's first payment of
        // 200 alone.
        const auto saved = y.save(Year::draft({line(kOctober, "500", "500", "0", 10), line(kNovember, "0", "300", "-300", 11)}));
        QVERIFY(saved.done());
        QVERIFY(y.remove(saved.aut, complete).done());
        QCOMPARE(y.rows(QStringLiteral("SELECT rec FROM main.Trecus")), QStringList{"11"});
        QCOMPARE(y.rows(QStringLiteral("SELECT rec, moi FROM Tcompteetudiants")), QStringList{"11|" + kNovember});
        QCOMPARE(y.rows(QStringLiteral("SELECT rec FROM cards.Trecus")), QStringList{"11"});
        QCOMPARE(y.rows(QStringLiteral("SELECT mon FROM Tcaisse")), QStringList{"200"});
        // The balance goes 200, 1000, 200. The two saves used operations 1 and 2 and the deletion
        // used 3, so ord is 4; rec stays at 13, as a deletion does not hand the number back.
        QCOMPARE(y.one(QStringLiteral("SELECT cca, ord, rec FROM Tseries")), QStringLiteral("200|4|13"));
        // The reversal is a new operation with the sides swapped, students first. The flag chooses
        // whether its text names the amount, 800, or the receipt number, 12.
        QCOMPARE(y.rows(QStringLiteral("SELECT com, cre, deb, dec FROM Tjournal WHERE ord = 3 ORDER BY rowid")),
                 QStringList({QStringList{lt::kAccountStudents, "800", "0", text}.join(u'|'),
                              QStringList{lt::kAccountCash, "0", "800", text}.join(u'|')}));

        const QStringList before = y.snapshot();
        QCOMPARE(y.remove(saved.aut, complete).status, ledger::Outcome::Status::NotFound);
        // Tseries is part of the snapshot, so the repeated deletion may not use up an operation
        // number either.
        QCOMPARE(y.snapshot(), before);
    }

    // A receipt whose cash line is there but whose receipt row is gone is not reversed.
    void deletionWithoutReceiptRowWritesNothing()
    {
        Year y;
        const auto saved = y.save(Year::draft({line(kOctober, "500", "500", "0", 10)}));
        // Only the receipt row goes; the cash line, the journal and the account rows stay.
        // Deleting by aut must then answer NotFound and not reverse the cash alone.
        y.db().run(QStringLiteral("DELETE FROM main.Trecus"));
        const QStringList before = y.snapshot();
        QCOMPARE(y.remove(saved.aut).status, ledger::Outcome::Status::NotFound);
        QCOMPARE(y.snapshot(), before);
    }

    // The first payment of a month goes only after the later payments of that month.
    void firstPaymentGoesLast()
    {
        Year y;
        // October's due of 500 is stored with this first payment. If it were deleted while the
        // later 200 remained, that payment would stand against a month with no due.
        const auto first = y.save(Year::draft({line(kOctober, "500", "300", "200", 10)}, QStringLiteral("1")));
        const auto later = y.save(Year::draft({line(kOctober, "0", "200", "-200", 10)}, QStringLiteral("2")));
        QVERIFY(first.done() && later.done());
        const QStringList before = y.snapshot();
        // The check made ahead of the questions and the deletion itself must give the same answer,
        // so both are compared with the same text.
        QCOMPARE(deletionRefusalBeforeQuestions(y.context->year(), {first.aut, "0000123", true}, y.folder.now().date()),
                 texts::kDeleteLaterFirst);
        const auto refused = y.remove(first.aut);
        QCOMPARE(refused.status, ledger::Outcome::Status::Refused);
        QCOMPARE(refused.message, texts::kDeleteLaterFirst);
        QCOMPARE(y.snapshot(), before);
        QVERIFY(y.remove(later.aut).done());
        QVERIFY(y.remove(first.aut).done());
        QCOMPARE(y.one(QStringLiteral("SELECT count(*) FROM Tcompteetudiants")), QStringLiteral("0"));
    }

    // Random saves and deletions: a month has at most one first payment and is never paid beyond its
    // due, and the cash balance is the cash lines' sum after every step.
    void randomSequenceKeepsTheLedger()
    {
        Year y;
        // The seed is fixed, so a failing step can be reproduced. Adding or reordering calls to
        // random changes the whole sequence after that point.
        QRandomGenerator random(20121001);
        const QStringList months = {kOctober, kNovember, QStringLiteral("ديسمبر")};
        const QStringList serials = {QStringLiteral("1"), QStringLiteral("2")};
        // Holds the aut of each receipt that should exist at the moment; its size is compared with
        // main.Trecus after each step.
        QList<qint64> receipts;
        // Each attempt takes a new number, even after a refusal, so no save fails for a number
        // already taken and refusals come from the account rules.
        int next = 100;
        int deleted = 0;
        int refusedSaves = 0;
        for (int step = 0; step < 60; ++step) {
            if (!receipts.isEmpty() && random.bounded(3) == 0) {
                const qint64 aut = receipts.takeAt(random.bounded(int(receipts.size())));
                // About one step in three deletes, once there is something to delete. The serial x
                // matches no student, and the deletion still works because aut decides.
                const auto outcome = deleteReceipt(y.context->year(), {aut, QStringLiteral("x"), true}, y.booker());
                QVERIFY(outcome.done() || outcome.status == ledger::Outcome::Status::Refused);
                // takeAt() has already removed the aut, so a refused deletion must put it back or
                // the count at the end of the step would be off.
                if (outcome.done())
                    ++deleted;
                else
                    receipts << aut;
            } else {
                // Lines as a careless screen might give them: any due, any amount up to the fee.
                const QString serial = serials.at(random.bounded(2));
                const QString month = months.at(random.bounded(3));
                const int paid = random.bounded(6) * 100;
                const bool first = random.bounded(2) == 0;
                const QString due = first ? QStringLiteral("500") : QStringLiteral("0");
                // With 300 paid, a first payment leaves 200 and a later one is written as -300.
                // Nothing here looks at what was paid before, so saveReceipt has to catch the
                // clashes.
                const QString rest = QString::number(first ? 500 - paid : -paid);
                const auto outcome = y.save(Year::draft({line(month, due, QString::number(paid), rest, 10)},
                                                        QString::number(next++), serial));
                if (outcome.done())
                    receipts << outcome.aut;
                else
                    ++refusedSaves;
            }
            for (const QString &serial : serials) {
                for (const QString &month : months) {
                    const QVariantList key{serial, month};
                    // The month's due sits on its first payment and later payments carry 0, so
                    // rows with mon above 0 count the first payments.
                    QVERIFY(y.one(QStringLiteral("SELECT count(*) FROM Tcompteetudiants WHERE ser = ? AND moi = ? AND mon > 0"), key)
                                .toInt()
                            <= 1);
                    QVERIFY(!(sumOf(y.rows(QStringLiteral("SELECT pay FROM Tcompteetudiants WHERE ser = ? AND moi = ?"), key))
                              > sumOf(y.rows(QStringLiteral("SELECT mon FROM Tcompteetudiants WHERE ser = ? AND moi = ?"), key))));
                }
            }
            QCOMPARE(ExactNumber::read(y.one(QStringLiteral("SELECT cca FROM Tseries"))).value_or(ExactNumber()).toText(),
                     sumOf(y.rows(QStringLiteral("SELECT mon FROM Tcaisse"))).toText());
            // Reversals add swapped rows to the journal, so the two columns must agree over all
            // operations and not just over the receipts still kept.
            QCOMPARE(sumOf(y.rows(QStringLiteral("SELECT cre FROM Tjournal"))).toText(),
                     sumOf(y.rows(QStringLiteral("SELECT deb FROM Tjournal"))).toText());
            QCOMPARE(y.one(QStringLiteral("SELECT count(*) FROM main.Trecus")), QString::number(receipts.size()));
        }
        // The sequence went through every path: receipts kept, deleted and refused.
        QVERIFY(!receipts.isEmpty() && deleted > 0 && refusedSaves > 0);
    }
};

QALVOR_TEST(ReceiptSaveTest)
#include "receiptsave_test.moc"
