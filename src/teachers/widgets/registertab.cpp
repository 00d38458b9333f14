/*
 * Edits, lists and prints one teacher's register of one kind; the kind decides which boxes exist,
 * what the value box means and which columns the grid has. Row numbers in the grid are indexes
 * into m_lines, which either showLines or viewPeriod replaces. In edit mode a click on a cell
 * loads its line, remembers its key in m_chosen and may offer to apply the change to all lines
 * sharing the cell's value. save and remove both go through write, and after success the ramp runs
 * before popupEnded resets the choice and asks RegistersPanel to list again.
 */
#include "teachers/widgets/registertab.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/displaytext.h"
#include "core/prompter.h"
#include "core/schoolhours.h"
#include "core/schoolmonths.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/progressramp.h"
#include "teachers/teacherprint.h"
#include "teachers/teachertexts.h"
#include "teachers/widgets/teacherprinter.h"
#include "teachers/widgets/teacherspagestate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace teachers;
using namespace teachers::registers;

namespace {

// The names of a tab's controls, by kind.
struct Names {
    const char *date;
    // from and to are empty except for the hourly kind, which has no month instead; the other two
    // kinds have a month and no hours.
    const char *from;
    const char *to;
    const char *month;
    const char *cla;
    const char *value;
    const char *bonus;
    const char *arrears;
    const char *editMode;
    const char *applyToAll;
    const char *applyCaption;
    const char *save;
    const char *remove;
    const char *cancel;
    const char *bar;
    const char *grid;
    const char *periodFrom;
    const char *periodTo;
    const char *view;
    const char *print;
};

// Each list is matched to the fields of Names by position, so a new field needs a string at the
// same place in all three. Percentage breaks out of the switch to the last return, which also ends
// the function for a value outside the enum.
Names namesOf(Kind kind)
{
    switch (kind) {
    case Kind::Hourly:
        return {"DT3",     "Combo7",  "Combo8",   "",         "Combo9",       "Text10", "Text11", "Text12", "Check4", "Check2",
                "Label68", "Command8", "Command10", "Command11", "ProgressBar3", "grd1", "DT4",    "DT5",    "Command14",
                "Command12"};
    case Kind::Monthly:
        return {"DT6",     "",          "",          "Combo3",    "Combo1",       "Text15", "Text14", "Text13", "Check5", "Check1",
                "Label25", "Command20", "Command19", "Command18", "ProgressBar4", "grd2", "DT7",    "DT8",    "Command16",
                "Command17"};
    case Kind::Percentage:
        break;
    }
    return {"DT9",     "",          "",          "Combo4",    "Combo2",       "Text16", "Text17", "Text18", "Check6", "Check3",
            "Label42", "Command21", "Command22", "Command23", "ProgressBar5", "grd3", "DT10",   "DT11",   "Command25",
            "Command24"};
}

// Widths of the grid's columns, from twips; the hidden key first.
QList<int> widthsOf(Kind kind)
{
    // One width for each column, hidden key included: ten for the hourly kind, seven for the other
    // two.
    QList<int> twipsWide;
    switch (kind) {
    case Kind::Hourly:
        // The hours column is a little wider than drawn, so that its header is never cut.
        twipsWide = {0, 1500, 1500, 1000, 1000, 750, 1750, 1750, 1750, 1750};
        break;
    case Kind::Monthly:
        twipsWide = {0, 1500, 1500, 2000, 2000, 2000, 3800};
        break;
    case Kind::Percentage:
        twipsWide = {0, 1500, 2200, 2200, 2500, 2200, 2200};
        break;
    }
    QList<int> pixels;
    for (const int width : std::as_const(twipsWide))
        pixels << twips(width);
    return pixels;
}

// These three positions hold for every kind; the value column does not, which is why valueColumn
// asks for the kind.
enum GridColumn { KeyColumn, DateColumn, ClassColumn };
// The column of the rate, the month's amount or the teaching hours.
int valueColumn(Kind kind)
{
    return kind == Kind::Hourly ? 6 : 4;
}

// Picks the entry equal to the text; a list without it keeps its choice.
void pickIfListed(QComboBox *box, const QString &text)
{
    // findText gives -1 when nothing matches, for instance for a class that is no longer listed;
    // passing that on would clear the box's choice.
    const int index = box->findText(text, Qt::MatchExactly);
    if (index >= 0)
        box->setCurrentIndex(index);
}

// Takes a null box, because the hours and month boxes are not built for every kind; a missing box
// and an empty choice both give an empty text.
QString picked(const QComboBox *box)
{
    return box && box->currentIndex() >= 0 ? box->currentText() : QString();
}

QLineEdit *amountBox(const char *name, QWidget *parent)
{
    // The qualified name is needed: the plain one would find this helper itself and hide the
    // shared function.
    QLineEdit *box = qalvor::amountBox(QLatin1String(name), parent);
    box->setMaximumWidth(120);
    return box;
}

} // namespace

