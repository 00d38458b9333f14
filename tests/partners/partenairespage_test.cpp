/*
 * Exercises the partners page on a small school with two partners, one behind a password and one
 * open. The month tab turns a month's figures into a profit, and the yearly tab adds up the
 * profits of the ticked months; a partner's share is his percent of the result. Choosing a partner
 * in a list fills his statement, or puts the password screen over it when it is protected. The
 * tests work through the widgets in the order a user would: month or ticks, calculation, partner,
 * then password where one is needed. Expected figures follow from the movements and percents
 * stored before the page is built.
 */
#include "administration/partnerstorage.h"
#include "ledger/ledgertexts.h"
#include "partners/partnerstexts.h"
#include "partners/statementpassword.h"
#include "partners/widgets/partenairespage.h"
#include "partnersfixture.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

using namespace qalvor;
using qalvor::test::clickGridCell;
using qalvor::test::control;
using qalvor::test::gridRows;
using qalvor::test::typeText;
using qalvor::test::partners::School;
namespace texts = qalvor::partners::texts;

namespace {

// Sālim (50 percent, his statement protected) paid in 1234 and received 567 in November; ʿAlī
// (20 percent, open) received 89.
struct Page : School {
    // Initialised after the School base, whose database they need, and in this order, which puts
    // Sālim in row 0 of the partner lists and ʿAlī in row 1.
    qint64 salem = administration::addPartner(db, "سالم", "50", "111");
    qint64 ali = administration::addPartner(db, "علي", "20", "222");
    // Declared last so that it is destroyed first, before the context and database in the base
    // that it works on.
    std::unique_ptr<PartenairesPage> page;

    Page()
    {
        // The password is given twice, as in the page's own two boxes, and true switches the
        // protection on.
        partners::savePassword(context->year(), {salem, "sesame", "sesame", true});
        movement(salem, ledger::texts::kPayerPartner, "1234", QDate(2012, 11, 10));
        movement(salem, ledger::texts::kPayerCash, "567", QDate(2012, 11, 12));
        movement(ali, ledger::texts::kPayerCash, "89", QDate(2012, 11, 12));
        page = std::make_unique<PartenairesPage>(*context, nullptr);
        page->resize(1366, 768);
        page->show();
        page->activateWindow();
        // Focus checks need an active window, since QApplication::focusWidget reports nothing
        // while the application has none. A timeout only warns, so tests that do not depend on
        // focus can still run.
        if (!QTest::qWaitForWindowActive(page.get()))
            qWarning("the page did not become active");
    }

