#pragma once

#include <QString>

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
QPushButton *namedButton(const QString &text, const QString &objectName, QWidget *parent);
// A named one-line box; the digits variant takes the digits 0 to 9 only, typed or pasted.
QLineEdit *textBox(const QString &objectName, QWidget *parent);
QLineEdit *digitsBox(const QString &objectName, QWidget *parent);
// A named list to choose from, never typed into.
QComboBox *listBox(const QString &objectName, QWidget *parent);
// An empty named panel: the place of a part of a page.
QWidget *panel(const QString &objectName, QWidget *parent);
// Makes `button` the form's default: Enter presses it when it has the focus or when pressed in one of
// the form's fields.
void makeDefaultButton(QPushButton *button, std::initializer_list<QLineEdit *> fields = {});

// A date picker that shows day/month/year left to right in Latin digits, at the right edge like the
// Arabic boxes beside it, with a calendar in Arabic month and day names to pick from.
QDateEdit *datePicker(const QString &objectName, const QDate &initial, QWidget *parent);

// A name box of several lines, right-aligned, tall enough for a name of two lines; its scroll bar only
// shows for a longer one. Tab moves on to the next field, as the office expects, instead of typing a
// tab into the name.
QPlainTextEdit *nameBox(const QString &objectName, QWidget *parent);

} // namespace qalvor
