/*
 * Runs the partners page: a month or a set of months is computed into profit figures, a partner is
 * picked from the list that then appears, and his statement is filled from the profit on show.
 * Hidden widgets carry the working values, such as the periods, school years and partner number,
 * from one step to the next. A protected partner's statement stays behind a black layer until
 * enterPassword accepts his password. Three flags, m_yearShown, m_classesShown and m_masked,
 * decide through showLayer which layer is seen, and reset() clears the results whenever the month,
 * the ticks or the tab change.
 */
#include "partners/widgets/partenairespage.h"

#include "accounting/accountingframe.h"
#include "accounting/accountingtexts.h"
#include "administration/partnerregister.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/schoolmonths.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "partners/partnerstatement.h"
#include "partners/partnerstexts.h"
#include "partners/profitaccount.h"
#include "partners/statementpassword.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/skin.h"
#include "platform/widgets/firstbox.h"
#include "platform/widgets/tabstrip.h"
#include "teacherpay/classremainder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace partners;

namespace {

// The order is number, name, phone, protection flag, as fillPartnerLists writes them.
const QStringList kListHeaders = {QString(), texts::kName, texts::kPhone, QString()};
// Only the name is given a width. The number in column 0 is still needed, since choosePartner
// reads it back from there.
const QList<int> kListWidths = {0, twips(2800), 0, 0};
const QList<int> kClassWidths = {twips(600), twips(900), twips(1100), twips(1100), twips(1100), twips(1100), twips(1100),
                                 twips(1100)};
const QStringList kYearHeaders = {texts::kMonth,          texts::kYearIncome,     texts::kYearTeachers,
                                  texts::kYearPercentageTeachers, texts::kFigureRemainder, texts::kFigureFees,
                                  texts::kFigureInstitution, texts::kFigureExpenses, texts::kFigureProfit,
                                  texts::kShare};
// Column 0 is the month and the eight figures follow in columns 1 to 8, so profit, the last of
// inOrder(), lands in 8 and the share in 9. A new figure moves both constants, the headers and the
// widths.
constexpr int kProfitColumn = 8;
constexpr int kShareColumn = 9;

QStringList classHeaders()
{
    namespace t = accounting::texts;
    return {t::kColMonth,     t::kColClass,   t::kColStudents,    t::kColTeachers,
            t::kColRemainder, t::kColPercent, t::kColInstitution, t::kColPercentageTeachers};
}

QList<int> yearWidths()
{
    // One narrow column for the month, then one of equal width for each remaining header, so ten
    // headers give ten widths.
    QList<int> widths{twips(600)};
    for (int i = 1; i < kYearHeaders.size(); ++i)
        widths << twips(1100);
    return widths;
}

QTableWidget *namedGrid(const QString &name, QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(name);
    return grid;
}

// A panel shown over the statement, with its grid and its hide button.
QWidget *coveringPanel(const QString &name, QTableWidget *grid, QPushButton *hide, QWidget *parent)
{
    // The grid and the button were created under another parent; the panel takes them over and
    // owns them from here on.
    QWidget *box = panel(name, parent);
    grid->setParent(box);
    hide->setParent(box);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(grid, 1);
    layout->addWidget(hide, 0, Qt::AlignLeading);
    return box;
}

// Blank or unreadable text counts as zero, so a cell or label that was never filled yields a zero
// profit or percent instead of an error.
ExactNumber numberIn(const QString &text)
{
    return ExactNumber::read(text.trimmed()).value_or(ExactNumber());
}

} // namespace