RegisterTab::RegisterTab(AppContext &context, PageState &state, Kind kind, TeacherPrinter &printer, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_state(state)
    , m_kind(kind)
    , m_printer(printer)
{
    auto *entryPlace = new QWidget(this);
    buildEntry(entryPlace);
    QWidget *periodBar = buildPeriodBar();
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QLatin1String(namesOf(kind).grid));
    grid::prepare(m_grid, headersOf(kind), widthsOf(kind));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(entryPlace);
    layout->addWidget(periodBar);
    layout->addWidget(m_grid, 1);
    // Tab follows the boxes as they read, from the right: the date, the hours or month, the class, the
    // amounts, the two boxes and the buttons, then the period and the grid.
    QList<QWidget *> order{m_date, m_from, m_to, m_month, m_class, m_value, m_bonus, m_arrears, m_editMode, m_applyToAll,
                           m_save, m_remove, m_cancel, m_periodFrom, m_periodTo, m_view, m_print, m_grid};
    // The boxes this kind does not have are null: m_month for hourly, m_from and m_to for the
    // other two.
    order.removeAll(nullptr);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    // A click, or Enter on a cell, chooses the line.
    connect(m_grid, &QTableWidget::cellClicked, this, &RegisterTab::lineClicked);
    connect(m_grid, &QTableWidget::cellActivated, this, &RegisterTab::lineClicked);
}

