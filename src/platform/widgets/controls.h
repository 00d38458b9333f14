#pragma once

#include <QString>

#include <initializer_list>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small builders for the named controls every page makes.
namespace qalvor {

// A label that shows its text as plain text, never as markup.
QLabel *plainLabel(const QString &text, QWidget *parent, const QString &objectName = QString());
QPushButton *namedButton(const QString &text, const QString &objectName, QWidget *parent);
// Makes `button` the form's default: Enter presses it when it has the focus or when pressed in one of
// the form's fields.
void makeDefaultButton(QPushButton *button, std::initializer_list<QLineEdit *> fields = {});

} // namespace qalvor
