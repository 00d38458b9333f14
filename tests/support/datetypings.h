#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QDate;
class QDateEdit;
class QLineEdit;
class QPushButton;

// The ways the office types a date into a page's form and ends the typing, tried on every form that
// saves a date: the date stored must be the date the box showed when the save ran, or nothing is stored
// and the box tells why beside it.
namespace qalvor::test {

struct DateTyping {
    const char *name;
    QString keys;        // "^A" first selects the whole text with Ctrl+A
    QString stored;      // the date (yyyy-MM-dd) a save then stores, empty when nothing may be
};

// Dates of a year seen on 1 October 2012 that began on 15 September 2012.
QList<DateTyping> dateTypings();

enum class TypingEnd { ClickSave, Enter, TabThenClickSave };
const char *nameOf(TypingEnd end);
inline constexpr TypingEnd kTypingEnds[] = {TypingEnd::ClickSave, TypingEnd::Enter, TypingEnd::TabThenClickSave};

// Clicks into the box as a user does, types the keys and ends the typing on the form's save button as
// `end` says. What the box showed each time the button went down (by the mouse or by Enter), before the
// save read it, is added to `shownAtPress`.
void typeThenEnd(QDateEdit *box, const QString &keys, TypingEnd end, QPushButton *save, QStringList &shownAtPress);

// A form of a date box, a text box and a save button that Enter in the box presses, one under the other
// with room beside them, shown; the box holds `held`.
struct DateBoxForm {
    QWidget window;
    QDateEdit *box;
    QLineEdit *next;
    QPushButton *save;
    explicit DateBoxForm(const QDate &held);
};

// The refusal the box's window shows beside it, empty when it shows none.
QString refusalShownBeside(const QWidget *box);

} // namespace qalvor::test
