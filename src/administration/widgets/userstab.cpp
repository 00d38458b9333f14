/*
 * Moves one user at a time between a form and the year database, and lists the users in a grid.
 * fill() keeps the listed records in m_shown in the order of the grid's rows, so a row number
 * finds its record. The hidden label m_key holds the key of the user being edited and is empty for
 * a new one; saving, deleting and the row highlight all go by it, not by the grid's selection. A
 * successful write starts the ramp, whose end shows the message and calls reset(), which empties
 * the form and reads the grid again.
 */
#include "administration/widgets/userstab.h"

#include "administration/administrationtexts.h"
#include "administration/users.h"
#include "administration/widgets/pageparts.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/progressramp.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace qalvor::administration {
namespace {

// The grid's user and password columns.
constexpr int kUserWidth = twips(2000);
constexpr int kPasswordWidth = twips(1000);

QLineEdit *passwordBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

// What the grid takes across with the rights of a user who has them all whole, beside the user and
// password columns and the vertical scroll bar.
int gridWidth(const QTableWidget *grid)
{
    Rights every{};
    every.fill(true);
    const QStyle *style = grid->style();
    // Qt's common style pads the text of a cell by this margin on each side, which is why the
    // width below counts it twice.
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int rights = grid->fontMetrics().horizontalAdvance(rightsText(every)) + 2 * textMargin + 2;
    // The scroll bar is counted even while the list is short, so the rights text still fits once
    // the list grows long enough to need one.
    return kUserWidth + kPasswordWidth + rights + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid)
        + 2 * grid->frameWidth();
}

} // namespace

