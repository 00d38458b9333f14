/*
 * Drives the main window with keys and clicks and checks where the keyboard focus goes: along the
 * Tab order of the forms, into a page just opened or a tab just clicked, along a tab bar, and from
 * a page to the toolbar. A test builds a fresh Window over its own school, opens a page by its
 * toolbar key and compares control names with the expected ones. For the Tab order, prepare first
 * fills the database and presses buttons, and showTabs follows it, because some setups move the
 * tab strips themselves.
 */
#include "cashdesk/cashfixture.h"
#include "core/database.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "shell/widgets/mainwindow.h"
#include "shellfixture.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <memory>

using namespace qalvor;
using namespace qalvor::shell;

namespace {

// The main window at 1366x768, active, for a user with every right, over a school whose codes are
// shown by their statements (as the pickers of the payments then preset them).
struct Window {
    // The order of these three members matters. The context comes from the school and the window
    // refers to the context; members are destroyed in reverse order, so the window goes first,
    // while what it refers to still exists.
    test::CashFixture school;
    AppContext *context = school.context.get();
    std::unique_ptr<MainWindow> window;

    Window()
    {
        context->setTimeScale(0);
        window = std::make_unique<MainWindow>(*context);
        window->resize(1366, 768);
        window->show();
        window->activateWindow();
        // QApplication::focusWidget() gives a widget only while one of the program's windows is
        // active, so the tests below depend on this wait. Running out of time just prints a
        // warning, which then explains the focus checks that fail after it.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the window did not become active");
    }