    template <class T>
    T *child(const char *name) const
    {
        return control<T>(page.get(), name);
    }
    QString text(const char *label) const { return child<QLabel>(label)->text(); }
    // The signal activated is emitted by hand because setCurrentIndex does not send it. An unknown
    // name gives index -1 and so leaves the box without a month.
    void chooseMonth(const QString &name) const
    {
        auto *combo = child<QComboBox>("Combo1");
        const int index = combo->findText(name);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    void computeNovember() const
    {
        chooseMonth(QStringLiteral("نوفمبر"));
        child<QPushButton>("Command15")->click();
    }
    // The box is cleared first so that a leftover entry cannot join the new one; Return submits
    // it.
    void enterPassword(const QString &typed) const
    {
        auto *entry = child<QLineEdit>("Text1");
        entry->clear();
        typeText(entry, typed);
        QTest::keyClick(entry, Qt::Key_Return);
    }
    // Every text the page holds in any control or grid cell.
    QStringList allTexts() const
    {
        // findChildren searches the whole widget tree and takes hidden widgets too, so a figure
        // that is merely covered by the password screen is still found.
        QStringList found;
        for (const QLabel *label : page->findChildren<QLabel *>())
            found << label->text();
        for (const QLineEdit *box : page->findChildren<QLineEdit *>())
            found << box->text();
        for (const QAbstractButton *button : page->findChildren<QAbstractButton *>())
            found << button->text();
        for (const QTableWidget *grid : page->findChildren<QTableWidget *>())
            found << gridRows(grid);
        return found;
    }
    // Matches a part of a text, which makes the absence checks strict: 162 would also be found
    // inside a longer text such as a joined grid row.
    bool shows(const QString &figure) const
    {
        for (const QString &text : allTexts()) {
            if (text.contains(figure))
                return true;
        }
        return false;
    }
    // Does nothing unless QALVOR_SCREENSHOTS names a folder. Pending events are processed after
    // each resize so that the layout has settled before the grab, and the usual size is restored
    // for the steps that follow.
    void screenshot(const QString &name) const
    {
        if (qEnvironmentVariableIsEmpty("QALVOR_SCREENSHOTS"))
            return;
        for (const QSize size : {QSize(1366, 768), QSize(1024, 680)}) {
            page->resize(size);
            QApplication::processEvents();
            page->grab().save(QStringLiteral("%1/partenaires-%2-%3x%4.png")
                                  .arg(qEnvironmentVariable("QALVOR_SCREENSHOTS"), name)
                                  .arg(size.width())
                                  .arg(size.height()));
        }
        page->resize(1366, 768);
    }
};

// The figures of Sālim's November statement: his movements, his share of 324 and what follows.
const QStringList kSalemFigures = {"1234", "567", "162", "1396"};

} // namespace

// Each test builds its own Page, so passwords and ticks are set up afresh. Row 0 is the protected
// partner and row 1 the open one throughout.
class PartenairesPageTest : public QObject {
    Q_OBJECT
private slots:
    // The month's figures, the class accounts and the open partner's statement with its coloured balance.
    void monthAccountAndOpenPartner()
    {
        const Page p;
        QVERIFY(p.child<QTableWidget>("grd16")->isHidden());
        QCOMPARE(p.child<QLineEdit>("Text2")->text(), QStringLiteral("2013"));
        // No month is chosen yet, so the calculation is refused with a request for one.
        p.child<QPushButton>("Command15")->click();
        QCOMPARE(p.prompter().last().text, texts::kChooseMonth);

        p.chooseMonth(QStringLiteral("ديسمبر"));
        // The year follows the month within a school year that runs over two calendar years:
        // December belongs to 2012, while the page opened on 2013.
        QCOMPARE(p.child<QLineEdit>("Text2")->text(), QStringLiteral("2012"));
        p.computeNovember();
        QCOMPARE(p.child<QLineEdit>("Text2")->text(), QStringLiteral("2012"));
        // The chain runs 1615 - 500 - 781 = 334, then 334 + 30 = 364, then 364 - 40 = 324. The
        // last figure is the profit that the partners share.
        QCOMPARE((QStringList{p.text("Label1"), p.text("Label4"), p.text("Label20"), p.text("Label26"), p.text("Label6"),
                              p.text("Label7"), p.text("Label28"), p.text("Label8")}),
                 (QStringList{"1615", "500", "781", "334", "30", "364", "40", "324"}));
        QVERIFY(p.child<QTableWidget>("grd16")->isVisible());
        QVERIFY(p.child<QWidget>("Picture3")->isHidden());
        p.child<QPushButton>("Command2")->click();
        QVERIFY(p.child<QWidget>("Picture3")->isVisible());
        // Class A: 1315 - 100 = 1215; 30 percent of that is 364.5, shown as 364, and 1215 - 364 =
        // 851 remains.
        QCOMPARE(gridRows(p.child<QTableWidget>("grd13"), 1).first(), QStringLiteral("A|1315|100|1215|30|364|851"));
        p.child<QPushButton>("Command1")->click();
        QVERIFY(p.child<QWidget>("Picture3")->isHidden());

        // Chosen from the keyboard.
        auto *list = p.child<QTableWidget>("grd16");
        list->setFocus();
        list->setCurrentCell(1, 1);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(p.child<QWidget>("Picture5")->isHidden());
        QCOMPARE(p.text("Label10"), QStringLiteral("علي"));
        // 20 percent of 324 is 64.8, which the statement shows rounded to 65.
        QCOMPARE(gridRows(p.child<QTableWidget>("grd9")), QStringList{"علي|20|65"});
        QCOMPARE(gridRows(p.child<QTableWidget>("grd17"), 1), QStringList{"12/11/2012|89|"});
        QCOMPARE(gridRows(p.child<QTableWidget>("grd18")), QStringList{});
        // He paid in nothing and has a share of 65, together 65, against 89 received.
        QCOMPARE((QStringList{p.text("Label14"), p.text("Label15"), p.text("Label16"), p.text("Label17"),
                              p.text("Label18"), p.text("Label19")}),
                 (QStringList{"0", "89", "65", "0", "65", "89"}));
        QCOMPARE(p.text("Label21"), texts::kDebtor);
        // 89 - 65 = 24 received beyond his due, hence the debtor's word above and the red colour
        // below.
        QCOMPARE(p.text("Label22"), QStringLiteral("24"));
        QCOMPARE(p.child<QLabel>("Label22")->palette().color(QPalette::WindowText), QColor(255, 0, 0));

        // Another month resets the figures and the statement and hides the list.
        p.chooseMonth(QStringLiteral("يناير"));
        // Old figures must not stay beside a newly chosen month, so they are cleared until the
        // next calculation.
        QCOMPARE(p.text("Label8"), QStringLiteral("0"));
        QCOMPARE(p.text("Label10"), QString());
        QCOMPARE(gridRows(p.child<QTableWidget>("grd17")), QStringList{});
        QVERIFY(p.child<QTableWidget>("grd16")->isHidden());
    }

