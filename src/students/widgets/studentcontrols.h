#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

// Builders for the named entry controls of the students page.
namespace qalvor::students {

// A box that takes the digits 0 to 9 only: any other key or paste is discarded.
QLineEdit *digitsBox(const QString &objectName, QWidget *parent);
QLineEdit *textBox(const QString &objectName, QWidget *parent);
// A list to choose from, never typed into.
QComboBox *listBox(const QString &objectName, QWidget *parent);
// An empty named panel: the place of a part of the page.
QWidget *panel(const QString &objectName, QWidget *parent);

} // namespace qalvor::students
