#pragma once

class QDate;
class QDateEdit;
class QWidget;

namespace qalvor {

// A date box the office types into as dates are written on paper. While a date is typed the box shows
// the keys as they were typed (21/01/13 stays 21/01/13) and refuses none of them; the typing ends at
// Enter, Tab, Shift+Tab, a click or a turn of the wheel anywhere but in the box's text, any other key
// that acts (Up, Down, a shortcut), or the fourth digit of the year. Then the text is read by one rule
// (readTypedDate): a whole date that exists, inside the box's range, is taken; anything else is refused
// beside the box, which keeps the focus and the text typed, and the key or the press that ended the
// typing does nothing, so that no action ever gets a date other than the one the box shows. Escape puts
// back the date the box held.
//
// A digit or a separator typed into a box that holds a date, or after a refusal, starts the date over:
// it replaces the whole text, wherever the caret stands. Backspace and Delete edit the text shown where
// the caret stands, and so do the arrows while a date is typed; a click in the text moves the caret. On a
// date the box holds, the arrows, Up and Down and the calendar work as in any date box.
QDateEdit *typedDateEdit(const QDate &initial, QWidget *parent);

} // namespace qalvor
