#include "cashdeskpage.h"

#include "administration/staffstorage.h"
#include "fees/feestexts.h"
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
    {"institution's start date", "direction", "Picture1", "DT1", "Command2", holdNothing,
     [](CashFixture &, QWidget *page) { control<QLineEdit>(page, "Text(0)")->setText(QStringLiteral("40")); },
     [](CashFixture &f) { return f.value(QStringLiteral("SELECT dat FROM Tseries")).toString(); }},
    {"staff pay", "direction", "Picture8", "DT11", "Command13",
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
    {"fee payment", "caisse", "", "DT2", "Command6",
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
    {"expense", "caisse", "", "DT15", "Command18", holdCash,
     [](CashFixture &, QWidget *page) {
         control<QTabWidget>(page, "SSTab1")->setCurrentIndex(3);
         control<QLineEdit>(page, "Text9")->setText(QStringLiteral("ورق"));
         control<QLineEdit>(page, "Text10")->setText(QStringLiteral("100"));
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

// A date refused on a page's form gives way to the next date typed, and the form saves the date its
// box shows: after a click inside the box, at once, or the box left with Tab or Enter on the date it
// went back to.
class RefusedDatesTest : public QObject {
    Q_OBJECT
private slots:
    void formSavesTheDateShown_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("keys"); // "^" a click inside the box, "\t" Tab, "\r" Enter
        QTest::addColumn<bool>("typedDateShown");
        const struct {
            const char *name;
            const char *keys;
            bool typedDateShown;
        } ways[] = {
            {"click, then a valid date", "31/09/2012^16/09/2012", true},
            {"a valid date at once", "31/09/201216/09/2012", true},
            {"Tab", "31/09/2012\t", false},
            {"Enter", "31/09/2012\r", false},
        };
        for (int form = 0; form < kForms.size(); ++form) {
            for (const auto &way : ways)
                QTest::addRow("%s, %s", kForms.at(form).name, way.name) << form << QString::fromUtf8(way.keys) << way.typedDateShown;
        }
    }
    void formSavesTheDateShown()
    {
        QFETCH(int, form);
        QFETCH(QString, keys);
        QFETCH(bool, typedDateShown);
        const DateForm &under = kForms.at(form);
        CashFixture f;
        under.hold(f);
        const auto page = openFormPage(f, QString::fromLatin1(under.page));
        if (*under.tab)
            control<QTabWidget>(page.get(), "SSTab1")->setCurrentWidget(control<QWidget>(page.get(), under.tab));
        under.fill(f, page.get());
        auto *box = control<QDateEdit>(page.get(), under.box);
        const QDate before = box->date();
        const QString storedBefore = under.stored(f);

        auto *line = box->findChild<QLineEdit *>();
        QTest::mouseClick(line, Qt::LeftButton);
        QVERIFY(box->hasFocus());
        for (const QChar key : keys) {
            if (key == u'^')
                QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 8, line->height() / 2));
            else
                test::typeIntoFocus(QString(key));
        }
        const QDate shown = box->date();
        QCOMPARE(shown, typedDateShown ? QDate(2012, 9, 16) : before);
        // Neither the refusal nor the Enter after it saved anything.
        QCOMPARE(under.stored(f), storedBefore);

        prompterOf(*f.context).clear();
        control<QPushButton>(page.get(), under.save)->click();
        QVERIFY2(under.stored(f) != storedBefore || shown.toString(Qt::ISODate) == storedBefore,
                 qPrintable(prompterOf(*f.context).texts().join(u'\n')));
        QCOMPARE(under.stored(f), shown.toString(Qt::ISODate));
    }
};

QALVOR_TEST(RefusedDatesTest)
#include "refuseddates_test.moc"
