/*
 * Shows and saves the institution's name, its school year with the first and last day, and the two
 * percent shares. fill puts the stored settings into the controls; from then on signals keep them
 * in step: a chosen year moves both dates, a new start date proposes an end date, and an edit in
 * either share rewrites the other. Handlers that write to a neighbouring control block its
 * signals, so that one update does not set off the next. save gathers the controls into a form and
 * writes it once the check refuses nothing.
 */
#include "administration/widgets/institutiontab.h"

#include "administration/administrationtexts.h"
#include "administration/institutionsettings.h"
#include "administration/widgets/pageparts.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/displaytext.h"
#include "core/prompter.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "platform/widgets/failurereport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qalvor::administration {
namespace {

// Sets a picker without sending dateChanged. For the start picker this matters: the signal would
// run proposeEndDate and replace the end date.
void setDateQuietly(QDateEdit *picker, const QDate &date)
{
    const QSignalBlocker blocker(picker);
    picker->setDate(date);
}

} // namespace

InstitutionTab::InstitutionTab(AppContext &context, ReadFailures &failures, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_failures(failures)
    , m_name(nameBox(QStringLiteral("Text1"), this))
    , m_year(new QComboBox(this))
    , m_shares{new QLineEdit(this), new QLineEdit(this)}
    , m_start(datePicker(QStringLiteral("DT1"), QDate(2012, 10, 1), this))
    , m_end(datePicker(QStringLiteral("DT2"), QDate(2013, 9, 30), this))
    , m_save(new QPushButton(texts::kSaveButton, this))
{
    setObjectName(QStringLiteral("Picture1"));
    m_year->setObjectName(QStringLiteral("Combo1"));
    for (int i = 0; i < 2; ++i) {
        m_shares[i]->setObjectName(QStringLiteral("Text(%1)").arg(i));
        filterPercent(m_shares[i]);
        // The index is captured by value, so each box reports itself: 0 is the institution's
        // share, 1 the teachers'.
        connect(m_shares[i], &QLineEdit::textChanged, this, [this, i] { complementShare(i); });
    }
    m_save->setObjectName(QStringLiteral("Command2"));

    // The hidden holders of the chosen year's two calendar years.
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("Picture2"));
    holder->hide();
    m_an1 = plainLabel(QString(), holder, QStringLiteral("Label3"));
    m_an2 = plainLabel(QString(), holder, QStringLiteral("Label4"));

    // One centred column: the framed fields, then the note about opening a new school year.
    auto *column = new QWidget(this);
    column->setFixedWidth(twips(4695));
    auto *frame = new QFrame(column);
    frame->setObjectName(QStringLiteral("Shape1"));
    frame->setFrameShape(QFrame::StyledPanel);
    // A grid rather than a form layout: it keeps the name box's two lines whole above the list.
    auto *form = new QGridLayout(frame);
    const std::pair<QString, QWidget *> rows[] = {
        {texts::kInstitutionName, m_name},     {texts::kSchoolYear, m_year},  {texts::kInstitutionShare, m_shares[0]},
        {texts::kTeachersShare, m_shares[1]}, {texts::kStartDate, m_start}, {texts::kEndDate, m_end}};
    int row = 0;
    for (const auto &[caption, field] : rows) {
        form->addWidget(plainLabel(caption, frame), row, 0);
        form->addWidget(field, row++, 1);
    }
    form->addWidget(m_save, row, 0, 1, 2);

    auto *noteTitle = plainLabel(texts::kImportantNote, column, QStringLiteral("Label331(5)"));
    noteTitle->setAlignment(Qt::AlignCenter);
    auto *note = plainLabel(texts::kNewYearNote, column, QStringLiteral("Label331(2)"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);

    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addWidget(frame);
    columnLayout->addSpacing(twips(225));
    columnLayout->addWidget(noteTitle);
    columnLayout->addWidget(note);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(column, 0, Qt::AlignHCenter);
    layout->addStretch(2);

    connect(m_year, &QComboBox::currentIndexChanged, this, &InstitutionTab::chooseYear);
    connect(m_start, &QDateEdit::dateChanged, this, &InstitutionTab::proposeEndDate);
    connect(m_save, &QPushButton::clicked, this, &InstitutionTab::save);
    makeDefaultButton(m_save, {m_name, m_shares[0], m_shares[1], m_start, m_end});
}

void InstitutionTab::fill()
{
    // Read before any control is touched, so a DatabaseError leaves the tab as it was.
    const InstitutionShown shown = institutionShown(m_context.year());
    {
        // Adding the first item to an empty list selects it, which would run chooseYear for a year
        // nobody chose. The block ends with no year selected and signals on again for the stored
        // year below.
        const QSignalBlocker blocker(m_year);
        m_year->clear();
        for (const CalendarYear &year : shown.calendar)
            m_year->addItem(year.name);
        m_year->setCurrentIndex(-1);
    }
    const SettingsRow &settings = shown.settings;
    // Settings without a year leave the name, the year and the shares untouched; the dates and the
    // lock below are still applied.
    if (!settings.ann.isEmpty()) {
        m_name->setPlainText(settings.eco);
        // Selecting the stored year runs the year choice, as the office's own choice would.
        m_year->setCurrentIndex(m_year->findText(settings.ann, Qt::MatchExactly | Qt::MatchCaseSensitive));
        // Signals stay on here: the change runs complementShare(0), which fills in the teachers'
        // share.
        m_shares[0]->setText(settings.pou);
    }
    // The stored days come after the year choice, since chooseYear moves both pickers and would
    // otherwise overwrite them. An invalid date leaves its picker as it stands.
    if (shown.start.isValid())
        setDateQuietly(m_start, shown.start);
    if (shown.end.isValid())
        setDateQuietly(m_end, shown.end);
    m_year->setEnabled(!shown.locked);
    m_start->setEnabled(!shown.locked);
    m_end->setEnabled(!shown.locked);
}

void InstitutionTab::chooseYear()
{
    if (m_year->currentIndex() < 0)
        return;
    try {
        // The year is looked up again by its text; one that is not found leaves the holders and
        // the dates alone.
        const auto year = calendarYear(m_context.year(), m_year->currentText());
        if (!year)
            return;
        m_an1->setText(QString::number(year->firstYear));
        m_an2->setText(QString::number(year->secondYear));
        // With signals on, the new start would run proposeEndDate, and the next line would then
        // work on the proposed end date instead of the one on the picker.
        setDateQuietly(m_start, withYear(m_start->date(), year->firstYear));
        setDateQuietly(m_end, withYear(m_end->date(), year->secondYear));
    } catch (const DatabaseError &error) {
        m_failures.report(error);
    }
}

void InstitutionTab::proposeEndDate()
{
    // Replaces an end date set by hand as well, whenever the start changes with its signals on.
    setDateQuietly(m_end, proposedEndDate(m_start->date()));
}

void InstitutionTab::complementShare(int index)
{
    QLineEdit *own = m_shares[index];
    // Gives the opposite box: 1 - 0 = 1 and 1 - 1 = 0.
    QLineEdit *other = m_shares[1 - index];
    const SharePair pair = shareComplement(own->text(), other->text());
    // Both boxes are blocked, or each setText below would call this method again, for the same box
    // or for the other.
    const QSignalBlocker ownBlocker(own);
    const QSignalBlocker otherBlocker(other);
    // setText moves the cursor to the end, so a text that is already right is left alone while it
    // is being typed.
    if (own->text() != pair.own)
        own->setText(pair.own);
    if (other->text() != pair.other)
        other->setText(pair.other);
}

void InstitutionTab::save()
{
    const QString name = m_name->toPlainText().trimmed();
    if (m_name->toPlainText() != name)
        m_name->setPlainText(name);

    InstitutionForm form{name, std::nullopt, m_shares[0]->text(), m_start->date(), m_end->date()};
    // Without a choice the form's year stays empty. Otherwise its two numbers come from the hidden
    // labels that chooseYear filled; toInt reads an empty label as 0.
    if (m_year->currentIndex() >= 0)
        form.year = CalendarYear{m_year->currentText(), m_an1->text().toInt(), m_an2->text().toInt()};

    // A refusal ends the save before anything is written and leaves the entries in place for
    // correction.
    if (const auto refusal = checkInstitution(form)) {
        // A year named in a refusal keeps its left-to-right order on screen.
        m_context.prompter().error(refusal->year.isEmpty() ? refusal->message
                                                           : refusal->message + leftToRight(refusal->year));
        if (refusal->focus == SettingsRefusal::Field::Name)
            m_name->setFocus();
        else if (refusal->focus == SettingsRefusal::Field::Share)
            m_shares[0]->setFocus();
        return;
    }
    try {
        saveInstitution(m_context.year(), form);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kWriteFailed, error);
        return;
    }
    m_context.prompter().information(texts::kSettingsSaved);
    // Reached only after a successful write, so a refused or failed save leaves the session's
    // institution name as it was.
    m_context.session().setPanel(Session::Institution, name);
}

} // namespace qalvor::administration
