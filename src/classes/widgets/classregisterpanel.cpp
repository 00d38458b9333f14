/*
 * Runs the class register form, where one name box serves both adding and renaming. A click in the
 * grid picks a class, and while a key is picked, saving renames that class instead of adding one.
 * A click on the state column also offers to switch the class on or off. Successful changes go
 * through the progress popup, whose callback returns the form to adding and asks the page to
 * reload; the page then hands the classes back for display.
 */
#include "classes/widgets/classregisterpanel.h"

#include "classes/classestexts.h"
#include "classes/classregister.h"
#include "classes/widgets/cardsunavailable.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/progressramp.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace qalvor {
namespace {

// Widths of the class grid's columns in pixels: the hidden key, the name, the state.
const QList<int> kColumnWidths{0, 200, 67};

enum Column { KeyColumn = 0, NameColumn = 1, StateColumn = 2 };

} // namespace

// The ramp is built from the bar, so the bar must stay declared before it: members are initialised
// in declaration order.
ClassRegisterPanel::ClassRegisterPanel(AppContext &context, classes::StudentUpkeep upkeep, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_upkeep(std::move(upkeep))
    , m_name(new QLineEdit(this))
    , m_grid(new QTableWidget(this))
    , m_bar(new QProgressBar(this))
    , m_ramp(new ProgressRamp(m_bar, context))
{
    setObjectName(QStringLiteral("Picture1"));
    auto *caption = plainLabel(classes::texts::kClass, this, QStringLiteral("Label1"));
    m_name->setObjectName(QStringLiteral("Text1"));
    auto *saveButton = namedButton(classes::texts::kSave, QStringLiteral("Command1"), this);
    auto *refreshButton = namedButton(classes::texts::kRefresh, QStringLiteral("Command3"), this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_grid->setObjectName(QStringLiteral("grd1"));
    grid::prepare(m_grid, {QString(), classes::texts::kClassesHeader, classes::texts::kStateHeader}, kColumnWidths);

    auto *layout = new QGridLayout(this);
    layout->addWidget(caption, 0, 0);
    layout->addWidget(m_name, 0, 1);
    layout->addWidget(saveButton, 1, 0);
    layout->addWidget(refreshButton, 1, 1);
    layout->addWidget(m_bar, 2, 0, 1, 2);
    layout->addWidget(m_grid, 3, 0, 1, 2);
    layout->setRowStretch(3, 1);
    setTabOrderChain({m_name, saveButton, refreshButton, m_grid});

    connect(saveButton, &QPushButton::clicked, this, &ClassRegisterPanel::save);
    makeDefaultButton(saveButton, {m_name});
    connect(refreshButton, &QPushButton::clicked, this, &ClassRegisterPanel::refresh);
    connect(m_grid, &QTableWidget::cellClicked, this, &ClassRegisterPanel::gridClicked);
}

void ClassRegisterPanel::showClasses(const QList<classes::ClassRow> &classes)
{
    m_grid->setRowCount(0);
    // Kept in the very order of the grid rows, because a click finds its class by row index alone.
    m_shown = classes::inGridOrder(classes);
    int row = 0;
    for (const classes::ClassRow &c : m_shown) {
        grid::setText(m_grid, row, KeyColumn, QString::number(c.key));
        grid::setText(m_grid, row, NameColumn, c.name);
        grid::setText(m_grid, row, StateColumn, classes::stateWord(c.state));
        // The item is used without a test, so the text of this cell must be set first.
        m_grid->item(row, NameColumn)->setTextAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        ++row;
    }
}

void ClassRegisterPanel::save()
{
    const QString name = classes::typedClassName(m_name->text());
    // The box shows the name in the form that is stored, even when the save is refused below.
    m_name->setText(name);
    if (name.isEmpty()) {
        m_context.prompter().error(classes::texts::kEnterClass);
        m_name->setFocus();
        return;
    }
    // Sent before the database is touched, so listeners hear of a name that then turns out to be
    // taken, or whose rename is declined.
    emit classNameGiven();
    if (m_pickedKey) {
        rename(*m_pickedKey, name);
        return;
    }
    try {
        const auto outcome = classes::addClass(m_context.year(), name);
        // The typed name and the mode stay as they are, so the office can correct the name and
        // save again.
        if (outcome == classes::RegisterOutcome::NameTaken) {
            m_context.prompter().message(classes::texts::classNameTaken(name), Prompter::Icon::Warning);
            return;
        }
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), classes::texts::kWriteFailed, error);
        return;
    }
    startPopup();
}

