#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qalvor {
class Database;
class YearDatabase;
}

// The operation codes Tcodes and the picker mode Tseries.cdc.
namespace qalvor::ledger {

struct CodeRow {
    qint64 aut = 0;
    long long cod = 0;
    QString dec;
    QString cas;
    QString der;
};

// A code found for a typed text, and whether the text was its number or its statement.
struct CodeMatch {
    CodeRow row;
    bool byNumber = false;
};

// Every code in stored order.
QList<CodeRow> allCodes(const Database &db);
// The first code of the category, in stored order, whose number (as text) or statement is exactly
// the text; within one row the number is tried first.
std::optional<CodeMatch> findCode(const Database &db, const QString &category, const QString &text);
// Whether a code of the category other than the text itself has a number (as text) or a statement
// that begins with the text: a code typed so far may still grow into it.
bool longerCodeBegins(const Database &db, const QString &category, const QString &text);
// The numbers (as stored, read as texts) or the statements of the category's codes, in reading order.
QStringList codeTextsOf(const Database &db, const QString &category, bool numbers);
// The last code of the category in stored order.
std::optional<CodeRow> lastCodeOf(const Database &db, const QString &category);

// Another row (aut other than exceptAut) already has this number.
bool codeTaken(const Database &db, long long cod, std::optional<qint64> exceptAut);
// Updates the row of that aut when it is still there, else adds the code; gives the row's aut.
qint64 storeCode(const Database &db, std::optional<qint64> aut, const CodeRow &code);
// False when no row has that aut.
bool removeCode(YearDatabase &year, qint64 aut);

// 1 shows code numbers in the pickers, 0 statements; a value that is not a whole number reads as 0.
int pickerMode(const Database &db);
void setPickerMode(YearDatabase &year, int mode);
// Copies every code, its five columns by position, from the codes of another schema of the connection
// (the past year of a new year) into the connection's own, in stored order.
void copyCodes(const Database &db, const QString &fromSchema);

} // namespace qalvor::ledger
