/*
 * Runs the subjects form of one class: its subjects with their coefficients, and the number of
 * subjects the class is to have. Choosing a class resets the pick and fills the grid; clicking a
 * row copies it into the entry and remembers its key, which a save passes on and a deletion
 * requires. Outcomes of saving, deleting and changing the count all pass through one function that
 * shows refusals. After a successful save or deletion, the popup clears the entry and reads the
 * grid again.
 */
#include "classes/widgets/subjectspanel.h"

#include "classes/classestexts.h"
#include "classes/classlists.h"
#include "classes/subjects.h"
#include "classes/widgets/cardsunavailable.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/progressramp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace qalvor {
namespace {

// Widths of the subjects grid's columns in pixels: the hidden key, the subject, the coefficient.
const QList<int> kColumnWidths{0, 200, 67};

enum Column { KeyColumn = 0, SubjectColumn = 1, CoefficientColumn = 2 };

} // namespace

SubjectsPanel::SubjectsPanel(AppContext &context, classes::StudentUpkeep upkeep, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_upkeep(std::move(upkeep))
    , m_classes(new QComboBox(this))
    , m_subject(new QLineEdit(this))
    , m_coefficient(new QLineEdit(this))
    , m_count(new QLineEdit(this))
    , m_changeCount(namedButton(classes::texts::kChangeCount, QStringLiteral("Command8"), this))
    , m_grid(new QTableWidget(this))
    , m_bar(new QProgressBar(this))
    , m_ramp(new ProgressRamp(m_bar, context))
{
    setObjectName(QStringLiteral("Picture3"));
    m_classes->setObjectName(QStringLiteral("Combo1"));
    QFont listFont = m_classes->font();
    listFont.setPointSizeF(11.25);
    m_classes->setFont(listFont);
    m_subject->setObjectName(QStringLiteral("Text2"));
    m_coefficient->setObjectName(QStringLiteral("Text3"));
    filterAmount(m_coefficient);
    m_count->setObjectName(QStringLiteral("Text4"));
    filterDigits(m_count);
    // Stays off until a class with subjects is shown; before that, the count is typed straight
    // into its box.
    m_changeCount->setEnabled(false);
    auto *saveButton = namedButton(classes::texts::kSave, QStringLiteral("Command6"), this);
    auto *refreshButton = namedButton(classes::texts::kRefresh, QStringLiteral("Command4"), this);
    auto *deleteButton = namedButton(classes::texts::kDelete, QStringLiteral("Command5"), this);
    makeDefaultButton(saveButton, {m_subject, m_coefficient, m_count});
    m_bar->setObjectName(QStringLiteral("ProgressBar2"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_grid->setObjectName(QStringLiteral("grd2"));
    // The headers come with the first fill: until a class is chosen the header row is empty.
    grid::prepare(m_grid, {QString(), QString(), QString()}, kColumnWidths);

    auto *layout = new QGridLayout(this);
    layout->addWidget(plainLabel(classes::texts::kClass, this, QStringLiteral("Label6")), 0, 0);
    layout->addWidget(m_classes, 0, 1);
    layout->addWidget(plainLabel(classes::texts::kSubject, this, QStringLiteral("Label7")), 1, 0);
    layout->addWidget(m_subject, 1, 1, 1, 2);
    layout->addWidget(plainLabel(classes::texts::kCoefficient, this, QStringLiteral("Label8")), 2, 0);
    layout->addWidget(m_coefficient, 2, 1);
    layout->addWidget(plainLabel(classes::texts::kSubjectCount, this, QStringLiteral("Label16")), 3, 0);
    layout->addWidget(m_count, 3, 1);
    layout->addWidget(m_changeCount, 3, 2);
    layout->addWidget(saveButton, 4, 0, 1, 3);
    auto *editRow = new QHBoxLayout;
    editRow->addWidget(deleteButton);
    editRow->addWidget(refreshButton);
    layout->addLayout(editRow, 5, 0, 1, 3);
    layout->addWidget(m_bar, 6, 0, 1, 3);
    layout->addWidget(m_grid, 7, 0, 1, 3);
    layout->setRowStretch(7, 1);
    setTabOrderChain({m_classes, m_subject, m_coefficient, m_count, m_changeCount, saveButton, deleteButton, refreshButton, m_grid});

    // Every choice of the office resets the panel, the same class chosen again included; filling
    // the list chooses nothing.
    connect(m_classes, &QComboBox::activated, this, &SubjectsPanel::chooseClass);
    // Any cell of the row picks the subject, so the column is dropped.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { rowClicked(row); });
    connect(saveButton, &QPushButton::clicked, this, &SubjectsPanel::save);
    connect(deleteButton, &QPushButton::clicked, this, &SubjectsPanel::remove);
    connect(refreshButton, &QPushButton::clicked, this, &SubjectsPanel::refresh);
    connect(m_changeCount, &QPushButton::clicked, this, &SubjectsPanel::changeCount);
}

void SubjectsPanel::setClassNames(const QStringList &names)
{
    // Clearing and adding move the current index, and listeners must not take that for a choice.
    const QSignalBlocker blocker(m_classes);
    m_classes->clear();
    m_classes->addItems(names);
    // Qt selects the first item when an empty list is filled; -1 leaves the box without a class
    // until the office picks one.
    m_classes->setCurrentIndex(-1);
}

// Starts with the count box empty and open and the change button off; filling the grid reverses
// this when the class already has subjects. The order matters, as the fill leaves all three
// untouched for a class without any.
void SubjectsPanel::chooseClass()
{
    m_subject->setFocus();
    m_count->clear();
    m_count->setEnabled(true);
    m_changeCount->setEnabled(false);
    // A subject picked under another class is never saved into this one.
    m_pickedKey = 0;
    fillGrid();
}

// Reads the subjects of the class in the list box anew and rebuilds the grid. Grid and row list
// are emptied before the reading, so after a failure no subject of the previous contents is left
// to click.
void SubjectsPanel::fillGrid()
{
    m_grid->setRowCount(0);
    m_shown.clear();
    m_grid->setHorizontalHeaderLabels({QString(), classes::texts::kSubject, classes::texts::kCoefficient});
    QList<classes::SubjectRow> subjects;
    try {
        subjects = classes::classSubjects(m_context.year(), m_classes->currentText());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), classes::texts::kReadFailed, error);
        return;
    }
    if (!subjects.isEmpty()) {
        // The class's count is locked once it has subjects; the change-count button changes it.
        m_count->setText(subjects.last().count);
        m_count->setEnabled(false);
        m_changeCount->setEnabled(true);
    }
    // Grid row n must show entry n of this list, since a click looks the subject up by that index.
    m_shown = classes::inGridOrder(subjects);
    int row = 0;
    for (const classes::SubjectRow &s : m_shown) {
        grid::setText(m_grid, row, KeyColumn, QString::number(s.key));
        grid::setText(m_grid, row, SubjectColumn, s.name);
        grid::setText(m_grid, row, CoefficientColumn, s.coefficient);
        for (const int column : {SubjectColumn, CoefficientColumn})
            m_grid->item(row, column)->setTextAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        ++row;
    }
}

// Fills the entry from the stored row, not from the grid's cells. The key stays picked until
// another row is clicked, a class is chosen or the entry is cleared.
void SubjectsPanel::rowClicked(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    const classes::SubjectRow &picked = m_shown.at(row);
    m_pickedKey = picked.key;
    m_subject->setText(picked.name);
    m_coefficient->setText(picked.coefficient);
}

// Passes the whole form on as one entry, with key 0 when no row was picked. The rules on names,
// coefficients and counts are judged by the called function, and their result comes back as an
// outcome.
void SubjectsPanel::save()
{
    const classes::SubjectEntry entry = classes::trimmed(
        {m_classes->currentText(), m_subject->text(), m_coefficient->text(), m_count->text(), m_pickedKey});
    // The trimmed texts go back into the boxes even if the save is then refused; the count box is
    // left as typed.
    m_subject->setText(entry.name);
    m_coefficient->setText(entry.coefficient);
    classes::SubjectOutcome outcome;
    try {
        outcome = classes::saveSubject(m_context.year(), entry, m_upkeep);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), classes::texts::kWriteFailed, error);
        return;
    }
    // A refusal keeps the entry and the pick, so the office can correct one box and save again.
    if (!refused(outcome))
        startPopup();
}