void RegisterTab::buildEntry(QWidget *entry)
{
    using namespace teachers::texts;
    const Names names = namesOf(m_kind);
    m_date = datePicker(QLatin1String(names.date), m_context.today(), entry);
    m_class = listBox(QLatin1String(names.cla), entry);
    m_value = amountBox(names.value, entry);
    m_bonus = amountBox(names.bonus, entry);
    m_arrears = amountBox(names.arrears, entry);
    // Bonus and arrears start at 0, while the value box starts empty and is filled by
    // setValueText, a viewed period or a clicked line.
    m_bonus->setText(QStringLiteral("0"));
    m_arrears->setText(QStringLiteral("0"));
    m_editMode = new QCheckBox(kEditMode, entry);
    m_editMode->setObjectName(QLatin1String(names.editMode));

    // The bar of the popup lies over the apply-to-all box and its caption, hiding them while shown.
    m_applyPlace = new QStackedWidget(entry);
    m_bar = new QProgressBar(m_applyPlace);
    m_bar->setObjectName(QLatin1String(names.bar));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_ramp = new ProgressRamp(m_bar, m_context);
    m_applyBox = new QWidget(m_applyPlace);
    m_applyToAll = new QCheckBox(m_applyBox);
    m_applyToAll->setObjectName(QLatin1String(names.applyToAll));
    m_applyCaption = plainLabel(kSameAmounts, m_applyBox, QLatin1String(names.applyCaption));
    auto *applyLayout = new QHBoxLayout(m_applyBox);
    applyLayout->setContentsMargins(0, 0, 0, 0);
    applyLayout->addWidget(m_applyToAll);
    applyLayout->addWidget(m_applyCaption, 1);
    auto *barPlace = new QWidget(m_applyPlace);
    auto *barLayout = new QVBoxLayout(barPlace);
    barLayout->setContentsMargins(0, 0, 0, 0);
    // Adding the bar to this layout makes barPlace its parent, and setApplyBoxOffered finds the
    // page to show through that parent.
    barLayout->addWidget(m_bar, 0, Qt::AlignVCenter);
    // The first page added becomes the current one, so the bar is what shows until a clicked cell
    // brings an offer.
    m_applyPlace->addWidget(barPlace);
    m_applyPlace->addWidget(m_applyBox);
    m_applyPlace->setMinimumWidth(200);

    auto *first = new QHBoxLayout;
    const auto add = [&](QHBoxLayout *row, const QString &caption, QWidget *box) {
        row->addWidget(plainLabel(caption, entry));
        row->addWidget(box);
        row->addSpacing(12);
    };
    add(first, m_kind == Kind::Hourly ? kLessonDate : kEntryDate, m_date);
    if (m_kind == Kind::Hourly) {
        m_from = listBox(QLatin1String(names.from), entry);
        m_to = listBox(QLatin1String(names.to), entry);
        for (QComboBox *hours : {m_from, m_to})
            hours->setMinimumWidth(70);
        add(first, kFromHour, m_from);
        add(first, kToHour, m_to);
    } else {
        m_month = listBox(QLatin1String(names.month), entry);
        m_month->setMinimumWidth(110);
        for (const schoolmonths::Month &month : schoolmonths::months())
            m_month->addItem(month.name);
        // A combo box selects its first entry when filled, so the choice is taken off; otherwise
        // the first month would pass for a chosen one.
        m_month->setCurrentIndex(-1);
        add(first, kMonthHeader, m_month);
    }
    add(first, kClassHeader, m_class);
    first->addStretch(1);

    auto *second = new QHBoxLayout;
    const QString valueCaption = m_kind == Kind::Hourly ? kRate : m_kind == Kind::Monthly ? kMonthlyAmount : kTeachingHours;
    add(second, valueCaption, m_value);
    add(second, kBonus, m_bonus);
    add(second, kArrears, m_arrears);
    second->addStretch(1);

    m_save = namedButton(kSave, QLatin1String(names.save), entry);
    m_remove = namedButton(kDelete, QLatin1String(names.remove), entry);
    m_cancel = namedButton(kCancel, QLatin1String(names.cancel), entry);
    auto *third = new QHBoxLayout;
    third->addWidget(m_editMode);
    third->addSpacing(12);
    third->addWidget(m_applyPlace, 1);
    third->addSpacing(12);
    for (QPushButton *button : {m_save, m_remove, m_cancel})
        third->addWidget(button);

    auto *layout = new QVBoxLayout(entry);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(first);
    layout->addLayout(second);
    layout->addLayout(third);
    makeDefaultButton(m_save, {m_value, m_bonus, m_arrears});

    connect(m_save, &QPushButton::clicked, this, &RegisterTab::save);
    connect(m_remove, &QPushButton::clicked, this, &RegisterTab::remove);
    connect(m_cancel, &QPushButton::clicked, this, &RegisterTab::cancel);
    // Choosing a class leads on to the rate or the hours.
    if (m_kind != Kind::Monthly)
        connect(m_class, &QComboBox::activated, m_value, qOverload<>(&QWidget::setFocus));
}

QWidget *RegisterTab::buildPeriodBar()
{
    using namespace teachers::texts;
    const Names names = namesOf(m_kind);
    auto *bar = new QWidget(this);
    // The period opens on the last 30 days, for example 1 March to 31 March when today is 31
    // March.
    m_periodFrom = datePicker(QLatin1String(names.periodFrom), m_context.today().addDays(-30), bar);
    m_periodTo = datePicker(QLatin1String(names.periodTo), m_context.today(), bar);
    m_view = namedButton(kOpen, QLatin1String(names.view), bar);
    m_print = namedButton(kPrint, QLatin1String(names.print), bar);
    m_printer.addButton(m_print);
    // There is nothing viewed to print yet; viewPeriod allows the button and showLines takes it
    // back.
    m_printer.setAllowed(m_print, false);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plainLabel(kPeriodFrom, bar));
    layout->addWidget(m_periodFrom);
    layout->addWidget(plainLabel(kToHeader, bar));
    layout->addWidget(m_periodTo);
    layout->addWidget(m_view);
    layout->addWidget(m_print);
    layout->addStretch(1);
    connect(m_view, &QPushButton::clicked, this, &RegisterTab::viewPeriod);
    connect(m_print, &QPushButton::clicked, this, &RegisterTab::print);
    return bar;
}

// Refilling drops the earlier choice, and index -1 leaves each list without one, so picked gives
// an empty text until a new choice.
void RegisterTab::setLists(const QStringList &classes)
{
    m_class->clear();
    m_class->addItems(classes);
    m_class->setCurrentIndex(-1);
    if (m_kind != Kind::Hourly)
        return;
    for (QComboBox *hours : {m_from, m_to}) {
        hours->clear();
        hours->addItems(schoolhours::hourTexts());
        hours->setCurrentIndex(-1);
    }
}

