/*
 * Builds the form on which one student is enrolled and carries it from the choice of a class to
 * the stored record. Choosing a class fetches a proposed number and the class counts, while a
 * separate read fetches the serial, which is held in m_serial and decides whether saving is
 * possible. The photograph is not held here but in the page state behind m_state, so attaching,
 * clearing and saving change it there and then redraw the picture from it. A successful save locks
 * the boxes, and going on to the next student or starting anew unlocks them.
 */
#include "students/widgets/enrolmentpanel.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/progressramp.h"
#include "students/enrolment.h"
#include "students/photograph.h"
#include "students/widgets/entrycardrequest.h"
#include "students/serialnumber.h"
#include "students/studentspagestate.h"
#include "students/studentstexts.h"
#include "platform/widgets/barcodelabel.h"

#include <QComboBox>
#include <QDateEdit>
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

// The initialisers run in the order in which the header declares the members, so m_bar exists when
// m_ramp takes it. Moving m_ramp above m_bar in the header would hand it an uninitialised pointer.
EnrolmentPanel::EnrolmentPanel(AppContext &context, StudentsPageState &state, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_state(state)
    , m_class(listBox(QStringLiteral("Combo1"), this))
    , m_number(digitsBox(QStringLiteral("Text3"), this))
    , m_name(textBox(QStringLiteral("Text2"), this))
    , m_sex(listBox(QStringLiteral("Combo4"), this))
    , m_phone(digitsBox(QStringLiteral("Text4"), this))
    , m_nationalNumber(digitsBox(QStringLiteral("Text5"), this))
    , m_birthPlace(textBox(QStringLiteral("Text15"), this))
    , m_birthDate(textBox(QStringLiteral("Text14"), this))
    , m_enrolled(datePicker(QStringLiteral("DT1"), context.today(), this))
    , m_barcode(new BarcodeLabel(QStringLiteral("BarcodeX1"), this))
    , m_count(plainLabel(QString(), this, QStringLiteral("Label90(3)")))
    , m_boys(plainLabel(QString(), this, QStringLiteral("Label90(5)")))
    , m_girls(plainLabel(QString(), this, QStringLiteral("Label90(7)")))
    , m_picture(plainLabel(QString(), this, QStringLiteral("Image1")))
    , m_attach(namedButton(texts::kAttach, QStringLiteral("Command3"), this))
    , m_clear(namedButton(texts::kClear, QStringLiteral("Command7"), this))
    , m_save(namedButton(texts::kSave, QStringLiteral("Command5"), this))
    , m_cancel(namedButton(texts::kCancel, QStringLiteral("Command4"), this))
    , m_next(namedButton(texts::kNext, QStringLiteral("Command31"), this))
    , m_close(namedButton(texts::kClose, QStringLiteral("Command6"), this))
    , m_entryCard(namedButton(texts::kEntryCard, QStringLiteral("Command14"), this))
    , m_bar(new QProgressBar(this))
    , m_ramp(new ProgressRamp(m_bar, context))
{
    setObjectName(QStringLiteral("Picture4"));
    m_bar->setObjectName(QStringLiteral("ProgressBar2"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_barcode->setMinimumSize(240, 90);
    m_name->setMinimumWidth(420);
    for (QLabel *count : {m_count, m_boys, m_girls})
        count->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // The size is fixed because showPhoto() scales each photograph to the label's current size.
    m_picture->setFixedSize(120, 150);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::Box);

    // Identity: captions above their boxes, read from the right.
    auto *form = new QGridLayout;
    // The class comes first: choosing it proposes the number beside it.
    form->addWidget(plainLabel(texts::kClass, this), 0, 0);
    form->addWidget(plainLabel(texts::kNumber, this), 0, 1);
    form->addWidget(plainLabel(texts::kBirthDate, this), 0, 2);
    form->addWidget(m_class, 1, 0);
    form->addWidget(m_number, 1, 1);
    form->addWidget(m_birthDate, 1, 2);
    form->addWidget(plainLabel(texts::kName, this), 2, 0);
    form->addWidget(m_name, 3, 0, 1, 3);
    form->addWidget(plainLabel(texts::kSex, this), 4, 0);
    form->addWidget(plainLabel(texts::kPhone, this), 4, 1);
    form->addWidget(plainLabel(texts::kEnrolmentDate, this), 4, 2);
    form->addWidget(m_sex, 5, 0);
    form->addWidget(m_phone, 5, 1);
    form->addWidget(m_enrolled, 5, 2);
    form->addWidget(plainLabel(texts::kNationalNumber, this), 6, 0);
    form->addWidget(plainLabel(texts::kBirthPlace, this), 6, 1);
    form->addWidget(m_nationalNumber, 7, 0);
    form->addWidget(m_birthPlace, 7, 1, 1, 2);
    // Row 8 holds no widget; it takes the spare height, which keeps the captions close to their
    // boxes when the panel grows.
    form->setRowStretch(8, 1);

    auto *counts = new QGridLayout;
    counts->addWidget(plainLabel(texts::kClassCount, this, QStringLiteral("Label90(2)")), 0, 0);
    counts->addWidget(m_count, 0, 1);
    counts->addWidget(plainLabel(texts::kBoys, this, QStringLiteral("Label90(4)")), 1, 0);
    counts->addWidget(m_boys, 1, 1);
    counts->addWidget(plainLabel(texts::kGirls, this, QStringLiteral("Label90(6)")), 2, 0);
    counts->addWidget(m_girls, 2, 1);

    auto *photoButtons = new QHBoxLayout;
    photoButtons->addWidget(m_attach);
    photoButtons->addWidget(m_clear);
    auto *photo = new QVBoxLayout;
    photo->addWidget(m_picture, 0, Qt::AlignHCenter);
    photo->addLayout(photoButtons);
    photo->addStretch(1);
    auto *serial = new QVBoxLayout;
    serial->addWidget(m_barcode);
    serial->addLayout(counts);
    serial->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addLayout(serial);
    top->addLayout(photo);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_save, m_cancel, m_next, m_close, m_entryCard})
        buttons->addWidget(button);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(m_bar);
    layout->addStretch(1);

    // Tab follows the form as it reads, right to left and top to bottom, then the buttons.
    setTabOrderChain({m_class, m_number, m_birthDate, m_name, m_sex, m_phone, m_enrolled, m_nationalNumber,
                      m_birthPlace, m_save, m_cancel, m_next, m_close, m_entryCard, m_attach, m_clear});
    makeDefaultButton(m_save, {m_number, m_birthDate, m_name, m_phone, m_nationalNumber, m_birthPlace, m_enrolled});
    closeOnEscape(this, m_close);

    // The callback overwrites the number box, so a number of the user's own has to be typed after
    // the class is chosen.
    onListChoice(m_class, m_name, [this] { proposeNumber(); });
    onListChoice(m_sex, m_phone);
    connect(m_save, &QPushButton::clicked, this, &EnrolmentPanel::save);
    connect(m_cancel, &QPushButton::clicked, this, &EnrolmentPanel::cancel);
    connect(m_next, &QPushButton::clicked, this, &EnrolmentPanel::nextStudent);
    // Closing only hides the panel: the boxes, the photograph in the page state and m_serial keep
    // their values.
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_attach, &QPushButton::clicked, this, &EnrolmentPanel::attachPhoto);
    connect(m_clear, &QPushButton::clicked, this, &EnrolmentPanel::clearPhoto);
    // Both lambdas run at the moment of the request, so the card carries what the form holds then,
    // not what it held when the panel was built. The two trailing fields are left empty;
    // EntryCardRequest::request() sets the institution and the year itself. The lambdas capture
    // the panel, which is also the parent of the request object, so they do not outlive it.
    auto *card = new EntryCardRequest(
        context, m_bar,
        [this] {
            const EnrolmentForm typed = this->form();
            return students::cards::storage::CardFields{typed.cla,   typed.number,         typed.enrolled,
                                                        typed.name,  typed.phone,          typed.nationalNumber,
                                                        m_barcode->serial(),
                                                        {},
                                                        {}};
        },
        [this] { return m_state.photo.bytes; }, this);
    connect(m_entryCard, &QPushButton::clicked, card, &EntryCardRequest::request);
}