// Asks first, with No as the preset answer. Only a completed rename reaches the popup; the other
// outcomes leave the class picked, so another save is again a rename of the same key.
void ClassRegisterPanel::rename(qint64 key, const QString &name)
{
    if (!m_context.prompter().askYesNo(classes::texts::renameQuestion(m_pickedName, name), Prompter::Icon::Information,
                                       Prompter::Answer::No))
        return;
    try {
        switch (classes::renameClass(m_context.year(), key, name)) {
        case classes::RegisterOutcome::Done:
            break;
        case classes::RegisterOutcome::NameTaken:
            m_context.prompter().message(classes::texts::classNameTaken(name), Prompter::Icon::Warning);
            return;
        // The class is no longer stored; the rename ends without a message or a reload.
        case classes::RegisterOutcome::NotFound:
            return;
        case classes::RegisterOutcome::CardsUnavailable:
            classes::reportCardsUnavailable(m_context);
            return;
        }
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), classes::texts::kWriteFailed, error);
        return;
    }
    startPopup();
}

void ClassRegisterPanel::gridClicked(int row, int column)
{
    if (row < 0 || row >= m_shown.size())
        return;
    // A copy, so that the picked class does not depend on the list, which is replaced whenever the
    // grid is rebuilt.
    const classes::ClassRow picked = m_shown.at(row);
    const QString name = picked.name;
    m_pickedKey = picked.key;
    m_pickedName = name;
    m_name->setText(name);
    // A click on the name only picks the class for renaming; the state column goes on to the
    // question.
    if (column != StateColumn)
        return;
    const QString shownState = classes::stateWord(picked.state);
    if (!m_context.prompter().askYesNo(classes::texts::stateQuestion(shownState, name), Prompter::Icon::Information,
                                       Prompter::Answer::No)) {
        // Declining drops the pick as well, so the next save adds a class.
        backToAdding();
        return;
    }
    try {
        // The new state is derived from the word shown in the question, so the office gets the
        // change it agreed to.
        if (classes::setClassActive(m_context.year(), *m_pickedKey, classes::switchedState(shownState), m_upkeep)
            == classes::RegisterOutcome::NotFound)
            return;
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), classes::texts::kWriteFailed, error);
        return;
    }
    startPopup();
}

void ClassRegisterPanel::refresh()
{
    backToAdding();
    // The ramp and the bar are reset before the signal, since the page rebuilds the grid in answer
    // to it.
    m_ramp->stop();
    m_bar->setValue(0);
    emit classesChanged();
}

void ClassRegisterPanel::startPopup()
{
    // A second success while the popup runs joins it: one message.
    if (m_ramp->isRunning())
        return;
    // The message comes first; only then are the entry cleared and the lists read again, so the
    // grid keeps its old contents until that point.
    m_ramp->start([this] {
        m_context.prompter().message(classes::texts::kDone, Prompter::Icon::Information);
        backToAdding();
        emit classesChanged();
        m_bar->setValue(0);
    });
}

// Clears key and name together: an empty key is what makes the next save add a class.
void ClassRegisterPanel::backToAdding()
{
    m_name->clear();
    m_name->setFocus();
    m_pickedKey.reset();
    m_pickedName.clear();
}

} // namespace qalvor
