/*
 * Keeps the absence register of the opened student. showStudent stores the student's key, which
 * the later reads, saves and deletions use. A click on a grid row puts that row's key in the
 * shared page state and copies its cells into the editors; save sends the editors' values along
 * with that key, if there is one, and remove refuses to work without it. After a successful write
 * the progress ramp is started, and its callback, popupFinished, forgets the key and reads the
 * register again. Each such reading renews the total in the label, the page state and the signal
 * together.
 */
#include "students/widgets/absencespanel.h"

#include "classes/classlists.h"
#include "classes/subjectstorage.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/displaytext.h"
#include "core/prompter.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/progressramp.h"
#include "students/absencesheet.h"
#include "students/absencestexts.h"
#include "students/studentspagestate.h"
#include "students/widgets/exportoutcome.h"
#include "platform/widgets/failurereport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace students;

namespace {

// The order is shared by headers(), kColumnWidths and the cell list in refillRegister, which are
// matched by position. The key must stay first, because the export takes the columns from
// DateColumn onwards.
enum Column { KeyColumn, DateColumn, FromColumn, ToColumn, HoursColumn, SubjectColumn, RemarkColumn };
// One width for each Column entry. The key's column gets 0 because its text is there for
// rowClicked to read back, not for the user.
const QList<int> kColumnWidths{0, 133, 53, 53, 93, 200, 347};

QStringList headers()
{
    return {QString(),
            absences::texts::kDateHeader,
            absences::texts::kFromHeader,
            absences::texts::kToHeader,
            absences::texts::kHoursHeader,
            absences::texts::kSubjectHeader,
            absences::texts::kRemarkHeader};
}

QLabel *valueLabel(const QString &objectName, QWidget *parent)
{
    QLabel *label = plainLabel(QString(), parent, objectName);
    // Keeps a place in the strip while the label is still empty.
    label->setMinimumWidth(60);
    label->setStyleSheet(QStringLiteral("font-weight: bold"));
    // Against its caption at its right: a number or a Latin text would otherwise stand at the label's
    // left end, beside the next caption.
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return label;
}

// Picks the entry equal to the text; a list without it keeps its choice.
void pickIfListed(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly);
    // findText gives -1 for a text that is not listed, and passing that on would clear the present
    // choice.
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

// The widget pointers start as null and are filled in the body, since most of the widgets need a
// parent panel that is itself created there.
AbsencesPanel::AbsencesPanel(AppContext &context, StudentsPageState &state, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_state(state)
    , m_class(nullptr)
    , m_number(nullptr)
    , m_name(nullptr)
    , m_total(nullptr)
    , m_editors(nullptr)
    , m_date(nullptr)
    , m_from(nullptr)
    , m_to(nullptr)
    , m_subject(nullptr)
    , m_remark(nullptr)
    , m_export(nullptr)
    , m_bar(nullptr)
    , m_ramp(nullptr)
    , m_grid(nullptr)
{
    // The header strip: the student and his total, and the button that shows the register.
    QWidget *header = panel(QStringLiteral("Picture13"), this);
    m_class = valueLabel(QStringLiteral("Label81"), header);
    m_number = valueLabel(QStringLiteral("Label80"), header);
    m_name = valueLabel(QStringLiteral("Label76"), header);
    m_total = valueLabel(QStringLiteral("Label74"), header);
    auto *show = namedButton(absences::texts::kShowRegister, QStringLiteral("Command24"), header);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(plainLabel(absences::texts::kClassCaption, header, QStringLiteral("Label79")));
    headerLayout->addWidget(m_class);
    headerLayout->addWidget(plainLabel(absences::texts::kNumberCaption, header, QStringLiteral("Label78")));
    headerLayout->addWidget(m_number);
    headerLayout->addWidget(plainLabel(absences::texts::kNameCaption, header, QStringLiteral("Label77")));
    headerLayout->addWidget(m_name, 1);
    headerLayout->addWidget(plainLabel(absences::texts::kAbsenceCaption, header, QStringLiteral("Label75")));
    headerLayout->addWidget(m_total);
    headerLayout->addStretch(1);
    headerLayout->addWidget(show);

    QWidget *body = panel(QStringLiteral("Picture14"), this);
    m_editors = panel(QStringLiteral("Picture12"), body);
    m_date = datePicker(QStringLiteral("DT3"), context.today(), m_editors);
    m_from = listBox(QStringLiteral("Combo7"), m_editors);
    m_to = listBox(QStringLiteral("Combo8"), m_editors);
    m_subject = listBox(QStringLiteral("Combo9"), m_editors);
    // An hour list holds "08" and its arrow; the lists' common minimum width is for class names.
    for (QComboBox *hours : {m_from, m_to})
        hours->setMinimumWidth(hours->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 40);
    // The sample has one digit more than a date with a four-digit year, and the 40 pixels on top
    // leave room for the box's frame and buttons.
    m_date->setMinimumWidth(m_date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
    m_subject->setMinimumWidth(180);
    m_remark = textBox(QStringLiteral("Text10"), m_editors);
    m_export = namedButton(absences::texts::kExportRegister, QStringLiteral("Command45"), m_editors);
    m_bar = new QProgressBar(m_editors);
    m_bar->setObjectName(QStringLiteral("ProgressBar4"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setMaximumWidth(200);
    // The ramp works on this bar, so cancel has to stop it before it sets the bar back itself.
    m_ramp = new ProgressRamp(m_bar, context);
    auto *saveButton = namedButton(absences::texts::kSaveAbsence, QStringLiteral("Command22"), m_editors);
    auto *deleteButton = namedButton(absences::texts::kDeleteAbsence, QStringLiteral("Command25"), m_editors);
    auto *cancelButton = namedButton(absences::texts::kCancelAbsence, QStringLiteral("Command23"), m_editors);
    m_grid = new QTableWidget(m_editors);
    m_grid->setObjectName(QStringLiteral("grd2"));
    grid::prepare(m_grid, headers(), kColumnWidths);

    // Two lines, each caption beside its box, read from the right: the date and the hours, then the
    // subject and the remark.
    auto *fields = new QGridLayout;
    fields->addWidget(plainLabel(absences::texts::kAbsenceDate, m_editors, QStringLiteral("Label82")), 0, 0);
    fields->addWidget(m_date, 0, 1);
    fields->addWidget(plainLabel(absences::texts::kFromHour, m_editors, QStringLiteral("Label83")), 0, 2);
    fields->addWidget(m_from, 0, 3);
    fields->addWidget(plainLabel(absences::texts::kToHour, m_editors, QStringLiteral("Label84")), 0, 4);
    fields->addWidget(m_to, 0, 5);
    fields->addWidget(plainLabel(absences::texts::kSubject, m_editors, QStringLiteral("Label85")), 1, 0);
    fields->addWidget(m_subject, 1, 1);
    fields->addWidget(plainLabel(absences::texts::kRemark, m_editors, QStringLiteral("Label86")), 1, 2);
    // The remark spans columns 3 to 6 of the second line.
    fields->addWidget(m_remark, 1, 3, 1, 4);
    // Column 6 holds nothing but the end of the remark's span, so the spare width goes to the
    // remark and the date and hour boxes stay small.
    fields->setColumnStretch(6, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_export);
    buttons->addWidget(m_bar);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(deleteButton);
    buttons->addWidget(cancelButton);
    auto *editorsLayout = new QVBoxLayout(m_editors);
    editorsLayout->setContentsMargins(0, 0, 0, 0);
    editorsLayout->addLayout(fields);
    editorsLayout->addLayout(buttons);
    editorsLayout->addWidget(m_grid, 1);
    // The editors and the grid stay out of sight until showRegister shows them. The register is
    // filled all the same when a student is opened, because the total in the header strip comes
    // from that reading.
    m_editors->hide();

    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(m_editors);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addWidget(body, 1);

    // The export button stands first in its row but comes last in the tab order, after the fields
    // and the buttons that act on them.
    setTabOrderChain({m_date, m_from, m_to, m_subject, m_remark, saveButton, deleteButton, cancelButton, m_export});
    makeDefaultButton(saveButton, {m_date, m_from, m_to, m_subject, m_remark});
    connect(show, &QPushButton::clicked, this, &AbsencesPanel::showRegister);
    connect(m_grid, &QTableWidget::cellClicked, this, &AbsencesPanel::rowClicked);
    connect(saveButton, &QPushButton::clicked, this, &AbsencesPanel::save);
    connect(cancelButton, &QPushButton::clicked, this, &AbsencesPanel::cancel);
    connect(deleteButton, &QPushButton::clicked, this, &AbsencesPanel::remove);
    connect(m_export, &QPushButton::clicked, this, &AbsencesPanel::exportRegister);
}

// The key is stored before anything is read, because refillLists takes the class from it and
// refillRegister the class and the number.
void AbsencesPanel::showStudent(const QString &cla, const QString &num, const QString &nom)
{
    m_student = {cla, num, nom};
    // A class or a name with a number of several parts ("1-3") keeps it left to right beside the letters.
    m_class->setText(isolateNumbers(cla));
    m_number->setText(num);
    m_name->setText(isolateNumbers(nom));
    // A key left from the student before would otherwise go along with the next save or deletion
    // for this one.
    m_state.chosenAbsence.reset();
    refillLists();
    refillRegister();
}

// Serves the show button and also ends cancel. Lists and register are read again before the
// editors appear, so they open with current data.
void AbsencesPanel::showRegister()
{
    refillLists();
    refillRegister();
    m_editors->show();
}

// Fills the three lists and leaves each without a choice, which entry() turns into empty text. The
// subjects depend on the class in m_student, so that must be set first.
void AbsencesPanel::refillLists()
{
    for (QComboBox *hours : {m_from, m_to}) {
        hours->clear();
        hours->addItems(absences::hourTexts());
        // Qt makes the first entry added to an empty list the current one; without this line an
        // hour nobody picked would be saved.
        hours->setCurrentIndex(-1);
    }
    // Cleared ahead of the read, so that a failed read cannot leave another class's subjects on
    // offer.
    m_subject->clear();
    try {
        for (const auto &subject : classes::classSubjects(m_context.year(), m_student.cla))
            m_subject->addItem(subject.name);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), absences::texts::kReadFailed, error);
    }
    // Stands after the catch, so no subject is picked whether the read succeeded, failed or
    // stopped.
    m_subject->setCurrentIndex(-1);
}

// Reads the register and draws it. When the read fails, the work goes on with a default Register:
// the old rows are gone, and label, page state and signal still carry one and the same total.
void AbsencesPanel::refillRegister()
{
    m_grid->setRowCount(0);
    absences::Register absences;
    try {
        // The local variable has the namespace's name. Before "::" the compiler looks only for
        // namespaces and types, so the call still finds the function.
        absences = absences::registerOf(m_context.year(), m_student.cla, m_student.num);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), absences::texts::kReadFailed, error);
    }
    // Painting is held back while the cells are filled one by one, and must be switched on again
    // after the loop or the grid would stay unpainted.
    m_grid->setUpdatesEnabled(false);
    m_grid->setRowCount(int(absences.rows.size()));
    int row = 0;
    for (const auto &absence : std::as_const(absences.rows)) {
        // Follows the order of Column, since the loop below takes each text by its column number.
        const QStringList cells{QString::number(absence.aut), absences::shownDate(absence), absence.from, absence.to,
                                absence.hours, absence.subject, absence.remark};
        for (int column = KeyColumn; column <= RemarkColumn; ++column) {
            grid::setText(m_grid, row, column, cells.at(column));
            // Comes after setText because a new row has no items yet, and item() would give null
            // here.
            m_grid->item(row, column)->setTextAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        }
        // The date itself is kept beside its shown text, so rowClicked need not parse the display
        // form.
        m_grid->item(row, DateColumn)->setData(Qt::UserRole, absence.date);
        ++row;
    }
    m_grid->setUpdatesEnabled(true);
    m_total->setText(absences.totalHours);
    m_state.absenceHours = absences.totalHours;
    emit hoursCounted(absences.totalHours);
}

// Loads the clicked row into the editors and makes it the row that save and remove work on, until
// the key is reset.
void AbsencesPanel::rowClicked(int row)
{
    if (row < 0 || row >= m_grid->rowCount())
        return;
    // The key comes back from the text refillRegister wrote with QString::number, so the cell must
    // hold the plain number and nothing else.
    m_state.chosenAbsence = grid::text(m_grid, row, KeyColumn).toLongLong();
    const QDate date = m_grid->item(row, DateColumn)->data(Qt::UserRole).toDate();
    // A row without a usable date leaves the date box as it is.
    if (date.isValid())
        m_date->setDate(date);
    pickIfListed(m_from, grid::text(m_grid, row, FromColumn));
    pickIfListed(m_to, grid::text(m_grid, row, ToColumn));
    pickIfListed(m_subject, grid::text(m_grid, row, SubjectColumn));
    m_remark->setText(grid::text(m_grid, row, RemarkColumn));
}

// Collects the editors' values without judging them; saveAbsence does that and answers with an
// outcome.
absences::AbsenceEntry AbsencesPanel::entry() const
{
    const auto picked = [](const QComboBox *box) { return box->currentIndex() < 0 ? QString() : box->currentText(); };
    return {m_date->date(), picked(m_from), picked(m_to), picked(m_subject), m_remark->text()};
}

// A database error or a refusal ends with a message and leaves the editors and the chosen key
// alone, so the user can correct the entry and save again. Only Done starts the ramp. With no row
// chosen, the key goes out as an empty optional.
void AbsencesPanel::save()
{
    absences::SaveOutcome outcome;
    try {
        outcome = absences::saveAbsence(m_context.year(), m_student, m_state.chosenAbsence, entry());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), absences::texts::kWriteFailed, error);
        return;
    }
    if (outcome != absences::SaveOutcome::Done) {
        m_context.prompter().error(absences::messageFor(outcome));
        return;
    }
    // The closing message and the new reading wait for the ramp's callback, so the grid shows its
    // old rows until then.
    m_ramp->start([this] { popupFinished(); });
}

