#include "gridschool.h"
#include "pagetabs.h"
#include "shell/widgets/mainwindow.h"
#include "shellfixture.h"
#include "support/paintedgrid.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace qalvor;

namespace {

// What the user does to bring grids into view.
struct Step {
    enum Kind { Click, Enter, Choose, SetDate, ClickCell } kind;
    QString target; // the control's objectName, or a path of them ("Picture12/grd13") where one repeats
    QString text;   // what is typed or chosen, a date as dd/MM/yyyy
    int row = 0;
    int column = 0;
};

Step click(const QString &button)
{
    return {Step::Click, button, {}};
}
// Types the text into the box and presses Enter.
Step enter(const QString &box, const QString &text)
{
    return {Step::Enter, box, text};
}
Step choose(const QString &list, const QString &item)
{
    return {Step::Choose, list, item};
}
Step setDate(const QString &box, const QString &date)
{
    return {Step::SetDate, box, date};
}
Step clickCell(const QString &grid, int row, int column)
{
    return {Step::ClickCell, grid, {}, row, column};
}

// A view of a page: the steps that show it and the grids that must then hold rows, each read on its tab.
// Every grid in view is read, those named or not; a view without steps is read on every tab of the page.
// A new page or view is one line here.
struct View {
    const char *name;
    const char *key; // the toolbar key that opens the page
    QList<Step> steps;
    QStringList filled;
    test::GridSchool::Year year = test::GridSchool::Year::Played;
};

const QString kLong = test::GridSchool::kLongClass;
const QString kYearStart = QStringLiteral("15/09/2012");
const QString kPlayedYear = QStringLiteral("2012-2013");
constexpr auto kNextYear = test::GridSchool::Year::Next;
// A student of the long class who paid fees of millions, and his phone.
const QString kPayer = QStringLiteral("0000115");
const QString kPayerPhone = QStringLiteral("0533305206");

// The year tab of the partners' page with every month ticked and the partners listed.
QList<Step> partnersOfTheYear()
{
    QList<Step> steps;
    for (int month = 0; month < 12; ++month)
        steps << click(QStringLiteral("Check31(%1)").arg(month));
    return steps << click("Command3");
}

const QList<View> kViews = {
    {"direction", "dirc", {}, {}},
    {"annual report", "dirc", {choose("Combo5", kLong), click("Command9")}, {"grd3"}},
    {"staff pay", "dirc", {clickCell("grd6", 1, 5)}, {"grd12", "grd13"}},
    {"classes", "classe", {}, {}},
    {"subjects", "classe", {choose("Picture3/Combo1", kLong)}, {"grd2"}},
    {"students", "etud", {}, {}},
    {"roster", "etud", {choose("Combo5", kLong)}, {"grd25"}},
    {"student record", "etud", {choose("Combo5", kLong), clickCell("grd25", 0, 1), click("Command24")}, {"Picture6/grd1", "Picture6/grd2"}},
    {"class marks", "etud", {choose("Combo11", kLong), choose("Combo10", QStringLiteral("مادة 1")), click("Command33")}, {"grd8"}},
    {"general search", "etud", {enter("Text11(0)", QStringLiteral("تلميذ 12"))}, {"grd10"}},
    {"teachers", "prof", {click("Command15")}, {"grd6"}},
    {"percentage registers", "prof", {enter("Text1", QStringLiteral("0000004")), click("Command13")}, {"grd3"}},
    {"hourly registers", "prof", {enter("Text1", QStringLiteral("0000001")), click("Command13")}, {"grd1"}},
    {"monthly registers", "prof", {enter("Text1", QStringLiteral("0000003")), click("Command13")}, {"grd2"}},
    {"cash desk", "caiss", {}, {}},
    {"fee account", "caiss", {enter("Text3", kPayer), click("Command5"), clickCell("grd2", 1, 0)}, {"grd2", "grd3", "grd4"}},
    {"phone search", "caiss", {enter("Text17", kPayerPhone)}, {"grd01"}},
    {"receipts", "caiss", {setDate("DT3", kYearStart), click("Command11")}, {"grd7"}},
    {"owing", "caiss", {choose("Combo4", kLong), choose("Combo5", QStringLiteral("اكتوبر")), click("Command12")}, {"grd10"}},
    {"movement", "caiss", {click("Command36")}, {"grd22", "grd23"}},
    {"partner cash", "caiss", {setDate("DT13", kYearStart), click("Command27"), clickCell("grd16", 1, 1)}, {"grd17", "grd18"}},
    {"teacher pay", "caiss", {enter("Text7", QStringLiteral("0000004")), click("Command14")}, {"grd13", "grd14"}},
    {"teacher balances", "caiss", {setDate("DT10", kYearStart), click("Command16")}, {"grd15"}},
    {"accounting", "comp", {click("Command31")}, {}},
    {"journal", "comp", {click("Command17")}, {"grd1"}},
    {"trial balance", "comp", {click("Command31"), choose("Combo1", QStringLiteral("الصندوق"))}, {"grd2", "grd3", "grd4"}},
    {"income statement detail", "comp", {click("Command31"), click("Command11")}, {"grd6", "grd7", "grd8", "grd9"}},
    {"annual payments", "comp", {choose("Combo2", kLong), click("Command5")}, {"grd13"}},
    {"receipt checks", "comp", {setDate("DT21", kYearStart), click("Command1")}, {"grd10"}},
    {"class revenue", "comp", {click("Command7")}, {"grd15"}},
    {"class revenue by month", "comp", {choose("Combo6", QStringLiteral("اكتوبر")), click("Command6")}, {"grd16"}},
    {"class revenue by class", "comp", {choose("Combo7", kLong), click("Command4")}, {"grd17"}},
    {"class revenue of a class's month", "comp", {choose("Combo3", kLong), choose("Combo5", QStringLiteral("10")), click("Command3")}, {"grd18"}},
    {"partners", "part", {}, {}},
    {"partner's month", "part", {choose("Combo1", QStringLiteral("اكتوبر")), click("Command15"), clickCell("grd16", 2, 1)}, {"grd9"}},
    {"partner's month classes", "part", {choose("Combo1", QStringLiteral("اكتوبر")), click("Command15"), clickCell("grd16", 2, 1), click("Command2")}, {"grd13"}},
    {"partner's statement", "part", partnersOfTheYear() << clickCell("grd15", 1, 1), {"grd9", "grd17", "grd18"}},
    {"partner's year", "part", partnersOfTheYear() << clickCell("grd15", 1, 1) << click("Command5"), {"grd14"}},
    {"archives", "arch", {}, {}},
    {"deleted students", "arch", {click("Command12")}, {"grd9"}},
    {"classes to bring", "arch", {choose("Combo1", kPlayedYear), click("Command8")}, {"grd1", "grd2"}, kNextYear},
    {"teachers to bring", "arch", {choose("Combo3", kPlayedYear), click("Command7")}, {"grd7", "grd8"}, kNextYear},
    {"students to bring", "arch", {choose("Combo2", kPlayedYear), click("Command4"), clickCell("grd3", 3, 0)}, {"grd3", "grd4", "grd5"}, kNextYear},
};

// The control at the path below `root`, each name looked up below the one before it.
template <class T>
T *at(QWidget *root, const QString &path)
{
    QWidget *found = root;
    for (const QString &name : path.split(u'/'))
        found = test::control<QWidget>(found, qPrintable(name));
    auto *typed = qobject_cast<T *>(found);
    if (!typed)
        throw std::runtime_error("the control " + path.toStdString() + " is of another kind");
    return typed;
}

void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

void run(const Step &step, QWidget *page)
{
    test::bringForward(at<QWidget>(page, step.target), page);
    settle();
    switch (step.kind) {
    case Step::Click:
        at<QAbstractButton>(page, step.target)->click();
        break;
    case Step::Enter: {
        auto *box = at<QLineEdit>(page, step.target);
        box->setText(step.text);
        QTest::keyClick(box, Qt::Key_Return);
        break;
    }
    case Step::Choose: {
        auto *list = at<QComboBox>(page, step.target);
        const int index = list->findText(step.text, Qt::MatchExactly);
        if (index < 0)
            throw std::runtime_error("no item " + step.text.toStdString() + " in " + step.target.toStdString());
        list->setCurrentIndex(index);
        emit list->activated(index);
        break;
    }
    case Step::SetDate:
        at<QDateEdit>(page, step.target)->setDate(QDate::fromString(step.text, QStringLiteral("dd/MM/yyyy")));
        break;
    case Step::ClickCell:
        test::clickGridCell(at<QTableView>(page, step.target), step.row, step.column);
        break;
    }
    settle();
}

// The grids read so far and what they cut.
struct Reading {
    QSet<const QTableView *> read;
    QStringList faults;