PartenairesPage::PartenairesPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("partenaires"));
    const QDate today = context.today();
    // A year that cannot be read has no percent to read either: it counts as an unreadable one.
    accounting::FrameStart start{
        {today, today}, classremainder::institutionPercent(QString()), {}, today.year(), today.year()};
    // When frameStart throws, the assignment does not happen and the fallback above stays: both
    // school years are then the current calendar year and the period is today alone.
    try {
        start = accounting::frameStart(context.year(), today);
    } catch (const DatabaseError &error) {
        reportFailure(context.prompter(), sharedtexts::kReadFailed, error);
    }

    // The values the page works from, kept out of sight.
    QWidget *hidden = panel(QStringLiteral("hiddenValues"), this);
    hidden->hide();
    // The period used for statements opened from the year tab's list.
    m_schoolFrom = datePicker(QStringLiteral("DT1"), start.period.from, hidden);
    m_schoolTo = datePicker(QStringLiteral("DT2"), start.period.to, hidden);
    m_firstYear = textBox(QStringLiteral("Text3"), hidden);
    m_firstYear->setText(QString::number(start.firstYear));
    m_secondYear = textBox(QStringLiteral("Text4"), hidden);
    m_secondYear->setText(QString::number(start.secondYear));
    // Both stand on today until showMonthChosen gives them the first and last day of a month;
    // statements opened from the month tab's list use them.
    m_monthFrom = datePicker(QStringLiteral("DT11"), today, hidden);
    m_monthTo = datePicker(QStringLiteral("DT12"), today, hidden);
    m_monthNumber = plainLabel(QString(), hidden, QStringLiteral("Label27"));
    // The computations use this member; the label after it only carries a copy as text.
    m_institutionPercent = start.percent;
    plainLabel(m_institutionPercent.toText(), hidden, QStringLiteral("Label3"));
    m_partner = plainLabel(QString(), hidden, QStringLiteral("Label13"));
    m_partnerPercent = plainLabel(QString(), hidden, QStringLiteral("Label29"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(buildYearTab(), texts::kTabYear);
    m_tabs->addTab(buildMonthTab(), texts::kTabMonth);
    // The month tab is second in order but is the one open at the start.
    m_tabs->setCurrentIndex(1);
    m_tabs->setFixedWidth(twips(2800) + 60);
    placeTabsAsDrawn(m_tabs);
    focusFirstBoxOnTabChange(m_tabs);
    // m_year is created by buildMonthTab, so this can only come after the tabs are built.
    m_year->setText(QString::number(today.year()));

    auto *layout = new QHBoxLayout(this);
    // Right to left: the tabs at the right, the statement filling the rest.
    layout->addWidget(m_tabs);
    layout->addWidget(buildStatementArea(), 1);

    // Fills the lists of both tabs, so both tabs must exist by now.
    fillPartnerLists();
    // Connected last: reset() works on the statement area, which did not exist yet when the tabs
    // were added and the current one was set.
    connect(m_tabs, &QTabWidget::currentChanged, this, &PartenairesPage::reset);
    applySkin(this, context);
}

QWidget *PartenairesPage::buildMonthTab()
{
    // Has no parent yet; addTab in the constructor takes ownership.
    auto *tab = new QWidget;
    m_month = listBox(QStringLiteral("Combo1"), tab);
    for (const schoolmonths::Month &month : schoolmonths::months())
        m_month->addItem(month.name);
    // A combo box selects its first item as soon as one is added. Clearing the selection means
    // that no month counts as chosen until the user picks one.
    m_month->setCurrentIndex(-1);
    m_year = textBox(QStringLiteral("Text2"), tab);
    // The user cannot type here: showMonthChosen writes the calendar year that belongs to the
    // chosen month.
    m_year->setEnabled(false);
    m_computeMonth = namedButton(texts::kPartnerNames, QStringLiteral("Command15"), tab);
    m_monthList = namedGrid(QStringLiteral("grd16"), tab);
    // The list and the button below stay hidden until showMonthRows has an account to go with
    // them.
    m_monthList->hide();
    m_showClasses = namedButton(texts::kShowClassAccounts, QStringLiteral("Command2"), tab);
    m_showClasses->hide();

    auto *choice = new QGridLayout;
    choice->addWidget(plainLabel(texts::kMonth, tab), 0, 0);
    choice->addWidget(m_month, 0, 1);
    choice->addWidget(plainLabel(texts::kYear, tab), 1, 0);
    choice->addWidget(m_year, 1, 1);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(choice);
    layout->addWidget(m_computeMonth);
    layout->addWidget(m_monthList, 1);
    layout->addWidget(m_showClasses);
    layout->addStretch();

    onListChoice(m_month, m_computeMonth, [this] { chooseMonth(); });
    connect(m_computeMonth, &QPushButton::clicked, this, &PartenairesPage::computeMonth);
    grid::onCellClick(m_monthList, [this](int row, int) { choosePartner(m_monthList, row); });
    // Lets the keyboard choose a partner too. choosePartner starts afresh on each call, so a
    // gesture that raises both signals ends in the same state.
    connect(m_monthList, &QTableWidget::cellActivated, this, [this](int row) { choosePartner(m_monthList, row); });
    connect(m_showClasses, &QPushButton::clicked, this, [this] {
        m_classesShown = true;
        showLayer();
    });
    return tab;
}

QWidget *PartenairesPage::buildYearTab()
{
    auto *tab = new QWidget;
    auto *ticks = new QGridLayout;
    int i = 0;
    for (const schoolmonths::Month &month : schoolmonths::months()) {
        auto *box = new QCheckBox(QString::number(month.number), tab);
        box->setObjectName(QStringLiteral("Check31(%1)").arg(i));
        // Four boxes to a row: the sixth month, i = 5, goes to row 1, column 1.
        ticks->addWidget(box, i / 4, i % 4);
        // clicked comes from the user's action only, unlike toggled, which would also follow a
        // change made in code.
        connect(box, &QCheckBox::clicked, this, &PartenairesPage::tick);
        // A box has the same index as its month in schoolmonths::months(); computeYear relies on
        // this to turn ticks into month numbers.
        m_ticks.at(i++) = box;
    }
    m_computeYear = namedButton(texts::kPartnerNames, QStringLiteral("Command3"), tab);
    m_progress = new QProgressBar(tab);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_yearList = namedGrid(QStringLiteral("grd15"), tab);
    m_yearList->hide();
    m_showYear = namedButton(texts::kShowClassAccounts, QStringLiteral("Command5"), tab);
    m_showYear->hide();

    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(ticks);
    layout->addWidget(m_computeYear);
    layout->addWidget(m_progress);
    layout->addWidget(m_yearList, 1);
    layout->addWidget(m_showYear);
    layout->addStretch();

    connect(m_computeYear, &QPushButton::clicked, this, &PartenairesPage::computeYear);
    grid::onCellClick(m_yearList, [this](int row, int) { choosePartner(m_yearList, row); });
    connect(m_yearList, &QTableWidget::cellActivated, this, [this](int row) { choosePartner(m_yearList, row); });
    connect(m_showYear, &QPushButton::clicked, this, [this] {
        m_yearShown = true;
        showLayer();
    });
    return tab;
}

QWidget *PartenairesPage::buildStatementArea()
{
    auto *side = new QWidget(this);
    auto *top = new QHBoxLayout;
    m_name = plainLabel(QString(), side, QStringLiteral("Label10"));
    m_phone = plainLabel(QString(), side, QStringLiteral("Label23"));
    m_entry = textBox(QStringLiteral("Text1"), side);
    m_entry->setEchoMode(QLineEdit::Password);
    m_entry->setMaximumWidth(twips(2400));
    top->addWidget(plainLabel(texts::kName, side));
    top->addWidget(m_name);
    top->addSpacing(twips(600));
    top->addWidget(plainLabel(texts::kPhone, side));
    top->addWidget(m_phone);
    top->addStretch(1);
    top->addWidget(plainLabel(texts::kPassword, side));
    top->addWidget(m_entry);

    // One layer at a time: an accounts panel asked for, else the screen, else the statement.
    m_layers = new QStackedWidget(side);
    m_panel = buildStatementPanel(m_layers);
    m_mask = panel(QStringLiteral("Picture5"), m_layers);
    // Without this attribute a plain widget may leave a style sheet background unpainted, and the
    // black is what hides the statement.
    m_mask->setAttribute(Qt::WA_StyledBackground);
    m_mask->setStyleSheet(QStringLiteral("background-color: black;"));
    m_classes = namedGrid(QStringLiteral("grd13"), m_layers);
    grid::prepare(m_classes, classHeaders(), kClassWidths);
    auto *hideClasses = namedButton(texts::kHide, QStringLiteral("Command1"), m_layers);
    m_classPanel = coveringPanel(QStringLiteral("Picture3"), m_classes, hideClasses, m_layers);
    m_yearTable = namedGrid(QStringLiteral("grd14"), m_layers);
    grid::prepare(m_yearTable, kYearHeaders, yearWidths());
    auto *hideYear = namedButton(texts::kHide, QStringLiteral("Command6"), m_layers);
    m_yearPanel = coveringPanel(QStringLiteral("Picture8"), m_yearTable, hideYear, m_layers);
    // The layers must be in the stack before setMasked below, because setCurrentWidget accepts
    // only widgets the stack contains.
    for (QWidget *layer : {m_panel.panel, m_mask, m_classPanel, m_yearPanel})
        m_layers->addWidget(layer);
    connect(hideClasses, &QPushButton::clicked, this, [this] {
        m_classesShown = false;
        showLayer();
    });
    connect(hideYear, &QPushButton::clicked, this, [this] {
        m_yearShown = false;
        showLayer();
    });
    // The page opens screened, with the statement panel disabled, until a partner without
    // protection is chosen or a password is accepted.
    setMasked(true);

    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_layers, 1);

    connect(m_entry, &QLineEdit::returnPressed, this, &PartenairesPage::enterPassword);
    connect(m_panel.save, &QPushButton::clicked, this, &PartenairesPage::savePassword);
    return side;
}

