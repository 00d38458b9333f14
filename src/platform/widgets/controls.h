#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Small builders for the named controls every page makes.
namespace qalvor {

// A label that shows its text as plain text, never as markup.
QLabel *plainLabel(const QString &text, QWidget *parent, const QString &objectName = QString());
QPushButton *namedButton(const QString &text, const QString &objectName, QWidget *parent);

} // namespace qalvor
