/*
 * Drives the partners' tab of the cash desk through its widgets and checks what it shows, says and
 * books. Each test opens the cash with 500 and stores its partners, and any earlier movements,
 * before the page is built. A partner is then picked in grd16, an amount and a payer are entered,
 * and Command22 saves. Results are read from the prompter's messages, from the grids and labels,
 * and from the cash balance. Money from a partner raises that balance and money paid to him lowers
 * it.
 */
#include "cashdesk/cashdeskpage.h"

#include "administration/partnerstorage.h"
#include "core/displaytext.h"
#include "core/typedamount.h"
#include "partnercash/partneraccount.h"
#include "partnercash/partnercashtexts.h"
#include "platform/reportrenderer.h"
#include "support/reportcapture.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using namespace qalvor::partnercash;
using qalvor::test::CashFixture;
using qalvor::test::control;
using qalvor::test::gridRows;
using qalvor::test::prompterOf;

namespace {

// Tab indexes count from zero, so 4 is the fifth tab and must follow any change in the page's tab
// order.
constexpr int kPartnersTab = 4;

// The caller owns the page. The tests declare it after the fixture, so it is destroyed first,
// while the fixture it was opened with still exists.
std::unique_ptr<QWidget> openPartners(CashFixture &f)
{
    auto page = test::openCashDesk(f);
    control<QTabWidget>(page.get(), "SSTab1")->setCurrentIndex(kPartnersTab);
    return page;
}

// QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal is
// sent by hand to run whatever is connected to it.
void choosePayer(QWidget *page, int index)
{
    auto *payer = control<QComboBox>(page, "Combo10");
    payer->setCurrentIndex(index);
    emit payer->activated(index);
}

// Joins the account in the order paid in, paid out, kind of balance, balance. A partner who put in
// 350 and took 200 reads 350, 200, kCreditor, 150; before a partner is chosen the last part is
// empty.
QString labels(QWidget *page)
{
    QStringList texts;
    for (const char *name : {"Label24", "Label25", "Label31(52)", "Label26"})
        texts << control<QLabel>(page, name)->text();
    return texts.join(u'|');
}

} // namespace