    // Opens the page of that toolbar key as its click does and lets it slide in.
    QWidget *open(const QString &key)
    {
        QWidget *page = test::openWithEveryRight(*window, *context, school.folder.year(), key);
        QCoreApplication::processEvents();
        return page;
    }
};

// Brings each "strip=index" of the list to the front, as the program does when the user picks it.
void showTabs(QWidget *page, const QStringList &tabs)
{
    // An entry such as "SSTab4=1" is split into the strip's object name and the index of the tab.
    // Entries are taken in the order given, so an outer strip comes before the one nested in its
    // tab: "SSTab1=5" and then "SSTab4=1".
    for (const QString &shown : tabs) {
        const QStringList parts = shown.split(u'=');
        auto *strip = page->findChild<QTabWidget *>(parts.at(0));
        // On a missing strip the macro records the failure and returns from this helper, not from
        // the test that called it.
        QVERIFY2(strip, qPrintable(parts.at(0)));
        strip->setCurrentIndex(parts.at(1).toInt());
        QCoreApplication::processEvents();
    }
}

// A click on the strip's tab, where the user clicks it.
void clickTab(QWidget *page, const QString &stripName, int index)
{
    auto *strip = page->findChild<QTabWidget *>(stripName);
    QVERIFY2(strip, qPrintable(stripName));
    QTabBar *bar = strip->tabBar();
    // tabRect is in the bar's own coordinates, so the click is sent to the bar and not to the
    // QTabWidget. Unlike the setCurrentIndex of showTabs, this goes through the bar's mouse
    // handling, which is what the focus tests want to exercise.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCoreApplication::processEvents();
}

// What a user has done before the form shows: nothing, or the steps that bring a student's or a
// teacher's account or a teacher's panels forward, over a school that holds them.
void prepare(Window &w, QWidget *page, const QString &setup)
{
    // The page is already open when these rows are written, so each setup then takes a step that
    // makes the page look them up: a number entered, a class chosen or a button pressed.
    const Database &db = w.context->year().withCards();
    // setText alone does not count as entering a value, since it emits no returnPressed; the
    // Return key after it does. The box is used without a check for null, so the name passed must
    // exist on the page.
    const auto enter = [page](const char *box, const QString &text) {
        auto *edit = page->findChild<QLineEdit *>(QLatin1String(box));
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    // click() acts as a user's press does and has no effect on a disabled button, so a setup must
    // first reach the state in which its button is enabled.
    const auto click = [page](const char *button) { page->findChild<QAbstractButton *>(QLatin1String(button))->click(); };
    if (setup == QLatin1String("student's account")) {
        // The class goes in first because the student's row names it in cla. The student is stored
        // as 0000123 but entered as 123 below, so the setup also relies on the page finding a
        // number typed without its leading zeros.
        db.run(QStringLiteral("INSERT INTO Tclasses (cla, num, act) VALUES ('A', 1, '1')"));
        db.run(QStringLiteral("INSERT INTO Tetudiants (ser, cla, num, nom, tel, act) VALUES ('0000123', 'A', '2', 's', '0611', '1')"));
        enter("Text3", QStringLiteral("123"));
        click("Command5");
    } else if (setup == QLatin1String("student opened")) {
        db.run(QStringLiteral("INSERT INTO Tclasses (cla, num, act) VALUES ('A', 1, '1')"));
        db.run(QStringLiteral("INSERT INTO Tetudiants (ser, cla, num, nom, tel, act) VALUES ('0000123', 'A', '2', 's', '0611', '1')"));
        // On this page entering the number is enough to open the student, whereas the account
        // above also needs its button pressed.
        enter("Text1", QStringLiteral("123"));
    } else if (setup == QLatin1String("class chosen")) {
        // The class is stored before the tab is switched and the box searched. If the box did not
        // list it, findText would give -1 and no class would be chosen.
        db.run(QStringLiteral("INSERT INTO Tclasses (cla, num, act) VALUES ('A', 1, '1')"));
        page->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        auto *classes = page->findChild<QComboBox *>(QStringLiteral("Combo11"));
        classes->setCurrentIndex(classes->findText(QStringLiteral("A")));
        // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal
        // is sent by hand to make the page react as it would to a pick.
        emit classes->activated(classes->currentIndex());
    } else if (setup == QLatin1String("new student")) {
        click("Command1");
    } else if (setup == QLatin1String("teacher's account")) {
        db.run(QStringLiteral("INSERT INTO Tprofesseurs (ser, nom, tel, act) VALUES ('0000200', 't', '0611', '1')"));
        // The teachers' part of the cash desk is tab 5, and the page opens on the students' tab,
        // so the strip has to be moved before the number is entered.
        page->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(5);
        enter("Text7", QStringLiteral("200"));
        // This exact name has to be tested before the next branch, which takes whatever starts
        // with "teacher" and would otherwise handle the account as a list of teachers.
        click("Command14");
    } else if (setup.startsWith(QLatin1String("teacher"))) {
        db.run(QStringLiteral("INSERT INTO Tprofesseurs (ser, nom, tel, mat, dat, adr, act) "
                              "VALUES ('0000200', 't', '0550', 'm', '2012-09-20', '', '1')"));
        // The four remaining setups share the teacher's row above. "teachers listed" matches none
        // of the names compared here and so falls to the last else, which presses Command15.
        if (setup == QLatin1String("teacher opened"))
            enter("Text1", QStringLiteral("200"));
        else if (setup == QLatin1String("teacher added"))
            click("Command1");
        else if (setup == QLatin1String("teacher's registers shown")) {
            enter("Text1", QStringLiteral("200"));
            // The teacher must be opened first and this tab brought forward before Command13 is
            // pressed, as the registers shown are those of the open teacher.
            page->findChild<QTabWidget *>(QStringLiteral("SSTab2"))->setCurrentIndex(0);
            click("Command13");
        }
        else
            click("Command15");
    }
    // Lets posted events run, such as layouts and deferred updates, so that the caller reads the
    // page in its settled state. An empty setup matches no branch and comes straight here.
    QCoreApplication::processEvents();
}

QString focusedName()
{
    const QWidget *focused = QApplication::focusWidget();
    return focused ? test::controlName(focused) : QStringLiteral("<none>");
}

} // namespace

// The tests share no members: a test function builds its own Window, and for a data-driven one
// this happens again for each row. A row can therefore change the database, the tabs or the focus
// without affecting the next one.
class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    // Each form's Tab order: right to left and top to bottom as it reads, each group of fields ending on
    // its button, then the lists and what acts on them.
    void formTabOrder_data()
    {
        // key is the toolbar key of the page, setup a name known to prepare or empty for none,
        // tabs the "strip=index" entries to bring forward, and order the control names expected
        // from tabRound. A name with a number in brackets, such as "Text(1)", is one member of a
        // group of controls sharing a name.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QStringList>("order");
        // Stands for the tab bar of the page's main strip, which is a Tab stop of its own. A
        // nested strip adds its own bar right after it, as in "SSTab4.bar" for the teachers' tab
        // of the cash desk.
        const QString bar = QStringLiteral("SSTab1.bar");
        QTest::newRow("annual report") << "dirc" << QString() << QStringList{"SSTab1=0"}
                                       << QStringList{bar, "Text11", "Text13", "Command7", "Combo5", "Command9", "Command10", "grd3"};
        QTest::newRow("users") << "dirc" << QString() << QStringList{"SSTab1=1"}
                               << QStringList{bar, "Text4", "Text5", "Text6", "Check1", "Check2", "Check3", "Check4", "Check5", "Check6",
                                              "Check7", "Check8", "Command4", "Command6", "Command5", "grd1"};
        QTest::newRow("partners") << "dirc" << QString() << QStringList{"SSTab1=2"}
                                  << QStringList{bar, "Text2", "Combo2", "Text3", "Command1", "Command3", "grd9"};
        QTest::newRow("staff") << "dirc" << QString() << QStringList{"SSTab1=3"}
                               << QStringList{bar, "Text7", "Text8", "Text9", "Command11", "Command12", "grd6", "Combo3", "Combo8",
                                              "Text10", "DT11", "Command13", "grd12", "grd13"};
        QTest::newRow("institution") << "dirc" << QString() << QStringList{"SSTab1=4"}
                                     << QStringList{bar, "Text1", "Combo1", "Text(0)", "Text(1)", "DT1", "DT2", "Command2"};
        QTest::newRow("import") << "classe" << QString() << QStringList{"SSTab1=0"} << QStringList{bar, "grd6", "Command10", "Command13", "grd7"};
        QTest::newRow("timetable") << "classe" << QString() << QStringList{"SSTab1=1"} << QStringList{bar, "grd8", "Command16", "Command15"};
        QTest::newRow("subjects") << "classe" << QString() << QStringList{"SSTab1=2"}
                                  << QStringList{bar, "Combo1", "Text2", "Text3", "Text4", "Command6", "Command5", "Command4", "grd2"};
        QTest::newRow("classes") << "classe" << QString() << QStringList{"SSTab1=3"} << QStringList{bar, "Text1", "Command1", "Command3", "grd1"};
        QTest::newRow("general search") << "etud" << QString() << QStringList{"SSTab1=0"}
                                        << QStringList{bar, "Text11(0)", "Text11(1)", "Text11(2)", "Text11(3)", "DT4", "grd10"};
        QTest::newRow("one class") << "etud" << QString() << QStringList{"SSTab1=1"} << QStringList{bar, "Combo11", "Command38", "Command39"};
        QTest::newRow("codes") << "caiss" << QString() << QStringList{"SSTab1=0"}
                               << QStringList{bar, "Text1", "Text2", "Combo6", "Check2", "Command2", "Command3", "grd6"};
        QTest::newRow("cash movement") << "caiss" << QString() << QStringList{"SSTab1=1"}
                                       << QStringList{bar, "DT21", "DT22", "Command33", "Command34", "Command35", "Command36", "Command32",
                                                      "grd22", "grd23"};
        QTest::newRow("bank") << "caiss" << QString() << QStringList{"SSTab1=2"}
                              << QStringList{bar, "Combo11", "Text13", "Text12", "DT18", "Command31", "DT19", "DT20", "Command29", "grd20",
                                             "grd21"};
        QTest::newRow("expenses") << "caiss" << QString() << QStringList{"SSTab1=3"}
                                  << QStringList{bar, "Combo8", "Text9", "DT15", "Text10", "Command18", "DT16", "DT17", "Command20", "grd19"};
        // The grid grd16 comes before the fields here, unlike on the neighbouring tabs, where the
        // grids follow the fields and buttons.
        QTest::newRow("partners' cash") << "caiss" << QString() << QStringList{"SSTab1=4"}
                                        << QStringList{bar, "grd16", "Combo9", "Text11", "Combo10", "DT12", "Command22", "DT13", "DT14",
                                                       "Command27", "Command26", "grd17", "grd18"};
        QTest::newRow("teachers' pay") << "caiss" << QString() << QStringList{"SSTab1=5", "SSTab4=0"}
                                       << QStringList{bar, "SSTab4.bar", "Text7", "Text18", "Command14"};
        QTest::newRow("teachers' follow-up") << "caiss" << QString() << QStringList{"SSTab1=5", "SSTab4=1"}
                                             << QStringList{bar, "SSTab4.bar", "DT10", "DT11", "Command16", "Command17", "grd15"};
        QTest::newRow("students' payment") << "caiss" << QString() << QStringList{"SSTab1=6", "SSTab2=1"}
                                           << QStringList{bar, "SSTab2.bar", "Text17", "Text3", "Command5", "grd1"};
        QTest::newRow("students owing") << "caiss" << QString() << QStringList{"SSTab1=6", "SSTab2=0", "SSTab3=0"}
                                        << QStringList{bar, "SSTab2.bar", "SSTab3.bar", "Combo4", "Combo5", "Command12", "grd10", "grd12",
                                                       "Command13"};
        QTest::newRow("receipts") << "caiss" << QString() << QStringList{"SSTab1=6", "SSTab2=0", "SSTab3=1"}
                                  << QStringList{bar, "SSTab2.bar", "SSTab3.bar", "DT3", "DT4", "Command11", "Command43", "grd7", "grd8",
                                                 "grd9"};
        // The accounting page has its two dates and their button ahead of the strip, so its rows
        // begin with these three stops and then the bar. What the tab in front adds is appended to
        // them.
        const QStringList period{"DT1", "DT2", "Command31", bar};
        QTest::newRow("all classes, all months") << "comp" << QString() << QStringList{"SSTab1=0", "SSTab2=0"}
                                                 << period + QStringList{"SSTab2.bar", "Command7", "grd15", "MSChart4"};
        QTest::newRow("all classes, one month") << "comp" << QString() << QStringList{"SSTab1=0", "SSTab2=1"}
                                                << period + QStringList{"SSTab2.bar", "Combo6", "Command6", "grd16", "MSChart3"};
        QTest::newRow("one class, all months") << "comp" << QString() << QStringList{"SSTab1=0", "SSTab2=2"}
                                               << period + QStringList{"SSTab2.bar", "Combo7", "Command4", "grd17", "MSChart2"};
        QTest::newRow("one class, one month") << "comp" << QString() << QStringList{"SSTab1=0", "SSTab2=3"}
                                              << period + QStringList{"SSTab2.bar", "Combo3", "Combo5", "Command3", "grd18", "MSChart1"};
        QTest::newRow("annual payments") << "comp" << QString() << QStringList{"SSTab1=1"}
                                         << period + QStringList{"Combo2", "Text5", "Combo4", "Command5", "Command2", "Check2", "grd13"};
        QTest::newRow("receipt checks") << "comp" << QString() << QStringList{"SSTab1=2"}
                                        << period + QStringList{"Text1", "Command13", "DT21", "DT22", "Command1", "Command14", "Command15",
                                                                "Text2", "Command16", "grd10", "grd11"};
        // This tab adds no Tab stop of its own, so the whole round is the four shared stops.
        QTest::newRow("balance sheet") << "comp" << QString() << QStringList{"SSTab1=3"} << period;
        QTest::newRow("income statement") << "comp" << QString() << QStringList{"SSTab1=4"} << period + QStringList{"Command11", "grd14"};
        QTest::newRow("trial balance") << "comp" << QString() << QStringList{"SSTab1=5"}
                                       << period + QStringList{"grd2", "grd3", "Combo1", "grd4", "grd5"};
        QTest::newRow("journal") << "comp" << QString() << QStringList{"SSTab1=6"} << period + QStringList{"DT23", "DT24", "Command17", "grd1"};
        QTest::newRow("profit over months") << "part" << QString() << QStringList{"SSTab1=0"}
                                            << QStringList{bar, "Check31(0)", "Check31(1)", "Check31(2)", "Check31(3)", "Check31(4)",
                                                           "Check31(5)", "Check31(6)", "Check31(7)", "Check31(8)", "Check31(9)",
                                                           "Check31(10)", "Check31(11)", "Command3", "Text1"};
        QTest::newRow("profit of a month") << "part" << QString() << QStringList{"SSTab1=1"} << QStringList{bar, "Combo1", "Command15", "Text1"};
        QTest::newRow("backup") << "arch" << QString() << QStringList{"SSTab1=0"}
                                << QStringList{bar, "Check2", "Command9", "Drive1", "browse", "Check1", "Command10"};
        QTest::newRow("bring teachers") << "arch" << QString() << QStringList{"SSTab1=1", "SSTab2=0"}
                                        << QStringList{bar, "SSTab2.bar", "Combo3", "Command7", "grd7", "grd8", "Command6"};
        QTest::newRow("bring students") << "arch" << QString() << QStringList{"SSTab1=1", "SSTab2=1"}
                                        << QStringList{bar, "SSTab2.bar", "Combo2", "Command4", "grd3", "grd5", "grd6", "grd4", "Command3"};
        QTest::newRow("bring classes") << "arch" << QString() << QStringList{"SSTab1=1", "SSTab2=2"}
                                       << QStringList{bar, "SSTab2.bar", "Combo1", "Command8", "grd1", "grd2", "Command2"};
        QTest::newRow("erase a year") << "arch" << QString() << QStringList{"SSTab1=2"} << QStringList{bar, "List2", "Command1", "Command17"};
        QTest::newRow("view a year") << "arch" << QString() << QStringList{"SSTab1=3"} << QStringList{bar, "List1", "Command5"};
        QTest::newRow("erased years") << "arch" << QString() << QStringList{"SSTab1=4", "SSTab3=0"}
                                      << QStringList{bar, "SSTab3.bar", "Command15", "grd11", "Combo4", "Command16"};
        QTest::newRow("deleted teachers") << "arch" << QString() << QStringList{"SSTab1=4", "SSTab3=1"}
                                          << QStringList{bar, "SSTab3.bar", "Command14", "grd10", "Command13"};
        QTest::newRow("deleted students") << "arch" << QString() << QStringList{"SSTab1=4", "SSTab3=2"}
                                          << QStringList{bar, "SSTab3.bar", "Command12", "grd9", "Command28"};
        // The list of tabs is empty because the setup leaves the right ones in front. The first
        // six stops are those of "students' payment" above; the rest, from Combo2 on, appear once
        // the student's account is shown.
        QTest::newRow("student's account") << "caiss" << "student's account" << QStringList{}
                                           << QStringList{bar, "SSTab2.bar", "Text17", "Text3", "Command5", "grd1", "Combo2", "Text4",
                                                          "Text5", "DT2", "Command8", "grd2", "Command9", "Command7", "grd3", "grd4",
                                                          "grd5", "Text6", "Command6", "Combo3", "Check6", "Command10", "Text19",
                                                          "Command44"};
        QTest::newRow("student opened") << "etud" << "student opened" << QStringList{}
                                        << QStringList{bar, "Combo5", "Text1", "Text9", "Text13", "Text16", "Combo2", "Text6", "Text7",
                                                       "Combo3", "Text8", "DT2", "Command9", "Command26", "Command15", "Command11",
                                                       "Command12", "Command1", "SSTab2.bar"};
        // The first four stops are those of "one class" above. Choosing a class adds the SSTab3
        // strip, and the two rows below differ in which of its tabs is in front.
        const QStringList classChoice{bar, "Combo11", "Command38", "Command39", "SSTab3.bar"};
        QTest::newRow("class marks") << "etud" << "class chosen" << QStringList{"SSTab3=0"}
                                     << classChoice + QStringList{"Combo10", "Text12", "Command33", "Command2", "Check9", "Check6",
                                                                  "Command34", "Command41", "grd8"};
        QTest::newRow("class entry cards") << "etud" << "class chosen" << QStringList{"SSTab3=1"}
                                           << classChoice + QStringList{"grd6", "Check1", "Command28", "grd7", "Command29", "Command30"};
        // Compared with "student opened", pressing Command1 replaces most of the fields in the
        // round, while the button itself stays reachable and comes last.
        QTest::newRow("new student") << "etud" << "new student" << QStringList{}
                                     << QStringList{bar, "Combo5", "Text1", "Combo1", "Text3", "Text14", "Text2", "Combo4", "Text4",
                                                    "DT1", "Text5", "Text15", "Command5", "Command4", "Command31", "Command6", "Command3",
                                                    "Command7", "Command1"};
        QTest::newRow("teacher's account") << "caiss" << "teacher's account" << QStringList{}
                                           << QStringList{bar, "SSTab4.bar", "Text7", "Text18", "Command14", "Command15", "grd13",
                                                          "Text8", "DT7", "Command21", "Command23", "DT8", "DT9", "Command25", "grd14"};
        // The teachers' page has no main strip in its round, so its rows start with these three
        // controls instead of the bar.
        const QStringList teacherBar{"Text1", "Command1", "Command15"};
        QTest::newRow("teacher opened") << "prof" << "teacher opened" << QStringList{}
                                        << teacherBar + QStringList{"SSTab2.bar", "Text9", "DT2", "Text8", "Text6", "Text7", "Command3",
                                                                    "Command7", "Command2"};
        // Same setup as the row above, but SSTab2 is then moved to its first tab. Nothing is shown
        // there yet, so the round ends at Command13; the next row presses that button and gets the
        // controls behind it.
        QTest::newRow("teacher's registers") << "prof" << "teacher opened" << QStringList{"SSTab2=0"}
                                             << teacherBar + QStringList{"SSTab2.bar", "Command13"};
        QTest::newRow("teacher's registers shown") << "prof" << "teacher's registers shown" << QStringList{}
                                                   << teacherBar + QStringList{"SSTab2.bar", "Command13", "SSTab3.bar", "DT3", "Combo7",
                                                                               "Combo8", "Combo9", "Text10", "Text11", "Text12", "Check4",
                                                                               "Command8", "Command10", "Command11", "DT4", "DT5",
                                                                               "Command14", "grd1"};
        QTest::newRow("teacher added") << "prof" << "teacher added" << QStringList{}
                                       << teacherBar + QStringList{"Text2", "DT1", "Text4", "Text3", "Text5", "Command5", "Command4",
                                                                   "Command31", "Command6"};
        QTest::newRow("teachers listed") << "prof" << "teachers listed" << QStringList{} << teacherBar + QStringList{"grd6", "Command27"};
        QTest::newRow("about") << "con" << QString() << QStringList{"SSTab1=0"} << QStringList{bar};
    }
    void formTabOrder()
    {
        QFETCH(QString, key);
        QFETCH(QString, setup);
        QFETCH(QStringList, tabs);
        QFETCH(QStringList, order);
        Window w;
        QWidget *page = w.open(key);
        // A null page must stop the test here, because prepare and showTabs use it without
        // checking.
        QVERIFY(page);
        prepare(w, page, setup);
        showTabs(page, tabs);
        // Whole lists are compared, so a stop that is missing, added or out of place fails the
        // row. When a control is added to a form, its name has to go into the matching row at the
        // place where Tab should reach it.
        QCOMPARE(test::tabRound(page), order);
    }

