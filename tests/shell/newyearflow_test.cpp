/*
 * Drives the main window from the past year's balance sheet to an opened new year and checks which
 * figures are carried over. The fixture books the past year through the ledger; the test computes
 * the closing figures directly from the accounts, then works the page and the panel with clicks.
 * After the switch it computes the new year's sheet in the same way and compares the two lists.
 * Answers for the prompter must be queued before the click that asks, because the question is put
 * while the click is still being handled.
 */
#include "accounting/statements.h"
#include "cashdesk/cashfixture.h"
#include "core/session.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"
#include "shell/widgets/mainwindow.h"
#include "years/newyeartexts.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace qalvor;
using namespace qalvor::ledger;
using qalvor::test::CashFixture;
using qalvor::test::control;

namespace {

// The label picked in the panel's year list, and afterwards expected both as the session's working
// year and in its year panel.
const QString kNext = QStringLiteral("2013-2014");

// A year booked from its first day to the spring: the period the sheet shows (September and October)
// leaves out the spring's expense, deposit and teacher payment.
struct PastYear : CashFixture {
    PastYear()
    {
        openWith(QStringLiteral("100"));
        struct Booking {
            Operation operation;
            const char *amount;
            QDate day;
        };
        // The teacher payments tell the periods apart: up to 31 October they come to 200, over the
        // whole year to 200 + 80 = 280.
        const Booking bookings[] = {{Operation::Capital, "5000", QDate(2012, 10, 1)},
                                    {Operation::StudentPayment, "1500", QDate(2012, 10, 1)},
                                    {Operation::TeacherPayment, "200", QDate(2012, 10, 1)},
                                    {Operation::Expense, "250", QDate(2013, 3, 10)},
                                    {Operation::BankDeposit, "400", QDate(2013, 3, 10)},
                                    {Operation::TeacherPayment, "80", QDate(2013, 3, 10)}};
        for (const Booking &b : bookings) {
            PostingRequest r = request(b.operation, QLatin1String(b.amount));
            r.date = b.day;
            // Booked on the day itself, as the office would have.
            const Outcome outcome = ledger::post(db(), r, {QStringLiteral("admin"), QDateTime(b.day, QTime(10, 0))});
            // Stops the whole run: with a booking missing, the later comparisons would be made on
            // other figures.
            if (!outcome.done())
                qFatal("posting failed: %s", qPrintable(outcome.message));
        }
    }
};

// Both sides of the final comparison are built here, so they share the order and the number
// format.
QStringList carriedFigures(const accounting::BalanceSheet &sheet)
{
    return {sheet.capital.toText(), sheet.bank.toText(), sheet.cash.toText()};
}

} // namespace

class NewYearFlowTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds this by its _data suffix and runs the test once per row, each time with a
    // fresh PastYear and window.
    void newYearFromTheBalanceSheet_data()
    {
        QTest::addColumn<QSize>("screen");
        for (const QSize screen : {QSize(1366, 768), QSize(1024, 680)})
            QTest::addRow("%dx%d", screen.width(), screen.height()) << screen;
    }
    // The balance sheet's button opens the panel after the warning built from the figures shown; the
    // confirmation carries the whole past year's capital, bank and cash, whatever period was shown,
    // puts the program on the new year and closes the page.
    void newYearFromTheBalanceSheet()
    {
        QFETCH(QSize, screen);
        PastYear f;
        const accounting::Period wholeYear{QDate(2012, 9, 15), QDate(2013, 9, 14)};
        // Must be read before the switch: the same f.context->year() is used at the end for the
        // new year's sheet.
        const QStringList closing =
            carriedFigures(accounting::statementsOf(f.context->year(), ExactNumber(), wholeYear).balanceSheet);
        shell::MainWindow window(*f.context);
        Session &session = f.context->session();
        session.setPanel(Session::Year, QStringLiteral("2012-2013"));
        for (int n = 1; n <= 8; ++n)
            session.setPanel(n, QStringLiteral("1"));
        session.setPanel(Session::User, QStringLiteral("admin"));
        session.setLoggedIn(true);
        window.resize(screen);
        window.show();
        window.findChild<QAction *>(QStringLiteral("comp"))->trigger();
        // Moves the slide on by hand instead of waiting for a timer; the limit of 20 steps keeps a
        // slide that does not end from hanging the test.
        for (int i = 0; i < 20 && window.isSliding(); ++i)
            window.slideStep();
        // A QPointer turns null when its widget is destroyed, which the check for the closed page
        // relies on.
        const QPointer<QWidget> page = window.currentPage();
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("comptabilite"));
        auto *button = control<QPushButton>(page, "Command8");
        QVERIFY(!button->isEnabled());
        control<QDateEdit>(page, "DT1")->setDate(QDate(2012, 9, 15));
        control<QDateEdit>(page, "DT2")->setDate(QDate(2012, 10, 31));
        QTest::mouseClick(control<QPushButton>(page, "Command31"), Qt::LeftButton);
        QVERIFY(button->isEnabled());
        const QStringList shown = {control<QLabel>(page, "Label15")->text(), control<QLabel>(page, "Label8")->text(),
                                   control<QLabel>(page, "Label9")->text()};
        // If the two lists were equal, the last comparison would also pass when the shown period's
        // figures had been carried.
        QVERIFY(shown != closing);
        QCOMPARE(control<QLabel>(page, "Label42")->text(), QStringLiteral("200"));

        auto &prompter = test::prompterOf(*f.context);
        prompter.yesNoAnswers = {true};
        auto *tabs = control<QTabWidget>(page, "SSTab1");
        tabs->setCurrentWidget(button->parentWidget());
        QTest::mouseClick(button, Qt::LeftButton);
        using namespace years::newyeartexts;
        // value(0) gives an empty text when nothing was asked, so a missing warning fails here
        // instead of reading past the list.
        QVERIFY(prompter.texts().value(0).contains(kTeachersDebts + QStringLiteral("200") + kToSettle));
        auto *panel = control<QWidget>(page, "Picture12");
        QVERIFY(panel->isVisible());
        QCOMPARE(control<QLabel>(panel, "Label26")->text(), QStringLiteral("2012-2013"));

        auto *years = control<QComboBox>(panel, "Combo8");
        years->setCurrentIndex(years->findText(kNext));
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the
        // signal is sent by hand.
        emit years->activated(years->currentIndex());
        QCOMPARE(control<QDateEdit>(panel, "DT4")->date(), QDate(2013, 10, 1));
        QCoreApplication::processEvents();
        auto *confirm = control<QPushButton>(panel, "Command9");
        // Maps the button's corner into the page's coordinates: the whole button must lie on the
        // page, on the smaller screen too.
        QVERIFY(page->rect().contains(QRect(confirm->mapTo(page, QPoint()), confirm->size())));
        if (qEnvironmentVariableIsSet("QALVOR_SHOTS"))
            window.grab().save(QStringLiteral("%1/newyearpage-%2.png").arg(qEnvironmentVariable("QALVOR_SHOTS")).arg(screen.width()));
        // Drops the warning already recorded, so that the next check sees only what the
        // confirmation shows.
        prompter.clear();
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{kNewYearOpened});
        QCOMPARE(f.context->session().workingYear(), kNext);
        QCOMPARE(f.context->session().panel(Session::Year), kNext);
        // Runs the deletions left waiting by deleteLater, which need not happen without a return
        // to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(page.isNull());
        QVERIFY(!window.currentPage());

        // The new year opens with the past year's closing figures: its own sheet shows them again.
        const accounting::Period newYear{QDate(2013, 10, 1), QDate(2014, 9, 30)};
        QCOMPARE(carriedFigures(accounting::statementsOf(f.context->year(), ExactNumber(), newYear).balanceSheet), closing);
    }
};

QALVOR_TEST(NewYearFlowTest)
#include "newyearflow_test.moc"