class PartnerCashTabTest : public QObject {
    Q_OBJECT
private slots:
    // A zero or an amount beyond what the program takes is refused with the tab's words; nothing booked.
    void amountRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero") << "0" << texts::kEnterPaidAmount;
        // Twenty nines also exceed the largest signed 64-bit integer, 9223372036854775807, so the
        // input cannot pass by merely fitting a qint64.
        QTest::newRow("twenty digits") << "99999999999999999999" << amountBeyondLimit();
    }
    // Partner, code and payer are filled in before saving, which leaves the amount as the one
    // thing to refuse. Without them the tab could stop at another message, such as
    // kChoosePartnerFirst or kChoosePayer, and the amount would go untested.
    void amountRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        CashFixture f;
        f.openWith(QStringLiteral("500"));
        administration::addPartner(f.db(), QStringLiteral("سعيد"), QStringLiteral("40"), QStringLiteral("0550"));
        const auto page = openPartners(f);
        test::clickGridCell(control<QTableWidget>(page.get(), "grd16"), 0, 1);
        auto *code = control<QComboBox>(page.get(), "Combo9");
        code->setCurrentIndex(code->findText(QStringLiteral("41")));
        test::typeText(control<QLineEdit>(page.get(), "Text11"), typed);
        choosePayer(page.get(), 1);
        control<QPushButton>(page.get(), "Command22")->click();
        // The whole list is compared, so a second message would fail too. The expected words go
        // through isolateNumbers to match the form in which the prompter holds them.
        QCOMPARE(prompterOf(*f.context).texts(), QStringList{isolateNumbers(message)});
        // Both the movement table and the cash are checked, because a refusal must leave neither a
        // row nor a changed balance.
        QCOMPARE(f.count(QStringLiteral("Tpaypartenaires")), 0LL);
        QCOMPARE(f.cca(), QStringLiteral("500"));
    }

    // A partner chosen from the list, a movement saved for him, and the account it leaves.
    void chooseAndSave()
    {
        CashFixture f;
        f.openWith(QStringLiteral("500"));
        administration::addPartner(f.db(), QStringLiteral("سعيد"), QStringLiteral("40"), QStringLiteral("0550"));
        const QString mtr = QString::number(administration::addPartner(f.db(), QStringLiteral("محمد"), QStringLiteral("60"),
                                                                       QStringLiteral("0661")));
        // Booked straight through recordMovement, so the page finds it already there when it
        // opens. With kPayerCash the money leaves the desk: 500 - 200 = 300.
        QVERIFY(recordMovement(f.context->year(), {mtr, QStringLiteral("محمد"), QStringLiteral("41"), QStringLiteral("200"), texts::kPayerCash,
                                        QDate(2012, 9, 20)}, f.booker()).done());
        const auto page = openPartners(f);
        auto &prompter = prompterOf(*f.context);
        auto *partners = control<QTableWidget>(page.get(), "grd16");
        // Reading starts at column 1, the name; the rows stand in the order the partners were
        // added, so row 1 below is the second one.
        QCOMPARE(gridRows(partners, 1), QStringList({QStringLiteral("سعيد|0550"), QStringLiteral("محمد|0661")}));
        QCOMPARE(labels(page.get()), QStringLiteral("0|0|") + texts::kCreditor + u'|');

        control<QPushButton>(page.get(), "Command22")->click();
        QCOMPARE(prompter.texts(), QStringList({texts::kChoosePartnerFirst}));
        // Emptied so that the next comparison of the full list sees new messages only.
        prompter.clear();

        test::clickGridCell(partners, 1, 1);
        QCOMPARE(control<QLabel>(page.get(), "Label96")->text(), QStringLiteral("محمد"));
        QCOMPARE(control<QLabel>(page.get(), "Label95")->text(), QStringLiteral("0661"));
        QCOMPARE(gridRows(control<QTableWidget>(page.get(), "grd17"), 1), QStringList({QStringLiteral("20/09/2012|200|حذف")}));
        // Nothing paid in and 200 taken: 0 - 200 makes him a debtor of 200.
        QCOMPARE(labels(page.get()), QStringLiteral("0|200|") + texts::kDebtor + QStringLiteral("|200"));

        auto *code = control<QComboBox>(page.get(), "Combo9");
        QVERIFY(code->currentText().isEmpty());
        code->setFocus();
        test::typeText(code, QStringLiteral("41"));
        // The focus has moved by itself: typing the complete code is enough to reach the amount
        // box.
        QVERIFY(control<QLineEdit>(page.get(), "Text11")->hasFocus());
        test::typeText(control<QLineEdit>(page.get(), "Text11"), QStringLiteral("350"));
        choosePayer(page.get(), 1);
        // The label reads kPayerCash for this choice, yet the 350 below is listed in grd18 as paid
        // in and raises the cash.
        QCOMPARE(control<QLabel>(page.get(), "Label31(48)")->text(), texts::kPayerCash);
        control<QPushButton>(page.get(), "Command22")->click();
        QCOMPARE(prompter.texts(), QStringList({texts::kDone}));
        QCOMPARE(gridRows(control<QTableWidget>(page.get(), "grd18"), 1), QStringList({QStringLiteral("01/10/2012|350|حذف")}));
        // 350 in less 200 out leaves 150 in his favour, so the word turns from kDebtor to
        // kCreditor.
        QCOMPARE(labels(page.get()), QStringLiteral("350|200|") + texts::kCreditor + QStringLiteral("|150"));
        // 500 - 200 + 350 = 650.
        QCOMPARE(f.context->session().panel(Session::CashBalance), QStringLiteral("650"));
        QCOMPARE(control<QComboBox>(page.get(), "Combo10")->currentIndex(), -1);

        // The payer is chosen again for each movement.
        prompter.clear();
        test::typeText(control<QLineEdit>(page.get(), "Text11"), QStringLiteral("5"));
        control<QPushButton>(page.get(), "Command22")->click();
        QCOMPARE(prompter.texts(), QStringList({texts::kChoosePayer}));
    }

    // The period's print: offered after "عرض", taken back when the partner or the period changes,
    // staging both grids and opening the account, read back here; then a movement taken back.
    void periodPrintAndDelete()
    {
        CashFixture f;
        f.openWith(QStringLiteral("500"));
        administration::addPartner(f.db(), QStringLiteral("سعيد"), QStringLiteral("40"), QStringLiteral("0550"));
        const QString mtr = QString::number(administration::addPartner(f.db(), QStringLiteral("محمد"), QStringLiteral("60"),
                                                                       QStringLiteral("0661")));
        // One movement in each direction on the same day: 300 in and 75.5 out bring the cash to
        // 500 + 300 - 75.5 = 724.5.
        for (const auto &[payer, amount] : {std::pair{texts::kPayerPartner, QStringLiteral("300")}, {texts::kPayerCash, QStringLiteral("75.5")}})
            QVERIFY(recordMovement(f.context->year(), {mtr, QStringLiteral("محمد"), QStringLiteral("41"), amount, payer, QDate(2012, 9, 20)},
                                   f.booker()).done());
        test::CapturedReports shown(*f.context);
        const auto page = openPartners(f);
        auto *partners = control<QTableWidget>(page.get(), "grd16");
        auto *print = control<QPushButton>(page.get(), "Command28");
        test::clickGridCell(partners, 1, 1);
        control<QPushButton>(page.get(), "Command27")->click();
        QVERIFY(print->isEnabled());
        test::clickGridCell(partners, 0, 1);
        QVERIFY(!print->isEnabled());
        test::clickGridCell(partners, 1, 1);
        control<QPushButton>(page.get(), "Command27")->click();
        // A date edit signals only a real change, so the check below needs the new end date to
        // differ from the one the page opened with.
        control<QDateEdit>(page.get(), "DT14")->setDate(QDate(2012, 9, 30));
        QVERIFY(!print->isEnabled());
        control<QPushButton>(page.get(), "Command27")->click();
        print->click();
        // One staged row for each of the two movements, although they come from different grids.
        QCOMPARE(f.count(QStringLiteral("cards.Trecpaypartenaires")), 2LL);
        QCOMPARE(shown.documents.size(), size_t(1));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("Trecpaypartenaires.pdf"));
        QVERIFY(reports::writePdf(shown.documents.front(), pdf));
        // The PDF text and the expected words both go through squeezed, so they are compared in
        // the same form.
        const QString text = test::squeezed(test::pdfText(pdf));
        for (const QString &expected : {texts::kTitle, QStringLiteral("محمد"), QStringLiteral("0661"), QStringLiteral("01/09/2012"),
                                        QStringLiteral("30/09/2012"), QStringLiteral("20/09/2012"), QStringLiteral("75.5"),
                                        texts::kPaidInList, QStringLiteral("300"), texts::kCreditor + QStringLiteral("224.5")})
            QVERIFY2(text.contains(test::squeezed(expected)), qPrintable(expected));
        // Row 0 was chosen on the way, so this also shows that the other partner left nothing in
        // the report.
        QVERIFY(!text.contains(QStringLiteral("سعيد")));

        auto &prompter = prompterOf(*f.context);
        // Only the delete cell in column 3 acts; a click on the amount in column 2 must not even
        // ask.
        test::clickGridCell(control<QTableWidget>(page.get(), "grd18"), 0, 2);
        QVERIFY(prompter.shown.isEmpty());
        test::clickGridCell(control<QTableWidget>(page.get(), "grd18"), 0, 3);
        QCOMPARE(prompter.texts(), QStringList({texts::kConfirmAmountDelete + QStringLiteral("300"), texts::kDone}));
        QCOMPARE(control<QTableWidget>(page.get(), "grd18")->rowCount(), 0);
        // With the 300 gone, 0 - 75.5 turns the credit of 224.5 into a debt of 75.5.
        QCOMPARE(labels(page.get()), QStringLiteral("0|75.5|") + texts::kDebtor + QStringLiteral("|75.5"));
        QVERIFY(!print->isEnabled());
        // Deleting a paid-in amount takes it out of the cash again: 724.5 - 300 = 424.5.
        QCOMPARE(f.context->session().panel(Session::CashBalance), QStringLiteral("424.5"));
    }
};

QALVOR_TEST(PartnerCashTabTest)
#include "partnercashtab_test.moc"
