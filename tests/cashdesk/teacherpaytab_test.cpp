/*
 * Drives the cash desk's teacher pay tab through its widgets and checks the dues it works out, the
 * payments it books and reverses, the lists it prints and the fit of its layout. Each test builds
 * its own TeacherPage, which fills a year's tables, sets the session's rights and only then
 * creates the page, so no state passes from one test to the next. The usual path is find, then
 * showAccount, then an amount in Text8 and Command21. Results are read back from labels and grids,
 * from the scripted prompter's messages and from the database, so a figure on screen and a booking
 * underneath are checked together.
 */
#include "cashfixture.h"

#include "core/displaytext.h"
#include "core/typedamount.h"
#include "ledger/ledgertexts.h"
#include "shell/widgets/pagefactory.h"
#include "support/reportcapture.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"
#include "teacherpay/teacherpaytexts.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace qalvor;
using qalvor::test::CashFixture;
using qalvor::test::control;
using qalvor::test::gridRows;
using qalvor::test::prompterOf;
namespace texts = qalvor::teacherpay::texts;
namespace lt = qalvor::ledger::texts;

namespace {

// The cash desk opened on its teachers' tab, over a year with teacher 0000200 (percentage and hourly
// lines) and a deleted teacher sharing his phone.
struct TeacherPage {
    // Declared before the page so that it outlives it: members are destroyed in reverse order, and
    // the page was built on this fixture's context.
    CashFixture f;
    std::unique_ptr<QWidget> page;

    // The size is the page's own, not the screen's. codeMode goes into Tseries.cdc before the page
    // exists; "1" is the usual setting here and "0" shows the codes by their statements.
    explicit TeacherPage(QSize size = {1366, 740}, const QString &codeMode = QStringLiteral("1"))
    {
        const Database &db = f.db();
        db.run(QStringLiteral("UPDATE Tseries SET pou = '30', cdc = ?"), {codeMode});
        // 0000100 and 0000200 share the phone 0611 and differ in act, '0' against '1'. That lets a
        // test show that a deleted teacher is found neither by serial nor by phone.
        db.run(QStringLiteral("INSERT INTO Tprofesseurs (ser, nom, tel, act) VALUES ('0000100', 'قديم', '0611', '0'), "
                              "('0000200', 'سالم', '0611', '1'), ('0000300', 'أحمد', '0622', '1')"));
        // The figures behind the expected dues. In class A, teacher 0000200 has 2 percentage hours
        // and 0000300 has 1, so the class counts 3; the hourly line of 4150 in A belongs to
        // 0000300. Teacher 0000200 has his own hourly line of 300 in class B. Changing a number
        // here changes the results expected in several tests.
        const char *lines[] = {"('0000200', 'p', 'A', '2', '0', 10)", "('0000300', 'p', 'A', '1', '0', 10)",
                               "('0000300', 'h', 'A', '0', '4150', 10)", "('0000200', 'h', 'B', '0', '300', 11)"};
        // Each line ends with a closing parenthesis, which chopped(1) takes off so that the three
        // columns the lines have in common, prm, rtr and dat, can follow before the statement is
        // closed again.
        for (const char *line : lines)
            db.run(QStringLiteral("INSERT INTO Tpresences (ser, cas, cla, nbr, tot, mois, prm, rtr, dat) VALUES ")
                   + QString::fromUtf8(line).chopped(1) + QStringLiteral(", '0', '0', '2012-10-01')"));
        // The 9500 that class A's students paid for month 10, the sum from which the percentage
        // dues start.
        db.run(QStringLiteral("INSERT INTO Tcompteetudiants (ser, cla, moi, pay, mois) VALUES ('1', 'A', 'اكتوبر', '9500', 10)"));
        Session &session = f.context->session();
        session.setPanel(Session::RightCashDesk, QStringLiteral("1"));
        session.setPanel(Session::RightAccounting, QStringLiteral("1"));
        session.setPanel(Session::User, QStringLiteral("admin"));
        session.setLoggedIn(true);
        // Created after the rows and the session's rights are in place, so the page opens on a
        // finished year and a logged-in user.
        page.reset(shell::createPage(QStringLiteral("caisse"), *f.context, nullptr));
        page->resize(size);
        page->show();
        auto *tabs = at<QTabWidget>("SSTab1");
        // The tab is chosen by the widget it holds, not by its index, so a change in the order of
        // the tabs does not break the tests.
        tabs->setCurrentWidget(at<QWidget>("Picture10"));
    }
    template <class T>
    T *at(const char *name) { return control<T>(page.get(), name); }
    ScriptedPrompter &prompter() { return prompterOf(*f.context); }
    QString text(const char *label) { return at<QLabel>(label)->text(); }

