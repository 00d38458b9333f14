#include "cashdeskpage.h"

#include "administration/staffstorage.h"
#include "fees/feestexts.h"
#include "support/datetypings.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>

using namespace qalvor;
using qalvor::test::CashFixture;
using qalvor::test::control;
using qalvor::test::prompterOf;

namespace {

// A page of the program with the form around one of its date boxes.
struct DateForm {
    const char *name;
    const char *page;  // "caisse" or "direction"
    const char *tab;   // the tab that holds the form
    const char *box;   // the date box
    const char *save;  // the form's save button
    bool enterSaves;   // Enter in the box saves the form
    // What the year holds for the form (the institution's dates change only in a year that holds
    // almost nothing).
    std::function<void(CashFixture &)> hold;
    // Fills the rest of the form so that its save goes through.
    std::function<void(CashFixture &, QWidget *)> fill;
    // The date the year holds from the form's last save.
    std::function<QString(CashFixture &)> stored;
};

void choose(QComboBox *list, const QString &item)
{
    list->setCurrentIndex(list->findText(item));
    emit list->activated(list->currentIndex());
}

QString cashDates(CashFixture &f)
{
    return f.value(QStringLiteral("SELECT dat FROM Tcaisse ORDER BY aun DESC LIMIT 1")).toString();
}

void holdNothing(CashFixture &) {}

void holdCash(CashFixture &f)
{
    f.openWith(QStringLiteral("1000"));
}

const QList<DateForm> kForms = {
    {"institution's start date", "direction", "Picture1", "DT1", "Command2", true, holdNothing,
     [](CashFixture &, QWidget *page) { control<QLineEdit>(page, "Text(0)")->setText(QStringLiteral("40")); },
     [](CashFixture &f) { return f.value(QStringLiteral("SELECT dat FROM Tseries")).toString(); }},
    {"staff pay", "direction", "Picture8", "DT11", "Command13", true,
     [](CashFixture &f) {
         holdCash(f);
         administration::addStaffMember(f.db(), QStringLiteral("علي"), QStringLiteral("22334455"), QStringLiteral("حارس"));
     },
     [](CashFixture &, QWidget *page) {
         test::clickGridCell(control<QTableWidget>(page, "grd6"), 0, 5);
         choose(control<QComboBox>(page, "Combo8"), QStringLiteral("61"));
         control<QLineEdit>(page, "Text10")->setText(QStringLiteral("100"));
     },
     cashDates},
    {"fee payment", "caisse", "", "DT2", "Command6", false,
     [](CashFixture &f) {
         f.db().run(QStringLiteral("INSERT INTO Tclasses (cla, num, act) VALUES ('الأولى', 1, '1')"));
         f.db().run(QStringLiteral("INSERT INTO Tetudiants (ser, cla, num, nom, tel, act) VALUES "
                                   "('0000123', 'الأولى', '2', 'أحمد سالم', '0611', '1')"));
     },
     [](CashFixture &f, QWidget *page) {
         control<QLineEdit>(page, "Text3")->setText(QStringLiteral("123"));
         QTest::keyClick(control<QLineEdit>(page, "Text3"), Qt::Key_Return);
         control<QPushButton>(page, "Command5")->click();
         choose(control<QComboBox>(page, "Combo2"), fees::texts::kComplete);
         control<QLineEdit>(page, "Text4")->setText(QStringLiteral("1000"));
         control<QLineEdit>(page, "Text5")->setText(QStringLiteral("500"));
         control<QPushButton>(page, "Command8")->click();
         prompterOf(*f.context).inputAnswers = {QStringLiteral("1000")};
         test::clickGridCell(control<QTableWidget>(page, "grd2"), 0, 0);
         control<QLineEdit>(page, "Text6")->setText(QStringLiteral("12"));
     },
     cashDates},
    {"expense", "caisse", "", "DT15", "Command18", true, holdCash,
     [](CashFixture &, QWidget *page) {
         control<QTabWidget>(page, "SSTab1")->setCurrentIndex(3);
         control<QLineEdit>(page, "Text9")->setText(QStringLiteral("ورق"));
         control<QLineEdit>(page, "Text10")->setText(QStringLiteral("100"));
     },
     cashDates},
    {"teacher pay", "caisse", "Picture10", "DT7", "Command21", true,
     [](CashFixture &f) {
         holdCash(f);
         f.db().run(QStringLiteral("INSERT INTO Tprofesseurs (ser, nom, tel, act) VALUES ('0000200', 'سالم', '0611', '1')"));
     },
     [](CashFixture &, QWidget *page) {
         auto *serial = control<QLineEdit>(page, "Text7");
         serial->setText(QStringLiteral("200"));
         QTest::keyClick(serial, Qt::Key_Return);
         control<QPushButton>(page, "Command14")->click();
         control<QLineEdit>(page, "Text8")->setText(QStringLiteral("100"));
     },
     cashDates},
};

std::unique_ptr<QWidget> openFormPage(CashFixture &f, const QString &name)
{
    if (name == u"caisse")
        return test::openCashDesk(f);
    f.context->session().setPanel(Session::RightAdministration, QStringLiteral("1"));
    return test::openNamedPage(f, name);
}

} // namespace

