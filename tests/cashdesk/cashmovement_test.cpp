#include "cashfixture.h"

#include "cashdesk/cashmovement.h"
#include "cashdesk/cashtexts.h"
#include "cashdesk/movementlinesmodel.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "ledger/cashlinestorage.h"
#include "support/testregistry.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <stdexcept>

using namespace qalvor;
using namespace qalvor::cashdesk;
using qalvor::ledger::Operation;
using qalvor::ledger::Outcome;
using qalvor::ledger::PostingRequest;
using qalvor::ledger::post;
using qalvor::test::CashFixture;

namespace {

void postOn(CashFixture &f, Operation operation, const QString &amount, const QDate &date)
{
    PostingRequest request = f.request(operation, amount);
    request.date = date;
    const Outcome outcome = post(f.db(), request, f.booker());
    if (!outcome.done())
        qFatal("posting refused: %s", qPrintable(outcome.message));
}

QStringList sums(const Movement &m)
{
    QStringList rows;
    for (const AccountSums &s : m.accounts)
        rows << s.title + u'|' + s.in.toText() + u'|' + s.out.toText();
    return rows;
}

} // namespace

class CashMovementTest : public QObject {
    Q_OBJECT
private slots:
    void emptyBox()
    {
        CashFixture f;
        const Movement m = movementOf(f.context->year(), QDate(2012, 9, 15), QDate(2012, 10, 1));
        QVERIFY(m.lines.isEmpty());
        QCOMPARE(m.accounts.size(), 9);
        QCOMPARE(m.closing().toText(), QStringLiteral("0"));
    }

    // Lines of the period are listed and counted per account, days on either end included; a line of an
    // unknown account counts in its own row so that every balance adds up; earlier lines make the
    // previous balance; later ones are left out.
    void periodTotals()
    {
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        postOn(f, Operation::PartnerPaysIn, QStringLiteral("50.25"), QDate(2012, 9, 20));
        postOn(f, Operation::TeacherPayment, QStringLiteral("30"), QDate(2012, 9, 25));
        postOn(f, Operation::Capital, QStringLiteral("999"), QDate(2012, 9, 25));
        postOn(f, Operation::Expense, QStringLiteral("10"), QDate(2012, 9, 28));
        postOn(f, Operation::StudentPayment, QStringLiteral("20"), QDate(2012, 9, 29));
        f.db().run(QStringLiteral("INSERT INTO Tcaisse (aut, mem, mon, cas, dat, com) VALUES (0, 'x', '5', ?, '2012-09-26', 'غير ذلك')"),
                   {texts::kCashIn});

        const Movement m = movementOf(f.context->year(), QDate(2012, 9, 20), QDate(2012, 9, 28));
        QCOMPARE(m.lines.size(), 5);
        QCOMPARE(m.previous.toText(), QStringLiteral("100"));
        QCOMPARE(m.totalIn.toText(), QStringLiteral("55.25"));
        QCOMPARE(m.totalOut.toText(), QStringLiteral("40"));
        QCOMPARE(m.net().toText(), QStringLiteral("15.25"));
        QCOMPARE(m.closing().toText(), QStringLiteral("115.25"));
        QCOMPARE(sums(m), QStringList({texts::kRowStudents + "|0|0", texts::kRowTeachers + "|0|30",
                                       texts::kRowPartners + "|50.25|0", texts::kRowStaff + "|0|0",
                                       texts::kRowExpenses + "|0|10", texts::kRowBank + "|0|0", texts::kRowOpening + "|0|0",
                                       texts::kRowOther + "|5|0", texts::kRowTotal + "|55.25|40"}));

        // Adjacent periods chain: one period's closing balance is the next one's opening.
        const Movement next = movementOf(f.context->year(), QDate(2012, 9, 29), QDate(2012, 10, 1));
        QCOMPARE(next.previous, m.closing());
        QCOMPARE(next.closing().toText(), QStringLiteral("135.25"));
        const Movement year = movementOf(f.context->year(), QDate(2012, 9, 15), QDate(2013, 9, 14));
        QCOMPARE(year.closing(), next.closing());
        QCOMPARE(year.accounts.at(6).in.toText(), QStringLiteral("100"));

        // A period that ends before it starts lists nothing; its balance is the one before it.
        const Movement reversed = movementOf(f.context->year(), QDate(2012, 9, 28), QDate(2012, 9, 20));
        QVERIFY(reversed.lines.isEmpty());
        QCOMPARE(reversed.closing(), reversed.previous);
    }