void RegisterTab::showLines(const QList<Line> &lines)
{
    m_lines = lines;
    fillGrid();
    // These lines are the register as refreshed, not those of a viewed period, whereas the
    // printout carries the period's dates.
    m_printer.setAllowed(m_print, false);
}

void RegisterTab::setValueText(const QString &text)
{
    m_value->setText(text);
}

// Clears the key, the selection and the tick together, so that editState names no line; the typed
// boxes and the edit mode stay as they are.
void RegisterTab::forgetChosenLine()
{
    m_chosen.reset();
    m_selection.reset();
    m_applyToAll->setChecked(false);
    setApplyBoxOffered(false);
}

void RegisterTab::fillGrid()
{
    m_grid->setUpdatesEnabled(false);
    m_grid->clearContents();
    // Rows follow m_lines exactly, because lineClicked uses the row number as index into it.
    m_grid->setRowCount(int(m_lines.size()));
    int row = 0;
    for (const Line &line : std::as_const(m_lines)) {
        const QStringList cells = cellsOf(m_kind, line);
        for (int column = 0; column < cells.size(); ++column) {
            grid::setText(m_grid, row, column, cells.at(column));
            m_grid->item(row, column)->setTextAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        }
        ++row;
    }
    m_grid->setUpdatesEnabled(true);
}

Entry RegisterTab::entry() const
{
    return {m_date->date(), picked(m_from), picked(m_to), picked(m_month), picked(m_class),
            m_value->text(), m_bonus->text(), m_arrears->text()};
}

EditState RegisterTab::editState() const
{
    // The selection counts only with a chosen line and the tick. With a line but no tick the state
    // names that line alone; without a chosen line both parts are empty.
    const bool all = m_chosen && m_selection && m_applyToAll->isChecked();
    return {m_chosen, all ? m_selection : std::nullopt};
}

void RegisterTab::setApplyBoxOffered(bool offered)
{
    m_applyPlace->setCurrentWidget(offered ? m_applyBox : m_bar->parentWidget());
}

void RegisterTab::lineClicked(int row, int column)
{
    // Clicks outside edit mode change nothing, so the grid can be read without overwriting the
    // entry boxes.
    if (!m_editMode->isChecked() || row < 0 || row >= m_lines.size())
        return;
    const Line &line = m_lines.at(row);
    m_chosen = line.aut;
    if (line.date.isValid())
        m_date->setDate(line.date);
    pickIfListed(m_class, line.cla);
    if (m_kind == Kind::Hourly) {
        pickIfListed(m_from, line.he1);
        pickIfListed(m_to, line.he2);
    } else {
        pickIfListed(m_month, line.moi);
    }
    m_value->setText(m_kind == Kind::Percentage ? line.nbr : line.mon);
    m_bonus->setText(line.prm);
    m_arrears->setText(line.rtr);
    // A tick from an earlier click must not carry over to this line, so the offer starts afresh
    // each time.
    setApplyBoxOffered(false);
    m_applyToAll->setChecked(false);

    using namespace teachers::texts;
    const QString cell = grid::text(m_grid, row, column);
    // Only a click on the date, class or value column brings an offer. On an hourly line, column 6
    // gives the line's amount with kSameAmounts; column 4 gives nothing and the function returns
    // with the line chosen alone.
    std::optional<Selection> offered;
    QString caption;
    if (column == DateColumn && line.date.isValid()) {
        offered = Selection{Column::Date, line.date};
        caption = kSameDates;
    } else if (column == ClassColumn) {
        offered = Selection{Column::Class, line.cla};
        caption = kSameClasses;
    } else if (column == valueColumn(m_kind)) {
        offered = m_kind == Kind::Percentage ? Selection{Column::Hours, line.nbr} : Selection{Column::Amount, line.mon};
        caption = m_kind == Kind::Percentage ? kSameHours : kSameAmounts;
    }
    if (!offered) {
        m_applyCaption->clear();
        return;
    }
    m_selection = offered;
    // A date or a number keeps its order inside the Arabic caption; a class name reads as the grid shows it.
    m_applyCaption->setText(caption + (offered->column == Column::Class ? cell : leftToRight(cell)));
    setApplyBoxOffered(true);
}