// Members are initialised in the order the header declares them, so m_bar must stay declared
// before m_ramp, which is built on it.
UsersTab::UsersTab(AppContext &context, ReadFailures &failures, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_failures(failures)
    , m_name(nameBox(QStringLiteral("Text4"), this))
    , m_password(passwordBox(QStringLiteral("Text5"), this))
    , m_repeat(passwordBox(QStringLiteral("Text6"), this))
    , m_bar(new QProgressBar(this))
    , m_ramp(new ProgressRamp(m_bar, context))
    , m_grid(new QTableWidget(this))
    , m_key(plainLabel(QString(), this, QStringLiteral("Label6")))
{
    setObjectName(QStringLiteral("Picture4"));
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_grid->setObjectName(QStringLiteral("grd1"));
    m_key->hide();

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QGridLayout(frame);
    // Right to left: the captions stand at the right of their boxes.
    layout->addWidget(plainLabel(texts::kUserName, frame), 0, 0);
    layout->addWidget(m_name, 0, 1, 1, 3);
    layout->addWidget(plainLabel(texts::kPassword, frame), 1, 0);
    layout->addWidget(m_password, 1, 1);
    layout->addWidget(plainLabel(texts::kRepeat, frame), 1, 2);
    layout->addWidget(m_repeat, 1, 3);
    layout->addWidget(plainLabel(texts::kUserRights, frame), 2, 0, 1, 2);
    layout->addWidget(m_bar, 2, 2, 1, 2);
    // Two rows of four rights, read from right to left.
    for (int i = 0; i < 8; ++i) {
        // The index i also addresses the rights arrays of UserRecord and UserForm in clickGrid()
        // and save(), so the order of the labels must match the order of the rights there.
        m_rights[i] = new QCheckBox(texts::kRightLabels[i], frame);
        m_rights[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        // For i = 5 this puts Check6 at row 3 + 5 / 4 = 4 and column 5 % 4 = 1.
        layout->addWidget(m_rights[i], 3 + i / 4, i % 4);
    }
    auto *buttons = new QHBoxLayout;
    auto *saveButton = namedButton(texts::kSaveButton, QStringLiteral("Command4"), frame);
    auto *deleteButton = namedButton(texts::kDelete, QStringLiteral("Command6"), frame);
    auto *cancelButton = namedButton(texts::kCancel, QStringLiteral("Command5"), frame);
    buttons->addWidget(saveButton, 2);
    buttons->addWidget(deleteButton, 1);
    buttons->addWidget(cancelButton, 1);
    layout->addLayout(buttons, 5, 0, 1, 4);
    layout->addWidget(m_grid, 6, 0, 1, 4);
    m_grid->setMinimumHeight(twips(3135));
    // The rights text takes the rest of the width; a click on a cell shows it whole as a tooltip.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The form keeps its width unless the grid needs more to show a user with every right whole.
    const QMargins margins = layout->contentsMargins();
    // The grid lies inside the layout's margins and the frame's two borders, so these are added to
    // what the grid itself needs before the larger width is taken.
    frame->setFixedWidth(std::max(twips(6495), gridWidth(m_grid) + margins.left() + margins.right() + 2 * frame->frameWidth()));

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(frame, 1, Qt::AlignHCenter);

    // Tab goes through the fields in the order they are filled in, the grid last.
    QList<QWidget *> order = {m_name, m_password, m_repeat};
    order.append(QList<QWidget *>(m_rights.begin(), m_rights.end()));
    order << saveButton << deleteButton << cancelButton << m_grid;
    // setTabOrder links one pair at a time, so the pairs are given from front to back; another
    // order could undo links made earlier.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));

    connect(m_grid, &QTableWidget::cellClicked, this, &UsersTab::clickGrid);
    // The highlight stays on the user in the form: only a click on a name moves both.
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, &UsersTab::markEditedRow);
    connect(saveButton, &QPushButton::clicked, this, &UsersTab::save);
    makeDefaultButton(saveButton, {m_name, m_password, m_repeat});
    connect(deleteButton, &QPushButton::clicked, this, &UsersTab::remove);
    connect(cancelButton, &QPushButton::clicked, this, &UsersTab::cancel);
}

void UsersTab::fill()
{
    // Column 0 gets no width and carries the key. The name stands in column 1, the column
    // clickGrid() reacts to, so moving it means changing the test there too.
    grid::prepare(m_grid, {QString(), texts::kGridUser, texts::kGridPassword, texts::kGridRights},
                  {0, kUserWidth, kPasswordWidth, twips(1100)});
    // The old records go before the read: if listUsers throws, m_shown is empty and clickGrid()
    // ignores clicks on rows that no longer have a record.
    m_shown.clear();
    m_shown = listUsers(m_context.year());
    m_grid->setRowCount(int(m_shown.size()));
    for (int row = 0; row < m_shown.size(); ++row) {
        const UserRecord &user = m_shown.at(row);
        grid::setText(m_grid, row, 0, QString::number(user.key));
        grid::setText(m_grid, row, 1, user.name);
        // A password is never shown: its column stays empty.
        grid::setBackground(m_grid, row, 2, Qt::white);
        grid::setText(m_grid, row, 3, rightsText(user.rights));
        grid::setBackground(m_grid, row, 3, Qt::white);
    }
}

// A click on a name loads that user into the form. A click on another column only offers the
// cell's text as a tooltip and leaves the form as it is.
void UsersTab::clickGrid(int row, int column)
{
    // The row is checked against m_shown, not the grid's row count, because the record's key is
    // taken from m_shown.
    if (row < 0 || row >= m_shown.size())
        return;
    m_grid->setToolTip(QString());
    if (column != 1) {
        m_grid->setToolTip(grid::text(m_grid, row, column));
        return;
    }
    for (QCheckBox *right : m_rights)
        right->setChecked(false);
    try {
        // The user is read again by key instead of being taken from m_shown, so the form gets what
        // is stored now, and a user deleted since the list was filled gives no result.
        const auto user = userByKey(m_context.year(), m_shown.at(row).key);
        if (!user)
            return;
        // The key must be set before markEditedRow() runs, which finds the row to highlight by it.
        m_key->setText(QString::number(user->key));
        markEditedRow();
        m_name->setPlainText(user->name);
        // Anything typed for another user must not be saved with this one, and the stored password
        // is not put into the boxes.
        m_password->clear();
        m_repeat->clear();
        for (int i = 0; i < 8; ++i)
            m_rights[i]->setChecked(user->rights[i]);
    } catch (const DatabaseError &error) {
        m_failures.report(error);
    }
}

// Finds the row whose key equals the text of m_key and makes it the only selected one. With an
// empty key, or one that is not in the list, no row stays selected.
void UsersTab::markEditedRow()
{
    int edited = -1;
    // An empty key ends the loop before its first pass, so edited stays -1.
    for (int row = 0; row < m_shown.size() && !m_key->text().isEmpty(); ++row) {
        if (QString::number(m_shown.at(row).key) == m_key->text())
            edited = row;
    }
    const QModelIndexList selected = m_grid->selectionModel()->selectedRows();
    // Returns when the selection is already right. With edited = 2 and row 2 alone selected
    // nothing is done; with row 4 selected instead, the code goes on. The size is compared first,
    // so first() is not called on an empty list.
    if (selected.size() == (edited < 0 ? 0 : 1) && (edited < 0 || selected.first().row() == edited))
        return;
    // This method is the slot for itemSelectionChanged, so changing the selection with signals on
    // would call it again from within itself.
    const QSignalBlocker blocker(m_grid);
    if (edited < 0)
        m_grid->clearSelection();
    else
        grid::selectRow(m_grid, edited);
}

// Gathers the form, puts the trimmed texts back into the boxes so that the user sees what is being
// saved, and leaves the decision to saveUser. A refusal or failure keeps the form filled, so the
// entry can be corrected and saved again.
void UsersTab::save()
{
    UserForm form{m_name->toPlainText(), m_password->text(), m_repeat->text(), {}, std::nullopt};
    for (int i = 0; i < 8; ++i)
        form.rights[i] = m_rights[i]->isChecked();
    bool isNumber = false;
    // The text "12" gives the key 12 and so an existing user; an empty label does not convert, and
    // the form goes on without a key as a new user.
    const qint64 key = m_key->text().toLongLong(&isNumber);
    if (isNumber)
        form.key = key;
    form = trimmed(form);
    // setPlainText resets the cursor and the undo history, so it is called only when trimming
    // changed the name.
    if (m_name->toPlainText() != form.name)
        m_name->setPlainText(form.name);
    m_password->setText(form.password);
    m_repeat->setText(form.repeat);

    std::optional<UserRefusal> refusal;
    try {
        refusal = saveUser(m_context.year(), form);
    } catch (const std::runtime_error &error) {
        // The database refused the write, or the password could not be hashed.
        reportFailure(m_context.prompter(), texts::kWriteFailed, error);
        return;
    }
    if (refusal) {
        m_context.prompter().error(refusal->message);
        // The focus goes to the box the refusal names; for another value it stays where it is.
        if (refusal->focus == UserRefusal::Field::Name)
            m_name->setFocus();
        else if (refusal->focus == UserRefusal::Field::Password)
            m_password->setFocus();
        else if (refusal->focus == UserRefusal::Field::Repeat)
            m_repeat->setFocus();
        return;
    }
    startSuccessPopup();
}

// Checks that another user remains, then that the form holds a key, and only then asks for
// confirmation, with No as the default answer. The user deleted is the one in the form.
void UsersTab::remove()
{
    try {
        if (!anotherUserRemains(m_context.year())) {
            m_context.prompter().error(texts::kLastUser);
            m_name->setFocus();
            return;
        }
    } catch (const DatabaseError &error) {
        m_failures.report(error);
        return;
    }
    bool isNumber = false;
    const qint64 key = m_key->text().toLongLong(&isNumber);
    if (!isNumber) {
        m_context.prompter().error(texts::kChooseUserToDelete);
        return;
    }
    if (!m_context.prompter().askYesNo(texts::kConfirmDelete, Prompter::Icon::Information, Prompter::Answer::No))
        return;
    Deletion deletion = Deletion::NotFound;
    try {
        deletion = deleteUser(m_context.year(), key);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kWriteFailed, error);
        return;
    }
    // deleteUser can still answer LastUser although the check above passed, because the users may
    // have changed while the question was open.
    switch (deletion) {
    case Deletion::Deleted:
        startSuccessPopup();
        break;
    case Deletion::LastUser:
        m_context.prompter().error(texts::kLastUser);
        m_name->setFocus();
        break;
    case Deletion::NotFound:
        break;
    }
}

void UsersTab::startSuccessPopup()
{
    m_ramp->start([this] {
        m_context.prompter().information(texts::kDone);
        reset();
    });
}

void UsersTab::cancel()
{
    // The ramp is stopped before the reset, since its end would show the success message and empty
    // the form once more.
    m_ramp->stop();
    reset();
}

void UsersTab::reset()
{
    m_name->clear();
    m_name->setFocus();
    // The key is cleared before the grid is refilled, so a selection change during the refill
    // finds no user to highlight.
    m_key->clear();
    m_password->clear();
    m_repeat->clear();
    for (QCheckBox *right : m_rights)
        right->setChecked(false);
    refillGrid();
    m_bar->setValue(0);
}

void UsersTab::refillGrid()
{
    refillWhileHidden(m_grid, m_failures, [this] { fill(); });
}

} // namespace qalvor::administration
