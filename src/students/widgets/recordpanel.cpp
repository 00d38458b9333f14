/*
 * Shows one student's record in a form and carries it between the boxes, the shared page state and
 * the year database. Opening a serial fills the boxes and puts the row's key in the page state;
 * saving and deleting then work on that key, not on the typed serial. The photograph is held as
 * bytes in the same state, and the picture label is only a view of it. Database errors are caught
 * here and reported, and signals tell the rest of the page which student is shown or gone.
 */
#include "students/widgets/recordpanel.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/progressramp.h"
#include "students/enrolment.h"
#include "students/photograph.h"
#include "students/studentrecord.h"
#include "students/studentspagestate.h"
#include "students/studentstexts.h"
#include "platform/widgets/barcodelabel.h"
#include "students/entrycards.h"
#include "students/widgets/entrycardrequest.h"
#include "students/widgets/recordtexts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qalvor {

using namespace students;

// The boxes are created as children of the panel and moved into the record frame while the form is
// laid out. The ramp is given the progress bar, so m_bar has to stay declared before m_ramp:
// members are initialised in the order of their declaration.
RecordPanel::RecordPanel(AppContext &context, StudentsPageState &state, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_state(state)
    , m_class(listBox(QStringLiteral("Combo2"), this))
    , m_number(digitsBox(QStringLiteral("Text6"), this))
    , m_name(textBox(QStringLiteral("Text7"), this))
    , m_sex(listBox(QStringLiteral("Combo3"), this))
    , m_phone(digitsBox(QStringLiteral("Text8"), this))
    , m_nationalNumber(numberTextBox(QStringLiteral("Text9"), this))
    , m_birthPlace(textBox(QStringLiteral("Text13"), this))
    , m_birthDate(textBox(QStringLiteral("Text16"), this))
    , m_enrolled(datePicker(QStringLiteral("DT2"), context.today(), this))
    , m_barcode(new BarcodeLabel(QStringLiteral("BarcodeX2"), this))
    , m_picture(plainLabel(QString(), this, QStringLiteral("Image2")))
    , m_bar(new QProgressBar(this))
    , m_ramp(new ProgressRamp(m_bar, context))
{
    setObjectName(QStringLiteral("Picture3"));
    m_sex->addItems({texts::kBoy, texts::kGirl});
    // Adding items to an empty combo box selects the first one; the reset keeps a sex from being
    // stored that nobody chose.
    m_sex->setCurrentIndex(-1);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_barcode->setMinimumSize(240, 90);
    // showPhoto scales to the size of this label, so a fixed size gives it the same target
    // whatever the layout does.
    m_picture->setFixedSize(120, 150);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::Box);

    auto *record = new QFrame(this);
    record->setObjectName(QStringLiteral("Picture7"));
    record->setFrameShape(QFrame::StyledPanel);
    // Each caption at the right of its box, read from the right.
    auto *form = new QGridLayout;
    // Puts a caption in one grid column and its box in the next, over span columns. The birth
    // place, at column 2 with span 3, has its caption in column 2 and its box in columns 3 to 5.
    auto place = [&](int row, int column, const QString &caption, QWidget *box, int span = 1) {
        form->addWidget(plainLabel(caption, record), row, column);
        box->setParent(record);
        form->addWidget(box, row, column + 1, 1, span);
    };
    place(0, 0, texts::kNationalNumber, m_nationalNumber);
    place(0, 2, texts::kBirthPlace, m_birthPlace, 3);
    place(1, 0, texts::kBirthDate, m_birthDate);
    place(1, 2, texts::kClass, m_class);
    place(1, 4, texts::kNumber, m_number);
    place(2, 0, texts::kName, m_name, 5);
    place(3, 0, texts::kSex, m_sex);
    place(3, 2, texts::kPhone, m_phone, 3);
    place(4, 0, texts::kEnrolmentDate, m_enrolled);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(5, 1);

    auto *attach = namedButton(texts::kAttach, QStringLiteral("Command11"), record);
    auto *clear = namedButton(texts::kClear, QStringLiteral("Command12"), record);
    auto *photoButtons = new QHBoxLayout;
    photoButtons->addWidget(attach);
    photoButtons->addWidget(clear);
    auto *photo = new QVBoxLayout;
    m_picture->setParent(record);
    photo->addWidget(m_picture, 0, Qt::AlignHCenter);
    photo->addLayout(photoButtons);
    photo->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addLayout(photo);

    auto *saveButton = namedButton(texts::kSave, QStringLiteral("Command9"), record);
    auto *deleteButton = namedButton(recordtexts::kDelete, QStringLiteral("Command26"), record);
    auto *cardButton = namedButton(texts::kEntryCard, QStringLiteral("Command15"), record);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(saveButton);
    buttons->addWidget(deleteButton);
    buttons->addWidget(cardButton);
    buttons->addStretch(1);
    // The barcode stands at the end of the buttons' line, under the photograph: the photograph keeps
    // the height its buttons need on a low screen.
    m_barcode->setParent(record);
    buttons->addWidget(m_barcode);

    auto *recordLayout = new QVBoxLayout(record);
    recordLayout->addLayout(top);
    recordLayout->addLayout(buttons);
    m_bar->setParent(record);
    recordLayout->addWidget(m_bar);

    auto *note = plainLabel(recordtexts::kMoveNote, this, QStringLiteral("Label30"));
    // Without wrapping, the long note would ask for its full width on one line and widen the whole
    // panel.
    note->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(record);
    layout->addWidget(note);
    layout->addStretch(1);

    // Read from the right, line by line; Enter in a box saves.
    setTabOrderChain({m_nationalNumber, m_birthPlace, m_birthDate, m_class, m_number, m_name, m_sex, m_phone, m_enrolled,
                      saveButton, deleteButton, cardButton, attach, clear});
    makeDefaultButton(saveButton, {m_nationalNumber, m_birthPlace, m_birthDate, m_number, m_name, m_phone, m_enrolled});
    onListChoice(m_class, m_name, [this] { classChosen(); });
    connect(saveButton, &QPushButton::clicked, this, &RecordPanel::save);
    connect(deleteButton, &QPushButton::clicked, this, &RecordPanel::remove);
    connect(attach, &QPushButton::clicked, this, &RecordPanel::attachPhoto);
    connect(clear, &QPushButton::clicked, this, &RecordPanel::clearPhoto);
    // The request is handed functions instead of values, so each call reads the boxes as they
    // stand then, unsaved changes included. The serial comes from the barcode, which open sets
    // from the stored row. The request also shares the progress bar with the panel's own ramp.
    auto *card = new EntryCardRequest(
        context, m_bar,
        [this] {
            return students::cards::storage::CardFields{m_class->currentIndex() < 0 ? QString() : m_class->currentText(),
                                                        m_number->text(),
                                                        m_enrolled->date(),
                                                        m_name->text(),
                                                        m_phone->text(),
                                                        m_nationalNumber->text(),
                                                        m_barcode->serial(),
                                                        {},
                                                        {}};
        },
        [this] { return students::cards::panelCardPhoto(m_state.photo.bytes, m_sex->currentText()); }, this);
    connect(cardButton, &QPushButton::clicked, card, &EntryCardRequest::request);
}