    // A protected statement: nothing of it in any control before the password; a wrong one is refused
    // and emptied; the right one fills it; choosing a partner again screens it again.
    void passwordGate()
    {
        const Page p;
        p.computeNovember();
        p.screenshot(QStringLiteral("opened"));
        // The name may show while the statement is locked, but the figures may not be in the page
        // at all, not even in covered controls.
        clickGridCell(p.child<QTableWidget>("grd16"), 0, 1);
        QCOMPARE(p.text("Label10"), QStringLiteral("سالم"));
        QVERIFY(p.child<QWidget>("Picture5")->isVisible());
        QVERIFY(!p.child<QWidget>("Picture2")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), p.child<QLineEdit>("Text1"));
        for (const QString &figure : kSalemFigures)
            QVERIFY2(!p.shows(figure), qPrintable(figure));
        p.screenshot(QStringLiteral("locked"));

        p.prompter().clear();
        // Return on an empty box is ignored: no message, and the screen stays.
        QTest::keyClick(p.child<QLineEdit>("Text1"), Qt::Key_Return);
        QVERIFY(p.prompter().shown.isEmpty());
        // Differs from the stored password only in its capital letter, so this also pins down that
        // case counts.
        p.enterPassword(QStringLiteral("Sesame"));
        QCOMPARE(p.prompter().last().text, texts::kWrongPassword);
        QCOMPARE(p.prompter().last().icon, Prompter::Icon::Warning);
        QCOMPARE(p.child<QLineEdit>("Text1")->text(), QString());
        QVERIFY(p.child<QWidget>("Picture5")->isVisible());
        for (const QString &figure : kSalemFigures)
            QVERIFY(!p.shows(figure));

        p.enterPassword(QStringLiteral("sesame"));
        QVERIFY(p.child<QWidget>("Picture5")->isHidden());
        // Half of 324 is 162. Added to the 1234 he paid in, that makes 1396, and less the 567
        // received it leaves 829 in his favour.
        QCOMPARE(gridRows(p.child<QTableWidget>("grd9")), QStringList{"سالم|50|162"});
        QCOMPARE(p.text("Label18"), QStringLiteral("1396"));
        QCOMPARE(p.text("Label21"), texts::kCreditor);
        QCOMPARE(p.text("Label22"), QStringLiteral("829"));
        // The password that opened the statement must not turn up in the box for setting one.
        QCOMPARE(p.child<QLineEdit>("Text5")->text(), QString());
        p.screenshot(QStringLiteral("unlocked"));

        // The flag alone, once unlocked: the statement opens without a password next time.
        p.child<QCheckBox>("Check1")->setChecked(false);
        p.child<QPushButton>("Command4")->click();
        QCOMPARE(p.prompter().last().text, texts::kSaved);
        // Column 3 of the list carries the protection flag, so it has to change along with the
        // save.
        QCOMPARE(gridRows(p.child<QTableWidget>("grd16"), 3).first(), QStringLiteral("0"));