    // Enter is what starts the lookup; text in the box alone finds nobody. The serial may be
    // short: "200" finds 0000200.
    void find(const QString &serial)
    {
        at<QLineEdit>("Text7")->setText(serial);
        QTest::keyClick(at<QLineEdit>("Text7"), Qt::Key_Return);
    }
    // Both steps are needed in this order. Command14 shows the account of the teacher the lookup
    // found, and refuses a serial that was set without Enter.
    void showAccount(const QString &serial)
    {
        find(serial);
        at<QPushButton>("Command14")->click();
    }
};

} // namespace

// Slots ending in _data supply the rows for the slot of the same name, which Qt Test then runs
// once per row. The other slots run once.
class TeacherPayTabTest : public QObject {
    Q_OBJECT
private slots:
    // On the page a 1024 by 680 screen leaves, and a 1366 by 768 one, the percentage details keep every
    // column in view, the teacher's hours and his due last of all, and every figure whole with a class's
    // payments in the millions; and so do the payments beside them.
    void everyColumnInViewOnASmallScreen_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QSize>("size");
        for (const QSize &size : {QSize(938, 560), QSize(1280, 640)}) {
            QTest::addRow("percentage details in %dx%d", size.width(), size.height()) << QStringLiteral("grd13") << size;
            QTest::addRow("payments in %dx%d", size.width(), size.height()) << QStringLiteral("grd14") << size;
        }
    }
    void everyColumnInViewOnASmallScreen()
    {
        QFETCH(QString, grid);
        QFETCH(QSize, size);
        TeacherPage p(size);
        // Raises class A's payments from 9500 to 1009500 so the columns must hold seven digits.
        // The row is added after the page opened but before showAccount, which is when the dues
        // are worked out.
        p.f.db().run(QStringLiteral("INSERT INTO Tcompteetudiants (ser, cla, moi, pay, mois) VALUES ('2', 'A', 'اكتوبر', '1000000', 10)"));
        // The cash must cover the payment of 123456.5 below; otherwise it would be refused and the
        // payments grid would have no row to measure.
        p.f.openWith(QStringLiteral("5000000"));
        // Column widths mean something only once the window is laid out on screen, so the wait
        // comes before the grids are filled.
        QVERIFY(QTest::qWaitForWindowExposed(p.page.get()));
        p.showAccount(QStringLiteral("200"));
        p.at<QLineEdit>("Text8")->setText(QStringLiteral("123456.5"));
        p.at<QPushButton>("Command21")->click();
        auto *shown = p.at<QTableWidget>(qPrintable(grid));
        // An empty grid would pass the width checks without proving anything.
        QVERIFY(shown->rowCount() > 0);
        QVERIFY(test::everyColumnInView(shown));
        const QStringList cut = test::cutCells(shown);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    void lookupAndDues()
    {
        TeacherPage p;
        QCOMPARE(p.text("Label18"), QStringLiteral("30"));
        // Two different refusals: with the box empty the tab asks for a serial, and with a serial
        // set but not confirmed it asks for Enter as well.
        p.at<QPushButton>("Command14")->click();
        QCOMPARE(p.prompter().last().text, lt::kEnterTeacherSerial);
        p.at<QLineEdit>("Text7")->setText(QStringLiteral("200"));
        p.at<QPushButton>("Command14")->click();
        QCOMPARE(p.prompter().last().text, lt::kEnterTeacherSerialThenEnter);

        // Serial 100 is stored with act '0', so it is answered like an unknown one, and the box is
        // emptied for the next try.
        p.find(QStringLiteral("100"));
        QCOMPARE(p.prompter().last().text, texts::kSerialNotStored);
        QCOMPARE(p.prompter().last().icon, Prompter::Icon::Warning);
        QVERIFY(p.at<QLineEdit>("Text7")->text().isEmpty());

        p.showAccount(QStringLiteral("200"));
        QCOMPARE(p.text("Label10"), QStringLiteral("سالم"));
        QCOMPARE(p.text("Label20"), QStringLiteral("0000200"));
        QVERIFY(p.at<QWidget>("Picture12")->isVisible());
        // The hourly 300 and the percentage share 2497 make up the 2797 due. Once 100 is paid,
        // payAndReverse expects 2697.
        QCOMPARE(QStringList({p.text("Label11"), p.text("Label12"), p.text("Label13"), p.text("Label14")}),
                 QStringList({"300", "0", "2497", "2797"}));
        // Traced for class A: 9500 paid less 4150 hourly leaves 5350; 30 percent of that is 1605,
        // leaving 3745 for 3 hours, shown as 1248 an hour. The 2 hours give 3745 * 2 / 3 =
        // 2496.67, shown as 2497. Multiplying the rounded 1248 by 2 would give 2496, so the share
        // must not be computed from the displayed rate.
        QCOMPARE(gridRows(p.at<QTableWidget>("grd13")), QStringList{"10|A|9500|4150|5350|1605|3745|3|1248|2|2497"});

        // The month total from the month cell only.
        p.prompter().clear();
        // Column 1 is the class and stays silent; column 0 is the month and answers with its
        // total.
        test::clickGridCell(p.at<QTableWidget>("grd13"), 0, 1);
        QVERIFY(p.prompter().shown.isEmpty());
        test::clickGridCell(p.at<QTableWidget>("grd13"), 0, 0);
        QCOMPARE(p.prompter().last().text, isolateNumbers(texts::kMonthTotal + QStringLiteral("10") + texts::kMonthTotalIs
                                                          + QStringLiteral("2497")));

        // A click in the serial box drops the teacher; the phone finds the active one.
        QTest::mouseClick(p.at<QLineEdit>("Text7"), Qt::LeftButton);
        QVERIFY(!p.at<QWidget>("Picture12")->isVisible());
        QVERIFY(p.text("Label10").isEmpty());
        p.at<QLineEdit>("Text18")->setText(QStringLiteral("0611"));
        QTest::keyClick(p.at<QLineEdit>("Text18"), Qt::Key_Return);
        QCOMPARE(p.at<QLineEdit>("Text7")->text(), QStringLiteral("0000200"));
        QCOMPARE(p.text("Label19"), QStringLiteral("0611"));
        p.at<QLineEdit>("Text18")->setText(QStringLiteral("0699"));
        QTest::keyClick(p.at<QLineEdit>("Text18"), Qt::Key_Return);
        // A phone that matches nobody also clears the teacher found before, so no account stays on
        // screen under a number it does not belong to.
        QCOMPARE(p.prompter().last().text, texts::kPhoneNotStored);
        QVERIFY(p.text("Label10").isEmpty());
    }

    // A zero or an amount beyond what the program takes is refused with the tab's words (no longer "enter
    // the amount" for an amount that is there); nothing is booked.
    void amountRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero") << "0" << lt::kEnterPaidAmountSlip;
        // Twenty digits is also far more than the 500 in cash, so this row shows that the limit is
        // checked before the cash is.
        QTest::newRow("twenty digits") << "99999999999999999999" << amountBeyondLimit();
    }
    void amountRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TeacherPage p;
        p.f.openWith(QStringLiteral("500"));
        p.showAccount(QStringLiteral("200"));
        // The amount is typed instead of set, so it reaches Command21 the way a user's entry
        // would.
        test::typeText(p.at<QLineEdit>("Text8"), typed);
        p.at<QPushButton>("Command21")->click();
        QCOMPARE(p.prompter().last().text, isolateNumbers(message));
        // The focus returns to the amount so it can be corrected at once; the empty grid and the
        // untouched 500 show that nothing was booked.
        QCOMPARE(p.page->focusWidget(), p.at<QLineEdit>("Text8"));
        QCOMPARE(p.at<QTableWidget>("grd14")->rowCount(), 0);
        QCOMPARE(p.f.cca(), QStringLiteral("500"));
    }

    void payAndReverse()
    {
        TeacherPage p;
        p.f.openWith(QStringLiteral("500"));
        p.showAccount(QStringLiteral("200"));
        // 600 against 500 in cash is refused as a whole, with no part payment and no row in the
        // list.
        p.at<QLineEdit>("Text8")->setText(QStringLiteral("600"));
        p.at<QPushButton>("Command21")->click();
        QCOMPARE(p.prompter().last().text, lt::kNoCash);
        QCOMPARE(p.at<QTableWidget>("grd14")->rowCount(), 0);

        p.at<QLineEdit>("Text8")->setText(QStringLiteral("100"));
        p.at<QPushButton>("Command21")->click();
        QCOMPARE(p.prompter().last().text, sharedtexts::kDone);
        QVERIFY(p.at<QLineEdit>("Text8")->text().isEmpty());
        auto *payments = p.at<QTableWidget>("grd14");
        // Reading from column 1 leaves out column 0. What remains is date, time, amount and the
        // delete cell, so the amount is column 3 and the delete cell column 4, the numbers used in
        // the clicks below. The time is taken from the fixture's booker, not from the system
        // clock.
        QCOMPARE(gridRows(payments, 1), QStringList{"01/10/2012|" + p.f.booker().now.time().toString("HH:mm:ss") + "|100|حذف"});
        QCOMPARE(QStringList({p.text("Label16"), p.text("Label17")}), QStringList({"100", "2697"}));
        // The session keeps its own copy of the cash balance, which must follow the booking: 500 -
        // 100 = 400.
        QCOMPARE(p.f.context->session().panel(Session::CashBalance), QStringLiteral("400"));
        // The print button is off after a payment and comes on with the period view of Command25.
        QVERIFY(!p.at<QPushButton>("Command24")->isEnabled());

        // The period view lists the same payment and offers its print.
        p.at<QPushButton>("Command25")->click();
        QCOMPARE(payments->rowCount(), 1);
        QVERIFY(p.at<QPushButton>("Command24")->isEnabled());

        // Only the delete cell asks; No changes nothing.
        p.prompter().clear();
        test::clickGridCell(payments, 0, 3);
        QVERIFY(p.prompter().shown.isEmpty());
        p.prompter().yesNoAnswers = {false};
        test::clickGridCell(payments, 0, 4);
        QCOMPARE(p.prompter().last().text, QStringLiteral("هل تريد حقا حذف المبلغ 100"));
        QCOMPARE(p.f.cca(), QStringLiteral("400"));

        // Yes undoes the payment in every place it reached: the row goes, the paid figure returns
        // to 0, the due to 2797, and the cash to 500 both in the stored figure and in the session.
        p.prompter().yesNoAnswers = {true};
        test::clickGridCell(payments, 0, 4);
        QCOMPARE(p.prompter().last().text, sharedtexts::kDone);
        QCOMPARE(payments->rowCount(), 0);
        QCOMPARE(QStringList({p.text("Label16"), p.text("Label17")}), QStringList({"0", "2797"}));
        QCOMPARE(p.f.cca(), QStringLiteral("500"));
        QCOMPARE(p.f.context->session().panel(Session::CashBalance), QStringLiteral("500"));
        // The reversal also withdraws the print that the period view had offered.
        QVERIFY(!p.at<QPushButton>("Command24")->isEnabled());
    }

    // Found, shown and paid from the keyboard alone, the digits typed on an Arabic keyboard.
    void keyboardOnly()
    {
        TeacherPage p;
        p.f.openWith(QStringLiteral("500"));
        auto *serial = p.at<QLineEdit>("Text7");
        serial->setFocus();
        // Arabic digits are accepted: ٢٠٠ finds the same teacher as 200, and the box below shows
        // ١٢.٥ as 12.5.
        test::typeText(serial, QStringLiteral("٢٠٠"));
        QTest::keyClick(serial, Qt::Key_Return);
        QCOMPARE(p.text("Label10"), QStringLiteral("سالم"));
        // Space presses a focused button, so no mouse is needed to show the account or to pay.
        QTest::keyClick(p.at<QPushButton>("Command14"), Qt::Key_Space);
        QVERIFY(p.at<QWidget>("Picture12")->isVisible());
        test::typeText(p.at<QLineEdit>("Text8"), QStringLiteral("١٢.٥"));
        QCOMPARE(p.at<QLineEdit>("Text8")->text(), QStringLiteral("12.5"));
        QTest::keyClick(p.at<QPushButton>("Command21"), Qt::Key_Space);
        QCOMPARE(p.prompter().last().text, sharedtexts::kDone);
        // 500 - 12.5 = 487.5; the two payments of 2.5 in the loop bring it to 482.5.
        QCOMPARE(p.f.cca(), QStringLiteral("487.5"));
        // Enter in the amount or in the date pays, as in the other payment forms.
        for (const char *field : {"Text8", "DT7"}) {
            // Filled again on each round because a payment that goes through empties the box.
            p.at<QLineEdit>("Text8")->setText(QStringLiteral("2.5"));
            p.prompter().clear();
            QTest::keyClick(p.at<QWidget>(field), Qt::Key_Return);
            // The whole list of messages is compared, so one Enter must give exactly one payment.
            QCOMPARE(p.prompter().texts(), QStringList{sharedtexts::kDone});
        }
        QCOMPARE(p.f.cca(), QStringLiteral("482.5"));
    }

    // With the codes shown by their statements, a payment still books the teachers' last code.
    void statementModeBooksTheCode()
    {
        TeacherPage p({1366, 740}, QStringLiteral("0"));
        p.f.openWith(QStringLiteral("500"));
        p.showAccount(QStringLiteral("200"));
        p.at<QLineEdit>("Text8")->setText(QStringLiteral("10"));
        p.at<QPushButton>("Command21")->click();
        QCOMPARE(p.prompter().last().text, sharedtexts::kDone);
        // The newest row is the payment just made. It must carry both the code 21 and its
        // statement, even though the page showed statements only.
        QCOMPARE(p.f.value(QStringLiteral("SELECT cod || '|' || dec FROM Tcaisse ORDER BY rowid DESC LIMIT 1")).toString(),
                 QStringLiteral("21|أجور الأساتذة"));
    }

    // A row whose payment was taken back elsewhere (the cash-box movement) goes without a second booking.
    void staleRowIsDroppedWithoutBooking()
    {
        TeacherPage p;
        p.f.openWith(QStringLiteral("500"));
        p.showAccount(QStringLiteral("200"));
        p.at<QLineEdit>("Text8")->setText(QStringLiteral("100"));
        p.at<QPushButton>("Command21")->click();
        const qint64 aut = p.f.value(QStringLiteral("SELECT aut FROM Tpayprofesseurs")).toLongLong();
        // Reverses the payment directly in the ledger, behind the page's back, so the grid still
        // lists a payment that is no longer booked.
        QVERIFY(ledger::reverse(p.f.db(), CashFixture::reversal(ledger::ReversalSource::Movement, aut), p.f.booker()).done());
        // Counted after that reversal, so any further journal line must come from the click on the
        // stale row. A second reversal would also lift the cash from 500 to 600.
        const long long journal = p.f.count(QStringLiteral("Tjournal"));
        p.prompter().clear();
        p.prompter().yesNoAnswers = {true};
        test::clickGridCell(p.at<QTableWidget>("grd14"), 0, 4);
        QCOMPARE(p.at<QTableWidget>("grd14")->rowCount(), 0);
        QCOMPARE(p.f.count(QStringLiteral("Tjournal")), journal);
        QCOMPARE(p.f.cca(), QStringLiteral("500"));
    }

    void followUpCorner()
    {
        TeacherPage p;
        auto *grid = p.at<QTableWidget>("grd15");
        p.at<QDateEdit>("DT10")->setDate(QDate(2012, 10, 1));
        p.at<QPushButton>("Command16")->click();
        // Only the hourly lines count here, 4150 and 300; the percentage share of 0000200 does not
        // appear.
        QCOMPARE(gridRows(grid), QStringList({"0000300|أحمد|4150|0|4150", "0000200|سالم|300|0|300"}));
        // Changing a date empties the grid down to its columns, so a list never stands beside
        // dates it was not made for. Command16 must be pressed again to fill it.
        p.at<QDateEdit>("DT11")->setDate(QDate(2012, 10, 2));
        QCOMPARE(grid->columnCount(), 0);
        p.at<QPushButton>("Command16")->click();
        QCOMPARE(grid->rowCount(), 2);
        // The tab bar's signal is emitted directly in place of a mouse click; going to the tab at
        // index 0 clears the list too.
        emit p.at<QTabWidget>("SSTab4")->tabBar()->tabBarClicked(0);
        QCOMPARE(grid->columnCount(), 0);
    }

    void printsThroughTheWait()
    {
        TeacherPage p;
        // In place before the first print so that the documents are collected here and can be
        // counted.
        test::CapturedReports reports(*p.f.context);
        p.showAccount(QStringLiteral("200"));
        p.at<QPushButton>("Command15")->click();
        // The order matters for two pairs: Command16 makes the follow-up list before Command17
        // prints it, and Command25 turns on Command24 before that is clicked.
        p.at<QPushButton>("Command16")->click();
        p.at<QPushButton>("Command17")->click();
        p.at<QPushButton>("Command25")->click();
        p.at<QPushButton>("Command24")->click();
        QCOMPARE(int(reports.documents.size()), 3);
        // One row for the single percentage line of 0000200, and two rows as in the follow-up of
        // two teachers.
        QCOMPARE(p.f.count(QStringLiteral("cards.Tprofpourcentage")), 1);
        QCOMPARE(p.f.count(QStringLiteral("cards.Tpayprof")), 2);
        QCOMPARE(p.f.count(QStringLiteral("cards.Tprofpaspaye")), 0);
        // The buttons must be usable again when the prints are over.
        for (const char *name : {"Command15", "Command17", "Command24"})
            QVERIFY2(p.at<QPushButton>(name)->isEnabled(), name);
    }

    // Without the accounting right, no handler of the tab does anything.
    void rightCheckedInEveryHandler()
    {
        TeacherPage p;
        // The right is withdrawn after the page was opened, so the handlers must read it from the
        // session at each use and not remember it from the start. They do nothing, without a
        // message.
        p.f.context->session().setPanel(Session::RightAccounting, QStringLiteral("0"));
        p.showAccount(QStringLiteral("200"));
        QVERIFY(p.text("Label10").isEmpty());
        QVERIFY(p.prompter().shown.isEmpty());
        p.at<QPushButton>("Command16")->click();
        // The same click fills two rows in followUpCorner, where the right is held.
        QCOMPARE(p.at<QTableWidget>("grd15")->rowCount(), 0);
    }

    void screens_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 740);
        QTest::newRow("1024x680") << QSize(1024, 650);
    }
    void screens()
    {
        QFETCH(QSize, size);
        TeacherPage p(size);
        p.f.openWith(QStringLiteral("500"));
        p.showAccount(QStringLiteral("200"));
        p.at<QLineEdit>("Text8")->setText(QStringLiteral("100"));
        p.at<QPushButton>("Command21")->click();
        for (const char *name : {"Command14", "Command21", "Command23", "Command25", "Command24", "Command15"}) {
            auto *button = p.at<QPushButton>(name);
            // The visible region leaves out what the parents clip, so a button that is partly cut
            // off or lies outside the page fails here.
            QVERIFY2(button->visibleRegion().boundingRect().size() == button->size(), name);
        }
        // Writes pictures only when QALVOR_SCREENSHOTS names a folder; the first size gives, for
        // example, teacherpay-pay-1366x740.png. Without the variable the checks run alone.
        const auto shoot = [&](const char *corner) {
            if (!qEnvironmentVariableIsEmpty("QALVOR_SCREENSHOTS"))
                p.page->grab().save(QStringLiteral("%1/teacherpay-%2-%3x%4.png")
                                        .arg(qEnvironmentVariable("QALVOR_SCREENSHOTS"), QLatin1String(corner))
                                        .arg(size.width())
                                        .arg(size.height()));
        };
        shoot("pay");
        // The follow-up buttons are on the second page of SSTab4 and have no visible region until
        // it is in front, which is why they are checked separately from the payment buttons.
        p.at<QTabWidget>("SSTab4")->setCurrentIndex(1);
        p.at<QPushButton>("Command16")->click();
        for (const char *name : {"Command16", "Command17"}) {
            auto *button = p.at<QPushButton>(name);
            QVERIFY2(button->visibleRegion().boundingRect().size() == button->size(), name);
        }
        shoot("followup");
    }
};

// Registers the class with the test program; the .moc include after it is needed because a
// Q_OBJECT class is defined in a .cpp file.
QALVOR_TEST(TeacherPayTabTest)
#include "teacherpaytab_test.moc"
