#include "cashfixture.h"

#include "bank/bankdesk.h"
#include "bank/bankstorage.h"
#include "bank/banktexts.h"
#include "core/displaytext.h"
#include "core/typedamount.h"
#include "ledger/ledgertexts.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/progressramp.h"
#include "shell/widgets/pagefactory.h"
#include "support/reportcapture.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace qalvor;
using namespace qalvor::bank;
using qalvor::ledger::Operation;
using qalvor::test::CashFixture;
using qalvor::test::control;
using qalvor::test::gridRows;
using qalvor::test::prompterOf;

namespace {

constexpr int kBankTab = 2;

std::unique_ptr<QWidget> openBankTab(CashFixture &f, const QSize &size = QSize(1366, 740))
{
    Session &session = f.context->session();
    session.setPanel(Session::RightCashDesk, QStringLiteral("1"));
    session.setPanel(Session::RightAccounting, QStringLiteral("1"));
    session.setPanel(Session::User, QStringLiteral("admin"));
    session.setLoggedIn(true);
    std::unique_ptr<QWidget> page(shell::createPage(QStringLiteral("caisse"), *f.context, nullptr));
    page->resize(size);
    page->show();
    page->activateWindow();
    if (!QTest::qWaitForWindowActive(page.get()))
        qWarning("the page did not become active");
    control<QTabWidget>(page.get(), "SSTab1")->setCurrentIndex(kBankTab);
    return page;
}

void enter(QWidget *page, const QString &code, const QString &statement, const QString &amount)
{
    control<QComboBox>(page, "Combo11")->setEditText(code);
    test::typeText(control<QLineEdit>(page, "Text13"), statement);
    test::typeText(control<QLineEdit>(page, "Text12"), amount);
    control<QPushButton>(page, "Command31")->click();
}

} // namespace

class BankTabTest : public QObject {
    Q_OBJECT
private slots:
    // A deposit typed with Arabic-Indic digits, then the popup: boxes emptied, the whole history (the
    // year's opening rows first), the new cash balance in the status bar and the print button disabled.
    void saveAndPopup()
    {
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        const auto page = openBankTab(f);
        control<QPushButton>(page.get(), "Command29")->click();
        QVERIFY(control<QPushButton>(page.get(), "Command30")->isEnabled());
        enter(page.get(), QStringLiteral("52"), QStringLiteral("إيداع"), QStringLiteral("٤٠.٥"));
        QCOMPARE(prompterOf(*f.context).texts(), QStringList{texts::kDone});
        QCOMPARE(control<QLineEdit>(page.get(), "Text13")->text(), QString());
        QCOMPARE(control<QLineEdit>(page.get(), "Text12")->text(), QString());
        QVERIFY(control<QLineEdit>(page.get(), "Text13")->hasFocus());
        QCOMPARE(gridRows(control<QTableWidget>(page.get(), "grd21"), 1),
                 QStringList({QStringLiteral("رأس مال من السنةالدراسية 2011-2012|0|15/09/2012|") + texts::kDeleteCell + QStringLiteral("|1"),
                              QStringLiteral("رصيد البنك من السنة الدراسية 2011-2012|0|15/09/2012|") + texts::kDeleteCell + QStringLiteral("|1"),
                              QStringLiteral("إيداع|40.5|01/10/2012|") + texts::kDeleteCell + u'|'}));
        QCOMPARE(control<QLabel>(page.get(), "Label33")->text(), QStringLiteral("40.5"));
        QCOMPARE(control<QLabel>(page.get(), "Label30")->text(), QStringLiteral("40.5"));
        QCOMPARE(f.context->session().panel(Session::CashBalance), QStringLiteral("59.5"));
        QVERIFY(!control<QPushButton>(page.get(), "Command30")->isEnabled());
        // The code stays chosen: the next operation needs a statement and an amount only.
        prompterOf(*f.context).clear();
        enter(page.get(), QStringLiteral("52"), QStringLiteral("ثانية"), QStringLiteral("59.5"));
        QCOMPARE(prompterOf(*f.context).texts(), QStringList{texts::kDone});
        QCOMPARE(f.cca(), QStringLiteral("0"));
    }

