#include "cashdeskpage.h"

#include "administration/partnerstorage.h"
#include "administration/staffstorage.h"
#include "administration/widgets/directionpage.h"
#include "core/sharedtexts.h"
#include "ledger/ledgertexts.h"
#include "platform/widgets/firstbox.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace qalvor;
using qalvor::test::CashFixture;
using qalvor::test::control;
using qalvor::test::prompterOf;

namespace {

// Where a code box stands and what else its operation needs before the save.
struct CodeForm {
    const char *box;
    const char *save;
    QString category;
};

const QHash<QString, CodeForm> &forms()
{
    static const QHash<QString, CodeForm> forms = {
        {QStringLiteral("expenses"), {"Combo8", "Command18", ledger::texts::kExpenses}},
        {QStringLiteral("bank"), {"Combo11", "Command31", ledger::texts::kBank}},
        {QStringLiteral("partners"), {"Combo9", "Command22", ledger::texts::kPartners}},
        {QStringLiteral("staff"), {"Combo8", "Command13", ledger::texts::kStaff}},
    };
    return forms;
}

// The page of the form, shown and active, with the rest of the operation filled in: the partner and
// the payer, the staff member, the other boxes named in `fields` ("Text12=40").
std::unique_ptr<QWidget> openForm(CashFixture &f, const QString &form, const QStringList &fields)
{
    std::unique_ptr<QWidget> page;
    if (form == QLatin1String("staff")) {
        administration::addStaffMember(f.db(), QStringLiteral("علي"), QStringLiteral("0550"), QStringLiteral("حارس"));
        f.context->session().setPanel(Session::User, QStringLiteral("admin"));
        page = std::make_unique<DirectionPage>(*f.context, nullptr);
        page->resize(1366, 768);
        page->show();
        page->activateWindow();
        if (!QTest::qWaitForWindowActive(page.get()))
            qWarning("the page did not become active");
        control<QTabWidget>(page.get(), "SSTab1")->setCurrentWidget(control<QWidget>(page.get(), "Picture8"));
        test::clickGridCell(control<QTableWidget>(page.get(), "grd6"), 0, 5);
    } else {
        page = test::openCashDesk(f);
        const int tab = form == QLatin1String("bank") ? 2 : form == QLatin1String("expenses") ? 3 : 4;
        control<QTabWidget>(page.get(), "SSTab1")->setCurrentIndex(tab);
    }
    if (form == QLatin1String("partners")) {
        test::clickGridCell(control<QTableWidget>(page.get(), "grd16"), 0, 1);
        auto *payer = control<QComboBox>(page.get(), "Combo10");
        payer->setCurrentIndex(1);
        emit payer->activated(1);
    }
    for (const QString &field : fields) {
        const QStringList nameAndText = field.split(u'=');
        test::typeText(control<QLineEdit>(page.get(), qPrintable(nameAndText.at(0))), nameAndText.at(1));
    }
    return page;
}

} // namespace