void EnrolmentPanel::setClassNames(const QStringList &names)
{
    m_class->clear();
    m_class->addItems(names);
    // Qt makes the first item current when items are added to an empty list box, so the index goes
    // back to -1 last. form() then reports an empty class until the user chooses one.
    m_class->setCurrentIndex(-1);
}

void EnrolmentPanel::resetSexes()
{
    // Emptied first because nextStudent() comes here for each further student, and the two entries
    // would otherwise pile up.
    m_sex->clear();
    m_sex->addItems({texts::kBoy, texts::kGirl});
    m_sex->setCurrentIndex(0);
}

// The order at the end matters. After a save the class box is still disabled, so showNextSerial()
// leaves the save button off; setEditable(true) has to follow it, as it enables the boxes and then
// the save if a serial was obtained. The focus comes last because Qt ignores setFocus() on a
// disabled widget.
void EnrolmentPanel::startNew()
{
    m_state.photo = {};
    for (QLineEdit *box : {m_nationalNumber, m_birthPlace, m_name, m_number, m_phone})
        box->clear();
    showPhoto();
    showNextSerial();
    m_entryCard->setEnabled(false);
    setEditable(true);
    m_class->setFocus();
}

// The values are matched to the fields of EnrolmentForm by position, and since nearly all are
// strings, a changed field order there would mix them up without a compile error. Nothing is
// trimmed here, so save() and attachPhoto() call trimBoxes() beforehand.
students::EnrolmentForm EnrolmentPanel::form() const
{
    return {m_class->currentIndex() < 0 ? QString() : m_class->currentText(),
            m_number->text(),
            m_name->text(),
            m_sex->currentIndex() < 0 ? QString() : m_sex->currentText(),
            m_phone->text(),
            m_nationalNumber->text(),
            m_birthPlace->text(),
            m_birthDate->text(),
            m_enrolled->date()};
}

