#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

// The one reader of numbers written in decimal. Every part of the program that reads a number from a
// text comes here; the entries differ only in the surface they accept around the digits.
namespace qalvor {

// A number as written, exactly and of any length: the value is ±digits × 10^exponent.
struct DecimalNumber {
    bool negative = false;         // never set for zero
    QString digits;                // significant digits, no leading or trailing zero; empty for zero
    qint64 exponent = 0;           // the power of ten of the last digit
    qsizetype decimalsWritten = 0; // digits the text held after its decimal point, zeros included

    bool isZero() const { return digits.isEmpty(); }
    // Digits before the decimal point: a value that is not zero lies in [10^(magnitude-1), 10^magnitude).
    qint64 magnitude() const { return digits.size() + exponent; }
    // Shortest plain text: "12", "12.5", "0.25", "-0.005"; no exponent, no grouping.
    QString toText() const;
};

// The text with every Arabic-Indic (U+0660..U+0669) and Extended Arabic-Indic (U+06F0..U+06F9) digit
// replaced by the Latin digit of the same value; an Arabic keyboard types those, the program stores these.
QString latinDigits(QStringView text);
// latinDigits, and the Arabic decimal separator "٫" (U+066B) written as the point "." that numbers
// are read with: what an Arabic keyboard types into a box that takes a number.
QString latinNumber(QStringView text);

// Order by value, exact at any length.
std::strong_ordering compareValues(const DecimalNumber &a, const DecimalNumber &b);

// A typed number, the whole text: optional blanks around, an optional sign, digits with at most one "."
// (digits on at least one side), nothing else. "12", "12.5", ".5", "12.", "-3" read; "", "1e3", "12,5",
// "1.2.3" do not. Every entry reads Arabic-Indic digits as their Latin ones: "١٥" reads 15.
std::optional<DecimalNumber> readNumber(QStringView text);

// The value times 10^decimals when that is a whole number of at most 18 digits, which 64 bits always
// hold; nothing otherwise. Money in hundredths and marks in millionths are counted this way.
std::optional<qint64> scaledWhole(const DecimalNumber &number, int decimals);

// A number as a spreadsheet stores it in a cell: the typed form, then an optional exponent of one to six
// digits ("1.25E1", "-5e-3").
std::optional<DecimalNumber> readStoredNumber(QStringView text);

// The number a text begins with, as a numeric conversion reads it: blanks (space, tab, line ends)
// anywhere are ignored, then an optional sign, digits and at most one "."; reading stops at anything
// else. "0012" and " 1 2abc" give 12, "-.5x" gives -0.5; a text that begins with no number gives 0.
DecimalNumber readLeadingNumber(QStringView text);

} // namespace qalvor
