/*
 * Drives the accounting page as a user would, with clicks, date pickers and tabs, and reads its
 * grids and labels back as text. Each test makes Books, a small set of posted operations, and then
 * a Page that logs in and shows the widget over them. The statements stay empty until Command31 is
 * pressed; after that the journal tab and the account ledger can each be rebuilt for a period of
 * their own. The last tests look at layout and the cursor, so they need the page shown at a given
 * size.
 */
#include "accounting/widgets/comptabilitepage.h"
#include "cashdesk/cashfixture.h"
#include "core/session.h"
#include "core/sharedtexts.h"
#include "revenuefixture.h"
#include "support/scriptedprompter.h"
#include "support/testfolder.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace qalvor;
using namespace qalvor::ledger;
using qalvor::test::control;
using qalvor::test::CashFixture;

namespace {

// A student payment of 1500 and an expense of 250 after an opening of 100.
struct Books : CashFixture {
    // The opening comes first, as in any year's books. The later tests count on these exact sums:
    // 100 + 1500 - 250 leaves 1350 in the cash box.
    Books()
    {
        openWith(QStringLiteral("100"));
        for (const auto &[operation, amount] : {std::pair{Operation::StudentPayment, "1500"}, std::pair{Operation::Expense, "250"}}) {
            PostingRequest r = request(operation, QLatin1String(amount));
            r.fields[Field::Receipt] = QStringLiteral("1");
            const Outcome outcome = ledger::post(db(), r, booker());
            // The program stops here if a posting fails, because every expectation below rests on
            // both being in the journal.
            if (!outcome.done())
                qFatal("posting failed: %s", qPrintable(outcome.message));
        }
    }
};

struct Page {
    ComptabilitePage page;

    // The tests create the books first and the page second, so the page is destroyed before the
    // context it was built on.
    explicit Page(AppContext &context, const QSize &size = QSize(1366, 680))
        : page(context)
    {
        test::accounting::logInWithAccounting(context);
        page.resize(size);
        page.show();
    }
    template <class T>
    T *child(const char *name) const
    {
        // Widgets are found by name, so renaming one in the page breaks these tests when they run,
        // not when they are compiled.
        return control<T>(&page, name);
    }
    void click(const char *button) const { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    QStringList rows(const char *grid) const { return test::gridRows(child<QTableView>(grid)); }
    // Joins the label texts with bars in the order asked for, so that one comparison covers
    // several figures.
    QString figures(std::initializer_list<const char *> names) const
    {
        QStringList texts;
        for (const char *name : names)
            texts << child<QLabel>(name)->text();
        return texts.join(u'|');
    }
};

} // namespace

class StatementsPageTest : public QObject {
    Q_OBJECT
private slots:
    // Before the top bar's show, the statements hold nothing and the new year cannot be opened.
    void opensEmpty()
    {
        Books books;
        const Page p(*books.context);
        QCOMPARE(p.rows("grd2"), QStringList());
        QCOMPARE(p.child<QComboBox>("Combo1")->count(), 0);
        QCOMPARE(p.figures({"Label25", "Label1", "Label7", "Label8", "Label9", "Label43"}), QStringLiteral("0|0|0|0|0|0"));
        QCOMPARE(p.child<QLabel>("Label31(75)")->text(), QStringLiteral("********"));
        QVERIFY(!p.child<QPushButton>("Command8")->isEnabled());
    }

