/*
 * Drives the students' fees tab of the cash desk through its real widgets, from the search for a
 * student to the saving, printing and deletion of receipts. FeesPage joins a database fixture to a
 * live page; the tests type, click and choose through it, queue answers in the scripted prompter,
 * then compare the grids, the messages and the tables. The usual path is to look up a serial, open
 * the account, choose a state, enter the fees, add months and save. Answers must be queued before
 * the click that asks for them, since the click runs the whole dialogue before it returns.
 */
#include "cashfixture.h"

#include "core/displaytext.h"
#include "core/typedamount.h"
#include "fees/feestexts.h"
#include "ledger/ledgertexts.h"
#include "platform/xlsxworkbook.h"
#include "shell/widgets/pagefactory.h"
#include "support/reportcapture.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace qalvor;
using qalvor::test::CashFixture;
using qalvor::test::control;
using qalvor::test::gridRows;
using qalvor::test::prompterOf;
namespace texts = qalvor::fees::texts;

namespace {

// Both texts are data as well as labels: the class joins the student rows to Tclasses, and the
// month name is what the page writes into its grids and into the receipts' mois.
const QString kClass = QStringLiteral("الأولى");
const QString kOctober = QStringLiteral("اكتوبر");

// The cash desk opened on its students' tab, over a year with two students sharing a phone.
struct FeesPage {
    // Declared before the page so that it is destroyed after it: the page works on this fixture's
    // context as long as it lives.
    CashFixture f;
    std::unique_ptr<QWidget> page;

    // The page is created last, so it is built over a session that already holds the maintenance
    // flag, the rights, the user and the login. It gets no parent, which leaves the unique_ptr as
    // its owner.
    explicit FeesPage(QSize size = {1366, 740}, bool maintenance = false)
    {
        f.context->setMaintenance(maintenance);
        const Database &db = f.db();
        db.run(QStringLiteral("INSERT INTO Tclasses (cla, num, act) VALUES (?, 1, '1')"), {kClass});
        // The two students share the phone 0611, so a phone search has two hits to choose from.
        // The serials are stored padded to seven digits, while the tests type 123 and expect
        // 0000123 to be found.
        db.run(QStringLiteral("INSERT INTO Tetudiants (ser, cla, num, nom, tel, act) VALUES "
                              "('0000123', ?, '2', 'أحمد سالم', '0611', '1'), ('0000124', ?, '3', 'سعيد', '0611', '1')"),
               {kClass, kClass});
        Session &session = f.context->session();
        session.setPanel(Session::RightCashDesk, QStringLiteral("1"));
        session.setPanel(Session::RightAccounting, QStringLiteral("1"));
        session.setPanel(Session::User, QStringLiteral("admin"));
        session.setPanel(Session::RightAdministration, QStringLiteral("1"));
        session.setLoggedIn(true);
        page.reset(shell::createPage(QStringLiteral("caisse"), *f.context, nullptr));
        page->resize(size);
        page->show();
    }
    template <class T>
    T *at(const char *name) { return control<T>(page.get(), name); }
    ScriptedPrompter &prompter() { return prompterOf(*f.context); }

    // Setting the text alone is not a lookup: the page wants Enter, and opening the account
    // without it is answered with kPressEnter.
    void find(const QString &serial)
    {
        at<QLineEdit>("Text3")->setText(serial);
        QTest::keyClick(at<QLineEdit>("Text3"), Qt::Key_Return);
    }
    void choose(const QString &state)
    {
        auto *combo = at<QComboBox>("Combo2");
        combo->setCurrentIndex(combo->findText(state));
        // setCurrentIndex called from code does not emit activated, the signal of a choice made by
        // the user, so it is emitted by hand. A state missing from the list gives index -1 and
        // clears the box.
        emit combo->activated(combo->currentIndex());
    }
    void typeFees()
    {
        at<QLineEdit>("Text4")->setText(QStringLiteral("1000"));
        at<QLineEdit>("Text5")->setText(QStringLiteral("500"));
    }
    // Serial 123 shown in the complete state with the registration and October put together.
    void putTogether()
    {
        find(QStringLiteral("123"));
        at<QPushButton>("Command5")->click();
        choose(texts::kComplete);
        typeFees();
        at<QPushButton>("Command8")->click();
        // Each click on a month row asks for an amount and takes the next answer. Row 0 is the
        // registration and gets 1000, row 1 is October and gets 500, so the pending total is 1500.
        prompter().inputAnswers = {QStringLiteral("1000"), QStringLiteral("500")};
        test::clickGridCell(at<QTableWidget>("grd2"), 0, 0);
        test::clickGridCell(at<QTableWidget>("grd2"), 1, 0);
    }
    // Writes a saved account line straight into the table, without a receipt or a cash line.
    // registration and month are the two fees (fra and man), mon is the amount charged, pay the
    // part paid and res the rest; the caller keeps them consistent, as in 500, 300 and 200.
    void addLine(const QString &registration, const QString &month, const QString &rec, const QString &moi,
                 const QString &mon, const QString &pay, const QString &res)
    {
        f.db().run(QStringLiteral("INSERT INTO Tcompteetudiants (ser, cla, num, nom, fra, man, cas, rec, moi, mon, pay, res, mois, dat) "
                                  "VALUES ('0000123', ?, '2', 'أحمد سالم', ?, ?, ?, ?, ?, ?, ?, ?, 10, '2012-10-01')"),
                   {kClass, registration, month, texts::kComplete, rec, moi, mon, pay, res});
    }
};

} // namespace