        // Chosen from the keyboard.
        auto *list = p.child<QTableWidget>("grd16");
        list->setFocus();
        list->setCurrentCell(1, 1);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(p.child<QWidget>("Picture5")->isHidden());
        // Stored behind the page's back. The screen must still come up on the next choice, so the
        // page cannot rely on the flag it last showed.
        partners::savePassword(p.context->year(), {p.salem, "sesame", "sesame", true});
        clickGridCell(p.child<QTableWidget>("grd16"), 0, 1);
        QVERIFY(p.child<QWidget>("Picture5")->isVisible());
        for (const QString &figure : kSalemFigures)
            QVERIFY(!p.shows(figure));
        // Under the screen the password setting cannot be used to replace his password.
        p.child<QLineEdit>("Text5")->setText(QStringLiteral("mine"));
        p.child<QLineEdit>("Text6")->setText(QStringLiteral("mine"));
        p.child<QPushButton>("Command4")->click();
        // The old password still opens the statement, so the attempt with the two filled boxes
        // changed nothing.
        QVERIFY(partners::opensStatement(p.context->year(), p.salem, "sesame"));
    }

    // The yearly account of the ticked months, and the chosen partner's share of each month.
    void yearAccount()
    {
        const Page p;
        auto *tabs = p.child<QTabWidget>("SSTab1");
        tabs->setCurrentIndex(0);
        // The boxes count from October as 0, so 4 is February and 1 is November. They are ticked
        // in reverse on purpose to the result: the rows below still come out in school-year order,
        // 11 before 2.
        for (const char *box : {"Check31(4)", "Check31(1)"})
            QTest::mouseClick(p.child<QCheckBox>(box), Qt::LeftButton);
        // The bar moves with the months and is empty again once the account is shown.
        auto *bar = p.child<QProgressBar>("ProgressBar1");
        int highest = 0;
        // The bar is back at 0 by the time click returns, so its movement can only be seen by
        // recording the highest value signalled on the way.
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [&highest](int value) { highest = std::max(highest, value); });
        p.child<QPushButton>("Command3")->click();
        QCOMPARE(highest, 96);
        QCOMPARE(bar->value(), 0);
        // Each row repeats the month's chain; for February 100 - 0 - 0 = 100, 100 + 0 = 100 and
        // 100 - 10 = 90. The last column waits for a partner.
        QCOMPARE(gridRows(p.child<QTableWidget>("grd14")),
                 (QStringList{"11|1615|500|781|334|30|364|40|324|", "2|100|0|0|100|0|100|10|90|"}));
        // 324 + 90 = 414 over the two months.
        QCOMPARE(p.text("Label8"), QStringLiteral("414"));
        QVERIFY(p.child<QTableWidget>("grd15")->isVisible());

        p.child<QPushButton>("Command5")->click();
        QVERIFY(p.child<QWidget>("Picture8")->isVisible());
        p.screenshot(QStringLiteral("year"));
        p.child<QPushButton>("Command6")->click();
        clickGridCell(p.child<QTableWidget>("grd15"), 1, 1);
        // 20 percent of 414 is 82.8, shown as 83. The monthly shares below keep their fraction:
        // 64.8 of 324 and 18 of 90.
        QCOMPARE(gridRows(p.child<QTableWidget>("grd9")), QStringList{"علي|20|83"});
        QCOMPARE(gridRows(p.child<QTableWidget>("grd14"), 9), (QStringList{"64.8", "18"}));

        clickGridCell(p.child<QTableWidget>("grd15"), 0, 1);
        // Choosing a protected partner empties the share column at once; otherwise the previous
        // partner's shares would stand under his name.
        QCOMPARE(gridRows(p.child<QTableWidget>("grd14"), 9), (QStringList{"", ""}));
        p.enterPassword(QStringLiteral("sesame"));
        // Half of 324 and half of 90; together they give the 207 of his yearly statement.
        QCOMPARE(gridRows(p.child<QTableWidget>("grd14"), 9), (QStringList{"162", "45"}));
        QCOMPARE(gridRows(p.child<QTableWidget>("grd9")), QStringList{"سالم|50|207"});

