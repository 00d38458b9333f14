#pragma once

#include <QString>

#include <optional>

class QObject;
class QValidator;

// The key filters of the entry boxes. Each judges the text a key or a paste would give, wherever the
// caret stands; one that would make the text break the rule is discarded and the text stays as it
// was (the box tells why, see platform/widgets/controls.h). Arabic-Indic and Extended Arabic-Indic
// digits, as an Arabic keyboard types them, pass every filter and are written into the box as the
// Latin digits 0 to 9; no filter lets a line break in.
namespace qalvor::keyfilters {

// Digits 0 to 9 only (numbers in class, serials, phones, codes, receipt numbers, counts).
bool isDigitsOnly(const QString &text);
// Digits with at most one ".", never first, and at most two decimals (amounts, hours, coefficients,
// fees, shares).
bool isAmount(const QString &text);
// The text an amount box holds for what was typed or pasted: the Arabic decimal mark "٫" is the point,
// and so is "," where it can only be one, the amount having no other point and at most two decimals
// after it; nothing when the text breaks the rule.
std::optional<QString> amountText(const QString &typed);

// The text a percent box holds: an amount's text (see amountText) of at most 100; nothing otherwise.
std::optional<QString> percentText(const QString &typed);

// Validators for line edits, parented to the given object.
QValidator *digitsOnly(QObject *parent);
QValidator *amount(QObject *parent);
QValidator *percent(QObject *parent);
// Any text but a line break, Arabic-Indic digits written as Latin ones: the boxes that take a number
// without a filter of their own (a serial or national number looked up, an amount checked at save).
QValidator *latinDigits(QObject *parent);

} // namespace qalvor::keyfilters