    // One press fills every statement of the year; the archive keeps the new year's button disabled.
    void showFillsEveryStatement_data()
    {
        QTest::addColumn<QString>("yearKind");
        QTest::addColumn<bool>("newYear");
        QTest::newRow("year in use") << QStringLiteral("السنة الدراسية") << true;
        QTest::newRow("archive") << sharedtexts::kYearKindArchive << false;
    }
    void showFillsEveryStatement()
    {
        QFETCH(QString, yearKind);
        QFETCH(bool, newYear);
        Books books;
        // The kind of year is set before the page is built, so the page meets it from the start.
        books.context->session().setPanel(Session::YearKind, yearKind);
        const Page p(*books.context);
        p.click("Command31");
        // The year's four opening entries, then the two postings and the totals.
        QCOMPARE(p.rows("grd1").size(), 13);
        // Debits are 100 + 1500 + 250 = 1850. The opening counts here once on each side.
        QCOMPARE(p.rows("grd1").last(), QStringLiteral("1850|1850|||المجموع||||"));
        // The eight opening lines fill rows 0 to 7, so row 8 is the debit line of the student
        // payment.
        QCOMPARE(p.rows("grd1").at(8).section(u'|', 0, 3), QStringLiteral("1500|0|من حـ|الصندوق"));
        // Row 2 is the cash box: 100 + 1500 debited, 100 + 250 credited.
        QCOMPARE(p.rows("grd2").at(2), QStringLiteral("1600|350|الصندوق"));
        QCOMPARE(p.rows("grd2").last(), QStringLiteral("1850|1850|المجموع"));
        // This grid shows balances, 1600 - 350 = 1250. It is 100 less than the cash on the balance
        // sheet, since the opening stands on both sides of the account.
        QCOMPARE(p.rows("grd3").at(2), QStringLiteral("1250|0|الصندوق"));
        QCOMPARE(p.rows("grd3").at(3), QStringLiteral("0|1500|التلاميذ"));
        QCOMPARE(p.rows("grd3").last(), QStringLiteral("1500|1500|المجموع"));
        QCOMPARE(p.child<QComboBox>("Combo1")->count(), 9);
        // The accounts are offered but none is chosen, so no ledger is built until the user picks
        // one.
        QCOMPARE(p.child<QComboBox>("Combo1")->currentIndex(), -1);
        QCOMPARE(p.rows("grd6").size(), 1);
        QCOMPARE(p.rows("grd8"), QStringList({"250|أدوات|01/10/2012"}));
        // 1350 is the opening of 100 plus 1500 less 250. With nothing in the bank it is also the
        // sheet's total, on both sides.
        QCOMPARE(p.figures({"Label8", "Label9", "Label19", "Label18"}), QStringLiteral("0|1350|1350|1350"));
        QCOMPARE(p.child<QPushButton>("Command8")->isEnabled(), newYear);
    }