class FeesTabTest : public QObject {
    Q_OBJECT
private slots:
    // Takes the refusals in the order a user meets them: no serial, a serial typed but not
    // confirmed, and a serial that is not stored, which also empties the box.
    void lookupAndAccountRefusals()
    {
        FeesPage p;
        QPushButton *show = p.at<QPushButton>("Command5");
        show->click();
        QCOMPARE(p.prompter().last().text, texts::kEnterSerial);
        p.at<QLineEdit>("Text3")->setText(QStringLiteral("123"));
        show->click();
        QCOMPARE(p.prompter().last().text, texts::kPressEnter);
        p.find(QStringLiteral("999"));
        QCOMPARE(p.prompter().last().text, texts::kSerialNotStored);
        QCOMPARE(p.prompter().last().icon, Prompter::Icon::Warning);
        QVERIFY(p.at<QLineEdit>("Text3")->text().isEmpty());

        p.at<QLineEdit>("Text17")->setText(QStringLiteral("0611"));
        QTest::keyClick(p.at<QLineEdit>("Text17"), Qt::Key_Return);
        auto *hits = p.at<QTableWidget>("grd01");
        QVERIFY(hits->isVisible());
        QCOMPARE(hits->rowCount(), 2);
        // Choosing a hit counts as a complete lookup: the serial box is filled with the padded
        // number and the account opens at once, with no Enter needed.
        test::clickGridCell(hits, 1, 1);
        QCOMPARE(p.at<QLineEdit>("Text3")->text(), QStringLiteral("0000124"));
        QCOMPARE(p.at<QTableWidget>("grd1")->item(0, 3)->text(), QStringLiteral("سعيد"));
        show->click();
        QVERIFY(p.at<QWidget>("Picture6")->isVisible());
    }