// Fills the number box and the three counts from one read for the chosen class. If the read fails,
// the user is told and all four keep what they showed before.
void EnrolmentPanel::proposeNumber()
{
    ClassProposal proposal;
    try {
        // The qualifier is needed: inside the class the bare name would find this member, which
        // takes no arguments, and hide the function of the students namespace.
        proposal = students::proposeNumber(m_context.year(), form().cla);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
        return;
    }
    m_number->setText(QString::number(proposal.number));
    m_count->setText(QString::number(proposal.count));
    m_boys->setText(QString::number(proposal.boys));
    m_girls->setText(QString::number(proposal.others));
}

void EnrolmentPanel::showNextSerial()
{
    NextSerial next;
    try {
        next = nextSerial(m_context.year());
    } catch (const DatabaseError &error) {
        qWarning("students page: %s", error.what());
        // A failed read leaves next without a serial, so giving it a message here sends it down
        // the same path as a serial that was refused.
        next.refusal = texts::kReadFailed;
    }
    m_serial = next.serial;
    // The enabled state of the class box stands for the whole form being unlocked. A serial
    // fetched while the form is locked after a save therefore does not open the save;
    // setEditable() does that later.
    m_save->setEnabled(m_serial.has_value() && m_class->isEnabled());
    if (!m_serial) {
        // A serial that cannot be given is never shown beside the form.
        m_barcode->setSerial(QString());
        m_context.prompter().error(next.refusal);
        return;
    }
    m_barcode->setSerial(*m_serial);
    show();
}

// Goes on within the same class: the class, the place and date of birth and the enrolment date
// stay, while startNew() also empties the birth place. The number is proposed afresh, so it takes
// account of the student just stored.
void EnrolmentPanel::nextStudent()
{
    m_state.photo = {};
    for (QLineEdit *box : {m_nationalNumber, m_name, m_number, m_phone})
        box->clear();
    emit serialBoxToEmpty();
    resetSexes();
    showPhoto();
    // After a save the name box is locked, and the setFocus() below would have no effect on it;
    // the other boxes can wait for setEditable() at the end.
    m_name->setEnabled(true);
    proposeNumber();
    m_name->setFocus();
    showNextSerial();
    m_entryCard->setEnabled(false);
    setEditable(true);
}

// Empties the entry without leaving the class. The number box was cleared as well, so a chosen
// class gets its proposal again; without a class there is nothing to propose for.
void EnrolmentPanel::cancel()
{
    for (QLineEdit *box : {m_nationalNumber, m_name, m_number, m_phone})
        box->clear();
    m_state.photo = {};
    showPhoto();
    m_name->setFocus();
    if (m_class->currentIndex() >= 0)
        proposeNumber();
    showNextSerial();
    m_ramp->stop();
    m_bar->setValue(0);
}

