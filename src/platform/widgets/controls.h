#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class QComboBox;
class QDate;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QWidget;

// Small builders for the named controls every page makes.
namespace qalvor {

// Screen pixels for a length given in twips (15 twips to a pixel at 96 dots per inch).
constexpr int twips(int length)
{
    return length / 15;
}

// A label that shows its text as plain text, never as markup.
QLabel *plainLabel(const QString &text, QWidget *parent, const QString &objectName = QString());
// A sunken label showing a figure ("0" at first) that reads left to right, so that a negative sum
// keeps its sign in front.
QLabel *figureLabel(const QString &objectName, QWidget *parent);
// Shows a stored text (a name, a class) on a label with its numbers kept left to right beside the
// letters ("أولى 1-3" must not read "أولى 3-1"). storedText gives the text back as stored, for the
// forms and prints that take it from the label; a label cleared or set otherwise gives its own text.
void showStoredText(QLabel *label, const QString &stored);
QString storedText(const QLabel *label);
QPushButton *namedButton(const QString &text, const QString &objectName, QWidget *parent);
// A named one-line box; the digits variant takes the digits 0 to 9 only, typed or pasted, and the
// amount variant an amount (see core/keyfilters.h). A key or a paste they refuse is told beside the box.
QLineEdit *textBox(const QString &objectName, QWidget *parent);
QLineEdit *digitsBox(const QString &objectName, QWidget *parent);
QLineEdit *amountBox(const QString &objectName, QWidget *parent);
// The same filters on a box built otherwise.
void filterDigits(QLineEdit *box);
void filterAmount(QLineEdit *box);
// A percent: an amount of at most 100; a key that would go beyond is refused and told like any other.
void filterPercent(QLineEdit *box);
// A named one-line box for a number that has no key filter of its own (a serial looked up, a national
// number): any character, Arabic-Indic digits written as Latin ones.
QLineEdit *numberTextBox(const QString &objectName, QWidget *parent);
// A named list to choose from, never typed into.
QComboBox *listBox(const QString &objectName, QWidget *parent);
// An empty named panel: the place of a part of a page.
QWidget *panel(const QString &objectName, QWidget *parent);
// Makes `button` the form's default: Enter presses it when it has the focus or when pressed in one of
// the form's fields (one-line boxes, name boxes, lists, date pickers).
void makeDefaultButton(QPushButton *button, std::initializer_list<QWidget *> fields = {});
// Escape presses `close` while the focus is inside `form`, as it closes a dialog.
void closeOnEscape(QWidget *form, QPushButton *close);

// Runs `chosen` whenever the user picks an entry of the list, then moves the focus to `next`, unless
// the entry was reached in the closed list with the arrow keys or by typing its first letters: the
// focus moves as the user moves it.
void onListChoice(QComboBox *list, QWidget *next, std::function<void()> chosen = {});

// Tab (and Shift+Tab) moves through the controls in the order given: a form's visual order.
void setTabOrderChain(std::initializer_list<QWidget *> controls);

// Controls built into a window that already stands join the end of its Tab order. Moves those under
// `built` to come just before `next`, in their own order, where they would stand had they been built
// with the controls around them.
void moveTabOrderBefore(std::initializer_list<QWidget *> built, QWidget *next);

// A date picker that shows day/month/year left to right in Latin digits, at the right edge like the
// Arabic boxes beside it, with a calendar in Arabic month and day names to pick from.
QDateEdit *datePicker(const QString &objectName, const QDate &initial, QWidget *parent);

// A name box, right-aligned, tall enough for a long name wrapped on two lines; its scroll bar only
// shows for a longer one. A name is one line: Enter is the form's (see makeDefaultButton), a pasted
// line break becomes a blank, and Tab moves on to the next field instead of typing a tab.
QPlainTextEdit *nameBox(const QString &objectName, QWidget *parent);

} // namespace qalvor