    // A page opens with the focus in its first box, the one its tab on show names first: never in a
    // control hidden behind another tab (the hidden pickers of the payments once took it there).
    void focusWhenAPageOpens_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("focused");
        QTest::newRow("direction") << "dirc" << "Text1";
        QTest::newRow("classes") << "classe" << "Text1";
        QTest::newRow("students") << "etud" << "Text1";
        QTest::newRow("teachers") << "prof" << "Text1";
        // The box with the focus need not be the first Tab stop: Text17 comes before Text3 in the
        // round of this tab, yet the page opens on Text3.
        QTest::newRow("cash desk") << "caiss" << "Text3";
        QTest::newRow("accounting") << "comp" << "DT1";
        QTest::newRow("partners") << "part" << "Combo1";
        QTest::newRow("archives") << "arch" << "Check2";
        // This page has no box to type in, so the focus goes to the tab bar, its one Tab stop.
        QTest::newRow("about, no box") << "con" << "SSTab1.bar";
    }
    void focusWhenAPageOpens()
    {
        QFETCH(QString, key);
        QFETCH(QString, focused);
        Window w;
        QWidget *page = w.open(key);
        QVERIFY(page);
        QCOMPARE(focusedName(), focused);
        // The name alone proves little, since several pages have a Text1. The focused widget must
        // also belong to the page just opened and be visible, which rules out a box on a hidden
        // tab.
        QVERIFY(page->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(QApplication::focusWidget()->isVisible());
    }

    // A tab clicked brings the focus to its first box; a tab without one leaves it where the user sees
    // it, or puts it on the strip when it was left behind the tab now hidden.
    void focusFollowsTheTabShown_data()
    {
        QTest::addColumn<QString>("key");
        // The clicks are made one after the other on the same page, and focused is the control
        // expected after the last of them.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("focused");
        QTest::newRow("teachers' tab") << "caiss" << QStringList{"SSTab1=5"} << "Text7";
        QTest::newRow("back to the students' tab") << "caiss" << QStringList{"SSTab1=5", "SSTab1=6"} << "Text3";
        QTest::newRow("bank") << "caiss" << QStringList{"SSTab1=2"} << "Combo11";
        QTest::newRow("codes") << "caiss" << QStringList{"SSTab1=0"} << "Text1";
        // SSTab2 can be clicked without touching SSTab1 first because the cash desk opens on the
        // students' tab, which holds it.
        QTest::newRow("students' follow-up") << "caiss" << QStringList{"SSTab2=0"} << "Combo4";
        QTest::newRow("receipts") << "caiss" << QStringList{"SSTab2=0", "SSTab3=1"} << "DT3";
        QTest::newRow("teachers' follow-up") << "caiss" << QStringList{"SSTab1=5", "SSTab4=1"} << "DT10";
        QTest::newRow("general search") << "etud" << QStringList{"SSTab1=0"} << "Text11(0)";
        QTest::newRow("one student again") << "etud" << QStringList{"SSTab1=0", "SSTab1=2"} << "Text1";
        QTest::newRow("journal") << "comp" << QStringList{"SSTab1=6"} << "DT23";
        // Tab 2 takes the focus into one of its boxes. Tab 3 then hides that box and has none to
        // offer, so the focus must end on the strip and not stay behind the hidden tab.
        QTest::newRow("balance sheet, no box") << "comp" << QStringList{"SSTab1=2", "SSTab1=3"} << "SSTab1.bar";
        QTest::newRow("one class in a month") << "comp" << QStringList{"SSTab2=3"} << "Combo3";
        QTest::newRow("profit over months") << "part" << QStringList{"SSTab1=0"} << "Check31(0)";
        // Clicking the outer tab alone reaches Command12, the first stop of SSTab3's tab 2, so
        // that inner tab is the one in front at first. The next row moves the inner strip to 0 and
        // expects Command15.
        QTest::newRow("deleted students") << "arch" << QStringList{"SSTab1=4"} << "Command12";
        QTest::newRow("erased years") << "arch" << QStringList{"SSTab1=4", "SSTab3=0"} << "Command15";
        QTest::newRow("users") << "dirc" << QStringList{"SSTab1=1"} << "Text4";
        QTest::newRow("subjects") << "classe" << QStringList{"SSTab1=2"} << "Combo1";
    }
    void focusFollowsTheTabShown()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, clicks);
        QFETCH(QString, focused);
        Window w;
        QWidget *page = w.open(key);
        QVERIFY(page);
        for (const QString &click : clicks) {
            const QStringList parts = click.split(u'=');
            clickTab(page, parts.at(0), parts.at(1).toInt());
            QVERIFY(QApplication::focusWidget());
            // Checked after each click and not just at the end, so a focus lost or hidden on the
            // way is reported with the click that caused it.
            QVERIFY2(QApplication::focusWidget()->isVisible(), qPrintable(click));
        }
        QCOMPARE(focusedName(), focused);
    }

    // On the tab bar the arrow keys walk from tab to tab: the focus stays on the bar.
    void arrowsWalkTheTabs()
    {
        Window w;
        QWidget *page = w.open(QStringLiteral("caiss"));
        auto *strip = page->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        // The page opens with the focus in Text3, so the bar has to be given it explicitly before
        // the arrow keys mean anything.
        strip->tabBar()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(strip->tabBar(), Qt::Key_Left);
        QTest::keyClick(strip->tabBar(), Qt::Key_Left);
        // The page opens on tab 6 and each Left goes one down: 6, 5, 4. A bar that handed the
        // focus to the first box after one press would fail the check on the next line.
        QCOMPARE(strip->currentIndex(), 4);
        QCOMPARE(QApplication::focusWidget(), strip->tabBar());
    }

    // Tab goes on from a page to the toolbar's keys; Enter on a key opens its page, ready for typing.
    void pagesOpenFromTheKeyboard()
    {
        Window w;
        w.open(QStringLiteral("etud"));
        // The focus rests on the button the toolbar made for the action, not on the QAction, so
        // the button has to be asked for. The action carries the same name that open takes as its
        // key.
        QWidget *cashKey = w.window->findChild<QToolBar *>()->widgetForAction(w.window->findChild<QAction *>(QStringLiteral("caiss")));
        // The limit of 60 presses ends the loop if Tab never gets to the key; the comparison after
        // it tells arriving from giving up. The focused widget is read again for each press, since
        // the key must go to the control reached last.
        for (int i = 0; i < 60 && QApplication::focusWidget() != cashKey; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cashKey);
        QTest::keyClick(cashKey, Qt::Key_Return);
        // The page is opened here by the key press and not through Window::open, so the test moves
        // the slide on itself, for at most 20 steps, before looking at the page.
        for (int i = 0; i < 20 && w.window->isSliding(); ++i)
            w.window->slideStep();
        QVERIFY(w.window->currentPage());
        // The page's object name is "caisse", while its toolbar key is "caiss"; the two are not
        // interchangeable.
        QCOMPARE(w.window->currentPage()->objectName(), QStringLiteral("caisse"));
        QCOMPARE(focusedName(), QStringLiteral("Text3"));
    }
};

QALVOR_TEST(KeyboardTest)
#include "keyboard_test.moc"
