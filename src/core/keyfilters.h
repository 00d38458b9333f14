#pragma once

class QObject;
class QString;
class QValidator;

// The key filters of the entry boxes. A key or a paste that would make the text break the rule is
// discarded; the text stays as it was. Arabic-Indic and Extended Arabic-Indic digits, as an Arabic
// keyboard types them, pass every filter and are written into the box as the Latin digits 0 to 9;
// no filter lets a line break in.
namespace qalvor::keyfilters {

// Digits 0 to 9 only (numbers in class, serials, phones, codes, receipt numbers, counts).
bool isDigitsOnly(const QString &text);
// Digits with at most one ".", never first, and at most two decimals (amounts, hours, coefficients,
// fees, shares).
bool isAmount(const QString &text);

// Validators for line edits, parented to the given object.
QValidator *digitsOnly(QObject *parent);
QValidator *amount(QObject *parent);
// Any text but a line break, Arabic-Indic digits written as Latin ones: the boxes that take a number
// without a filter of their own (a serial or national number looked up, an amount checked at save).
QValidator *latinDigits(QObject *parent);

} // namespace qalvor::keyfilters
