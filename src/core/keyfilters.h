#pragma once

class QObject;
class QString;
class QValidator;

// The two key filters of the entry boxes. A key or a paste that would make the text break the rule
// is discarded; the text stays as it was.
namespace qalvor::keyfilters {

// Digits 0 to 9 only (numbers in class, serials, phones, codes, receipt numbers, counts).
bool isDigitsOnly(const QString &text);
// Digits with at most one ".", never first, and at most two decimals (amounts, hours, coefficients,
// fees, shares).
bool isAmount(const QString &text);

// Validators for line edits, parented to the given object.
QValidator *digitsOnly(QObject *parent);
QValidator *amount(QObject *parent);

} // namespace qalvor::keyfilters