void SubjectsPanel::remove()
{
    // Key 0 means that no row is picked, so there is nothing to delete.
    if (m_pickedKey == 0) {
        m_context.prompter().error(classes::texts::kClickRowToDelete);
        return;
    }
    if (!m_context.prompter().askYesNo(classes::texts::kConfirmDelete, Prompter::Icon::Information, Prompter::Answer::No))
        return;
    classes::SubjectOutcome outcome;
    try {
        outcome = classes::deleteSubject(m_context.year(), m_pickedKey, m_upkeep);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), classes::texts::kWriteFailed, error);
        return;
    }
    // The deleted subject stays in the grid until the popup's callback reads the class again.
    if (!refused(outcome))
        startPopup();
}

// Resets the progress display and the entry but keeps the chosen class, whose subjects are then
// read again.
void SubjectsPanel::refresh()
{
    m_ramp->stop();
    m_bar->setValue(0);
    clearEntry();
}

// Works on the class as a whole and needs no picked subject. The new count is written at once,
// without the progress popup, and the grid stays as it is.
void SubjectsPanel::changeCount()
{
    const QString className = m_classes->currentText();
    if (className.isEmpty()) {
        m_context.prompter().error(classes::texts::kChooseClass);
        return;
    }
    // No answer means the office cancelled: nothing is written and nothing is shown.
    const auto answer = m_context.prompter().inputNumber(classes::texts::kCountTitle, classes::texts::kCountPrompt, QString());
    if (!answer)
        return;
    classes::CountChange change;
    try {
        change = classes::changeSubjectCount(m_context.year(), className, *answer);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), classes::texts::kWriteFailed, error);
        return;
    }
    // Shows the count returned with the outcome, not the number typed in.
    if (!refused(change.outcome))
        m_count->setText(QString::number(change.count));
}

