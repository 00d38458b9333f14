/*
 * Builds four revenue views from one layout table and fills each when its own show button is
 * pressed. The button's handler tests the accounting right and the view's lists, makes a request
 * of class, month and period, and passes it to show(), which computes the table and fills the
 * view. Three views take the page's date boxes as they stand at the click; the view of all classes
 * in one month takes hidden date boxes, set beforehand when its month is chosen. Choosing from a
 * list computes nothing: it empties the view's grid until the next show.
 */
#include "accounting/widgets/classrevenuetab.h"

#include "accounting/accountingframe.h"
#include "accounting/accountingtexts.h"
#include "accounting/classrevenue.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/schoolmonths.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/firstbox.h"
#include "platform/widgets/tabstrip.h"
#include "platform/widgets/waitcursor.h"

#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace accounting;

namespace {

// These values index m_view, which is filled from kLayouts in order, so ClassOverMonths, which is
// 2, must stay the third entry there. Moving one without the other would join a button to another
// view's lists.
enum View { AllOverYear, AllInMonth, ClassOverMonths, ClassInMonth };

// Shared by the three views other than the whole-year one, which gives its own widths, starting
// with 0.
const QList<int> kMonthGridWidths = {600, 900, 1100, 1100, 1100, 1100, 1100, 1100};
// Bars and figures go together: the views of all classes have four of each, the views of one class
// have three, without expenses.
const QStringList kFourBars = {texts::kBarIncome, texts::kBarDues, texts::kBarExpenses, texts::kBarRevenue};
const QStringList kThreeBars = {texts::kBarIncome, texts::kBarDues, texts::kBarRevenue};

// The four views, in the order of their tabs.
const ViewLayout kLayouts[] = {
    {texts::kViewAllOverYear,
     {{texts::kIncome, QStringLiteral("Label39")},
      {texts::kDues, QStringLiteral("Label34")},
      {texts::kExpenses, QStringLiteral("Label28")},
      {texts::kNetRevenue, QStringLiteral("Label27")}},
     QStringLiteral("grd15"), {0, 800, 1200, 1200, 1200, 1100, 1200, 1200}, QStringLiteral("MSChart4"), kFourBars,
     QStringLiteral("Command7")},
    {texts::kViewAllInMonth,
     {{texts::kIncome, QStringLiteral("Label21")},
      {texts::kDues, QStringLiteral("Label35")},
      {texts::kExpenses, QStringLiteral("Label36")},
      {texts::kNetRevenue, QStringLiteral("Label37")}},
     QStringLiteral("grd16"), kMonthGridWidths, QStringLiteral("MSChart3"), kFourBars, QStringLiteral("Command6")},
    {texts::kViewClassOverMonths,
     {{texts::kIncome, QStringLiteral("Label33")},
      {texts::kDues, QStringLiteral("Label32")},
      {texts::kRevenueBeforeExpenses, QStringLiteral("Label29")}},
     QStringLiteral("grd17"), kMonthGridWidths, QStringLiteral("MSChart2"), kThreeBars, QStringLiteral("Command4")},
    {texts::kViewClassInMonth,
     {{texts::kIncome, QStringLiteral("Label20")},
      {texts::kDues, QStringLiteral("Label22")},
      {texts::kRevenueBeforeExpenses, QStringLiteral("Label23")}},
     QStringLiteral("grd18"), kMonthGridWidths, QStringLiteral("MSChart1"), kThreeBars, QStringLiteral("Command3")},
};

// Puts a caption and its list on the view's top line, before the show button.
QComboBox *addChooser(const RevenueView &view, const QString &caption, const QString &name)
{
    auto *list = listBox(name, view.page);
    // The button's place is looked up at each call, so choosers line up in the order they are
    // added. With the button at 0, the first caption and list take 0 and 1 and push it to 2; a
    // second pair then takes 2 and 3.
    const int place = view.choosers->indexOf(view.show);
    view.choosers->insertWidget(place, plainLabel(caption, view.page));
    view.choosers->insertWidget(place + 1, list);
    return list;
}

} // namespace