void AbsencesPanel::cancel()
{
    // Forgotten first, so that the next save no longer carries the key of the row being left.
    m_state.chosenAbsence.reset();
    // Stopped before the bar is set to 0, or a ramp still running could move the bar again.
    m_ramp->stop();
    m_bar->setValue(0);
    showRegister();
}

// Needs a chosen row, then a yes from the user, and only then touches the database. A no leaves
// the choice in place.
void AbsencesPanel::remove()
{
    if (!m_state.chosenAbsence) {
        m_context.prompter().error(absences::texts::kChooseRowToDelete);
        return;
    }
    if (!m_context.prompter().askYesNo(absences::texts::kConfirmDelete, Prompter::Icon::Information, Prompter::Answer::No))
        return;
    absences::DeleteOutcome outcome;
    try {
        outcome = absences::deleteAbsence(m_context.year(), m_student, m_state.chosenAbsence);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), absences::texts::kWriteFailed, error);
        return;
    }
    if (outcome == absences::DeleteOutcome::Done)
        m_ramp->start([this] { popupFinished(); });
}

// The common ending of save and remove. The user closes the message first, then the register is
// read again.
void AbsencesPanel::popupFinished()
{
    m_context.prompter().information(absences::texts::kDone);
    // After a deletion the key stands for a row that is gone, so it is dropped before the grid is
    // filled anew.
    m_state.chosenAbsence.reset();
    m_grid->hide();
    refillRegister();
    m_grid->show();
    m_bar->setValue(0);
}

// Exports what the grid shows, without reading the database again. Heading and rows both leave out
// the key: headers().mid(1) keeps six of the seven titles, and the loop from column 1 to 6 gives
// six cells a row.
void AbsencesPanel::exportRegister()
{
    absences::AbsenceSheet sheet{m_context.session().panel(Session::Institution), m_context.session().panel(Session::Year),
                            m_student.nom, m_student.cla, headers().mid(DateColumn), {}};
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = DateColumn; column <= RemarkColumn; ++column)
            cells << grid::text(m_grid, row, column);
        sheet.rows << cells;
    }
    // Tested before the button is disabled, so this early return has nothing to restore.
    if (sheet.rows.isEmpty()) {
        m_context.prompter().error(absences::texts::kNoData);
        return;
    }
    // Blocks a second export while the sheet is being written and its outcome shown.
    m_export->setEnabled(false);
    const QString path = m_context.path(absences::kAbsenceSheetFile);
    showExportOutcome(m_context, absences::writeAbsenceSheet(path, sheet), path);
    m_export->setEnabled(true);
}

} // namespace qalvor
