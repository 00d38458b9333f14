/*
 * Checks the rules that guard saving and deleting payments: which typed receipt numbers are
 * accepted, when a pending payment is refused against the stored lines, and when a receipt may not
 * be deleted. A slot ending in _data fills the table that Qt Test feeds row by row to the slot of
 * the same name. The database checks open a fresh test folder for each row, so lines stored by one
 * row cannot reach the next.
 */
#include "core/database.h"
#include "core/yeardatabase.h"
#include "fees/feeschecks.h"
#include "fees/feestexts.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::fees;

namespace {

// Spelled as in the data rows below, whose stored lines must count as the same month as the
// pending line.
const QString kOctober = QStringLiteral("اكتوبر");

// Stored lines of serial 0000123 as "rec:moi:mon:pay", one per text.
void store(const Database &db, const QStringList &lines)
{
    // A text needs all four parts, since f[0] to f[3] are read without a check: "2:month:0:300"
    // becomes receipt 2 with 0 due and 300 paid.
    for (const QString &text : lines) {
        const QStringList f = text.split(u':');
        db.run(QStringLiteral("INSERT INTO Tcompteetudiants (ser, cla, num, rec, moi, mon, pay, res) "
                              "VALUES ('0000123', 'c', '1', ?, ?, ?, ?, '0')"),
               {f[0], f[1], f[2], f[3]});
    }
}

} // namespace

class FeesChecksTest : public QObject {
    Q_OBJECT
private slots:
    void receiptNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("number"); // -1: refused
        QTest::newRow("digits") << "12" << qint64(12);
        QTest::newRow("zeros") << "0012" << qint64(12);
        QTest::newRow("blanks") << " 7 " << qint64(7);
        QTest::newRow("arabic digits") << "١٥" << qint64(15);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("decimal") << "1.5" << qint64(-1);
        QTest::newRow("letters") << "12a" << qint64(-1);
        QTest::newRow("negative") << "-3" << qint64(-1);
        // Nineteen digits still fit a qint64, which reaches 9223372036854775807, so this refusal
        // needs a limit of its own and would not come from a failed conversion.
        QTest::newRow("too long") << "1234567890123456789" << qint64(-1);
    }
    void receiptNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, number);
        QCOMPARE(fees::receiptNumber(typed).value_or(-1), number);
    }

    // The save's re-check against what is stored, whatever the screen showed.
    void pendingRefusal_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<bool>("refused");
        QTest::newRow("unpaid month") << QStringList{} << "500" << "500" << false;
        QTest::newRow("second first payment") << QStringList{"1:اكتوبر:500:100"} << "500" << "100" << true;
        QTest::newRow("rest of the debt") << QStringList{"1:اكتوبر:500:100"} << "0" << "400" << false;
        // 500 was due and 100 + 300 are stored as paid, so 100 is left and 101 is one too many.
        QTest::newRow("beyond the debt") << QStringList{"1:اكتوبر:500:100", "2:اكتوبر:0:300"} << "0" << "101" << true;
        QTest::newRow("paid month, nothing paid") << QStringList{"1:اكتوبر:500:500"} << "0" << "0" << false;
        QTest::newRow("later payment without a first") << QStringList{} << "0" << "10" << true;
        QTest::newRow("other month") << QStringList{"1:نوفمبر:500:500"} << "500" << "500" << false;
    }
    void pendingRefusal()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, due);
        QFETCH(QString, paid);
        QFETCH(bool, refused);
        test::TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        store(db, stored);
        // The serial goes in as 123 while the stored lines carry 0000123, so the refused rows with
        // stored lines also need the two spellings to match.
        const auto refusal = fees::pendingRefusal(db, QStringLiteral("123"), {{kOctober, due, paid, "0", 10}});
        QCOMPARE(refusal.has_value(), refused);
        if (refusal)
            QCOMPARE(*refusal, texts::kAlreadyPaid);
    }

    void deletion_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("rec");
        QTest::addColumn<bool>("refused");
        const QStringList twoParts = {"1:اكتوبر:500:100", "2:اكتوبر:0:400"};
        QTest::newRow("first payment with a later one") << twoParts << "1" << true;
        QTest::newRow("the later one") << twoParts << "2" << false;
        QTest::newRow("alone") << QStringList{"1:اكتوبر:500:100", "2:نوفمبر:500:500"} << "1" << false;
        // Same receipts and month as in the first row, but without money on either line the later
        // one does not hold the first back.
        QTest::newRow("zero lines") << QStringList{"1:اكتوبر:0:0", "2:اكتوبر:0:0"} << "1" << false;
    }
    void deletion()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, rec);
        QFETCH(bool, refused);
        test::TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        store(db, stored);
        QCOMPARE(fees::deletionRefusal(db, rec).has_value(), refused);
    }
};

// The moc file has to be included after the class, because a class with Q_OBJECT declared in a
// source file gets its meta-object code from there.
QALVOR_TEST(FeesChecksTest)
#include "feeschecks_test.moc"