ClassRevenueTab::ClassRevenueTab(AppContext &context, const FrameStart &start, QDateEdit *from, QDateEdit *to,
                                 QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_from(from)
    , m_to(to)
    , m_percent(start.percent)
    , m_views(new QTabWidget(this))
    , m_firstYear(start.firstYear)
    , m_secondYear(start.secondYear)
{
    m_views->setObjectName(QStringLiteral("SSTab2"));
    for (const ViewLayout &layout : kLayouts)
        m_view.push_back(buildView(layout, m_views));
    m_monthOfAll = addChooser(m_view[AllInMonth], texts::kMonth, QStringLiteral("Combo6"));
    m_oneClass = addChooser(m_view[ClassOverMonths], texts::kClass, QStringLiteral("Combo7"));
    // Added before the month list of the same view, which puts the class first on the line.
    m_classOfMonth = addChooser(m_view[ClassInMonth], texts::kClass, QStringLiteral("Combo3"));
    m_monthOfClass = addChooser(m_view[ClassInMonth], texts::kMonth, QStringLiteral("Combo5"));
    for (const schoolmonths::Month &month : schoolmonths::months()) {
        // This list holds month names and the next one month numbers, so chooseMonthOfAll() has to
        // look its month up, while showClassInMonth() converts the text directly.
        m_monthOfAll->addItem(month.name);
        m_monthOfClass->addItem(QString::number(month.number));
    }
    for (QComboBox *classes : {m_oneClass, m_classOfMonth})
        classes->addItems(start.classes);
    // A combo box selects its first item by itself when it is filled, so the lists are set back to
    // no choice. Their text is then empty, which is what the show handlers test for. The handlers
    // for a choice are attached further down, so this reset does not run them.
    for (QComboBox *list : {m_monthOfAll, m_oneClass, m_classOfMonth, m_monthOfClass})
        list->setCurrentIndex(-1);
    // A view's lists come before its show button, its grid and its chart.
    const RevenueView &allInMonth = m_view[AllInMonth];
    const RevenueView &classOverMonths = m_view[ClassOverMonths];
    const RevenueView &classInMonth = m_view[ClassInMonth];
    setTabOrderChain({m_monthOfAll, allInMonth.show, allInMonth.grid, allInMonth.chart});
    setTabOrderChain({m_oneClass, classOverMonths.show, classOverMonths.grid, classOverMonths.chart});
    setTabOrderChain({m_classOfMonth, m_monthOfClass, classInMonth.show, classInMonth.grid, classInMonth.chart});

    // The one-month view's period, kept out of sight.
    auto *hidden = panel(QStringLiteral("Picture17"), m_view[AllInMonth].page);
    // Hiding the panel hides the widgets in it, yet they keep their values. The dates start at the
    // page's opening period and stay there until chooseMonthOfAll() changes them.
    hidden->hide();
    m_monthFrom = datePicker(QStringLiteral("DT11"), start.period.from, hidden);
    m_monthTo = datePicker(QStringLiteral("DT12"), start.period.to, hidden);
    m_monthNumber = plainLabel(QString(), hidden, QStringLiteral("Label38"));

    // m_view and kLayouts run in step, so entry i of one gives the caption for page i of the
    // other.
    for (qsizetype i = 0; i < m_view.size(); ++i)
        m_views->addTab(m_view.at(i).page, kLayouts[i].caption);
    placeTabsAsDrawn(m_views);
    focusFirstBoxOnTabChange(m_views);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_views);

    connect(m_view[AllOverYear].show, &QPushButton::clicked, this, &ClassRevenueTab::showAllOverYear);
    connect(m_view[AllInMonth].show, &QPushButton::clicked, this, &ClassRevenueTab::showAllInMonth);
    connect(m_view[ClassOverMonths].show, &QPushButton::clicked, this, &ClassRevenueTab::showClassOverMonths);
    connect(m_view[ClassInMonth].show, &QPushButton::clicked, this, &ClassRevenueTab::showClassInMonth);
    onListChoice(m_monthOfAll, m_view[AllInMonth].show, [this] { chooseMonthOfAll(); });
    onListChoice(m_oneClass, m_view[ClassOverMonths].show, [this] {
        // One zero for each of this view's three figures: income, dues and revenue before
        // expenses.
        emptyGrid(m_view[ClassOverMonths]);
        showFigures(m_view[ClassOverMonths], {0, 0, 0}, false);
    });
    onListChoice(m_classOfMonth, m_monthOfClass, [this] { emptyGrid(m_view[ClassInMonth]); });
    onListChoice(m_monthOfClass, m_view[ClassInMonth].show, [this] { emptyGrid(m_view[ClassInMonth]); });
}