void SubjectsPanel::startPopup()
{
    // A second success while the popup runs joins it: one message.
    if (m_ramp->isRunning())
        return;
    // The entry is cleared only after the message, so the texts just saved stay visible until
    // then.
    m_ramp->start([this] {
        m_context.prompter().message(classes::texts::kDone, Prompter::Icon::Information);
        clearEntry();
        m_bar->setValue(0);
    });
}

// The key goes with the texts: if it stayed, the next save would carry the key of the subject
// picked before. The chosen class and the count box are not cleared here; the fill sets the count
// again when the class has subjects.
void SubjectsPanel::clearEntry()
{
    m_coefficient->clear();
    m_subject->clear();
    m_subject->setFocus();
    m_pickedKey = 0;
    fillGrid();
}

// Returns true for every outcome except Done, so callers go on only after a success. Where a
// single box is missing its value, the focus moves there after the message.
bool SubjectsPanel::refused(classes::SubjectOutcome outcome)
{
    using classes::SubjectOutcome;
    Prompter &prompter = m_context.prompter();
    switch (outcome) {
    case SubjectOutcome::Done:
        return false;
    case SubjectOutcome::NoClass:
        prompter.error(classes::texts::kChooseClass);
        break;
    case SubjectOutcome::NoName:
        prompter.error(classes::texts::kEnterSubject);
        m_subject->setFocus();
        break;
    case SubjectOutcome::NoCoefficient:
        prompter.error(classes::texts::kEnterCoefficient);
        m_coefficient->setFocus();
        break;
    case SubjectOutcome::NoCount:
        prompter.error(classes::texts::kEnterCount);
        m_count->setFocus();
        break;
    case SubjectOutcome::CountReached:
        prompter.error(classes::texts::kCountReached);
        break;
    // Limits on the count get a message but no focus change, as the count may have come from the
    // number prompt instead of the box.
    case SubjectOutcome::CountAbove20:
        prompter.error(classes::texts::kCountAbove20);
        break;
    case SubjectOutcome::NameTaken:
        prompter.error(classes::texts::kSubjectTaken);
        break;
    case SubjectOutcome::SubjectsAboveCount:
        prompter.error(classes::texts::kSubjectsAboveCount);
        break;
    case SubjectOutcome::CardsUnavailable:
        classes::reportCardsUnavailable(m_context);
        break;
    // Nothing was done and no message is shown, yet the result still counts as refused, so no
    // popup starts.
    case SubjectOutcome::NotFound:
    case SubjectOutcome::Ignored:
        break;
    }
    return true;
}

} // namespace qalvor
