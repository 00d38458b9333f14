#pragma once

#include "students/marksview.h"

#include <QString>

namespace qalvor {
class AppContext;
}

// Typing one mark of the opened student: which clicks on the marks grid ask for a mark, which answers
// are taken, and the writes of an accepted mark (the report-card row and the subject's marks row, in
// one transaction over the year and cards databases).
namespace qalvor::students {

// The student opened on the students page, as its controls show him.
struct OpenedStudent {
    QString className;      // class name
    QString number;         // number in class
    QString name;
    QString serial;
    QString nationalNumber; // the record panel's national-number box, saved or not
    QString remark;         // the marks tab's remark box
};

// A click on the marks grid, before any input box.
struct MarkCellClick {
    QString serialBox;   // the serial box of the students page
    QString openedClass; // the opened student's class; empty when none was opened
    bool gridFilled = false; // the grid was filled by showing the results
    int subjectRows = 0;
    int row = 0;         // the clicked row, 0 for the header
    int column = 0;
};

struct MarkCellCheck {
    enum class Action { Refuse, Ignore, Ask };
    Action action = Action::Ignore;
    QString message;          // with Refuse
    bool focusSerial = false; // with Refuse: the focus goes to the serial box
};
MarkCellCheck checkMarkCell(const MarkCellClick &click);

// Test and exam columns take marks; the others do not.
bool isMarkColumn(int column);
// The input box's title: the column's header, two blanks, the subject.
QString markPromptTitle(int column, const QString &subject);

struct AnswerCheck {
    enum class Kind { Empty, Accepted, Refused };
    Kind kind = Kind::Empty;
    QString message; // with Refused
    QString stored;  // with Accepted: the text stored, a typed zero in the one form the marks rule counts
};
// A number from 0 to 20 is a mark; a text with no leading number (a word, a blank) is stored as no
// mark; a text that starts like a number but is not one is refused, and so is a number with a minus
// sign, "-0" included; an empty answer changes nothing.
AnswerCheck checkMarkAnswer(const QString &answer);

struct MarkEntry {
    OpenedStudent student;
    QString subject; // the subject of the clicked row
    int column = 0;  // the clicked grid column
    QString answer;  // the input box's answer; empty when cancelled
};

struct MarkEntryResult {
    enum class Outcome { Stored, Unchanged, Refused, Failed };
    Outcome outcome = Outcome::Unchanged;
    QString message; // shown with the error icon when not empty
    MarksView view;  // the student's marks as stored, after a stored mark
};
// Stores the answer in its cell and everything that follows from it: the report-card row (header,
// remarks 18 and 19, absence hours of the day's count, every block from the class's current
// subjects, the rank emptied) and the subject's whole marks row with the current coefficient.
MarkEntryResult applyMarkEntry(AppContext &context, const MarkEntry &entry);

} // namespace qalvor::students