        // A tick resets the account and empties the table.
        QTest::mouseClick(p.child<QCheckBox>("Check31(0)"), Qt::LeftButton);
        QCOMPARE(p.text("Label8"), QStringLiteral("0"));
        QCOMPARE(p.child<QTableWidget>("grd14")->rowCount(), 0);
    }

    // After the yearly account the month tab stands on the last month ticked, as that month's own
    // account leaves it: the month, its year and period, its class rows, its partners and the button
    // to its classes. With nothing ticked the month tab is left alone.
    void monthTabAfterTheYearlyAccount_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        // The year goes with the last month, so February brings 2013 although November is ticked
        // as well.
        QTest::newRow("November and February") << QStringList{"Check31(1)", "Check31(4)"} << QStringLiteral("فبراير") << QStringLiteral("2013");
        QTest::newRow("October alone") << QStringList{"Check31(0)"} << QStringLiteral("اكتوبر") << QStringLiteral("2012");
        // December is ticked before November, which shows that the last month is judged by its
        // place in the school year and not by the order of the clicks.
        QTest::newRow("December and November") << QStringList{"Check31(2)", "Check31(1)"} << QStringLiteral("ديسمبر") << QStringLiteral("2012");
        QTest::newRow("nothing ticked") << QStringList{} << QString() << QStringLiteral("2013");
    }
    void monthTabAfterTheYearlyAccount()
    {
        QFETCH(QStringList, ticked);
        QFETCH(QString, month);
        QFETCH(QString, year);
        const Page p;
        // Reads the month tab as eight texts: month, year, the two period dates, Label27, class
        // rows, list and button. isHidden is used instead of isVisible because a widget on a tab
        // that is not in front is never visible, even when the page has not hidden it.
        const auto monthTab = [&p] {
            return QStringList{p.child<QComboBox>("Combo1")->currentText(), p.child<QLineEdit>("Text2")->text(),
                               p.child<QDateEdit>("DT11")->date().toString(Qt::ISODate),
                               p.child<QDateEdit>("DT12")->date().toString(Qt::ISODate), p.text("Label27"),
                               gridRows(p.child<QTableWidget>("grd13")).join(u'/'),
                               p.child<QTableWidget>("grd16")->isHidden() ? QStringLiteral("list hidden") : QStringLiteral("list shown"),
                               p.child<QPushButton>("Command2")->isHidden() ? QStringLiteral("button hidden") : QStringLiteral("button shown")};
        };
        auto *tabs = p.child<QTabWidget>("SSTab1");
        tabs->setCurrentIndex(0);
        for (const QString &box : ticked)
            QTest::mouseClick(p.page->findChild<QCheckBox *>(box), Qt::LeftButton);
        // Pressed from the keyboard: the focus stays on the button once the account is done.
        auto *compute = p.child<QPushButton>("Command3");
        compute->setFocus(Qt::TabFocusReason);
        QTest::keyClick(compute, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), compute);
        // One row for each ticked month, and none when nothing is ticked.
        QCOMPARE(p.child<QTableWidget>("grd14")->rowCount(), ticked.size());
        const QStringList afterYear = monthTab();
        QCOMPARE(afterYear.at(0), month);
        QCOMPARE(afterYear.at(1), year);
        if (month.isEmpty()) {
            // Positions 4 to 7 cover Label27, the class rows, the list and the button: empty and
            // hidden, as no account was built.
            QCOMPARE(afterYear.mid(4), (QStringList{QString(), QString(), "list hidden", "button hidden"}));
            return;
        }
        // The same month's account, built on its own from the month tab.
        tabs->setCurrentIndex(1);
        p.chooseMonth(month);
        p.child<QPushButton>("Command15")->click();
        // The second reading comes after a calculation on the month tab itself, so the yearly run
        // must leave the same state in each of the eight places.
        QCOMPARE(afterYear, monthTab());
        // Two empty tables would also compare equal, so the class rows must be there.
        QVERIFY(!afterYear.at(5).isEmpty());
    }
};

QALVOR_TEST(PartenairesPageTest)
#include "partenairespage_test.moc"