// A code typed into a code box stays there whole, and the focus leaves the box only when the user is
// done with the code; what is booked is the code and the amount typed.
class CodeBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void typedCodeIsBooked_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("longerCode"); // another code of the box's category, when there is one
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("typed");     // keys into the code box after a click into it
        QTest::addColumn<QString>("shown");     // what the code box then holds
        QTest::addColumn<QString>("focus");     // the box the focus is in after them
        QTest::addColumn<QString>("then");      // keys typed next, wherever the focus is
        QTest::addColumn<QString>("booked");    // code and amount of the cash line

        // The expense box holds the last code when the page opens: typed again, it stays as typed.
        QTest::newRow("expense code, Enter") << "expenses" << QString() << QStringList{"Text10=250"} << "31\r" << "31"
                                             << "Text9" << "ورق" << "31|250";
        QTest::newRow("expense code stays") << "expenses" << QString() << QStringList{"Text10=250", "Text9=ورق"} << "31"
                                            << "31" << "Combo8" << "" << "31|250";
        QTest::newRow("expense statement") << "expenses" << QString() << QStringList{"Text10=250"} << "مصروفات عامة"
                                           << "مصروفات عامة" << "Text9" << "ورق" << "31|250";
        QTest::newRow("expense code, Arabic-Indic") << "expenses" << QString() << QStringList{"Text10=250"} << "٣١\t"
                                                    << "31" << "Text9" << "ورق" << "31|250";
        QTest::newRow("deposit") << "bank" << QString() << QStringList{"Text12=40"} << "52" << "52" << "Text13"
                                 << "ايداع" << "52|40";
        QTest::newRow("deposit, Arabic-Indic") << "bank" << QString() << QStringList{"Text12=٤٠٫٥"} << "٥٢" << "52"
                                               << "Text13" << "ايداع" << "52|40.5";
        QTest::newRow("bank code another begins, Tab") << "bank" << "521" << QStringList{"Text12=40"} << "52\t" << "52"
                                                       << "Text13" << "ايداع" << "52|40";
        QTest::newRow("partner code") << "partners" << QString() << QStringList{} << "41" << "41" << "Text11" << "500"
                                      << "41|500";
        QTest::newRow("partner code another begins") << "partners" << "411" << QStringList{} << "41" << "41" << "Combo9"
                                                     << "\r500" << "41|500";
        QTest::newRow("staff code, Enter") << "staff" << QString() << QStringList{} << "61" << "61" << "Combo8" << "\r300"
                                           << "61|300";
        QTest::newRow("staff code, Tab") << "staff" << QString() << QStringList{} << "٦١\t" << "61" << "Text10" << "300"
                                         << "61|300";
    }
    void typedCodeIsBooked()
    {
        QFETCH(QString, form);
        QFETCH(QString, longerCode);
        QFETCH(QStringList, fields);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, focus);
        QFETCH(QString, then);
        QFETCH(QString, booked);
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        administration::addPartner(f.db(), QStringLiteral("سعيد"), QStringLiteral("40"), QStringLiteral("0550"));
        const CodeForm &code = forms().value(form);
        if (!longerCode.isEmpty()) {
            f.db().run(QStringLiteral("INSERT INTO Tcodes (cod, dec, cas, der) VALUES (?, 'رمز آخر', ?, ?)"),
                       {longerCode.toLongLong(), code.category, form == QLatin1String("bank") ? ledger::texts::kDeposit : QString()});
        }
        const auto page = openForm(f, form, fields);
        auto *box = control<QComboBox>(page.get(), code.box);

        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), box);
        test::typeIntoFocus(typed);
        QCOMPARE(box->currentText(), shown);
        QCOMPARE(test::controlName(QApplication::focusWidget()), focus);
        test::typeIntoFocus(then);
        control<QPushButton>(page.get(), code.save)->click();
        QCOMPARE(prompterOf(*f.context).texts(), QStringList{sharedtexts::kDone});
        QCOMPARE(f.value(QStringLiteral("SELECT cod || '|' || mon FROM Tcaisse ORDER BY aut DESC LIMIT 1")).toString(), booked);
    }

    // The expense tab, chosen with the mouse, opens with the focus in its code box, which holds the last
    // code: the code typed at once, with no click into the box, replaces it rather than joining it.
    void codeTypedWhereTheTabOpens()
    {
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        const auto page = test::openCashDesk(f);
        // As the main window opens a page: on its first box.
        focusFirstBox(page.get());
        QTabBar *tabs = control<QTabWidget>(page.get(), "SSTab1")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
        auto *box = control<QComboBox>(page.get(), "Combo8");
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->currentText(), QStringLiteral("31"));
        test::typeIntoFocus(QStringLiteral("31"));
        QCOMPARE(box->currentText(), QStringLiteral("31"));
        test::typeIntoFocus(QStringLiteral("\rورق"));
        test::typeText(control<QLineEdit>(page.get(), "Text10"), QStringLiteral("250"));
        control<QPushButton>(page.get(), "Command18")->click();
        QCOMPARE(prompterOf(*f.context).texts(), QStringList{sharedtexts::kDone});
        QCOMPARE(f.value(QStringLiteral("SELECT cod || '|' || mon FROM Tcaisse ORDER BY aut DESC LIMIT 1")).toString(),
                 QStringLiteral("31|250"));
    }

    // Stepping through the list with the arrow keys shows each code in turn and leaves the focus in the
    // box; a code chosen from the open list takes the user on.
    void listStepsAndChoice()
    {
        CashFixture f;
        const auto page = openForm(f, QStringLiteral("bank"), {});
        auto *box = control<QComboBox>(page.get(), "Combo11");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentText(), QStringLiteral("52"));
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView *list = box->view();
        QTRY_VERIFY(list->isVisible());
        list->setCurrentIndex(list->model()->index(2, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(box->currentText(), QStringLiteral("53"));
        QCOMPARE(test::controlName(QApplication::focusWidget()), QStringLiteral("Text13"));

        // Chosen with the mouse.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(list->isVisible());
        const QModelIndex first = list->model()->index(0, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
        QCOMPARE(box->currentText(), QStringLiteral("51"));
        QCOMPARE(test::controlName(QApplication::focusWidget()), QStringLiteral("Text13"));
    }

    // A code mended in the box, then a click elsewhere: the focus goes where the user clicked.
    void leavingTheBoxGoesWhereClicked()
    {
        CashFixture f;
        const auto page = openForm(f, QStringLiteral("expenses"), {});
        auto *box = control<QComboBox>(page.get(), "Combo8");
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QCoreApplication::processEvents();
        test::typeIntoFocus(QStringLiteral("311"));
        QTest::keyClick(box, Qt::Key_Backspace);
        auto *amount = control<QLineEdit>(page.get(), "Text10");
        QTest::mouseClick(amount, Qt::LeftButton);
        QCOMPARE(box->currentText(), QStringLiteral("31"));
        QCOMPARE(QApplication::focusWidget(), amount);
    }
};

QALVOR_TEST(CodeBoxesTest)
#include "codeboxes_test.moc"