void PartenairesPage::fillPartnerLists()
{
    // Stays empty when the read fails, and both lists are then emptied as well.
    QList<administration::PartnerCard> cards;
    try {
        cards = administration::partnerCardList(m_context.year());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
    }
    for (QTableWidget *list : {m_monthList, m_yearList}) {
        grid::prepare(list, kListHeaders, kListWidths);
        list->setRowCount(int(cards.size()));
        for (int row = 0; row < cards.size(); ++row) {
            const administration::PartnerCard &card = cards.at(row);
            // Written as plain digits because choosePartner turns this cell back into the
            // partner's number.
            grid::setText(list, row, 0, QString::number(card.mtr));
            grid::setText(list, row, 1, card.nom);
            grid::setText(list, row, 2, card.tel);
            // A snapshot for the list only: choosePartner reads the card again and goes by its
            // flag, not by this cell.
            grid::setText(list, row, 3, card.protectedStatement ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
}

// Moves the page to the month picked, without computing it. The year box and hidden dates are set
// before reset(), which leaves them alone, and the earlier account disappears.
void PartenairesPage::chooseMonth()
{
    m_year->setText(m_year->text().trimmed());
    if (m_year->text().isEmpty()) {
        m_context.prompter().error(texts::kEnterYear);
        return;
    }
    const std::optional<int> month = schoolmonths::numberOf(m_month->currentText());
    if (!month)
        return;
    // The calendar year follows from the school year: with 2023 and 2024 in the hidden boxes,
    // month 10 falls in 2023 and month 3 in 2024.
    showMonthChosen(*month, accounting::schoolMonthPeriod(*month, m_firstYear->text().toInt(),
                                                          m_secondYear->text().toInt()));
    m_classesShown = false;
    showLayer();
    reset();
    // reset() has emptied the class grid, so the button that opens it goes until showMonthRows
    // fills the grid again.
    m_showClasses->hide();
}

// Computes the chosen month and shows the partner list. The checks come before reset(), so a
// refused call leaves the figures and statement on the page as they were.
void PartenairesPage::computeMonth()
{
    m_year->setText(m_year->text().trimmed());
    const std::optional<int> month = schoolmonths::numberOf(m_month->currentText());
    if (!month) {
        m_context.prompter().error(texts::kChooseMonth);
        return;
    }
    if (m_year->text().isEmpty()) {
        m_context.prompter().error(texts::kEnterYear);
        return;
    }
    // Clearing comes before the read, so a failed read leaves no figures of an earlier month
    // behind.
    reset();
    MonthAccount account;
    try {
        // The years come from the hidden school year boxes, not from the year box, which is only
        // tested for being empty.
        account = monthAccount(m_context.year(), m_institutionPercent, *month,
                               {m_firstYear->text().toInt(), m_secondYear->text().toInt()});
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
        return;
    }
    showMonthRows(account);
    // These figures are also input: fillStatement takes the profit back from the text of the last
    // one.
    showFigures(m_panel, account.figures);
}

void PartenairesPage::showMonthRows(const MonthAccount &account)
{
    // Each line becomes a grid row, and its length decides how many cells are written. computeYear
    // reaches this too, through standOnMonth.
    const QList<QStringList> lines = accounting::gridLines(account.table);
    grid::prepare(m_classes, classHeaders(), kClassWidths);
    m_classes->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        for (int column = 0; column < lines.at(row).size(); ++column)
            grid::setText(m_classes, row, column, lines.at(row).at(column));
    }
    m_monthList->show();
    m_showClasses->show();
}

void PartenairesPage::showMonthChosen(int month, const accounting::Period &period)
{
    // October to December belong to the first year of the school year, the other months to the
    // second.
    m_year->setText(month >= 10 ? m_firstYear->text() : m_secondYear->text());
    m_monthFrom->setDate(period.from);
    m_monthTo->setDate(period.to);
    m_monthNumber->setText(QString::number(month));
}

void PartenairesPage::standOnMonth(const MonthAccount &account)
{
    // The item is found by name, which works because the combo box was filled from the same
    // schoolmonths list.
    m_month->setCurrentIndex(m_month->findText(schoolmonths::nameOf(account.month)));
    showMonthChosen(account.month, account.period);
    showMonthRows(account);
}

// Computes the ticked months into the year table and leaves their sums in the statement panel.
// With nothing ticked the table has no rows, the sums are zero and the month tab is left without
// an account.
void PartenairesPage::computeYear()
{
    QList<int> chosen;
    for (qsizetype i = 0; i < qsizetype(m_ticks.size()); ++i) {
        if (m_ticks.at(i)->isChecked())
            chosen << schoolmonths::months().at(i).number;
    }
    reset();
    // The button is off while the account runs; the focus it had comes back to it. The bar is emptied
    // once the run is over, as every progress bar is after its work.
    const bool focused = m_computeYear->hasFocus();
    m_computeYear->setEnabled(false);
    // A scope guard, so the early return after a failed read restores the button and the bar as
    // well.
    const auto enableAgain = qScopeGuard([this, focused] {
        m_progress->setValue(0);
        m_computeYear->setEnabled(true);
        if (focused)
            m_computeYear->setFocus();
    });
    YearAccount account;
    try {
        // Each school month adds 8, ticked or not: the bar goes from 8 to 96 over twelve places,
        // inside its range of 0 to 100.
        account = yearAccount(m_context.year(), m_institutionPercent, chosen,
                              {m_firstYear->text().toInt(), m_secondYear->text().toInt()},
                              [this](int place) { m_progress->setValue(place * 8); });
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
        return;
    }
    grid::prepare(m_yearTable, kYearHeaders, yearWidths());
    m_yearTable->setRowCount(int(account.months.size()));
    for (int row = 0; row < account.months.size(); ++row) {
        const MonthAccount &month = account.months.at(row);
        grid::setText(m_yearTable, row, 0, QString::number(month.month));
        const QList<ExactNumber> figures = month.figures.inOrder();
        for (int column = 0; column < figures.size(); ++column)
            grid::setText(m_yearTable, row, column + 1, figures.at(column).toText());
        // The share depends on a partner, so the column waits for fillStatement.
        grid::setText(m_yearTable, row, kShareColumn, QString());
    }
    // The account is built month by month on the month tab, which is left on the last month ticked.
    if (!account.months.isEmpty())
        standOnMonth(account.months.last());
    // The panel gets the sums, not the last month's figures, so a partner picked from the year
    // list shares in the profit of all ticked months.
    showFigures(m_panel, account.sums);
    m_yearList->show();
    m_showYear->show();
}

void PartenairesPage::tick()
{
    reset();
    // The rows no longer match the ticks, so they go until the next computation.
    grid::prepare(m_yearTable, kYearHeaders, yearWidths());
}

// Starts a partner afresh. What belonged to the previous one, including the unlocked state and the
// share column, is cleared before the card is read, so a failed read or a missing card cannot
// leave his amounts next to another choice.
void PartenairesPage::choosePartner(QTableWidget *list, int row)
{
    if (row < 0 || row >= list->rowCount())
        return;
    m_unlocked = false;
    m_entry->clear();
    clearStatement(m_panel);
    for (int r = 0; r < m_yearTable->rowCount(); ++r)
        grid::setText(m_yearTable, r, kShareColumn, QString());
    const qint64 mtr = grid::text(list, row, 0).toLongLong();
    std::optional<administration::PartnerCard> card;
    try {
        // Read again rather than taken from the list, because the protection flag may have changed
        // since the list was filled.
        card = administration::partnerCardOf(m_context.year(), mtr);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
        return;
    }
    if (!card)
        return;
    // Remembered because fillStatement may run much later, after the password was entered, and
    // must still know which period applies.
    m_fromYearList = list == m_yearList;
    m_partner->setText(QString::number(mtr));
    showStoredText(m_name, card->nom);
    m_phone->setText(card->tel);
    m_panel.protect->setChecked(card->protectedStatement);
    // A protected partner stops here: his statement is not even read until enterPassword accepts
    // the password.
    if (card->protectedStatement) {
        setMasked(true);
        m_entry->setFocus();
        return;
    }
    m_panel.password->clear();
    m_panel.repeat->clear();
    setMasked(false);
    fillStatement();
}

// Needs m_partner, m_fromYearList and the figures in the panel to be set already; choosePartner
// and enterPassword both end here.
void PartenairesPage::fillStatement()
{
    // From the year list the movements cover the whole school period, whichever months are ticked.
    const accounting::Period period = m_fromYearList ? accounting::Period{m_schoolFrom->date(), m_schoolTo->date()}
                                                     : accounting::Period{m_monthFrom->date(), m_monthTo->date()};
    partners::Statement statement;
    try {
        // The profit is read back from the last figure on the panel: one month's profit or the sum
        // over the ticked months.
        statement = partnerStatement(m_context.year(), m_partner->text().toLongLong(), period,
                                     numberIn(m_panel.figures.last()->text()));
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
        return;
    }
    showStatement(m_panel, statement);
    m_partnerPercent->setText(statement.percent);
    if (!m_fromYearList)
        return;
    const ExactNumber percent = numberIn(statement.percent);
    // Each month is rounded on its own to one decimal, so the column need not add up to the
    // statement's share. Three months of profit 10 at 25 percent show 2.5 each, 7.5 together,
    // while the statement rounds 30 at 25 percent to 8.
    for (int row = 0; row < m_yearTable->rowCount(); ++row) {
        const ExactNumber profit = numberIn(grid::text(m_yearTable, row, kProfitColumn));
        grid::setText(m_yearTable, row, kShareColumn, monthShare(profit, percent).toText());
    }
}

void PartenairesPage::enterPassword()
{
    // Passed on untrimmed, unlike the boxes for setting a password: a blank typed before or after
    // makes the entry wrong.
    const QString typed = m_entry->text();
    if (typed.isEmpty())
        return;
    bool opens = false;
    try {
        // reset() empties the name but leaves the number in m_partner, so the name is what tells
        // whether a partner is chosen. With none, the database is not asked and the entry counts
        // as wrong.
        opens = !m_name->text().isEmpty()
            && opensStatement(m_context.year(), m_partner->text().toLongLong(), typed);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
        return;
    }
    if (!opens) {
        m_context.prompter().message(texts::kWrongPassword, Prompter::Icon::Warning);
        m_entry->clear();
        m_entry->setFocus();
        return;
    }
    // Lasts until another partner is chosen or the page is reset, and lets savePassword change a
    // protected partner's settings.
    m_unlocked = true;
    setMasked(false);
    fillStatement();
}

void PartenairesPage::savePassword()
{
    PasswordForm form;
    // The number alone would not do, since it outlives reset(); without a name the form has no
    // partner and is refused.
    if (!m_name->text().isEmpty())
        form.partner = m_partner->text().toLongLong();
    form.password = m_panel.password->text();
    form.repeat = m_panel.repeat->text();
    form.protect = m_panel.protect->isChecked();
    form.unlocked = m_unlocked;
    // Trimmed here so that the boxes show exactly what will be compared and stored, and so that
    // the test on form.password after saving sees the same text.
    form = trimmed(form);
    m_panel.password->setText(form.password);
    m_panel.repeat->setText(form.repeat);
    PasswordOutcome outcome;
    try {
        // Qualified because the unqualified name would find this member function. The handler
        // takes std::exception, wider than the DatabaseError caught around the reads.
        outcome = partners::savePassword(m_context.year(), form);
    } catch (const std::exception &error) {
        reportFailure(m_context.prompter(), sharedtexts::kWriteFailed, error);
        return;
    }
    switch (outcome.status) {
    // The partner has no lock record any more and the outcome carries no message, so nothing is
    // shown.
    case PasswordOutcome::Status::NotFound:
        return;
    case PasswordOutcome::Status::Refused:
        m_context.prompter().message(outcome.message, outcome.warning ? Prompter::Icon::Warning : Prompter::Icon::Error);
        if (outcome.focus == PasswordOutcome::Focus::Password)
            m_panel.password->setFocus();
        else if (outcome.focus == PasswordOutcome::Focus::Repeat)
            m_panel.repeat->setFocus();
        return;
    case PasswordOutcome::Status::Saved:
        break;
    }
    // Whoever just set the password knows it.
    m_unlocked = m_unlocked || !form.password.isEmpty();
    m_panel.password->clear();
    m_panel.repeat->clear();
    m_context.prompter().information(outcome.message);
    // Both lists take the new flag; each stays shown or hidden with its period's account.
    fillPartnerLists();
}

// Sets whether the statement is screened. An accounts panel that is open stays on top either way.
void PartenairesPage::setMasked(bool masked)
{
    m_masked = masked;
    // Out of reach of the keyboard too while screened.
    m_panel.panel->setEnabled(!masked);
    showLayer();
}

void PartenairesPage::showLayer()
{
    // The year table goes before the class rows and both before the statement, so hiding one panel
    // uncovers whatever the remaining flags ask for. Neither panel lifts the screen: m_masked is
    // unchanged when it closes.
    if (m_yearShown)
        m_layers->setCurrentWidget(m_yearPanel);
    else if (m_classesShown)
        m_layers->setCurrentWidget(m_classPanel);
    else
        m_layers->setCurrentWidget(m_masked ? m_mask : m_panel.panel);
}

// Drops the computed results and the partner's details but not the choice of period: the hidden
// dates, school years and ticks remain. m_masked is also left as it is.
void PartenairesPage::reset()
{
    m_unlocked = false;
    showFigures(m_panel, Figures{});
    clearStatement(m_panel);
    // An empty name means that no partner is chosen, which enterPassword and savePassword both
    // test.
    m_name->clear();
    m_phone->clear();
    grid::prepare(m_classes, classHeaders(), kClassWidths);
    // Hidden until the next account, so that no partner is picked here against the zeroed figures.
    m_monthList->hide();
    m_classesShown = false;
    m_yearShown = false;
    showLayer();
}

} // namespace qalvor