    // Each search caption stands just beside its own box, and the search strip keeps its place while
    // the panel under it comes and goes, on either screen.
    void searchStripKeepsItsPlace_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1280, 640);
        QTest::newRow("1024x680") << QSize(938, 560);
    }
    void searchStripKeepsItsPlace()
    {
        QFETCH(QSize, size);
        FeesPage p(size);
        QVERIFY(QTest::qWaitForWindowExposed(p.page.get()));
        auto *serial = p.at<QLineEdit>("Text3");
        auto *phone = p.at<QLineEdit>("Text17");
        // The controls may have different parents, so their rectangles are mapped into the page's
        // coordinates before they are compared.
        const auto placeOf = [&p](const QWidget *widget) { return QRect(widget->mapTo(p.page.get(), QPoint()), widget->size()); };
        for (const auto &[caption, box] : {std::pair{texts::kPhone, static_cast<QWidget *>(phone)},
                                          std::pair{texts::kOrSerial, static_cast<QWidget *>(serial)}}) {
            const QLabel *label = nullptr;
            for (const QLabel *candidate : p.page->findChildren<QLabel *>())
                if (candidate->isVisible() && candidate->text() == caption)
                    label = candidate;
            // Without this check a caption that is hidden or reworded would lead to a null label
            // in the lines below.
            QVERIFY2(label, qPrintable(caption));
            // Right to left: the caption just to the right of its box, on its line.
            const int gap = placeOf(label).left() - placeOf(box).right();
            // QRect::right() is the last pixel inside the box, so a caption that touches it
            // already gives a gap of 1. Zero or less would mean an overlap.
            QVERIFY2(gap > 0 && gap < 20, qPrintable(caption));
            // Tests the height only: the point takes its x from the box itself and its y from the
            // middle of the caption.
            QVERIFY(placeOf(box).contains(QPoint(placeOf(box).center().x(), placeOf(label).center().y())));
        }
        const int top = placeOf(serial).top();
        p.find(QStringLiteral("123"));
        p.at<QPushButton>("Command5")->click();
        QVERIFY(p.at<QWidget>("Picture6")->isVisible());
        // Lets the pending layout work run first; otherwise the old position could be compared
        // with itself and the check would prove nothing.
        QCoreApplication::processEvents();
        QCOMPARE(placeOf(serial).top(), top);
        QTest::keyClick(serial, Qt::Key_4);
        QVERIFY(!p.at<QWidget>("Picture6")->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(placeOf(serial).top(), top);
    }

    // A student with saved lines: the fees come from the class, the state from his last line, the
    // debts from his lines; months are added by the amount typed, checked against what is owed.
    void accountAndPendingLines()
    {
        FeesPage p;
        // One saved line is enough to fix the account: October charged 500, 300 paid, 200 still
        // owed. The state, the registration fee and the debts grid are compared with this line.
        p.addLine("1000", "500", "7", kOctober, "500", "300", "200");
        p.find(QStringLiteral("123"));
        p.at<QPushButton>("Command5")->click();
        QCOMPARE(p.at<QComboBox>("Combo2")->currentText(), texts::kComplete);
        QCOMPARE(p.at<QLineEdit>("Text4")->text(), QStringLiteral("1000"));
        QCOMPARE(gridRows(p.at<QTableWidget>("grd5")), QStringList{kOctober + QStringLiteral("|200")});
        QVERIFY(!p.at<QPushButton>("Command9")->isEnabled()); // saved lines: no "pay all"

        auto *months = p.at<QTableWidget>("grd2");
        // October owes 200, so 250 is refused and adds no line. The next two answers, 200 for
        // October and 1000 for the registration, are accepted.
        p.prompter().inputAnswers = {QStringLiteral("250")};
        test::clickGridCell(months, 1, 0);
        QCOMPARE(p.prompter().last().text, texts::kAlreadyPaid);
        p.prompter().inputAnswers = {QStringLiteral("200"), QStringLiteral("1000")};
        test::clickGridCell(months, 1, 1);
        test::clickGridCell(months, 0, 0);
        // October's pending line charges 0 because the saved line already charged the 500; with
        // 200 paid its rest is 0 - 200 = -200, which cancels the 200 owed. The total counts the
        // payments only: 200 + 1000 = 1200.
        QCOMPARE(gridRows(p.at<QTableWidget>("grd3")),
                 QStringList({kOctober + QStringLiteral("|0|200|-200|10"), texts::kRegistration + QStringLiteral("|1000|1000|0|10")}));
        QCOMPARE(p.at<QLabel>("Label2")->text(), QStringLiteral("1200"));
        QCOMPARE(p.at<QLabel>("Label75")->text(), kOctober + u'+' + texts::kRegistration);

        // The yes answers the question that a click on a pending line raises. Removing October's
        // 200 leaves 1000, and Command7 then drops what remains and blanks the total.
        p.prompter().yesNoAnswers = {true};
        test::clickGridCell(p.at<QTableWidget>("grd3"), 0, 0);
        QCOMPARE(p.at<QLabel>("Label2")->text(), QStringLiteral("1000"));
        p.at<QPushButton>("Command7")->click();
        QCOMPARE(p.at<QLabel>("Label2")->text(), QString());
    }

    // The amount for a month is asked in an amount box, which refuses at the key what no amount box
    // takes (see the prompt dialogs' test); an answer is read by the money rule at once all the same:
    // the ledger never meets an amount it would refuse.
    void monthAmountReadAtEntry_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("line"); // the pending line, empty when none
        QTest::newRow("three decimals") << "300.125" << texts::kAmountPrompt << "";
        QTest::newRow("three decimals, Arabic-Indic") << "٣٠٠٫١٢٥" << texts::kAmountPrompt << "";
        QTest::newRow("twenty digits") << "99999999999999999999" << amountBeyondLimit() << "";
        // The Arabic decimal mark is read like a point and stored in plain digits: 12.5 paid of
        // the 500 due leaves 487.5.
        QTest::newRow("Arabic decimal mark") << "١٢٫٥" << "" << kOctober + QStringLiteral("|500|12.5|487.5|10");
    }
    void monthAmountReadAtEntry()
    {
        QFETCH(QString, answer);
        QFETCH(QString, refusal);
        QFETCH(QString, line);
        FeesPage p;
        p.find(QStringLiteral("123"));
        p.at<QPushButton>("Command5")->click();
        p.choose(texts::kComplete);
        p.typeFees();
        p.at<QPushButton>("Command8")->click();
        // Forgets the earlier messages, so the count below covers this one click: the amount
        // question alone, or the question and then its refusal.
        p.prompter().clear();
        p.prompter().inputAnswers = {answer};
        test::clickGridCell(p.at<QTableWidget>("grd2"), 1, 0);
        QCOMPARE(p.prompter().shown.first().text, texts::kAmountPrompt);
        QCOMPARE(p.prompter().shown.first().entry, Prompter::Entry::Amount);
        QCOMPARE(p.prompter().shown.size(), refusal.isEmpty() ? 1 : 2);
        // Numbers inside a message are isolated so that they keep their order in right-to-left
        // text; the expected text goes through the same function to match.
        if (!refusal.isEmpty())
            QCOMPARE(p.prompter().last().text, isolateNumbers(refusal));
        QCOMPARE(gridRows(p.at<QTableWidget>("grd3")), line.isEmpty() ? QStringList() : QStringList{line});
    }

    // A fee beyond what the program takes is refused at the box, before any month is built from it.
    void feeBeyondTheLimit()
    {
        FeesPage p;
        p.find(QStringLiteral("123"));
        p.at<QPushButton>("Command5")->click();
        p.choose(texts::kComplete);
        p.typeFees();
        p.at<QLineEdit>("Text5")->clear();
        // Typed key by key rather than set, so the box's own handling of input takes part. The
        // refusal appears once Command8 is clicked.
        test::typeText(p.at<QLineEdit>("Text5"), QStringLiteral("99999999999999999999"));
        p.at<QPushButton>("Command8")->click();
        QCOMPARE(p.prompter().last().text, isolateNumbers(amountBeyondLimit()));
        // The page's focusWidget() is asked instead of the application's, because it remembers the
        // last child given the focus even when the window is not active.
        QCOMPARE(p.page->focusWidget(), p.at<QLineEdit>("Text5"));
    }

    void statesWithoutFeesCloseTheMonths()
    {
        FeesPage p;
        p.find(QStringLiteral("123"));
        p.at<QPushButton>("Command5")->click();
        // No saved line means no state to start from, so nothing is preselected and the user has
        // to choose.
        QCOMPARE(p.at<QComboBox>("Combo2")->currentIndex(), -1);
        p.choose(texts::kExempt);
        // The exempt state fills the pending grid by itself with 13 lines, the registration and
        // twelve months, and locks the ways to add more. Going back to the complete state must
        // undo that: no lines, empty fees, and "pay all" open again.
        QCOMPARE(p.at<QTableWidget>("grd3")->rowCount(), 13);
        QVERIFY(!p.at<QTableWidget>("grd2")->isEnabled());
        QVERIFY(!p.at<QPushButton>("Command9")->isEnabled());
        QCOMPARE(p.at<QLineEdit>("Text4")->text(), QStringLiteral("0"));
        p.choose(texts::kComplete);
        QVERIFY(p.at<QLineEdit>("Text4")->text().isEmpty());
        QCOMPARE(p.at<QTableWidget>("grd3")->rowCount(), 0);
        QVERIFY(p.at<QPushButton>("Command9")->isEnabled());
        p.at<QLineEdit>("Text4")->setText(QStringLiteral("1000"));
        p.at<QLineEdit>("Text5")->setText(QStringLiteral("500"));
        p.at<QPushButton>("Command8")->click();
        p.at<QPushButton>("Command9")->click();
        QCOMPARE(p.at<QTableWidget>("grd3")->rowCount(), 13);
        // The registration of 1000 and twelve months at 500 give 1000 + 6000 = 7000.
        QCOMPARE(p.at<QLabel>("Label2")->text(), QStringLiteral("7000"));
    }

    // The save books the pending lines as one receipt and shows the account anew with the next number.
    void saveFromThePage()
    {
        FeesPage p;
        auto *code = p.at<QComboBox>("Combo1");
        QVERIFY(p.at<QWidget>("Picture4")->isAncestorOf(code));
        QCOMPARE(code->currentText(), QStringLiteral("11"));
        p.putTogether();
        QCOMPARE(p.at<QLabel>("Label2")->text(), QStringLiteral("1500"));
        // The leading zeros are typed on purpose: the receipt is stored and shown as 12, and the
        // number offered next is 13.
        p.at<QLineEdit>("Text6")->setText(QStringLiteral("0012"));
        p.at<QPushButton>("Command6")->click();
        QCOMPARE(p.prompter().last().text, texts::kDone);
        QCOMPARE(p.prompter().last().icon, Prompter::Icon::Information);
        QCOMPARE(p.at<QLineEdit>("Text6")->text(), QStringLiteral("13"));
        QCOMPARE(p.at<QTableWidget>("grd3")->rowCount(), 0);
        QCOMPARE(gridRows(p.at<QTableWidget>("grd4"), 1),
                 QStringList({texts::kRegistration + QStringLiteral("|1000|1000|0|12|01/10/2012"),
                              kOctober + QStringLiteral("|500|500|0|12|01/10/2012")}));
        QCOMPARE(p.at<QComboBox>("Combo3")->currentText(), QStringLiteral("12"));
        // The balance is kept both in the session, for display, and in the database. The save has
        // to bring both to 1500.
        QCOMPARE(p.f.context->session().panel(Session::CashBalance), QStringLiteral("1500"));
        QCOMPARE(p.f.cca(), QStringLiteral("1500"));

        // November next: a taken or unreadable number is refused; Arabic-Indic digits are read.
        p.prompter().inputAnswers = {QStringLiteral("500")};
        test::clickGridCell(p.at<QTableWidget>("grd2"), 2, 0);
        // The November line is put together once, and the three numbers are tried on it in turn. A
        // refusal must therefore keep the pending line and leave the save button enabled, or the
        // last attempt would have nothing to book.
        const QList<std::pair<QString, QString>> attempts = {{QStringLiteral("12"), texts::kReceiptTaken},
                                                             {QStringLiteral("x"), texts::kBadReceiptNumber},
                                                             {QStringLiteral("١٣"), texts::kDone}};
        for (const auto &[typed, message] : attempts) {
            p.at<QLineEdit>("Text6")->setText(typed);
            p.at<QPushButton>("Command6")->click();
            QCOMPARE(p.prompter().last().text, message);
            QVERIFY(p.at<QPushButton>("Command6")->isEnabled());
        }
        QCOMPARE(p.f.value(QStringLiteral("SELECT group_concat(rec, ' ') FROM Trecus")).toString(), QStringLiteral("12 13"));
        QCOMPARE(p.at<QLineEdit>("Text6")->text(), QStringLiteral("14"));
    }

    // While a save runs the row under the grids stands still, and the bar that shows has a room of its
    // own: on either screen it covers no other control of the corner (at 1024 pixels it lay over the
    // receipt list).
    void saveBarHasItsOwnRoom_data()
    {
        // The room the main window leaves its page on each screen.
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1285, 729);
        QTest::newRow("1024x680") << QSize(943, 641);
    }
    void saveBarHasItsOwnRoom()
    {
        QFETCH(QSize, size);
        // The page as the main window places it: in the room the window gives, which it cannot widen.
        QWidget window;
        window.resize(size);
        // Declared after the window on purpose. The page becomes a child of the window but stays
        // owned by p; since p goes first, the page is deleted once and leaves the window's list of
        // children before the window is destroyed.
        FeesPage p;
        p.page->setParent(&window);
        p.page->setGeometry(window.rect());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        p.putTogether();
        QCoreApplication::processEvents();
        const QList<QWidget *> row = {p.at<QWidget>("Command6"), p.at<QWidget>("Combo3"), p.at<QWidget>("Command10"),
                                      p.at<QWidget>("Text19"), p.at<QWidget>("Command44")};
        // Gives the rectangles in the fixed order of row, so two lists taken at different moments
        // can be compared as a whole.
        const auto places = [&p, &row] {
            QList<QRect> rects;
            for (const QWidget *widget : row)
                rects << QRect(widget->mapTo(p.page.get(), QPoint()), widget->size());
            return rects;
        };
        auto *bar = p.at<QWidget>("ProgressBar2");
        QWidget *corner = p.at<QWidget>("Picture5");
        // Collects the names of visible controls in the corner whose rectangle meets that of the
        // bar. The containers holding the bar are left out, since they overlap it by nature, and
        // the names end up in the failure message.
        const auto covered = [bar, corner] {
            const QRect room(bar->mapTo(corner, QPoint()), bar->size());
            QStringList names;
            for (const QWidget *other : corner->findChildren<QWidget *>()) {
                if (other->isVisible() && !other->isWindow() && other != bar && !other->isAncestorOf(bar)
                    && QRect(other->mapTo(corner, QPoint()), other->size()).intersects(room))
                    names << test::controlName(other);
            }
            return names;
        };
        const QList<QRect> before = places();
        QList<QRect> during;
        QStringList coveredDuring;
        bool barShown = false;
        // The save shows its message and returns within one click, so this hook is the only point
        // where the test can look at the page while the bar is up. The results are kept in locals
        // and compared after the click.
        p.prompter().whileShown = [&] {
            QCoreApplication::processEvents();
            barShown = bar->isVisible();
            during = places();
            coveredDuring = covered();
        };
        p.at<QPushButton>("Command6")->click();
        // Removed again because the lambda refers to locals of this test and a later message would
        // run it once more.
        p.prompter().whileShown = {};
        QCOMPARE(p.prompter().last().text, texts::kDone);
        QVERIFY(barShown);
        QVERIFY2(coveredDuring.isEmpty(), qPrintable(coveredDuring.join(u' ')));
        QCOMPARE(during, before);
        QCoreApplication::processEvents();
        // The bar's going away must not shift the row either, so the places are read once more
        // after the layout has settled.
        QCOMPARE(places(), before);
    }

    // A receipt is previewed from its print row only: with no receipt chosen, or with its print row gone,
    // the office is told there is nothing to print and no blank preview opens, from the payment corner
    // in either layout and from the list of receipts.
    void receiptWithoutPrintRow_data()
    {
        QTest::addColumn<bool>("withCopy");
        QTest::newRow("receipt") << false;
        QTest::newRow("with archive copy") << true;
    }
    void receiptWithoutPrintRow()
    {
        QFETCH(bool, withCopy);
        FeesPage p;
        // Takes the documents that would otherwise open as previews, so the test can count them.
        // It has to exist before the first print click.
        test::CapturedReports shown(*p.f.context);
        p.find(QStringLiteral("123"));
        p.at<QPushButton>("Command5")->click();
        p.at<QCheckBox>("Check6")->setChecked(withCopy);
        QVERIFY(p.at<QComboBox>("Combo3")->currentText().isEmpty());
        auto *print = p.at<QPushButton>("Command10");
        print->click();
        QCOMPARE(p.prompter().texts(), QStringList{texts::kNoData});
        QCOMPARE(p.prompter().last().icon, Prompter::Icon::Error);
        QVERIFY(shown.documents.empty());

        p.putTogether();
        p.at<QPushButton>("Command6")->click();
        // No number was typed, so the first receipt of an empty database is saved as 1 and chosen
        // in Combo3, which makes it ready to print.
        QCOMPARE(p.at<QComboBox>("Combo3")->currentText(), QStringLiteral("1"));
        p.prompter().clear();
        print->click();
        QVERIFY(p.prompter().shown.isEmpty());
        QCOMPARE(shown.documents.size(), size_t(1));

        // Only the print row goes; the receipt itself stays booked and selected. The print must
        // then be refused even though the receipt still exists.
        p.f.db().run(QStringLiteral("DELETE FROM cards.Trecus"));
        print->click();
        QCOMPARE(p.prompter().texts(), QStringList{texts::kNoData});
        p.at<QTabWidget>("SSTab2")->setCurrentIndex(0);
        p.at<QTabWidget>("SSTab3")->setCurrentIndex(1);
        p.at<QPushButton>("Command11")->click();
        // The same receipt asked for from the list gives a second, equal message, and the number
        // of captured documents stays at the one printed earlier.
        test::clickGridCell(p.at<QTableWidget>("grd7"), 0, 1);
        QCOMPARE(p.prompter().texts(), (QStringList{texts::kNoData, texts::kNoData}));
        QCOMPARE(shown.documents.size(), size_t(1));
    }

    // With the codes shown by their statements the hidden picker still books the student code.
    void statementModeBooksTheCode()
    {
        FeesPage p;
        p.f.db().run(QStringLiteral("UPDATE Tseries SET cdc = 0"));
        // The setting was changed directly in the table, so the page learns of it only through
        // this signal and then shows the statement instead of the code 11.
        p.f.context->session().announceCodesChanged();
        QCOMPARE(p.at<QComboBox>("Combo1")->currentText(), QStringLiteral("رسوم التلاميذ"));
        p.putTogether();
        p.at<QPushButton>("Command6")->click();
        QCOMPARE(p.prompter().last().text, texts::kDone);
        QCOMPARE(p.f.value(QStringLiteral("SELECT cod || '|' || dec FROM Tcaisse")).toString(), QStringLiteral("11|رسوم التلاميذ"));
    }

    // A receipt deleted from its list: two questions, the money back out, the lists shown again.
    void deletionFromTheList()
    {
        FeesPage p;
        p.putTogether();
        p.at<QPushButton>("Command6")->click();
        // These two tabs lead to the lists of receipts, which are filled when Command11 is
        // clicked.
        p.at<QTabWidget>("SSTab2")->setCurrentIndex(0);
        p.at<QTabWidget>("SSTab3")->setCurrentIndex(1);
        p.at<QPushButton>("Command11")->click();
        auto *complete = p.at<QTableWidget>("grd7");
        QCOMPARE(complete->rowCount(), 1);
        // The first question is confirmed and the second, the receipt warning, declined: the
        // receipt must still be there. Only two yeses delete it.
        p.prompter().yesNoAnswers = {true, false};
        test::clickGridCell(complete, 0, 5);
        QCOMPARE(p.f.count(QStringLiteral("Trecus")), 1);
        p.prompter().yesNoAnswers = {true, true};
        test::clickGridCell(complete, 0, 5);
        // Only the last three messages are compared, since the save and the declined attempt have
        // left their own before them.
        QCOMPARE(p.prompter().texts().mid(p.prompter().texts().size() - 3),
                 QStringList({ledger::texts::kConfirmDelete, ledger::texts::kReceiptWarning, texts::kDone}));
        QCOMPARE(complete->rowCount(), 0);
        QCOMPARE(p.at<QLabel>("Label6")->text(), QStringLiteral("0"));
        QCOMPARE(p.f.count(QStringLiteral("Trecus")), 0);
        QCOMPARE(p.f.count(QStringLiteral("Tcompteetudiants")), 0);
        // The cash began at zero and the receipt brought 1500, so its deletion has to bring the
        // displayed balance back to 0.
        QCOMPARE(p.f.context->session().panel(Session::CashBalance), QStringLiteral("0"));
    }

    // The batch tool: hidden unless started for maintenance by an administrator; its walk saves one
    // receipt per imported student and ends at the last serial.
    void batchTool()
    {
        {
            // The account is opened before the button is looked for: inside a closed panel it
            // would be invisible for any user, and the check would say nothing about the
            // maintenance flag.
            FeesPage hidden;
            hidden.find(QStringLiteral("123"));
            hidden.at<QPushButton>("Command5")->click();
            QVERIFY(!hidden.at<QWidget>("Command38")->isVisible());
        }
        FeesPage p({1366, 740}, true);
        const QString path = p.f.folder.file(QStringLiteral("payments.xlsx"));
        {
            // The inner scope ends the workbook's life before the page reads the file. Cells are
            // numbered from 1, hence the r + 1 and c + 1 below.
            XlsxWorkbook book(path);
            const QList<QStringList> rows = {{"ser", "fra", "Oct", "nov", "dec", "jan", "fev", "mar", "avr", "mai", "jun"},
                                             {"123", "1000", "500", "", "", "", "", "", "", "", ""},
                                             {"124", "", "300", "", "", "", "", "", "", "", ""}};
            for (int r = 0; r < rows.size(); ++r)
                for (int c = 0; c < rows[r].size(); ++c)
                    book.writeText(r + 1, c + 1, rows[r][c]);
            book.close();
        }
        p.typeFees();
        p.find(QStringLiteral("123"));
        p.at<QPushButton>("Command5")->click();
        QVERIFY(p.at<QWidget>("Command38")->isVisible());
        // Already at the last serial: "OK" and nothing else.
        p.at<QLineEdit>("Text14")->setText(QStringLiteral("123"));
        // The current serial is equal to the last one in Text14, so the walk ends before it
        // begins: a single OK, no file asked for, nothing booked.
        p.at<QPushButton>("Command38")->click();
        QCOMPARE(p.prompter().texts(), QStringList{texts::kOk});
        QCOMPARE(p.f.count(QStringLiteral("Trecus")), 0);
        // The last serial itself is not booked: from 123 up to 125 the walk saves receipts for 123
        // and 124 and stops with 125 in the serial box.
        p.at<QLineEdit>("Text14")->setText(QStringLiteral("125"));
        p.prompter().fileAnswers = {path};
        p.at<QPushButton>("Command38")->click();
        QCOMPARE(p.prompter().last().text, texts::kOk);
        QCOMPARE(p.at<QLineEdit>("Text3")->text(), QStringLiteral("125"));
        QCOMPARE(p.f.count(QStringLiteral("Trecus")), 2);
        // Serial 123 pays 1000 and 500, so its receipt is 1500 for October and the registration;
        // serial 124 has only October's 300. Together they give the balance of 1800.
        QCOMPARE(p.f.value(QStringLiteral("SELECT group_concat(mon || ':' || mois, ' ') FROM Trecus")).toString(),
                 QStringLiteral("1500:") + kOctober + u'+' + texts::kRegistration + QStringLiteral(" 300:") + kOctober);
        QCOMPARE(p.f.cca(), QStringLiteral("1800"));

        // Rebuilding the first receipt's print row replaces the one the save wrote.
        p.find(QStringLiteral("123"));
        p.at<QPushButton>("Command5")->click();
        p.at<QPushButton>("Command42")->click();
        // The rebuilt text joins the months with " + ", whereas the save writes a bare "+". That
        // difference is what proves further down that the print row is the new one.
        QCOMPARE(p.at<QLabel>("Label75")->text(), kOctober + QStringLiteral(" + ") + texts::kRegistration);
        p.at<QPushButton>("Command41")->click();
        QCOMPARE(p.prompter().last().text, texts::kOk);
        QVERIFY(!p.at<QPushButton>("Command41")->isEnabled());
        const QString rec = p.at<QComboBox>("Combo3")->currentText();
        // Exactly one row for the number shows that the rebuilt row took the place of the old one
        // and was not added beside it.
        QCOMPARE(p.f.count(QStringLiteral("cards.Trecus"), QStringLiteral("rec = ?"), {rec}), 1);
        QCOMPARE(p.f.value(QStringLiteral("SELECT mois FROM cards.Trecus WHERE rec = ?"), {rec}).toString(),
                 kOctober + QStringLiteral(" + ") + texts::kRegistration);
    }

    void receiptsOfPeriodAndListFile()
    {
        FeesPage p;
        // Two receipts of different states on the same day. The test sets no period, so both must
        // fall in the one the page starts with.
        p.f.db().run(QStringLiteral("INSERT INTO Trecus (aut, rec, ser, cla, num, nom, mon, mois, dat, cas) VALUES "
                                    "(1, '10', '0000123', ?, '2', 'a', '500', 'm', '2012-10-01', ?), "
                                    "(2, '9', '0000124', ?, '3', 'b', '300', 'm', '2012-10-01', ?)"),
                     {kClass, texts::kComplete, kClass, texts::kExempt});
        p.at<QTabWidget>("SSTab2")->setCurrentIndex(0);
        p.at<QTabWidget>("SSTab3")->setCurrentIndex(1);
        p.at<QPushButton>("Command11")->click();
        // The complete list shows only receipt 10, while the total in Label6 covers both states:
        // 500 + 300 = 800.
        QCOMPARE(gridRows(p.at<QTableWidget>("grd7"), 1), QStringList{QStringLiteral("10|500|0000123|01/10/2012|حذف|1")});
        QCOMPARE(p.at<QLabel>("Label6")->text(), QStringLiteral("800"));
        QCOMPARE(p.at<QLabel>("Label8")->text(), QStringLiteral("1"));
        QString opened;
        // Replaces the opening of the file by noting its path, so no outside program starts during
        // the test.
        p.f.context->setOpener([&opened](const QString &path) { opened = path; });
        p.at<QPushButton>("Command43")->click();
        QCOMPARE(opened, p.f.folder.file(QStringLiteral("Recus/Recus.txt")));
    }

    // A click in the serial or the phone box drops the student shown, as typing does: the panel and the
    // student's row go, and the account needs a new lookup; the phone box empties the serial box too.
    void clickInASearchBoxDropsTheStudent_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("serialLeft");
        QTest::addColumn<QString>("refusal");
        // The refusal tells the two cases apart: with 123 still in the box the page asks for
        // Enter, with the box emptied it asks for a serial.
        QTest::newRow("serial box") << "Text3" << "123" << texts::kPressEnter;
        QTest::newRow("phone box") << "Text17" << "" << texts::kEnterSerial;
    }
    void clickInASearchBoxDropsTheStudent()
    {
        QFETCH(QString, box);
        QFETCH(QString, serialLeft);
        QFETCH(QString, refusal);
        FeesPage p;
        p.find(QStringLiteral("123"));
        p.at<QPushButton>("Command5")->click();
        QVERIFY(p.at<QWidget>("Picture6")->isVisible());
        QTest::mouseClick(p.page->findChild<QLineEdit *>(box), Qt::LeftButton);
        QVERIFY(!p.at<QWidget>("Picture6")->isVisible());
        // A student's row that has been cleared reads as bare separators, because the row stays in
        // the grid and only its cells are blank.
        QCOMPARE(gridRows(p.at<QTableWidget>("grd1"), 1), QStringList{"||"});
        QCOMPARE(p.at<QLineEdit>("Text3")->text(), serialLeft);
        p.prompter().clear();
        p.at<QPushButton>("Command5")->click();
        QCOMPARE(p.prompter().texts(), QStringList{refusal});
        QVERIFY(!p.at<QWidget>("Picture6")->isVisible());
    }

    // A click anywhere in an empty list of receipts, its header too, tells that there is no receipt,
    // and does nothing else.
    void clickInAnEmptyReceiptList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("onHeader");
        for (const char *list : {"grd7", "grd8", "grd9"}) {
            QTest::addRow("%s", list) << QString::fromLatin1(list) << false;
            QTest::addRow("%s header", list) << QString::fromLatin1(list) << true;
        }
    }
    void clickInAnEmptyReceiptList()
    {
        QFETCH(QString, list);
        QFETCH(bool, onHeader);
        FeesPage p;
        // Gives the cash a known balance, so the last check can show that a click on an empty list
        // leaves the money alone.
        p.f.openWith(QStringLiteral("100"));
        p.at<QTabWidget>("SSTab2")->setCurrentIndex(0);
        p.at<QTabWidget>("SSTab3")->setCurrentIndex(1);
        p.at<QPushButton>("Command11")->click();
        auto *grid = p.page->findChild<QTableWidget *>(list);
        QCOMPARE(grid->rowCount(), 0);
        // The header has a viewport of its own, apart from that of the cells. A click there
        // arrives by another route, which is why it gets its own data row.
        QWidget *clicked = onHeader ? grid->horizontalHeader()->viewport() : grid->viewport();
        QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->rect().center());
        // The whole list of messages is compared, so a click that reported twice would fail as
        // well.
        QCOMPARE(p.prompter().texts(), QStringList{QStringLiteral("لا يوجد أي وصل ")});
        QCOMPARE(p.prompter().last().icon, Prompter::Icon::Error);
        QCOMPARE(p.f.cca(), QStringLiteral("100"));
    }

    // The tab with a long account and a full pending grid at the office's two screen sizes.
    void screens_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 740);
        QTest::newRow("1024x680") << QSize(1024, 650);
    }
    void screens()
    {
        QFETCH(QSize, size);
        // Opened in maintenance mode, since Command38 is hidden otherwise; the corner is thus
        // measured with its fullest set of buttons.
        FeesPage p(size, true);
        for (int i = 0; i < 40; ++i)
            p.addLine("1000", "500", QString::number(i + 1), kOctober, "500", "10", "490");
        p.find(QStringLiteral("123"));
        p.at<QPushButton>("Command5")->click();
        p.at<QPushButton>("Command7")->click();
        auto *months = p.at<QTableWidget>("grd2");
        for (int row = 0; row < 13; ++row) {
            // An amount of 0 is accepted and still adds a line, so thirteen clicks fill the
            // pending grid with the registration and twelve months without regard to what is owed.
            p.prompter().inputAnswers = {QStringLiteral("0")};
            test::clickGridCell(months, row, 0);
        }
        QCOMPARE(p.at<QTableWidget>("grd3")->rowCount(), 13);
        for (const char *name : {"Command5", "Command6", "Command7", "Command8", "Command9", "Command10", "Command44",
                                 "Command37", "Command38", "Command40", "Command41", "Command42"}) {
            auto *button = p.at<QPushButton>(name);
            // The visible region leaves out what is clipped by a parent or lies outside the
            // window, and it is empty for a hidden button. Equal sizes therefore mean that the
            // button shows in full.
            const QRect shown = button->visibleRegion().boundingRect();
            QVERIFY2(shown.size() == button->size(), name);
        }
        // Pictures are written only when the variable names a folder, and whether the saving
        // worked does not affect the result of the test.
        if (!qEnvironmentVariableIsEmpty("QALVOR_SCREENSHOTS"))
            p.page->grab().save(QStringLiteral("%1/fees-%2x%3.png").arg(qEnvironmentVariable("QALVOR_SCREENSHOTS")).arg(size.width()).arg(size.height()));
        p.at<QTabWidget>("SSTab2")->setCurrentIndex(0);
        p.at<QTabWidget>("SSTab3")->setCurrentIndex(1);
        p.at<QPushButton>("Command11")->click();
        // The receipts tab has its own layout, so its two buttons are measured again after the
        // switch, at the same window size.
        for (const char *name : {"Command11", "Command43"}) {
            auto *button = p.at<QPushButton>(name);
            QVERIFY2(button->visibleRegion().boundingRect().size() == button->size(), name);
        }
        if (!qEnvironmentVariableIsEmpty("QALVOR_SCREENSHOTS"))
            p.page->grab().save(QStringLiteral("%1/receipts-%2x%3.png").arg(qEnvironmentVariable("QALVOR_SCREENSHOTS")).arg(size.width()).arg(size.height()));
    }
};

QALVOR_TEST(FeesTabTest)
#include "feestab_test.moc"