    // A zero or an amount beyond what the program takes is refused with the tab's words; nothing booked.
    void amountRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero") << "0" << ledger::texts::kEnterBankAmount + ledger::texts::kDeposit;
        QTest::newRow("twenty digits") << "99999999999999999999" << amountBeyondLimit();
    }
    void amountRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        const long long opening = f.count(QStringLiteral("Tbank"));
        const auto page = openBankTab(f);
        enter(page.get(), QStringLiteral("52"), QStringLiteral("إيداع"), typed);
        QCOMPARE(prompterOf(*f.context).texts(), QStringList{isolateNumbers(message)});
        QVERIFY(control<QLineEdit>(page.get(), "Text12")->hasFocus());
        QCOMPARE(f.count(QStringLiteral("Tbank")), opening);
        QCOMPARE(f.cca(), QStringLiteral("100"));
    }

    // A refusal keeps the boxes and moves to the box at fault.
    void refusalFocus()
    {
        CashFixture f;
        const auto page = openBankTab(f);
        enter(page.get(), QStringLiteral("51"), QStringLiteral(" سحب "), QStringLiteral("10"));
        QCOMPARE(prompterOf(*f.context).texts(), QStringList{texts::kBankHoldsOnly + QStringLiteral("0")});
        QCOMPARE(control<QLineEdit>(page.get(), "Text13")->text(), QStringLiteral("سحب"));
        QVERIFY(control<QLineEdit>(page.get(), "Text12")->hasFocus());
        QCOMPARE(f.count(QStringLiteral("Tbank")), 0LL);
    }

    // "عرض" enables the print; a changed period, a save or another tab's print wait does not leave it
    // enabled over lines that no longer match.
    void printButtonLife()
    {
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        QVERIFY(f.post(Operation::BankDeposit, QStringLiteral("30")).done());
        test::CapturedReports shown(*f.context);
        const auto page = openBankTab(f);
        auto *print = control<QPushButton>(page.get(), "Command30");
        auto *show = control<QPushButton>(page.get(), "Command29");
        QVERIFY(!print->isEnabled());
        show->click();
        QVERIFY(print->isEnabled());
        control<QDateEdit>(page.get(), "DT19")->setDate(QDate(2012, 9, 2));
        QVERIFY(!print->isEnabled());
        // The movement tab's print ends its wait by enabling the page's print buttons.
        control<QPushButton>(page.get(), "Command32")->click();
        QVERIFY(!print->isEnabled());
        show->click();
        print->click();
        QVERIFY(print->isEnabled());
        QCOMPARE(shown.documents.back().name, QStringLiteral("Tbanks"));
        // The deposit after the year's three opening rows.
        QCOMPARE(f.count(QStringLiteral("cards.Tbanks")), 4LL);
        QCOMPARE(f.value(QStringLiteral("SELECT dat1 || '|' || ded || '|' || Mod FROM cards.Tbanks WHERE rowid = "
                                        "(SELECT max(rowid) FROM cards.Tbanks WHERE ded IS NOT NULL AND ded <> '')"))
                     .toString(),
                 QStringLiteral("2012-09-02|بيان|30"));

        // A staging that fails opens no report, and the office is told.
        const size_t opened = shown.documents.size();
        f.db().run(QStringLiteral("DROP TABLE cards.Tbanks"));
        print->click();
        QCOMPARE(shown.documents.size(), opened);
        QCOMPARE(prompterOf(*f.context).last().icon, Prompter::Icon::Error);
    }

    // The delete cell asks, takes the row out of the grid at once and, after the popup, shows every
    // row again; an opening row and the other cells ask nothing.
    void deleteFromTheGrid()
    {
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        const ledger::Outcome booked = f.post(Operation::BankDeposit, QStringLiteral("40"));
        QVERIFY(booked.done());
        addBankRow(f.db(), {999, QStringLiteral("افتتاح"), texts::kDeposit, QStringLiteral("5"), QStringLiteral("2012-09-15"),
                            {}, {}, QStringLiteral("1")});
        f.context->setTimeScale(1);
        const auto page = openBankTab(f);
        // The year's two opening deposits come first, then the deposit and the row added here.
        auto *deposits = control<QTableWidget>(page.get(), "grd21");
        ScriptedPrompter &prompter = prompterOf(*f.context);
        test::clickGridCell(deposits, 2, 1);
        QVERIFY(prompter.shown.isEmpty());
        test::clickGridCell(deposits, 3, 4);
        QCOMPARE(prompter.texts(), QStringList{texts::kCannotDeleteLine});
        prompter.clear();
        test::clickGridCell(deposits, 2, 4);
        QCOMPARE(prompter.texts(), QStringList{texts::kConfirmAmountDelete + QStringLiteral("40")});
        QCOMPARE(deposits->rowCount(), 3);
        QCOMPARE(f.count(QStringLiteral("Tbank"), QStringLiteral("aut = ?"), {booked.aut}), 0LL);
        auto *ramp = control<QProgressBar>(page.get(), "ProgressBar7")->findChild<ProgressRamp *>();
        for (int tick = 0; tick < 12; ++tick)
            ramp->step();
        QCOMPARE(prompter.texts().last(), texts::kDone);
        QCOMPARE(control<QLabel>(page.get(), "Label30")->text(), QStringLiteral("5"));
        QCOMPARE(f.context->session().panel(Session::CashBalance), QStringLiteral("100"));

        // From the keyboard: Enter on the delete cell of the row under the cursor.
        QVERIFY(f.post(Operation::BankDeposit, QStringLiteral("7")).done());
        control<QPushButton>(page.get(), "Command29")->click();
        prompter.clear();
        prompter.yesNoAnswers = {false};
        deposits->setFocus();
        deposits->setCurrentCell(3, 4);
        QTest::keyClick(deposits, Qt::Key_Return);
        QCOMPARE(prompter.texts(), QStringList{texts::kConfirmAmountDelete + QStringLiteral("7")});
        QCOMPARE(deposits->rowCount(), 4);
        QCOMPARE(f.count(QStringLiteral("Tbank")), 5LL);
    }

    // Without the accounting right no handler writes, even when reached.
    void rightCheckedInHandlers()
    {
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        const long long opening = f.count(QStringLiteral("Tbank"));
        const auto page = openBankTab(f);
        f.context->session().setPanel(Session::RightAccounting, QStringLiteral("0"));
        enter(page.get(), QStringLiteral("52"), QStringLiteral("s"), QStringLiteral("10"));
        control<QPushButton>(page.get(), "Command29")->click();
        QCOMPARE(f.count(QStringLiteral("Tbank")), opening);
        QVERIFY(!control<QPushButton>(page.get(), "Command30")->isEnabled());
        QVERIFY(prompterOf(*f.context).shown.isEmpty());
    }

    // A long statement takes the width the other columns of its history leave: it shows whole where the
    // grid has the room, the delete column stays narrow, and at 1024 pixels every column is in view.
    void statementTakesTheFreeWidth_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("whole");
        QTest::newRow("1366x768") << QSize(1366, 740) << true;
        QTest::newRow("1024x680") << QSize(1024, 650) << false;
    }
    void statementTakesTheFreeWidth()
    {
        QFETCH(QSize, size);
        QFETCH(bool, whole);
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        const auto page = openBankTab(f, size);
        enter(page.get(), QStringLiteral("52"), QStringLiteral("ايداع رأس مال من السنة الدراسية 2011-2012"), QStringLiteral("40"));
        QCOMPARE(prompterOf(*f.context).texts(), QStringList{texts::kDone});
        QCoreApplication::processEvents();
        auto *deposits = control<QTableWidget>(page.get(), "grd21");
        QVERIFY(test::everyColumnInView(deposits));
        if (whole) {
            const QStringList cut = test::cutCells(deposits);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
            QVERIFY(deposits->columnWidth(4) <= twips(700));
        }
    }

    // The tab with long histories at the office's two screen sizes: no button clipped.
    void screens_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 740);
        QTest::newRow("1024x680") << QSize(1024, 650);
    }

    void screens()
    {
        QFETCH(QSize, size);
        CashFixture f;
        f.openWith(QStringLiteral("100000"));
        for (int i = 0; i < 30; ++i) {
            QVERIFY(f.post(Operation::BankDeposit, QString::number(1000 + i)).done());
            QVERIFY(f.post(Operation::BankWithdrawal, QString::number(10 + i)).done());
        }
        const auto page = openBankTab(f, size);
        control<QComboBox>(page.get(), "Combo11")->setEditText(QStringLiteral("53"));
        control<QPushButton>(page.get(), "Command29")->click();
        auto *caption = control<QLabel>(page.get(), "Label31(53)");
        QVERIFY(caption->width() >= caption->sizeHint().width());
        for (const char *name : {"Command29", "Command30", "Command31"}) {
            auto *button = control<QPushButton>(page.get(), name);
            QCOMPARE(button->visibleRegion().boundingRect().size(), button->size());
        }
        if (!qEnvironmentVariableIsEmpty("QALVOR_SCREENSHOTS"))
            page->grab().save(QStringLiteral("%1/bank-%2x%3.png").arg(qEnvironmentVariable("QALVOR_SCREENSHOTS")).arg(size.width()).arg(size.height()));
    }
};

QALVOR_TEST(BankTabTest)
#include "banktab_test.moc"
