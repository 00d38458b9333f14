#pragma once

#include <QString>

class QComboBox;
class QWidget;

// Builders for the named entry controls of the students page.
namespace qalvor::students {

// A list to choose from, never typed into.
QComboBox *listBox(const QString &objectName, QWidget *parent);

} // namespace qalvor::students