void RegisterTab::save()
{
    // Trimmed text is put back into the boxes, because entry() reads them again inside the
    // operation.
    for (QLineEdit *box : {m_value, m_bonus, m_arrears})
        box->setText(box->text().trimmed());
    write([this](YearDatabase &year, const Teacher &teacher) {
        return saveLine(year, m_kind, teacher, editState(), entry(), m_context.today());
    });
}

void RegisterTab::remove()
{
    // Deleting needs a chosen line. With the apply box ticked, editState also carries the
    // selection, so deleteLines is given the shared value as well as the line.
    if (!m_chosen) {
        m_context.prompter().error(messageFor(m_kind, Outcome::NoneChosen));
        return;
    }
    if (!m_context.prompter().askYesNo(texts::kConfirmDelete, Prompter::Icon::Information, Prompter::Answer::No))
        return;
    write([this](YearDatabase &year, const Teacher &teacher) {
        return deleteLines(year, m_kind, teacher, editState(), m_context.today());
    });
}

// Runs one save or delete for the opened teacher and sorts its ending: a database error is
// reported, Gone passes in silence, any other refusal is told and focusFor decides on the focus,
// and Done starts the ramp. The choice and the boxes are kept unless it is Done, so the entry can
// be corrected and tried again.
void RegisterTab::write(const std::function<Outcome(YearDatabase &, const Teacher &)> &operation)
{
    Outcome outcome;
    try {
        outcome = operation(m_context.year(), {m_state.serial, m_state.name});
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kWriteFailed, error);
        return;
    }
    // A chosen line that is gone was written by nobody: nothing is said.
    if (outcome == Outcome::Gone)
        return;
    if (outcome != Outcome::Done) {
        m_context.prompter().error(messageFor(m_kind, outcome));
        focusFor(outcome);
        return;
    }
    // Turns the stack back to the bar, which would otherwise run unseen behind the apply box.
    setApplyBoxOffered(false);
    m_ramp->start([this] { popupEnded(); });
}

// The ramp starts only after the write, so cancelling while it runs does not undo what was stored.
// The refresh asked for at the end brings back the full register, also after a viewed period.
void RegisterTab::cancel()
{
    m_ramp->stop();
    m_bar->setValue(0);
    forgetChosenLine();
    m_editMode->setChecked(false);
    emit registersToRefresh();
}

// The choice is dropped after the message; the signal then makes RegistersPanel read the registers
// again, since the write changed stored lines.
void RegisterTab::popupEnded()
{
    m_context.prompter().information(texts::kDone);
    m_bar->setValue(0);
    forgetChosenLine();
    m_editMode->setChecked(false);
    emit registersToRefresh();
}

// Outcomes not named here leave the focus where it is.
void RegisterTab::focusFor(Outcome outcome)
{
    if (outcome == Outcome::NoValue || outcome == Outcome::ValueBeyond)
        m_value->setFocus();
    else if (outcome == Outcome::NoBonus || outcome == Outcome::BonusBeyond)
        m_bonus->setFocus();
    else if (outcome == Outcome::NoArrears || outcome == Outcome::ArrearsBeyond)
        m_arrears->setFocus();
}

void RegisterTab::viewPeriod()
{
    const QDate from = m_periodFrom->date();
    const QDate to = m_periodTo->date();
    if (const QString refusal = periodRefusal(from, to); !refusal.isEmpty()) {
        m_context.prompter().error(refusal);
        return;
    }
    Period period;
    try {
        period = periodOf(m_context.year(), m_state.serial, m_kind, from, to);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
        return;
    }
    m_lines = period.lines;
    fillGrid();
    // Printing is allowed even for an empty period; only the value box and tabToOpen are left
    // alone then.
    m_printer.setAllowed(m_print, true);
    if (m_lines.isEmpty())
        return;
    m_value->setText(period.lastValue.value_or(QString()));
    m_state.tabToOpen = m_kind;
}

void RegisterTab::print()
{
    // Everything is copied into shown, and the lambda takes its own copy, so the writing does not
    // depend on what the tab shows later.
    const print::RegisterPrint shown{m_kind, m_state.name, m_state.serial, m_periodFrom->date(), m_periodTo->date(), m_lines};
    m_printer.print(print::reportOf(m_kind), [shown](YearDatabase &year) { print::writeRegister(year, shown); });
}

} // namespace qalvor
