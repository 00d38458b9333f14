/*
 * Checks that the accounting page's handlers look at the user's right when clicked, not only when
 * the page is opened. Each row of handlers() names one action, with the steps that lead up to it
 * kept apart from the click itself. The test runs every row twice on a fresh OpenPage, once with
 * the right and once after withdrawing it, and compares OpenPage::state() from just before and
 * just after the click. What state() leaves out, the test cannot notice.
 */
#include "cashdesk/cashfixture.h"
#include "classes/classstorage.h"
#include "core/session.h"
#include "shell/widgets/accountingpagebuild.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

using namespace qalvor;
using namespace qalvor::ledger;
using qalvor::test::CashFixture;
using qalvor::test::control;

namespace {

// A class, a student's payment under receipt 12 and an expense, booked by a user holding every right,
// with the accounting page open as the program builds it.
struct OpenPage : CashFixture {
    // Built without a parent, so this pointer is its only owner. As a member of the derived struct
    // it is destroyed before the CashFixture base, so the page goes before the context it was
    // built on.
    std::unique_ptr<QWidget> page;

    OpenPage()
    {
        Session &session = context->session();
        // Walks the panel numbers from one right to the other, so a right is granted here only if
        // its number lies between these two.
        for (int right = Session::RightAdministration; right <= Session::RightArchives; ++right)
            session.setPanel(right, QStringLiteral("1"));
        session.setPanel(Session::User, QStringLiteral("admin"));
        session.setLoggedIn(true);
        classes::insertClass(db(), QStringLiteral("الأولى"));
        openWith(QStringLiteral("100"));
        PostingRequest paid = request(Operation::StudentPayment, QStringLiteral("1500"));
        // The number showReceipt() and the lookup rows type; change them together.
        paid.fields[Field::Receipt] = QStringLiteral("12");
        for (const PostingRequest &r : {paid, request(Operation::Expense, QStringLiteral("250"))}) {
            const Outcome outcome = ledger::post(db(), r, booker());
            // Aborts the whole run, since rows compared over a ledger without these postings would
            // prove little.
            if (!outcome.done())
                qFatal("posting failed: %s", qPrintable(outcome.message));
        }
        page.reset(shell::newAccountingPage(*context, nullptr));
        page->resize(1366, 768);
        page->show();
    }