void ClassRevenueTab::show(const RevenueView &view, const RevenueRequest &request, bool withExpenses)
{
    const WaitCursor busy;
    try {
        // A DatabaseError thrown here skips the rest of the block, which is how the view keeps its
        // last grid and figures.
        const RevenueTable table = classRevenue(m_context.year(), m_percent, request);
        showTable(view, table);
        // The order must be that of the figures in kLayouts: income, dues, expenses where the view
        // has them, then net. A missing expenses value is replaced by a default number, so the
        // list still has four entries and the net does not slide into the expenses label.
        QList<ExactNumber> figures{table.income(), table.dues()};
        if (withExpenses)
            figures << table.expenses.value_or(ExactNumber());
        figures << table.net();
        showFigures(view, figures, true);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
    }
}

void ClassRevenueTab::showAllOverYear()
{
    if (!hasAccountingRight(m_context))
        return;
    const Period period{m_from->date(), m_to->date()};
    // An empty class asks for every class, and no month asks for the whole period.
    show(m_view[AllOverYear], {QString(), std::nullopt, period}, true);
}

void ClassRevenueTab::chooseMonthOfAll()
{
    // Emptying comes before the month is looked up, so a text that names no month still clears the
    // view.
    emptyGrid(m_view[AllInMonth]);
    showFigures(m_view[AllInMonth], {0, 0, 0, 0}, false);
    const std::optional<int> month = schoolmonths::numberOf(m_monthOfAll->currentText());
    if (!month)
        return;
    // A school year runs over two calendar years, and the month alone does not tell which of them
    // it falls in.
    const Period period = schoolMonthPeriod(*month, m_firstYear, m_secondYear);
    // The two dates and the number are set together because showAllInMonth() reads all three as
    // one choice.
    m_monthFrom->setDate(period.from);
    m_monthTo->setDate(period.to);
    m_monthNumber->setText(QString::number(*month));
}

void ClassRevenueTab::showAllInMonth()
{
    if (!hasAccountingRight(m_context))
        return;
    if (m_monthOfAll->currentText().isEmpty()) {
        m_context.prompter().error(texts::kChooseMonth);
        return;
    }
    // Taken from the hidden label, since the list itself holds names.
    const int month = m_monthNumber->text().toInt();
    const Period period{m_monthFrom->date(), m_monthTo->date()};
    show(m_view[AllInMonth], {QString(), month, period}, true);
}

void ClassRevenueTab::showClassOverMonths()
{
    if (!hasAccountingRight(m_context))
        return;
    const QString cla = m_oneClass->currentText();
    // The test matters beyond the message: an empty class in the request would stand for every
    // class.
    if (cla.isEmpty()) {
        m_context.prompter().error(texts::kChooseClass);
        return;
    }
    const Period period{m_from->date(), m_to->date()};
    show(m_view[ClassOverMonths], {cla, std::nullopt, period}, false);
}

void ClassRevenueTab::showClassInMonth()
{
    if (!hasAccountingRight(m_context))
        return;
    const QString cla = m_classOfMonth->currentText();
    if (cla.isEmpty()) {
        m_context.prompter().error(texts::kChooseClass);
        return;
    }
    if (m_monthOfClass->currentText().isEmpty()) {
        m_context.prompter().error(texts::kChooseMonth);
        return;
    }
    // The items were made from the month numbers, so "9" gives 9 without a lookup.
    const int month = m_monthOfClass->currentText().toInt();
    // The page period goes with the month number here, unlike the view of all classes, which uses
    // the month's own dates.
    const Period period{m_from->date(), m_to->date()};
    show(m_view[ClassInMonth], {cla, month, period}, false);
}

} // namespace qalvor
