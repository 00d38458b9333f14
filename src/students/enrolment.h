#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace qalvor {
class YearDatabase;
}

// Enrolment of a new student: the checks of the new-student panel, the number proposed in a class,
// the serial the next student receives, and the one transaction that stores him.
namespace qalvor::students {

// Numbers in class run from 1 to this; numbers above mark deleted students.
constexpr qint64 kLastNumberInClass = 999999;

struct EnrolmentForm {
    QString cla;
    QString number;
    QString name;
    QString sex;
    QString phone;
    QString nationalNumber;
    QString birthPlace;
    // As typed: the birth date is free text.
    QString birthDate;
    QDate enrolled;
};

// The box that takes the focus when a check refuses the form; None leaves the focus where it was.
enum class FormField { None, Number, Name, Phone };

struct Refusal {
    QString message;
    FormField focus = FormField::None;
};

// The form with the name, number, phone and national number trimmed of surrounding blanks.
EnrolmentForm trimmed(EnrolmentForm form);
// The checks of the form itself, in their order; the first that fails.
std::optional<Refusal> checkForm(const EnrolmentForm &form);
// The checks that come before a photograph is attached: class, number, name, sex, phone.
std::optional<Refusal> checkBeforeAttach(const EnrolmentForm &form);

// What the class box proposes: one more than the highest number among the class's live students, and
// the counts of its live students, of the boys and of all others (an empty sex counts among them).
struct ClassProposal {
    qint64 number = 1;
    int count = 0;
    int boys = 0;
    int others = 0;
};
ClassProposal proposeNumber(YearDatabase &year, const QString &cla);

// The serial the next new student receives, or why none can be given.
struct NextSerial {
    std::optional<QString> serial;
    QString refusal;
};
NextSerial nextSerial(YearDatabase &year);

enum class EnrolOutcome { Done, ClassMissing, NumberTaken, SerialUnavailable };

// Stores the student of a checked form under the serial the panel showed, with his photograph, in
// one transaction over the year's database and its cards database: his row, the counter moved on, his
// identity row. Nothing is stored unless the class is an active class, the number is free among the
// class's live students, and the counter still gives that serial and no stored student holds it.
// Throws DatabaseError when a file refuses a step; nothing is stored then either.
EnrolOutcome enrol(YearDatabase &year, const EnrolmentForm &form, const QString &serial, const QByteArray &photo);

} // namespace qalvor::students