void RecordPanel::setClassNames(const QStringList &names)
{
    m_class->clear();
    m_class->addItems(names);
    // Refilling the emptied list selects its first class, so the choice is taken back here.
    m_class->setCurrentIndex(-1);
}

// Both failing exits come before the first change to the state or the boxes, so after a false
// result the student opened earlier is still in place, key included.
bool RecordPanel::open(const QString &typedSerial)
{
    std::optional<record::OpenedStudent> student;
    try {
        student = record::openStudent(m_context.year(), typedSerial);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
        return false;
    }
    if (!student) {
        m_context.prompter().message(sharedtexts::kSerialNotStored, Prompter::Icon::Warning);
        return false;
    }
    const storage::StudentRow &row = student->row;
    // This key decides which row save writes and remove deletes, whatever is later changed in the
    // boxes.
    m_state.openedKey = row.aut;
    m_state.openedSerial = row.ser;
    m_name->setText(row.nom);
    // A stored sex or class that is not in the lists shows as no choice, to be chosen before a save.
    m_sex->setCurrentIndex(m_sex->findText(row.sex));
    m_phone->setText(row.tel);
    // A stored date such as 2024-09-15 is parsed as it is; an empty or otherwise unreadable one
    // gives an invalid QDate, and today's date is shown instead. The next save passes on the date
    // shown.
    const QDate enrolled = QDate::fromString(row.dat, Qt::ISODate);
    m_enrolled->setDate(enrolled.isValid() ? enrolled : m_context.today());
    m_nationalNumber->setText(row.adr);
    m_barcode->setSerial(row.ser);
    // A student without an identity row gets empty boxes, so nothing of the student shown before
    // stays in them.
    m_birthPlace->setText(student->identity ? student->identity->liu : QString());
    m_birthDate->setText(student->identity ? student->identity->dat : QString());
    // The value read is stored back unless a photograph is attached or cleared: bytes or "01".
    m_state.photo.bytes = row.pho.isEmpty() ? QByteArrayLiteral("01") : row.pho;
    showPhoto();
    m_class->setCurrentIndex(m_class->findText(row.cla));
    // Called for the class number it puts in the page state; the number it proposes is replaced
    // just below.
    classChosen();
    // Has to follow classChosen, which writes a proposed number into this box. In the other order
    // a student stored as number 12 would appear with the proposed number, and a save would pass
    // that one on.
    m_number->setText(row.num);
    // The stored values are sent, not the boxes: a class missing from the list would read as empty
    // text there.
    emit studentShown(row.cla, row.num, row.nom);
    return true;
}

