#pragma once

class QDate;
class QDateEdit;
class QWidget;

namespace qalvor {

// A date box the office types into as dates are written on paper. Digits fill the day, then the
// month, then the year; a day or a month is taken as soon as it is whole (two digits, or one that can
// take no second) and the box moves on by itself. A date is always typed whole: the first key of a
// typing (after entering the box by Tab, Shift+Tab or a click, after a click inside it, after a whole
// or a refused date, or with all of it selected by Ctrl+A) starts it over from the day, wherever the
// caret stood. A separator ("/", "-" or ".") moves on to the next
// part, or is taken as the move the box just made by itself: 15/9/2026, 15/09/2026 and 15092026 all
// give 15 September 2026. Arabic-Indic digits are typed like Latin ones. Tab and Shift+Tab leave the
// box whole, as they leave any other field.
//
// Nothing typed is changed without a word, and the box never holds a date other than the one it shows:
// a date that cannot be read is refused whole, the box going back to the date it held, and the Enter
// that follows does not reach the form. A digit that cannot continue its part (a day 35, a month 13,
// 00, the 31st of a month that never has it) refuses the date at once, with the keys that go on with
// it as far as its year (31/02/2026 is refused whole, "/2026" with it); the first key that cannot go on
// with it starts a fresh date, with the keys typed since. A day its month lacks in the year typed, a
// year of fewer than four digits or a lone 0 refuse the date when its year is typed or the typing ends
// (another key, a click, leaving the box). Each refusal is told beside the box. A month typed over a day that was not
// typed keeps that day inside the month. Arrows, Up and Down and the calendar work as in any date box.
QDateEdit *typedDateEdit(const QDate &initial, QWidget *parent);

} // namespace qalvor