    // The sums read each stored amount exactly as the Qt driver gives it, odd stored values included:
    // the period's line and an earlier one both carry the value. A number beyond the range of money
    // stops the sum rather than count as 0.
    void storedAmountsReadAsStored_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("counted");
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << "0";
        QTest::newRow("empty") << QVariant(QString()) << "0";
        QTest::newRow("older text") << QVariant(QStringLiteral("0012.5")) << "12.5";
        QTest::newRow("negative") << QVariant(QStringLiteral("-30.75")) << "-30.75";
        QTest::newRow("huge") << QVariant(QStringLiteral("123456789012345678901234567890")) << "stops";
        QTest::newRow("three decimals") << QVariant(QStringLiteral("12.505")) << "0";
        QTest::newRow("word") << QVariant(QStringLiteral("مئة")) << "0";
        QTest::newRow("stored as a number") << QVariant(7.25) << "7.25";
        QTest::newRow("whole number") << QVariant(qlonglong(40)) << "40";
    }
    void storedAmountsReadAsStored()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, counted);
        CashFixture f;
        for (const QString date : {QStringLiteral("2012-09-01"), QStringLiteral("2012-10-01")}) {
            f.db().run(QStringLiteral("INSERT INTO Tcaisse (aut, mem, mon, cas, dat, com) VALUES (0, 'x', ?, ?, ?, ?)"),
                       {stored, texts::kCashIn, date, texts::kExpenses});
        }
        QStringList asStored;
        QSqlQuery query = f.db().run(QStringLiteral("SELECT mon FROM Tcaisse ORDER BY rowid"));
        while (query.next())
            asStored << query.value(0).toString();
        QCOMPARE(asStored.size(), 2);

        QStringList visited;
        ledger::visitCashBefore(f.db(), QDate(2012, 9, 15), texts::kCashIn, [&visited](bool in, const QString &mon) {
            QVERIFY(in);
            visited << mon;
        });
        ledger::visitMovementLines(f.db(), QDate(2012, 9, 15), QDate(2012, 10, 31), {texts::kExpenses}, texts::kCashIn,
                                   [&visited](qint64, int account, bool in, const QString &mon) {
                                       QCOMPARE(account, 0);
                                       QVERIFY(in);
                                       visited << mon;
                                   });
        QCOMPARE(visited, asStored);

        if (counted == QLatin1String("stops")) {
            QVERIFY_THROWS_EXCEPTION(std::overflow_error,
                                     movementOf(f.context->year(), QDate(2012, 9, 15), QDate(2012, 10, 31)));
            return;
        }
        const Movement m = movementOf(f.context->year(), QDate(2012, 9, 15), QDate(2012, 10, 31));
        QCOMPARE(m.previous.toText(), counted);
        QCOMPARE(m.totalIn.toText(), counted);
    }

    // The grid's model reads the listed lines a block at a time: every row shows its own line across
    // block boundaries, a line deleted after the listing leaves its row empty, and a line added since
    // is not listed until the next listing.
    void linesReadOnDemand()
    {
        CashFixture f;
        Statement insert(f.db(), QStringLiteral("INSERT INTO Tcaisse (aut, mem, mon, cod, dec, cas, dat, heu, ger, com) "
                                                "VALUES (?, ?, ?, '31', 'أدوات', ?, ?, '10:00', 'admin', ?)"));
        {
            Transaction transaction(f.db());
            for (int i = 1; i <= 450; ++i) {
                // Every third line lies outside the period, so that the listed aun have gaps.
                const QString date = i % 3 == 0 ? QStringLiteral("2012-11-01") : QStringLiteral("2012-10-01");
                insert.run({i, QStringLiteral("سطر %1").arg(i), QString::number(i), texts::kCashIn, date, texts::kExpenses});
            }
            transaction.commit();
        }
        const Movement m = movementOf(f.context->year(), QDate(2012, 9, 15), QDate(2012, 10, 31));
        QCOMPARE(m.lines.size(), 300);
        QCOMPARE(m.accounts.at(4).in.toText(), QString::number(450 * 451 / 2 - 3 * (150 * 151 / 2)));

        MovementLinesModel model(f.context->year(), nullptr);
        model.setLines(m.lines);
        QCOMPARE(model.rowCount(), 300);
        QCOMPARE(model.headerData(MovementLinesModel::Statement, Qt::Horizontal).toString(), texts::kColStatement);
        for (const int row : {0, 199, 200, 201, 299}) {
            const int aut = row / 2 * 3 + row % 2 + 1;
            QCOMPARE(model.text(row, MovementLinesModel::Aut), QString::number(aut));
            QCOMPARE(model.index(row, MovementLinesModel::Statement).data().toString(), QStringLiteral("سطر %1").arg(aut));
            QCOMPARE(model.text(row, MovementLinesModel::Delete), texts::kDeleteCell);
        }

        f.db().run(QStringLiteral("DELETE FROM Tcaisse WHERE aut = 4"));
        f.db().run(QStringLiteral("INSERT INTO Tcaisse (aut, mem, mon, cas, dat, com) VALUES (0, 'جديد', '1', ?, '2012-10-01', ?)"),
                   {texts::kCashIn, texts::kExpenses});
        model.setLines(m.lines);
        QCOMPARE(model.rowCount(), 300);
        QVERIFY(!model.lineAt(2).has_value());
        QCOMPARE(model.text(2, MovementLinesModel::Delete), QString());
        QCOMPARE(model.text(3, MovementLinesModel::Aut), QStringLiteral("5"));
        QCOMPARE(movementOf(f.context->year(), QDate(2012, 9, 15), QDate(2012, 10, 31)).lines.size(), 300);
    }

    // A list of lines read or staged by aun gives each listed line still stored once, in table order,
    // whatever the list's shape: long runs of consecutive aun, runs just under and at the length read as
    // one range, lone aun, an unsorted list with repeats, a line deleted inside a run.
    void linesByAunInTableOrder_data()
    {
        QTest::addColumn<QList<qint64>>("auns");
        const auto run = [](qint64 first, qint64 last) {
            QList<qint64> auns;
            for (qint64 aun = first; aun <= last; ++aun)
                auns << aun;
            return auns;
        };
        QTest::newRow("one long run") << run(1, 150);
        QTest::newRow("runs of 31 and 32") << run(1, 31) + run(33, 64) + QList<qint64>{66};
        QTest::newRow("lone aun") << QList<qint64>{2, 4, 6, 9, 200};
        QTest::newRow("unsorted with repeats") << run(100, 140) + QList<qint64>{7, 3, 7} + run(20, 60) + QList<qint64>{120};
        QTest::newRow("more lone aun than one statement binds")
            << [] {
                   QList<qint64> auns;
                   for (qint64 aun = 1; aun <= 1200; aun += 2)
                       auns << aun;
                   return auns;
               }();
        QTest::newRow("a deleted line inside a run") << run(40, 99);
        QTest::newRow("aun never stored") << run(1190, 1300);
    }

    void linesByAunInTableOrder()
    {
        QFETCH(QList<qint64>, auns);
        CashFixture f;
        Statement insert(f.db(), QStringLiteral("INSERT INTO Tcaisse (aut, mem, mon, cod, dec, cas, dat, heu, ger, com) "
                                                "VALUES (?, ?, '5', '31', 'أدوات', ?, '2012-10-01', '10:00', 'admin', ?)"));
        {
            Transaction transaction(f.db());
            for (int i = 1; i <= 1200; ++i)
                insert.run({i, QStringLiteral("سطر %1").arg(i), texts::kCashIn, texts::kExpenses});
            transaction.commit();
        }
        f.db().run(QStringLiteral("DELETE FROM Tcaisse WHERE aun = 70"));
        QList<qint64> expected = auns;
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        expected.removeIf([](qint64 aun) { return aun == 70 || aun > 1200; });

        QList<qint64> read;
        for (const ledger::MovementLine &line : ledger::movementLinesByAun(f.db(), auns)) {
            QCOMPARE(line.mem, QStringLiteral("سطر %1").arg(line.aun));
            read << line.aun;
        }
        QCOMPARE(read, expected);

        ledger::stageMovementPrint(f.context->year(), auns, {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                                             QStringLiteral("0"), QStringLiteral("0"), QDate(2012, 9, 15),
                                                             QDate(2012, 10, 31)});
        QStringList staged;
        QSqlQuery rows = f.context->year().withCards().run(QStringLiteral("SELECT dec FROM cards.Tcaisses ORDER BY rowid"));
        while (rows.next())
            staged << rows.value(0).toString();
        QStringList statements;
        for (const qint64 aun : expected)
            statements << QStringLiteral("سطر %1").arg(aun);
        QCOMPARE(staged, statements);
    }

    // A listing that cannot be read shows empty rows and says so once, never from inside the painting.
    void unreadableLinesAreTold()
    {
        // No working year: the connection cannot be opened.
        const Session noYear;
        YearDatabase gone(QStringLiteral("/nonexistent"), noYear);
        QString why;
        try {
            gone.cont1();
        } catch (const DatabaseError &error) {
            why = error.text();
        }
        QVERIFY(!why.isEmpty());
        MovementLinesModel model(gone, nullptr);
        QSignalSpy failed(&model, &MovementLinesModel::readFailed);
        model.setLines({1, 2, 3});
        QCOMPARE(model.text(0, MovementLinesModel::Statement), QString());
        QCOMPARE(model.text(2, MovementLinesModel::Delete), QString());
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), why);
    }
};

QALVOR_TEST(CashMovementTest)
#include "cashmovement_test.moc"