// Looks up the chosen class and replaces whatever the number box holds with the number proposed
// for it. It serves both a choice in the list and open, which puts the stored number back
// afterwards.
void RecordPanel::classChosen()
{
    // Reached from open when the stored class is not in the list: there is no class to look up,
    // and the number box is left alone.
    if (m_class->currentIndex() < 0)
        return;
    record::ClassChoice choice;
    try {
        choice = record::chooseClass(m_context.year(), m_class->currentText());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
        return;
    }
    m_number->setText(choice.proposedNumber);
    if (choice.classNumber)
        m_state.recordClassNumber = choice.classNumber;
}

// Writes the trimmed text back into the boxes, so the user sees what is checked and saved. The
// birth place and birth date are not among them and go on as typed.
void RecordPanel::trimBoxes()
{
    for (QLineEdit *box : {m_number, m_name, m_phone, m_nationalNumber})
        box->setText(box->text().trimmed());
}

// Collects the form for save and attachPhoto. It is not const because it trims the boxes on the
// way. The values are given by position, so their order has to follow the fields of RecordEntry. A
// list without a choice gives an empty string, which the checks can then refuse.
record::RecordEntry RecordPanel::trimmedEntry()
{
    trimBoxes();
    return {m_class->currentIndex() < 0 ? QString() : m_class->currentText(),
            m_number->text(),
            m_name->text(),
            m_sex->currentIndex() < 0 ? QString() : m_sex->currentText(),
            m_phone->text(),
            m_nationalNumber->text(),
            m_birthPlace->text(),
            m_birthDate->text(),
            m_enrolled->date(),
            m_state.photo.bytes};
}

void RecordPanel::save()
{
    record::RecordEntry entry = trimmedEntry();
    // A panel without photograph stores the default picture of the sex.
    if (m_state.photo.isEmpty())
        entry.photo = defaultPhoto(entry.sex);
    record::SaveOutcome outcome;
    try {
        // With no student opened the key passed is 0, and the outcome is left to saveRecord.
        outcome = record::saveRecord(m_context.year(), m_state.openedKey.value_or(0), entry);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kWriteFailed, error);
        return;
    }
    if (outcome != record::SaveOutcome::Done) {
        // Only a missing number or name moves the focus to its box; other refusals just show their
        // message.
        m_context.prompter().error(record::messageFor(outcome));
        if (outcome == record::SaveOutcome::NoNumber)
            m_number->setFocus();
        else if (outcome == record::SaveOutcome::NoName)
            m_name->setFocus();
        return;
    }
    // The picture goes into the state only once the save is done. After a refused save the panel
    // still counts as having no photograph, so a corrected sex gets its own default picture on the
    // next try.
    m_state.photo.bytes = entry.photo;
    showPhoto();
    // Sent as soon as the record is stored, without waiting for the bar, with the class, number
    // and name just saved, which may differ from those opened.
    emit studentShown(entry.cla, entry.num, entry.nom);
    // The record is already written at this point; a save made while the bar runs only goes
    // without a second popup.
    if (m_ramp->isRunning())
        return;
    m_ramp->start([this] {
        m_context.prompter().message(texts::kDone, Prompter::Icon::Information);
        m_name->setFocus();
        m_bar->setValue(0);
    });
}