// Nothing is written until the trimmed form has passed checkForm() and a serial is at hand. Each
// refusal or failure returns before the form is locked, so the typed values remain and can be
// corrected.
void EnrolmentPanel::save()
{
    trimBoxes();
    const EnrolmentForm typed = form();
    if (const auto refusal = checkForm(typed)) {
        m_context.prompter().error(refusal->message);
        focusOn(refusal->focus);
        return;
    }
    if (!m_serial)
        return;
    // The default picture for the chosen sex is kept in a local until the record is stored. If the
    // save is refused and the sex is then changed, the next attempt finds the state still empty
    // and picks the default for the new sex.
    const QByteArray photo = m_state.photo.isEmpty() ? defaultPhoto(typed.sex) : m_state.photo.bytes;
    try {
        switch (enrol(m_context.year(), typed, *m_serial, photo)) {
        case EnrolOutcome::Done:
            break;
        case EnrolOutcome::ClassMissing:
            m_context.prompter().error(texts::kChooseClass);
            return;
        case EnrolOutcome::NumberTaken:
            m_context.prompter().error(texts::kNumberTaken);
            return;
        case EnrolOutcome::SerialUnavailable:
            // Dropping the serial, not just disabling the button, keeps setEditable() from
            // enabling the save again. A new one comes from showNextSerial(), for example through
            // cancel().
            m_serial.reset();
            m_save->setEnabled(false);
            m_context.prompter().error(texts::kSerialUnavailable);
            return;
        }
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kWriteFailed, error);
        return;
    }
    m_state.photo.bytes = photo;
    showPhoto();
    // The text becomes a number and then text again, so the box may read differently from what was
    // typed. The entry card takes its number from this box.
    m_number->setText(QString::number(leadingNumber(typed.number)));
    // Cancel is locked with the boxes, since the student is now stored; the next and close buttons
    // are not in the locked set and remain usable.
    setEditable(false);
    // The record is already stored at this point, so the ramp and the message in its callback only
    // report the result.
    m_ramp->start([this] {
        m_context.prompter().message(texts::kDone, Prompter::Icon::Information);
        m_bar->setValue(0);
    });
    m_entryCard->setEnabled(true);
}

// The form must pass its own check before a file can be chosen. The previous photograph is dropped
// before the chooser opens, so dismissing the chooser leaves the student without one.
void EnrolmentPanel::attachPhoto()
{
    trimBoxes();
    if (const auto refusal = checkBeforeAttach(form())) {
        m_context.prompter().error(refusal->message);
        focusOn(refusal->focus);
        return;
    }
    m_state.photo = {};
    const QString path = m_context.prompter().openFile(texts::kPictureChooserTitle, texts::kPictureFilter);
    // An empty path means the chooser was dismissed; it skips the reading and ends in the same
    // warning as a file that gave no bytes.
    const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : readPhoto(path);
    if (bytes)
        m_state.photo.bytes = *bytes;
    showPhoto();
    if (!bytes)
        m_context.prompter().message(texts::kAttachFailed, Prompter::Icon::Warning);
}

void EnrolmentPanel::clearPhoto()
{
    m_state.photo = {};
    showPhoto();
}

void EnrolmentPanel::showPhoto()
{
    QPixmap pixmap;
    // loadFromData() returns false for bytes that Qt cannot decode. The label is then emptied like
    // one without a photograph, but the bytes stay in the state.
    if (m_state.photo.isEmpty() || !pixmap.loadFromData(m_state.photo.bytes)) {
        m_picture->clear();
        return;
    }
    // The picture is fitted inside the label with its proportions kept: one of 600 by 900 pixels
    // becomes 100 by 150 in the 120 by 150 label.
    m_picture->setPixmap(pixmap.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void EnrolmentPanel::trimBoxes()
{
    for (QLineEdit *box : {m_name, m_number, m_phone, m_nationalNumber})
        box->setText(box->text().trimmed());
}

// A refusal tied to no box carries None and leaves the focus where it is. With no default branch,
// the compiler can warn when a new field is not handled here.
void EnrolmentPanel::focusOn(FormField field)
{
    switch (field) {
    case FormField::Number:
        m_number->setFocus();
        break;
    case FormField::Name:
        m_name->setFocus();
        break;
    case FormField::Phone:
        m_phone->setFocus();
        break;
    case FormField::None:
        break;
    }
}

void EnrolmentPanel::setEditable(bool editable)
{
    // The list type is spelled out because the controls have different pointer types, from which a
    // plain braced list could not deduce a common one.
    for (QWidget *control : std::initializer_list<QWidget *>{m_class, m_sex, m_number, m_name, m_phone, m_nationalNumber,
                                                             m_birthPlace, m_birthDate, m_attach, m_clear, m_cancel,
                                                             m_enrolled})
        control->setEnabled(editable);
    // The save stands apart from the loop because an unlocked form is not enough for it: there
    // must also be a serial to store.
    m_save->setEnabled(editable && m_serial.has_value());
}

} // namespace qalvor