    // Reads each grid in view below `area` that has not been read yet, page by page.
    void gridsIn(const QWidget *area, const QString &where)
    {
        for (const QTableView *grid : area->findChildren<QTableView *>()) {
            if (!grid->isVisible() || !grid->model() || read.contains(grid))
                continue;
            read.insert(grid);
            for (const QString &cut : test::cutInPainting(grid))
                faults << QStringLiteral("%1/%2 %3").arg(where, grid->objectName(), cut);
        }
    }
};

} // namespace

// No figure, name or header of a grid is cut on the screens the office uses, on a school of long class
// names and figures of eight digits and more: every cell and header of every page's grids reads as
// painted as its text, down and across however far the grid scrolls.
class GridSweepTest : public QObject {
    Q_OBJECT
private slots:
    void gridsPaintTheirTextsWhole_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QSize>("screen");
        for (const QSize &screen : {QSize(1024, 680), QSize(1366, 768)}) {
            for (int i = 0; i < kViews.size(); ++i)
                QTest::addRow("%s at %dx%d", kViews.at(i).name, screen.width(), screen.height()) << i << screen;
        }
    }
    void gridsPaintTheirTextsWhole()
    {
        QFETCH(int, view);
        QFETCH(QSize, screen);
        const View &shown = kViews.at(view);
        const QString name = QString::fromLatin1(shown.name);
        test::GridSchool school(shown.year);
        shell::MainWindow window(*school.context);
        window.resize(screen);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget *page = test::openWithEveryRight(window, *school.context, school.context->session().panel(Session::Year),
                                                 QString::fromLatin1(shown.key));
        QVERIFY(page);
        settle();
        for (const Step &step : shown.steps)
            run(step, page);
        Reading reading;
        reading.gridsIn(page, name);
        if (shown.steps.isEmpty()) {
            test::forEveryTab(page, [&](QTabWidget *tabs, int i) {
                reading.gridsIn(tabs->widget(i), QStringLiteral("%1/%2:%3").arg(name, tabs->objectName()).arg(i));
            });
        }
        for (const QString &grid : shown.filled) {
            auto *filled = at<QTableView>(page, grid);
            test::bringForward(filled, page);
            settle();
            if (!filled->isVisible() || filled->model()->rowCount() == 0)
                reading.faults << QStringLiteral("%1 shows no rows to read").arg(grid);
            reading.gridsIn(page, name);
        }
        QVERIFY2(reading.faults.isEmpty(), qPrintable(reading.faults.join(u'\n')));
    }
};

QALVOR_TEST(GridSweepTest)
#include "gridsweep_test.moc"