// Deletes by the opened key and needs a serial as well. Nothing is touched until the user has
// answered yes.
void RecordPanel::remove()
{
    if (m_state.openedSerial.isEmpty() || !m_state.openedKey) {
        m_context.prompter().error(recordtexts::kNoSerialToDelete);
        return;
    }
    if (!m_context.prompter().askYesNo(sharedtexts::kConfirmDelete, Prompter::Icon::Information, Prompter::Answer::No))
        return;
    record::Deletion deletion;
    try {
        deletion = record::deleteStudent(m_context.year(), *m_state.openedKey);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kWriteFailed, error);
        return;
    }
    // Both refusals return before the ramp starts, so studentDeleted is not sent for a student who
    // was not deleted.
    switch (deletion.outcome) {
    case record::DeleteOutcome::Done:
        break;
    case record::DeleteOutcome::NotStored:
        m_context.prompter().message(sharedtexts::kSerialNotStored, Prompter::Icon::Warning);
        return;
    case record::DeleteOutcome::NoSerial:
        m_context.prompter().error(recordtexts::kNoSerialToDelete);
        return;
    }
    if (m_ramp->isRunning())
        return;
    // The signal comes last, after the message is closed and the bar is back at 0, so receivers
    // change the page only when the popup is over.
    m_ramp->start([this] {
        m_context.prompter().message(texts::kDone, Prompter::Icon::Information);
        m_bar->setValue(0);
        emit studentDeleted();
    });
}

// Checks the form before it offers the file chooser, and changes only the photograph in the state:
// the database gets it at the next save.
void RecordPanel::attachPhoto()
{
    const record::RecordEntry entry = trimmedEntry();
    Prompter &prompter = m_context.prompter();
    if (const auto refusal = checkBeforeAttach({entry.cla, entry.num, entry.nom, entry.sex, entry.tel, entry.nni,
                                                entry.liu, entry.birth, entry.enrolled})) {
        prompter.error(refusal->message);
        if (refusal->focus == FormField::Number)
            m_number->setFocus();
        else if (refusal->focus == FormField::Name)
            m_name->setFocus();
        else if (refusal->focus == FormField::Phone)
            m_phone->setFocus();
        return;
    }
    // The held photograph is dropped before the chooser opens, so a cancelled choice or an
    // unreadable file leaves the panel without one.
    m_state.photo = {};
    const QString path = prompter.openFile(texts::kPictureChooserTitle, texts::kPictureFilter);
    // An empty path means that no file was chosen; it ends in the same message as a file that
    // cannot be read.
    const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : readPhoto(path);
    if (bytes)
        m_state.photo.bytes = *bytes;
    showPhoto();
    if (!bytes)
        prompter.message(texts::kAttachFailed, Prompter::Icon::Warning);
}

// Empties the photograph in the state only; a save that follows stores the default picture of the
// sex.
void RecordPanel::clearPhoto()
{
    m_state.photo = {};
    showPhoto();
}

void RecordPanel::showPhoto()
{
    QPixmap pixmap;
    // Bytes that are not a picture, such as the "01" that open puts in for a missing photograph,
    // fail to load and leave the label empty.
    if (m_state.photo.isEmpty() || !pixmap.loadFromData(m_state.photo.bytes)) {
        m_picture->clear();
        return;
    }
    // Keeps the proportions within the 120 by 150 label: a photograph of 400 by 300 is drawn at
    // 120 by 90.
    m_picture->setPixmap(pixmap.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QString RecordPanel::nationalNumber() const
{
    return m_nationalNumber->text();
}

} // namespace qalvor
