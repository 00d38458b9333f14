#pragma once

#include <QString>

class QLabel;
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

} // namespace qalvor
