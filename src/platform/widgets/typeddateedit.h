#pragma once

class QDate;
class QDateEdit;
class QWidget;

namespace qalvor {

// A date box the office types into as dates are written on paper. Digits fill the day, then the
// month, then the year; a day or a month is taken as soon as it is whole (two digits, or one that can
// take no second) and the box moves on by itself, the whole date from the day when all of it is
// selected (on entering it with Tab, or Ctrl+A). A separator ("/", "-" or ".") moves on to the next
// part, or is taken as the move the box just made by itself: 15/9/2026, 15/09/2026 and 15092026 all
// give 15 September 2026. Arabic-Indic digits are typed like Latin ones.
//
// Nothing typed is changed without a word: a digit that cannot continue its part (a day 35, a month
// 13, 00) is refused at once, and a date that cannot be read (such a digit in it, a day its month
// lacks, a year of fewer than four digits, a lone 0) is refused whole when its year is typed or the
// typing ends (another key, leaving the box): the box goes back to the date it held, and Enter does
// not reach the form. Each refusal is told beside the box. A month typed over a day that was not
// typed keeps that day inside the month. Arrows, Up and Down and the calendar work as in any date box.
QDateEdit *typedDateEdit(const QDate &initial, QWidget *parent);

} // namespace qalvor