// A page's form saves the date its box shows when the save runs, or nothing: typed over with dates of
// every kind, the typing ended by a click on the form's save button, by Enter, or by Tab and a click.
class RefusedDatesTest : public QObject {
    Q_OBJECT
private slots:
    void formSavesTheDateShown_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("end");
        for (int form = 0; form < kForms.size(); ++form) {
            for (const test::DateTyping &typing : test::dateTypings()) {
                for (const test::TypingEnd end : test::kTypingEnds) {
                    QTest::addRow("%s, %s, %s", kForms.at(form).name, typing.name, test::nameOf(end))
                        << form << typing.keys << typing.stored << int(end);
                }
            }
        }
    }
    void formSavesTheDateShown()
    {
        QFETCH(int, form);
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        QFETCH(int, end);
        const DateForm &under = kForms.at(form);
        const auto ending = test::TypingEnd(end);
        CashFixture f;
        under.hold(f);
        const auto page = openFormPage(f, QString::fromLatin1(under.page));
        if (*under.tab)
            control<QTabWidget>(page.get(), "SSTab1")->setCurrentWidget(control<QWidget>(page.get(), under.tab));
        under.fill(f, page.get());
        auto *box = control<QDateEdit>(page.get(), under.box);
        auto *save = control<QPushButton>(page.get(), under.save);
        const QString storedBefore = under.stored(f);
        prompterOf(*f.context).clear();

        QStringList shownAtPress;
        test::typeThenEnd(box, keys, ending, save, shownAtPress);
        const QString now = under.stored(f);
        if (stored.isEmpty()) {
            // Held: the box keeps what was typed and tells why, the save never ran.
            QCOMPARE(now, storedBefore);
            QVERIFY(shownAtPress.isEmpty());
            QVERIFY(!test::refusalShownBeside(box).isEmpty());
            QVERIFY(box->hasFocus());
            return;
        }
        // Enter saves only where the form makes it its key; a save ran with the date it showed.
        const bool saves = ending != test::TypingEnd::Enter || under.enterSaves;
        QCOMPARE(now, saves ? stored : storedBefore);
        QCOMPARE(shownAtPress, saves ? QStringList{QDate::fromString(stored, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"))}
                                     : QStringList());
        QVERIFY2(!saves || now != storedBefore, qPrintable(prompterOf(*f.context).texts().join(u'\n')));
        QCOMPARE(test::refusalShownBeside(box), QString());
    }
};

QALVOR_TEST(RefusedDatesTest)
#include "refuseddates_test.moc"