    // The journal, the ledger and the income statement's details show every date as on paper, the
    // books' expense of 1 October among them.
    void datesAsOnPaper_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("column");
        // The column is the position of the date within a row's bar-separated text, and it differs
        // from grid to grid.
        QTest::newRow("journal") << QStringLiteral("grd1") << 6;
        QTest::newRow("ledger") << QStringLiteral("grd4") << 3;
        QTest::newRow("income statement's expenses") << QStringLiteral("grd8") << 2;
    }
    void datesAsOnPaper()
    {
        QFETCH(QString, grid);
        QFETCH(int, column);
        Books books;
        const Page p(*books.context);
        p.click("Command31");
        auto *accounts = p.child<QComboBox>("Combo1");
        accounts->setCurrentIndex(accounts->findText(QStringLiteral("الصندوق")));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is emitted by hand. Without it the ledger grid would stay unbuilt.
        emit accounts->activated(accounts->currentIndex());
        const QRegularExpression paper(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
        QStringList dates;
        // Totals and blank rows have no date.
        for (const QString &row : p.rows(qPrintable(grid))) {
            const QString date = row.section(u'|', column, column);
            QVERIFY2(date.isEmpty() || paper.match(date).hasMatch(), qPrintable(row));
            dates << date;
        }
        // Empty dates pass in the loop above, so a grid without any dates would pass too. This
        // asks for one real date.
        QVERIFY2(dates.contains(QStringLiteral("01/10/2012")), qPrintable(dates.join(u',')));
    }

    // On the page as a 1024 by 680 screen leaves it, the trial balance shows its nine accounts and
    // their totals whole, every name in full, with no scrolling.
    void trialBalanceWholeOnASmallScreen_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::newRow("sums") << QStringLiteral("grd2");
        QTest::newRow("balances") << QStringLiteral("grd3");
    }
    void trialBalanceWholeOnASmallScreen()
    {
        QFETCH(QString, grid);
        Books books;
        const Page p(*books.context, QSize(939, 640));
        auto *tabs = p.child<QTabWidget>("SSTab1");
        auto *table = p.child<QTableWidget>(qPrintable(grid));
        // Brings the tab that holds the grid to the front, since the page of a hidden tab is not
        // laid out at its real size and the measurements below would mean nothing.
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tabs->widget(tab)->isAncestorOf(table))
                tabs->setCurrentIndex(tab);
        }
        p.click("Command31");
        // Layout and resize events are posted and may post others in turn, so the queue is run a
        // few times before measuring.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(table->rowCount(), 10);
        // A scroll bar whose maximum is 0 has nothing to scroll to. The checks on rows and columns
        // below add that the contents really fit.
        QCOMPARE(table->verticalScrollBar()->maximum(), 0);
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        for (int row = 0; row < table->rowCount(); ++row) {
            QVERIFY(table->rowViewportPosition(row) + table->rowHeight(row) <= table->viewport()->height());
            // Column 2 holds the account's name. The comparison is strict: a column exactly as
            // wide as the text would have no room for the cell's margins.
            QVERIFY(table->columnWidth(2) > table->fontMetrics().horizontalAdvance(table->item(row, 2)->text()));
        }
    }

    // Work that reads a whole period shows the wait cursor while it runs (seen here from the message of
    // a read that fails), and the cursor comes back however it ends.
    void longWorkShowsTheWaitCursor_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("statements") << QStringLiteral("Command31");
        QTest::newRow("journal") << QStringLiteral("Command17");
        QTest::newRow("class revenue over the year") << QStringLiteral("Command7");
    }
    void longWorkShowsTheWaitCursor()
    {
        QFETCH(QString, button);
        Books books;
        const Page p(*books.context);
        // Without these tables the work behind each button fails on a read and ends in a message,
        // the one moment at which the test can look at the cursor while the work is still under
        // way.
        books.db().run(QStringLiteral("DROP TABLE Tjournal"));
        books.db().run(QStringLiteral("DROP TABLE Tcompteetudiants"));
        ScriptedPrompter &prompter = test::prompterOf(*books.context);
        // -1 stands for no message yet. The callback records the cursor at the first message and
        // leaves it alone at later ones.
        int shownWith = -1;
        prompter.whileShown = [&shownWith] {
            if (shownWith < 0)
                shownWith = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        };
        p.click(qPrintable(button));
        QVERIFY(!prompter.shown.isEmpty());
        QCOMPARE(shownWith, int(Qt::WaitCursor));
        // The override cursor must be gone after the failure as well; Qt stacks these cursors, so
        // one missing restore would leave the whole application waiting.
        QVERIFY(!QApplication::overrideCursor());
    }

    // Choosing an account builds its ledger for the period the pickers hold at that moment.
    void ledgerFollowsThePickers()
    {
        Books books;
        const Page p(*books.context);
        p.click("Command31");
        auto *accounts = p.child<QComboBox>("Combo1");
        // Does what a user's choice does: sets the index and then emits activated, also when the
        // same account is chosen again.
        const auto choose = [accounts](const QString &account) {
            const int index = accounts->findText(account);
            accounts->setCurrentIndex(index);
            emit accounts->activated(index);
        };
        choose(QStringLiteral("الصندوق"));
        // The opening posts the cash box on both sides, so its first line names the cash box as
        // its own partner.
        QCOMPARE(p.rows("grd4").first().section(u'|', 0, 1), QStringLiteral("100|الصندوق"));
        QCOMPARE(p.rows("grd4").at(1).section(u'|', 0, 1), QStringLiteral("1500|التلاميذ"));
        // 1600 on the debit side against 350 on the credit side leaves 1250, entered on the
        // smaller side after its two lines.
        QCOMPARE(p.rows("grd5").at(2).section(u'|', 0, 1), QStringLiteral("1250|رصيد محول"));
        QCOMPARE(p.figures({"Label25"}), QStringLiteral("حساب مفتوح"));
        // Both postings are of 1 October, so a period starting the next day is empty. Changing the
        // picker does not rebuild the ledger, hence the second choice of the same account.
        p.child<QDateEdit>("DT1")->setDate(QDate(2012, 10, 2));
        choose(QStringLiteral("الصندوق"));
        QCOMPARE(p.rows("grd4"), QStringList({"|||", "0|المجموع||", "|||"}));
        QCOMPARE(p.figures({"Label25"}), QStringLiteral("حساب مغلق"));
        // The trial balance keeps the period of the last press.
        QCOMPARE(p.rows("grd2").at(2), QStringLiteral("1600|350|الصندوق"));
    }

    // The journal tab lists its own period; the top bar's press lists the statements' period again.
    void journalTabListsItsOwnPeriod()
    {
        Books books;
        const Page p(*books.context);
        // The journal tab has two pickers of its own, set here to the same day, which makes a
        // period of one day.
        p.child<QDateEdit>("DT23")->setDate(QDate(2012, 9, 15));
        p.child<QDateEdit>("DT24")->setDate(QDate(2012, 9, 15));
        p.click("Command17");
        // The opening day holds the year's four opening entries; the cash box's comes last.
        QCOMPARE(p.rows("grd1").size(), 9);
        // The other opening entries carry nothing, so the cash box's 100 is the whole total.
        QCOMPARE(p.rows("grd1").last(), QStringLiteral("100|100|||المجموع||||"));
        auto *grid = p.child<QTableView>("grd1");
        p.child<QTabWidget>("SSTab1")->setCurrentIndex(6);
        // The capital and cash carried from the past year name it left to right on the screen, where
        // "2012-2011" came out before.
        const QString shown = test::linesSeen(grid->viewport()).join(u'\n');
        // In right-to-left text the two years can change places around the hyphen when painted.
        // The test therefore looks at the lines as seen on the screen, where the stored text would
        // not show the difference.
        QVERIFY2(shown.count(QStringLiteral("2011-2012")) == 8 && !shown.contains(QStringLiteral("2012-2011")), qPrintable(shown));
        // Row 6 is the first line of the fourth opening entry and column 3 its account. The click
        // puts the full name in the tooltip.
        test::clickGridCell(grid, 6, 3);
        QCOMPARE(grid->toolTip(), QStringLiteral("الصندوق"));
        // The end now lies a day before the start. That gives an empty journal with its totals
        // row, and no message is expected.
        p.child<QDateEdit>("DT24")->setDate(QDate(2012, 9, 14));
        p.click("Command17");
        QCOMPARE(p.rows("grd1"), QStringList({"0|0|||المجموع||||"}));
        p.click("Command31");
        QCOMPARE(p.rows("grd1").size(), 13);
    }

    // ">" and "<" switch the panels and change nothing.
    void incomePanelsSwitch()
    {
        Books books;
        const Page p(*books.context);
        p.click("Command31");
        const QString band = p.figures({"Label1", "Label3", "Label4", "Label50", "Label5", "Label6", "Label51", "Label7"});
        // isHidden tells whether this panel itself was hidden. isVisible would also be false
        // whenever the panel's tab is not the current one, and this test does not choose a tab.
        QVERIFY(!p.child<QWidget>("Picture14")->isHidden());
        p.click("Command11");
        QVERIFY(!p.child<QWidget>("Picture15")->isHidden());
        QVERIFY(p.child<QWidget>("Picture14")->isHidden());
        p.click("Command12");
        QVERIFY(!p.child<QWidget>("Picture14")->isHidden());
        QCOMPARE(p.figures({"Label1", "Label3", "Label4", "Label50", "Label5", "Label6", "Label51", "Label7"}), band);
        // The expense of the books, unchanged after switching to the other panel and back.
        QCOMPARE(p.figures({"Label51"}), QStringLiteral("250"));
    }

    // Each statement tab over a busy period, at the office's screen and at the smallest one: no
    // button clipped.
    void screens_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1024x680") << QSize(1024, 680);
    }
    void screens()
    {
        QFETCH(QSize, size);
        Books books;
        const QList<Operation> kinds = {Operation::StudentPayment, Operation::TeacherPayment, Operation::Expense,
                                        Operation::PartnerPaysIn,  Operation::PartnerPaidByCash, Operation::Capital,
                                        Operation::BankDeposit,    Operation::StaffPayment};
        // Ten postings of each of the eight kinds, with amounts from 100 to 653, spread over the
        // 17 days from 15 September to 1 October.
        for (int i = 0; i < 80; ++i) {
            PostingRequest r = books.request(kinds.at(i % kinds.size()), QString::number(100 + i * 7));
            // Receipt numbers start at 100, which keeps them clear of the 1 used by Books.
            r.fields[Field::Receipt] = QString::number(100 + i);
            r.date = QDate(2012, 9, 15).addDays(i % 17);
            ledger::post(books.db(), r, books.booker());
        }
        Page p(*books.context, size);
        p.click("Command31");
        auto *tabs = p.child<QTabWidget>("SSTab1");
        // The order matters for tab 4: "income" is taken on the first panel, and "detail" then
        // switches to the second, where Command12 is the button to check.
        const struct {
            int tab;
            const char *name;
            QStringList buttons;
        } shots[] = {{3, "balance", {"Command8"}},
                     {4, "income", {"Command11"}},
                     {4, "detail", {"Command12"}},
                     {5, "trial", {}},
                     {6, "journal", {"Command17"}}};
        for (const auto &shot : shots) {
            tabs->setCurrentIndex(shot.tab);
            if (QLatin1String(shot.name) == QLatin1String("detail"))
                p.click("Command11");
            QApplication::processEvents();
            // Command31 belongs to the top bar, so it has to be whole whichever tab is in front.
            for (const QString &name : shot.buttons + QStringList{QStringLiteral("Command31")}) {
                auto *button = p.child<QPushButton>(qPrintable(name));
                // visibleRegion leaves out whatever a parent's edges cut off, so equal sizes mean
                // the whole button is on the screen. A hidden button has an empty region and fails
                // as well.
                QCOMPARE(button->visibleRegion().boundingRect().size(), button->size());
            }
            // Pictures are saved only when the variable names a folder, for example as
            // statements-income-1366x768.png. The checks do not depend on them.
            if (!qEnvironmentVariableIsEmpty("QALVOR_SCREENSHOTS"))
                p.page.grab().save(QStringLiteral("%1/statements-%2-%3x%4.png")
                                       .arg(qEnvironmentVariable("QALVOR_SCREENSHOTS"), QLatin1String(shot.name))
                                       .arg(size.width())
                                       .arg(size.height()));
        }
    }
};

QALVOR_TEST(StatementsPageTest)
#include "statementspage_test.moc"