    template <class T>
    T *at(const char *name) const
    {
        return control<T>(page.get(), name);
    }
    void click(const char *button) const { QTest::mouseClick(at<QPushButton>(button), Qt::LeftButton); }
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so it is emitted by hand. A text the list lacks gives index -1, which leaves the box with no
    // choice.
    void choose(const char *box, const QString &text) const
    {
        auto *combo = at<QComboBox>(box);
        const int index = combo->findText(text);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    void type(const char *box, const QString &text) const
    {
        // Emptied first, so the box ends up with this text alone and not with an earlier value in
        // front of it.
        at<QLineEdit>(box)->clear();
        test::typeText(at<QLineEdit>(box), text);
    }
    // Starting point of the rows that judge, annotate or correct a receipt: looks up the one
    // booked by the constructor.
    void showReceipt() const
    {
        type("Text1", QStringLiteral("12"));
        click("Command13");
    }

    // Everything the page shows beside the lists' choices, which are the user's own, and everything the
    // click could have written or asked.
    QStringList state()
    {
        QStringList parts;
        for (const QWidget *widget : page->findChildren<QWidget *>()) {
            // Widgets without a name, such as Qt's own inner helpers, are skipped; a control has
            // to be named to be watched.
            if (widget->objectName().isEmpty())
                continue;
            // Visibility is taken relative to the page, so a control on a tab not in front counts
            // as hidden. A Text1 holding 12 gives "Text1+12" in view and "Text1-12" out of it.
            QString part = widget->objectName() + (widget->isVisibleTo(page.get()) ? u'+' : u'-');
            // The first matching type decides what is recorded. A combo box gives only its number
            // of entries, so filling a list shows up but picking from it does not; other kinds of
            // widget give name and visibility alone.
            if (const auto *label = qobject_cast<const QLabel *>(widget))
                part += label->text();
            else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
                part += edit->text();
            else if (const auto *box = qobject_cast<const QComboBox *>(widget))
                part += QString::number(box->count());
            else if (const auto *grid = qobject_cast<const QTableView *>(widget))
                part += test::gridRows(grid).join(u'/');
            parts << part;
        }
        const ScriptedPrompter &prompter = test::prompterOf(*context);
        // Both the number of prompts and their texts, so a message repeated word for word still
        // changes the state.
        parts << QString::number(prompter.shown.size()) << prompter.texts();
        // All rows joined in one string, so a changed value is seen even when the number of rows
        // stays the same.
        parts << value(QStringLiteral("SELECT group_concat(rec || '|' || mon || '|' || act, '/') FROM Tcontrolerecu")).toString();
        // File names only: an exported sheet shows up as a new name, while a file rewritten under
        // its old name does not.
        parts << QDir(context->folder()).entryList(QDir::Files);
        return parts;
    }
};

// prepare runs with the right still held and before the first snapshot, so its effects are never
// counted; click must hold only the action under test.
struct Handler {
    const char *name;
    std::function<void(OpenPage &)> prepare;
    std::function<void(OpenPage &)> click;
};

const QList<Handler> &handlers()
{
    const auto nothing = [](OpenPage &) {};
    // Built once, at the first call. The test's rows refer to entries by index, so the data
    // function and the test must both read this same list.
    static const QList<Handler> list = {
        {"statements shown", nothing, [](OpenPage &p) { p.click("Command31"); }},
        {"account ledger chosen", [](OpenPage &p) { p.click("Command31"); },
         [](OpenPage &p) { p.choose("Combo1", QStringLiteral("الصندوق")); }},
        {"journal listed",
         [](OpenPage &p) {
             // Dates are set while preparing, so their own change on screen is not taken for an
             // effect of the listing.
             p.at<QDateEdit>("DT23")->setDate(QDate(2012, 9, 15));
             p.at<QDateEdit>("DT24")->setDate(QDate(2012, 10, 1));
         },
         [](OpenPage &p) { p.click("Command17"); }},
        {"class revenue over the year", nothing, [](OpenPage &p) { p.click("Command7"); }},
        {"class revenue in a month", [](OpenPage &p) { p.choose("Combo6", QStringLiteral("اكتوبر")); },
         [](OpenPage &p) { p.click("Command6"); }},
        {"one class over the months", [](OpenPage &p) { p.choose("Combo7", QStringLiteral("الأولى")); },
         [](OpenPage &p) { p.click("Command4"); }},
        {"one class in a month",
         [](OpenPage &p) {
             p.choose("Combo3", QStringLiteral("الأولى"));
             // October is picked as "10" in this box, but by its name in Combo6 above.
             p.choose("Combo5", QStringLiteral("10"));
         },
         [](OpenPage &p) { p.click("Command3"); }},
        {"annual payments' class chosen", [](OpenPage &p) { p.type("Text5", QStringLiteral("55")); },
         [](OpenPage &p) { p.choose("Combo2", QStringLiteral("الأولى")); }},
        {"annual payments' sheet built",
         [](OpenPage &p) {
             p.choose("Combo2", QStringLiteral("الأولى"));
             p.type("Text5", QStringLiteral("100"));
         },
         [](OpenPage &p) { p.click("Command5"); }},
        {"annual payments' sheet exported",
         [](OpenPage &p) {
             p.choose("Combo2", QStringLiteral("الأولى"));
             p.type("Text5", QStringLiteral("100"));
             // Builds the sheet, the previous row's action, beforehand, so that only the export is
             // measured.
             p.click("Command5");
         },
         [](OpenPage &p) { p.click("Command2"); }},
        {"receipt looked up", [](OpenPage &p) { p.type("Text1", QStringLiteral("12")); },
         [](OpenPage &p) { p.click("Command13"); }},
        {"receipt looked up by Enter", [](OpenPage &p) { p.type("Text1", QStringLiteral("12")); },
         [](OpenPage &p) { QTest::keyClick(p.at<QLineEdit>("Text1"), Qt::Key_Return); }},
        {"receipt judged sound", [](OpenPage &p) { p.showReceipt(); }, [](OpenPage &p) { p.click("Command14"); }},
        {"receipt judged unsound", [](OpenPage &p) { p.showReceipt(); }, [](OpenPage &p) { p.click("Command15"); }},
        {"receipt's note confirmed",
         [](OpenPage &p) {
             p.showReceipt();
             p.type("Text2", QStringLiteral("ناقص توقيع"));
         },
         [](OpenPage &p) { p.click("Command16"); }},
        {"quick entry of a check",
         [](OpenPage &p) {
             // Unlike the rows above, no lookup comes first: the number and the amount are typed
             // straight in, and Enter in Text2 is the action.
             p.type("Text1", QStringLiteral("13"));
             p.type("Text2", QStringLiteral("250"));
         },
         [](OpenPage &p) { QTest::keyClick(p.at<QLineEdit>("Text2"), Qt::Key_Return); }},
        {"receipts listed",
         [](OpenPage &p) {
             p.at<QDateEdit>("DT21")->setDate(QDate(2012, 9, 15));
             p.at<QDateEdit>("DT22")->setDate(QDate(2012, 10, 1));
         },
         [](OpenPage &p) { p.click("Command1"); }},
        {"check corrected",
         [](OpenPage &p) {
             // Brings the third tab forward, so that the grid is in view when its cell is clicked.
             p.at<QTabWidget>("SSTab1")->setCurrentIndex(2);
             p.showReceipt();
             p.click("Command14");
             // Queued ahead because the question comes up during the click. With the right
             // withdrawn the answer just stays in the queue, which state() does not look at.
             test::prompterOf(*p.context).inputAnswers.push_back(QStringLiteral("260"));
         },
         [](OpenPage &p) { test::clickGridCell(p.at<QTableView>("grd11"), 0, 2); }},
        {"new year asked for", [](OpenPage &p) { p.click("Command31"); }, [](OpenPage &p) { p.click("Command8"); }},
    };
    return list;
}

} // namespace

class AccountingRightsTest : public QObject {
    Q_OBJECT
private slots:
    // Every handler of the accounting page asks for the accounting right at the click: with it the
    // click shows, writes or asks something; withdrawn while the page is open, the same click changes
    // nothing, on screen or in the files, and says nothing.
    void handlersCheckTheRightAtTheClick_data()
    {
        QTest::addColumn<int>("handler");
        // The name labels the row in the test's output; only the index is passed on.
        for (int i = 0; i < handlers().size(); ++i)
            QTest::newRow(handlers().at(i).name) << i;
    }
    void handlersCheckTheRightAtTheClick()
    {
        QFETCH(int, handler);
        const Handler &h = handlers().at(handler);
        // The pass with the right guards the other one: a click that never did anything would
        // satisfy "nothing changed" too. If it fails, the slot returns and the second pass is not
        // run.
        for (const bool held : {true, false}) {
            // A new page and fixture for each pass, so what the first click wrote cannot reach the
            // second.
            OpenPage p;
            h.prepare(p);
            // Withdrawn only after prepare, whose clicks may need the right themselves, and before
            // the first snapshot, so that anything the withdrawal itself changes is not put down
            // to the click.
            if (!held)
                p.context->session().setPanel(Session::RightAccounting, QStringLiteral("0"));
            const QStringList before = p.state();
            h.click(p);
            const QStringList after = p.state();
            if (held)
                QVERIFY2(after != before, "the click does nothing even with the right");
            else
                QCOMPARE(after, before);
        }
    }
};

QALVOR_TEST(AccountingRightsTest)
#include "accountingrights_test.moc"
