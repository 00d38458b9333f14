#include "students/widgets/recordpanel.h"

#include "administration/widgets/pageparts.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/keyfilters.h"
#include "core/prompter.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/progressramp.h"
#include "students/widgets/recordtexts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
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
namespace {

namespace texts = students::recordtexts;
namespace record = students::record;

QLineEdit *box(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

void reportWriteFailure(AppContext &context, const DatabaseError &error)
{
    qWarning("student record: %s", error.what());
    context.prompter().error(sharedtexts::kWriteFailed);
}

} // namespace

RecordPanel::RecordPanel(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_class(new QComboBox(this))
    , m_number(box(QStringLiteral("Text6"), this))
    , m_name(box(QStringLiteral("Text7"), this))
    , m_sex(new QComboBox(this))
    , m_phone(box(QStringLiteral("Text8"), this))
    , m_nationalNumber(box(QStringLiteral("Text9"), this))
    , m_birthPlace(box(QStringLiteral("Text13"), this))
    , m_birthDate(box(QStringLiteral("Text16"), this))
    , m_enrolled(administration::datePicker(QStringLiteral("DT2"), context.today(), this))
    , m_barcode(plainLabel(QString(), this, QStringLiteral("BarcodeX2")))
    , m_photo(plainLabel(QString(), this, QStringLiteral("Image2")))
    , m_bar(new QProgressBar(this))
    , m_ramp(new ProgressRamp(m_bar, context))
{
    setObjectName(QStringLiteral("Picture3"));
    m_class->setObjectName(QStringLiteral("Combo2"));
    m_sex->setObjectName(QStringLiteral("Combo3"));
    m_sex->addItems({record::kMale, record::kFemale});
    m_sex->setCurrentIndex(-1);
    m_class->setMinimumWidth(120);
    m_number->setValidator(keyfilters::digitsOnly(m_number));
    m_phone->setValidator(keyfilters::digitsOnly(m_phone));
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_photo->setFixedSize(150, 180);
    m_photo->setAlignment(Qt::AlignCenter);
    m_photo->setFrameShape(QFrame::Panel);
    m_barcode->setAlignment(Qt::AlignCenter);

    auto *form = new QFrame(this);
    form->setObjectName(QStringLiteral("Picture7"));
    form->setFrameShape(QFrame::StyledPanel);
    auto *fields = new QGridLayout;
    auto place = [&](int row, int column, const QString &caption, QWidget *field, int span = 1) {
        fields->addWidget(plainLabel(caption, form), row, column);
        field->setParent(form);
        fields->addWidget(field, row, column + 1, 1, span);
    };
    place(0, 0, texts::kNationalNumber, m_nationalNumber);
    place(0, 2, texts::kBirthPlace, m_birthPlace, 3);
    place(1, 0, texts::kBirthDate, m_birthDate);
    place(1, 2, texts::kClass, m_class);
    place(1, 4, texts::kNumber, m_number);
    place(2, 0, texts::kName, m_name, 5);
    place(3, 0, texts::kSex, m_sex);
    place(3, 2, texts::kPhone, m_phone, 3);
    place(4, 0, texts::kEnrolled, m_enrolled);

    auto *attach = namedButton(texts::kAttach, QStringLiteral("Command11"), form);
    auto *clear = namedButton(texts::kClear, QStringLiteral("Command12"), form);
    auto *photoColumn = new QVBoxLayout;
    m_photo->setParent(form);
    photoColumn->addWidget(m_photo, 0, Qt::AlignHCenter);
    auto *photoButtons = new QHBoxLayout;
    photoButtons->addWidget(attach);
    photoButtons->addWidget(clear);
    photoColumn->addLayout(photoButtons);
    photoColumn->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(photoColumn);

    auto *saveButton = namedButton(texts::kSave, QStringLiteral("Command9"), form);
    auto *deleteButton = namedButton(texts::kDelete, QStringLiteral("Command26"), form);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(saveButton);
    buttons->addWidget(deleteButton);
    buttons->addStretch(1);
    m_barcode->setParent(form);
    buttons->addWidget(m_barcode);

    auto *formLayout = new QVBoxLayout(form);
    formLayout->addLayout(top);
    formLayout->addLayout(buttons);
    m_bar->setParent(form);
    formLayout->addWidget(m_bar);

    auto *note = plainLabel(texts::kMoveNote, this, QStringLiteral("Label30"));
    note->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(form);
    layout->addWidget(note);
    layout->addStretch(1);

    connect(m_class, &QComboBox::currentIndexChanged, this, &RecordPanel::classChosen);
    connect(saveButton, &QPushButton::clicked, this, &RecordPanel::save);
    connect(deleteButton, &QPushButton::clicked, this, &RecordPanel::remove);
    connect(attach, &QPushButton::clicked, this, &RecordPanel::attachPhoto);
    connect(clear, &QPushButton::clicked, this, &RecordPanel::clearPhoto);
}

void RecordPanel::setClasses(const QStringList &names)
{
    const QSignalBlocker blocker(m_class);
    m_class->clear();
    m_class->addItems(names);
    m_class->setCurrentIndex(-1);
}

bool RecordPanel::open(const QString &typedSerial)
{
    std::optional<record::OpenedStudent> student;
    try {
        student = record::openStudent(m_context.year(), typedSerial);
    } catch (const DatabaseError &error) {
        qWarning("student record: %s", error.what());
        m_context.prompter().error(sharedtexts::kReadFailed);
        return false;
    }
    if (!student) {
        m_context.prompter().message(sharedtexts::kSerialNotStored, Prompter::Icon::Warning);
        return false;
    }
    const record::StudentRow &row = student->row;
    m_opened = row;
    m_name->setText(row.nom);
    // A stored sex or class that is not in the lists shows as no choice, to be chosen before a save.
    m_sex->setCurrentIndex(m_sex->findText(row.sex));
    m_phone->setText(row.tel);
    const QDate enrolled = QDate::fromString(row.dat, Qt::ISODate);
    m_enrolled->setDate(enrolled.isValid() ? enrolled : m_context.today());
    m_nationalNumber->setText(row.adr);
    m_barcode->setText(row.ser);
    m_birthPlace->setText(student->identity ? student->identity->liu : QString());
    m_birthDate->setText(student->identity ? student->identity->dat : QString());
    m_photoBytes = row.pho.isEmpty() ? QByteArrayLiteral("01") : row.pho;
    showPhoto(m_photoBytes);
    m_class->setCurrentIndex(m_class->findText(row.cla));
    m_number->setText(row.num);
    emit studentShown(row.cla, row.num, row.nom);
    return true;
}

void RecordPanel::classChosen()
{
    if (m_class->currentIndex() < 0)
        return;
    try {
        m_number->setText(record::chooseClass(m_context.year().cont1(), m_class->currentText()).proposedNumber);
    } catch (const DatabaseError &error) {
        qWarning("student record: %s", error.what());
        m_context.prompter().error(sharedtexts::kReadFailed);
        return;
    }
    if (isVisible())
        m_name->setFocus();
}

record::RecordEntry RecordPanel::trimmedEntry()
{
    for (QLineEdit *edit : {m_number, m_name, m_phone, m_nationalNumber})
        edit->setText(edit->text().trimmed());
    return {m_class->currentText(), m_number->text(),    m_name->text(),       m_sex->currentText(),
            m_phone->text(),        m_nationalNumber->text(), m_birthPlace->text(), m_birthDate->text(),
            m_enrolled->date(),     m_photoBytes};
}

void RecordPanel::save()
{
    record::RecordEntry entry = trimmedEntry();
    const bool defaultPicture = m_photoBytes.isEmpty();
    if (defaultPicture)
        entry.photo = defaultPhoto();
    record::SaveOutcome outcome;
    try {
        outcome = record::saveRecord(m_context.year(), m_opened.aut, entry);
    } catch (const DatabaseError &error) {
        reportWriteFailure(m_context, error);
        return;
    }
    if (outcome != record::SaveOutcome::Done) {
        m_context.prompter().error(record::messageFor(outcome));
        if (outcome == record::SaveOutcome::NoNumber)
            m_number->setFocus();
        else if (outcome == record::SaveOutcome::NoName)
            m_name->setFocus();
        return;
    }
    if (defaultPicture) {
        m_photoBytes = entry.photo;
        showPhoto(m_photoBytes);
    }
    emit studentShown(entry.cla, entry.num, entry.nom);
    if (m_ramp->isRunning())
        return;
    m_ramp->start([this] {
        m_context.prompter().information(sharedtexts::kDone);
        m_name->setFocus();
        m_bar->setValue(0);
    });
}

void RecordPanel::remove()
{
    if (m_opened.ser.isEmpty()) {
        m_context.prompter().error(texts::kNoSerialToDelete);
        return;
    }
    if (!m_context.prompter().askYesNo(sharedtexts::kConfirmDelete, Prompter::Icon::Information))
        return;
    record::Deletion deletion;
    try {
        deletion = record::deleteStudent(m_context.year(), m_opened.aut);
    } catch (const DatabaseError &error) {
        reportWriteFailure(m_context, error);
        return;
    }
    if (deletion.outcome == record::DeleteOutcome::NotStored) {
        m_context.prompter().message(sharedtexts::kSerialNotStored, Prompter::Icon::Warning);
        return;
    }
    if (deletion.outcome == record::DeleteOutcome::NoSerial) {
        m_context.prompter().error(texts::kNoSerialToDelete);
        return;
    }
    if (m_ramp->isRunning())
        return;
    m_ramp->start([this] {
        m_context.prompter().information(sharedtexts::kDone);
        m_bar->setValue(0);
        emit studentDeleted();
    });
}

bool RecordPanel::photoChecksPass(const record::RecordEntry &entry)
{
    Prompter &prompter = m_context.prompter();
    if (entry.cla.isEmpty()) {
        prompter.error(sharedtexts::kChooseClass);
        return false;
    }
    if (entry.num.isEmpty()) {
        prompter.error(record::messageFor(record::SaveOutcome::NoNumber));
        m_number->setFocus();
        return false;
    }
    if (entry.nom.isEmpty()) {
        prompter.error(record::messageFor(record::SaveOutcome::NoName));
        m_name->setFocus();
        return false;
    }
    if (entry.sex.isEmpty()) {
        prompter.error(record::messageFor(record::SaveOutcome::NoSex));
        return false;
    }
    if (entry.tel.isEmpty()) {
        prompter.error(texts::kEnterPhone);
        m_phone->setFocus();
        return false;
    }
    return true;
}

void RecordPanel::attachPhoto()
{
    if (!photoChecksPass(trimmedEntry()))
        return;
    clearPhoto();
    const QString path = m_context.prompter().openFile(
        QStringLiteral("Picture"),
        QStringLiteral("Picture JPG (*.jpg);;Picture Gif (*.gif);;Picture Bmp (*.bmp);;Picture Icon (*.ico);;All Picture (*)"));
    QFile file(path);
    QPixmap picture;
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_context.prompter().message(texts::kPhotoFailed, Prompter::Icon::Warning);
        return;
    }
    const QByteArray bytes = file.readAll();
    if (!picture.loadFromData(bytes)) {
        m_context.prompter().message(texts::kPhotoFailed, Prompter::Icon::Warning);
        return;
    }
    m_photoBytes = bytes;
    showPhoto(m_photoBytes);
}

void RecordPanel::clearPhoto()
{
    m_photoBytes.clear();
    m_photo->clear();
}

void RecordPanel::showPhoto(const QByteArray &bytes)
{
    QPixmap picture;
    if (picture.loadFromData(bytes))
        m_photo->setPixmap(picture.scaled(m_photo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        m_photo->clear();
}

QByteArray RecordPanel::defaultPhoto() const
{
    QFile file(m_context.path(m_sex->currentText() == record::kFemale ? QStringLiteral("nophotof.jpg")
                                                                        : QStringLiteral("nophotom.jpg")));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("01");
    return file.readAll();
}

} // namespace qalvor
